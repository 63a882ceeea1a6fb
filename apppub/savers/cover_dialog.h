// What screen savers and key locks are alike in: they cover the program in front with a still
// background and something that moves on it, and other public dialogs open on top of them.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/graphics/ddraw_hdc.h"

namespace qv {

class CoverDialog : public Dialog {
protected:
    CoverDialog(const DialogTraits& traits, HWND parent);

    /// Fills m_background.
    virtual void DrawBackground() = 0;
    /// Over the background.
    virtual void DrawContent(HDC dc) = 0;
    virtual void OnPopPubDlg(WPARAM param, LPARAM dialogId) = 0;

    [[nodiscard]] bool CreateBkgndHDC();
    /// Makes the background what the screen shows beneath the window.
    void CaptureScreen();
    /// Makes it the desktop's picture under a panel of that DLG_BKGND_STYLE.
    void DrawDesktopPicture(UINT style);
    /// Composes that part of the window anew and shows it.
    void Refresh(const RECT& part);

    void Draw(HDC dc) override;

    CQV_DDrawHDC m_background;

private:
    CQV_DDrawHDC m_canvas;
};

} // namespace qv
