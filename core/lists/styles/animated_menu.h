// The menu styles that answer a choice with an animation, which plays on a thread of its own.
// A style's destructor must call StopSelectAni: that thread runs the style's code.
#pragma once

#include "core/lists/styles/main_menu.h"
#include "core/state/core_ui.h"
#include "core/util/worker.h"

#include <string>

namespace qv {

class AnimatedMenu : public CQV_MainMenu {
public:
    void SetSelectAniCallBack(const SELECT_ANI_CALLBACK& callback) override;
    void SetSelectAniResource(const BitmapData* strip) override;
    bool IsUpdating() const override { return m_animation.IsRunning(); }

    /// False while one is playing, or without a focus. With nothing to play, the callback still hears
    /// of a start and an end.
    bool PlaySelectAni();
    void StopSelectAni() { m_animation.Stop(); }

protected:
    /// An icon, by its place in the icon strips, and its text.
    struct Item {
        WORD icon = 0;
        std::u16string text;
    };

    AnimatedMenu(const char* className, const CORE_UI::MenuStyle& style);

    virtual bool CanAnimate() const { return Strip() != nullptr; }
    virtual void PlaySelectAniInThread() = 0;

    /// Null while it has no pixels.
    const BitmapData* Strip() const;
    /// Of one frame of the strip, at most that high.
    SIZE StripFrameSize(int maxHeight) const;

    // For the thread. Each calls `show` for every frame, until that returns false or it is told to stop.

    /// `source` is the frame's place in the strip; it is empty when the strip is to leave no trace.
    void PlayStrip(const std::function<bool(const RECT& source)>& show);
    /// `drop` runs from 1 (at rest) to 0 (at the top) and back.
    void PlayBounce(const std::function<bool(double drop)>& show);

    const char* const m_className;
    const CORE_UI::MenuStyle& m_style;

private:
    void PlayFrames(const std::function<bool(int frame)>& show);
    void Report(bool playing) const;

    const int m_frames;
    const int m_totalFrames;
    const DWORD m_frameDelay;
    SELECT_ANI_CALLBACK m_callback;
    const BitmapData* m_strip = nullptr;
    Worker m_animation;
};

} // namespace qv
