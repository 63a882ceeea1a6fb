/*
 * Starts the reader, lets one instance run, and picks between opening a book and showing the list.
 * Begin takes the mutex and the command line, and Run acts on that line and saves the settings
 * when reading is over. The notebook is the same program with another folder and a global flag.
 */
#include "ebook/reader/ebook_app.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/text/font.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/list/list_dlg.h"
#include "ebook/reader/reading.h"
#include "platform/kernel/error.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "skeleton/program.h"

int CQV_EBookApp::InitInstance()
{
    return qv::RunProgram({
        .name = u"CQV_EBookApp",
        .begin = [this] { return Begin(); },
        .yieldsToMusic = true,
        .resources = {RES_DIR, u"Res_EBook.dll"},
        .layout = {u"EBookUI.ini", "EBKLST", "LIST_CX_PER", EBook_LoadUI},
        .loadSettings = [] { EBook_LoadAppSetting(g_EBookSet); },
        .language = u"EBookLang.ini",
        .run = [this] { Run(); },
        .end = [this] { m_single.reset(); },
    });
}

bool CQV_EBookApp::Begin()
{
    m_single.reset(CreateMutex(false, u"QV_EBookApp"));
    // CreateMutex returns a valid handle even when the name already exists, so only the error code
    // tells a second instance. It must be read before another call changes it.
    if (m_single && GetLastError() == ERROR_ALREADY_EXISTS) {
        qv::Log("CQV_EBookApp::InitInstance: One instance is already running!\r\n");
        return false;
    }

    m_commandLine = GetCommandLine();
    g_NotebookMode = m_commandLine == g_InbuiltAppDataList[APP_ID_NOTEBOOK].wszName;
    if (g_NotebookMode)
        qv::Log("Running EBookApp as NotebookApp!\r\n");
    return true;
}

void CQV_EBookApp::Run()
{
    CQV_FileManage::MakeAppDir(g_NotebookMode ? NOTEBOOK_DIR : EBOOK_DIR);
    // A line that begins with a separator is taken as a path; anything else leads to the list.
    m_commandLine.starts_with(CQV_FileName::kSeparator) ? RunBook() : RunList();

    EBook_SaveAppSetting(g_EBookSet);
    // RememberBook sets this flag.
    if (g_AppSharedData.EBOOK_FLAG)
        CQV_Pub::PostMessageToWindow(WM_PUB_APP_EXIT);
    CQV_Pub::SavePubSetting();
    CQV_Font::StopPrintHighFreqChar();
    CQV_Font::PrintHighFreqCharToMem(0);
}

void CQV_EBookApp::RunBook()
{
    qv::Log("CQV_EBookApp:: %s!\r\n", m_commandLine);
    CQV_FileManage books;
    books.Load(CQV_FileName::GetDirFromPath(m_commandLine) + u"*.*", FILE_TYPE_TEXT,
               static_cast<FILE_SORT_TYPE>(g_AppSharedData.FILE_SORT_ID), false);
    // The whole folder is loaded so that the book is shown as an entry of its list. If it is not
    // found, the negative index becomes 0 and the first book opens.
    if (books.GetCount() != 0)
        qv::ebook::ShowBook(books, std::max(books.Find(CQV_FileName::GetFileNameFromPath(m_commandLine)), 0), 0);
}

void CQV_EBookApp::RunList()
{
    // If the last book has since been deleted, the list opens as usual.
    if (m_commandLine == u"LAST_ACCESS" && CQV_FileManage::IsExist(g_EBookSet.LAST_PLAY_PATH)) {
        qv::Log("CQV_EBookApp::PlayLastPath: %s!\r\n", g_EBookSet.LAST_PLAY_PATH);
        g_ReopenLast = REOPEN_ASKED;
    }
    CQV_EBookListDlg().DoModal();
}
