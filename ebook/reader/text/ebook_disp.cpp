/*
 * Sets up the frame and the text display for a file or an EPUB chapter, gives them the reader's
 * settings, and scrolls the text by itself. InitWindow comes first, as it stores the window that
 * InitTextDisp creates the display in; OnInitDialog then opens the text. m_opened links the steps:
 * it is cleared whenever the display is rebuilt or closed, and while it is false no position is
 * kept and nothing scrolls.
 */
#include "ebook/reader/text/ebook_disp.h"
#include "ebook/reader/texts.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/text/font.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/epub_book.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/bookmarks.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"

using namespace qv::ebook;

CQV_EBookDisp::CQV_EBookDisp(const TextSource& source)
    : m_files(source.files), m_book(source.book), m_index(source.index), m_menuLines(g_EBookUI.EBKDSP.POPMENU_MAX_LINE)
{
    m_mark.SetBookMark(source.mark);
    // Folders come before files in the list, so the index is held between the first file and the
    // last entry. With 3 folders among 10 entries, 1 becomes 3 and 12 becomes 9. Without any file
    // the result is no valid entry, and OnInitDialog refuses to start.
    if (!m_book)
        m_index = std::max(m_files.GetFolderCount(), std::min(m_index, m_files.GetCount() - 1));
}

bool CQV_EBookDisp::IsTurned() const
{
    return qv::ebook::IsTurned(g_EBookSet.ROTATE_MODE);
}

bool CQV_EBookDisp::IsMarkup(int index) const
{
    return m_files.GetFileTypeIconByID(index) == FILE_ICON_HTML;
}

std::u16string CQV_EBookDisp::BookPath() const
{
    return m_book ? m_book->GetEpubFilePath() : m_files.GetFullPathByID(m_index);
}

bool CQV_EBookDisp::InitWindow(HWND window, HDC background, ICON_BAR_MODE mode)
{
    m_hWnd = window;
    if (!InitReadingFrame(m_Window, window, background, IsTurned(), mode))
        return false;
    m_Window.SetIconBarText(BarText(CQV_FileName::GetFileNameFromPath(BookPath())));
    // The page number has two possible places. A PAGE_FLAG of 0 leaves no room for it in the text
    // display, so the box in the frame is set up instead. Reading goes on even if that fails.
    if (g_EBookUI.EBKDSP.PAGE_FLAG == 0)
        qv::Succeeded(m_pageBox.Init(m_Window, IsTurned()),
                      "CQV_EBookDisp::OnInitDialog: InitPageGnd() return FALSE!\r\n");
    return true;
}

bool CQV_EBookDisp::InitTextDisp(TXTDSP_PARAM param, const TXTDSP_ADVPM& layout)
{
    const auto& ui = g_EBookUI.EBKDSP;
    // Chapters and markup files are handed over as Unicode text from memory; other files are read
    // by the display itself. ShowsPlainText later tells the two apart by this type, and with it
    // whether the pen can be used.
    param.dwType = m_book || IsMarkup(m_index) ? TXTDSP_TYPE_BUFF_BM | TXTDSP_CODE_UNICODE : TXTDSP_TYPE_FILE;
    if (!ui.SHOW_SCROLL_BAR)
        param.dwType |= TXTDSP_SCRBAR_NEVER;
    param.crText = g_EBookSet.FontColor();
    param.byFontID = g_EBookSet.FontSize();
    param.nPageInfoCY = ui.PAGE_FLAG;
    param.dwPageInfoFormat = DT_CENTER | DT_VCENTER;
    param.byPageInfoFontID = ui.PAGE_FSIZE[kTextDispPageFont];
    const DECODER_PARAM decoder{WM_EBK_DECODE_STEP, ui.DEC_BLOCK_SIZE, ui.MAX_DEC_LINE_NUM};

    // Cleared before the old display goes, so that a failing Create leaves no position that
    // CurrentPosition would take for real. The pen is switched off too, also when the display is
    // rebuilt because the screen has turned.
    m_opened = false;
    g_EBookSet.penMode = false;
    m_TextDisp.Destroy();
    if (!m_TextDisp.Create(m_hWnd, param, &decoder, &layout))
        return false;

    m_TextDisp.SetCodePage(g_EBookSet.CodePage());
    m_TextDisp.SetReplaceInfo(ui.REPLACE_WORDS);
    m_TextDisp.SetYGapID(IsTurned());
    m_TextDisp.AttachMessage(WM_EBK_TEXT_NOTIFY);
    m_TextDisp.SetBkPlayPageSleep(ui.PAGE_SLEEP_TIME);
    m_TextDisp.SetSlideTurnPage(g_EBookSet.SLIDE_TURN_PAGE);
    m_TextDisp.SetTurnPageAnimation(g_EBookSet.TURN_PAGE_ANI);
    m_TextDisp.SetMinTurnPageDelay(ui.PAGE_MIN_DELAY);
    m_TextDisp.SetReverse(ui.SUPPORT_EDICT && g_AppConfig.SUPPORT_TOUCH);
    return true;
}

bool CQV_EBookDisp::OnInitDialog()
{
    if (m_book ? m_book->GetTotal() == 0 : m_files.GetFileCount() == 0) {
        qv::Log("CQV_EBookDisp::OnInitDialog: Wrong parameter: No file in the list!\r\n");
        return false;
    }
    ResumeAutoScroll();
    return m_book ? OpenFirstChapter() : OpenFirstFile();
}

void CQV_EBookDisp::OnClose()
{
    // This must come before m_opened is cleared and the display destroyed, as both the position
    // and the pen's strokes are taken from the display.
    KeepWhereItWasLeft();
    if (UsesCentralStore() && !g_NotebookMode)
        g_EBookSet.LAST_LIST_DIR = CQV_FileName::GetDirFromPath(g_EBookSet.LAST_PLAY_PATH);
    m_opened = false;
    m_TextDisp.Destroy();
    // Also lets the device go to standby by itself again.
    SetAutoScroll(false);
}

void CQV_EBookDisp::DrawPageNumber(HDC dc)
{
    if (m_TextDisp.NeedDrawPageInfo())
        m_TextDisp.UpdatePageInfo(dc, m_TextDisp.GetCurLineID());
    else if (m_opened)
        m_pageBox.Draw(dc, m_Window, m_TextDisp.GetCurPageID(), m_TextDisp.GetTotalPageNum());
}

void CQV_EBookDisp::ApplySettings(bool newFontSize)
{
    // Handed back to the caller through Result.
    m_settingsChanged = true;
    CQV_Font::PrintHighFreqCharToMem(m_hWnd, g_EBookSet.FontSize());
    m_TextDisp.ChangeFontInfo(g_EBookSet.FontColor(), g_EBookSet.FontSize(), newFontSize);
    ApplyPen();
}

void CQV_EBookDisp::SetFontSizeId(DWORD id)
{
    g_EBookSet.FONT_SIZE_ID = id;
    ApplySettings(true);
}

void CQV_EBookDisp::ApplyPen()
{
    // The pen writes on plain text files alone; chapters and markup text leave here.
    if (!g_AppConfig.SUPPORT_EBOOK_POSTIL || !ShowsPlainText())
        return;
    m_TextDisp.SetPostilShow(g_EBookSet.POSTIL_SHOW);
    m_TextDisp.SetPostilState(g_EBookSet.penMode);
    // The ids count from 0 and pen widths from 1, so id 0 gives a width of 1.
    m_TextDisp.SetPenParam(g_EBookSet.PEN_SIZE_ID + 1, EBOOK_COLOR_TABLE[g_EBookSet.PEN_COLOR_ID]);
    // The pen mode may just have changed, and the bar's text depends on it.
    m_Window.SetIconBarText(BarText(CQV_FileName::GetFileNameFromPath(BookPath())), true);
}

std::u16string CQV_EBookDisp::BarText(std::u16string_view name) const
{
    // While the pen writes, a touch draws instead of turning the page: the bar says so all the time.
    const bool writing = g_AppConfig.SUPPORT_EBOOK_POSTIL && g_EBookSet.penMode && ShowsPlainText();
    return writing ? qv::Format(u"%s  ·  %s", name, qv::ebook::ReaderText("MESSAGE", "PEN_MODE_ON"))
                   : std::u16string(name);
}

void CQV_EBookDisp::SetAutoScroll(bool on)
{
    m_autoScroll = on;
    m_TextDisp.ResetLastUpdateTick();
    // Nobody touches the device while the text scrolls, so automatic standby stays off for exactly
    // as long as scrolling is on.
    CQV_Pub::DisableAutoStandby(on);
}

void CQV_EBookDisp::ResumeAutoScroll()
{
    SetAutoScroll(m_TextDisp.IsValid() && g_EBookSet.ScrollInterval() != 0);
}

void CQV_EBookDisp::AutoScroll()
{
    if (!m_autoScroll || !m_opened || !m_TextDisp.NeedAutoScroll(g_EBookSet.ScrollInterval()))
        return;

    const DWORD before = m_TextDisp.GetCurLineID();
    if (g_EBookSet.SCROLL_TYPE == EBOOK_SETTING::kScrollByLine)
        m_TextDisp.DispNextLine();
    else
        m_TextDisp.DispNextPage(false);
    // A step that leaves the line where it was means that the text has ended. Scrolling then
    // stops, which also allows standby again.
    if (m_TextDisp.GetCurLineID() == before)
        SetAutoScroll(false);
    if (!CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        CQV_Pub::PrintMemoryInfo();
}
