// A row with a title and a value that the user steps through with two arrows, or picks from a pop-up
// list. CTL_NOTIFY_CHANGED carries the item's index, or in number mode its value.
// See step_control.h for the rest of its interface.
#pragma once

#include "core/controls/step_control.h"

enum TXTSEL_TYPE : UINT {
    TXTSEL_TEXT = 0x0,
    TXTSEL_NUMBER = 0x1,
    /// A touch on the value, or the selector's pop-up key, lists all items.
    TXTSEL_POP_LIST = 0x200,
};

struct TXTSEL_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT type = TXTSEL_TEXT | TXTSEL_POP_LIST; ///< TXTSEL_TYPE bits
    /// Where the value box begins; the title stands before it.
    int textBegin = 0;
    /// Not 0: the title is a unit, and stands in that much room after the box.
    int unitWidth = 0;
};

/// Pictures in place of the default ones.
struct TXTSEL_ADVPM {
    HMODULE module = nullptr;
    GUI_IMAGE box;
    GUI_IMAGE boxFocused;
    GUI_IMAGE leftArrow;
    GUI_IMAGE leftArrowPressed;
    GUI_IMAGE rightArrow;
    GUI_IMAGE rightArrowPressed;
    SIZE arrowSize;
};

class CQV_TextSel : public qv::StepControl {
public:
    [[nodiscard]] bool Create(HWND parent, const TXTSEL_PARAM& param, const TXTSEL_ADVPM* advanced = nullptr);
    static bool SafeNewPTxtSel(std::unique_ptr<CQV_TextSel>& slot, HWND parent, const TXTSEL_PARAM& param,
                               const TXTSEL_ADVPM* advanced = nullptr, UINT message = 0);

    /// Refused in number mode.
    bool AddItem(std::u16string_view text);
    void RemoveAllItems();
    /// Number mode: item i is first + i x step. `format` holds a "%d", or is a unit to put after the number.
    void SetNumber(int first, int step, int count, std::u16string_view format = {});
    DWORD GetItemCount() const;
    std::u16string GetItemText(DWORD index) const;
    /// Neither draws nor notifies. An index that no item has is refused.
    bool SetCurStep(DWORD index);

    /// DrawText flags.
    void SetTitleFormat(UINT format) { m_titleFormat = format; }
    void SetTitlePosition(int x, int y) { m_titlePosition = POINT{x, y}; }
    /// A row whose title is a unit after the value: the text before the value box, inside the row's focus.
    void SetCaption(std::u16string_view caption) { m_caption = caption; }
    void SetFontSize(int title, int item) { m_fontSizes = {{title, item}}; }

    bool IsChangedByPopList() const { return m_changedByPopList; }
    void SetChangedByPopList(bool changed) { m_changedByPopList = changed; }
    /// At first the list is as wide as the value box; otherwise it is half as wide again.
    void PopMenuUseTxtBkWidth(bool use) { m_listHasBoxWidth = use; }
    /// A list that drops below the value ends above this line (as the selector's rectangle counts), so that what
    /// lies beneath stays in sight; by default it may reach the screen's foot.
    void SetPopListBottom(LONG bottom) { m_listBottom = bottom; }
    /// Takes its keys without having the focus.
    void ForceHandleKeypadMsg(bool force = true) { m_takesKeysWithoutFocus = force; }

    CONTROL_TYPE GetControlType() const override { return CONTROL_TEXTSEL; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    Zone ZoneAt(POINT point) const override;
    void Nudge(int direction) override;
    void OnTouch(Zone zone, const MSG& msg) override;
    bool OnKey(const MSG& msg) override;
    void Changed() override;

private:
    struct Numbers {
        int first = 0;
        int step = 1;
        int count = 0;
        std::u16string format;
        bool isUnit = true;
    };

    bool IsRow() const { return m_param.textBegin > 0; }
    RECT BoxRect() const;
    RECT ArrowRect(Zone arrow) const;
    RECT TitleRect() const;
    int ValueOf(DWORD index) const;
    void PopUpList();

    TXTSEL_PARAM m_param;
    TXTSEL_ADVPM m_look;
    std::vector<std::u16string> m_items;
    std::optional<Numbers> m_numbers;
    std::optional<UINT> m_titleFormat;
    std::u16string m_caption;
    std::optional<POINT> m_titlePosition;
    std::optional<std::array<int, 2>> m_fontSizes;
    bool m_changedByPopList = false;
    bool m_listHasBoxWidth = true;
    std::optional<LONG> m_listBottom;
};
