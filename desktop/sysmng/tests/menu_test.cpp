/*
 * Drives the settings pages of a simulated device with keys and pen and checks the texts, pixels
 * and files that follow. A test first writes its layout and files, then opens the menu, which is
 * built from them, and walks the rows by counting key presses. A storage fault is set just before
 * the step it should hit and lifted with "none" once its effect has been seen. The capacity shown
 * for a flash disk is checked apart, without a device.
 */
#include "desktop/settings/tests/settings_test.h"
#include "desktop/sysmng/system_info.h"
#include "host/simulator/fixture/ini_values.h"
#include "package/firmware_image.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <optional>

namespace {

using testing::Contains;
using testing::HasSubstr;

class SettingsMenu : public SettingsTest {
protected:
    /// With these rows, whatever the layout that ships may come to hold.
    void OpenMenu(const std::string& rows)
    {
        // Rows are separated by commas, so their number is one more than the commas: "208,209,210"
        // has two and gives 3. An empty string would still give 1, so at least one row has to be
        // named.
        SetLayout("MAIN_MENU_NUM", std::to_string(std::ranges::count(rows, ',') + 1));
        SetLayout("MAIN_MENU_LIST", rows);
        Open(APP_ID_SYSMNG, kMenu);
    }

    // The image is a header with version 2.5 and a few words of content. Tests look for "2.5" in
    // the question and for "the new system" in what was written. The path stays the same, so a
    // second call replaces the first image.
    void PutFirmware(const std::string& product)
    {
        const auto header = qv::package::FirmwareHeader{"QV", product, "2.5"}.Serialize();
        device.Put("NandFlash/new.qv", std::string(header.begin(), header.end()) + "the new system");
    }

    /// Whether the right end of a row, where a tick or a sub-menu sign stands, holds anything but the row's ground.
    bool Marked(int row)
    {
        constexpr int kFirstRowMiddle = 100;
        constexpr int kRowHeight = 56;
        return device.MenuRowMarked(kFirstRowMiddle + kRowHeight * row);
    }
};

// Row 208 flips with `left` and row 209 with `ok`, while `ok` on row 210 opens a list in which two
// steps down reach index 2. That is why the file holds 0, 1 and 2 at the end.
TEST_F(SettingsMenu, SwitchesAndChoicesAreSavedWhenItCloses)
{
    OpenMenu("208,209,210");
    EXPECT_THAT(device.Texts(), Contains("Skin"));
    Keys({"left", "down", "ok", "down", "ok", "down", "down", "ok"});
    // The first key has already switched the speaker off, yet the file still says 1: the change is
    // not saved while the menu is open.
    EXPECT_EQ(Saved("SPEAKER_ON"), "1");
    Keys({"exit"});
    EXPECT_EQ(Saved("SPEAKER_ON"), "0");
    EXPECT_EQ(Saved("KEY_TONE_ON"), "1");
    EXPECT_EQ(Saved("KEYLOCK_TIME_ID"), "2");
}

TEST_F(SettingsMenu, SettingsThatTheStorageWillNotKeepAreToldAndTheNextCloseSavesThem)
{
    constexpr std::string_view kNotSaved = "Your settings could not be saved.";
    OpenMenu("208,209,210");
    const std::string before = device.Read(kSavedFile);
    const std::string speaker = Saved("SPEAKER_ON");
    // The fault takes the first write that the main program makes below this folder. Nothing
    // before the close may write there, or the fault would be spent too early.
    device.Set("storage-fault", "write 1 in QV_Main.exe under \\HideNand\\Sys\\Set\\");
    Keys({"left"});
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_TRUE(device.WaitText(kNotSaved));
    EXPECT_EQ(device.Read(kSavedFile), before);
    device.Set("storage-fault", "none");
    // The fault is gone by now, so a save made on answering the box or on the way home would
    // succeed, and the check after the restart would find the speaker changed.
    Keys({"ok"});
    Reach(kHome);

    // Switched on again, the device holds the settings as they were, and the same change is kept.
    device.Stop();
    Open(APP_ID_SYSMNG, kMenu);
    EXPECT_EQ(Saved("SPEAKER_ON"), speaker);
    Keys({"left"});
    device.ForgetTexts();
    Keys({"exit"});
    Reach(kHome);
    EXPECT_THAT(device.Texts(), testing::Not(Contains(HasSubstr(kNotSaved))));
    EXPECT_NE(Saved("SPEAKER_ON"), speaker);
}

TEST_F(SettingsMenu, ALanguageReachesTheHomeScreenAndAFactoryResetTakesItBack)
{
    constexpr std::string_view kLibrary = "HideNand/Sys/Set/MusicLib.dat";
    constexpr std::string_view kProgramSettings = "HideNand/Sys/Set/SomeSet.ini";
    device.Put(kLibrary);
    device.Put(kProgramSettings);
    OpenMenu("201,212");
    // The first row opens the list of languages; its second entry becomes LANGUAGE_ID 1. The music
    // library file goes at once, before the menu is closed, while the other settings file stays
    // until the reset.
    Keys({"ok", "down", "ok"});
    EXPECT_FALSE(device.Exists(kLibrary));
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_THAT(device.Texts(), Contains("工具"));
    EXPECT_EQ(Saved("LANGUAGE_ID"), "1");

    Open(APP_ID_SYSMNG, kMenu);
    // The second `ok` answers the question with the choice it starts on, no. The focus is still on
    // the reset's row after it, so the next `ok` asks again and `left` moves to yes.
    Keys({"down", "ok", "ok"});
    EXPECT_TRUE(device.Exists(kProgramSettings)) << "the question starts on no";
    Keys({"ok", "left", "ok"});
    Reach(kHome);
    EXPECT_THAT(device.Texts(), Contains("Books"));
    EXPECT_EQ(Saved("LANGUAGE_ID"), "0");
    EXPECT_FALSE(device.Exists(kProgramSettings));
    EXPECT_TRUE(device.Exists("NandFlash/Books/User guide.txt"));
}

// A factory reset whose desktop settings the storage will not keep tells it once: the desktop does, where it is
// asked to apply the reset's style again (which saves them once more), and the reset does where nothing else saves.
// When the public settings are not kept either, their box is the one.
TEST_F(SettingsMenu, AFactoryResetThatTheStorageWillNotKeepIsToldOnce)
{
    constexpr std::string_view kDesktopFile = "HideNand/Sys/Set/MainSet.ini";
    constexpr std::string_view kHomeNotSaved = "The change to the home screen could not be saved.";
    constexpr std::string_view kSettingsNotSaved = "Your settings could not be saved.";
    // `ownPages` is written to the skin's layout as SUPPORT_CHG_MAINMENU. `failing` ends the path
    // of the fault: a name limits it to that file, an empty one takes in the whole settings
    // folder, the public settings included. `told` is the one text expected.
    const struct {
        const char* ownPages;
        const char* failing;
        std::string_view told;
    } cases[] = {
        {"1", "MainSet.ini", kHomeNotSaved},
        {"0", "MainSet.ini", kSettingsNotSaved},
        {"1", "", kSettingsNotSaved},
        {"0", "", kSettingsNotSaved},
    };
    const std::string_view either[] = {kHomeNotSaved, kSettingsNotSaved};
    for (const auto& c : cases) {
        SCOPED_TRACE(qv::Format("%s %s", c.ownPages, c.failing));
        qv::SetIniValue(device, "HideNand/Sys/UI/Dark/MainUI.ini", "SUPPORT_CHG_MAINMENU", c.ownPages);
        device.Put(kDesktopFile, "[APP_SETTING]\r\nDSKTP_STYLE_ID=0\r\nDSKTP_TOOL_ID=0\r\nUSERAPP_DISP_MODE=1\r\n");
        OpenMenu("212");
        // "1+" fails the first write and those after it, so a repeated save fails too and would
        // bring a second box if it told of it.
        device.Set("storage-fault", qv::Format("write 1+ in QV_Main.exe under \\HideNand\\Sys\\Set\\%s", c.failing));
        Keys({"ok", "left"});
        device.ForgetTexts();
        device.Key("ok");
        ASSERT_TRUE(device.WaitText(c.told));
        ASSERT_TRUE(device.WaitIdle());
        const auto shown = device.Texts();
        for (const std::string_view text : either)
            EXPECT_EQ(std::ranges::count(shown, std::string(text)), text == c.told ? 1 : 0) << text;
        // The reset empties the settings folder before it saves anew.
        EXPECT_FALSE(device.Exists(kDesktopFile));
        // Nor is anything told again once the box is answered, while the storage still fails.
        device.ForgetTexts();
        Keys({"ok", "exit", "exit"});
        Reach(kHome);
        for (const std::string_view text : either)
            EXPECT_THAT(device.Texts(), testing::Not(Contains(std::string(text)))) << "told again";
        device.Set("storage-fault", "none");
        device.Stop();
    }
}

TEST_F(SettingsMenu, ALanguageThatTheCurrentTextsDoNotNameIsCalledWhatItCallsItself)
{
    constexpr std::string_view kTexts = "HideNand/Sys/Language/English/PublicLang.ini";
    // The language file holds UTF-16 and is read here as plain bytes, so what is looked for must
    // be turned into the same bytes: "\r\nChinese=" has 10 characters and becomes 20 bytes.
    const auto wide = [](std::string_view text) {
        const std::u16string utf16 = qv::FromUtf8(text);
        return std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * sizeof(char16_t));
    };
    const std::string named = wide("\r\nChinese=简体中文");
    std::string texts = device.Read(kTexts);
    // Without a match, `replace` below would throw for a position past the end, and the test would
    // end with no clear reason.
    ASSERT_NE(texts.find(named), texts.npos);
    device.Put(kTexts, texts.replace(texts.find(named), named.size(), wide("\r\nChinese=")));
    OpenMenu("201");
    device.ForgetTexts();
    Keys({"ok"});
    EXPECT_THAT(device.Texts(), Contains("简体中文"));
}

TEST_F(SettingsMenu, TheSkinListTicksTheCurrentSkinWhereverTheFocusGoes)
{
    OpenMenu("202");
    device.ForgetTexts();
    Keys({"ok"});
    Reach("CQV_SkinListDlg");
    EXPECT_THAT(device.Texts(), testing::Not(Contains("√"))) << "the tick is a picture";
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    // With the focus moved to row 1, a mark drawn for the focused row rather than for the current
    // skin would show up there.
    Keys({"down"});
    EXPECT_TRUE(Marked(0)) << "the tick stays on the current skin";
    EXPECT_FALSE(Marked(1));
}

TEST_F(SettingsMenu, ARowThatOpensAPageShowsTheSubMenuSign)
{
    OpenMenu("200,208,204");
    EXPECT_THAT(device.Texts(), testing::Not(Contains(">"))) << "the sign is a picture";
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Marked(2));
}

TEST_F(SettingsMenu, TheOutputChangesOnlyWithItsCableAndALongPressBringsItBack)
{
    OpenMenu("206,200");
    const std::string builtIn = device.Get("output");
    Keys({"ok", "down", "ok"});
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("TV cable")));
    EXPECT_EQ(device.Get("output"), builtIn);

    Keys({"ok"});
    device.Set("tv", "in");
    Reach(kMenu);
    Keys({"ok", "down", "ok", "ok"});
    // Has to hold before going on: if the output had not changed, the last wait, for the built-in
    // output, would succeed at once and show nothing.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("output") != builtIn; }));

    Reach(kMenu);
    device.Pen("down", 400, 400);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Get("output") == builtIn; }));
}

TEST_F(SettingsMenu, SystemInformationWithEveryStorageShowsWholeInTheMiddleWithoutAScrollBar)
{
    // OpenMenu is not used, because the card goes in between the start of the device and the
    // opening of the page. The wait for the attach line makes sure that the card is known by then,
    // so the page has its row too.
    SetLayout("MAIN_MENU_NUM", "1");
    SetLayout("MAIN_MENU_LIST", "211");
    device.Start();
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitLog("OnTFlashAttach: wParam: 1"));
    Open(APP_ID_SYSMNG, kMenu);
    Keys({"ok"});
    ASSERT_THAT(device.Texts(), Contains("Memory card"));
    // Where the page's scroll bar would run, beside the lines, only the ground shows.
    constexpr int kBarLeft = 680, kBarRight = 696, kGround = 740, kRow = 240;
    const COLORREF ground = device.Pixel(kGround, kRow);
    for (int x = kBarLeft; x <= kBarRight; ++x)
        EXPECT_EQ(device.Pixel(x, kRow), ground) << "at x " << x;

    // The first lines stand in the middle of the page, as its buttons do, rather than at its left.
    constexpr int kPageLeft = 112, kMiddle = 400, kFirstLines = 60, kBelow = 110;
    std::optional<POINT> leftInk;
    bool inked = false;
    // Looks at heights 60 to 108. On the left, x 112 to 238 must be bare; around the middle, x 300
    // to 398 must hold some ink. The second look keeps a page without any text from passing.
    for (int y = kFirstLines; y < kBelow; y += 4) {
        for (int x = kPageLeft; x < kMiddle - 160 && !leftInk; x += 2) {
            if (device.Pixel(x, y) != ground)
                leftInk = POINT{x, y};
        }
        for (int x = kMiddle - 100; x < kMiddle && !inked; x += 2)
            inked = device.Pixel(x, y) != ground;
    }
    EXPECT_FALSE(leftInk) << "text at " << leftInk->x << ", " << leftInk->y;
    EXPECT_TRUE(inked) << "the lines are there";
}

TEST_F(SettingsMenu, OnlyAFirmwareForThisDeviceIsWrittenAndOnlyAfterAYes)
{
    const auto chooseImage = [this] { Keys({"ok", "ok", "up", "ok"}); };
    PutFirmware("Toaster");
    OpenMenu("211");
    Keys({"ok"});
    EXPECT_THAT(device.Texts(), Contains("Product: Reader"));
    Keys({"ok"});
    Reach("CQV_UpgradeDlg");
    chooseImage();
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("not a firmware")));

    PutFirmware("Reader");
    Keys({"ok"});
    chooseImage();
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("2.5")));
    // The question starts on yes, unlike that of the factory reset, so `right` is needed to say
    // no.
    Keys({"right", "ok"});
    EXPECT_FALSE(device.Exists("Firmware.bin"));

    chooseImage();
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([this] { return device.Exists("NandFlash/__PublicSet.ini"); }));
    EXPECT_THAT(device.Read("Firmware.bin"), HasSubstr("the new system"));
    EXPECT_TRUE(device.WaitWindow(kHome));
}

// The new system takes the touch calibration from the copy of the settings: an upgrade that cannot keep it writes
// nothing, and says so.
TEST_F(SettingsMenu, AnUpgradeThatCannotKeepTheSettingsForTheNewSystemWritesNothingAndSaysSo)
{
    const auto upgrade = [this] {
        Keys({"ok", "ok", "up", "ok"});
        EXPECT_THAT(device.Texts(), Contains(HasSubstr("2.5")));
        device.Key("ok");
    };
    PutFirmware("Reader");
    OpenMenu("211");
    Keys({"ok", "ok"});
    Reach("CQV_UpgradeDlg");
    // Each fault stops the copy at another step: its opening, a write that stores only a part, the
    // renaming. The path has no extension, so a name that merely begins like the copy's is hit
    // too.
    for (const char* fault : {"open 1", "write 1 short-write", "rename 1"}) {
        device.Set("storage-fault", std::string(fault) + " in QV_Main.exe under \\NandFlash\\__PublicSet");
        upgrade();
        EXPECT_TRUE(device.WaitText("The upgrade failed.")) << fault;
        device.Set("storage-fault", "none");
        EXPECT_FALSE(device.Exists("Firmware.bin")) << fault;
        EXPECT_FALSE(device.Exists("NandFlash/__PublicSet.ini")) << fault;
        Keys({"ok"});
        Reach("CQV_UpgradeDlg");
    }
    upgrade();
    ASSERT_TRUE(device.WaitWindow(kHome));
    EXPECT_THAT(device.Read("Firmware.bin"), HasSubstr("the new system"));
    EXPECT_THAT(device.Read("NandFlash/__PublicSet.ini"), HasSubstr("SCREEN_CLBR_DATA"));
}

// An image that the storage fails to open or read may be a good one: the user is told that the upgrade failed, never
// that the file is not a firmware, which stays for a file too short to be one.
TEST_F(SettingsMenu, AnImageThatTheStorageFailsToReadIsNotCalledAnotherDevicesFirmware)
{
    const auto chooseImage = [this] { Keys({"ok", "ok", "up", "ok"}); };
    PutFirmware("Reader");
    OpenMenu("211");
    Keys({"ok", "ok"});
    Reach("CQV_UpgradeDlg");
    for (const char* fault : {"open 1", "read 1", "read 1 no-volume"}) {
        device.Set("storage-fault", std::string(fault) + " in QV_Main.exe under \\NandFlash\\new.qv");
        device.ForgetTexts();
        chooseImage();
        EXPECT_TRUE(device.WaitText("The upgrade failed.")) << fault;
        EXPECT_THAT(device.Texts(), testing::Not(Contains(HasSubstr("not a firmware")))) << fault;
        device.Set("storage-fault", "none");
        EXPECT_FALSE(device.Exists("Firmware.bin")) << fault;
        Keys({"ok"});
        Reach("CQV_UpgradeDlg");
    }

    // Two bytes are read without a fault but are no header, so this time the content is to blame.
    device.Put("NandFlash/new.qv", "QV");
    chooseImage();
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("not a firmware")));
    Keys({"ok"});
    Reach("CQV_UpgradeDlg");
    PutFirmware("Reader");
    chooseImage();
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("2.5")));
}

TEST(SystemInfo, ShowsTheCapacityOnTheBoxButNeverLessThanTheRealOne)
{
    constexpr std::uint64_t kMb = 1 << 20;
    // Sizes in megabytes: real, `nandSize`, shown. With 4, meaning gigabytes, 3700 goes up to
    // 4096, 4096 stays and 4300 goes on to 8192. 2048 is itself in megabytes: it covers 1900, but
    // 3700 is more than that and is shown as it is. 0 changes nothing.
    constexpr std::tuple<std::uint64_t, DWORD, std::uint64_t> kCases[] = {
        {3700, 0, 3700}, {3700, 4, 4096}, {4096, 4, 4096}, {4300, 4, 8192}, {1900, 2048, 2048}, {3700, 2048, 3700},
    };
    for (const auto& [real, nandSize, shown] : kCases)
        EXPECT_EQ(CQV_SystemInfo::NominalSize(real * kMb, nandSize), shown * kMb) << real << " MB, " << nandSize;
}

} // namespace
