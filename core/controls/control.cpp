/*
 * Gives a control its life cycle, its focus and disabled states and its way to the screen. Redraw
 * goes through Update, which passes the request to a handler or the owner, or lets Present compose
 * the picture in a back buffer and copy it out; PaintOver does the drawing there and in
 * UpdateToHDC. While something is painted, a chain of records on the stack tells nested controls
 * who draws them and where in the window they stand. The focus marks noted on the way are kept by
 * raw pointer, so Hide, Destroy and the destructor must take them back.
 */
#include "core/controls/control.h"

#include "core/controls/ctl.h"
#include "core/controls/focus_mark.h"
#include "core/controls/input.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/graphics/gdi.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace qv {
namespace {

/// Of each window of this process, the controls that show a focus mark, and the one that took the focus last.
/// A control that another draws as a part of itself goes from sight with it.
struct FocusHolders {
    // Guards the three maps. It is not recursive, and redrawing a control comes back to NoteMark,
    // so callers copy what they need and release it before they call a control.
    std::mutex mutex;
    std::map<HWND, std::set<Control*>> marked;
    std::map<HWND, Control*> of;
    /// Of each control that shows a mark and was drawn by another, that other.
    std::map<const Control*, const Control*> partOf;
};

/// The controls being drawn on this thread, innermost first; each that draws another holds it as a part.
struct Painting {
    const Control* control;
    RECT at;       ///< In the context drawn into.
    RECT inWindow; ///< The same place in the window.
    const Painting* outer;
};
thread_local const Painting* t_painting = nullptr;
/// The context that shows what this thread draws now, when one is known.
thread_local HDC t_drawnInto = nullptr;

/// What is drawing `control` now, if anything.
const Painting* OwnerPainting(const Control* control)
{
    const Painting* painting = t_painting;
    // A control that calls PaintParts while it is painted is in the chain twice, and must not be
    // taken for its own owner.
    while (painting && painting->control == control)
        painting = painting->outer;
    return painting;
}

FocusHolders& Holders()
{
    static FocusHolders holders;
    return holders;
}

void ForgetHolder(const Control* control)
{
    FocusHolders& holders = Holders();
    const std::lock_guard lock(holders.mutex);
    std::erase_if(holders.of, [&](const auto& entry) { return entry.second == control; });
    for (auto& [window, controls] : holders.marked)
        controls.erase(const_cast<Control*>(control));
    holders.partOf.erase(control);
}

/// The marks of the parts that `owner` drew, and of their parts, go with it.
void DropPartMarks(const Control* owner)
{
    std::vector<const Control*> parts;
    {
        FocusHolders& holders = Holders();
        const std::lock_guard lock(holders.mutex);
        // Climbs from owner to owner, so parts of parts are found too: with an item in a list in a
        // page, dropping the page reaches the item through the list.
        const auto within = [&](const Control* part) {
            for (auto found = holders.partOf.find(part); found != holders.partOf.end();
                 found = holders.partOf.find(found->second)) {
                if (found->second == owner)
                    return true;
            }
            return false;
        };
        // Collected first and erased afterwards: erasing the list at once would break the chain by
        // which its item is found, and would disturb this loop.
        for (const auto& [part, drawnBy] : holders.partOf) {
            if (within(part))
                parts.push_back(part);
        }
        for (const Control* part : parts) {
            holders.partOf.erase(part);
            for (auto& [window, controls] : holders.marked)
                controls.erase(const_cast<Control*>(part));
        }
    }
    for (const Control* part : parts)
        DropFocusMark(part);
}

} // namespace

Control::Control() = default;
Control::~Control()
{
    // A control may go without Destroy having been called, and TakeWindowFocus would later call
    // through the address left behind.
    DropFocusMark(this);
    DropControlPlace(this);
    DropPartMarks(this);
    ForgetHolder(this);
}

void Control::TakeWindowFocus()
{
    if (m_marksForOwner || !m_parent)
        return;
    std::set<Control*> others;
    {
        FocusHolders& holders = Holders();
        const std::lock_guard lock(holders.mutex);
        others = holders.marked[m_parent];
        // The last taker is added because it may have the focus without having been drawn yet, and
        // then it has no mark on record.
        if (Control* previous = std::exchange(holders.of[m_parent], this))
            others.insert(previous);
    }
    others.erase(this);
    for (Control* other : others) {
        if (other->m_parent == m_parent)
            other->YieldFocusMark();
    }
}

bool Control::RedrawFocusMarks(HWND window)
{
    // A copy, since each redraw notes its mark again, which takes the lock and may change the set.
    std::set<Control*> marked;
    {
        FocusHolders& holders = Holders();
        const std::lock_guard lock(holders.mutex);
        if (const auto found = holders.marked.find(window); found != holders.marked.end())
            marked = found->second;
    }
    bool drawn = true;
    // The call stands before `drawn`, so the remaining controls are still redrawn after one has
    // failed.
    for (Control* control : marked)
        drawn = control->RedrawFocusMark() && drawn;
    return drawn;
}

bool Control::RedrawFocusMark()
{
    // Such a control can only ask others for its redraw, or is not seen; false says that the mark
    // was not drawn here and now.
    if (m_selfUpdateDisabled || m_redrawHandler || !m_shown)
        return false;
    return Update(nullptr, true);
}

Control::DrawnInto::DrawnInto(HDC dc) : m_outermost(!t_drawnInto)
{
    // Present names the window's context first and PaintOver then its buffer; the first one stays,
    // so that marks and places are noted for what is really seen.
    if (m_outermost)
        t_drawnInto = dc;
}

Control::DrawnInto::~DrawnInto()
{
    if (m_outermost)
        t_drawnInto = nullptr;
}

void Control::NoteMark(bool marked, const RECT& rect)
{
    {
        FocusHolders& holders = Holders();
        const std::lock_guard lock(holders.mutex);
        const Painting* const owner = OwnerPainting(this);
        // The link to the owner is kept only while there is a mark. Outside any painting there is
        // no owner, so a control that draws itself loses an older link.
        if (marked && owner)
            holders.partOf[this] = owner->control;
        else
            holders.partOf.erase(this);
        if (marked)
            holders.marked[m_parent].insert(this);
        else if (const auto found = holders.marked.find(m_parent); found != holders.marked.end())
            found->second.erase(this);
    }
    NoteFocusMark(this, m_parent, rect, marked, GetControlType(), t_drawnInto);
}

void Control::NotePlace(const RECT& rect)
{
    const Painting* const owner = OwnerPainting(this);
    NoteControlPlace(this, owner ? owner->control : nullptr, m_parent, rect, GetControlType(),
                     {.disabled = IsDisabled(), .takesFocus = !IsFocusDisabled(), .answersInput = AnswersInput()},
                     t_drawnInto);
}

void Control::PaintParts(const RECT& at, const RECT& inWindow, const std::function<void()>& paint) const
{
    const Painting painting{this, at, inWindow, t_painting};
    t_painting = &painting;
    paint();
    t_painting = painting.outer;
}

bool Control::CreateControl(const char* className, HWND parent, const RECT& rect, HDC background, SIZE backgroundOffset)
{
    if (!parent) {
        Log("%s::Create: Wrong parameter, parentWnd is NULL!\r\n", className);
        return false;
    }
    if (rect.IsEmpty()) {
        Log("%s::Create: Wrong rect: %d %d %d %d!\r\n", className, rect.left, rect.top, rect.right, rect.bottom);
        return false;
    }
    // Follows the checks, so a call with wrong parameters leaves the existing control as it was.
    // The qualified call skips overrides of Destroy. Attached messages, handlers and the update
    // offset survive it, so they can be set before or after.
    Control::Destroy();
    m_parent = parent;
    m_rect = rect;
    m_background = background;
    m_backgroundOffset = {backgroundOffset.cx, backgroundOffset.cy};
    m_shown = true;
    return true;
}

void Control::Destroy()
{
    // Comes first, while the parent and the state that the touch began with are still there.
    CancelTouch();
    DropFocusMark(this);
    DropControlPlace(this);
    DropPartMarks(this);
    ForgetHolder(this);
    m_parent = 0;
    m_shown = false;
    m_state = CONTROL_NORMAL;
    m_background = nullptr;
    m_capturedBackground.reset();
    m_backBuffer.reset();
}

void Control::FreeTempMemory(bool)
{
    // Present makes the buffer again when it needs one. The captured background stays, as its
    // source may have changed since.
    m_backBuffer.reset();
}

void Control::AttachMessage(UINT message, LPARAM lParam)
{
    m_message = message;
    m_messageParam = lParam;
}

void Control::AttachCtnMessage(UINT message, LPARAM index)
{
    m_ctnMessage = message;
    m_ctnIndex = index;
}

void Control::SetNotifyHandler(std::function<void(WPARAM, LPARAM)> handler)
{
    m_notifyHandler = std::move(handler);
}

void Control::Notify(WPARAM code, LPARAM value) const
{
    // A handler runs at once, inside the caller; without one the message is posted and arrives
    // later. With a handler set nothing is posted.
    if (m_notifyHandler)
        m_notifyHandler(code, value);
    else if (m_message && m_parent)
        PostMessage(m_parent, m_message, code, value);
}

bool Control::PreTranslateMessage(MSG& msg)
{
    // This turns away the cancel message too, which is why Disable and Hide call CancelTouch
    // themselves.
    if (!IsValid() || !m_shown || IsDisabled())
        return false;
    if (msg.message == kCancelTouchMessage) {
        CancelTouch();
        Redraw();
        return true;
    }
    MSG own = msg;
    // Changes the copy only, so the caller's message keeps its window position: with an offset of
    // (0, 100) a touch at y 150 is handled as y 50.
    if (m_offsetAppliesToTouch && PUB_IsTouchMessage(msg))
        own.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_updateOffset);
    return HandleMessage(own);
}

bool Control::HandleMessage(const MSG&)
{
    return false;
}

bool Control::IsFocused() const
{
    return m_shown && (m_state == CONTROL_FOCUSED || m_state == CONTROL_PRESSED);
}

bool Control::IsFocusVisible() const
{
    return IsFocused() && ShowsFocus(m_parent);
}

bool Control::IsFocusDisabled() const
{
    return m_focusDisabled || !m_shown || IsDisabled();
}

bool Control::Focused(bool focus, bool redraw)
{
    // CTL_Focused changes the state as it is tested, so the refusal of a control that cannot take
    // the focus must stand before it.
    if ((focus && IsFocusDisabled()) || !CTL_Focused(m_state, focus))
        return false;
    if (focus)
        TakeWindowFocus();
    if (redraw)
        Redraw();
    return true;
}

void Control::LoseFocusToTouch()
{
    if (!g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        Focused(/*focus=*/false, /*redraw=*/true);
}

void Control::DisableFocus(bool disable)
{
    m_focusDisabled = disable;
    // Only the state changes; drawing it is left to the caller.
    if (disable)
        CTL_Focused(m_state, false);
}

bool Control::Disable(bool disable, bool redraw)
{
    if (!CTL_Disable(m_state, disable))
        return false;
    CancelTouch();
    if (redraw)
        Redraw();
    return true;
}

void Control::PaintedNowhere()
{
    // The control keeps its state, focus included; only the record of where it was seen goes, and
    // the next PaintOver makes it anew.
    NoteMark(false, {});
    DropControlPlace(this);
    DropPartMarks(this);
}

bool Control::Hide(bool hide, bool redraw)
{
    if (!IsValid() || !CTL_Hide(m_state, m_shown, hide))
        return false;
    CancelTouch();
    if (hide) {
        NoteMark(false, {});
        DropControlPlace(this);
        DropPartMarks(this);
    }
    // Redraw would do nothing for a control just hidden; with `check` set Update goes on, and the
    // background is put back in its place.
    if (redraw)
        Update(nullptr, true);
    return true;
}

void Control::Move(int dx, int dy)
{
    m_rect = m_rect.Offset(dx, dy);
}

void Control::SetUpdateOffset(int x, int y, bool appliesToTouch)
{
    m_updateOffset = {x, y};
    m_offsetAppliesToTouch = appliesToTouch;
}

void Control::RegisterHdcCBFunc(LendDc lend, ReturnDc takeBack)
{
    m_lender = {std::move(lend), std::move(takeBack)};
}

bool Control::ChangeWinBackground(HDC background)
{
    m_background = background;
    return m_capturedBackground ? CaptureBackground() : IsValid();
}

bool Control::CaptureBackground()
{
    // Without this PaintBackground would copy the old capture instead of the window's background.
    // If the new copy cannot be made, painting falls back to that background.
    m_capturedBackground.reset();
    auto copy = std::make_unique<CQV_MemHDC>();
    if (!copy->Create(m_rect.Width(), m_rect.Height(), "Control::CaptureBackground"))
        return false;
    Control::PaintBackground(copy->GetHdc(), RECT::Of(m_rect.Size()));
    m_capturedBackground = std::move(copy);
    return true;
}

void Control::PaintBackground(HDC dc, const RECT& at)
{
    const HDC source = m_capturedBackground ? m_capturedBackground->GetHdc() : m_background;
    // The capture is already cut to the control and starts at 0. The window's background is read
    // at the control's place: a corner of (40, 20) with an offset of (5, 5) reads from (45, 25).
    const POINT from = m_capturedBackground ? POINT{} : m_rect.TopLeft() + m_backgroundOffset;
    if (source)
        BitBlt(dc, at.left, at.top, at.Width(), at.Height(), source, from.x, from.y);
    else
        FillRect(dc, at, RGB(0, 0, 0));
}

bool Control::HasBackground() const
{
    return m_capturedBackground || m_background || m_lender.lend;
}

void Control::PaintOver(HDC dc, POINT origin)
{
    if (!m_shown)
        return;
    const RECT at = m_rect.Offset(origin);
    const ScopedClip clip(dc, at);
    // A part stands where its owner puts it in the window.
    const Painting* const owner = OwnerPainting(this);
    // An owner drawn at (0, 0) of a buffer but standing at (100, 200) in the window puts a part
    // drawn at (10, 10) at (110, 210). Without an owner the control's own place and offset count.
    const RECT inWindow =
        owner ? at.Offset(owner->inWindow.TopLeft() - owner->at.TopLeft()) : m_rect.Offset(m_updateOffset);
    const DrawnInto drawnInto(dc);
    const Painting painting{this, at, inWindow, t_painting};
    t_painting = &painting;
    Paint(dc, at);
    t_painting = painting.outer;
    NotePlace(inWindow);
    if (!m_marksForOwner)
        NoteMark(DrawsFocusMark(), inWindow);
}

bool Control::UpdateToHDC(HDC dc, int x, int y)
{
    if (!dc || !IsValid() || !m_shown)
        return false;
    if (m_redrawBackground && HasBackground())
        PaintBackground(dc, RECT::At({x, y}, m_rect.Size()));
    // PaintOver adds the control's own corner, so it is subtracted here for the drawing to start
    // at exactly (x, y).
    PaintOver(dc, POINT{x, y} - m_rect.TopLeft());
    return true;
}

bool Control::UpdateToDDraw(CQV_DDrawHDC& target, int x, int y)
{
    return UpdateToHDC(target.GetHdc(), x, y);
}

bool Control::Present(HDC dc, const RECT& area, POINT to)
{
    if (area.IsEmpty())
        return false;
    if (!m_backBuffer)
        m_backBuffer = std::make_unique<CQV_MemHDC>();
    CQV_MemHDC& buffer = *m_backBuffer;
    // The buffer is kept as long as the size stays the same, which spares creating it for each
    // redraw.
    if (buffer.Bounds().Size() != area.Size() && !buffer.Create(area.Width(), area.Height(), "Control::Present"))
        return false;
    const OutputDc output(m_parent, m_lender, dc);
    if (!output)
        return false;

    if (!m_shown && !HasBackground()) {
        // Only the owner knows what lies under the place left.
        return InvalidateRect(m_parent);
    }
    // `area` may be just a part of the control, as in a container's UpdateControl; the shift
    // brings that part to the buffer's corner. Without a background of its own, a shown control is
    // drawn over what the output already holds.
    if ((m_redrawBackground && HasBackground()) || !m_shown)
        PaintBackground(buffer.GetHdc(), m_rect.Offset(-area.TopLeft()));
    else
        BitBlt(buffer.GetHdc(), 0, 0, area.Width(), area.Height(), output, to.x, to.y);
    const DrawnInto drawnInto(output);
    // Does nothing for a hidden control, so the bare background is what gets copied out.
    PaintOver(buffer.GetHdc(), -area.TopLeft());
    return BitBlt(output, to.x, to.y, area.Width(), area.Height(), buffer.GetHdc(), 0, 0);
}

bool Control::Update(HDC dc, bool check)
{
    // `check` lets a hidden control through, which Hide needs to clear its place. It also sends a
    // control that may not draw itself to its owner even when a context is given.
    if (!IsValid() || (!m_shown && !check))
        return false;
    if (m_redrawHandler && !dc) {
        m_redrawHandler();
        return true;
    }
    // Only its container knows where on the screen a held control is, and what lies under it.
    if (m_selfUpdateDisabled && m_ctnMessage && (check || !dc))
        return PostMessage(m_parent, m_ctnMessage, CTL_NOTIFY_REDRAW, m_ctnIndex);
    // With no container message to post, the owner is told through Notify and has to do the
    // drawing.
    if (m_selfUpdateDisabled && check) {
        Notify(CTL_NOTIFY_REDRAW);
        return true;
    }
    return Present(dc, m_rect, m_rect.TopLeft() + m_updateOffset);
}

void Control::Redraw()
{
    if (m_shown)
        Update(nullptr, true);
}

StateColors DefaultTextColors()
{
    // Read at each call, so g_pCoreUI must be set by then, and a changed setting counts from the
    // next call on.
    const auto& ui = g_pCoreUI->COM;
    return {Core_GetSysColor(ui.DEF_TXT_NOR_CL), ui.DEF_TXT_FOC_CL, ui.DEF_TXT_FOC_CL, ui.DEF_TXT_DSBL_CL};
}

} // namespace qv
