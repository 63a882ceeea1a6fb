#include "apppub/pub/inbuilt_apps.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"

namespace {

TEST(BookShelf, LeadsThroughAFolderIntoABookAndBackHome)
{
    constexpr POINT kFirstBook{100, 150}, kBackButton{28, 24};
    qv::Device device({.start = false});
    const auto tapFor = [&](POINT point, std::string_view text) {
        ASSERT_TRUE(device.WaitIdle());
        device.Texts();
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitText(text));
    };
    device.Put("NandFlash/Books/Classics/Whale.txt", "Call me later.");
    qv::PinDesktopPage(device,
                       {APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_USERAPP, APP_ID_SYSMNG});
    device.Start();
    ASSERT_TRUE(device.WaitText("Tools"));
    ASSERT_TRUE(device.WaitIdle());

    device.Drag({700, 440}, {200, 440});
    ASSERT_TRUE(device.WaitWindow("CQV_EBookListDlg"));
    tapFor(kFirstBook, "Whale.txt");
    tapFor(kFirstBook, "Call me later.");
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("End App"));

    tapFor(kBackButton, "Classics");
    tapFor(kBackButton, "Tools");
}

} // namespace
