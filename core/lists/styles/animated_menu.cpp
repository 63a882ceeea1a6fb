#include "core/lists/styles/animated_menu.h"

#include "core/graphics/bitmap_data.h"
#include "core/util/log.h"

namespace qv {
namespace {

/// As the final frame: whatever was played last stays on the screen.
constexpr int kKeepLastFrame = 255;

/// THREAD_PRIORITY_HIGHEST on the worker's scale.
constexpr int kAnimationPriority = 249;

} // namespace

AnimatedMenu::AnimatedMenu(const char* className, const CORE_UI::MenuStyle& style)
    : m_className(className), m_style(style), m_frames(style.SEL_ANI_FRAME[CORE_UI::MenuStyle::kSelAniFrames]),
      m_totalFrames(m_frames * style.SEL_ANI_ROUND), m_frameDelay(style.SEL_ANI_FRAME_DELAY)
{
}

void AnimatedMenu::SetSelectAniCallBack(const SELECT_ANI_CALLBACK& callback)
{
    StopSelectAni();
    m_callback = callback;
}

void AnimatedMenu::SetSelectAniResource(const BitmapData* strip)
{
    StopSelectAni();
    m_strip = strip;
}

const BitmapData* AnimatedMenu::Strip() const
{
    return m_strip && m_strip->IsValid() ? m_strip : nullptr;
}

SIZE AnimatedMenu::StripFrameSize(int maxHeight) const
{
    return {m_strip->Width / m_frames, std::min(m_strip->Height, maxHeight)};
}

void AnimatedMenu::Report(bool playing) const
{
    if (m_callback)
        m_callback(playing);
}

bool AnimatedMenu::PlaySelectAni()
{
    if (!IsValid() || m_animation.IsRunning() || GetFocusedItemID() < 0)
        return false;
    Report(true);
    if (m_frames < 2 || m_totalFrames < 2 || !CanAnimate()) {
        Report(false);
        return true;
    }

    const auto play = [this] {
        PlaySelectAniInThread();
        Report(false);
    };
    if (m_animation.Start(std::string(m_className) + ": Wait SelectAni", play, kAnimationPriority))
        return true;
    Report(false);
    Log("%s::PlaySelectAni: CreateThread return NULL!\r\n", m_className);
    return false;
}

void AnimatedMenu::PlayFrames(const std::function<bool(int frame)>& show)
{
    for (int frame = 0; frame < m_totalFrames; ++frame) {
        if (!show(frame) || !m_animation.Sleep(m_frameDelay))
            return;
    }
}

void AnimatedMenu::PlayStrip(const std::function<bool(const RECT& source)>& show)
{
    PlayFrames([&](int frame) { return show(m_strip->Frame(frame % m_frames, m_frames)); });
    if (const int last = m_style.SEL_ANI_FRAME[CORE_UI::MenuStyle::kSelAniLastFrame]; last < kKeepLastFrame)
        show(last < m_frames ? m_strip->Frame(last, m_frames) : RECT{});
}

void AnimatedMenu::PlayBounce(const std::function<bool(double drop)>& show)
{
    PlayFrames([&](int frame) {
        const int step = frame % m_frames;
        const bool rising = frame / m_frames % 2 == 0;
        const double time = static_cast<double>(rising ? m_frames - 1 - step : step) / (m_frames - 1);
        return show(time * time);
    });
}

} // namespace qv
