/*
 * Runs the screen of a book that is read from a database, with a list on the left and a text panel
 * on the right. The window's thread works the list, the level and the panel; tasks on m_loader
 * read the database, leave their results in members and post a message whose handler shows them.
 * InitContent opens the database, StartLoad reads the book and OnLoaded shows the categories; from
 * there clicks lead down and WM_PUB_PREV_DIR leads up. m_ready and m_listReady hold input back
 * until the data it needs is there. Results that the focus may outrun carry their key and are
 * shared under m_textLock.
 */
#include "reference/browser/ref_list_dlg.h"

#include "apppub/dialogs/images.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_images.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/screen/pub_images.h"
#include "core/controls/control_images.h"
#include "core/controls/gui_image.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "skeleton/main_dialog.h"

void REFBOOK_UI::Read(const CQV_Ini& ini, std::string_view section, BYTE mostIcons)
{
    constexpr WORD kWidestList = 50;
    const qv::IniSection layout = ini.Section(section);
    layout.Read("LIST_CX_PER", LIST_CX_PER, Clamp{0, kWidestList});
    layout.ReadList("ICONBAR_ICON_LIST", ICONBAR_ICON_LIST);
    // The entry at kListCount holds how many icons follow, so capping it drops the surplus before
    // ListValues reads the list. The ATLEFT flags below are then read for just the icons that
    // remain.
    ICONBAR_ICON_LIST[qv::kListCount] = std::min(ICONBAR_ICON_LIST[qv::kListCount], mostIcons);
    if (const auto icons = qv::ListValues(ICONBAR_ICON_LIST); !icons.empty())
        layout.Read("ICONBAR_ICON_ATLEFT", std::span(ICONBAR_ICON_ATLEFT).first(icons.size()));
    layout.Read("CONTENT_TXT_PARAM", CONTENT_TXT_PARAM);
}

namespace qv::reference {
namespace {

// The numbers must differ from one another and from the WM_PUB_ messages bound below, because On
// replaces an earlier handler for the same number.
enum : UINT {
    WM_DBLIST_LIST_NOTIFY = 32770,
    WM_DBLIST_TEXT_NOTIFY = 32771,
    WM_DBLIST_START = 32774,
    /// Posted by the worker when a category's entries have been read, with wParam 1 when they were.
    WM_DBLIST_CONTENT_NOTIFY = 32772,
    /// Posted by the loader, with wParam 1 when the whole book was read.
    WM_DBLIST_LOADED = 32775,
    /// Posted by the worker with the key of the entry whose text it has read.
    WM_DBLIST_TEXT_READ = 32776,
    /// Posted by the worker with the key of the category whose entries it has read for the preview.
    WM_DBLIST_PREVIEW_READ = 32777,
};
// These ids are pinned to their values: renumbering one of them above stops the build.
static_assert(WM_DBLIST_LIST_NOTIFY == 0x8002);
static_assert(WM_DBLIST_START == 0x8006);
static_assert(WM_DBLIST_CONTENT_NOTIFY == 0x8004);
static_assert(WM_DBLIST_TEXT_NOTIFY == 0x8003); // the text display

/// How the log numbers the reading of one entry's text.
constexpr int kTextRequest = 4;

constexpr UINT kScrollTimer = 100;
constexpr UINT kFrameType = WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN;
// Sent along with WM_PUB_PREV_DIR by the key. The handler bound in this class takes no arguments,
// so it reads neither value.
constexpr WPARAM kPrevDirByKey = 0;
constexpr LPARAM kFromExitKey = 1;
constexpr int kPercent = 100;

/// The values of ICONBAR_ICON_LIST.
constexpr BUTTON_RES_EX kIcons[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
    IconBarButton(true, WM_PUB_PREV_DIR, IDB_PUB_PREV_DIR),
    IconBarButton(true, WM_PUB_FILE_ATTRIBUTE, IDB_PUB_FILE_ATTRIBUTE),
};

constexpr UINT kAttributeStyle = MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;
constexpr UINT kReadFailedStyle = MSGBOX_OK | MSGBOX_ICON_ERROR;

} // namespace

// The application's name comes from the program's language section, or from its ordinary section
// when it has none of its own. SetPath later puts this name at the head of every path.
RefListDlg::RefListDlg(const BookProgram& program, const REFBOOK_UI& ui)
    : Screen({.name = program.name, .title = program.title, .slideId = kMainDialogId}, 0, QV_LOG_TAG),
      m_program(program), m_ui(ui),
      m_appName(g_AppLangIni.ReadText(program.languageSection.empty() ? program.section : program.languageSection,
                                      "APP_NAME")),
      m_book(program.schema)
{
    On(WM_DBLIST_START, [this] { StartLoad(); });
    On(WM_DBLIST_LIST_NOTIFY, [this](WPARAM code) { OnListClick(code); });
    On(WM_DBLIST_LOADED, [this](WPARAM succeeded) { OnLoaded(succeeded != 0); });
    On(WM_DBLIST_CONTENT_NOTIFY, [this](WPARAM succeeded) { OnEntriesRead(succeeded != 0); });
    On(WM_DBLIST_TEXT_READ, [this](WPARAM entry) { OnTextRead(static_cast<DWORD>(entry)); });
    On(WM_DBLIST_PREVIEW_READ, [this](WPARAM category) { OnPreviewRead(static_cast<DWORD>(category)); });
    On(WM_PUB_PREV_DIR, [this] { OnPrevDir(); });
    On(WM_PUB_FILE_ATTRIBUTE, [this] { OnAttribute(); });
    // Gives the book the loader's stop flag, so that a long read can break off when the loader is
    // told to stop.
    m_book.StopWhen(m_loader.StopFlag());
}

RefListDlg::~RefListDlg()
{
    // The tasks hold `this` and work on m_book and m_SQLiteDB, so they are stopped before the
    // members go.
    m_loader.Stop();
}

UINT RefListDlg::FrameType() const
{
    return kFrameType;
}

RECT RefListDlg::ContentArea() const
{
    // The four values are margins, not a rectangle: right and bottom are taken off the screen's
    // size, while top is added to the height that the frame's own parts need.
    const auto [left, top, right, bottom] = g_PubUI.COM.DLG_BKGND_MARGIN;
    const SIZE screen = g_PubUI.LCD.SIZE;
    return {left, top + ContentTop(FrameType()), screen.cx - right, screen.cy - bottom};
}

RECT RefListDlg::TextArea() const
{
    // On its panel, a margin away from the list and the screen's edges.
    constexpr int kPanelMargin = 8;
    RECT rect = ContentArea();
    // The same sum gives the list its right edge in InitListCtrl, so the two must change together.
    // With 30 per cent of a screen 480 wide, the list ends at 144 and the panel begins 8 further
    // on, at 152.
    rect.left = m_ui.LIST_CX_PER * g_PubUI.LCD.SIZE.cx / kPercent;
    return rect.Inflated(-kPanelMargin, -kPanelMargin);
}

void RefListDlg::DrawBackground()
{
    Screen::DrawBackground();
    // Painted into m_bkgndDC, which InitTextDisp hands to the text display as its background. Both
    // take the place from TextArea, so the panel lies exactly under the text.
    qv::FillImage(m_bkgndDC.GetHdc(), TextArea(), nullptr, qv::control_image::kPanel);
}

bool RefListDlg::InitContent()
{
    m_Window.SetTitleText(m_appName, true);
    // With this setting the exit button goes up one level at a time, and closes the screen only
    // from the top.
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    CQV_Pub::InitListWindowIconList(m_Window, kIcons, m_ui.ICONBAR_ICON_LIST, m_ui.ICONBAR_ICON_ATLEFT, nullptr);
    if (!Step("InitListCtrl", InitListCtrl()) || !Step("InitTextDisp", InitTextDisp()))
        return false;
    // The controls are made before the database is opened, because TellReadFailed below works on
    // m_ListCtrl.
    if (!Step("CreteSQLStruct", CreteSQLStruct())) {
        // Nothing is loading, so the screen may close. A database that is there and cannot be read is told
        // of before it does.
        m_ready = true;
        if (CQV_FileManage::IsExist(DatabasePath()))
            TellReadFailed();
        return false;
    }
    SetTimer(kScrollTimer, g_AppConfig.UI_UPDATE_TIME);
    WaitForDesktopAnimation();
    // Nothing has been read when InitContent returns: the message leads to StartLoad, which puts
    // the reading on the loader.
    PostAfterErase(WM_DBLIST_START);
    return true;
}

bool RefListDlg::CreteSQLStruct()
{
    if (!Succeeded(m_SQLiteDB.InitInstance(), "%s::CreteSQLStruct: m_SQLiteDB.InitInstance() failed\r\n",
                   m_program.name))
        return false;
    // Connecting would make a missing file, empty.
    const std::u16string path = DatabasePath();
    // Connect is not reached for a missing file. InitContent repeats the test for the file's
    // existence to tell the two failures apart, and shows a message only for a file that exists.
    return Succeeded(CQV_FileManage::IsExist(path) && m_SQLiteDB.Connect(path),
                     "%s::CreteSQLStruct: m_SQLiteDB.Connect() failed\r\n", m_program.name);
}

std::u16string RefListDlg::DatabasePath() const
{
    return CQV_Pub::GetAppDir(NAND_FLASH_DIR) + std::u16string(m_program.database);
}

void RefListDlg::OnAttribute()
{
    // While the book is being read, the box would hold up its end.
    if (!m_ready || !m_listReady)
        return;
    m_ListCtrl.StopAutoDraging();
    // While the box has the keys, the list shows no focus of its own.
    m_ListCtrl.ShowFocus(false, true);
    CQV_MsgBoxDlg::MessageBox(CQV_FileManage::GetFileAttributeString(DatabasePath(), true), kAttributeStyle, m_hWnd);
    m_ListCtrl.ShowFocus(true, true);
}

bool RefListDlg::InitListCtrl()
{
    RECT rect = ContentArea();
    // The list fills the content area's height and ends where TextArea begins, before that panel's
    // margin.
    rect.right = m_ui.LIST_CX_PER * g_PubUI.LCD.SIZE.cx / kPercent;
    if (!m_ListCtrl.Create(
            m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Mode = LISTCTRL_ICON_LEFT | LISTCTRL_CALLBACK_ON, .Rect = rect}))
        return false;
    m_ListCtrl.AttachMessage(WM_DBLIST_LIST_NOTIFY);
    m_ListCtrl.DisableTurnPage(false);
    // The callback holds `this` and reads m_level and the vectors behind it. That is why code that
    // changes these calls StopAutoDraging first.
    m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
    return true;
}

bool RefListDlg::InitTextDisp()
{
    const RECT rect = TextArea();
    const TXTDSP_PARAM param{.dwBkgndType = TXTDSP_BKGND_BITMAP,
                             .hBkgndDC = m_bkgndDC.GetHdc(),
                             .dwType = TXTDSP_TYPE_BUFF | TXTDSP_CODE_UNICODE,
                             .rect = rect,
                             .crText = m_ui.CONTENT_TXT_PARAM.color,
                             .byFontID = m_ui.CONTENT_TXT_PARAM.fontSize};
    // The scroll bar keeps clear of the panel's rounded corners.
    constexpr int kPanelCorner = 14;
    // The bar's rectangle is measured from the panel's own corner, not from the screen's, so it is
    // built from the width and height alone.
    const int barRight = rect.Width() - TXTDSP_ADVPM::Default().wScrBarMargin;
    const SCRBAR_PARAM bar{
        .rect = {barRight - g_pCoreUI->SCRBAR.WIDTH, kPanelCorner, barRight, rect.Height() - kPanelCorner}};
    if (!m_TextDisp.Create(m_hWnd, param, nullptr, nullptr, &bar))
        return false;
    m_TextDisp.AttachMessage(WM_DBLIST_TEXT_NOTIFY);
    m_TextDisp.ChangeFontInfo(m_ui.CONTENT_TXT_PARAM.color, m_ui.CONTENT_TXT_PARAM.fontSize);
    return true;
}

void RefListDlg::StartLoad()
{
    // A book that reads only its categories at start is quick about it.
    const bool whole = !m_program.schema.entriesByCategory;
    // A whole book can take long to read, so standby and the screen saver are held off and the
    // busy sign is started. OnLoaded undoes all three under the same condition; the two tests must
    // stay alike.
    if (whole) {
        CQV_Pub::DisableAutoStandby(true);
        CQV_Pub::DisableAutoScrnSaver(true);
        m_busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    }
    Log("StartSQLiteThread: m_Type_ExecuteDB=%d\r\n", static_cast<int>(Level::Categories));
    // The worker fills m_book while the window's thread goes on. Until OnLoaded sets m_ready,
    // clicks are ignored, and ItemName reads no names from the book while the level is Loading.
    m_loader.Start(Format("%s: Wait SQLiteThread", m_program.name), [this] {
        Log("ShowSQLiteDB: m_Type_ExecuteDB=%d\r\n", static_cast<int>(Level::Categories));
        const bool read = m_book.Load(m_SQLiteDB);
        Log("ShowSQLiteDB: end\r\n");
        PostMessage(WM_DBLIST_LOADED, read);
    });
}

void RefListDlg::OnLoaded(bool succeeded)
{
    if (!m_program.schema.entriesByCategory) {
        m_busy.End();
        CQV_Pub::DisableAutoStandby(false);
        CQV_Pub::DisableAutoScrnSaver(false);
    }
    // Set on failure as well: whatever was read is still shown, and the screen can be used and
    // closed. The message box comes last, over a list that is already filled.
    m_ready = true;
    if (!succeeded)
        Log("%s: the book could not be read whole\r\n", m_program.name);
    Log("Read the book OK: %d categories\r\n", m_book.Categories().size());
    ShowCategories();
    if (!succeeded)
        TellReadFailed();
}

void RefListDlg::TellReadFailed()
{
    // A load that was stopped, as the program closes, has nothing to tell.
    if (m_loader.StopRequested())
        return;
    m_ListCtrl.StopAutoDraging();
    // The box takes the keys, so the list's focus is hidden until the box returns.
    m_ListCtrl.ShowFocus(false, true);
    CQV_MsgBoxDlg::MessageBox(g_AppLangIni.ReadText("BROWSER", "READ_FAILED"), kReadFailedStyle, m_hWnd);
    m_ListCtrl.ShowFocus(true, true);
}

void RefListDlg::OpenCategory(const BookItem& category)
{
    m_ListCtrl.StopAutoDraging();
    // Holds off clicks, the way up and the attribute box until OnEntriesRead. Meanwhile the level
    // stays Categories, over an emptied list.
    m_listReady = false;
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.Update();
    m_busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    Log("StartSQLiteThread: m_Type_ExecuteDB=%d\r\n", static_cast<int>(Level::Entries));
    // The task keeps a reference to `category`, so the caller must pass an item that outlives it;
    // OnListClick passes an element of m_book.Categories(). m_readEntries and m_readText need no
    // lock, as the window's thread leaves them alone until the message arrives.
    m_loader.Start(Format("%s: Wait SQLiteThread", m_program.name), [this, &category] {
        Log("ShowSQLiteDB: m_Type_ExecuteDB=%d\r\n", static_cast<int>(Level::Entries));
        m_readEntries = m_book.ReadEntries(m_SQLiteDB, category);
        m_readText = {};
        // The first entry's text is read in the same task, so that the list and the text appear
        // together without a second wait.
        if (m_readEntries && !m_readEntries->empty())
            m_readText = m_book.Text(m_SQLiteDB, m_readEntries->front().key);
        Log("ShowSQLiteDB: end\r\n");
        PostMessage(WM_DBLIST_CONTENT_NOTIFY, m_readEntries.has_value());
    });
    // Set even though the read may fail: ShowCategories looks for this key to put the focus back
    // on the same category.
    m_category = category.key;
}

void RefListDlg::OnEntriesRead(bool succeeded)
{
    m_busy.End();
    m_listReady = true;
    // m_readEntries holds a value exactly when the read succeeded, so `succeeded` must be tested
    // before it is dereferenced.
    if (!succeeded || m_readEntries->empty()) {
        // The categories come back, with the focus where it was.
        ShowCategories();
        if (!succeeded)
            TellReadFailed();
        return;
    }
    m_ListCtrl.StopAutoDraging();
    // m_entries holds pointers into m_categoryEntries, so both are replaced together, and the
    // pointers are taken only after the move. The level is still Categories here, so ItemName does
    // not look at m_entries in between.
    m_categoryEntries = std::move(*m_readEntries);
    m_readEntries.reset();
    m_entries.clear();
    for (const BookItem& entry : m_categoryEntries)
        m_entries.push_back(&entry);
    // In a book without members the category itself stands in as the member. SetPath adds no
    // entry's name while m_member is null, so this comes before it.
    m_member = m_book.Category(m_category);
    m_level = Level::Entries;
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_entries.size()));
    m_ListCtrl.SetFocItem(0);
    SetPath();
    m_ListCtrl.Update();
    ShowEntryText(m_readText);
}

std::u16string RefListDlg::ItemName(int index) const
{
    // An index outside the current level gives an empty name, which DrawItem reports as not drawn,
    // so a count that does not match the vectors cannot read past their end.
    const auto at = [index](const auto& items) -> std::u16string {
        return index >= 0 && index < std::ssize(items) ? items[index]->name : std::u16string();
    };
    switch (m_level) {
    case Level::Categories: {
        const auto& categories = m_book.Categories();
        return index >= 0 && index < std::ssize(categories) ? categories[index].name : std::u16string();
    }
    case Level::Members:
        return at(m_members);
    case Level::Entries:
        return at(m_entries);
    default:
        return {};
    }
}

bool RefListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    if (item.Part == LISTCTRL_PART_ICON)
        return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect,
                                                m_level == Level::Entries ? FILE_ICON_TEXT : FILE_ICON_FOLDER);
    const std::u16string name = ItemName(item.Index);
    return !name.empty() && item.DrawText(surface.GetHdc(), name);
}

void RefListDlg::SetPath()
{
    std::u16string path = m_appName;
    // Relies on the order of Level, with Members and Entries last. An entry C of member B in
    // category A gives the name of the application, then \A\B\C; in a book without members, where
    // the entry lies directly in A, it gives \A\C.
    if (m_level >= Level::Members)
        if (const BookItem* category = m_book.Category(m_category))
            path += u"\\" + category->name;
    if (m_level == Level::Entries && m_member) {
        if (m_book.HasMembers())
            path += u"\\" + m_member->name;
        if (m_ListCtrl.HasFocItem() && m_ListCtrl.GetFocItemID() < std::ssize(m_entries))
            path += u"\\" + m_entries[m_ListCtrl.GetFocItemID()]->name;
    }
    m_Window.SetIconBarText(path, true);
}

void RefListDlg::ShowCategories()
{
    // The list's thread may be drawing the names of the level that goes.
    m_ListCtrl.StopAutoDraging();
    m_level = Level::Categories;
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_book.Categories().size()));
    const auto& categories = m_book.Categories();
    // Coming up from below, the focus returns to the category that was open. A key that is not in
    // the list, as before any category was opened, falls back to the first row.
    const auto focus = std::ranges::find(categories, m_category, &BookItem::key);
    m_ListCtrl.SetFocItem(focus == categories.end() ? 0 : static_cast<int>(focus - categories.begin()));
    SetPath();
    m_ListCtrl.Update();
    ShowFolderPreview();
}

void RefListDlg::ShowMembers(DWORD category, int focus)
{
    // Worked out in a local first: a category without members leaves the screen as it is, and
    // m_members is replaced only once the list's dragging has stopped.
    std::vector<const BookItem*> members = m_book.MembersOf(category);
    if (members.empty())
        return;
    // The old level tells whether this is a return from the entries or a step down, so the log is
    // written before m_level changes.
    if (m_level == Level::Entries)
        Log("Read %s Size=%d  isReturn=True\r\n", m_program.log.currentMembers, members.size());
    else
        Log("Read %s MapSize=%d  ListItemID=%d\r\n", m_program.log.members, members.size(), m_ListCtrl.GetFocItemID());
    m_ListCtrl.StopAutoDraging();
    m_category = category;
    m_members = std::move(members);
    m_level = Level::Members;
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_members.size()));
    // On the way back OnPrevDir passes the size of the list if it does not find the member. With 5
    // members, 5 becomes 4, the last row.
    m_ListCtrl.SetFocItem(std::clamp(focus, 0, static_cast<int>(m_members.size()) - 1));
    SetPath();
    m_ListCtrl.Update();
    ShowFolderPreview();
}

void RefListDlg::ShowEntries(const BookItem& member)
{
    m_ListCtrl.StopAutoDraging();
    // The entries of the member opened last are kept on the way up, so opening it again reuses
    // them. An empty member returns before anything has changed, and the list stays on its level.
    if (&member != m_member) {
        std::vector<const BookItem*> entries = m_book.EntriesOf(member);
        if (entries.empty())
            return;
        m_member = &member;
        m_entries = std::move(entries);
    }
    Log("Read %s MapSize=%d  ListItemID=%d\r\n", m_program.log.entries, m_entries.size(), m_ListCtrl.GetFocItemID());
    m_level = Level::Entries;
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_entries.size()));
    m_ListCtrl.SetFocItem(0);
    m_ListCtrl.Update();
    // Also sets the path, which needs the new level, member and focus, so it comes last.
    ShowFocusedText();
}

const BookItem* RefListDlg::FocusedEntry() const
{
    // A null result covers a level without entries, a list without a focus, and a row beyond
    // m_entries, so callers need just the one test.
    if (m_level != Level::Entries || !m_ListCtrl.HasFocItem() || m_ListCtrl.GetFocItemID() >= std::ssize(m_entries))
        return nullptr;
    return m_entries[m_ListCtrl.GetFocItemID()];
}

void RefListDlg::ShowFocusedText()
{
    const BookItem* entry = FocusedEntry();
    if (!entry)
        return;
    SetPath();
    // Read on the worker, like the rest of the book; the previous entry's reading ends first.
    const DWORD key = entry->key;
    Log("StartSQLiteThread: m_Type_ExecuteDB=%d\r\n", kTextRequest);
    // The task takes the key by value rather than the entry's pointer, because m_entries may
    // change while the text is read.
    m_loader.Start(Format("%s: Wait SQLiteThread", m_program.name), [this, key] {
        Log("ShowSQLiteDB: m_Type_ExecuteDB=%d\r\n", kTextRequest);
        EntryText text = m_book.Text(m_SQLiteDB, key);
        if (!text.text)
            Log("ERROR: no text for entry %d\r\n", key);
        {
            // The result is stored before the message is posted, so the handler finds it. If a
            // later read has replaced it by then, the key no longer matches and OnTextRead drops
            // the older message.
            const std::lock_guard lock(m_textLock);
            m_focusedText = {key, std::move(text)};
        }
        PostMessage(WM_DBLIST_TEXT_READ, key);
    });
}

void RefListDlg::OnTextRead(DWORD entry)
{
    EntryText text;
    {
        const std::lock_guard lock(m_textLock);
        if (!m_focusedText || m_focusedText->first != entry)
            return;
        // Moved out so that the lock is free again before the text is shown: ShowEntryText may
        // open a message box, and the worker would have to wait behind it.
        text = std::move(m_focusedText->second);
        m_focusedText.reset();
    }
    // The focus may have gone on, or up a level, while it was read.
    const BookItem* focused = FocusedEntry();
    // Compared by key, because the entry in focus may now be another one. A late text is dropped,
    // not shown under the wrong name.
    if (focused && focused->key == entry)
        ShowEntryText(text);
}

void RefListDlg::ShowEntryText(const EntryText& text)
{
    if (text.text) {
        ShowText(*text.text);
    } else if (text.failed) {
        // The panel would keep another entry's text beside this one's name.
        ShowText({});
        TellReadFailed();
    }
}

void RefListDlg::ShowFolderPreview()
{
    // A folder in focus shows what it holds, so that the text's panel is never left blank.
    if (!m_ListCtrl.HasFocItem())
        return;
    const int focus = m_ListCtrl.GetFocItemID();
    const auto& categories = m_book.Categories();
    const BookItem* folder = nullptr;
    std::vector<const BookItem*> inside;
    // Which names lie inside depends on the book: members where it has them, else entries. Where
    // entries are read by category they are not in memory, so the worker fetches them and
    // OnPreviewRead finishes the job.
    if (m_level == Level::Categories && focus < std::ssize(categories)) {
        folder = &categories[focus];
        if (m_book.HasMembers())
            inside = m_book.MembersOf(folder->key);
        else if (m_program.schema.entriesByCategory)
            return ReadFolderPreview(*folder);
        else
            inside = m_book.EntriesOf(*folder);
    } else if (m_level == Level::Members && focus < std::ssize(m_members)) {
        folder = m_members[focus];
        inside = m_book.EntriesOf(*folder);
    }
    if (!folder)
        return;
    // Views of names that belong to the book's items; FolderPreview copies them into its own
    // string, so nothing refers to them afterwards.
    std::vector<std::u16string_view> names;
    names.reserve(inside.size());
    for (const BookItem* item : inside)
        names.push_back(item->name);
    ShowText(FolderPreview(folder->name, names));
}

std::u16string RefListDlg::FolderPreview(std::u16string_view name, std::span<const std::u16string_view> inside) const
{
    constexpr std::size_t kMostShown = 12;
    std::u16string preview = std::u16string(name) + u"\n\n";
    if (inside.empty())
        preview += g_AppLangIni.ReadText("BROWSER", "OPEN_HINT");
    // With 15 names the panel shows 12 lines and then an ellipsis; with exactly 12 there is no
    // ellipsis. An empty folder shows the hint to open it instead.
    for (std::size_t i = 0; i < std::min(inside.size(), kMostShown); ++i)
        preview += std::u16string(inside[i]) + u"\n";
    if (inside.size() > kMostShown)
        preview += u"\u2026";
    return preview;
}

void RefListDlg::ReadFolderPreview(const BookItem& category)
{
    // Its entries are read only when it opens: the panel shows its name until the worker has read them.
    ShowText(category.name);
    const DWORD key = category.key;
    // The reference to `category` must stay valid until the task ends; ShowFolderPreview passes an
    // element of the book's own list. The key goes along by value to label the result.
    m_loader.Start(Format("%s: Wait SQLiteThread", m_program.name), [this, &category, key] {
        std::optional<std::vector<BookItem>> entries = m_book.ReadEntries(m_SQLiteDB, category);
        {
            const std::lock_guard lock(m_textLock);
            m_folderPreview = {key, std::move(entries)};
        }
        PostMessage(WM_DBLIST_PREVIEW_READ, key);
    });
}

void RefListDlg::OnPreviewRead(DWORD category)
{
    std::optional<std::vector<BookItem>> entries;
    {
        const std::lock_guard lock(m_textLock);
        // A newer preview may have replaced this one, or an earlier message for the same category
        // may already have taken it; either way there is nothing left to show here.
        if (!m_folderPreview || m_folderPreview->first != category)
            return;
        entries = std::move(m_folderPreview->second);
        m_folderPreview.reset();
    }
    // The focus may have gone on, or into the category, while it was read.
    const int focus = m_ListCtrl.GetFocItemID();
    const auto& categories = m_book.Categories();
    // The focus number is used only once the level and HasFocItem have been checked, and the key
    // is compared last, when the index is known to be in range.
    if (m_level != Level::Categories || !m_ListCtrl.HasFocItem() || focus >= std::ssize(categories)
        || categories[focus].key != category)
        return;
    if (!entries) {
        // The panel keeps the category's name alone.
        TellReadFailed();
        return;
    }
    // These views point into the local `entries`, which therefore has to live until the preview
    // has been put together.
    std::vector<std::u16string_view> names;
    names.reserve(entries->size());
    for (const BookItem& entry : *entries)
        names.push_back(entry.name);
    ShowText(FolderPreview(categories[focus].name, names));
}

void RefListDlg::ShowText(std::u16string_view text)
{
    m_TextDisp.AttachText(text);
    m_TextDisp.Update();
}

void RefListDlg::OnListClick(WPARAM code)
{
    // Both flags are needed: m_ready covers the first load, m_listReady the later reading of one
    // category's entries.
    if (!m_ready || !m_listReady || !m_ListCtrl.HasFocItem())
        return;
    const int focus = m_ListCtrl.GetFocItemID();
    if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_CHANGED)
        Log("OnListClick %s: FocItemID=%d, m_Type_ExecuteDB=%d\r\n", code == CTL_NOTIFY_CLICK ? "SELECTED" : "CHANGED",
            focus, static_cast<int>(m_level));
    if (code == CTL_NOTIFY_CLICK && m_level == Level::Categories && focus < std::ssize(m_book.Categories())) {
        const BookItem& category = m_book.Categories()[focus];
        if (m_book.HasMembers()) {
            ShowMembers(category.key, 0);
        } else if (m_program.schema.entriesByCategory) {
            OpenCategory(category);
        } else {
            // ShowEntries does not set m_category, yet SetPath and the way back to the categories
            // depend on it, so it is set here first.
            m_category = category.key;
            ShowEntries(category);
        }
    } else if (code == CTL_NOTIFY_CLICK && m_level == Level::Members && focus < std::ssize(m_members))
        ShowEntries(*m_members[focus]);
    else if (code == CTL_NOTIFY_CHANGED && m_level == Level::Entries)
        ShowFocusedText();
    else if (code == CTL_NOTIFY_CHANGED)
        ShowFolderPreview();
}

bool RefListDlg::ClosesWhileLoading() const
{
    // A book that reads only its categories at start may be left while it does.
    return m_program.schema.entriesByCategory;
}

void RefListDlg::OnPrevDir()
{
    const bool atTop = m_level == Level::Loading || m_level == Level::Categories;
    // During the first load only a book that may close while loading gets through, and then only
    // to PostClose below. While a category's entries are being read, nothing does.
    if (!m_listReady || (!m_ready && !(atTop && ClosesWhileLoading())))
        return;
    Log("OnPrevDir %s\r\n", atTop ? m_program.log.categoryLevel : m_program.log.memberLevel);
    switch (m_level) {
    case Level::Members:
        ShowCategories();
        break;
    case Level::Entries: {
        if (!m_book.HasMembers()) {
            ShowCategories();
            break;
        }
        // Found by address, since m_member was taken from this same vector. The index is worked
        // out before ShowMembers replaces m_members.
        const auto left = std::ranges::find(m_members, m_member);
        ShowMembers(m_category, static_cast<int>(left - m_members.begin()));
        break;
    }
    default:
        PostClose();
    }
}

void RefListDlg::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
    m_TextDisp.Update(dc);
}

bool RefListDlg::HandleMessage(MSG& msg)
{
    if (msg.message == WM_KEYDOWN && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == APP_KEY_ESC) {
        PostMessage(WM_PUB_PREV_DIR, kPrevDirByKey, kFromExitKey);
        return true;
    }
    // Key presses skip the list and go straight to the text display; other messages are offered to
    // the list first, and reach the text only if it does not take them.
    return (msg.message != WM_KEYDOWN && m_ListCtrl.PreTranslateMessage(msg)) || m_TextDisp.PreTranslateMessage(msg);
}

void RefListDlg::OnTimer(UINT id)
{
    // Long titles and names scroll only while this window is in front, so nothing moves behind a
    // message box or on the way home.
    if (id != kScrollTimer || GetForegroundWindow() != m_hWnd || CQV_Pub::IsReturningHome())
        return;
    m_Window.ScrollText();
    m_ListCtrl.ScrollFocusedItem();
}

void RefListDlg::OnCloseWnd(LPARAM lParam)
{
    // A whole-book load cannot be closed over: the request is dropped, and works again once
    // OnLoaded has set m_ready.
    if (!m_ready && !ClosesWhileLoading())
        return;
    CQV_Pub::DisableAutoStandby(false);
    CQV_Pub::DisableAutoScrnSaver(false);
    KillTimer(kScrollTimer);
    Screen::OnCloseWnd(lParam);
}

} // namespace qv::reference
