// The earphone jack, the TV and HDMI cables, and the switch of the display between them and the panel.
#pragma once

#include "core/graphics/dd_overlay.h"
#include "platform/kernel/handle.h"

class CQV_DsktpDlg;

namespace qv::desktop {

/// The picture is on a TV, and the program in front is the one to bring it back.
bool IsOnTvWithoutSkin();

class TvOutput {
public:
    explicit TvOutput(CQV_DsktpDlg& desktop);

private:
    /// Also the index in TVOUT_DEF_TYPE, and the bit among the cables that switch automatically.
    enum Cable { kComposite, kHdmi };

    static bool IsShowingOn(Cable cable);

    void OnEarphoneAttach(WPARAM plugged, LPARAM lParam);
    void OnHDMIAttach(WPARAM plugged, LPARAM lParam);
    void OnTvOutAttach(WPARAM plugged, LPARAM lParam);
    void OnCable(Cable cable, bool plugged);
    void LeaveTv(bool byProgram);

    void OnChangeTvOut(WPARAM type, LPARAM inFront);
    void OnSetTvOutType(WPARAM type, LPARAM mode);
    void OnTvOutBkgnd(WPARAM on, LPARAM layers);
    bool ShowBackground(bool showOverlay);
    void HideBackground(bool hideOverlay);

    CQV_DsktpDlg& m_desktop;
    CQV_DDOVERLAY m_TvOutBkgndOSD;
    /// Whoever asks for the background waits for this.
    UniqueHandle m_backgroundDone;
};

} // namespace qv::desktop
