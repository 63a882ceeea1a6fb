#include "core/frame/msg_box.h"

#include "core/frame/images.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_param.h"
#include "core/state/messages.h"
#include "core/state/skin_bitmaps.h"
#include "platform/kernel/clock.h"
#include "platform/window/dialog.h"

namespace {

constexpr int kNoResult = -1;
constexpr UINT kParagraphs = DT_WORDBREAK | DT_EDITCONTROL;

struct Choice {
    std::string_view caption;
    int result = kNoResult;
};

struct ButtonSet {
    MSGBOX_STYLE style;
    std::array<Choice, MSGBOX_BTN_COUNT> places;
};

constexpr Choice kOk{"OK", IDOK};
constexpr Choice kCancel{"CANCEL", IDCANCEL};
constexpr Choice kRetry{"RETRY", IDRETRY};
constexpr Choice kYes{"YES", IDYES};
constexpr Choice kNo{"NO", IDNO};
constexpr Choice kNone;

constexpr ButtonSet kButtonSets[] = {
    {MSGBOX_OK, {kNone, kOk, kNone}},
    {MSGBOX_OK_CANCEL, {kOk, kNone, kCancel}},
    {MSGBOX_RETRY_CANCEL, {kRetry, kNone, kCancel}},
    {MSGBOX_YES_NO, {kYes, kNone, kNo}},
    {MSGBOX_YES_NO_CANCEL, {kYes, kNo, kCancel}},
};

const CORE_UI::MsgBox& Layout()
{
    return g_pCoreUI->MSGBOX;
}

bool OnlyInforms(UINT style)
{
    const UINT buttons = style & MSGBOX_BUTTONS_MASK;
    return buttons == MSGBOX_OK || buttons == MSGBOX_NOTICE;
}

Choice ChoiceAt(UINT style, LPARAM place)
{
    const auto set = std::ranges::find(kButtonSets, style & MSGBOX_BUTTONS_MASK, &ButtonSet::style);
    return set != std::end(kButtonSets) && place >= 0 && place < MSGBOX_BTN_COUNT ? set->places[place] : kNone;
}

/// The places that show a button.
std::vector<int> ShownPlaces(UINT style)
{
    std::vector<int> places;
    if (OnlyInforms(style) && Layout().HIDE_BTN_IF_ONLY)
        return places;
    for (int place = 0; place < MSGBOX_BTN_COUNT; ++place) {
        if (ChoiceAt(style, place).result != kNoResult)
            places.push_back(place);
    }
    return places;
}

int FirstFocus(UINT style, const std::vector<int>& places)
{
    if (style & MSGBOX_FOCUS_FIRST)
        return places.front();
    if (style & MSGBOX_FOCUS_SECOND)
        return places[places.size() > 1 ? 1 : 0];
    return style & MSGBOX_COUNTDOWN_MASK ? places.back() : places.front();
}

DWORD FullCountDown(UINT style)
{
    const UINT choice = (style & MSGBOX_COUNTDOWN_MASK) / MSGBOX_CLOSE_SOON;
    return choice != 0 ? Layout().DISAPPEAR_TIME[choice - 1] * qv::kMsPerSecond : 0;
}

/// Questions and information speak for themselves.
GUI_IMAGE IconOf(UINT style)
{
    switch (style & MSGBOX_ICON_MASK) {
    case MSGBOX_ICON_WARNING:
        return UINT{IMG_MSGBOX_WARNING};
    case MSGBOX_ICON_ERROR:
        return UINT{IMG_MSGBOX_ERROR};
    default:
        return {};
    }
}

/// What the margins, the buttons and the icon leave of the box.
RECT TextArea(UINT style, const RECT& box)
{
    RECT area = box.Inflated(-Layout().MARGIN, -Layout().MARGIN);
    if (!ShownPlaces(style).empty())
        area.bottom -= Layout().BTN_SIZE.cy + Layout().GAP;
    if (IconOf(style))
        area.left += Layout().ICON_SIZE.cx + Layout().GAP;
    return area;
}

SIZE TextSize(HDC dc, std::u16string_view text, int width, int fontSize)
{
    const qv::TextPen pen(dc, 0, fontSize);
    RECT rect{0, 0, width, 0};
    DrawText(dc, text, &rect, DT_WORDBREAK | DT_CALCRECT);
    return rect.Size();
}

} // namespace

bool CQV_MsgBox::Create(HWND parent, const MSGBOX_PARAM& param)
{
    if (!CreateControl("CQV_MsgBox", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    if (param.bkgndDC)
        CaptureBackground();
    ApplyStyle(param.style);
    return true;
}

void CQV_MsgBox::Destroy()
{
    m_buttons = {};
    m_countDown.Stop();
    Control::Destroy();
}

SIZE CQV_MsgBox::CalcSize(UINT style, std::u16string_view text, bool rotated)
{
    const SIZE lcd = Core_GetUiParam().lcdSize;
    const SIZE screen = rotated ? SIZE{lcd.cy, lcd.cx} : lcd;
    const UINT kind = style & MSGBOX_SIZE_MASK;
    if (kind == MSGBOX_FULL_SCREEN)
        return screen;

    SIZE size = kind == MSGBOX_LARGE ? Layout().LARGE_BKGND_SIZE : Layout().SMALL_BKGND_SIZE;
    // A turned screen may be narrower than the layout's box.
    size.cx = std::min(size.cx, screen.cx - 2 * Layout().GAP);
    if (CQV_MemHDC ruler; !text.empty() && ruler.Create(1, 1)) {
        const RECT area = TextArea(style, RECT::Of(size));
        const int lacking =
            TextSize(ruler.GetHdc(), text, area.Width(), Layout().TXT_PARAM.fontSize).cy - area.Height();
        // A large box is there for long texts, and a short one would leave it half empty.
        const int least = kind == MSGBOX_LARGE ? std::min(size.cy, Layout().SMALL_BKGND_SIZE.cy) : size.cy;
        size.cy = std::max(least, std::min(size.cy + lacking, screen.cy - 2 * Layout().GAP));
    }
    return size;
}

void CQV_MsgBox::ApplyStyle(UINT style)
{
    m_style = style;
    m_countDown.Start(FullCountDown(style));
    m_touched = false;
    m_buttons = {};
    const std::vector<int> places = ShownPlaces(style);
    if (places.empty())
        return;

    const auto& ui = Layout();
    const int count = static_cast<int>(places.size());
    const int gaps = (count - 1) * ui.GAP;
    const int width = std::min(ui.BTN_SIZE.cx, (m_rect.Width() - 2 * ui.MARGIN - gaps) / count);
    RECT rect = RECT::At((m_rect.Width() - count * width - gaps) / 2, m_rect.Height() - ui.MARGIN - ui.BTN_SIZE.cy,
                         width, ui.BTN_SIZE.cy);
    constexpr BUTTON_RES kFaces = qv::FrameButtonRes(IMG_MSGBOX_BUTTON);
    for (const int place : places) {
        auto& button = m_buttons[place];
        if (!CQV_Button::SafeNewPButton(button, m_parent, {.rect = rect}, &kFaces))
            return;
        button->SetText(Core_GetPubText("BUTTON", ChoiceAt(style, place).caption));
        button->SetTextColor(ui.BTN_TXT_NOR_CL, ui.BTN_TXT_FOC_CL, ui.BTN_TXT_FOC_CL, ui.BTN_TXT_NOR_CL);
        button->DisableTxtScroll();
        button->DisableAutoUnfocus();
        button->Focused(place == FirstFocus(style, places));
        button->SetRedrawHandler([this] { Redraw(); });
        button->SetNotifyHandler([this, place](WPARAM code, LPARAM) { Notify(code, place); });
        rect = rect.Offset(width + ui.GAP, 0);
    }
}

int CQV_MsgBox::GetRetValByButton(LPARAM index) const
{
    if (!IsValid())
        return kNoResult;
    return OnlyInforms(m_style) ? IDOK : ChoiceAt(m_style, index).result;
}

bool CQV_MsgBox::HasButtons() const
{
    return std::ranges::any_of(m_buttons, [](const auto& button) { return button != nullptr; });
}

int CQV_MsgBox::GetFocusedBtnID() const
{
    const int focused = CTLLST_GetFocID(m_buttons);
    return focused >= 0 ? focused : MSGBOX_BTN_MIDDLE;
}

DWORD CQV_MsgBox::CountDown(DWORD elapsedMs)
{
    m_countDown.Tick(elapsedMs);
    return m_countDown.Left();
}

void CQV_MsgBox::Paint(HDC dc, const RECT& at)
{
    qv::FillImage(dc, at, nullptr, Core_GetAlphaBmp(CORE_ABMP_MSGBOX_BKGND));
    PaintText(dc, TextArea(m_style, at));
    for (const auto& button : m_buttons) {
        if (button)
            button->PaintOver(dc, at.TopLeft());
    }
}

void CQV_MsgBox::PaintText(HDC dc, RECT area)
{
    const auto& ui = Layout();
    int fontSize = ui.TXT_PARAM.fontSize;
    while (fontSize > ui.MIN_FONT_SIZE && TextSize(dc, m_text, area.Width(), fontSize).cy > area.Height())
        --fontSize;

    bool centred = !(m_style & MSGBOX_TEXT_LEFT);
    if (const GUI_IMAGE icon = IconOf(m_style)) {
        // Icon and text are centred as one block.
        if (centred)
            area.left += std::max(area.Width() - TextSize(dc, m_text, area.Width(), fontSize).cx, 0) / 2;
        centred = false;
        qv::CenterImage(dc, {area.left - ui.GAP - ui.ICON_SIZE.cx, area.top, area.left - ui.GAP, area.bottom}, nullptr,
                        icon);
    }
    const bool fits = TextSize(dc, m_text, area.Width(), fontSize).cy <= area.Height();
    CTL_DrawText(dc, m_text, area, Core_GetSysColor(ui.TXT_PARAM.color), fontSize,
                 kParagraphs | (centred ? DT_CENTER : DT_LEFT) | (fits ? DT_VCENTER : DT_END_ELLIPSIS));
}

bool CQV_MsgBox::HandleMessage(const MSG& msg)
{
    const bool taken = PUB_IsKeyMessage(msg) ? OnKey(msg) : PUB_IsTouchMessage(msg) && OnTouch(msg);
    if (taken)
        m_countDown.Start(FullCountDown(m_style));
    return taken;
}

bool CQV_MsgBox::OnKey(const MSG& msg)
{
    const bool escape = msg.wParam == APP_KEY_ESC;
    if (escape || qv::IsOkKey(msg.wParam)) {
        // A key that is still held from the screen before must not answer the question.
        if (qv::BeginsKeyPress(msg))
            Notify(CTL_NOTIFY_CLICK, escape && !OnlyInforms(m_style) ? MSGBOX_BTN_RIGHT : GetFocusedBtnID());
        return true;
    }
    if (msg.wParam > APP_KEY_RIGHT)
        return false;
    if (!qv::EndsKeyHold(msg) && HasButtons()) {
        const bool forward = msg.wParam == APP_KEY_DOWN || msg.wParam == APP_KEY_RIGHT;
        if (CTLLST_MoveFocus(m_buttons, forward, /*wrap=*/true, /*redraw=*/false))
            Redraw();
    }
    return true;
}

bool CQV_MsgBox::OnTouch(const MSG& msg)
{
    const POINT point = PointFromLParam(msg.lParam);
    if (msg.message == WM_LBUTTONDOWN)
        m_touched = m_rect.Contains(point);
    if (!m_touched)
        return false;

    MSG touch = msg;
    touch.lParam = LParamFromPoint(point - m_rect.TopLeft());
    CTLLST_PreTranslateMessage(m_buttons, touch);
    if (msg.message == WM_LBUTTONUP) {
        m_touched = false;
        if (!HasButtons() && m_rect.Contains(point))
            Notify(CTL_NOTIFY_CLICK, MSGBOX_BTN_MIDDLE);
    }
    return true;
}
