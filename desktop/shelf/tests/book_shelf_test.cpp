#include "apppub/pub/inbuilt_apps.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"

#include <cstdint>
#include <string>

namespace {

// A 24-bit bottom-up bitmap of one colour.
std::string SolidBmp(int width, int height, COLORREF color)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    std::string file;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file += "BM";
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(GetBValue(color), 1);
            put(GetGValue(color), 1);
            put(GetRValue(color), 1);
        }
        file.append(rowBytes - width * 3, '\0');
    }
    return file;
}

/// Switches the device on with the books on its home page, and slides to the shelf.
void OpenShelf(qv::Device& device)
{
    qv::PinDesktopPage(device,
                       {APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_USERAPP, APP_ID_SYSMNG});
    device.Start();
    ASSERT_TRUE(device.WaitText("Tools"));
    ASSERT_TRUE(device.WaitIdle());

    device.Drag({700, 440}, {200, 440});
    ASSERT_TRUE(device.WaitWindow("CQV_EBookListDlg"));
}

TEST(BookShelf, DrawsItsBackgroundAtItsOwnSize)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    qv::Device device({.start = false});
    for (const char* skin : {"Dark", "Light"})
        device.Put(std::string("HideNand/Sys/UI/") + skin + "/Bmp/EbkLst_Bkgnd.bmp", SolidBmp(8, 8, kRed));
    ASSERT_NO_FATAL_FAILURE(OpenShelf(device));
    ASSERT_TRUE(device.WaitIdle());
    // The picture is smaller than the screen: it keeps its size, and the rest of the screen is not red.
    EXPECT_NE(device.Pixel(796, 476), kRed);
}

TEST(BookShelf, LeadsThroughAFolderIntoABookAndBackHome)
{
    constexpr POINT kFirstBook{100, 150}, kBackButton{28, 24};
    qv::Device device({.start = false});
    const auto tapFor = [&](POINT point, std::string_view text) {
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitText(text));
    };
    device.Put("NandFlash/Books/Classics/Whale.txt", "Call me later.");
    ASSERT_NO_FATAL_FAILURE(OpenShelf(device));
    tapFor(kFirstBook, "Whale.txt");
    tapFor(kFirstBook, "Call me later.");
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("End App"));

    tapFor(kBackButton, "Classics");
    tapFor(kBackButton, "Tools");
}

TEST(BookShelf, AnEmptyFolderSaysSoAndHowToFillIt)
{
    constexpr POINT kFirstRow{100, 150};
    qv::Device device({.start = false});
    device.Put("NandFlash/Books/Empty/");
    ASSERT_NO_FATAL_FAILURE(OpenShelf(device));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(kFirstRow.x, kFirstRow.y);
    ASSERT_TRUE(device.WaitText("No books here"));
    ASSERT_TRUE(device.WaitText("Copy books here from a computer, or with Files."));
}

} // namespace
