/*
 * Runs the search screen: a typed text and a chosen kind of code go into CQV_FinderData::Search,
 * and the answer comes up in a message box. FINDER_UI::Read turns the layout file's numbers into
 * screen positions, and the dialog works from a reference to that structure. InitContent checks
 * the layout, loads the data and creates the editor, button and selector in turn, giving up at the
 * first step that fails. The OK key and the button both lead to the WM_FINDER_SEARCH handler,
 * which calls OnSearch.
 */
#include "reference/finder/finder_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "reference/finder/images.h"
#include "skeleton/main_dialog.h"

using qv::Log;

namespace {

// The asserts tie the decimal values to hexadecimal ones: with WM_APP at 0x8000, these are WM_APP
// + 0x71 and WM_APP + 0x72.
enum : UINT { WM_FINDER_SEARCH = 32881, WM_FINDER_TYPE = 32882 };
static_assert(WM_FINDER_SEARCH == 0x8071);
static_assert(WM_FINDER_TYPE == 0x8072);

constexpr UINT kCursorTimer = 100;
constexpr std::size_t kLongestText = 30;
constexpr UINT kShortResultBox = MSGBOX_ICON_INFO;
constexpr UINT kLongResultBox = MSGBOX_LARGE | MSGBOX_ICON_INFO;

std::u16string Text(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

/// The text area always begins below the rectangle.
void KeepBelow(int& top, const RECT& rect)
{
    // With a rectangle whose bottom is 120, a top of 100 becomes 121, while a top of 121 or more
    // stays as it is.
    if (top <= rect.bottom)
        top = rect.bottom + 1;
}

} // namespace

void FINDER_UI::Read(const CQV_Ini& ini, POINT client)
{
    const qv::IniSection section = ini.Section("FINDER");
    const auto absolute = [&](std::string_view key, LONG defaultHeight) {
        QV_RECT rect;
        section.Read(key, rect);
        // A height of zero takes the default. TYPE_RECT falls back to the button height of PRGBAR;
        // SEARCH_BTN_RECT passes 0, so its height stays zero.
        if (rect.cy == 0)
            rect.cy = defaultHeight;
        return rect.ToRect().Offset(client);
    };
    section.Read("TXT_OFFSET_CY", TXT_OFFSET_CY);
    // Adding client.y comes first, so that KeepBelow compares the offset with rectangles in the
    // same coordinates.
    TXT_OFFSET_CY += client.y;
    TYPE_RECT = absolute("TYPE_RECT", g_pCoreUI->PRGBAR.BTN_SIZE.cy);
    KeepBelow(TXT_OFFSET_CY, TYPE_RECT);
    section.Read("TYPE_TEXT_BEGIN", TYPE_TEXT_BEGIN);
    section.Read("TYPE_TITLE_GAP", TYPE_TITLE_GAP);
    SEARCH_BTN_RECT = absolute("SEARCH_BTN_RECT", 0);
    KeepBelow(TXT_OFFSET_CY, SEARCH_BTN_RECT);
    section.Read("TXT_FSIZE", TXT_FSIZE);
}

// Only a reference to ui is kept, so the caller's structure must outlive the dialog.
CQV_FinderDlg::CQV_FinderDlg(const FINDER_UI& ui)
    : Screen({.name = "CQV_FinderDlg",
              .title = u"CQV_FinderDlg",
              .slideId = qv::kMainDialogId,
              .filterFlags = PRETRANS_PASS_PUB_DLG}),
      m_ui(ui), m_keypad(CQV_CtlEditor::GetStandartKeyRect())
{
    On(WM_PUB_EDITOR_KEYPAD, [this](WPARAM code, LPARAM candidate) { m_Editor.OnEditorKeypad(code, candidate); });
    On(WM_PUB_EDITOR_RETURN, [this] { PostClose(); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) {
        m_Editor.GetTextDisp().StopAutoDraging();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
    });
    // A notification with a code other than 0 is dropped without a search.
    On(WM_FINDER_SEARCH, [this](WPARAM code) {
        if (code == 0)
            OnSearch();
    });
}

void CQV_FinderDlg::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    const RECT text{0, m_ui.TXT_OFFSET_CY, g_PubUI.LCD.SIZE.cx, m_keypad.top};
    CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_FINDER_BKGND, text, g_hAppResDLL);
    // The selector and the button stand on a band of the same picture, so that the editor's plain ground
    // below it reads as the field that the text is typed into.
    const RECT band{0, qv::ContentTop(qv::StandardFrameType()), g_PubUI.LCD.SIZE.cx, m_ui.TXT_OFFSET_CY};
    // When the text area begins at or above the content top, the band is empty and needs no
    // picture.
    if (!band.IsEmpty())
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_FINDER_BKGND, band, g_hAppResDLL);
}

bool CQV_FinderDlg::InitContent()
{
    // The editor reaches from TXT_OFFSET_CY to m_keypad.top - 1, so an offset at or past the
    // keypad would leave it no room.
    if (m_ui.TXT_OFFSET_CY >= m_keypad.top) {
        Log("CQV_FinderDlg::CreateBkgndHDC() : wrong param g_AppUI.FINDER.TXT_OFFSET_CY!\r\n");
        return false;
    }
    m_Window.SetTitleText(Text("FINDER", "APP_NAME"), true);
    if (!Step("m_FinderData.Init", m_FinderData.Init()) || !Step("InitEditor", InitEditor())
        || !Step("InitButton", InitButton()) || !Step("InitTextSel", InitTextSel()))
        return false;
    SetTimer(kCursorTimer, g_PubUI.CURSOR.TIMEOUT);
    qv::WaitForDesktopAnimation();
    return true;
}

bool CQV_FinderDlg::InitEditor()
{
    constexpr BYTE kPlainFill = 255;
    // The editor gets the address of m_text, the same string that OnSearch reads. It is declared
    // before m_Editor and is therefore destroyed after it.
    return m_Editor.Create(m_keypad, {.text = &m_text, .maxLength = kLongestText},
                           {.dwBkgndType = TXTDSP_BKGND_BITMAP,
                            .dwType = TXTDSP_TYPE_EDITOR | TXTDSP_CODE_UNICODE,
                            .rect = {0, m_ui.TXT_OFFSET_CY, g_PubUI.LCD.SIZE.cx, m_keypad.top - 1},
                            .crBkgnd = EditorBkgndColor(),
                            .byBkgndAlpha = kPlainFill,
                            .crText = EditorFontColor(),
                            .byFontID = m_ui.TXT_FSIZE},
                           m_hWnd);
}

bool CQV_FinderDlg::InitButton()
{
    if (!m_search.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = m_ui.SEARCH_BTN_RECT}))
        return false;
    m_search.SetText(Text("FINDER", "SEARCH_BTN"));
    m_search.AttachMessage(WM_FINDER_SEARCH);
    m_search.DisableFocus();
    return true;
}

bool CQV_FinderDlg::InitTextSel()
{
    if (!m_type.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(),
                                .rect = m_ui.TYPE_RECT,
                                .type = TXTSEL_TEXT | TXTSEL_POP_LIST,
                                .textBegin = m_ui.TYPE_TEXT_BEGIN}))
        return false;
    const auto& colours = g_pCoreUI->COM;
    m_type.SetTextColor(colours.DEF_TXT_NOR_CL, colours.DEF_TXT_FOC_CL, colours.DEF_TXT_SEL_CL,
                        colours.DEF_TXT_DSBL_CL);
    m_type.AttachMessage(WM_FINDER_TYPE);
    m_type.SetTitle(Text("FINDER", "SEARCH_TYPE"));
    m_type.SetTitlePosition(m_ui.TYPE_TITLE_GAP, g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN[kBeforeTitle]);
    // The order of the items must follow FINDER_TYPE, because OnSearch casts the step number
    // straight to that enum.
    m_type.AddItem(Text("FINDER_TYPE", "DISTRICT_NUM"));
    m_type.AddItem(Text("FINDER_TYPE", "POSTCODE"));
    m_type.SetCurStep(qv::finder::FINDER_TYPE_DIST_CODE);
    // The selector starts with the focus only where the device has no touch support.
    m_type.Focused(!g_AppConfig.SUPPORT_TOUCH);
    return true;
}

void CQV_FinderDlg::DrawContent(HDC dc)
{
    m_Editor.Update(dc);
    m_search.Update(dc);
    m_type.Update(dc);
}

void CQV_FinderDlg::EraseBkgnd()
{
    // The cursor is closed during the repaint and must be opened again after it; without the
    // second call it would stay closed.
    m_Editor.GetTextDisp().CloseCursor();
    Screen::EraseBkgnd();
    m_Editor.GetTextDisp().OpenCursor();
}

void CQV_FinderDlg::OnTimer(UINT id)
{
    if (id == kCursorTimer)
        m_Editor.GetTextDisp().FlashCursor();
}

bool CQV_FinderDlg::HandleMessage(MSG& msg)
{
    // OK and ESC are taken before any control sees them. Everything else is offered to the
    // selector, the button and the editor in that order, and the first to return true ends the
    // chain.
    if (PUB_IsKeyMessage(msg)) {
        const WPARAM key = msg.wParam;
        if (qv::IsOkKey(key)) {
            // Posting lets this key message finish before the search and its message box begin.
            PostMessage(WM_FINDER_SEARCH);
            return true;
        }
        if (key == APP_KEY_ESC) {
            PostClose();
            return true;
        }
    }
    return m_type.PreTranslateMessage(msg) || m_search.PreTranslateMessage(msg) || m_Editor.PreTranslateMessage(msg);
}

void CQV_FinderDlg::OnSearch()
{
    std::u16string result;
    const auto type = static_cast<qv::finder::FINDER_TYPE>(m_type.GetCurStep());
    const bool found = m_FinderData.Search(m_text, type, result);
    // While the answer has the keys, the selector shows no focus of its own.
    const bool typeFocused = m_type.IsFocused();
    if (typeFocused)
        m_type.Focused(false, true);
    // A result of 89 UTF-16 units still gets the short box; one of 90 gets the large box.
    if (found)
        CQV_MsgBoxDlg::MessageBox(result, result.size() > kLongestShortResult ? kLongResultBox : kShortResultBox);
    else
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "FIND_NULL");
    // The focus goes back only if it was there before, so a selector that had none does not gain
    // it through a search.
    if (typeFocused)
        m_type.Focused(true, true);
}
