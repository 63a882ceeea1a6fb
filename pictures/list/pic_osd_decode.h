// Makes the thumbnails of the picture list. A fixed number of them live in the cells ("slots") of one
// surface; a worker fills the slots, the visible items first, then the rows below and above them.
// Items not decoded yet, and files that cannot be shown, are drawn with two placeholders.
//
// The list drives it with commands from its own thread. Each command first pauses the worker and waits
// until it is outside a pass, so that the tables change only then. The worker reports by posting
// WM_PICLST_THUMB_DONE: wParam 0 with an item, wParam 1 once the visible items are done.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/worker.h"
#include "pictures/list/thumb_plan.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class CQV_FileManage;
class CQV_ListCtrl;
struct LISTCTRL_ITEM;

enum PICDEC_STATE : DWORD {
    PICDEC_IDLE = 0,
    PICDEC_PAUSE = 1,
    PICDEC_RESUME = 2,
    PICDEC_CLEAR = 3,
    PICDEC_ATTACH = 4,
};

/// The wParam of WM_PICLST_THUMB_DONE.
enum PICDEC_NOTIFY : WPARAM { PICDEC_ITEM_DONE = 0, PICDEC_VISIBLE_DONE = 1 };

class CQV_PicOsdDecode {
public:
    /// Files from this size on are not opened.
    static constexpr std::uint64_t kLargestFile = 0x800000;
    static constexpr DWORD kCannotShow = 0xFFFFFFFF;

    CQV_PicOsdDecode() = default;
    ~CQV_PicOsdDecode();

    /// Makes the slots for the layout's grid and starts the worker. False when either fails.
    [[nodiscard]] bool Init(HWND listWindow);
    bool IsInit() const { return m_window != 0; }
    /// Returns false, doing nothing, before Init and for the command that is in force already.
    bool SetState(PICDEC_STATE command, const CQV_FileManage* listing = nullptr, CQV_ListCtrl* list = nullptr);
    void StopThread();

    /// For the list's drawing of a picture cell.
    bool DrawItem(HDC target, const LISTCTRL_ITEM& item);
    /// The listing has lost that item: later items move down one place, with their thumbnails.
    bool RemoveItem(int index);
    /// The picture's own size, once it is known.
    bool GetPicSize(int index, int& width, int& height) const;

private:
    static constexpr WORD kNoSlot = 0xFFFF;

    void Reset();
    void Pause();
    /// Before the worker goes: the list is the list thread's alone.
    void TakeVisibleItems();
    void Run();
    /// Marks the worker busy when a command asks for a pass, in one step with reading the state.
    bool BeginPass();
    void DecodePictures();
    bool DecodeOnePicture(int item, int& cursor);
    bool DrawThumbnail(std::u16string_view path, const RECT& cell, DWORD& size);
    RECT CellOf(int slot) const;
    /// The slot that holds an item's thumbnail, or -1.
    int SlotOf(int index) const;
    const CQV_MemHDC* Placeholder(bool unsupported);
    bool Stopping() const { return m_state == PICDEC_PAUSE || m_worker.StopRequested(); }

    HWND m_window = 0;
    SIZE m_cell{};
    qv::pictures::ThumbGrid m_grid;
    CQV_DDrawHDC m_PicBuffHDC;
    CQV_MemHDC m_UndecodedPicHDC;
    CQV_MemHDC m_UnSupportedPicHDC;

    std::vector<int> m_slots;       ///< the item in each slot, or -1
    std::vector<WORD> m_itemSlots;  ///< the slot of each item
    std::vector<DWORD> m_itemSizes; ///< width + height x 65536, 0 unknown, kCannotShow
    qv::pictures::ThumbRanges m_ranges;
    /// What the list shows, taken on the list's thread before each pass: first, second row, last.
    std::array<int, 3> m_visible{};
    /// Guards the three tables, which the list reads while a pass fills them.
    mutable std::mutex m_tableLock;
    const CQV_FileManage* m_listing = nullptr;
    CQV_ListCtrl* m_list = nullptr;

    /// The state and the busy flag change together under it: a command that has set the state finds the
    /// worker either busy, and waits for it, or not yet started, and then it sees the command.
    std::mutex m_handshake;
    std::atomic<DWORD> m_state = PICDEC_IDLE;
    std::atomic<bool> m_busy = false;
    qv::Worker m_worker;
};
