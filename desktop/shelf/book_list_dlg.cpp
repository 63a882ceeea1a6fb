/*
 * Shows the folders and books of the e-book directory as a list with covers, on a window that
 * slides in and out. OnOpen and OnPrevDir move between folders through LoadBookList, which keeps
 * m_books and the list control in step, so that an item's index means the same in both. Opening a
 * book starts the reader and sets m_readerStarted; until the window is painted again,
 * HandleMessage and OnOpen then leave input alone. If that painting has to be put off, a countdown
 * run by OnTimer makes up for it.
 */
#include "desktop/shelf/book_list_dlg.h"

#include "apppub/pub/screen/skin_bitmap.h"
#include "core/graphics/image.h"
#include "core/graphics/picture.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/images.h"
#include "desktop/launch/programs.h"
#include "desktop/main_ui.h"
#include "desktop/texts.h"
#include "platform/text/case.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr std::string_view kLogTag = "EBOOK";
// It has no place on the stack of dialogs: it slides in under the pen.
constexpr qv::DialogTraits kTraits{.name = "CQV_EBookListDlg",
                                   .title = u"CQV_EBookListDlg",
                                   .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS,
                                   .yieldsToMusic = true};
constexpr UINT kOpen = 33299;
constexpr UINT kRedraw = 33304;
static_assert(kOpen == 0x8213);
static_assert(kRedraw == 0x8218);
constexpr UINT kUpdateTimer = 100;
constexpr DWORD kRedrawDelayMs = 2000;

} // namespace

CQV_DsktpBookListDlg::CQV_DsktpBookListDlg(ShelfSlide& slide) : Shelf(kTraits, 0, kLogTag), m_slide(slide)
{
    OnClick(kOpen, [this] { OnOpen(); });
    OnClick(WM_PUB_PREV_DIR, [this] { OnPrevDir(); });
    // Dropped, not put off, while a slide is prepared.
    On(kRedraw, [this] {
        if (!m_slide.IsSlidePrepared())
            Redraw();
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        // The list gives up its temporary memory before another dialog opens over it.
        m_ListCtrl.FreeTempMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

void CQV_DsktpBookListDlg::DrawBackground()
{
    // At its own size from the corner: what it leaves uncovered stays unpainted.
    if (auto picture = qv::Picture::FromFile(CQV_Pub::GetUiPath(BMP_DIR, u"EbkLst_Bkgnd.bmp")))
        CQV_Image::DrawImage(m_bkgndDC.GetHdc(), *picture, RECT::At({0, 0}, picture->Size()), IMAGE_FIT_STRETCH);
}

bool CQV_DsktpBookListDlg::InitContent()
{
    ShowWindow(SW_HIDE);
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    // The control has to exist before the books are loaded, as LoadBookList sets its item count
    // and focus.
    if (!Step("InitListCtrl", InitListCtrl()))
        return false;
    ReloadBookList();
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    return true;
}

bool CQV_DsktpBookListDlg::InitListCtrl()
{
    // The label picture is optional: its result is not checked here, and DrawItem tests it before
    // use. The other three are required.
    qv::LoadSkinBitmap(m_labelImage, u"EbkLst_TxtBk");
    if (!qv::LoadSkinBitmap(m_focusImage, u"EbkLst_ItemBk") || !qv::LoadSkinBitmap(m_lineImage, u"EbkLst_LineBk")
        || !qv::LoadSkinBitmap(m_bookImage, u"EbkLst_DefBook"))
        return false;

    auto& ui = g_PubUI.EBOOK_LIST;
    // Writes to the shared layout, not to a copy: a configured width of 80 under a label 96 wide
    // becomes 96 there. Repeating it changes nothing.
    ui.TXT_BK_SIZE.cx = std::max<LONG>(ui.TXT_BK_SIZE.cx, m_labelImage.Data().Width);
    const int lineHeight = m_lineImage.Data().Height;
    const LISTCTRL_PARAM param{
        .hBkgndDC = m_bkgndDC.GetHdc(), .ItemCY = lineHeight, .Mode = LISTCTRL_ICON_TOP, .Rect = ContentRect()};
    const LISTCTRL_ADVPM look{
        .Margins = {ui.XMARGIN, ui.XMARGIN, 0, 0, ui.YMARGIN[kMarginAbove], ui.YMARGIN[kMarginBelow]},
        .IconYMargin = ui.CONTENT_YMARGIN,
        .TextXMargin = ui.TXT_XMARGIN,
        .MarginsGiven = true,
        .ImagesGiven = true,
        .SelItemImage = &m_focusImage.Data(),
        .RowImage = &m_lineImage.Data()};
    if (!m_ListCtrl.Create(m_hWnd, param, &look))
        return false;
    m_ListCtrl.AttachMessage(kOpen);
    m_ListCtrl.DisableDoubleClick();
    m_ListCtrl.SetEmptyPicture(g_hMainResDLL, IDB_SHELF_EMPTY);
    m_ListCtrl.SetEmptyText(qv::desktop::MainText("SHELF", "NO_BOOKS"), qv::desktop::MainText("SHELF", "NO_BOOKS_HOW"));
    m_ListCtrl.SetTextColor(ui.TXT_PARAM.color, ui.TXT_PARAM.color);
    m_ListCtrl.SetTextFontSize(ui.TXT_PARAM.fontSize, ui.TXT_PARAM.fontSize);
    m_ListCtrl.SetTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
    return m_ListCtrl.SetMultiColumnParam({ui.COLUMN_NUM, lineHeight, m_bookImage.Data().Bounds().Size()});
}

// Any dragging is stopped first, since the items it moves are about to go. The directory is
// expected with its separator at the end.
void CQV_DsktpBookListDlg::LoadBookList(std::u16string_view dir, std::u16string_view nameToFocus)
{
    m_ListCtrl.StopAutoDraging();
    m_books.RemoveAll();
    m_books.Load(CQV_FileManage::GetLegalDir(dir, true) + u"*.*", FILE_TYPE_TEXT, FILE_SORT_BY_NAME);
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(m_books.GetCount());
    // A name that is not found, as when none is given, puts the focus on the first item.
    m_ListCtrl.SetFocItem(std::max(m_books.Find(nameToFocus), 0));

    const bool atTop = qv::EqualsNoCase(dir, CQV_Pub::GetAppDir(EBOOK_DIR));
    m_Window.SetTitleText(atTop ? GetAppTitle(APP_ID_EBOOK)
                                : CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(dir)));
}

bool CQV_DsktpBookListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    if (item.Part == LISTCTRL_PART_TEXT)
        return CQV_FileManage::DrawFileNameItem(surface, item, m_books);

    const HDC dc = surface.GetHdc();
    if (m_labelImage.IsValid()) {
        const auto& ui = g_PubUI.EBOOK_LIST;
        // The label stands on the lower edge of the row. The cover starts CONTENT_YMARGIN below
        // the row's top, so with a cover at 100, a margin of 10, a row of 160 and a label of 30,
        // the label runs from 220 to 250.
        RECT label = item.Rect.Centered({ui.TXT_BK_SIZE.cx, 0});
        label.bottom = item.Rect.top - ui.CONTENT_YMARGIN + m_lineImage.Data().Height;
        label.top = label.bottom - m_labelImage.Data().Height;
        CQV_Image::FillAlphaBitmap(dc, m_labelImage.Data(), label);
    }
    CQV_Image::DrawAlphaBitmap(dc, m_bookImage.Data(), item.Rect);
    // All books have one cover, so this is what tells a folder from a book.
    return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect.Centered(g_PubUI.FILMNG.TYPE_ICON_SIZE),
                                            m_books.GetFileTypeIconByID(item.Index));
}

qv::Countdown CQV_DsktpBookListDlg::RedrawWait()
{
    qv::Countdown wait;
    // The first tick can come right after the start, so one more interval is added to keep the
    // wait from falling short of kRedrawDelayMs.
    wait.Start(g_AppConfig.UI_UPDATE_TIME + kRedrawDelayMs);
    return wait;
}

void CQV_DsktpBookListDlg::EraseBkgnd()
{
    // Paints only when this window, or one whose parent it is, has the foreground. Otherwise the
    // painting is put off and the countdown begins anew.
    if (!IsForeground() && ::GetParent(GetForegroundWindow()) != m_hWnd) {
        qv::LogTagged(kLogTag, "CQV_EBookListDlg::OnEraseBkgnd: GetForegroundWindow() != this->m_hWnd!\r\n", {});
        m_redrawCountdown = RedrawWait();
        return;
    }
    Redraw();
    m_redrawCountdown.Stop();
    // Reads and clears the flag in one step, so the end of a program is acknowledged once for each
    // start.
    if (std::exchange(m_readerStarted, false))
        AcknowledgeProgramEnd();
}

void CQV_DsktpBookListDlg::OnTimer(UINT)
{
    // Tick stands first so that the countdown goes on whatever the other two conditions say.
    if (m_redrawCountdown.Tick(g_AppConfig.UI_UPDATE_TIME) && IsForeground() && !CQV_Pub::IsReturningHome()) {
        qv::LogTagged(kLogTag, "Warning! CQV_EBookListDlg::OnTimer: Auto EraseBkgnd!\r\n", {});
        // Cleared before the painting, which therefore does not acknowledge a program's end on
        // this path. Input is taken again from here on.
        m_readerStarted = false;
        OnEraseBkgnd();
    }
}

bool CQV_DsktpBookListDlg::HandleMessage(MSG& msg)
{
    if (m_readerStarted)
        return false;
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    // The slide is asked first; the list sees only what it does not take.
    return FollowSlide(msg) || m_ListCtrl.PreTranslateMessage(msg);
}

bool CQV_DsktpBookListDlg::FollowSlide(const MSG& msg)
{
    // The press is noted and still goes on to the list, because only the movement shows whether a
    // slide or a scroll was meant.
    if (msg.message == WM_LBUTTONDOWN)
        m_slide.BeginSlideTracking(PointFromLParam(msg.lParam));
    if (msg.message == WM_MOUSEMOVE)
        return m_slide.TrackSlide(PointFromLParam(msg.lParam));
    if (msg.message != WM_LBUTTONUP || !m_slide.EndSlide())
        return false;
    // The list saw the press but will not see this release, so its starting point is reset here.
    m_ListCtrl.ResetBeginPos(false);
    return true;
}

void CQV_DsktpBookListDlg::OnCloseWnd(LPARAM)
{
    // The window stays for the next swipe; the slide owns it.
    m_ListCtrl.StopAutoDraging();
    if (m_slide.GetCurScreen() == Side::Shelf)
        m_slide.SlideScreen();
}

void CQV_DsktpBookListDlg::OnOpen()
{
    if (m_readerStarted || !m_ListCtrl.HasFocItem())
        return;
    const int item = m_ListCtrl.GetFocItemID();
    if (m_books.GetFileTypeByID(item) == FILE_TYPE_FOLDER) {
        LoadBookList(m_books.GetFullPathByID(item) + CQV_FileName::kSeparator);
        Redraw();
        return;
    }
    CQV_Pub::PrintMemoryInfo(u"Start EBook App");
    // Takes the result of the start, so a reader that fails to start does not lock the list.
    m_readerStarted = RunInbuiltApp(APP_ID_EBOOK, m_books.GetFullPathByID(item));
}

void CQV_DsktpBookListDlg::OnPrevDir()
{
    // From "Books\Novels\" this gives "Books\Novels" and then "Books\", and "Novels" gets the
    // focus there. In the topmost folder the parent lies outside the e-book directory, and the
    // window closes instead.
    const std::u16string left = CQV_FileName::GetPathFromDir(m_books.GetCurDir());
    const std::u16string parent = CQV_FileName::GetDirFromPath(left);
    if (!CQV_FileManage::IsInside(parent, CQV_Pub::GetAppDir(EBOOK_DIR))) {
        PostClose();
        return;
    }
    LoadBookList(parent, CQV_FileName::GetFileNameFromPath(left));
    Redraw();
}
