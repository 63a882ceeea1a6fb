// The scrolling list of the whole system: a column, a column followed by a grid, or a row.
//
// In LISTCTRL_CALLBACK_ON mode it keeps only the counts of up to five pages and has its owner draw
// every item. In LISTCTRL_CALLBACK_OFF mode it keeps one page of texts and icons and draws them itself.
// An operation of the other mode is logged and changes nothing.
//
// Notifications, with the focused item in lParam: CTL_NOTIFY_CLICK, an item was chosen; CTL_NOTIFY_CHANGED,
// the user moved the focus; CTL_NOTIFY_DRAG_END, a drag turned the page; CTL_NOTIFY_BEGINPOS, the list
// scrolled. Pass this message through PreTranslateMessage like any other: the scroll bar shares it.
//
// After a flick the list scrolls on in a thread of its own, which also calls the draw callback. Call
// StopAutoDraging before changing what that callback reads.
#pragma once

#include "core/controls/control.h"
#include "core/controls/ctl.h"
#include "core/lists/list_layout.h"
#include "core/lists/list_types.h"
#include "core/state/messages.h"
#include "core/util/worker.h"

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CQV_ScrollBar;
struct GESTURE_DRAG_PM;
struct SCRBAR_PARAM;

class CQV_ListCtrl : public qv::Control {
public:
    CQV_ListCtrl();
    ~CQV_ListCtrl() override;

    /// What is not given is the skin's. The scroll bar's rectangle is relative to the list.
    [[nodiscard]] bool Create(HWND parent, const LISTCTRL_PARAM& param, const LISTCTRL_ADVPM* advanced = nullptr,
                              const SCRBAR_PARAM* scrollBar = nullptr);
    void Destroy() override;
    /// Refused between a change of the items and the next drawing.
    bool Resize(const RECT& rect, const RECT* scrollBarRect = nullptr);
    CONTROL_TYPE GetControlType() const override { return CONTROL_LISTCTRL; }
    DWORD GetMode() const { return m_mode; }
    HWND GetParentWnd() const { return m_parent; }
    int GetTopMargin() const { return m_layout.topMargin; }
    int GetBottomMargin() const { return m_layout.bottomMargin; }

    // Look and behaviour. Create resets the colours, the text format, the icon size and the grid.

    void AttachMessage(UINT message, LPARAM lParam = 0) override;
    /// Posted with the point in lParam after a long press has focused an item.
    void SetLongpressMsgID(UINT message) { m_longPressMessage = message; }
    bool RegisterDrawItemCBFunc(LISTCTRL_DRAW_FUNC draw);
    void SetTextColor(COLORREF normal, COLORREF focused);
    COLORREF GetTextColor(bool focused) const { return m_textColors[focused]; }
    void SetTextFontSize(int normal, int focused);
    void SetTextFormat(UINT format) { m_textFormat = format; }
    /// A side of 0 stays as it is.
    void SetIconSize(SIZE size, bool multiColumn = false);
    /// Held icons are resource ids of the module (GUI_RES_ID) or, as at first, file-type icons.
    void SetIconRes(GUI_RES_TYPE type, HMODULE module);
    /// More than one column makes all items a grid; SetFirstMultiColItem then keeps the first ones as rows.
    bool SetMultiColumnParam(const LISTCTRL_MULTI_COL& grid);
    bool SetFirstMultiColItem(int item);
    /// How many lines stay in view ahead of the focus. Half the visible lines or more is ignored.
    void SetFreezeLineNum(int lines);
    void SetScrBarMinLen(int length);
    void SetDragFlag(LISTCTRL_DRAG_FLAG flag) { m_dragFlag = flag; }
    void DisableLoop(bool disable = true) { m_loopDisabled = disable; }
    /// Lets the first tap choose an item; otherwise it only focuses it.
    void DisableDoubleClick(bool disable = true) { m_doubleClickDisabled = disable; }
    /// Makes the list deaf to keys.
    void DisableItemFocus(bool disable = true) { m_itemFocusDisabled = disable; }
    void DisableItemAutoUnfocus(bool disable = true) { m_itemAutoUnfocusDisabled = disable; }
    void DisableInertia(bool disable = true) { m_inertiaDisabled = disable; }
    /// A normal item image at the bottom of each item parts it from the next one; with true the last
    /// item of a page goes without, as it has nothing below it to be parted from.
    void DisableLastSeparator(bool disable = true) { m_lastSeparatorDisabled = disable; }
    /// With false, the page keys move by a screen and not, as at first, by an item.
    void DisableTurnPage(bool disable = true);

    // Items in callback mode. No change of the items redraws.

    bool SetTotalPageNum(int pages);
    bool SetCurPageID(int page, bool redraw = true, bool slide = false);
    /// A smaller count moves the focus and the view to the first item.
    bool SetTotalNumber(int page, int count);
    bool SetTotalNumber(int count) { return SetTotalNumber(m_pageId, count); }
    bool AddItem(int page);
    bool AddItem() { return AddItem(m_pageId); }
    /// With `keepFocus` the focus stays on its item, without it on its index.
    bool InsertItem(int index, bool keepFocus);

    // Items that the list holds.

    bool AddItem(std::u16string_view text, DWORD icon = 0);
    /// Returns where the item went, or -1. Letter case does not count.
    int AddItemAndSort(std::u16string_view text, DWORD icon, bool keepFocus, bool ascending);
    bool InsertItem(int index, std::u16string_view text, DWORD icon, bool keepFocus = false);
    bool ModifyItem(int index, std::u16string_view text, DWORD icon = 0);
    std::u16string GetFocItemText() const;
    const std::vector<std::u16string>& GetTextList() const { return m_texts; }
    const std::vector<DWORD>& GetIconList() const { return m_icons; }

    // Items in both modes. Without a page, these mean the current one.

    bool RemoveItem(int page, int index);
    bool RemoveItem(int index) { return RemoveItem(m_pageId, index); }
    void RemoveAllItems();
    int GetTotalPageNum() const { return m_pageCount; }
    int GetCurPageID() const { return m_pageId; }
    int GetTotalNumber(int page) const;
    int GetTotalNumber() const { return CurPage().count; }
    /// The point is relative to the list. The result may be negative or beyond the last item.
    int GetItemIDByPoint(POINT point) const;
    /// In the parent window.
    bool GetItemRectByID(RECT* rect, int index) const;
    /// Any may be null. Once the list has scrolled, `firstWhole` is the first item of the second line.
    void GetVisibleItemID(int* first, int* firstWhole, int* last) const;

    // Focus and scrolling.

    /// Without a focus this is the item count or more, never negative.
    int GetFocItemID() const { return CurPage().focus; }
    int GetFocItemID(int page) const { return HasPage(page) ? m_pages[page].focus : 0; }
    bool HasFocItem() const { return CurPage().HasFocus(); }
    /// Scrolls the item into view, but neither draws nor reports the change.
    void SetFocItem(int page, int index);
    void SetFocItem(int index) { SetFocItem(m_pageId, index); }
    /// Focuses the item at a point of the parent window as a tap would; false when there is none.
    bool SetFocItem(POINT point);
    void UnfocusedItem(bool redraw = false);
    /// A quiet picture in the middle of a page without items; a null module means the public image library.
    void SetEmptyPicture(HMODULE module, GUI_IMAGE picture)
    {
        m_emptyModule = module;
        m_emptyPicture = picture;
    }
    /// What a page without items says, below its picture if it has one: what is missing and, under it, the hint
    /// how to fill it, in the list's own two styles (LSTCTL.EMPTY_TXT_PARAM, EMPTY_HINT_TXT_PARAM), so that every
    /// program's empty list reads alike. Empty texts say nothing.
    void SetEmptyText(std::u16string what, std::u16string how);
    /// The last `count` items lead elsewhere (another folder to browse) and are none of the list's content: with
    /// no other items, the empty texts stand beneath them.
    void SetItemsBeyondContent(int count) { m_itemsBeyondContent = count; }
    /// While the keys work elsewhere the focused item is drawn as the others are, but stays the focused one.
    void ShowFocus(bool show, bool redraw = false);
    bool IsFocusShown() const { return m_focusShown; }
    /// For a list whose focused item is a highlight that its owner moves, such as the newest entry of a log,
    /// while the keys work another control: the item stays lit, in a quieter look than the focus mark's, and
    /// becomes the focus mark only once the list itself is used, until another control takes the focus back.
    /// Turned on, the list waits to be used again; turned off, the focused item is the focus mark.
    void HighlightFocusedItem(bool highlight = true, bool redraw = false);
    /// Scrolls to the start, or just back into range.
    void ResetBeginPos(bool toStart, bool redraw = false);
    void StopAutoDraging();
    /// While it is touched or scrolls on by itself.
    bool IsUpdating() const;
    bool PreTranslateMessage(MSG& msg) override;
    bool Hide(bool hide, bool redraw = false) override;
    /// A list stays where it was made, and takes no focus as a whole.
    void Move(int, int) override {}
    bool Focused(bool, bool = false) override { return false; }

    // Drawing. A hidden list draws the window's background.

    bool Update(HDC dc = nullptr, bool check = false) override;
    bool UpdateToHDC(HDC dc, int x, int y) override;
    /// Redraws a visible item in its place, or at (0, 0) of `dc`. Refused while the list scrolls by itself.
    bool UpdateItem(int index, HDC dc = nullptr, bool skipWhileTouched = false);
    /// Draws a visible item over what `dc` shows at (x, y).
    bool UpdateItemToHDC(int index, HDC dc, int x, int y);
    /// For the owner's timer: moves the focused item's text on if it is too wide.
    bool ScrollFocusedItem();
    /// Draws the focused item's text as far as it has scrolled. LISTCTRL_ITEM::DrawText is the easy way.
    bool DrawScrollingText(HDC dc, std::u16string_view text, const RECT& rect, UINT format);
    bool ChangeWinBackground(HDC background) override;
    HDC GetWinBkgndHDC() const { return m_background; }
    bool ReCreateBkgnd();
    /// The back buffer; null until the list has been drawn.
    CQV_DDrawHDC* GetTempHDC() const;
    /// Keeps the list from drawing, for a thread that draws over it.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> LockDrawing() const { return std::unique_lock(m_lock); }
    /// What these free is made again when the list is next drawn.
    void FreeTempMemory(bool full = false) override;
    void FreeBkgndMemory(bool full = false);

protected:
    void Paint(HDC dc, const RECT& at) override;
    void CancelTouch() override;
    /// Another control of the window has taken the focus: the focused item is drawn as the others until
    /// the list is used again.
    void YieldFocusMark() override;
    bool RedrawFocusMark() override;

private:
    struct Page {
        int count = 0;
        int focus = 0;
        int begin = 0; ///< scrolled pixels; out of range only during a drag

        bool HasItem(int index) const { return index >= 0 && index < count; }
        bool HasFocus() const { return HasItem(focus); }
    };
    struct Canvas;
    enum class Touch { Idle, Pressed, Dragging, PressedWithoutDrag };
    enum class Overshoot { No, Yes };

    Page& CurPage() { return m_pages[m_pageId]; }
    const Page& CurPage() const { return m_pages[m_pageId]; }
    bool HasPage(int page) const { return page >= 0 && page < m_pageCount; }
    DWORD Kind() const { return m_mode & LISTCTRL_KIND_MASK; }
    bool HasTexts() const { return Kind() != LISTCTRL_ICON_ONLY; }
    bool HasIcons() const { return Kind() != LISTCTRL_TEXT_ONLY; }
    bool HoldsItems() const { return (m_mode & LISTCTRL_CALLBACK_OFF) != 0; }
    void NotifyOwner(CTL_NOTIFY code) const;

    // list_ctrl.cpp
    void ChooseLook(const LISTCTRL_ADVPM* advanced);
    void LayOut(const RECT* scrollBarRect);
    void CalcuLastColumnRight();
    void SetScrollBarTotalStep();
    bool IsScrollBarUsable() const;

    // list_ctrl_items.cpp
    bool RequireMode(LISTCTRL_MODE mode, std::string_view operation) const;
    void CountNewItem(Page& page, int index, bool keepFocus);
    void StoreItem(int index, std::u16string_view text, DWORD icon, bool keepFocus);

    // list_ctrl_focus.cpp
    bool HandleKeypadMessage(WPARAM key);
    int ItemsToNextLine() const;
    int ItemsToPreviousLine() const;
    int ItemsToNextScreen() const;
    int ItemsToPreviousScreen() const;
    void AddStep(int items);
    void SubStep(int items);
    int BeginToShow(const Page& page, int item, int keepLines) const;
    void ChangeFocus(int item, int keepLines, bool redraw);
    void ChangeBeginPos(int position, Overshoot overshoot, bool redraw);
    void ChangePageBeginX(int offset);

    // list_ctrl_touch.cpp
    /// After the list has taken input.
    void ClaimFocus();
    bool HandleScrollBarNotification(const MSG& msg);
    void ReportLongPress(LPARAM point);
    POINT TouchOrigin() const;
    int TouchedItem(POINT point) const;
    bool IsDragAllowed() const;
    int DraggedOutBy() const;
    bool HandleTouchMessage(UINT message, POINT point);
    bool HandlePress(POINT point);
    bool HandleMouseMove(POINT point);
    void HandleTap(POINT point, Touch touch);
    void EndDrag(bool lifted);
    void EndPageDrag(bool lifted);
    void StartAutoDraging(const std::function<void()>& motion);
    void CloseDistance(const std::function<int()>& distance, const std::function<void(int)>& moveBy);
    void SpringBack();
    void SlidePageHome();
    void Coast(GESTURE_DRAG_PM drag);

    // list_ctrl_draw.cpp
    [[nodiscard]] bool CreateBkgndHDC();
    void LoadBkgndImage();
    [[nodiscard]] bool CreateTempHDC();
    void CreateFonts();
    void ApplyCountChange();
    void RestoreBackground(const RECT& area);
    void BitItemToScreen(const RECT& area);
    void DrawScrollBar();
    void DrawEmptyPage(HDC dc, const RECT& page) const;
    void UpdateScrollBar();
    bool IsItemVisible(int index) const;
    /// Whether this drawing shows the focused item as such: the window may have lent its keys to a pop-up.
    void BeginFocusDrawing();
    void NoteFocusBar();
    void RestartScrollingText() { m_scroll = {}; }

    // list_ctrl_draw_items.cpp
    void UpdateOnePage(int page, int shift);
    void DrawItemImages(int page, int index, const RECT& rect, bool withNormalImage);
    RECT PlaceImage(GUI_IMAGE image, const RECT& line) const;
    void DrawRowImage(const RECT& item, int shift);
    SIZE IconSizeOf(int index) const;
    RECT GetItemIconRect(int index, const RECT& item) const;
    RECT GetItemTextRect(int index, const RECT& item) const;
    LISTCTRL_ITEM DescribePart(LISTCTRL_PART part, int page, int index, const RECT& rect);
    bool CallOwnerToDraw(const LISTCTRL_ITEM& item);
    bool UpdateIconToTempHDC(int page, int index, const RECT& item);
    bool UpdateTextToTempHDC(int page, int index, const RECT& item);

    DWORD m_mode = 0;
    GUI_RES_TYPE m_resType = GUI_RES_BITMAP;
    LISTCTRL_ADVPM m_look;
    qv::ListLayout m_layout;
    SIZE m_iconSize;
    LISTCTRL_MULTI_COL m_grid;
    std::array<COLORREF, 2> m_textColors{}; ///< normal, focused
    std::array<int, 2> m_fontSizes{};
    UINT m_textFormat = 0;
    GUI_RES_TYPE m_iconType = GUI_RES_BITMAP;
    HMODULE m_iconModule = nullptr;
    LISTCTRL_DRAW_FUNC m_drawItem;

    std::array<Page, LISTCTRL_MAX_PAGES> m_pages;
    int m_pageCount = 1;
    int m_pageId = 0;
    std::vector<std::u16string> m_texts;
    std::vector<DWORD> m_icons;
    bool m_countsChanged = true;

    UINT m_longPressMessage = 0;
    LISTCTRL_DRAG_FLAG m_dragFlag;
    int m_freezeLines = 1;
    bool m_loopDisabled = false;
    bool m_turnPageDisabled = true;
    bool m_doubleClickDisabled = false;
    bool m_itemFocusDisabled = false;
    bool m_focusShown = true;
    bool m_drawsFocus = true;
    bool m_focusYielded = false;
    bool m_highlightsFocus = false;
    /// For a highlighting list: it has been used since another control last took the focus.
    bool m_holdsKeys = false;
    /// The focused item is lit as a highlight rather than drawn as the focus mark.
    bool IsHighlighted() const { return m_highlightsFocus && !m_holdsKeys; }
    bool IsDrawnAsFocus(int page, int index) const;
    bool IsLitAsHighlight(int page, int index) const;
    HMODULE m_emptyModule = nullptr;
    GUI_IMAGE m_emptyPicture;
    std::u16string m_emptyWhat;
    std::u16string m_emptyHow;
    int m_itemsBeyondContent = 0;
    bool m_itemAutoUnfocusDisabled = true;
    bool m_inertiaDisabled = false;
    bool m_lastSeparatorDisabled = false;

    std::atomic<Touch> m_touch = Touch::Idle;
    POINT m_lastTouch;
    int m_pressedItem = -1;
    int m_focusAtPress = 0;
    bool m_pageSliding = false; ///< under the finger
    int m_slideOffset = 0;      ///< positive towards the next page

    RECT m_scrollBarRect;
    int m_scrollBarMinLength = 0;
    std::unique_ptr<CQV_ScrollBar> m_scrollBar;
    std::unique_ptr<CQV_DDrawHDC> m_ownBackground;
    std::unique_ptr<Canvas> m_canvas;
    CTL_SCROLL_TEXT m_scroll;
    std::u16string m_scrollingText;

    /// Guards the items, the scroll position and the surfaces against the drag thread.
    mutable std::recursive_mutex m_lock;
    qv::Worker m_drag;
};

/// A list of choices of which one is taken.
class CQV_RadioBox : public CQV_ListCtrl {
public:
    CONTROL_TYPE GetControlType() const override { return CONTROL_RADIOBOX; }
};
