// The screen saver that dims the screen and lets bubbles float over it.
#pragma once

#include "apppub/savers/motion.h"
#include "apppub/savers/screen_saver.h"
#include "core/graphics/ibitmap.h"

class CQV_ScrnSvBubbleDlg : public qv::SaverDialog {
public:
    /// IDOK once it has ended, or kAlreadyOpen.
    static int ScreenSaver(HWND owner);

    explicit CQV_ScrnSvBubbleDlg(HWND owner);

private:
    void DrawBackground() override;
    void InitContent() override;
    void DrawContent(HDC dc) override;
    void NextFrame() override;
    [[nodiscard]] bool InitScrnSvBubble();

    /// Each bubble's picture, side by side.
    CQV_IBitmap m_strip;
    SIZE m_bubbleSize;
    std::vector<qv::Drifter> m_bubbles;
};
