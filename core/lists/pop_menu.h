// A cascading menu over a tree of CQV_PopMenuData. Every open level is a list; the deepest takes the input.
//
// The owner passes all its messages through PreTranslateMessage, and gets the attached message with
// CTL_NOTIFY_CLICK when an item without a sub-menu is chosen. It is the owner that hides the menu: then,
// on a touch outside it, and when the countdown ends. Declare the menu after its data: a menu that is
// still open when it is destroyed tells the data's callback so.
//
// A menu that the owner gives no background and draws into a lent context (an overlay) keeps a copy of
// what that context holds when the menu appears: the see-through edges of its panel show that, not the
// overlay's key colour, and closing a sub-menu puts it back.
#pragma once

#include "core/graphics/mem_hdc.h"
#include "core/lists/list_ctrl.h"
#include "core/lists/pop_menu_data.h"
#include "core/util/countdown.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

inline constexpr int POPMENU_MAX_LEVELS = 5;

namespace qv {

enum class MenuMark { kTick, kSubMenu };

/// Draws a menu's mark at the right of `column`: the skin's picture, or a sign in `format` where the skin
/// has no such picture or the column is too narrow for it. Choice lists and settings rows use it too.
void DrawMenuMark(HDC dc, MenuMark mark, const RECT& column, UINT format);

/// A level of a menu that would end across `line` (a page number beneath it, say) ends above it: it moves up
/// as far as `highest`, then gives up whole rows of `rowHeight`. A level that covers the line whole, or
/// misses it, stays.
RECT ClearOfLine(RECT level, const RECT& line, int rowHeight, int highest);

} // namespace qv

/// What the left and right keys do.
enum POPMENU_KEY_MODE {
    POPMENU_KEY_NONE = 0,        ///< they go to the list
    POPMENU_KEY_RIGHT_OPENS = 1, ///< and left closes
    POPMENU_KEY_BY_SIDE = 2,     ///< the one that points to where sub-menus appear opens them
};

struct POPMENU_PARAM {
    LISTCTRL_PARAM List{}; ///< of every level, in a callback mode; its rectangle is the first level's
    LISTCTRL_ADVPM ListAdv{};
    SIZE IconSize{};
    int MaxHeight = 0;       ///< 0: down to the bottom of the screen
    int MinLines = 0;        ///< of a sub-menu
    bool AutoPopSub = false; ///< a sub-menu opens as soon as its item has the focus
    POPMENU_KEY_MODE KeyMode = POPMENU_KEY_NONE;
    RECT KeepWhole{};                      ///< see POPMENU_DLG_PARAM::keepWhole, in the parent's frame
    std::optional<COLORREF> TxtNorColor{}; ///< nothing, or COM.INVALID_COLOR, is the list's colour
    std::optional<COLORREF> TxtFocColor{};
    /// Best left empty: every level is then drawn by CQV_PopMenu::DrawItem from its own data.
    LISTCTRL_DRAW_FUNC DrawItem{};
};

class CQV_PopMenu {
public:
    CQV_PopMenu();
    ~CQV_PopMenu();

    [[nodiscard]] bool Create(HWND parent, const POPMENU_PARAM& param);
    /// Opens the first level, at `rect` if that is given. Nothing is drawn yet.
    bool AttachPopMenuData(CQV_PopMenuData* root, const RECT* rect = nullptr);
    /// Closes every level. The menu stays valid.
    void Destroy();

    void AttachMessage(UINT message);
    void RegisterHdcCBFunc(qv::LendDc lend, qv::ReturnDc takeBack);
    void SetScreenSize(int width, int height)
    {
        m_screen = {width, height};
        m_under.Destroy();
    }

    /// Hiding closes every level; attach data again before showing.
    void Hide(bool hide, bool redraw = true);
    /// Leaves only the first level. CQV_PopMenuData::GetLastFocusedItem of the root still finds what was chosen.
    void HideAllSumMenu();

    bool PreTranslateMessage(MSG& msg);
    void Update(HDC dc = nullptr);
    /// The lent context has been drawn anew beneath the menu, without the menu on it: the menu takes that as
    /// what its edges show and what closing a level puts back, then draws itself over it.
    void UpdateOverNewBeneath(HDC dc = nullptr);
    /// The first level only.
    bool UpdateToHDC(HDC dc, int x, int y);
    bool ScrollFocusedItem();

    bool IsValid() const { return m_parent != 0; }
    bool IsHidden() const { return !m_shown; }
    bool PtInPopMenu(POINT point) const;
    int GetCurLevelNum() const { return static_cast<int>(m_levels.size()); }
    /// The data of the deepest open level, or null.
    CQV_PopMenuData* GetActivePopMenu() const { return m_levels.empty() ? nullptr : m_levels.back().data; }

    /// The owner calls CountDown from its timer; keys and touches start the countdown afresh.
    void SetCountDown(int time)
    {
        m_countDownReload = static_cast<DWORD>(std::max(time, 0));
        ResetCountDown();
    }
    void ResetCountDown() { m_countDown.Start(m_countDownReload); }
    /// Returns what is left.
    int CountDown(int elapsed);
    int GetCountDown() const { return static_cast<int>(m_countDown.Left()); }

    /// Draws a part of an item with its icon, check mark or sub-menu sign. Any list may use it.
    static bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item, const CQV_PopMenuData* data);

private:
    struct Level {
        CQV_PopMenuData* data = nullptr;
        std::unique_ptr<CQV_ListCtrl> list;
    };

    CQV_ListCtrl& ActiveList() const { return *m_levels.back().list; }
    bool SubMenuLeftToRight() const;
    /// Where `data` opens as the level above the deepest one.
    RECT SubMenuRect(const CQV_PopMenuData& data) const;
    /// What `data`'s widest item needs, with or without room for a scroll bar.
    int SubMenuWidth(const CQV_PopMenuData& data, bool scrolls) const;
    [[nodiscard]] bool InitListCtrl(CQV_PopMenuData& data, const RECT& rect);
    bool PopSubMenu();
    bool HideSubMenu(int levels);
    void KeepLevels(int levels, bool erase);
    bool HandleNotification(MSG& msg);
    bool HandleLevelKey(WPARAM key);
    void CloseLevelsAbove(POINT point);
    /// Copies what `dc`, or the lent context, holds under the menu, once for each time the menu is shown.
    void TakeUnder(HDC dc);

    HWND m_parent = 0;
    UINT m_message = 0;
    bool m_shown = false;
    SIZE m_screen;
    POPMENU_PARAM m_param;
    qv::DcLender m_lender;
    std::vector<Level> m_levels;
    CQV_MemHDC m_under; ///< what the lent context held when the menu appeared
    qv::Countdown m_countDown;
    DWORD m_countDownReload = 0;
};
