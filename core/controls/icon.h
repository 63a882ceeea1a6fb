// A picture with a caption, which may be animated: the cell of the desktop's grid, a state display,
// a pad key. See push_control.h for captions, repeating and notifications.
#pragma once

#include "core/controls/ctl.h"
#include "core/controls/push_control.h"

class CQV_IBitmap;

/// Where the caption stands.
enum ICON_STYLE {
    ICON_TEXT_BELOW = 0,
    ICON_TEXT_RIGHT = 1,
    ICON_TEXT_LEFT = 2,
    ICON_TEXT_OVER = 3,
    ICON_NO_TEXT = 4,
};

struct ICON_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT style = ICON_TEXT_BELOW; ///< an ICON_STYLE
    int marginX = 0;
    int marginY = 0;
    int textHeight = 0; ///< of a caption below; 0: what the picture leaves
};

/// An image, or a strip of cells side by side.
struct ICON_FRAME {
    GUI_IMAGE image;
    SIZE size; ///< of one cell; zero: the whole image
};

struct ICON_RES {
    static constexpr int kMaxFrames = 20;

    HMODULE module = nullptr; ///< null: the public image library
    /// Which cell of every strip is this icon's.
    int cell = 0;
    ICON_FRAME normal;
    /// More than one: the normal picture runs through that many cells of its strip.
    int normalCount = 1;
    /// A picture file that holds the normal strip, when `normal` has no image.
    std::u16string normalFile;
    /// The first `focusedCount` are played while the icon has the focus; the rest are special frames.
    std::array<ICON_FRAME, kMaxFrames> focused{};
    int focusedCount = 0;
    ICON_FRAME disabled;

    /// One picture for each state.
    static ICON_RES Of(HMODULE module, SIZE size, GUI_IMAGE normal, GUI_IMAGE focused = {}, GUI_IMAGE disabled = {});
};

class CQV_Icon : public qv::PushControl {
public:
    CQV_Icon();
    ~CQV_Icon() override;

    [[nodiscard]] bool Create(HWND parent, const ICON_PARAM& param, const ICON_RES* res = nullptr);
    static bool SafeNewPIcon(std::unique_ptr<CQV_Icon>& slot, HWND parent, const ICON_PARAM& param,
                             const ICON_RES* res = nullptr, UINT message = 0);

    /// False when the picture file cannot be read.
    bool SetResource(const ICON_RES& res);
    void SetResource(GUI_IMAGE normal, GUI_IMAGE focused);
    const ICON_RES& GetResource() const { return m_res; }
    void SetNormalRes(GUI_IMAGE image, int frameCount = 1);
    /// Sets focus frame `n` and leaves their count alone. `size` is that of a cell.
    bool SetFocusRes(int n, GUI_IMAGE image, SIZE size);
    /// Shows another cell of the same strips.
    void SetCell(int cell) { m_res.cell = cell; }
    int GetFocFrameNum() const { return m_res.focusedCount; }

    /// How long the first frame stays and how long each other, in 10 ms; a `next` of 0 means the same.
    void SetAniDelay(int first, int next = 0);
    /// Draws the animation's next frame if it is due.
    bool ShowNextFrame();
    /// Draws focus frame `n` in place of the normal picture; 0 goes back to that.
    bool ShowSpecialFrame(int n);
    int GetSpecialFrame() const { return m_specialFrame; }

    /// At first a tap only focuses an icon that can take the focus, and a second tap clicks it.
    void DisableDoubleClick(bool disable = true) { m_focusBeforeClick = !disable; }

    bool Focused(bool focus, bool redraw = false) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_ICON; }

    static int IconListGetFocID(const qv::ControlList& icons) { return CTLLST_GetFocID(icons); }
    static bool IconListMoveFocus(const qv::ControlList& icons, bool forward, bool wrap = true, bool redraw = true)
    {
        return CTLLST_MoveFocus(icons, forward, wrap, redraw);
    }
    static bool IconListPreTranslateMessage(const qv::ControlList& icons, MSG& msg)
    {
        return CTLLST_PreTranslateMessage(icons, msg);
    }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool DrawsFocusMark() const override;

private:
    struct Picture {
        ICON_FRAME frame;
        int cell = 0;
    };
    struct Layout {
        RECT picture;
        RECT caption;
    };

    bool ShowsFocusFrames() const;
    bool ShowsPlate() const;
    Picture CurrentPicture() const;
    Layout LayOut(const RECT& at, SIZE picture) const;
    void RestartAnimation();

    ICON_PARAM m_param;
    ICON_RES m_res;
    std::unique_ptr<CQV_IBitmap> m_fileStrip;
    int m_frame = 0;
    int m_specialFrame = 0;
    DWORD m_frameShownAt = 0;
    DWORD m_firstDelayMs = 0;
    DWORD m_nextDelayMs = 0;
};
