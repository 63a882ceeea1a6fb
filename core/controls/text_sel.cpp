/*
 * Keeps a list of texts, or a number series computed on demand, and one current step in it. Taps
 * and keys end in Nudge, which moves one item on or back, or in PopUpList, which lets a menu
 * callback choose; both hand the new index to ChangeStep, and Changed reports it as a value.
 * Painting and hit testing share BoxRect and ArrowRect, so what is drawn and what reacts stay in
 * step. Create must come first, as it sets the layout, the pictures and the mode that the rest
 * reads.
 */
#include "core/controls/text_sel.h"

#include "core/controls/control_images.h"
#include "core/controls/ctl.h"
#include "core/controls/pop_menu_dlg_param.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/window/message.h"
#include "platform/window/window.h"

#include <algorithm>

namespace image = qv::control_image;

bool CQV_TextSel::Create(HWND parent, const TXTSEL_PARAM& param, const TXTSEL_ADVPM* advanced)
{
    if (!CreateControl("CQV_TextSel", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_param = param;
    m_look = advanced ? *advanced
                      : TXTSEL_ADVPM{.box = image::kValueBox,
                                     .boxFocused = image::kValueBoxFocused,
                                     .leftArrow = image::kLeftArrow,
                                     .leftArrowPressed = image::kLeftArrowPressed,
                                     .rightArrow = image::kRightArrow,
                                     .rightArrowPressed = image::kRightArrowPressed};
    // A zero size stands for "not given", so pictures passed in without an arrowSize get the
    // standard button size, as the default look does.
    if (m_look.arrowSize == SIZE{})
        m_look.arrowSize = g_pCoreUI->PRGBAR.BTN_SIZE;
    // Must follow the assignment of m_param, whose type decides between text and number mode. It
    // also drops the items and step left from an earlier Create.
    RemoveAllItems();
    return true;
}

bool CQV_TextSel::SafeNewPTxtSel(std::unique_ptr<CQV_TextSel>& slot, HWND parent, const TXTSEL_PARAM& param,
                                 const TXTSEL_ADVPM* advanced, UINT message)
{
    return qv::SafeNew(slot, message, parent, param, advanced);
}

bool CQV_TextSel::AddItem(std::u16string_view text)
{
    if (m_numbers) {
        qv::Log("CQV_TextSel::AddItem: Number mode can't use this function!\r\n");
        return false;
    }
    m_items.emplace_back(text);
    return true;
}

void CQV_TextSel::RemoveAllItems()
{
    m_items.clear();
    // Returns to the mode that Create was given. A text selector that SetNumber has switched to
    // numbers takes AddItem again after this; a number selector starts with an empty series.
    m_numbers = m_param.type & TXTSEL_NUMBER ? std::optional(Numbers{}) : std::nullopt;
    m_step = 0;
}

// Switches to number mode whatever type Create was given, and drops the text items.
void CQV_TextSel::SetNumber(int first, int step, int count, std::u16string_view format)
{
    // Text without a "%", such as "km", and the lone "%" are put after the number. Other text with
    // a "%", such as "%02d", is used as the format itself.
    const bool isUnit = format.find(u'%') == format.npos || format == u"%";
    m_items.clear();
    m_numbers = Numbers{first, step, std::max(count, 0), std::u16string(format), isUnit};
    // Keeps the step if the new series still has it, or else moves to the last item: step 30
    // becomes 3 when count is 4. An empty or negative count gives 0.
    m_step = std::min<DWORD>(m_step, std::max(count - 1, 0));
}

DWORD CQV_TextSel::GetItemCount() const
{
    return m_numbers ? m_numbers->count : static_cast<DWORD>(m_items.size());
}

int CQV_TextSel::ValueOf(DWORD index) const
{
    const auto position = static_cast<int>(index);
    return m_numbers ? m_numbers->first + m_numbers->step * position : position;
}

std::u16string CQV_TextSel::GetItemText(DWORD index) const
{
    // Also covers a selector without items, whose step 0 has no text; Paint then draws an empty
    // value.
    if (index >= GetItemCount())
        return {};
    if (!m_numbers)
        return m_items[index];
    return m_numbers->isUnit ? qv::Format(u"%d%s", ValueOf(index), m_numbers->format)
                             : qv::Format(m_numbers->format, ValueOf(index));
}

bool CQV_TextSel::SetCurStep(DWORD index)
{
    // Without items even 0 is refused, and the step stays as it was.
    if (index >= GetItemCount())
        return false;
    m_step = index;
    return true;
}

void CQV_TextSel::Changed()
{
    Notify(CTL_NOTIFY_CHANGED, ValueOf(m_step));
}

RECT CQV_TextSel::BoxRect() const
{
    // The value ends where the row's focus ends, unless a unit stands after it.
    const LONG margin = IsRow() && m_param.unitWidth > 0 ? g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN[kAfterTitle] : 0;
    const RECT room{m_rect.left + m_param.textBegin, m_rect.top, m_rect.right - m_param.unitWidth - margin,
                    m_rect.bottom};
    // Takes the full width but is no higher than the arrows: in a row 48 high with arrows of 44,
    // the box begins 2 below the top.
    return room.Centered({room.Width(), std::min(room.Height(), m_look.arrowSize.cy)});
}

RECT CQV_TextSel::ArrowRect(Zone arrow) const
{
    const RECT box = BoxRect();
    // In a narrow box the value comes first.
    const LONG width = std::min(m_look.arrowSize.cx, box.Width() / 4);
    // An arrow gets at most a quarter of the box, so at least half is left for the value: in a box
    // 120 wide, arrows of 48 shrink to 30. The rectangle has the row's full height, not the box's.
    return RECT::At(arrow == Zone::Less ? box.left : box.right - width, m_rect.top, width, m_rect.Height());
}

RECT CQV_TextSel::TitleRect() const
{
    if (m_param.unitWidth > 0)
        return {BoxRect().right, m_rect.top, m_rect.right, m_rect.bottom};
    const auto [before, after] = g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN;
    const POINT inset = m_titlePosition.value_or(POINT{before, 0});
    // A title is always in the middle of the row's height; y only takes room off both sides.
    const LONG y = std::min(inset.y, (m_rect.Height() - BoxRect().Height()) / 2);
    // With textBegin 0 and the standard margins the right edge does not pass the left one. The
    // rectangle is then empty, and Paint leaves the title out.
    return {m_rect.left + inset.x, m_rect.top + y, m_rect.left + m_param.textBegin - after, m_rect.bottom - y};
}

void CQV_TextSel::Paint(HDC dc, const RECT& at)
{
    // The layout methods work in the coordinates of m_rect, while `at` says where to draw in `dc`.
    // Each rectangle is moved by this difference before it is drawn.
    const POINT origin = at.TopLeft() - m_rect.TopLeft();
    const int standard = g_pCoreUI->FONT.DEF_FONT_SIZE;
    const auto [titleSize, itemSize] = m_fontSizes.value_or(std::array{standard, standard});

    // A row shows the focus as a whole, a lone box by its outline.
    if (IsRow())
        PaintFocusPlate(dc, at);
    if (!TitleRect().IsEmpty()) {
        const UINT format = m_titleFormat.value_or(m_param.unitWidth ? qv::kCenteredLine : qv::kLeftLine);
        CTL_DrawText(dc, m_title, TitleRect().Offset(origin), TextColor(), titleSize, format | DT_END_ELLIPSIS);
    }
    // The caption takes the place before the box, which is free only when the title has moved
    // behind it as a unit.
    if (IsRow() && m_param.unitWidth > 0 && !m_caption.empty()) {
        const auto [before, after] = g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN;
        const RECT caption{m_rect.left + before, m_rect.top, m_rect.left + m_param.textBegin - after, m_rect.bottom};
        CTL_DrawText(dc, m_caption, caption.Offset(origin), TextColor(), titleSize, qv::kLeftLine | DT_END_ELLIPSIS);
    }
    const RECT box = BoxRect().Offset(origin);
    qv::FillImage(dc, box, m_look.module, IsFocusVisible() && !IsRow() ? m_look.boxFocused.Or(m_look.box) : m_look.box);

    const RECT left = ArrowRect(Zone::Less).Offset(origin);
    const RECT right = ArrowRect(Zone::More).Offset(origin);
    // A selector that cannot be changed shows no arrows, but the value keeps the room between them
    // and so does not shift when the state changes.
    if (!m_readOnly && !IsDisabled()) {
        qv::CenterImage(dc, left, m_look.module,
                        IsTouched(Zone::Less) ? m_look.leftArrowPressed.Or(m_look.leftArrow) : m_look.leftArrow);
        qv::CenterImage(dc, right, m_look.module,
                        IsTouched(Zone::More) ? m_look.rightArrowPressed.Or(m_look.rightArrow) : m_look.rightArrow);
    }
    CTL_DrawText(dc, GetItemText(m_step), {left.right, box.top, right.left, box.bottom}, TextColor(), itemSize,
                 qv::kCenteredLine);
}

qv::StepControl::Zone CQV_TextSel::ZoneAt(POINT point) const
{
    // Only x counts. For a box from 120 to 300 with arrows of 44, 120 to 163 is Less, 164 to 255
    // Body and 256 to 299 More; anything outside the box is Title.
    const RECT left = ArrowRect(Zone::Less);
    const RECT right = ArrowRect(Zone::More);
    if (point.x < left.left || point.x >= right.right)
        return Zone::Title;
    return point.x < left.right ? Zone::Less : point.x >= right.left ? Zone::More : Zone::Body;
}

void CQV_TextSel::Nudge(int direction)
{
    DWORD step = m_step;
    // With fewer than two items there is nowhere to go, so no change is reported.
    if (GetItemCount() < 2)
        return;
    // Both directions wrap round: after the last item comes the first, and before the first the
    // last.
    direction > 0 ? CTL_AddStep(step, GetItemCount()) : CTL_SubStep(step, GetItemCount());
    // Set before ChangeStep, so that whoever hears of the change can already ask where it came
    // from.
    m_changedByPopList = false;
    ChangeStep(step);
}

void CQV_TextSel::OnTouch(Zone zone, const MSG& msg)
{
    // The list opens on release, and only if the finger is still inside the control; sliding off
    // cancels it.
    if (zone == Zone::Body && msg.message == WM_LBUTTONUP && m_rect.Contains(PointFromLParam(msg.lParam)))
        PopUpList();
}

bool CQV_TextSel::OnKey(const MSG& msg)
{
    const CORE_PARAM& core = Core_GetParam();
    if (msg.wParam == APP_KEY_LEFT || msg.wParam == APP_KEY_RIGHT) {
        // The message that ends a hold makes no step, but it still counts as handled, as the rest
        // of the key's messages do.
        if (!qv::EndsKeyHold(msg))
            Nudge(qv::ArrowDirection(msg.wParam) * (core.KeyTrans.TXTSEL_REV_LR ? -1 : 1));
        return true;
    }
    // APP_KEY_NONE means that no pop-up key is set, so a message with that value must not match.
    // The pop-up key works without the focus, the OK key only with it.
    const bool isPopKey = msg.wParam == core.wTxtSelPopKey && core.wTxtSelPopKey != APP_KEY_NONE;
    if (!isPopKey && !(IsFocused() && qv::IsOkKey(msg.wParam)))
        return false;
    // Only the start of a press opens the list; the key's further messages are swallowed.
    if (qv::BeginsKeyPress(msg))
        PopUpList();
    return true;
}

// Without a list the value is its own "next" button.
void CQV_TextSel::PopUpList()
{
    const auto& popMenu = Core_GetCallbacks().pfnPopMenuEx;
    if (!(m_param.type & TXTSEL_POP_LIST) || !popMenu || GetItemCount() == 0) {
        Nudge(1);
        return;
    }
    CQV_PopMenuData items;
    // Each entry carries its index, so the menu's answer can be used directly as a step.
    for (DWORD index = 0; index < GetItemCount(); ++index)
        items.AddItem(GetItemText(index), index);
    items.SetFocusItem(static_cast<int>(m_step), true);

    const CORE_UI_PARAM& lcd = Core_GetUiParam();
    const RECT window = GetWindowRect(m_parent).Offset(-lcd.lcdPos);
    // The box is brought to screen coordinates: the window's place on the display plus the offset
    // at which a container draws this control.
    const RECT box = BoxRect().Offset(window.TopLeft() + m_updateOffset);
    const LONG width = m_listHasBoxWidth ? box.Width() : box.Width() * 3 / 2;
    // The list goes to the side with more room: below a box in the upper half of the screen, above
    // one in the lower half.
    const bool isBelow = box.Center().y < lcd.lcdSize.cy / 2;
    const LONG bottom = m_listBottom ? *m_listBottom + window.top + m_updateOffset.y : lcd.lcdSize.cy;
    // The list is centred on the box but kept on the screen. On a screen 800 wide, a list of 270
    // around x = 690 would begin at 555 and is moved to 530. One wider than the screen begins at
    // 0.
    const POPMENU_DLG_PARAM request{.placement = isBelow ? POPMENU_BELOW_POINT : POPMENU_ABOVE_POINT,
                                    .point = {std::max(std::min(box.Center().x - width / 2, lcd.lcdSize.cx - width), 0),
                                              isBelow ? box.bottom : box.top},
                                    .width = width,
                                    .maxHeight = isBelow ? std::max(bottom - box.bottom, LONG{0}) : lcd.lcdSize.cy,
                                    .minLines = g_pCoreUI->TXTSEL.POP_MIN_LINES};

    const int chosen = popMenu(items, request, m_parent);
    // A negative answer, an index no item has and the item already chosen all leave the step and
    // the changed flag alone, and nothing is reported.
    if (chosen < 0 || static_cast<DWORD>(chosen) >= GetItemCount() || static_cast<DWORD>(chosen) == m_step)
        return;
    m_changedByPopList = true;
    ChangeStep(chosen);
}
