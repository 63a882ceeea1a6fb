// The time bar of the players: position and duration as a bar and as texts, and the marks of an
// A-B repeat. It posts CTL_NOTIFY_CHANGED with the position that the user chooses. Times are milliseconds.
#pragma once

#include "core/controls/slider.h"

struct TIMEPROG_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    /// Relative to `rect`. Without a bar rectangle the bar lies between the texts, which stand at the ends.
    RECT posTextRect;
    RECT durTextRect;
    RECT barRect;
    SIZE thumbSize;
    int trackHeight = 0;
    std::array<WORD, 2> margin{};
};

/// Without a track picture the bar has the default look.
struct TIMEPROG_RES {
    HMODULE module = nullptr;
    GUI_IMAGE posTextBkgnd;
    GUI_IMAGE durTextBkgnd;
    GUI_IMAGE track;
    GUI_IMAGE fill;
    GUI_IMAGE thumb;
};

enum TIMEPROG_AB_OPERATION { TIMEPROG_AB_CLEAR = 0, TIMEPROG_MARK_A = 1, TIMEPROG_MARK_B = 2 };

class CQV_TimeProg : public qv::Slider {
public:
    [[nodiscard]] bool Create(HWND parent, const TIMEPROG_PARAM& param, const TIMEPROG_RES* res = nullptr);

    // None of these draws. The position is left alone while the user drags it.
    void SetDuration(DWORD duration);
    void SetCurPos(DWORD position);
    DWORD GetDuration() const { return m_total; }
    DWORD GetCurPos() const { return m_step; }
    void Clean();
    /// Shows the time left in place of the duration.
    void SetShowRemain(bool show = true) { m_showsRemain = show; }
    void SetTextColor(COLORREF position, COLORREF duration) { m_textColors = {position, duration}; }
    void SetTextFontSize(int position, int duration) { m_fontSizes = {position, duration}; }

    void DisableSendMsg(bool disable) { m_sendingDisabled = disable; }
    /// Disables sending after each message, so that the owner sets the pace with DisableSendMsg(false).
    /// The place where a drag ends is always reported.
    void AutoDsblSendMsg(bool automatic = true) { m_pacesSending = automatic; }

    void SetABOperation(TIMEPROG_AB_OPERATION operation, DWORD position = 0, bool redraw = false);
    /// The marks' pictures, their size and their distance from the control's top.
    void SetABResList(HMODULE module, GUI_IMAGE markA, GUI_IMAGE markB, int width, int height, int y);

    CONTROL_TYPE GetControlType() const override { return CONTROL_TIMEPROG; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    void Changed() override;
    void Released(bool dragged) override;

private:
    struct Marks {
        HMODULE module = nullptr;
        std::array<GUI_IMAGE, 2> images;
        SIZE size;
        int top = 0;
    };

    void PaintMarks(HDC dc, const RECT& at);

    TIMEPROG_RES m_res;
    std::array<RECT, 2> m_textRects;
    std::array<COLORREF, 2> m_textColors{};
    std::array<int, 2> m_fontSizes{};
    Marks m_marks;
    std::array<std::optional<DWORD>, 2> m_markPositions;
    bool m_showsRemain = false;
    bool m_sendingDisabled = false;
    bool m_pacesSending = false;
    bool m_hasUnsentChange = false;
};
