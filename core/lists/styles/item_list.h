// The menu style with pages of icons in one or several columns, and a row of dots for the pages.
// It is a CQV_ListCtrl underneath, and its notifications are that list's.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_ctrl.h"
#include "core/lists/styles/animated_menu.h"

#include <span>

struct ITEMLIST_PARAM {
    GUI_RES_TYPE uResType = GUI_RES_BITMAP;
    HDC hBkgndDC = nullptr;
    RECT MenuRect{}; ///< its corner is the origin of the other rectangles
    RECT ListRect{};
    DWORD uListMode = 0; ///< LISTCTRL_MODE; there is never a scroll bar
    int uMarginX = 0;
    int uMarginY = 0;
    int uContentMarginX = 0;
    int uContentMarginY = 0;
    int nSelAniTop = -1; ///< below the item's top; negative centres the animation on the item
    int uItemCX = 0;     ///< as many columns as fit; 0 is a single one
    int uItemCY = 0;
    int uIconCX = 0; ///< 0 takes the strip's
    int uIconCY = 0;
    RECT PageIndRect{};
    int uPageIndIconCX = 0;
    int uPageIndIconCY = 0;
};

struct ITEMLIST_RES {
    HMODULE hModule = nullptr;
    UINT uPageIndResID = 0; ///< the current page's dot and any other, side by side
    const BitmapData* pListBkgnd = nullptr;
    const BitmapData* pItemBkgnd = nullptr;
    const BitmapData* pItemFocBkgnd = nullptr;
};

class CQV_ItemList final : public qv::AnimatedMenu {
public:
    CQV_ItemList();
    ~CQV_ItemList() override;

    [[nodiscard]] bool Create(HWND parent, const ITEMLIST_PARAM& param, const ITEMLIST_RES& res);
    /// Strips of `iconCount` icons each. With neither a focused strip nor pItemFocBkgnd no focus could be
    /// seen, and the menu takes no keys.
    bool SetResource(const BitmapData* normal, const BitmapData* focused, int iconCount);
    /// Comes before the pages are filled.
    bool SetTotalPageNum(int pages);
    /// Fills a page with these icons and empty texts.
    bool SetItemList(int page, std::span<const WORD> icons);
    bool AddItem(int page);
    bool RemoveItem(int page, int index);
    bool SetCurPageID(int page, bool redraw = true, bool slide = false);
    /// Always on the current page.
    void SetFocItem(int /*page*/, int index) { m_list.SetFocItem(index); }
    void SetTextFontSize(int normal, int focused) { m_list.SetTextFontSize(normal, focused); }
    void DisableDoubleClick(bool disable = true) { m_list.DisableDoubleClick(disable); }
    void DisableItemFocus(bool disable = true) { m_list.DisableItemFocus(disable); }
    void DisableItemAutoUnfocus(bool disable = true) { m_list.DisableItemAutoUnfocus(disable); }
    void StopAutoDraging() { m_list.StopAutoDraging(); }
    DWORD GetMode() const { return m_list.GetMode(); }
    int GetCurPageID() const { return m_list.GetCurPageID(); }
    int GetTotalPageNum() const { return m_list.GetTotalPageNum(); }

    void Destroy() override;
    void FreeTempMemory(bool full = false) override;
    void AttachMessage(UINT message) override { m_list.AttachMessage(message); }
    bool SetItemText(int page, int index, std::u16string_view text) override;
    void SetTextColor(COLORREF normal, COLORREF, COLORREF focused) override { m_list.SetTextColor(normal, focused); }
    void SetSysDefColor() override;
    bool MoveItemID(int from, int to, bool focus) override;
    bool ChangeFocus(int index, bool redraw, int* oldIndex = nullptr) override;
    bool ChangeWinBackground(HDC background) override;
    bool PreTranslateMessage(MSG& msg) override;
    void Update(HDC dc = nullptr) override;
    void UpdateItemToHDC(HDC dc, int index, int x, int y) override { m_list.UpdateItemToHDC(index, dc, x, y); }
    int GetItemNumber(int page = 0) const override { return m_list.GetTotalNumber(page); }
    int GetFocusedItemID() const override { return m_list.HasFocItem() ? m_list.GetFocItemID() : -1; }
    /// Unless `strict`, a point after the last item gives the item count: a place to drop an icon.
    int GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_ITEMLIST; }
    RECT GetRect() const override { return m_list.GetRect(); }
    bool IsUpdating() const override { return AnimatedMenu::IsUpdating() || m_list.IsUpdating(); }
    bool IsHidden() const override { return m_list.IsHidden(); }
    bool IsValid() const override { return m_list.IsValid(); }

private:
    void PlaySelectAniInThread() override;
    bool HasItem(int page, int index) const;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    void UpdatePageIndication(HDC dc);
    void EnableKeysIfFocusShows();

    ITEMLIST_PARAM m_param;
    ITEMLIST_RES m_res;
    std::array<std::vector<Item>, LISTCTRL_MAX_PAGES> m_pages;
    const BitmapData* m_normalIcons = nullptr;
    const BitmapData* m_focusedIcons = nullptr;
    int m_iconCount = 0;
    CQV_DDrawHDC m_dots;
    CQV_ListCtrl m_list;
};
