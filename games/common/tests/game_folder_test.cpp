// Each game from the desktop's game folder, and back, on a whole device.
#include "apppub/pub/inbuilt_apps.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kFolder = "CQV_AppListDlg";
constexpr POINT kFolderIcon{400, 140};

// The rounds share one device, so each game must end with the folder in front again, or the next
// round's tap would miss its icon.
TEST(GameFolder, StartsEachGameByATapAndItsExitBringsTheFolderBack)
{
    // Made without starting, so that the icons are pinned before the desktop first comes up and
    // kFolderIcon points at the folder.
    qv::Device device({.start = false});
    qv::PinDesktopPage(device,
                       {APP_ID_GAME, APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_SYSMNG});
    device.Start();
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(kFolderIcon.x, kFolderIcon.y);
    ASSERT_TRUE(device.WaitWindow(kFolder));
    ASSERT_TRUE(device.WaitIdle());

    const struct {
        POINT icon;
        std::string_view program, application, text;
    } games[] = {
        {{175, 148}, "QV_TileMatch.exe", "CQV_TileMatchApp", "Shuffle"},
        {{325, 148}, "QV_BlockDrop.exe", "CQV_BlockDropApp", "Score:0"},
        {{475, 148}, "QV_ColorRows.exe", "CQV_ColorRowsApp", "Best scores"},
        {{625, 148}, "QV_Box.exe", "CQV_BoxApp", "Stage:1"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.program);
        // Dropped before the tap, so that a text seen earlier, such as the last round's question
        // about leaving, cannot answer this round's waits.
        device.ForgetTexts();
        device.Tap(game.icon.x, game.icon.y);
        ASSERT_TRUE(device.WaitText(game.text));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("exit");
        ASSERT_TRUE(device.WaitText("Leave the game?"));
        device.Key("left"); // from No, which the question starts on, to Yes
        device.Key("ok");
        ASSERT_TRUE(device.WaitLog(std::string("Leave ") + std::string(game.application)));
        // The log line alone does not show that the folder is back. The list is tested for
        // emptiness first, as front() of an empty list is undefined.
        ASSERT_TRUE(device.WaitUntil([&] {
            const auto windows = device.Windows();
            return !windows.empty() && windows.front().title == kFolder && windows.front().shown;
        }));
        ASSERT_TRUE(device.WaitIdle());
    }
}

} // namespace
