/*
 * Checks the file lookups that fall back to the backup package, and the reading of packages and
 * firmware images. The healing tests remove or spoil files, or offer several copies, and judge by
 * the contents which source answered. The backup is itself a package at a fixed place on the
 * device, so one test swaps in its own. The package and firmware tests build their input in
 * memory, put it on the flash disk and read back what was written.
 */
#include "apppub/pub/upgrade.h"

#include "apppub/pub/startup/tests/startup_test.h"
#include "core/graphics/ibitmap.h"
#include "package/firmware_image.h"
#include "package/tests/make_package.h"

namespace qv::pub {
namespace {

using Upgrade = StartupTest;

TEST_F(Upgrade, LostAndDamagedFilesComeBackAtTheStart)
{
    // An empty optional leaves the file missing, while a text leaves a damaged one in its place.
    // The language file is well formed but has ID 1015 where 1016 is demanded, so only the
    // validity check can reject it.
    const std::pair<std::string, std::optional<std::string>> mishaps[] = {
        {"DefSet/PublicSet.ini", {}},
        {"UI/Dark/PublicUI.ini", "[LCD]\n"},
        {"UI/Dark/Res/Res_PubImages.dll", "garbage"},
        {"UI/Dark/DesktopPic/Desktop_Def_Bkgnd00.bmp", "BM"},
        {"Language/English/PublicLang.ini",
         std::string(AsChars(ByteWriter().Wide(u"\uFEFF[VALIDITY_CHECK]\nID=1015").Data()))},
    };
    std::map<std::string, std::string> originals;
    for (const auto& [name, content] : mishaps) {
        const std::string path = "HideNand/Sys/" + name;
        originals[path] = device.Read(path);
        device.Remove(path);
        if (content)
            device.Put(path, *content);
    }
    ASSERT_TRUE(Boot());
    CQV_Pub::LoadPublicResource();
    // The test for an empty original guards against a wrong name in the list: two failed reads
    // would otherwise compare equal.
    for (const auto& [path, original] : originals)
        EXPECT_TRUE(!original.empty() && device.Read(path) == original) << path;
}

TEST_F(Upgrade, ALanguageFileIsLookedForInOrder)
{
    ASSERT_TRUE(Boot());
    // The ID has to be 1016, or the lookup would reject the file and go to the backup instead of
    // returning this copy.
    const auto text = [](std::string_view where) {
        const std::u16string file = Format(u"\uFEFF[VALIDITY_CHECK]\nID=1016\n[T]\nWHERE=%s", where);
        return std::string(AsChars(ByteWriter().Wide(file).Data()));
    };
    // The backup holds the file for the default language only, so the last lookup has to fail for
    // Chinese before it succeeds.
    device.Put("Windows/QVApp.dat", package::MakePackage([&](package::Writer& backup) {
                   backup.Copy("Language\\Default\\XLang.ini", AsBytes(text("backup")));
               }));
    const std::string places[] = {"Language/Chinese", "Language/Default", "App/Language/Chinese",
                                  "App/Language/Default"};
    for (const std::string& place : places)
        device.Put("HideNand/Sys/" + place + "/XLang.ini", text(place));

    CQV_IniW ini;
    // Each round removes the copy that has just answered, which gives the next place its turn.
    for (const std::string& place : places) {
        ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(1, u"XLang.ini", ini));
        EXPECT_EQ(ini.ReadText("T", "WHERE"), Format(u"%s", place));
        device.Remove("HideNand/Sys/" + place + "/XLang.ini");
    }
    ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(1, u"XLang.ini", ini));
    EXPECT_EQ(ini.ReadText("T", "WHERE"), u"backup");
    EXPECT_FALSE(CQV_Upgrade::OpenLangIniFile(1, u"NoLang.ini", ini));
}

TEST_F(Upgrade, MalformedSettingsAreDeletedInFavourOfTheDefaults)
{
    ASSERT_TRUE(Boot());
    device.Put("HideNand/Sys/DefSet/XSet.ini", "[APP_SETTING]\nOF=factory");
    // The first content is kept and read. The second opens but lacks [APP_SETTING], so the user's
    // copy is deleted and the factory one is read.
    for (const auto& [content, owner] : {std::pair{"[APP_SETTING]\nOF=user", u"user"}, {"[OTHER]", u"factory"}}) {
        device.Put("HideNand/Sys/Set/XSet.ini", content);
        CQV_Ini ini;
        bool useDefault = false;
        ASSERT_TRUE(CQV_Upgrade::OpenSettingIniFile(u"XSet.ini", ini, useDefault));
        EXPECT_EQ(ini.ReadText("APP_SETTING", "OF"), owner);
        // Taking the default and still having a user copy exclude each other: false goes with a
        // file that exists, true with one that was deleted.
        EXPECT_NE(useDefault, device.Exists("HideNand/Sys/Set/XSet.ini"));
    }
}

TEST_F(Upgrade, AMissingPictureIsMadeFromTheDefaultSkinsPng)
{
    Edit(kDefaults, "PUBLIC_SETTING", {{"UI_ID", "1"}, {"DSKTP_BKGND_PIC_ID", "30"}});
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(g_AppSharedData.DSKTP_BKGND_BMP.IsValid()) << "no user picture, so the first one";
    device.Shot(device.HostPath("HideNand/Sys/UI/Dark/AlphaBmp/a.png"));

    const std::u16string path = CQV_Pub::GetUiPath(ALPHABMP_DIR, u"a.abm");
    CQV_IBitmap bitmap;
    EXPECT_FALSE(CQV_Upgrade::LoadAlphaBitmapFromFile(bitmap.Receive(), path));
    EXPECT_TRUE(CQV_Upgrade::LoadAlphaBitmapFromFile(bitmap.Receive(), path, std::malloc, /*tryDefaultUi*/ true));
    EXPECT_EQ(bitmap.Data().Width, 800);
}

TEST_F(Upgrade, APackageIsCheckedDecodedOrSearched)
{
    ASSERT_TRUE(Boot());
    constexpr std::u16string_view kPackage = u"\\NandFlash\\a.skn";
    device.Put("NandFlash/a.skn", package::MakePackage([](package::Writer& skin) {
                   skin.DataVersion("QV_Reader").Clean().Copy("Res\\a.txt", AsBytes("text"));
               }));
    // An empty target only checks the package, and the second pass writes it out. The version is
    // given by both.
    for (const std::u16string_view target : {u"", u"\\NandFlash\\All\\"}) {
        std::u16string version;
        EXPECT_EQ(CQV_Upgrade::DecoderPacketToDir(kPackage, target, &version), DEC_OK);
        EXPECT_EQ(version, u"QV_Reader");
    }
    EXPECT_EQ(device.Read("NandFlash/All/Res/a.txt"), "text");
    // With a target folder the path inside the package is dropped: Res\a.txt becomes One\a.txt.
    EXPECT_TRUE(CQV_Upgrade::GetFileFromPackage(kPackage, u"Res\\a.txt", u"\\NandFlash\\One\\"));
    EXPECT_EQ(device.Read("NandFlash/One/a.txt"), "text");
    // Without a target folder the name must lie below the system folder, and this one is on the
    // flash disk.
    EXPECT_FALSE(CQV_Upgrade::GetFileFromPackage(kPackage, u"\\NandFlash\\Res\\a.txt"));
}

TEST_F(Upgrade, FirmwareMustBeForThisDeviceAndArrivesWhole)
{
    ASSERT_TRUE(Boot());
    constexpr std::u16string_view kImage = u"\\NandFlash\\a.qv";
    const auto put = [&](const package::FirmwareHeader& header, const std::string& payload = {}) {
        device.Put("NandFlash/a.qv", std::string(AsChars(header.Serialize())) + payload);
    };
    // Maker and model must match exactly, including case. The header with both empty is accepted
    // with the version TEST_VERSION.
    const std::pair<package::FirmwareHeader, bool> cases[] = {
        {{"QV", "Reader", "2.0"}, true},
        {{"QV", "Player", "2.0"}, false},
        {{"qv", "Reader", "2.0"}, false},
        {{"", "", "TEST_VERSION"}, true},
    };
    for (const auto& [header, accepted] : cases) {
        put(header);
        std::u16string version;
        EXPECT_EQ(CQV_Upgrade::CheckUpgradeData(kImage, version), accepted);
        EXPECT_EQ(version, Format(u"%s", header.version));
    }
    // The image left by the loop has the accepted TEST_VERSION header, so the missing payload is
    // what makes this fail.
    EXPECT_FALSE(CQV_Upgrade::WriteUpgradeDataToFlash(kImage)) << "no payload";

    // The shorter image comes second, so it has to replace the start of a longer one already in
    // the store.
    for (const std::size_t size : {300'000, 1000}) {
        std::string payload;
        // Appending the current length gives 0123456789101214 and so on, a text that does not
        // repeat in blocks, so a misplaced or lost block would show.
        while (payload.size() < size)
            payload += std::to_string(payload.size());
        put({}, payload);
        ASSERT_TRUE(CQV_Upgrade::WriteUpgradeDataToFlash(kImage));
        // Only the start is compared, because the store may be longer than the payload.
        EXPECT_TRUE(device.Read("Firmware.bin").starts_with(payload));
    }
}

} // namespace
} // namespace qv::pub
