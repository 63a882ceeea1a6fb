/*
 * Fills a fixed grid of thumbnail cells on a worker thread while the list's thread draws from it.
 * SetState stops any pass, changes the listing or the visible items, and wakes the worker. Run
 * then makes one pass: BeginPass claims it, the plan gives the order, and DecodeOnePicture finds a
 * cell for each item and draws it. The slot and item tables point at each other and must agree, so
 * m_tableLock covers their changes. DrawItem looks an item up there and copies its cell or a
 * placeholder.
 */
#include "pictures/list/pic_osd_decode.h"

#include "apppub/media/jpeg_api.h"
#include "apppub/pub/files/file_manage.h"
#include "core/graphics/image.h"
#include "core/lists/list_ctrl.h"
#include "core/util/log.h"
#include "pictures/images.h"
#include "pictures/messages.h"
#include "pictures/picbrw_ui.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"
#include "skeleton/program.h"

#include <algorithm>

namespace {

constexpr int kBorder = 1;
/// Below the normal priority, so that the list stays quick.
constexpr int kWorkerPriority = 253;

// Width goes in the low word and height in the high word: 640 x 480 gives 0x01E00280. GetPicSize
// takes it apart again.
DWORD PackedSize(LONG width, LONG height)
{
    return static_cast<DWORD>(width & 0xFFFF) | static_cast<DWORD>(height & 0xFFFF) << 16;
}

} // namespace

CQV_PicOsdDecode::~CQV_PicOsdDecode()
{
    // The worker's function holds `this`, so it has to end before the members it uses are
    // destroyed.
    StopThread();
}

bool CQV_PicOsdDecode::Init(HWND listWindow)
{
    const auto& ui = g_PicBrwUI.PICLST;
    m_cell = ui.PIC_SIZE;
    // At least one column and one line, since CellOf divides by the column count and the surface
    // needs some area.
    m_grid = {std::max<int>(ui.PIC_COLUMN_NUM, 1), std::max<int>(ui.PIC_BUFFER_LINE, 1), ui.PIC_PREV_BUF_LINE};
    if (!m_PicBuffHDC.Create(listWindow, m_grid.columns * m_cell.cx, m_grid.bufferLines * m_cell.cy,
                             "CQV_PicOsdDecode::Init/m_PicBuffHDC"))
        return false;
    m_slots.assign(m_grid.Slots(), -1);
    if (!qv::Succeeded(m_worker.Start(
                           "CQV_PicOsdDecode: Wait DecodeThread", [this] { Run(); }, kWorkerPriority),
                       "CQV_PicListDlg::Init: CreateThread return NULL!\r\n"))
        return false;
    // Set last, because IsInit tests it: after a failed Init, SetState still refuses every
    // command. The worker may already run, but finds PICDEC_IDLE and waits.
    m_window = listWindow;
    return true;
}

void CQV_PicOsdDecode::StopThread()
{
    if (m_worker.IsRunning())
        m_worker.Stop();
}

void CQV_PicOsdDecode::Pause()
{
    {
        // The lock is released before the wait, because DecodePictures needs it to clear m_busy;
        // holding it here would leave both threads waiting for each other.
        const std::lock_guard handshake(m_handshake);
        m_state = PICDEC_PAUSE;
    }
    PUB_WaitForStopAnimation(m_busy);
}

bool CQV_PicOsdDecode::SetState(PICDEC_STATE command, const CQV_FileManage* listing, CQV_ListCtrl* list)
{
    // A finished pass puts the state back to PICDEC_IDLE, so RESUME can be given again for the
    // next scroll position. CLEAR is never stored as a state, so it can be repeated too.
    if (!IsInit() || m_state == command)
        return false;
    switch (command) {
    case PICDEC_PAUSE:
        Pause();
        break;
    case PICDEC_RESUME:
        Pause();
        // The visible items are written before the state changes, since the worker may begin its
        // pass and read them as soon as the state allows it.
        TakeVisibleItems();
        m_state = PICDEC_RESUME;
        m_worker.Wake();
        break;
    case PICDEC_CLEAR:
        Pause();
        Reset();
        m_state = PICDEC_IDLE;
        break;
    case PICDEC_ATTACH:
        // Tested before Pause, so a call without a listing or list leaves a running pass alone.
        if (!listing || !list)
            return false;
        Pause();
        Reset();
        m_listing = listing;
        m_list = list;
        {
            const std::lock_guard lock(m_tableLock);
            // Folders get entries too, so a list index serves directly as the table index; theirs
            // just stay without a slot.
            m_itemSlots.assign(listing->GetCount(), kNoSlot);
            m_itemSizes.assign(listing->GetCount(), 0);
        }
        TakeVisibleItems();
        m_state = PICDEC_ATTACH;
        m_worker.Wake();
        break;
    default:
        return false;
    }
    return true;
}

void CQV_PicOsdDecode::TakeVisibleItems()
{
    if (!m_list)
        return;
    auto& [first, second, last] = m_visible;
    // With one column the second row has no separate meaning. Making it equal to the first turns
    // the visible items into a single run in PlanThumbOrder.
    m_list->GetVisibleItemID(&first, &second, &last);
    if (m_grid.columns == 1)
        second = first;
}

// Call it only after Pause, as a pass uses these pointers and tables without the lock. The item
// tables become empty, so every index is refused until the next ATTACH; m_slots keeps its length,
// because the cells remain.
void CQV_PicOsdDecode::Reset()
{
    const std::lock_guard lock(m_tableLock);
    m_listing = nullptr;
    m_list = nullptr;
    m_itemSlots.clear();
    m_itemSizes.clear();
    std::ranges::fill(m_slots, -1);
}

void CQV_PicOsdDecode::Run()
{
    while (!m_worker.StopRequested()) {
        // The state is looked at before waiting, so a command given before the thread got here is
        // still carried out.
        if (BeginPass())
            DecodePictures();
        if (!m_worker.WaitForWork())
            break;
    }
}

bool CQV_PicOsdDecode::BeginPass()
{
    const std::lock_guard handshake(m_handshake);
    if (m_state != PICDEC_RESUME && m_state != PICDEC_ATTACH)
        return false;
    // With no pictures the command is dropped and m_busy stays false, so the next command has
    // nothing to wait for.
    if (!m_listing || !m_list || m_listing->GetFileCount() == 0) {
        m_state = PICDEC_IDLE;
        return false;
    }
    m_busy = true;
    return true;
}

void CQV_PicOsdDecode::DecodePictures()
{
    const qv::pictures::ThumbList list{m_listing->GetFolderCount(), m_listing->GetFileCount()};
    const auto [first, second, last] = m_visible;
    // Kept in a member because DecodeOnePicture asks it which occupied slots may be taken over.
    m_ranges = qv::pictures::PlanThumbRanges(m_grid, list, first);
    qv::Log("DecodePictures::FirstVisible: %d, Range1: %d~%d, Range2: %d~%d!\r\n", first, m_ranges.first.first,
            m_ranges.first.second, m_ranges.second.first, m_ranges.second.second);

    // The cursor moves on through the slots for the whole pass and never goes back, so the search
    // for free cells costs one walk in total.
    int cursor = 0;
    for (const int item : qv::pictures::PlanThumbOrder(m_ranges, list, first, second, last)) {
        if (item < 0) {
            PostMessage(m_window, WM_PICLST_THUMB_DONE, PICDEC_VISIBLE_DONE, 0);
            continue;
        }
        if (!DecodeOnePicture(item, cursor))
            break;
    }
    const std::lock_guard handshake(m_handshake);
    // A pause that came during the pass must stay in force, so only another state becomes idle.
    // m_busy is cleared last, under the same lock, and releases the waiting command.
    if (m_state != PICDEC_PAUSE)
        m_state = PICDEC_IDLE;
    m_busy = false;
}

RECT CQV_PicOsdDecode::CellOf(int slot) const
{
    // Slots run row by row: with 4 columns and cells of 60 x 60, slot 7 is column 3 of row 1, at
    // (180, 60).
    return RECT::At(slot % m_grid.columns * m_cell.cx, slot / m_grid.columns * m_cell.cy, m_cell.cx, m_cell.cy);
}

bool CQV_PicOsdDecode::DecodeOnePicture(int item, int& cursor)
{
    const int slots = m_grid.Slots();
    if (Stopping() || item < 0 || item >= std::ssize(m_itemSlots)) {
        cursor = slots;
        return false;
    }
    // Nothing to do, but the pass goes on. An item with a known size and no slot has lost its cell
    // to another and is decoded again.
    if (m_itemSlots[item] != kNoSlot || m_itemSizes[item] == kCannotShow)
        return true;

    // A free slot, or one whose item is no longer wanted.
    for (; cursor < slots; ++cursor) {
        const int holder = m_slots[cursor];
        if (holder < 0 || !m_ranges.Holds(holder))
            break;
    }
    // Every remaining slot holds a wanted item, so later items could find no place either and the
    // pass ends.
    if (cursor >= slots)
        return false;
    const int slot = cursor;
    if (const int holder = m_slots[slot]; holder >= 0) {
        // The old holder gives up the cell before anything is drawn in it, so the list shows a
        // placeholder for it, not another picture. Its size stays known.
        const std::lock_guard lock(m_tableLock);
        m_itemSlots[holder] = kNoSlot;
        m_slots[slot] = -1;
    }

    qv::Log("DecodeOnePicture: %d!\r\n", item);
    const std::u16string path = m_listing->GetCurDir() + m_listing->GetFileNameByID(item);
    const RECT cell = CellOf(slot);
    // Wipes the previous picture, which would show round a smaller one. The lock is not held while
    // the file is read and drawn, so the list can go on drawing other cells.
    FillRect(m_PicBuffHDC.GetHdc(), cell, g_PicBrwUI.PICLST.BKGND_CL);
    DWORD size = 0;
    const bool drawn = m_listing->GetFileSizeByID(item) < kLargestFile && DrawThumbnail(path, cell, size);
    // A result that comes after a stop is dropped: the slot stays free and the item is not marked
    // as one that cannot be shown, so a later pass tries it again. The next call ends the pass.
    if (Stopping())
        return true;

    const std::lock_guard lock(m_tableLock);
    if (drawn) {
        m_itemSlots[item] = static_cast<WORD>(slot);
        m_itemSizes[item] = size;
        m_slots[slot] = item;
    } else {
        m_itemSizes[item] = kCannotShow;
        qv::Log("CQV_PicOsdDecode::DecodeOnePicture: Not support file(%d, %s)\r\n", item, path);
    }
    // Posted after a failure as well, since the item's placeholder has changed.
    PostMessage(m_window, WM_PICLST_THUMB_DONE, PICDEC_ITEM_DONE, item);
    return true;
}

bool CQV_PicOsdDecode::DrawThumbnail(std::u16string_view path, const RECT& cell, DWORD& size)
{
    const HDC dc = m_PicBuffHDC.GetHdc();
    if (CQV_JpegAPI::IsJpegFile(path)) {
        ImageInfo info;
        const qv::OwnedBitmap bitmap(CQV_JpegAPI::LoadHBMPFromFileWithScale(path, &info, m_cell.cx, m_cell.cy, true));
        if (bitmap) {
            const qv::PixelView pixels = GetBitmapPixels(bitmap);
            // The bitmap is centred in the cell: 60 pixels of width in a cell of 100 leave 20 on
            // each side.
            const LONG w = std::min<LONG>(info.Width, m_cell.cx), h = std::min<LONG>(info.Height, m_cell.cy);
            const RECT to = RECT::At(cell.left + (m_cell.cx - w) / 2, cell.top + (m_cell.cy - h) / 2, w, h);
            qv::DrawPixels(dc, to, pixels.Crop(RECT::At(0, 0, info.Width, info.Height)));
            // The tile size is recorded here, not the width and height of the scaled bitmap that
            // was just drawn.
            size = PackedSize(info.TileWidth, info.TileHeight);
            return true;
        }
    }
    // Other formats come here, and so does a JPEG whose scaled loading gave no bitmap.
    ImageInfo info;
    if (!CQV_Image::LoadImageFromFile(dc, cell, path, &info, IMAGE_FIT_DEFAULT))
        return false;
    size = PackedSize(info.Width, info.Height);
    return true;
}

int CQV_PicOsdDecode::SlotOf(int index) const
{
    const std::lock_guard lock(m_tableLock);
    if (index < 0 || index >= std::ssize(m_itemSlots) || m_itemSlots[index] == kNoSlot)
        return -1;
    return m_itemSlots[index];
}

// Call it between passes, because a pass keeps item numbers while it reads files. Removing item 5
// frees its slot, and the slot of item 8 now names item 7; the pixels stay where they are.
bool CQV_PicOsdDecode::RemoveItem(int index)
{
    const std::lock_guard lock(m_tableLock);
    if (index < 0 || index >= std::ssize(m_itemSlots))
        return false;
    m_itemSlots.erase(m_itemSlots.begin() + index);
    m_itemSizes.erase(m_itemSizes.begin() + index);
    for (int& item : m_slots) {
        if (item == index)
            item = -1;
        else if (item > index)
            --item;
    }
    return true;
}

bool CQV_PicOsdDecode::GetPicSize(int index, int& width, int& height) const
{
    width = height = 0;
    const std::lock_guard lock(m_tableLock);
    if (index < 0 || index >= std::ssize(m_itemSizes))
        return false;
    const DWORD size = m_itemSizes[index];
    // Both special values count as unknown, and the caller gets zeros with the false.
    if (size == 0 || size == kCannotShow)
        return false;
    width = static_cast<int>(size & 0xFFFF);
    height = static_cast<int>(size >> 16);
    return true;
}

const CQV_MemHDC* CQV_PicOsdDecode::Placeholder(bool unsupported)
{
    CQV_MemHDC& surface = unsupported ? m_UnSupportedPicHDC : m_UndecodedPicHDC;
    // Each placeholder is made when first needed and then kept. A failed Create gives null, and
    // DrawItem returns false.
    if (!surface.IsValid()) {
        if (!surface.Create(m_cell.cx, m_cell.cy,
                            unsupported ? "CQV_PicOsdDecode::Init/m_UnSupportedPicHDC"
                                        : "CQV_PicOsdDecode::Init/m_UndecodedPicHDC"))
            return nullptr;
        surface.Clean(g_PicBrwUI.PICLST.BKGND_CL);
        CQV_Image::LoadImageFromRes(surface.GetHdc(), unsupported ? IDB_PIC_UNSUPPORTED : IDB_PIC_UNDECODED,
                                    surface.Bounds(), g_hAppResDLL);
    }
    return &surface;
}

bool CQV_PicOsdDecode::DrawItem(HDC target, const LISTCTRL_ITEM& item)
{
    DWORD size = 0;
    {
        // The lock covers only this copy: SlotOf takes it again below, and a std::mutex must not
        // be locked twice by one thread.
        const std::lock_guard lock(m_tableLock);
        if (item.Index < 0 || item.Index >= std::ssize(m_itemSizes))
            return false;
        size = m_itemSizes[item.Index];
    }
    if (!item.Focused) {
        // The skin's ground: the cells stand apart without a line of pure black, which overlays leave out, and
        // without a dark line round every picture in a light skin.
        const COLORREF frame = g_PicBrwUI.PICBRW.BKGND_CL;
        const RECT& r = item.Rect;
        for (const RECT& edge :
             {RECT{r.left, r.top, r.right, r.top + kBorder}, RECT{r.left, r.bottom - kBorder, r.right, r.bottom},
              RECT{r.left, r.top, r.left + kBorder, r.bottom}, RECT{r.right - kBorder, r.top, r.right, r.bottom}})
            FillRect(target, edge, frame);
    }

    const RECT inner = item.Rect.Inflated(-kBorder, -kBorder);
    if (const int slot = SlotOf(item.Index); slot >= 0) {
        const RECT cell = CellOf(slot);
        return BitBlt(target, inner.left, inner.top, inner.Width(), inner.Height(), m_PicBuffHDC.GetHdc(), cell.left,
                      cell.top);
    }
    // An item whose size is known but whose slot was taken over also gets the undecoded
    // placeholder.
    const CQV_MemHDC* placeholder = Placeholder(size == kCannotShow);
    return placeholder
           && BitBlt(target, inner.left, inner.top, inner.Width(), inner.Height(), placeholder->GetHdc(), 0, 0);
}
