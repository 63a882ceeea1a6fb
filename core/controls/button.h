// A push button with a picture for each state and a caption; in the label style, just a text.
// See push_control.h for captions, repeating and notifications.
#pragma once

#include "core/controls/ctl.h"
#include "core/controls/push_control.h"
#include "platform/graphics/pixels.h"

enum BUTTON_STYLE {
    BUTTON_STYLE_PUSH = 0,
    /// Never focused, without default pictures, and deaf to touches unless it has a message.
    BUTTON_STYLE_LABEL = 2,
};

struct BUTTON_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    BUTTON_STYLE style = BUTTON_STYLE_PUSH;
};

/// A missing picture is stood in for by its neighbours. Under a caption the picture is grown to the
/// button's size; without one it is centred.
struct BUTTON_RES {
    HMODULE module = nullptr; ///< null: the public image library
    GUI_IMAGE normal;
    GUI_IMAGE focused;
    GUI_IMAGE pressed;
    GUI_IMAGE disabled;

    friend constexpr bool operator==(const BUTTON_RES&, const BUTTON_RES&) = default;
};

/// A row of a program's table of buttons.
template <typename Char>
struct BUTTON_RES_ROW {
    const Char* key = nullptr; ///< names its rectangle in the layout, or its caption
    UINT message = 0;
    UINT normal = 0;
    UINT focused = 0;
    UINT pressed = 0;
    UINT disabled = 0;
};
using BUTTON_RES_CAP = BUTTON_RES_ROW<char>;
using BUTTON_RES_WCAP = BUTTON_RES_ROW<WCHAR>;

class CQV_Button : public qv::PushControl {
public:
    /// Without `res` the button has the default look, whose lit face takes no other text colour than its own.
    [[nodiscard]] bool Create(HWND parent, const BUTTON_PARAM& param, const BUTTON_RES* res = nullptr);
    static bool SafeNewPButton(std::unique_ptr<CQV_Button>& slot, HWND parent, const BUTTON_PARAM& param,
                               const BUTTON_RES* res = nullptr, UINT message = 0);

    // These leave the module alone, and the disabled picture unless asked.
    static void InitButtonRes(BUTTON_RES& res, GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE pressed = {});
    static void InitButtonResBy_CAP(BUTTON_RES& res, const BUTTON_RES_CAP& row, bool withDisabled = false);
    static void InitButtonResBy_WCAP(BUTTON_RES& res, const BUTTON_RES_WCAP& row, bool withDisabled = false);
    static BUTTON_RES GetDefButtonRes();

    void SetResource(const BUTTON_RES& res) { m_res = res; }
    void SetResource(GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE pressed = {});

    void SetText(std::u16string_view text, bool redraw = false) override;
    /// Writes the caption with the glyphs of an image that holds `characters` side by side.
    void SetTextImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters);
    /// One tick of a caption that is too wide. False when there is nothing to scroll.
    bool ScrollText();
    /// A caption that may not scroll ends in an ellipsis.
    void DisableTxtScroll(bool disable = true) { m_scrollDisabled = disable; }

    CONTROL_TYPE GetControlType() const override { return CONTROL_BUTTON; }

    static int BtnListGetFocID(const qv::ControlList& buttons) { return CTLLST_GetFocID(buttons); }
    static bool BtnListMoveFocus(const qv::ControlList& buttons, bool forward, bool wrap = true, bool redraw = true)
    {
        return CTLLST_MoveFocus(buttons, forward, wrap, redraw);
    }
    static bool BtnListPreTranslateMessage(const qv::ControlList& buttons, MSG& msg)
    {
        return CTLLST_PreTranslateMessage(buttons, msg);
    }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    bool AnswersInput() const override;
    bool DrawsFocusMark() const override;

private:
    void PaintPicture(HDC dc, const RECT& at);
    static void FadeInto(HDC dc, const RECT& at, const qv::PixelView& beneath);
    void PaintCaption(HDC dc, const RECT& at);
    COLORREF CaptionColor() const { return CaptionColor(Look()); }
    COLORREF CaptionColor(CONTROL_STATUS look) const;
    bool HasDefaultLook() const;

    BUTTON_STYLE m_style = BUTTON_STYLE_PUSH;
    BUTTON_RES m_res;
    qv::ImageFont m_font;
    CTL_SCROLL_TEXT m_scroll;
    bool m_scrollDisabled = false;
};
