// The content of one level of a pop-up menu. Programs build a tree of these; a sub-menu belongs to
// whoever made it and must outlive the menu that shows it.
#pragma once

#include "core/controls/ctn_control.h"
#include "platform/types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CQV_PopMenuData;

enum POPMENU_STATE : BYTE {
    POPMENU_PLAIN = 0,
    POPMENU_TICKED = 1,
    POPMENU_UNTICKED = 2,
};

struct POPMENU_ITEM {
    std::u16string Text;
    DWORD ID = 0; ///< the program's command
    CQV_PopMenuData* pSubMenu = nullptr;
    POPMENU_STATE State = POPMENU_PLAIN;
    DWORD UserValue = 0; ///< the icon's resource id, when the level has an icon module
};

/// Events: CTL_NOTIFY_POPLIST, the level was shown; CTL_NOTIFY_CHANGED, its focus moved; CTL_NOTIFY_CLICK,
/// the focused item was chosen; CTL_NOTIFY_CANCEL, the level was left without a choice (undo previews then).
using POPMENU_CALLBACK = std::function<void(int event, int focusedItem)>;

class CQV_PopMenuData {
public:
    static constexpr int kNoItem = -1;

    void AddItem(std::u16string_view text, DWORD id, CQV_PopMenuData* subMenu = nullptr, DWORD userValue = 0);
    /// An item with a check mark.
    void AddItem(std::u16string_view text, DWORD id, bool ticked, DWORD userValue = 0);
    /// Also forgets the icon module, the focus and the remembered item.
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool GetItem(int index, POPMENU_ITEM& item) const;
    bool GetFocusedItem(POPMENU_ITEM& item) const { return GetItem(m_focus, item); }
    /// Follows the focus down through the sub-menus. Returns the last item's index in its own level, or kNoItem.
    int GetLastFocusedItem(POPMENU_ITEM& item) const;
    int GetLastFocusedItemID() const;

    /// Focuses and remembers an item; with `showSign` it alone carries the check mark.
    void SetFocusItem(int index, bool showSign = false);
    /// False when it has the focus already.
    bool ChangeFocusItem(int index);
    int GetFocusedItemID() const { return m_focus; }
    /// The remembered item is the one that counts as current: the one last chosen.
    void SetOriginalFocusItem(int index) { m_remembered = index; }
    int GetOriginalFocusedItemID() const { return m_remembered; }
    bool NeedShowFocusSign() const { return m_showFocusSign; }

    void SetIconRes(HMODULE module) { m_iconModule = module; }
    HMODULE GetIconRes() const { return m_iconModule; }
    /// Makes a first tap only focus an item, so that it can be previewed.
    void EnableDoubleClick(bool enable = true) { m_doubleClick = enable; }
    bool DoubleClickEnabled() const { return m_doubleClick; }

    void SetCallBack(POPMENU_CALLBACK callback) { m_callback = std::move(callback); }
    void ExecuteCallBack(int event);
    /// Whether the callback has heard of the level or its focus, but not yet of a choice.
    bool NeedCallUnselectCB() const;
    /// Tells the callback that the level is left, if it needs to know.
    void Unselect();

    bool HasSubMenu() const;
    /// Whether texts leave a column free for check marks and sub-menu signs.
    bool NeedIndentText() const;
    CONTROL_TYPE GetControlType() const { return CONTROL_POPMENU_DATA; }

private:
    static constexpr int kNoEvent = 0x7FFF;

    std::vector<POPMENU_ITEM> m_items;
    int m_focus = kNoItem;
    int m_remembered = kNoItem;
    bool m_showFocusSign = false;
    bool m_doubleClick = false;
    HMODULE m_iconModule = nullptr;
    POPMENU_CALLBACK m_callback;
    int m_lastEvent = kNoEvent;
};
