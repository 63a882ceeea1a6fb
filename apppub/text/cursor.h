// The editor's cursor: a bar that inverts the page under it. The owner makes it blink.
#pragma once

#include "core/controls/ctn_control.h"

class CQV_Cursor {
public:
    /// `page` always holds what `rect` of the window shows without the cursor.
    [[nodiscard]] bool Init(HWND window, const RECT& rect, SIZE margins, const CQV_DDrawHDC& page);
    void UnInit() { *this = {}; }

    /// Within the margins. An open cursor shows at once in its new place.
    void SetParam(int x, int y, int width, int height);
    POINT GetCursorPoint() const { return m_bar.TopLeft(); }

    void Open();
    void Close();
    void FlashCursor() { Show(m_open && !m_visible); }

    bool IsOpen() const { return m_open; }
    bool IsValid() const { return m_window != 0; }
    CONTROL_TYPE GetControlType() const { return CONTROL_CURSOR; }

private:
    void Show(bool visible);
    void Draw() const;

    HWND m_window = 0;
    const CQV_DDrawHDC* m_page = nullptr;
    RECT m_rect;
    SIZE m_margins;
    RECT m_bar;
    bool m_open = false;
    bool m_visible = false;
};
