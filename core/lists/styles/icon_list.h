// The menu style that is a grid of icons in a container. The neighbours of the focused icon can light up too.
#pragma once

#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/lists/styles/icon_grid.h"
#include "core/lists/styles/main_menu.h"
#include "core/state/messages.h"

struct ICONLIST_FLAGS {
    bool KeepFocus = false; ///< a touch between the icons does not take the focus away
    bool Scrolls = false;   ///< a grid that is too high gets a scroll bar
    bool Centred = false;   ///< the columns in use stand in the middle, however few the icons
};

struct ICONLIST_PARAM {
    HDC hBkgndDC = nullptr;
    ICONLIST_FLAGS Flags{};
    RECT Rect{};
    int uMarginX = 0;
    int uMarginY = 0;
    int uItemCX = 0;
    int uItemCY = 0;
    int uItemMarginX = 0; ///< inside a cell
    int uItemMarginY = 0;
    int uItemXGap = 0; ///< from one cell's left edge to the next; not 0
    int uItemYGap = 0; ///< from one cell's top to the next
    int uItemTxtCY = 0;
};

class CQV_IconList final : public CQV_MainMenu {
public:
    ~CQV_IconList() override;

    [[nodiscard]] bool Create(HWND parent, const ICONLIST_PARAM& param);
    /// Makes that many blank icons, at most CQV_Container::kMaxControls.
    bool SetItemNumber(int count);
    bool SetIconRes(int index, const ICON_RES& res);
    /// See CQV_Icon::SetAniDelay.
    void SetAniDelay(int first, int next);
    /// Adds a frame to the animation of the focused icon's neighbours, after the icons have their own.
    void AddNeighborIconId(GUI_IMAGE strip, SIZE cellSize, bool restart);
    void DisableDoubleClick(bool disable = true);
    /// Puts the texts to the right of that offset, and not below the pictures.
    void SetTextXOffset(int x);
    /// For the owner's timer.
    bool ShowNextFrame();
    bool MoveFocus(int step, bool wrap = true, bool redraw = true);
    bool Hide(bool hide, bool redraw = false) { return m_container.Hide(hide, redraw); }

    void Destroy() override;
    void FreeTempMemory(bool full = false) override { m_container.FreeTempMemory(full); }
    void AttachMessage(UINT message) override;
    bool SetItemText(int page, int index, std::u16string_view text) override;
    void SetTextColor(COLORREF normal, COLORREF focused, COLORREF selected) override;
    void SetSysDefColor() override;
    bool MoveItemID(int from, int to, bool focus) override;
    bool ChangeFocus(int index, bool redraw, int* oldIndex = nullptr) override;
    bool ChangeWinBackground(HDC background) override;
    /// Also writes the focused icon into the lParam of a CTL_NOTIFY_CLICK on its way to the owner.
    bool PreTranslateMessage(MSG& msg) override;
    void Update(HDC dc = nullptr) override { m_container.Update(dc); }
    void UpdateItemToHDC(HDC dc, int index, int x, int y) override;
    int GetItemNumber(int = 0) const override { return static_cast<int>(m_icons.size()); }
    int GetFocusedItemID() const override;
    int GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_ICONLIST; }
    RECT GetRect() const override { return m_container.GetRect(); }
    bool IsHidden() const override { return m_container.IsHidden(); }
    bool IsValid() const override { return m_container.IsValid(); }

private:
    bool HasItem(int index) const { return index >= 0 && index < GetItemNumber(); }
    qv::IconGrid Grid() const { return {GetItemNumber(), m_columns}; }
    bool IconsOverlap() const;
    void RemoveIcons();
    void FitColumns(int count);
    bool HandleKey(WPARAM key);
    void Notify(CTL_NOTIFY code) const;
    void ResetNeighbors(int oldFocus);

    HWND m_parent = 0;
    UINT m_message = 0;
    ICONLIST_PARAM m_param;
    int m_columns = 1;
    int m_marginX = 0; ///< less than uMarginX where the scroll bar needs the room
    bool m_doubleClickDisabled = false;
    int m_firstDelay = 0;
    int m_nextDelay = 0;
    int m_neighborFrames = 0;
    int m_neighborCursor = 0;
    std::vector<std::unique_ptr<CQV_Icon>> m_icons;
    CQV_Container m_container;
};
