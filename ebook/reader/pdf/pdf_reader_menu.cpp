// The PDF screen's menu, and its bookmarks.
#include "apppub/pub/menu_option.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/reader/bookmarks.h"
#include "ebook/reader/menus.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/pdf/pdf_reader_dlg.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

/// A document's slots are one higher than a text's.
constexpr int kFirstSlot = 1;

/// The store in the settings file is for texts only.
int MarkCount()
{
    return UsesCentralStore() ? 0 : BookmarkSlotCount();
}

} // namespace

void CQV_PdfReaderDlg::BindMenuCommands()
{
    OnClick(WM_PUB_POP_MENU, [this] { OnPopMenu(); });
    OnClick(WM_EBK_POPMENU_NOTIFY, [this] { OnMenuChoice(); });
    On(WM_EBK_SAVE_BM, [this](WPARAM code, LPARAM number) {
        if (code == kMenuChoice && SaveMark(static_cast<int>(number))) {
            const std::u16string text = ReaderText("MESSAGE", "BOOK_MARK_SAVED");
            m_popUps.ShowBox({kNoteBox, qv::Format(text, BookmarkTitle(static_cast<int>(number)), m_iCurPage + 1),
                              MSGBOX_NOTICE | MSGBOX_CLOSE_SOON});
        }
    });
    On(WM_EBK_OPEN_BM, [this](WPARAM code, LPARAM number) {
        if (const auto mark = code == kMenuChoice ? ReadMark(static_cast<int>(number)) : std::nullopt)
            GoToPage(static_cast<int>(mark->address));
    });
}

void CQV_PdfReaderDlg::OnPopMenu()
{
    if (m_popUps.IsMenuShown()) {
        m_popUps.Dismiss();
        return;
    }
    BuildMenu();
    m_popUps.ShowMenu(m_mainMenu);
}

void CQV_PdfReaderDlg::BuildMenu()
{
    const auto& offered = g_EBookUI.EBKDSP.POPMENU_SHOW_FLAG;
    m_mainMenu.RemoveAll();

    if (g_AppConfig.EBOOK.PDF_ADOPLAY == 1 && CQV_Pub::GetBkgndPlayMenu(m_musicMenu, !m_Window.HasVolumeButton()))
        m_mainMenu.AddItem(PublicText("POP_MENU", "BKGND_PLAY"), WM_PUB_BKGND_PLAY_TOGGLE, &m_musicMenu);
    if (offered[EBOOK_MENU_BOOKMARKS]) {
        BuildBookmarkMenus();
        if (m_saveMarkMenu.GetCount() > 0)
            m_mainMenu.AddItem(ReaderText("POP_MENU", "ADD_BOOK_MARK"), WM_EBK_SAVE_BM, &m_saveMarkMenu);
        if (m_openMarkMenu.GetCount() > 0)
            m_mainMenu.AddItem(ReaderText("POP_MENU", "OPEN_BOOK_MARK"), WM_EBK_OPEN_BM, &m_openMarkMenu);
    }
    if (offered[EBOOK_MENU_GOTO] || !m_console.HasButton(CONSOLE_BTN_GOTO))
        m_mainMenu.AddItem(PublicText("POP_MENU", "GOTO"), WM_EBK_GOTO);
    AddScreenItems(m_mainMenu, m_backlightMenu, m_brightnessMenu);
    if (qv::SkinOffers(qv::kOffersExit))
        m_mainMenu.AddItem(PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);
}

void CQV_PdfReaderDlg::BuildBookmarkMenus()
{
    m_saveMarkMenu.RemoveAll();
    m_openMarkMenu.RemoveAll();
    m_openMarkNumbers.clear();
    for (int number = 0; number < MarkCount(); ++number) {
        if (number > 0)
            m_saveMarkMenu.AddItem(BookmarkTitle(number), WM_EBK_SAVE_BM);
        if (ReadMark(number)) {
            m_openMarkMenu.AddItem(BookmarkTitle(number), WM_EBK_OPEN_BM);
            m_openMarkNumbers.push_back(number);
        }
    }
}

void CQV_PdfReaderDlg::OnMenuChoice()
{
    const CQV_PopMenuData* menu = m_popUps.ActiveMenu();
    if (POPMENU_ITEM item; menu && menu->GetFocusedItem(item)) {
        const int index = menu->GetFocusedItemID();
        if (item.ID == WM_EBK_OPEN_BM)
            PostMessage(WM_EBK_OPEN_BM, kMenuChoice, m_openMarkNumbers[index]);
        else if (item.ID == WM_EBK_SAVE_BM)
            PostMessage(WM_EBK_SAVE_BM, kMenuChoice, index + 1);
        else if (item.ID == WM_PUB_VOLUME_MENU_ITEM)
            PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
        else if (!RunDeviceChoice(m_hWnd, item.ID, index))
            PostMessage(item.ID);
    }
    m_popUps.Dismiss();
}

EBOOK_MARK_RECORD CQV_PdfReaderDlg::CurrentMark() const
{
    const auto page = static_cast<DWORD>(m_iCurPage);
    return {.address = page, .line = page, .textSize = static_cast<DWORD>(m_decoder.PageCount()), .rotated = m_turned};
}

std::optional<EBOOK_MARK_RECORD> CQV_PdfReaderDlg::ReadMark(int number) const
{
    return number < MarkCount() ? ReadFolderMark(m_path, kFirstSlot + number) : std::nullopt;
}

bool CQV_PdfReaderDlg::SaveMark(int number)
{
    if (number >= MarkCount())
        return false;
    CleanFolderMarks(CQV_FileName::GetDirFromPath(m_path));
    return SaveFolderMark(m_path, kFirstSlot + number, CurrentMark());
}

void CQV_PdfReaderDlg::FindResumePage()
{
    const auto left = ReadMark(0);
    const EBOOK_MARK_RECORD now = CurrentMark();
    if (!left || left->textSize != now.textSize || left->rotated != now.rotated || left->address == 0
        || left->address >= now.textSize)
        return;
    m_resumePage = static_cast<int>(left->address);
    qv::Log("CQV_PdfReaderDlg:: m_iCurPage %d\r\n", *m_resumePage);
}
