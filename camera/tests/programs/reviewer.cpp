// Stands in for the picture browser and the video player: says what it was started with, and shows the
// viewer's window until it is told to close.
#include "core/state/messages.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/text/unicode.h"
#include "platform/window/dialog.h"

namespace {

class Reviewer : public CDialog {
    bool OnInitDialog() override
    {
        const std::u16string path = GetCommandLine();
        const bool video = path.ends_with(u".mp4");
        OutputDebugString("Reviewing " + qv::ToUtf8(path) + '\n');
        On(WM_PUB_CLOSE_WND, [this] { EndDialog(IDOK); });
        SetWindowText(video ? u"CQV_VideoPlayerDlg" : u"CQV_PicOsdBrowserDlg");
        return SetWindowPos(RECT::Of({800, 480}));
    }
};

} // namespace

int main()
{
    Reviewer().DoModal();
}
