/*
 * Runs the dictionary window: an input line, a list of words above the on-screen keypad, and icons
 * for closing and for the history. Typing, stepping through the history and clearing the input
 * post a search, which moves the list's focus to the word found. Choosing a word puts it into the
 * input and the history and opens its explanation. The editor, the search and the history work on
 * the same m_szInput; the search, the list's drawing and the explanation share m_EDict, so the
 * list must stop drawing before the dictionary is exchanged.
 */
#include "reference/dict/dict_dlg.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/dictionary/dict_exp_dlg.h"
#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "reference/dict/images.h"
#include "skeleton/main_dialog.h"

using qv::Log;

namespace {

// The handlers look at wParam first: the search, history and switch messages act only on 0, and a
// word is selected only on a click notification.
enum : UINT {
    WM_DICT_WORD_SELECT = 32869,
    WM_DICT_SEARCH = 32870,
    WM_DICT_HISTORY_PREV = 32879,
    WM_DICT_HISTORY_NEXT = 32880,
    WM_DICT_HISTORY_PICK = 32881,
    /// lParam: the kind of dictionary to open.
    WM_DICT_SWITCH_DICT = 32882,
};
// A changed number stops the build here.
static_assert(WM_DICT_WORD_SELECT == 0x8065);
static_assert(WM_DICT_SEARCH == 0x8066);
static_assert(WM_DICT_HISTORY_PREV == 0x806F);
static_assert(WM_DICT_HISTORY_NEXT == 0x8070);
static_assert(WM_DICT_HISTORY_PICK == 0x8071);
static_assert(WM_DICT_SWITCH_DICT == 0x8072);

constexpr UINT kCursorTimer = 100;
constexpr std::size_t kLongestInput = 41;
constexpr std::size_t kIconKinds = 4;

// One icon's pictures and the message it sends. A row's index in kIcons is both its value in
// ICON_LIST and its slot in m_icons.
struct IconRow {
    UINT normal;
    UINT pressed;
    UINT message;
};

/// The values of ICON_LIST.
constexpr IconRow kIcons[kIconKinds] = {
    {IDB_DICT_CLOSE, IDB_DICT_CLOSE_PRESSED, WM_PUB_CLOSE_WND},
    {IDB_DICT_HISTORY, IDB_DICT_HISTORY_PRESSED, WM_PUB_POP_MENU},
    {IDB_DICT_NEXT, IDB_DICT_NEXT_PRESSED, WM_DICT_HISTORY_NEXT},
    {IDB_DICT_PREV, IDB_DICT_PREV_PRESSED, WM_DICT_HISTORY_PREV},
};

RECT ReadRect(const qv::IniSection& section, std::string_view key, LONG down = 0)
{
    QV_RECT rect;
    section.Read(key, rect);
    // Moves the whole rectangle down before it is converted: with a shift of 60, a y of 10 becomes
    // 70.
    rect.y += down;
    return rect.ToRect();
}

} // namespace

void DICT_UI::Read(const CQV_Ini& ini)
{
    const qv::IniSection section = ini.Section("DICT");
    section.Read("SHOW_WINDOW", SHOW_WINDOW);
    // When the window's frame is shown, the background and the input line move down to where its
    // content begins. The icons' rectangle is not moved.
    const LONG top = SHOW_WINDOW ? qv::ContentTop(qv::StandardFrameType()) : 0;
    BKGND_RECT = ReadRect(section, "BKGND_RECT", top);
    INPUT_RECT = ReadRect(section, "INPUT_RECT", top);
    section.Read("INPUT_TXT_PARAM", INPUT_TXT_PARAM);
    section.ReadList("ICON_LIST", ICON_LIST);
    section.Read("ICON_XGAP", ICON_XGAP);
    LAST_ICON_RECT = ReadRect(section, "LAST_ICON_RECT");
    section.Read("LIST_ITEM_CY", LIST_ITEM_CY);
    section.Read("LIST_TXT_FSIZE", LIST_TXT_FSIZE);
    section.Read("LIST_SCRBAR_MINCY", LIST_SCRBAR_MINCY);
    // Stays empty when the layout has no such key, and InitDictList then takes the margin of the
    // list control's skin.
    if (WORD margin = 0; section.Optional().Read("LIST_YMARGIN", margin))
        LIST_YMARGIN = margin;
}

CQV_DictDlg::CQV_DictDlg(const DICT_UI& ui)
    : Screen({.name = "CQV_DictDlg",
              .title = u"CQV_DictDlg",
              .slideId = qv::kMainDialogId,
              .filterFlags = PRETRANS_PASS_PUB_DLG}),
      m_ui(ui), m_keypad(CQV_CtlEditor::GetStandartKeyRect())
{
    On(WM_PUB_EDITOR_KEYPAD, [this](WPARAM code, LPARAM candidate) {
        if (m_Editor.OnEditorKeypad(code, candidate))
            PostMessage(WM_DICT_SEARCH);
    });
    On(WM_PUB_EDITOR_RETURN, [this] { PostMessage(WM_DICT_WORD_SELECT, 0, m_ListCtrl.GetFocItemID()); });
    // Dragging is stopped and the list's temporary memory given back before the public dialog
    // opens over this one.
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) {
        m_Editor.GetTextDisp().StopAutoDraging();
        m_ListCtrl.FreeTempMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
    });
    On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM where) {
        if (code == 0)
            OnHistoryMenu(where);
    });
    // The list control sends its notifications by this message too, and those other than clicks
    // are dropped here.
    On(WM_DICT_WORD_SELECT, [this](WPARAM code, LPARAM number) {
        if (code == CTL_NOTIFY_CLICK)
            OnWordSelect(static_cast<DWORD>(number));
    });
    On(WM_DICT_SEARCH, [this](WPARAM code) {
        if (code == 0)
            OnSearch();
    });
    On(WM_DICT_HISTORY_PREV, [this](WPARAM code) {
        if (code == 0)
            OnHistory(m_history.Previous());
    });
    On(WM_DICT_HISTORY_NEXT, [this](WPARAM code) {
        if (code == 0)
            OnHistory(m_history.Next());
    });
    // The index is the word's position in the history's Words(), as OnHistoryMenu gave it to the
    // menu item.
    On(WM_DICT_HISTORY_PICK, [this](WPARAM code, LPARAM index) {
        if (code == 0)
            OnHistory(m_history.Pick(static_cast<std::size_t>(index)));
    });
    On(WM_DICT_SWITCH_DICT, [this](WPARAM code, LPARAM kind) {
        if (code == 0)
            OnSwitchDict(static_cast<EDICT_TYPE>(kind));
    });
}

void CQV_DictDlg::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    // A layout that gives the picture no area leaves just the desktop's background.
    if (m_ui.BKGND_RECT.Width() > 0 && m_ui.BKGND_RECT.Height() > 0)
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_DICT_BKGND, m_ui.BKGND_RECT, g_hAppResDLL);
}

bool CQV_DictDlg::InitContent()
{
    m_Window.SetTitleText(g_AppLangIni.ReadText("DICT", "APP_NAME"));
    if (!m_ui.SHOW_WINDOW)
        m_Window.Hide(true);
    // A failure here is only logged, since the dictionary can be used by keys without its icons.
    if (!InitIcon())
        qv::Log("CQV_DictDlg::InitContent: the icon could not be made!\r\n");
    // The order matters. InitEditor works out m_listRect, which the list is created with;
    // InitEDict sets the editor's input method and opens the dictionary whose word total the list
    // needs. The first failure skips the later steps and ends the set-up.
    if (!Step("InitEditor", InitEditor()) || !Step("InitEDict", InitEDict(EDICT_TYPE_EC))
        || !Step("InitDictList", InitDictList()))
        return false;
    SetTimer(kCursorTimer, g_PubUI.CURSOR.TIMEOUT);
    qv::WaitForDesktopAnimation();
    return true;
}

bool CQV_DictDlg::InitIcon()
{
    // The first icon in the list takes the layout's rectangle, and the others follow to its left.
    RECT rect = m_ui.LAST_ICON_RECT;
    const auto icons = qv::ListValues(m_ui.ICON_LIST);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const BYTE id = icons[i];
        if (id >= kIconKinds) {
            Log("CQV_DictDlg::InitIcon: Wrong ICON_LIST[%d]: %d!\r\n", i, id);
            // The place is not used up: the next valid icon stands where this one would have.
            continue;
        }
        const IconRow& row = kIcons[id];
        const BUTTON_RES pictures{
            .module = g_hAppResDLL, .normal = row.normal, .focused = row.normal, .pressed = row.pressed};
        if (m_icons[id].Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect}, &pictures)) {
            m_icons[id].AttachMessage(row.message);
            m_icons[id].DisableFocus();
        }
        // With a width of 40 and a gap of 10, an icon at 700 is followed by one at 650. The step
        // is taken even if the button could not be created.
        rect = rect.Offset(-(m_ui.ICON_XGAP + m_ui.LAST_ICON_RECT.Width()), 0);
    }
    UpdateHistoryIcons(/*redraw=*/false);
    return true;
}

// Brings the three history icons in line with the history. Called after whatever may have changed
// its words or the position in it.
void CQV_DictDlg::UpdateHistoryIcons(bool redraw)
{
    const auto enable = [&](UINT message, bool enabled) {
        for (std::size_t id = 0; id < kIconKinds; ++id)
            if (kIcons[id].message == message && m_icons[id].IsValid() && m_icons[id].IsDisabled() == enabled)
                m_icons[id].Disable(!enabled, redraw);
    };
    enable(WM_PUB_POP_MENU, !m_history.Words().empty());
    enable(WM_DICT_HISTORY_PREV, m_history.HasPrevious());
    enable(WM_DICT_HISTORY_NEXT, m_history.HasNext());
}

bool CQV_DictDlg::InitEditor()
{
    constexpr BYTE kPlainFill = 255;
    const RECT& input = m_ui.INPUT_RECT;
    const SIZE screen = g_PubUI.LCD.SIZE;
    // On a screen of 800 by 480, a right edge of 800 passes but a bottom edge of 480 does not. The
    // input line and the keypad must also fit the height together.
    if (input.left < 0 || input.top < 0 || input.right > screen.cx || input.bottom >= screen.cy
        || input.Height() + m_keypad.Height() > screen.cy) {
        Log("CQV_DictDlg::InitEditor: Error RectText: %d, %d, %d, %d!\r\n", input.left, input.top, input.right,
            input.bottom);
        return false;
    }
    // The list fills what is left between the input and the keypad. With the background ending at
    // 110, the input at 100 and the keypad starting at 280, it runs from 110 to 280.
    m_listRect = {0, std::max(m_ui.BKGND_RECT.bottom, input.bottom), screen.cx, m_keypad.top};
    const COLORREF ink =
        m_ui.INPUT_TXT_PARAM.color == g_pCoreUI->COM.INVALID_COLOR ? EditorFontColor() : m_ui.INPUT_TXT_PARAM.color;
    // The editor is given m_szInput itself, not a copy. Code here that changes the text therefore
    // calls ShowInput afterwards.
    return m_Editor.Create(m_keypad, {.text = &m_szInput, .maxLength = kLongestInput},
                           {.dwBkgndType = TXTDSP_BKGND_BITMAP,
                            .dwType = TXTDSP_TYPE_EDITOR | TXTDSP_CODE_UNICODE,
                            .rect = input,
                            .crBkgnd = EditorBkgndColor(),
                            .byBkgndAlpha = kPlainFill,
                            .crText = ink,
                            .byFontID = m_ui.INPUT_TXT_PARAM.fontSize},
                           m_hWnd);
}

// Opens a dictionary and fits the input method to it: English for EDICT_TYPE_EC, pinyin for the
// other kinds. On failure the input method stays as it was.
bool CQV_DictDlg::InitEDict(EDICT_TYPE kind)
{
    if (!m_EDict.Init(kind))
        return false;
    m_Editor.SetInputMethod(kind == EDICT_TYPE_EC ? INPUT_METHOD_ENGLISH : INPUT_METHOD_PINYIN);
    return true;
}

bool CQV_DictDlg::InitDictList()
{
    // The list control's own look, but for the margin above and below the rows where the layout gives one.
    const CORE_UI::ListCtrl& skin = g_pCoreUI->LSTCTL;
    const auto [sides, ends, barGap, barRight] = skin.MARGIN;
    const int yMargin = m_ui.LIST_YMARGIN.value_or(ends);
    const LISTCTRL_ADVPM look{.Margins = {sides, sides, barGap, barRight, yMargin, yMargin},
                              .ContentXMargin = skin.CONTENT_XMARGIN,
                              .TextXMargin = skin.TEXT_XMARGIN,
                              .MarginsGiven = true};
    if (!m_ListCtrl.Create(m_hWnd,
                           {.hBkgndDC = m_bkgndDC.GetHdc(),
                            .ItemCY = m_ui.LIST_ITEM_CY,
                            .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_ON,
                            .Rect = m_listRect},
                           &look))
        return false;
    m_ListCtrl.AttachMessage(WM_DICT_WORD_SELECT);
    // The list knows only how many rows there are; each word is fetched from m_EDict when its row
    // is drawn. A word that cannot be had leaves its row blank.
    m_ListCtrl.RegisterDrawItemCBFunc([this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
        if (const auto word = m_EDict.GetWordByIdx(static_cast<DWORD>(item.Index)))
            DrawText(surface.GetHdc(), *word, item.Rect, item.Format);
        return true;
    });
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_EDict.GetWordTotal()));
    m_ListCtrl.SetTextFontSize(m_ui.LIST_TXT_FSIZE, m_ui.LIST_TXT_FSIZE);
    m_ListCtrl.SetScrBarMinLen(m_ui.LIST_SCRBAR_MINCY);
    return true;
}

void CQV_DictDlg::OnSearch()
{
    // An empty input counts as the first word, index 0. When nothing is found, the list keeps its
    // focus.
    const DWORD found = m_szInput.empty() ? 0 : m_EDict.FindWordIndex(m_szInput);
    if (found == CQV_EDict::kNoWord)
        return;
    m_ListCtrl.SetFocItem(static_cast<int>(found));
    m_ListCtrl.Update();
}

// Makes the display take up m_szInput after code other than the editor has changed it. Without
// redraw, the caller sees to the drawing.
void CQV_DictDlg::ShowInput(bool redraw)
{
    m_Editor.GetTextDisp().AttachText(m_szInput);
    m_Editor.GetTextDisp().UpdateCursor(true, redraw);
}

void CQV_DictDlg::OnWordSelect(DWORD number)
{
    const auto word = m_EDict.GetWordByIdx(number);
    // The number may come from a list without a usable focus; without a word, neither the input
    // nor the history changes.
    if (!word)
        return;
    // The input and the history are brought up to date before the explanation opens over them.
    m_szInput = word->substr(0, CQV_EDict::kLongestWord + 1);
    m_history.LookedUp(m_szInput);
    UpdateHistoryIcons();
    ShowInput(false);
    CQV_DictExpDlg::DictExpByID(&m_EDict, number, m_hWnd);
}

// The caller has already moved the history's position, so the icons are updated even when there is
// no word to show. The word goes into the input and is searched for, but its explanation is not
// opened and it is not recorded as a new look-up.
void CQV_DictDlg::OnHistory(std::optional<std::u16string> word)
{
    UpdateHistoryIcons();
    if (!word)
        return;
    m_szInput = std::move(*word);
    ShowInput();
    PostMessage(WM_DICT_SEARCH);
}

void CQV_DictDlg::OnHistoryMenu(LPARAM where)
{
    const auto& words = m_history.Words();
    if (words.empty())
        return;
    CQV_PopMenuData menu;
    for (std::size_t i = 0; i < words.size(); ++i)
        menu.AddItem(words[i], WM_DICT_HISTORY_PICK, nullptr, static_cast<DWORD>(i));
    // A place of 0 means that none was given, and the menu opens at its default position.
    const POINT point = where != 0 ? PointFromLParam(where) : CQV_PopMenuDlg::GetDefPos();
    // While the menu has the keys, the list shows no focus of its own.
    m_ListCtrl.ShowFocus(false, true);
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &point);
    m_ListCtrl.ShowFocus(true, true);
    // A negative result means that nothing was chosen. Otherwise the item's number, its index in
    // the history, goes on to OnHistory through the message.
    if (chosen >= 0)
        PostAfterErase(WM_DICT_HISTORY_PICK, 0, menu.GetFocusedItemID());
}

void CQV_DictDlg::OnSwitchDict(EDICT_TYPE kind)
{
    // Choosing the dictionary that is already open keeps the input and the history. One that is
    // not valid is opened again, even if it is of the same kind.
    if (m_EDict.IsValid() && kind == m_EDict.GetDictType())
        return;
    m_history.Clear();
    UpdateHistoryIcons();
    m_szInput.clear();
    // The list's thread draws the words, which are read afresh.
    m_ListCtrl.StopAutoDraging();
    m_EDict.UnInit();
    if (!InitEDict(kind)) {
        // The close then finds nothing typed, and ends the program.
        PostClose();
        return;
    }
    ShowInput(false);
    m_Editor.Update();
    // The row count must follow the new dictionary, and the focus returns to the first word
    // because the old index means nothing in it.
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_EDict.GetWordTotal()));
    m_ListCtrl.SetFocItem(0);
    m_ListCtrl.Update();
    CQV_Pub::PrintMemoryInfo(u"CQV_DictDlg::OnSwitchDict");
}

void CQV_DictDlg::OnCloseWnd(LPARAM lParam)
{
    // Returning home closes at once, even with text in the input.
    if (m_szInput.empty() || CQV_Pub::IsReturningHome()) {
        CQV_Pub::DisableAutoKeyLock(false);
        KillTimer(kCursorTimer);
        Screen::OnCloseWnd(lParam);
        return;
    }
    // The exit key first clears what was typed, and closes the second time.
    m_szInput.clear();
    m_history.ClearCurrent();
    UpdateHistoryIcons();
    ShowInput();
    // As the input is now empty, this search puts the list's focus back on the first word.
    PostMessage(WM_DICT_SEARCH);
}

void CQV_DictDlg::DrawContent(HDC dc)
{
    m_Editor.Update(dc);
    m_ListCtrl.Update(dc);
    for (CQV_Button& icon : m_icons)
        if (icon.IsValid())
            icon.Update(dc);
}

void CQV_DictDlg::EraseBkgnd()
{
    // The cursor is closed while the background is painted and opened again on top of it.
    m_Editor.GetTextDisp().CloseCursor();
    Screen::EraseBkgnd();
    m_Editor.GetTextDisp().OpenCursor();
}

void CQV_DictDlg::OnTimer(UINT id)
{
    if (id == kCursorTimer)
        m_Editor.GetTextDisp().FlashCursor();
}

bool CQV_DictDlg::HandleMessage(MSG& msg)
{
    // The OK and exit keys are taken before the controls can see them: OK selects the word in the
    // list's focus, and exit goes through OnCloseWnd, which may only clear the input.
    if (PUB_IsKeyMessage(msg)) {
        const WPARAM key = msg.wParam;
        if (qv::IsOkKey(key)) {
            PostMessage(WM_DICT_WORD_SELECT, 0, m_ListCtrl.GetFocItemID());
            return true;
        }
        if (key == APP_KEY_ESC) {
            PostClose();
            return true;
        }
    }
    // The editor has the first say, then the list, then the icons; the first to take the message
    // ends the search.
    if (m_Editor.PreTranslateMessage(msg) || m_ListCtrl.PreTranslateMessage(msg))
        return true;
    return std::ranges::any_of(m_icons,
                               [&](CQV_Button& icon) { return icon.IsValid() && icon.PreTranslateMessage(msg); });
}
