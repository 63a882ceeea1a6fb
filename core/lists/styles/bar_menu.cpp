#include "core/lists/styles/bar_menu.h"

#include "core/controls/ctl.h"
#include "core/graphics/image.h"
#include "core/lists/drawing.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/pixels.h"
#include "platform/window/message.h"

namespace qv {

bool BarMenu::BeginCreate(std::string_view recordName, HWND parent, const RECT& rect, const MAINMENU_FRAMES& frames,
                          bool fits)
{
    Destroy();
    m_parent = 0;
    if (!parent) {
        Log("%s::Create: Wrong parameter, parentWnd/p%sParam/p%sRes is NULL!\r\n", m_className, recordName, recordName);
        return false;
    }
    if (frames.wFrameNumber <= 0 || frames.wIconNumber <= 0) {
        Log("%s::Create: Wrong parameter, wFrameNumber/wIconNumber is 0!\r\n", m_className);
        return false;
    }
    if (frames.wFrameNumber > MAINMENU_MAX_FRAMES) {
        Log("%s::Create: Wrong parameter, wFrameNumber is above %d!\r\n", m_className, MAINMENU_MAX_FRAMES);
        return false;
    }
    if (rect.IsEmpty() || !fits) {
        Log("%s::Create: Wrong parameter, size is illegal: l: %d, t: %d, r: %d, b: %d!\r\n", m_className, rect.left,
            rect.top, rect.right, rect.bottom);
        return false;
    }
    m_rect = rect;
    m_frames = frames;
    m_items.clear();
    m_focus = -1;
    return true;
}

bool BarMenu::BeginCreate(std::string_view recordName, HWND parent, const RECT& rect, const MAINMENU_FRAMES& frames,
                          SIZE image)
{
    const bool fits = image.cx <= rect.Width() && image.cy <= rect.Height();
    const bool begun = BeginCreate(recordName, parent, rect, frames, fits);
    if (!fits)
        Log("m_Param.BkgndRect: cx: %d, cy: %d!\r\n", image.cx, image.cy);
    return begun;
}

bool BarMenu::FinishCreate(HWND parent, HDC background)
{
    if (!m_background.Create(parent, m_rect.Width(), m_rect.Height())) {
        Log("%s::Create: m_SurfaceBkgnd.Init return false!\r\n", m_className);
        return false;
    }
    m_parent = parent;
    ChangeWinBackground(background);
    SetSysDefColor();
    return true;
}

void BarMenu::Destroy()
{
    StopSelectAni();
    m_background.Destroy();
    m_temp.Destroy();
}

void BarMenu::FreeTempMemory(bool)
{
    StopSelectAni();
    m_temp.Destroy();
}

void BarMenu::SetItems(std::span<const WORD> icons)
{
    m_items.resize(icons.size());
    for (size_t i = 0; i < icons.size(); ++i)
        m_items[i].icon = icons[i];
    SetFocus(HasItem(m_focus) ? m_focus : -1);
}

bool BarMenu::SetItemText(int, int index, std::u16string_view text)
{
    if (!HasItem(index))
        return false;
    const std::lock_guard lock(m_lock);
    m_items[index].text = text;
    return true;
}

bool BarMenu::SetResource(int frame, const BitmapData* bitmap)
{
    if (!IsValid() || !bitmap || frame < 0 || frame >= m_frames.wFrameNumber || bitmap->Width < m_frames.wIconNumber)
        return false;
    const std::lock_guard lock(m_lock);
    m_frames.pFrame[frame] = bitmap;
    return true;
}

bool BarMenu::ChangeFocus(int index, bool redraw, int* oldIndex)
{
    const std::lock_guard lock(m_lock);
    if (oldIndex)
        *oldIndex = m_focus;
    if (!IsValid() || m_items.empty() || index == m_focus)
        return false;
    SetFocus(HasItem(index) ? index : -1);
    if (redraw)
        Update();
    return true;
}

bool BarMenu::ChangeWinBackground(HDC background)
{
    if (!IsValid())
        return false;
    const std::lock_guard lock(m_lock);
    CopyBackground(m_background.GetHdc(), Bounds(), background, m_rect.TopLeft());
    PaintBackground(m_background.GetHdc());
    return true;
}

bool BarMenu::PreTranslateMessage(MSG& msg)
{
    if (!IsValid() || m_items.empty())
        return false;
    if (PUB_IsKeyMessage(msg)) {
        WPARAM key = msg.wParam;
        if (Core_GetParam().KeyTrans.MAINMENU_REV_UD && (key == APP_KEY_UP || key == APP_KEY_DOWN))
            key = key == APP_KEY_UP ? APP_KEY_DOWN : APP_KEY_UP;
        const std::lock_guard lock(m_lock);
        return HandleKey(key);
    }
    if (PUB_IsTouchMessage(msg) || msg.message == WM_PUB_TOUCH_LONG_PRESS) {
        const std::lock_guard lock(m_lock);
        return HandleTouch(msg.message, PointFromLParam(msg.lParam) - m_rect.TopLeft());
    }
    return false;
}

void BarMenu::Notify(CTL_NOTIFY code) const
{
    if (m_message != 0)
        PostMessage(m_parent, m_message, code, m_focus);
}

void BarMenu::Choose()
{
    Notify(CTL_NOTIFY_CLICK);
    PlaySelectAni();
}

HDC BarMenu::TempDc(std::string_view operation)
{
    if (m_background.IsValid() && !m_temp.Create(m_parent, m_rect.Width(), m_rect.Height()))
        Log("%s::%s: m_SurfaceTemp.Init return false!\r\n", m_className, operation);
    return m_temp.GetHdc();
}

void BarMenu::Update(HDC dc)
{
    const std::lock_guard lock(m_lock);
    const HDC temp = TempDc("Update");
    if (!temp)
        return;
    RestoreBackground(temp, Bounds());
    Paint(temp);
    if (m_stripFrame && Strip() && !m_stripFrame->source.IsEmpty())
        CQV_Image::DrawAlphaBitmap(temp, *Strip(), m_stripFrame->where, &m_stripFrame->source);

    if (dc)
        CopyOut(dc, m_rect.TopLeft(), m_temp, Bounds());
    else
        m_temp.Show(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
}

void BarMenu::RestoreBackground(HDC dc, const RECT& area) const
{
    CopyOut(dc, area.TopLeft(), m_background, area);
}

const BitmapData* BarMenu::FrameBitmap(int frame) const
{
    const BitmapData* bitmap = m_frames.pFrame[frame];
    return bitmap && bitmap->IsValid() ? bitmap : nullptr;
}

std::vector<SIZE> BarMenu::FrameSizes() const
{
    std::vector<SIZE> sizes(m_frames.wFrameNumber);
    for (int frame = 0; frame < m_frames.wFrameNumber; ++frame) {
        if (const BitmapData* bitmap = FrameBitmap(frame))
            sizes[frame] = bitmap->Frame(0, m_frames.wIconNumber).Size();
    }
    return sizes;
}

RECT BarMenu::BoxOver(const RECT& icon, int width, int top, int bottom) const
{
    const int left = std::max(std::min(icon.Center().x - width / 2, m_rect.Width() - width), 0);
    return {left, top, left + width, bottom};
}

void BarMenu::DrawIcon(HDC dc, const IconPlace& place) const
{
    const BitmapData* bitmap = FrameBitmap(place.frame);
    if (!bitmap)
        return;
    const int marginX = m_frames.wFrameXMargin[place.frame];
    const int marginY = m_frames.wFrameYMargin[place.frame];
    const RECT source = bitmap->Frame(m_items[place.item].icon, m_frames.wIconNumber).Inflated(-marginX, -marginY);
    CQV_Image::DrawAlphaBitmap(dc, *bitmap, place.rect.Inflated(-marginX, -marginY), &source);
}

void BarMenu::DrawItemText(HDC dc, int index, const RECT& rect, QV_TXT_PARAM look, UINT format) const
{
    CTL_DrawText(dc, m_items[index].text, rect, look.color, look.fontSize,
                 format | DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

bool BarMenu::ShowAnimationFrame()
{
    if (!TempDc("PlaySelectAniInThread"))
        return false;
    Update();
    return m_focus >= 0;
}

void BarMenu::ShowStrip(const RECT& where)
{
    PlayStrip([&](const RECT& source) {
        const std::lock_guard lock(m_lock);
        m_stripFrame = {where, source};
        return ShowAnimationFrame();
    });
    const std::lock_guard lock(m_lock);
    m_stripFrame.reset();
}

void BarMenu::ShowBounce()
{
    PlayBounce([&](double drop) {
        const std::lock_guard lock(m_lock);
        m_drop = drop;
        return ShowAnimationFrame();
    });
    const std::lock_guard lock(m_lock);
    m_drop.reset();
}

IconPlace BarMenu::Bounced(IconPlace place, int top) const
{
    if (m_drop && place.item == m_focus)
        place.rect =
            RECT::At({place.rect.left, top + static_cast<int>((place.rect.top - top) * *m_drop)}, place.rect.Size());
    return place;
}

} // namespace qv
