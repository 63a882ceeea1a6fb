// Stands in for the camera in the browser's tests: a window of the camera's title, until it is closed.
#include "platform/window/dialog.h"
#include "platform/window/message.h"

namespace {

class CameraStandIn : public CDialog {
    bool OnInitDialog() override
    {
        SetWindowPos(RECT::At(0, 0, 8, 8));
        return SetWindowText(u"CQV_CameraDlg");
    }
};

} // namespace

int main()
{
    CameraStandIn().DoModal();
}
