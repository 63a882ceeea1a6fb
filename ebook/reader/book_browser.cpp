/*
 * Runs a screen with a list on the left and a preview of the focused entry on the right. The list
 * reports clicks and focus changes through the open message, which the constructor routes to
 * OpenFocusedItem or LoadPreview. InitContent creates the controls and fills the list, or leaves
 * the filling to the first EraseBkgnd. An empty m_szText makes DrawPreview show a title page and
 * keeps input from the text display. StandBack pauses the screen before another covers it, and
 * EraseBkgnd resumes it.
 */
#include "ebook/reader/book_browser.h"

#include "apppub/dialogs/images.h"
#include "apppub/pub/files/file_images.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/text/font.h"
#include "core/state/gesture.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/images.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/paper.h"
#include "ebook/reader/settings/setting_dlg.h"
#include "ebook/reader/texts.h"

namespace qv::ebook {

namespace {

// AddIconBarButtons offers this table to the layout, and ShowButtonStates walks its messages. A
// new command that needs a focused entry wants a row here and a case in Acts.
constexpr BUTTON_RES_EX kIcons[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
    IconBarButton(true, WM_PUB_PREV_DIR, IDB_PUB_PREV_DIR),
    IconBarButton(false, WM_EBKLST_SETTING, IDB_EBK_LIST_SETTING),
    IconBarButton(true, WM_PUB_FILE_ATTRIBUTE, IDB_PUB_FILE_ATTRIBUTE),
    IconBarButton(true, WM_PUB_FILE_RENAME, IDB_PUB_FILE_RENAME),
    IconBarButton(true, WM_PUB_FILE_DELETE, IDB_PUB_FILE_DELETE),
    IconBarButton(false, WM_EBKLST_EDIT, IDB_EBK_EDIT),
    IconBarButton(false, WM_EBKLST_NEW_NOTEBOOK, IDB_EBK_NEW_NOTEBOOK),
    IconBarButton(false, WM_EBKLST_NEW_FOLDER, IDB_EBK_NEW_FOLDER),
};

// Applied on the way to the Screen constructor. The flags are added with OR, so those a derived
// screen has set survive.
DialogTraits AsBrowser(DialogTraits traits)
{
    traits.filterFlags |= PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS;
    traits.yieldsToMusic = true;
    return traits;
}

} // namespace

BookBrowser::BookBrowser(DialogTraits traits, UINT openMessage, HWND parent)
    : Screen(AsBrowser(traits), parent), m_openMessage(openMessage)
{
    // HandleMessage posts the same message for a double tap on the preview, so both ways of
    // opening an entry end here.
    On(openMessage, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK && m_ListCtrl.HasFocItem())
            OpenFocusedItem();
        else if (code == CTL_NOTIFY_CHANGED)
            LoadPreview(true);
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        m_TextDisp.StopAutoDraging();
        m_ListCtrl.FreeTempMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
    // Attaches the text already held in m_szText; nothing is loaded again.
    On(WM_EBK_CHAPTER_RELOAD, [this] { m_TextDisp.AttachText(m_szText); });
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) { OnMenuKey(point); });
    OnClick(WM_EBKLST_SETTING, [this] { OnSetting(); });
}

UINT BookBrowser::FrameType() const
{
    return WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN;
}

RECT BookBrowser::ListRect() const
{
    RECT list = PanelRect();
    // LIST_CX_PER is a share of kWholeListWidth: at three fifths of it, a screen 480 wide puts the
    // list's right edge at 288. The multiplication comes first because integer division would lose
    // the fraction. The panel's own edge is the limit.
    list.right = std::min<LONG>(list.right, g_PubUI.LCD.SIZE.cx * g_EBookUI.EBKLST.LIST_CX_PER / kWholeListWidth);
    return list;
}

// Takes what the list and one margin leave of the panel. If nothing is left, the result is an
// all-zero rectangle, so callers need only test IsEmpty.
RECT BookBrowser::PreviewRect() const
{
    RECT preview = PanelRect();
    preview.left = ListRect().right + g_PubUI.COM.DLG_BKGND_MARGIN[kDialogLeft];
    return g_EBookUI.EBKLST.PREV_CHAR_NUM != 0 && !preview.IsEmpty() ? preview : RECT{};
}

// The list and text controls use this surface as their background. The desktop goes first, as the
// panel and the sheet are painted over it.
void BookBrowser::DrawBackground()
{
    const RECT list = ListRect();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &list, g_PubUI.COM.DLG_BKGND_STYLE);
    DrawSheet(m_bkgndDC, PreviewRect(), g_EBookSet);
}

bool BookBrowser::InitContent()
{
    InitFrame();
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    if (!Step("InitListCtrl", InitListCtrl()) || !Step("InitTextDisp", InitTextDisp()))
        return false;
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    // Loading late takes both the skin's flag and the derived screen's consent. InitContent then
    // succeeds with an empty list, and the first erase calls Load.
    const bool loadsLate = g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST] && MayLoadLate();
    return loadsLate || Load();
}

void BookBrowser::AddIconBarButtons(std::span<const BYTE> iconList, std::span<const BYTE> atLeft)
{
    CQV_Pub::InitListWindowIconList(m_Window, kIcons, iconList, atLeft, g_hEBookRes);
}

bool BookBrowser::InitListCtrl()
{
    if (!m_ListCtrl.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Rect = ListRect()}))
        return false;
    m_ListCtrl.AttachMessage(m_openMessage);
    m_ListCtrl.DisableTurnPage(false);
    if (g_PubUI.COM.LONGPRESS_POPMENU)
        m_ListCtrl.SetLongpressMsgID(WM_PUB_POP_MENU);
    return m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
}

bool BookBrowser::InitTextDisp()
{
    // A layout without a preview is no failure: the text display is just not created, and
    // LoadPreview returns early when it is not valid.
    if (PreviewRect().IsEmpty())
        return true;

    // A narrow column needs less of a margin than a page, and as much as the list keeps inside its rows.
    constexpr WORD kColumnMargin = 24;
    TXTDSP_ADVPM layout = TXTDSP_ADVPM::Default();
    layout.wHMargin = kColumnMargin;
    const TXTDSP_PARAM param{
        .dwBkgndType = TXTDSP_BKGND_BITMAP,
        .hBkgndDC = m_bkgndDC.GetHdc(),
        .dwType = TXTDSP_TYPE_BUFF | TXTDSP_CODE_UNICODE | TXTDSP_SCRBAR_NEVER,
        .rect = PreviewRect(),
        .crText = g_EBookSet.FontColor(),
        .byFontID = g_EBookSet.FontSize(),
    };
    if (!m_TextDisp.Create(m_hWnd, param, nullptr, &layout))
        return false;
    m_TextDisp.SetReplaceInfo(g_EBookUI.EBKDSP.REPLACE_WORDS);
    m_TextDisp.AttachMessage(WM_EBKLST_PREVIEW_NOTIFY);
    return true;
}

bool BookBrowser::Load()
{
    // Set before the list is filled, so that a failed load is not tried again by the next erase.
    m_loaded = true;
    if (!Step("InitListData", InitListData()))
        return false;
    LoadPreview();
    return true;
}

void BookBrowser::LoadPreview(bool redraw)
{
    if (!m_TextDisp.IsValid())
        return;
    // Kept in a member because later drawing, input and the chapter reload message depend on it,
    // not just this call.
    m_szText = m_ListCtrl.HasFocItem() ? LoadPreviewText(m_ListCtrl.GetFocItemID()) : u"";
    m_TextDisp.AttachText(m_szText);
    ShowButtonStates(redraw);
    if (redraw)
        DrawPreview(WindowDC(m_hWnd));
}

bool BookBrowser::Acts(UINT command) const
{
    switch (command) {
    case WM_PUB_FILE_ATTRIBUTE:
    case WM_PUB_FILE_RENAME:
    case WM_PUB_FILE_DELETE:
    case WM_EBKLST_EDIT:
        return m_ListCtrl.HasFocItem();
    default:
        return true;
    }
}

// Greys a button where Acts says no: without a focused entry, delete, rename, attribute and edit
// are disabled.
void BookBrowser::ShowButtonStates(bool redraw)
{
    for (const BUTTON_RES_EX& button : kIcons)
        m_Window.DisableIconBarBtn(button.message, !Acts(button.message), redraw);
}

std::string BookBrowser::PretreatText(std::string_view bytes, UINT codePage)
{
    // Must come first, since PretreatText itself is not told the code page. The setting stays on
    // the text display afterwards.
    m_TextDisp.SetCodePage(codePage);
    return m_TextDisp.PretreatText(bytes);
}

void BookBrowser::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
    DrawPreview(dc);
}

void BookBrowser::DrawPreview(HDC dc)
{
    // The text display is updated even without text; the title page or picture is then drawn on
    // top.
    if (!m_TextDisp.Update(dc) || !m_szText.empty())
        return;
    // An item of -1 asks for the page of a list with nothing in focus.
    const TitlePage page = PreviewTitle(m_ListCtrl.HasFocItem() ? m_ListCtrl.GetFocItemID() : -1);
    if (page.title.empty())
        CenterImage(dc, PreviewRect(), g_hEBookRes, page.picture != 0 ? page.picture : IDB_EBK_WATERMARK);
    else
        DrawTitlePage(dc, PreviewRect(), {page.title, page.caption, page.picture}, g_EBookSet);
}

// Runs when the screen first appears and when it is uncovered, and takes back what StandBack
// switched off.
void BookBrowser::EraseBkgnd()
{
    // A reading screen is still turning the display back.
    if (CQV_DeviceAPI::GetLcdOrientation() != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
        return;

    m_Window.DisableTopBarUpdate(false);
    Screen::EraseBkgnd();
    if (!m_loaded) {
        if (Load())
            SlideListIn(false);
        else
            PostClose();
    }
    CQV_Font::PrintHighFreqCharToMem(m_hWnd, g_EBookSet.FontSize());
    CQV_Font::PausePrintHighFreqChar(false);
}

// Only the list slides; the frame and the preview are drawn in place afterwards. If the slide
// cannot be set up, the list is drawn directly.
void BookBrowser::SlideListIn(bool backward)
{
    // ListRect is relative to the window, and the offset turns it into screen coordinates.
    if (CQV_FolderSlide::Init(m_hWnd, ListRect().Offset(GetWindowRect().TopLeft()), backward)) {
        m_ListCtrl.UpdateToHDC(CQV_FolderSlide::GetHDC(), 0, 0);
        CQV_FolderSlide::ReleaseHdcAndPlay();
    } else {
        m_ListCtrl.Update();
    }
    m_Window.Update();
    DrawPreview(WindowDC(m_hWnd));
}

void BookBrowser::StandBack()
{
    const auto [orientation, mode] = g_EBookUI.EBKDSP.ROTATE_MODE;
    CQV_Font::PausePrintHighFreqChar(true);
    m_Window.DisableTopBarUpdate();
    m_TextDisp.StopAutoDraging();
    m_ListCtrl.StopAutoDraging();
    // The argument is true only if reading turns the display away from its default orientation and
    // the turning is not done by LCD_ROTATE_BY_SW.
    m_ListCtrl.FreeTempMemory(orientation != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]
                              && mode != LCD_ROTATE_BY_SW);
}

void BookBrowser::OnMenuKey(LPARAM point)
{
    // While the menu has the keys, its focus is the only one on the screen.
    m_ListCtrl.ShowFocus(false, true);
    OnPopMenu(point);
    // The focus returns as soon as OnPopMenu does, so an override should return only when its menu
    // is closed.
    m_ListCtrl.ShowFocus(true, true);
}

void BookBrowser::OnSetting()
{
    CQV_EBookSettingDlg dialog(g_EBookSet, 0, m_hWnd);
    if (dialog.DoModal() != IDOK)
        return;
    // Compared before g_EBookSet is overwritten, as afterwards the two would not differ. Settings
    // that look the same are still stored, but without a redraw and without setting
    // m_settingsChanged.
    const bool looksTheSame = dialog.Settings().LooksLike(g_EBookSet);
    g_EBookSet = dialog.Settings();
    if (!looksTheSame)
        ApplySettings();
}

// The background is made anew before its handle goes to the controls, so they do not keep the
// handle of the former surface.
void BookBrowser::ApplySettings()
{
    m_settingsChanged = true;
    CQV_Font::PrintHighFreqCharToMem(m_hWnd, g_EBookSet.FontSize());
    (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
    m_TextDisp.ChangeFontInfo(g_EBookSet.FontColor(), g_EBookSet.FontSize());
    // The three controls have different types; the explicit list of base pointers lets one loop
    // serve them.
    for (Control* control : std::initializer_list<Control*>{&m_TextDisp, &m_Window, &m_ListCtrl})
        control->ChangeWinBackground(m_bkgndDC.GetHdc());
}

bool BookBrowser::HandleMessage(MSG& msg)
{
    const bool released = msg.message == WM_KEYUP;
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        // Letting the key go counts as a brief press, which a derived screen may handle its own
        // way. Another message of this key closes the screen at once.
        released ? OnExitKey() : PostClose();
        return true;
    }
    if (released && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY && g_EBookUI.EBKLST.SUPPORT_POPMENU) {
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    // The gesture is queried last, only for a press inside a preview that has text.
    if (msg.message == WM_LBUTTONDOWN && !m_szText.empty() && PreviewRect().Contains(PointFromLParam(msg.lParam))
        && CQV_Gesture::GetGestureDblClick() == GESTURE_DBLCLICK) {
        PostMessage(m_openMessage);
        return true;
    }
    // The list has the first say, and the text display gets only what the list did not take.
    return m_ListCtrl.PreTranslateMessage(msg) || (!m_szText.empty() && m_TextDisp.PreTranslateMessage(msg));
}

void BookBrowser::OnTimer(UINT)
{
    // Long titles scroll only while this screen is in front and is not about to give way to the
    // home screen.
    if (IsForeground() && !CQV_Pub::IsReturningHome()) {
        m_Window.ScrollText();
        m_ListCtrl.ScrollFocusedItem();
    }
}

} // namespace qv::ebook
