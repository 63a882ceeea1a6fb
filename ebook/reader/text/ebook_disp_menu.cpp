// The reading menu, and the commands that ask the user for something.
#include "apppub/dictionary/dict_exp_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/menu_option.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/menus.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/text/ebook_disp.h"
#include "ebook/reader/text/goto_dlg.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

/// The items that the engine carries out itself.
enum MenuId : UINT {
    kSlideTurnPage = 32900,
    kTurnPageAnimation = 32901,
    kPostilMenu = 32903,
    kShowPostil = 32904,
    kPenMode = 32905,
    kSavePostil = 32906,
    kDeletePostil = 32907,
    kDeleteAllPostils = 32908,
    // The font ids must stay an unbroken range from here to kBiggestFont. BuildFontSizeMenu also
    // gives out 32911 and 32912, which have no names, and both it and RunChoice turn an id into an
    // index by subtraction.
    kSmallestFont = 32909,
    kSmallFont = 32910,
    kBiggestFont = 32913,
};
static_assert(kSlideTurnPage == 32900);
static_assert(kTurnPageAnimation == 32901);
static_assert(kPostilMenu == 32903);
static_assert(kShowPostil == 32904);
static_assert(kPenMode == 32905);
static_assert(kSavePostil == 32906);
static_assert(kDeletePostil == 32907);
static_assert(kDeleteAllPostils == 32908);
static_assert(kSmallestFont == 32909);
static_assert(kSmallFont == 32910);
static_assert(kBiggestFont == 32913);

// The item itself is the index into the flags, so a new menu flag needs a place in
// POPMENU_SHOW_FLAG as well.
bool Offers(EBOOK_MENU_FLAG item)
{
    return g_EBookUI.EBKDSP.POPMENU_SHOW_FLAG[item] != 0;
}

std::u16string Own(std::string_view key)
{
    return ReaderText("POP_MENU", key);
}

std::u16string Public(std::string_view key)
{
    return PublicText("POP_MENU", key);
}

/// With fewer sizes than names, the smallest is left out first.
UINT FirstFontItem()
{
    // With five names and four sizes the ids run from 32910 to 32913, and size 0 is kSmallFont.
    // With three sizes they end at 32912, so the biggest name is the next to go.
    return g_EBookUI.EBKSET.FONT_SIZE_LIST.size() < kFontSizeKeys.size() ? kSmallFont : kSmallestFont;
}

void BuildFontSizeMenu(CQV_PopMenuData& menu)
{
    const std::size_t count = std::min(g_EBookUI.EBKSET.FONT_SIZE_LIST.size(), kFontSizeKeys.size());
    // The name is counted from kSmallestFont and not from the first item shown: in a shortened
    // list the first id is 32910, which takes name 1.
    for (UINT id = FirstFontItem(); id < FirstFontItem() + count; ++id)
        menu.AddItem(PublicText("FONT", kFontSizeKeys[id - kSmallestFont]), id);
    // The focus is a position in the menu. The first item is size 0 whatever its id, so the size's
    // index serves unchanged.
    menu.SetFocusItem(static_cast<int>(g_EBookSet.FONT_SIZE_ID), true);
}

void BuildPostilMenu(CQV_PopMenuData& menu)
{
    menu.AddItem(Own("SHOW_BOOK_POSTIL"), kShowPostil, g_EBookSet.POSTIL_SHOW);
    menu.AddItem(Own("OPEN_BOOK_POSTIL"), kPenMode, g_EBookSet.penMode);
    menu.AddItem(Own("SAVE_BOOK_POSTIL"), kSavePostil);
    menu.AddItem(Own("DEL_BOOK_POSTIL"), kDeletePostil);
    menu.AddItem(Own("DELALL_BOOK_POSTIL"), kDeleteAllPostils);
}

} // namespace

// The items of the root are given the addresses of the other menus, so all of them live in one
// object that has to outlast the running of the root.
struct CQV_EBookDisp::ReadingMenu {
    CQV_PopMenuData rotation, saveMark, openMark, postil, music, fontSize, scrollTime, backlight, brightness, language;
    CQV_PopMenuData root;
};

// Each submenu is filled before its item is added, and the number of its entries decides whether
// the item appears. A list of alternatives needs at least two entries, as one leaves nothing to
// choose; a bookmark list needs only one.
void CQV_EBookDisp::BuildReadingMenu(ReadingMenu& menus)
{
    CQV_PopMenuData& root = menus.root;
    if (Offers(EBOOK_MENU_FILE_STEP)) {
        root.AddItem(m_book ? Own("PREV_CHAPTER") : Public("PREV_FILE"), WM_EBK_PREV_FILE);
        root.AddItem(m_book ? Own("NEXT_CHAPTER") : Public("NEXT_FILE"), WM_EBK_NEXT_FILE);
    }
    // The tests run from left to right, so the submenu is filled only when turning is offered and
    // the picture is on the built-in screen.
    if (Offers(EBOOK_MENU_ROTATE) && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD && BuildRotateMenu(menus.rotation) > 1)
        root.AddItem(PublicText("ROTATE_LCD", "ROTATE_LCD"), WM_EBK_ROTATE, &menus.rotation);
    if (Offers(EBOOK_MENU_BOOKMARKS) && BuildSaveMenu(menus.saveMark) != 0)
        root.AddItem(Own("ADD_BOOK_MARK"), WM_EBK_SAVE_BM, &menus.saveMark);
    if (Offers(EBOOK_MENU_BOOKMARKS) && BuildOpenMenu(menus.openMark) != 0)
        root.AddItem(Own("OPEN_BOOK_MARK"), WM_EBK_OPEN_BM, &menus.openMark);
    if (g_AppConfig.SUPPORT_EBOOK_POSTIL && ShowsPlainText()) {
        BuildPostilMenu(menus.postil);
        root.AddItem(Own("BOOK_POSTIL"), kPostilMenu, &menus.postil);
    }
    if (CQV_Pub::GetBkgndPlayMenu(menus.music, !m_Window.HasVolumeButton()) != 0)
        root.AddItem(Public("BKGND_PLAY"), WM_PUB_BKGND_PLAY_TOGGLE, &menus.music);
    if (Offers(EBOOK_MENU_SLIDE_TURN) && g_AppConfig.SUPPORT_TOUCH)
        root.AddItem(Own("ENABLE_SLIDE_TURN_PAGE"), kSlideTurnPage, g_EBookSet.SLIDE_TURN_PAGE);
    if (Offers(EBOOK_MENU_TURN_ANIMATION))
        root.AddItem(Own("ENABLE_TURN_PAGE_ANI"), kTurnPageAnimation, g_EBookSet.TURN_PAGE_ANI);
    if (Offers(EBOOK_MENU_GOTO))
        root.AddItem(Public("GOTO"), WM_EBK_GOTO);
    if (Offers(EBOOK_MENU_FONT_SIZE)) {
        BuildFontSizeMenu(menus.fontSize);
        root.AddItem(Own("FONT_SIZE"), WM_EBK_FONT_SIZE, &menus.fontSize);
    }
    if (Offers(EBOOK_MENU_SETTING))
        root.AddItem(Own("DISP_SETTING"), WM_EBK_SETTING);
    if (BuildScrollTimeMenu(menus.scrollTime) > 1)
        root.AddItem(Own("SCROLL_PAGE_TIME"), WM_EBK_SCROLL_TIME, &menus.scrollTime);
    AddScreenItems(root, menus.backlight, menus.brightness, Offers(EBOOK_MENU_BRIGHTNESS));
    if (!g_NotebookMode && !m_book && BuildLanguageMenu(menus.language, WM_EBK_CODEPAGE) > 1)
        root.AddItem(Own("LANGUAGE_SEL"), WM_EBK_CODEPAGE, &menus.language);
    if (qv::SkinOffers(qv::kOffersExit))
        root.AddItem(Public("EXIT_APP"), WM_PUB_CLOSE_WND);
}

// The menus stay on this stack frame until RunMenu has returned, which keeps the submenu addresses
// in the root valid.
void CQV_EBookDisp::PopReadingMenu(LPARAM point)
{
    ReadingMenu menus;
    BuildReadingMenu(menus);
    RunMenu(menus.root, point, m_menuLines);
}

void CQV_EBookDisp::PopRotateMenu(LPARAM point)
{
    // The few orientations are shown whole, whatever the other menus' height.
    if (CQV_PopMenuData menu; BuildRotateMenu(menu) > 1)
        RunMenu(menu, point, 0);
}

// KillTimer succeeds only while the note's timer exists, so the page is drawn again only when
// there may be a note to wipe off.
void CQV_EBookDisp::ClearNote()
{
    // A word that something was done goes before anything else covers the page.
    if (KillTimer(m_hWnd, kNoteTimer))
        m_TextDisp.Update();
}

// Shared by the reading menu and the rotation menu. Scrolling is halted before the menu opens and
// resumed after the choice is carried out, so that the page does not move beneath it. A negative
// id means that nothing was chosen, but the closing message and the resumption follow all the
// same.
void CQV_EBookDisp::RunMenu(CQV_PopMenuData& menu, LPARAM point, int lines)
{
    ClearNote();
    SetAutoScroll(false);
    // No level cuts the page number in half.
    const RECT pageNumber = m_TextDisp.GetPageInfoRect();
    // The rectangle is relative to the window while the menu is placed on the screen, hence the
    // offset. An empty one is passed on as empty, so that it does not turn into a place to be
    // avoided.
    const RECT keepWhole = pageNumber.IsEmpty() ? RECT{} : pageNumber.Offset(GetWindowRect(m_hWnd).TopLeft());
    if (const int id = PopMenu(menu, point, lines, keepWhole); id >= 0) {
        POPMENU_ITEM chosen;
        RunChoice(static_cast<UINT>(id), menu.GetLastFocusedItem(chosen));
    }
    PostMessage(m_hWnd, WM_EBK_MENU_CLOSED, 1);
    ResumeAutoScroll();
}

// Switches and the scroll time are settled here at once. Whatever opens a dialog, asks a question
// or loads text is posted instead, so that RunMenu can finish first. The item is the position
// within the submenu, which only the choices from a list need.
void CQV_EBookDisp::RunChoice(UINT id, int item)
{
    const auto later = [this](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        CQV_Pub::PostMessageInEraseBkgnd(m_hWnd, message, wParam, lParam);
    };

    switch (id) {
    case WM_PUB_VOLUME_MENU_ITEM:
        return later(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
    case WM_EBK_ROTATE:
        return later(id, kMenuChoice, RotationOfItem(item));
    case WM_EBK_CODEPAGE:
        return later(id, kMenuChoice, LanguageOfItem(item));
    case WM_EBK_OPEN_BM:
    case WM_EBK_SAVE_BM:
        return later(id, kMenuChoice, item);
    case WM_EBK_SCROLL_TIME:
        // The position in the list is itself the stored value, so the order of the entries in the
        // scroll time menu must not change on its own. RunMenu resumes scrolling right after this.
        g_EBookSet.SCROLL_TIME = static_cast<DWORD>(item);
        return;
    case kSlideTurnPage:
        g_EBookSet.SLIDE_TURN_PAGE = !g_EBookSet.SLIDE_TURN_PAGE;
        m_TextDisp.SetSlideTurnPage(g_EBookSet.SLIDE_TURN_PAGE);
        return m_TextDisp.RefreshPreNextPage();
    case kTurnPageAnimation:
        g_EBookSet.TURN_PAGE_ANI = !g_EBookSet.TURN_PAGE_ANI;
        m_TextDisp.SetTurnPageAnimation(g_EBookSet.TURN_PAGE_ANI);
        return m_TextDisp.RefreshPreNextPage();
    case kShowPostil:
        g_EBookSet.POSTIL_SHOW = !g_EBookSet.POSTIL_SHOW;
        // The pen is never on while the notes are hidden. Hiding them with the pen on gives true &
        // false, so the pen goes off too; showing them leaves the pen as it was.
        g_EBookSet.penMode &= g_EBookSet.POSTIL_SHOW;
        return ApplyPen();
    case kPenMode:
        g_EBookSet.penMode = !g_EBookSet.penMode;
        // The same rule from the other side: switching the pen on also shows the notes, while
        // switching it off leaves them in sight.
        g_EBookSet.POSTIL_SHOW |= g_EBookSet.penMode;
        return ApplyPen();
    case kSavePostil:
        // Once the page beneath the menu is drawn again, so that the word that it is saved stays in sight.
        return later(WM_EBK_SAVE_POSTIL);
    case kDeletePostil:
    case kDeleteAllPostils:
        return later(WM_EBK_ERASE_POSTIL, id == kDeleteAllPostils);
    default:
        // The id becomes an index into the size list: with four sizes the first item is 32910, so
        // 32912 gives size 2. What is no font size goes to the device's own choices, and what
        // those do not take is posted under its own id, as with going to a page or to another
        // file.
        if (id >= kSmallestFont && id <= kBiggestFont)
            later(WM_EBK_FONT_SIZE, kMenuChoice, id - FirstFontItem());
        else if (!RunDeviceChoice(m_hWnd, id, item))
            later(id);
    }
}

void CQV_EBookDisp::SavePostil()
{
    // A save that returns false still counts as done when no unsaved note remains, so the user
    // hears of a failure only if something is still unsaved.
    const bool saved = m_TextDisp.SavePostil() || !m_TextDisp.HasUnsavedPostil();
    // The page is drawn before the note is shown, since drawing it afterwards would wipe the note
    // off.
    m_TextDisp.Update();
    saved ? Note(m_hWnd, ReaderText("MESSAGE", "POSTIL_SAVED")) : Tell("OPERATE_FAILED");
}

void CQV_EBookDisp::ErasePostil(bool wholeBook)
{
    if (!Confirm(wholeBook ? "BOOK_POSTIL_DELALL" : "BOOK_POSTIL_DELCUR"))
        return;
    wholeBook ? m_TextDisp.DelAllPostil() : m_TextDisp.DelCurPostil();
}

// The present size and an index beyond the list are dropped before the question is asked. After a
// yes the new size is set first, because Restart lays the text out with it, from the beginning.
void CQV_EBookDisp::ChooseFontSize(DWORD id)
{
    if (id == g_EBookSet.FONT_SIZE_ID || id >= g_EBookUI.EBKSET.FONT_SIZE_LIST.size()
        || !Confirm("CHANGE_FONT_TO_RESTAR"))
        return;
    SetFontSizeId(id);
    Restart(true);
}

// Steps through the offered orientations in a circle. Fewer than two give no value; when the
// present one is not among them, the first is taken.
std::optional<DWORD> CQV_EBookDisp::NextRotation(bool forward)
{
    const auto offered = qv::ListValues(g_EBookUI.EBKDSP.ROTATE_DEGREE_LIST);
    if (offered.size() < 2)
        return std::nullopt;
    const auto current = std::ranges::find(offered, g_EBookSet.ROTATE_MODE);
    if (current == offered.end())
        return offered.front();
    // Going back adds the size less one, which keeps the sum from falling below zero: with four
    // offered, position 0 goes to (0 + 3) % 4 = 3.
    return offered[(current - offered.begin() + (forward ? 1 : offered.size() - 1)) % offered.size()];
}

void CQV_EBookDisp::AskWhereToGo()
{
    const bool byLine = g_EBookSet.SCROLL_TYPE == EBOOK_SETTING::kScrollByLine;
    // The editor writes into this string through the pointer in param, so it has to outlive the
    // dialog and holds the answer afterwards.
    std::u16string digits = g_AppConfig.SUPPORT_TOUCH ? u"0" : u"1";
    const CTL_EDITOR_PARAM param{ReaderText("MESSAGE", byLine ? "INPUT_LINE_NUMBER" : "INPUT_PAGE_NUMBER"), &digits,
                                 g_EBookUI.EBKDSP.JUMP_NUMBER_LEN};

    ClearNote();
    SetAutoScroll(false);
    PostMessage(m_hWnd, WM_EBK_MENU_CLOSED, 1);
    RECT page = GetWindowRect(m_hWnd);
    // The panel is centred in what lies below the bar, not in the whole window.
    page.top += m_Window.GetWinBottom();
    const RECT pageNumber = m_TextDisp.GetPageInfoRect();
    const RECT whole = pageNumber.IsEmpty() ? RECT{} : pageNumber.Offset(GetWindowRect(m_hWnd).TopLeft());
    if (GoToDlg::Ask(param, page, whole) == IDOK) {
        // The digits are plain ASCII, so narrowing them loses nothing. Zero goes nowhere; larger
        // numbers are capped at INT32_MAX, and the last argument tells a page from a line.
        const std::uint64_t number = std::strtoull(std::string(digits.begin(), digits.end()).c_str(), nullptr, 10);
        if (number != 0)
            CQV_Pub::PostMessageInEraseBkgnd(m_hWnd, WM_EBK_GOTO_NUMBER, std::min<WPARAM>(number, INT32_MAX), !byLine);
    }
    ResumeAutoScroll();
}

void CQV_EBookDisp::LookUpSelection()
{
    constexpr std::size_t kLongestWord = 63;

    const std::u16string word = m_TextDisp.GetReversedText().substr(0, kLongestWord);
    if (word.empty())
        return;
    // Scrolling is halted only once there is a word to look up, so the early return above needs no
    // resumption.
    SetAutoScroll(false);
    CQV_DictExpDlg::DictExpByWord(word, m_hWnd);
    ResumeAutoScroll();
}
