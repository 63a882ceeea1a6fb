// A dialog that fills the screen: a background that is built once, the frame with its title bar, and
// the dialog's own content below it.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/frame/window.h"
#include "core/graphics/ddraw_hdc.h"

namespace qv {

/// WINDOW_TYPE bits: an icon bar where the skin wants one on every screen.
UINT StandardFrameType();
/// Where a frame of that type ends.
int ContentTop(UINT frameType);

class Screen : public Dialog {
protected:
    explicit Screen(const DialogTraits& traits, HWND parent = 0, std::string_view logTag = QV_LOG_TAG)
        : Dialog(traits, parent, logTag)
    {
    }

    /// The controls, once background and frame stand. False closes the dialog.
    [[nodiscard]] virtual bool InitContent() = 0;
    /// Over the background.
    virtual void DrawContent(HDC dc) = 0;

    /// Fills m_bkgndDC: by default with the desktop's picture, and the public panel below the frame.
    virtual void DrawBackground();
    virtual UINT FrameType() const { return StandardFrameType(); }

    /// The window below the frame, less a margin on every side.
    RECT ContentRect(SIZE margin = {}) const;
    /// The same, less COM.DLG_BKGND_MARGIN.
    RECT PanelRect() const;

    // InitControls runs these two first. Run them again after the screen has turned or the skin has changed.
    [[nodiscard]] bool CreateBkgndHDC();
    [[nodiscard]] bool InitWindow();

    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    /// The frame comes before HandleMessage.
    bool Route(MSG& msg) override;

    CQV_DDrawHDC m_bkgndDC;
    CQV_Window m_Window;
};

} // namespace qv
