/*
 * Runs the equaliser dialog on one table of steps, m_EqStep, with a row for each style and a
 * column for each band. InitContent loads the table from the settings and builds the controls;
 * ShowStyle then attaches the bars to the row of the shown style, so that a moved bar writes into
 * the table. The controls report through the ADOEQ messages, whose handlers refresh the bars and
 * send the row to the engine with ApplyAudioEQ. OK copies the table back to the settings, while
 * cancel reloads it from them.
 */
#include "audio/player/equaliser/eq_setting_dlg.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/equaliser/images.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"

namespace {

// The ids lie above 0x8000, where WM_APP begins, clear of the system's own messages: 33069 is
// 0x812D.
enum ADOEQ_MESSAGE : UINT {
    WM_ADOEQ_CONTAINER = 33069,
    WM_ADOEQ_STYLE = 33070,
    WM_ADOEQ_DEF_VALUE = 33071,
    WM_ADOEQ_OK = 33072,
    WM_ADOEQ_CANCEL = 33073,
    WM_ADOEQ_BAND = 33074,
};
// These pin the numbers, so that renumbering the enum stops the build.
static_assert(WM_ADOEQ_CONTAINER == 0x812D);
static_assert(WM_ADOEQ_STYLE == 0x812E); // the style selector: OnTab
static_assert(WM_ADOEQ_DEF_VALUE == 0x812F);
static_assert(WM_ADOEQ_OK == 0x8130);
static_assert(WM_ADOEQ_CANCEL == 0x8131);
static_assert(WM_ADOEQ_BAND == 0x8132); // every bar: OnProgChange

constexpr UINT kScaleTextFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
constexpr UINT kTabTextFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr UINT kTextSelTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
/// Where a play key is mapped, the menu key is free to step through the styles.
constexpr WORD kNoPlayKey = 69;

qv::DialogTraits Traits()
{
    return {.name = "CQV_EQSettingDlg",
            .title = CQV_EQSettingDlg::kTitle,
            .slideId = IDD_AUDIO_EQ_SETTING,
            .closeResult = IDCANCEL};
}

std::u16string EqText(std::string_view key)
{
    return g_AdoPlyLangIni.ReadText("ADO_EQ", key);
}

// Style 3 is looked up as STYLE_03.
std::u16string StyleName(DWORD style)
{
    return EqText(qv::Format("STYLE_%02d", style));
}

} // namespace

// A style above kAllEqStyles is cut to it and so means that the user chooses. Without left and
// right keys and without touch the bars cannot be moved; m_bNoCustomStyle then leaves style 0 out
// of the selector.
CQV_EQSettingDlg::CQV_EQSettingDlg(DWORD style, HWND parent)
    : Screen(Traits(), parent), m_nEqStyle(std::min(style, kAllEqStyles)),
      m_bNoCustomStyle(g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY && !g_AppConfig.SUPPORT_TOUCH),
      m_EqStep(g_AdoPlyUI.ADOEQSET.PROG_MAX_STEP, g_AdoPlyUI.ADOEQSET.EQ_MAX_MIN)
{
    // Pictures the skin lacks stay empty: the bars and tabs then draw their plain look.
    (void)m_BmpPrgBar.CreateBitmapDataFromRes(IDB_ADOEQ_BAR_THUMB, g_hAdoPlyResDLL);
    (void)m_BmpPrgBarFocused.CreateBitmapDataFromRes(IDB_ADOEQ_BAR_THUMB_FOCUSED, g_hAdoPlyResDLL);
    (void)m_BmpTabBtn[0].CreateBitmapDataFromRes(IDB_ADOEQ_TAB, g_hAdoPlyResDLL);
    (void)m_BmpTabBtn[1].CreateBitmapDataFromRes(IDB_ADOEQ_TAB_FOCUSED, g_hAdoPlyResDLL);
    On(WM_ADOEQ_STYLE, [this](WPARAM code) { OnTab(code); });
    On(WM_ADOEQ_BAND, [this] { OnProgChange(); });
    On(WM_ADOEQ_OK, [this](WPARAM code) { OnOk(code); });
    On(WM_ADOEQ_CANCEL, [this](WPARAM code) {
        // A click leaves the dialog; a press just moves the focus to entry 3 of FocusControls(),
        // the cancel button. The other two buttons do the same with entries 1 and 2, so the order
        // in that list must match these numbers.
        if (code == CTL_NOTIFY_CLICK)
            OnCancel();
        else if (code == CTL_NOTIFY_PRESS)
            CTLLST_ChangeFocus(CTLLST_GetFocID(FocusControls()), 3, FocusControls());
    });
    On(WM_ADOEQ_DEF_VALUE, [this](WPARAM code) { OnDefValue(code); });
}

CQV_EQSettingDlg::~CQV_EQSettingDlg()
{
    // The container was given the addresses of the bars. They are declared after it and so are
    // destroyed before it, which would leave it with dangling pointers.
    m_Container.RemoveAllControls();
}

// HandleMessage steps the focus on the left and right keys, so a device without them needs its
// directions turned.
UINT CQV_EQSettingDlg::FilterFlags() const
{
    const auto& keys = g_AppConfig.KEY_TRANS;
    return keys.NO_LEFTRIGHT_KEY || keys.SETTING_EXCH_DIR[KEY_TRANS_PARAM::kEqualiserPage] ? PRETRANS_TURN_DIRECTIONS
                                                                                           : 0u;
}

// The skin decides: a text selector where it gives a rectangle for one, else a row or column of
// tabs. InitTab creates just the one in use, so code that touches the selector has to ask here
// first.
bool CQV_EQSettingDlg::UsesTextSel() const
{
    return !g_AdoPlyUI.ADOEQSET.EQ_STYLE_TSL_RECT.IsEmpty();
}

DWORD CQV_EQSettingDlg::SelectedStyle() const
{
    // A negative button id becomes a huge DWORD and falls under the range check below, which makes
    // it position 0.
    DWORD position = UsesTextSel() ? m_TsEqStyle.GetCurStep() : static_cast<DWORD>(m_TabEqStyle.GetFocusedButtonID());
    if (position >= kEqStyleNum)
        position = 0;
    // Position 0 stands for FirstStyle(), so without the custom style position 2 is style 3. The
    // upper bound keeps the result a valid row of m_EqStep.
    return std::min<DWORD>(position + FirstStyle(), kEqStyleNum - 1);
}

bool CQV_EQSettingDlg::BandsReadOnly(DWORD style) const
{
    // Where there is no custom style the bars refuse the focus anyway, so the setting is not
    // asked.
    return !m_bNoCustomStyle && g_AppConfig.ADOPLY.ONLY_CHG_CUSTOM_EQ && style != kCustomEqStyle;
}

// Sends the row as it stands in the table, kept or not, which lets the user hear a change before
// OK.
bool CQV_EQSettingDlg::ApplyAudioEQ(DWORD style)
{
    return CQV_AudioAPI::SetAudioEffect(m_EqStep.Gains(style));
}

void CQV_EQSettingDlg::DrawBackground()
{
    const auto& eq = g_AdoPlyUI.ADOEQSET;
    const auto& core = *g_pCoreUI;
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &g_PubUI.SYSMNG.CLIENT_RECT, g_PubUI.SYSMNG.DLG_BKGND_STYLE);
    const HDC dc = m_bkgndDC.GetHdc();
    CQV_Image::LoadImageFromRes(dc, IDB_ADOEQ_SCALE, eq.SCALE_RECT.ToRect(), g_hAdoPlyResDLL);

    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(core.FONT.DEF_FONT_SIZE));
    SetBkMode(dc, TRANSPARENT);
    const COLORREF label = g_PubUI.SYSMNG.DEF_LABEL_CL;
    // INVALID_COLOR means that the skin names no label colour, and the common text colour stands
    // in.
    SetTextColor(dc, label == core.COM.INVALID_COLOR ? core.COM.DEF_TXT_NOR_CL : label);
    const RECT top = eq.SCALE_TOP_RECT.ToRect();
    DrawText(dc, EqText("SCALE_MARK_HIGH"), top, kScaleTextFormat);
    // Both offsets are measured from the top mark, not from one mark to the next.
    DrawText(dc, EqText("SCALE_MARK_MIDDLE"), top.Offset(eq.SCALE_MID_OFFSET.cx, eq.SCALE_MID_OFFSET.cy),
             kScaleTextFormat);
    DrawText(dc, EqText("SCALE_MARK_LOW"), top.Offset(eq.SCALE_BOT_OFFSET.cx, eq.SCALE_BOT_OFFSET.cy),
             kScaleTextFormat);
}

bool CQV_EQSettingDlg::InitContent()
{
    // Comes before ShowStyle, which reads the rows and attaches the bars to them.
    m_EqStep.Load(g_AdoPlySetting);
    std::u16string title = EqText("EQUALIZER");
    if (!ChoosesStyle())
        title += u" - " + StyleName(m_nEqStyle);
    m_Window.SetTitleText(title);
    // The selector has to exist before CurrentStyle() below, which reads its position when the
    // user chooses the style.
    if (!Step("InitContainer", InitContainer()) || !Step("InitTab", InitTab()) || !Step("InitButton", InitButton()))
        return false;
    ShowStyle(CurrentStyle());
    // The bars take no focus here, so it starts on entry 2, the OK button.
    if (m_bNoCustomStyle)
        CTLLST_ChangeFocus(-1, 2, FocusControls(), false);
    else if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        m_Container.ChangeFocus(0, false);
    return true;
}

// InitContainer and InitButton both take the direction from this gap. They have to agree, or the
// bars would be cut on the wrong side.
SIZE CQV_EQSettingDlg::ButtonGap()
{
    const auto& sysmng = g_PubUI.SYSMNG;
    return g_AdoPlyUI.ADOEQSET.BTN_TAB_PARAM[ADO_BTN_AT_TAB_GAP] ? sysmng.BTN_GAP_TAB : sysmng.BTN_GAP;
}

bool CQV_EQSettingDlg::InitContainer()
{
    const auto& eq = g_AdoPlyUI.ADOEQSET;
    const auto& sysmng = g_PubUI.SYSMNG;
    RECT rect = eq.CONTAINER_RECT.ToRect();
    // Buttons in a row limit the bars from below, buttons in a column from the right. With a
    // bottom of 400 and BTN_Y at 380 the container ends at 380.
    if (ButtonGap().cx != 0)
        rect.bottom = std::min<LONG>(rect.bottom, sysmng.BTN_Y);
    else
        rect.right = std::min<LONG>(rect.right, sysmng.BTN_X);
    if (!m_Container.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect, .style = CONTAINER_OPAQUE_TO_TOUCH}))
        return false;
    m_Container.AttachMessage(WM_ADOEQ_CONTAINER);

    const PRGBAR_ADVPM look{
        .module = g_hAdoPlyResDLL,
        .track = IDB_ADOEQ_BAR_TRACK,
        .fill = IDB_ADOEQ_BAR_FILL,
        .thumb = &m_BmpPrgBar.Data(),
        .thumbFocused = &m_BmpPrgBarFocused.Data(),
        .trackSize = eq.PROG_BAR_BKGND_SIZE,
        .thumbSize = eq.PROG_BAR_SIZE,
        .margin = eq.PROG_BAR_MARGIN,
    };
    RECT bar = RECT::At(eq.PROG_POS.x, eq.PROG_POS.y, eq.PROG_SIZE.cx, eq.PROG_SIZE.cy);
    for (std::size_t band = 0; band < kEqBandNum; ++band) {
        CQV_ProgBar& progress = m_PrgBand[band];
        const PRGBAR_PARAM param{.bkgndDC = m_Container.GetWinBackground(),
                                 .bkgndOffset = m_Container.GetBkgndOffset(),
                                 .rect = bar,
                                 .style = PRGBAR_VERTICAL | PRGBAR_TITLED,
                                 .barBegin = g_pCoreUI->FONT.CY_LIST[g_pCoreUI->FONT.DEF_FONT_SIZE]};
        if (!progress.Create(m_hWnd, param, &look))
            return false;
        progress.SetTitle(EqText(qv::Format("%d", band)));
        progress.SetTotalStep(eq.PROG_MAX_STEP);
        progress.AttachMessage(WM_ADOEQ_BAND);
        if (m_bNoCustomStyle)
            progress.DisableFocus();
        m_Container.AddControl(&progress);
        // A width of 40 and a gap of 10 put each bar 50 to the right of the last.
        bar = bar.Offset(eq.PROG_SIZE.cx + eq.PROG_XGAP, 0);
    }
    return true;
}

bool CQV_EQSettingDlg::InitTab()
{
    // With a given style no selector is made, so drawing and key handling skip it as well.
    if (!ChoosesStyle())
        return true;
    const auto& eq = g_AdoPlyUI.ADOEQSET;
    const auto& core = *g_pCoreUI;
    if (UsesTextSel()) {
        if (!m_TsEqStyle.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = eq.EQ_STYLE_TSL_RECT.ToRect()}))
            return false;
        // Adding from FirstStyle() on is what ties position 0 to that style; SelectedStyle and
        // PlaceSelector count on it.
        for (DWORD style = FirstStyle(); style < kEqStyleNum; ++style)
            m_TsEqStyle.AddItem(StyleName(style));
        m_TsEqStyle.SetTextColor(core.COM.DEF_TXT_NOR_CL, core.COM.DEF_TXT_FOC_CL, core.COM.DEF_TXT_SEL_CL,
                                 core.COM.DEF_TXT_DSBL_CL);
        m_TsEqStyle.SetTitleFormat(kTextSelTitleFormat);
        m_TsEqStyle.AttachMessage(WM_ADOEQ_STYLE);
        m_TsEqStyle.ForceHandleKeypadMsg();
        m_TsEqStyle.PopMenuUseTxtBkWidth(false);
    } else {
        if (!m_TabEqStyle.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc()}))
            return false;
        m_TabEqStyle.SetTextFormat(kTabTextFormat);
        if (!core.BTN.DEF_USE_SYS_COLOR) {
            const auto& sysmng = g_PubUI.SYSMNG;
            m_TabEqStyle.SetTextColor(sysmng.TAB_TXT_NOR_CL, sysmng.TAB_TXT_FOC_CL, sysmng.TAB_TXT_FOC_CL,
                                      core.COM.DEF_TXT_DSBL_CL);
        }
        m_TabEqStyle.AttachMessage(WM_ADOEQ_STYLE);
        // The own look needs both pictures; with one missing, all tabs get the plain one.
        const bool ownLook = m_BmpTabBtn[0].IsValid() && m_BmpTabBtn[1].IsValid();
        const BUTTON_RES look{.normal = &m_BmpTabBtn[0].Data(), .focused = &m_BmpTabBtn[1].Data()};
        RECT button = RECT::At(eq.EQ_BTN_POS, eq.EQ_BTN_SIZE);
        for (DWORD style = FirstStyle(); style < kEqStyleNum; ++style) {
            if (!m_TabEqStyle.AddButton(button, StyleName(style), ownLook ? &look : nullptr))
                return false;
            // The gap is the whole distance from one tab's edge to the same edge of the next, size
            // included. A height in it stacks the tabs, otherwise they stand side by side.
            button = eq.EQ_BTN_GAP.cy != 0 ? button.Offset(0, eq.EQ_BTN_GAP.cy) : button.Offset(eq.EQ_BTN_GAP.cx, 0);
        }
    }
    PlaceSelector(g_AdoPlySetting.EQ_STYLE);
    return true;
}

bool CQV_EQSettingDlg::InitButton()
{
    const auto& sysmng = g_PubUI.SYSMNG;
    const auto [withTabGap, tabOffset] = g_AdoPlyUI.ADOEQSET.BTN_TAB_PARAM;
    const SIZE size = g_pCoreUI->BTN.DEF_BTN_SIZE;
    const SIZE gap = ButtonGap();
    const int offset = withTabGap ? tabOffset : 0;
    // Three buttons a gap apart span two gaps and one width. On a screen 800 wide, with gap 150
    // and width 100, the row starts at (800 - 300 - 100) / 2 = 200 and ends at 600. A tab offset
    // of 40 shifts it by half of that, to 220.
    RECT rect = gap.cx != 0 ? RECT::At((offset + g_PubUI.LCD.SIZE.cx - 2 * gap.cx - size.cx) / 2, sysmng.BTN_Y, size.cx,
                                       size.cy)
                            : RECT::At(sysmng.BTN_X, sysmng.BTN_Y, size.cx, size.cy);
    // The order matches FocusControls(), so the keys walk the buttons as they stand on the screen.
    const std::array<std::pair<CQV_Button*, std::pair<const char*, UINT>>, 3> buttons = {{
        {&m_BtnDefValue, {"DEF_VALUE", WM_ADOEQ_DEF_VALUE}},
        {&m_BtnOK, {"OK", WM_ADOEQ_OK}},
        {&m_BtnCancel, {"CANCEL", WM_ADOEQ_CANCEL}},
    }};
    for (const auto& [button, what] : buttons) {
        if (!button->Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect}))
            return false;
        button->SetText(Core_GetPubText("BUTTON", what.first));
        button->AttachMessage(what.second);
        rect = gap.cx != 0 ? rect.Offset(gap.cx, 0) : rect.Offset(0, gap.cy);
    }
    return true;
}

// The reverse of SelectedStyle: without the custom style, style 3 goes to position 2, and style 0,
// which has no entry, to position 0. It moves the selector alone; the caller shows the style on
// the bars.
void CQV_EQSettingDlg::PlaceSelector(DWORD style)
{
    if (style >= kEqStyleNum)
        style = 0;
    const DWORD position = style >= FirstStyle() ? style - FirstStyle() : 0;
    if (UsesTextSel())
        m_TsEqStyle.SetCurStep(position);
    else
        m_TabEqStyle.SetFocusedButton(static_cast<int>(position), false);
}

void CQV_EQSettingDlg::ShowStyle(DWORD style)
{
    for (std::size_t band = 0; band < kEqBandNum; ++band) {
        CQV_ProgBar& progress = m_PrgBand[band];
        // Attached before the step is set, so that whatever the bar writes from here on goes into
        // this style's row and not into that of the style shown before.
        progress.AttachOutputData(&m_EqStep[style][band]);
        progress.SetCurStep(m_EqStep[style][band]);
        progress.DisableModify(BandsReadOnly(style));
    }
    ShowGains(style, false);
}

void CQV_EQSettingDlg::ShowGains(DWORD style, bool redraw)
{
    // Under each bar its band and the gain that it stands at, in the scale's units.
    for (std::size_t band = 0; band < kEqBandNum; ++band) {
        const LONG gain = m_EqStep.ToGain(m_EqStep[style][band]);
        // A gain of 3 reads +3; 0 has no sign and -3 brings its own.
        const std::u16string shown = gain > 0 ? qv::Format(u"+%d", gain) : qv::Format(u"%d", gain);
        m_PrgBand[band].SetTitle(EqText(qv::Format("%d", band)) + u"  " + shown);
        // ShowStyle passes false, as its callers draw the container themselves afterwards.
        if (redraw)
            m_PrgBand[band].Update();
    }
}

void CQV_EQSettingDlg::DrawContent(HDC dc)
{
    // The selector is not among FocusControls(), so it is drawn on its own.
    if (ChoosesStyle()) {
        if (UsesTextSel())
            m_TsEqStyle.Update(dc);
        else
            m_TabEqStyle.Update(dc);
    }
    for (CQV_CtnControl* control : FocusControls())
        control->Update(dc);
}

void CQV_EQSettingDlg::OnTab(WPARAM code)
{
    if (code != CTL_NOTIFY_PRESS && code != CTL_NOTIFY_CHANGED)
        return;
    if (UsesTextSel())
        qv::Log("CQV_EQSettingDlg::OnTab: TsEqStyle uCurTabFocus: %d!\r\n", m_TsEqStyle.GetCurStep());
    else
        qv::Log("CQV_EQSettingDlg::OnTab: Tab CurTabFocus: %d!\r\n", m_TabEqStyle.GetFocusedButtonID());
    // The row of the style left behind stays in the table, so changes to several styles survive
    // switching and OK keeps them all.
    const DWORD style = SelectedStyle();
    ShowStyle(style);
    ApplyAudioEQ(style);
    m_Container.Update();
}

// All bars share one message that does not say which of them moved, so every title is refreshed
// and the whole row is sent.
void CQV_EQSettingDlg::OnProgChange()
{
    ShowGains(CurrentStyle(), true);
    qv::Succeeded(ApplyAudioEQ(CurrentStyle()), "CQV_EQSettingDlg::OnProgChange: ApplyAudioEQ return FALSE!\r\n");
}

void CQV_EQSettingDlg::OnOk(WPARAM code)
{
    if (code == CTL_NOTIFY_PRESS) {
        CTLLST_ChangeFocus(CTLLST_GetFocID(FocusControls()), 2, FocusControls());
        return;
    }
    if (code != CTL_NOTIFY_CLICK)
        return;
    const DWORD style = CurrentStyle();
    ApplyAudioEQ(style);
    // Writes the rows of all styles and makes this one the chosen style, also when the dialog was
    // opened for one given style. It changes g_AdoPlySetting in memory.
    m_EqStep.Save(g_AdoPlySetting, style);
    EndDialog(IDOK);
}

void CQV_EQSettingDlg::OnCancel()
{
    // The kept style is used as a row index below, so an out-of-range one becomes 0 first.
    if (g_AdoPlySetting.EQ_STYLE >= kEqStyleNum)
        g_AdoPlySetting.EQ_STYLE = 0;
    // The engine is fed from the table, so the kept steps have to be back in it before the style
    // is played.
    m_EqStep.Load(g_AdoPlySetting);
    ApplyAudioEQ(g_AdoPlySetting.EQ_STYLE);
    EndDialog(IDCANCEL);
}

void CQV_EQSettingDlg::OnCloseWnd(LPARAM)
{
    // Closing the window must also bring the engine back to the kept style.
    OnCancel();
}

void CQV_EQSettingDlg::OnDefValue(WPARAM code)
{
    if (code == CTL_NOTIFY_PRESS) {
        CTLLST_ChangeFocus(CTLLST_GetFocID(FocusControls()), 1, FocusControls());
        return;
    }
    if (code != CTL_NOTIFY_CLICK)
        return;
    // The defaults go into a local copy. g_AdoPlySetting stays as it is, so cancel can still undo
    // this button.
    ADOPLY_SETTING defaults;
    bool fromDefaults = true;
    AdoPly_LoadAppSetting(&defaults, fromDefaults);
    // Replaces the rows of all styles, not just the one on show.
    m_EqStep.Load(defaults);
    // A dialog for one given style stays on it; otherwise the selector moves to the default style.
    DWORD style = ChoosesStyle() ? defaults.EQ_STYLE : m_nEqStyle;
    if (style >= kEqStyleNum)
        style = 0;
    if (ChoosesStyle())
        PlaceSelector(style);
    ShowStyle(style);
    ApplyAudioEQ(style);
    if (ChoosesStyle())
        UsesTextSel() ? m_TsEqStyle.Update() : m_TabEqStyle.Update();
    m_Container.Update();
}

bool CQV_EQSettingDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg)) {
        const auto& keys = g_AppConfig.KEY_MAPPING;
        const WPARAM key = msg.wParam;
        const bool onBar = m_Container.HasControlFocused();
        // While the play key is unmapped, the menu key steps through the tabs only with the focus
        // on a bar; elsewhere it passes on.
        if (key == keys.POPMENU_KEY && (keys.PLAY_KEY != kNoPlayKey || onBar) && ChoosesStyle() && !UsesTextSel()) {
            // The step is taken on release, but the key-down is swallowed too, so that no other
            // control acts on it.
            if (msg.message == WM_KEYUP)
                m_TabEqStyle.MoveFocus(true);
            return true;
        }
        // On the bars the focus first moves from band to band; when the container cannot move it
        // further, it goes on to the neighbouring control.
        if (key == APP_KEY_LEFT || key == APP_KEY_RIGHT) {
            // A short press arrives as its key-up alone; a held key moves on with every repeat.
            if (!qv::EndsKeyHold(msg) && !(onBar && m_Container.MoveFocus(key == APP_KEY_RIGHT ? 1 : -1, false)))
                CTLLST_MoveFocus(FocusControls(), key == APP_KEY_RIGHT);
            return true;
        }
        // A bar has nothing to press, so OK there confirms the dialog. On a button the key passes
        // on to that button, and the key that opens the text selector is left for it.
        if (key == APP_KEY_OK && onBar && key != keys.TXTSEL_POP_KEY) {
            PostMessage(WM_ADOEQ_OK);
            return true;
        }
        if (key == APP_KEY_ESC) {
            // Posted rather than called, so the dialog ends after this key message has been dealt
            // with.
            PostMessage(WM_ADOEQ_CANCEL);
            return true;
        }
    }
    // The bars and buttons see the message first; the selector gets what they leave.
    if (CTLLST_PreTranslateMessage(FocusControls(), msg))
        return true;
    if (ChoosesStyle())
        return UsesTextSel() ? m_TsEqStyle.PreTranslateMessage(msg) : m_TabEqStyle.PreTranslateMessage(msg);
    return false;
}
