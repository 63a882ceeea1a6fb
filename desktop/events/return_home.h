// Brings the desktop to the front by closing the windows over it one by one, and by force if they stay.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_DsktpDlg;

namespace qv::desktop {

inline constexpr std::u16string_view kVideoPlayerTitle = u"CQV_VideoPlayerDlg";
inline constexpr std::u16string_view kPictureViewerTitle = u"CQV_PicOsdBrowserDlg";

class ReturnHome {
public:
    explicit ReturnHome(CQV_DsktpDlg& desktop);

private:
    void OnReturnHome(WPARAM reason, LPARAM attempt);
    void CloseWindow(HWND window, std::u16string_view title);
    void Arrive(WPARAM reason, LPARAM attempt);
    bool IsShelfInFront() const;

    CQV_DsktpDlg& m_desktop;
};

} // namespace qv::desktop
