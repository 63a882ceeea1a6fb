// What the desktop asks of its main menu, whichever of the five styles that is.
//
// A menu posts its attached message with the focused item in lParam: CTL_NOTIFY_CLICK when that item is
// chosen and, in some styles, CTL_NOTIFY_CHANGED when the focus moves. Points and rectangles are the
// window's. Only the item list has pages; the others ignore `page`.
#pragma once

#include "core/controls/ctn_control.h"
#include "core/state/app_key.h"

#include <algorithm>
#include <functional>
#include <string_view>

struct BitmapData;

/// Told of the start of the animation that follows a choice and, from the animation's thread, of its end.
using SELECT_ANI_CALLBACK = std::function<void(bool playing)>;

class CQV_MainMenu {
public:
    virtual ~CQV_MainMenu() = default;

    virtual void Destroy() = 0;
    virtual void FreeTempMemory(bool full = false) = 0;
    virtual void AttachMessage(UINT message) = 0;
    /// The icon list has no select animation.
    virtual void SetSelectAniCallBack(const SELECT_ANI_CALLBACK&) {}
    virtual bool SetItemText(int page, int index, std::u16string_view text) = 0;
    /// The animation's frames, side by side. The bitmap stays its owner's.
    virtual void SetSelectAniResource(const BitmapData*) {}
    /// Each style takes those it has a use for.
    virtual void SetTextColor(COLORREF first, COLORREF second, COLORREF third) = 0;
    /// Goes back to the skin's text colours.
    virtual void SetSysDefColor() = 0;
    /// Moves an item within its page, without drawing. The photo bar and the wheel cannot.
    virtual bool MoveItemID(int /*from*/, int /*to*/, bool /*focus*/) { return false; }
    virtual bool ChangeFocus(int index, bool redraw, int* oldIndex = nullptr) = 0;
    virtual bool ChangeWinBackground(HDC background) = 0;
    virtual bool PreTranslateMessage(MSG& msg) = 0;
    /// A null `dc` means the screen.
    virtual void Update(HDC dc = nullptr) = 0;
    /// Draws one item alone, for dragging it about.
    virtual void UpdateItemToHDC(HDC, int /*index*/, int /*x*/, int /*y*/) {}
    virtual int GetItemNumber(int page = 0) const = 0;
    /// -1 without a focus.
    virtual int GetFocusedItemID() const = 0;
    /// The item at a point, or -1. Unless `strict`, a point beside the items gives the nearest.
    virtual int GetItemIdByPos(POINT, RECT* /*itemRect*/, bool /*strict*/) const { return -1; }
    /// The item that the pen went down on, while it stays down, where pressing moves the items about; else -1.
    virtual int GetPressedItem(RECT* /*itemRect*/) const { return -1; }
    virtual CONTROL_TYPE GetControlType() const = 0;
    virtual RECT GetRect() const = 0;
    /// While it draws from a thread of its own, or follows a drag.
    virtual bool IsUpdating() const { return false; }
    virtual bool IsHidden() const { return false; }
    virtual bool IsValid() const = 0;

    int GetLeft() const { return GetRect().left; }
    int GetTop() const { return GetRect().top; }

protected:
    /// -1 for the up and left keys, 1 for down and right, and 0 for any other.
    static constexpr int StepOf(WPARAM key)
    {
        return (key == APP_KEY_DOWN || key == APP_KEY_RIGHT) - (key == APP_KEY_UP || key == APP_KEY_LEFT);
    }

    /// Moves one element, shifting those between by one place. False for a bad or needless move.
    template <typename Items>
    static bool MoveElement(Items& items, int from, int to)
    {
        if (from == to || std::min(from, to) < 0 || std::max(from, to) >= std::ssize(items))
            return false;
        const auto first = items.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
        return true;
    }
};
