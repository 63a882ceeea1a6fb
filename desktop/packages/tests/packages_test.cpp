#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "desktop/packages/descriptor.h"
#include "desktop/packages/install.h"
#include "desktop/packages/installer.h"
#include "desktop/packages/skins.h"
#include "desktop/packages/tests/make_app.h"
#include "desktop/packages/user_app_list_dlg.h"
#include "platform/storage/file_system.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/unicode.h"

namespace {

using qv::desktop::MakeApp;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kMaze = "PATCH_FLAG=0\nAPP_NAME=Maze\n";
const std::string kMazeDir = "HideNand/Sys/UserApp/Maze/";

class Packages : public qv::AppTest {
protected:
    static constexpr std::u16string_view kPackage = u"\\NandFlash\\In\\package";

    INSTALL_RESULT Install(const std::string& bytes, bool patch = false)
    {
        device.Put("NandFlash/In/package", bytes);
        CQV_IniW index;
        PATCH_KIND kind{};
        if (const INSTALL_RESULT refusal = GetIndexIni(kPackage, patch, decoded, index, kind))
            return refusal;
        if (const INSTALL_RESULT refusal = CheckPackageSize(kPackage, index, kind))
            return refusal;
        return ImportByIndexIni(kPackage, index, kind);
    }

    void PutSkin(std::string_view config, std::string_view madeFor = "QV_Reader", bool complete = true)
    {
        device.Put("NandFlash/In/package", qv::package::MakePackage([&](qv::package::Writer& writer) {
                       writer.DataVersion(madeFor).Copy("Config.ini", qv::AsBytes(config));
                       for (const char* layout : {"CoreUI.ini", "PublicUI.ini", complete ? "MainUI.ini" : "Other.ini"})
                           writer.Copy(layout, qv::AsBytes(config));
                   }));
    }

    IMPORT_SKIN_RESULT Import(std::string_view config, std::string_view madeFor = "QV_Reader", bool complete = true)
    {
        PutSkin(config, madeFor, complete);
        return ImportNewSkin(kPackage, decoded);
    }

    DEC_ERROR_CODE decoded{};
};

TEST_F(Packages, AProgramGoesWhereItsDescriptorSaysAndLeavesNothingBehind)
{
    device.Put("NandFlash/In/levels/1.map", "loose");
    const std::string app = MakeApp(kMaze + R"(RES_INSTALL_DIR=$(NAND_FLASH_DIR)Maze\
[FROM]
LAST_ID=5
1=bin\Maze.exe
2=a.png
4=b.wav
5=$(APPPKG)levels
[TO_DIR]
2=Art\
4=$(SYS_AUDIO_DIR)
5=$(RES_INSTALL_DIR)
)",
                                    {"bin\\Maze.exe", "a.png", "b.wav"}, "QV_Reader_1.0");
    const std::string files[] = {kMazeDir + "Index.ini", kMazeDir + "bin/Maze.exe", kMazeDir + "Art/a.png",
                                 "HideNand/Sys/Audio/b.wav", "NandFlash/Maze/levels/1.map"};

    ASSERT_EQ(Install(app), INSTALL_OK);
    for (const std::string& file : files)
        EXPECT_TRUE(device.Exists(file)) << file;
    EXPECT_EQ(Install(app), INSTALL_IS_EXISTED);

    EXPECT_TRUE(UninstallUserApp(u"Maze"));
    for (const std::string& file : files)
        EXPECT_FALSE(device.Exists(file)) << file;
    EXPECT_TRUE(device.Exists("NandFlash/In/levels/1.map"));
}

TEST_F(Packages, WhatDoesNotSuitTheDeviceOrLeavesItsFolderIsRefused)
{
    const auto copying = [](std::string_view from, std::string_view to) {
        return MakeApp(kMaze + qv::Format("[FROM]\nLAST_ID=1\n1=%s\n[TO_DIR]\n1=%s\n", from, to), {"a"});
    };
    std::string damaged = MakeApp(kMaze);
    damaged[damaged.size() - 8] ^= 1;
    const std::pair<std::string, INSTALL_RESULT> cases[] = {
        {damaged, INSTALL_DECODE_FAILED},
        {MakeApp(kMaze, {}, "XY"), INSTALL_OTHER_MAKER},
        {MakeApp(kMaze, {}, "QV_Player"), INSTALL_OTHER_PRODUCT},
        {MakeApp(kMaze, {}, "QV_Reader_9"), INSTALL_OTHER_VERSION},
        {MakeApp("APP_NAME=Maze"), INSTALL_NO_PATCH_FLAG},
        {MakeApp("PATCH_FLAG=1"), INSTALL_WRONG_PATCH_FLAG},
        {MakeApp(kMaze + "SCREEN_X=1024,0"), INSTALL_OTHER_SCREEN},
        {MakeApp("PATCH_FLAG=0\nAPP_NAME=.."), INSTALL_BAD_APP_NAME},
        {MakeApp("PATCH_FLAG=0\nAPP_NAME=..\\App"), INSTALL_BAD_APP_NAME},
        {copying("a", "..\\..\\"), INSTALL_BAD_ARGUMENTS},
        {copying("a", "$(UNKNOWN)"), INSTALL_BAD_ARGUMENTS},
        {copying("*.*", "\\NandFlash\\Books\\"), INSTALL_BAD_ARGUMENTS},
        {copying("$(APPPKG)", "\\NandFlash\\Books\\"), INSTALL_BAD_ARGUMENTS},
        {copying("$(APPPKG)..\\Books", "\\NandFlash\\Copy\\"), INSTALL_BAD_ARGUMENTS},
        {copying("$(APPPKG)package", "\\NandFlash\\..\\HideNand\\"), INSTALL_BAD_ARGUMENTS},
    };
    for (int row = 0; const auto& [app, result] : cases) {
        EXPECT_EQ(Install(app), result) << row++;
        EXPECT_FALSE(device.Exists(kMazeDir));
    }
    EXPECT_FALSE(UninstallUserApp(u".."));

    device.Set("flash-free", "1000000");
    EXPECT_EQ(Install(copying("a", "\\NandFlash\\")), INSTALL_USER_DISK_FULL);
}

TEST_F(Packages, NeitherAFailedInstallNorAnUninstallTakesTheUsersFiles)
{
    device.Put("NandFlash/Mine/notes.txt", "mine");
    const std::string index = kMaze
                              + "[FROM]\nLAST_ID=3\n1=a\n2=notes.txt\n3=Mine\n"
                                "[TO_DIR]\n1=\\NandFlash\\\n2=\\NandFlash\\Mine\\\n3=\\NandFlash\\\n";
    EXPECT_EQ(Install(MakeApp(index, {"a"})), INSTALL_COPY_FAILED);
    EXPECT_FALSE(device.Exists("NandFlash/a"));
    EXPECT_FALSE(device.Exists(kMazeDir));
    EXPECT_EQ(device.Read("NandFlash/Mine/notes.txt"), "mine");

    ASSERT_EQ(Install(MakeApp(kMaze + "[FROM]\nLAST_ID=1\n1=b\n[TO_DIR]\n1=\\NandFlash\\\n", {"b"})), INSTALL_OK);
    device.Remove("NandFlash/b");
    device.Put("NandFlash/b/kept.txt", "mine");
    EXPECT_TRUE(UninstallUserApp(u"Maze"));
    EXPECT_TRUE(device.Exists("NandFlash/b/kept.txt"));
}

TEST_F(Packages, AnUninstallThatLeavesAFileSaysSoAndKeepsTheProgramListed)
{
    device.Set("card", "in");
    ASSERT_EQ(Install(MakeApp(kMaze + "[FROM]\nLAST_ID=1\n1=map\n[TO_DIR]\n1=\\Storage Card\\\n", {"map"})),
              INSTALL_OK);
    device.Set("card", "read-only");
    EXPECT_FALSE(UninstallUserApp(u"Maze"));
    EXPECT_TRUE(device.Exists(kMazeDir + "Index.ini"));

    device.Set("card", "in");
    EXPECT_TRUE(UninstallUserApp(u"Maze"));
    EXPECT_FALSE(device.Exists("Storage Card/map"));
    EXPECT_FALSE(device.Exists(kMazeDir));
}

// A folder that an install cut short left without its descriptor is no program: it is not listed, and the next
// install takes its place without asking to replace it. An installed program still counts as one.
TEST_F(Packages, AFolderWithoutItsDescriptorIsNoProgramAndTheNextInstallTakesItsPlace)
{
    device.Put(kMazeDir + "half.bin", "torn");
    device.Put("HideNand/Sys/UserApp/Empty/");
    const auto listed = [] {
        CQV_FileManage programs;
        qv::desktop::LoadUserApps(programs);
        std::vector<std::u16string> names;
        names.reserve(programs.GetCount());
        for (int item = 0; item < programs.GetCount(); ++item)
            names.push_back(programs.GetFileNameByID(item));
        return names;
    };
    EXPECT_THAT(listed(), testing::IsEmpty());

    EXPECT_EQ(Install(MakeApp(kMaze)), INSTALL_OK);
    EXPECT_FALSE(device.Exists(kMazeDir + "half.bin"));
    EXPECT_TRUE(device.Exists(kMazeDir + "Index.ini"));
    EXPECT_THAT(listed(), ElementsAre(u"Maze"));
    EXPECT_EQ(Install(MakeApp(kMaze)), INSTALL_IS_EXISTED);
}

// An install that its storage failed says what happened, and one whose package went with its card says that, never
// a number alone.
TEST_F(Packages, AnInstallThatTheStorageFailedSaysWhatHappened)
{
    const INSTALL_RESULT storage[] = {INSTALL_FREE_SPACE_UNKNOWN, INSTALL_NO_INDEX,    INSTALL_INDEX_UNREADABLE,
                                      INSTALL_INDEX_NOT_COPIED,   INSTALL_COPY_FAILED, INSTALL_INI_EDIT_FAILED,
                                      INSTALL_IS_EXISTED};
    device.Set("card", "in");
    device.Put("Storage Card/package", MakeApp(kMaze));
    constexpr std::u16string_view kOnCard = u"\\Storage Card\\package";
    for (const bool patch : {false, true}) {
        for (const INSTALL_RESULT result : storage) {
            const std::u16string text = InstallResultText(result, {}, patch, kOnCard);
            EXPECT_NE(text.find(u"could not be read"), text.npos) << result;
            EXPECT_EQ(text.find_first_of(u"0123456789"), text.npos) << result;
        }
    }
    EXPECT_NE(InstallResultText(INSTALL_DECODE_FAILED, {}, false, kOnCard).find(u"damaged"), std::u16string::npos);

    device.Set("card", "out");
    for (const INSTALL_RESULT result : storage)
        EXPECT_EQ(InstallResultText(result, {}, false, kOnCard), u"The card holding the file was removed.") << result;
    EXPECT_EQ(InstallResultText(INSTALL_DECODE_FAILED, {}, true, kOnCard), u"The card holding the file was removed.");
}

// The room an install needs is counted before anything is written: a size that the storage cannot tell, of a file
// in the package or of one beside it, down to a folder inside a folder beside it, ends the install there, in words,
// where it counted nothing or too little and failed later.
TEST_F(Packages, ASizeThatTheStorageCannotTellEndsTheInstallBeforeItWritesAnything)
{
    using qv::platform::StorageOperation;
    device.Put("NandFlash/In/levels/1.map", "loose");
    device.Put("NandFlash/In/levels/hard/2.map", "deeper");
    const std::string app = MakeApp(kMaze
                                        + "[FROM]\nLAST_ID=2\n1=a\n2=$(APPPKG)levels\n"
                                          "[TO_DIR]\n1=\\NandFlash\\Maze\\\n2=\\NandFlash\\Maze\\\n",
                                    {"a"});
    const std::pair<StorageOperation, std::u16string_view> faults[] = {{StorageOperation::Open, u"\\In\\package"},
                                                                       {StorageOperation::Read, u"\\In\\package"},
                                                                       {StorageOperation::Search, u"\\In\\levels"},
                                                                       {StorageOperation::Search, u"\\levels\\hard"}};
    for (const auto& [operation, path] : faults) {
        device.Put("NandFlash/In/package", app);
        CQV_IniW index;
        PATCH_KIND kind{};
        ASSERT_EQ(GetIndexIni(kPackage, false, decoded, index, kind), INSTALL_OK);
        qv::platform::SetStorageFault({.operation = operation, .nth = 1, .path = std::u16string(path)});
        const INSTALL_RESULT result = CheckPackageSize(kPackage, index, kind);
        EXPECT_GT(qv::platform::GetStorageCounts().failed, 0) << int(operation);
        qv::platform::ClearStorageFault();
        EXPECT_EQ(result, INSTALL_PACKAGE_UNREADABLE) << int(operation);
        EXPECT_EQ(InstallResultText(result, decoded, false, kPackage),
                  u"The app could not be installed: its package could not be read, or the device could not store it.")
            << int(operation);
        EXPECT_FALSE(device.Exists("NandFlash/Maze")) << int(operation);
    }
    EXPECT_EQ(Install(app), INSTALL_OK);
    EXPECT_EQ(device.Read("NandFlash/Maze/levels/1.map"), "loose");
    EXPECT_EQ(device.Read("NandFlash/Maze/levels/hard/2.map"), "deeper");
}

// A package that the storage cannot read or open is not called damaged: the storage is, and a package that is
// damaged still is, wherever its bytes stop being good.
TEST_F(Packages, APackageThatTheStorageFailsToReadIsNotCalledDamaged)
{
    using qv::platform::StorageFailure;
    using qv::platform::StorageOperation;
    const std::string app = MakeApp(kMaze, {"a"});
    const std::pair<StorageOperation, std::uint32_t> faults[] = {{StorageOperation::Open, 1},
                                                                 {StorageOperation::Read, 1},
                                                                 {StorageOperation::Read, 2},
                                                                 {StorageOperation::Read, 3}};
    for (const bool patch : {false, true}) {
        for (const auto& [operation, nth] : faults) {
            device.Put("NandFlash/In/package", app);
            qv::platform::SetStorageFault(
                {.operation = operation, .nth = nth, .failure = StorageFailure::ReadError, .path = u"\\In\\package"});
            CQV_IniW index;
            PATCH_KIND kind{};
            const INSTALL_RESULT result = GetIndexIni(kPackage, patch, decoded, index, kind);
            qv::platform::ClearStorageFault();
            ASSERT_NE(result, INSTALL_OK) << int(operation) << " " << nth;
            // A size asked before the copy that cannot be read counts nothing, and the copy then reads it again.
            if (result == INSTALL_OK)
                continue;
            const std::u16string text = InstallResultText(result, decoded, patch, kPackage);
            EXPECT_NE(text.find(u"could not be read, or the device could not store it"), text.npos)
                << int(operation) << " " << nth << " " << patch;
            EXPECT_EQ(text.find(u"damaged"), text.npos) << int(operation) << " " << nth;
        }
    }

    // Cut short inside its header, inside a file's data, or altered: damaged.
    const std::string cutShort[] = {app.substr(0, 3), app.substr(0, app.size() / 2), app.substr(0, app.size() - 2)};
    for (const std::string& bytes : cutShort) {
        EXPECT_EQ(Install(bytes), INSTALL_DECODE_FAILED) << bytes.size();
        EXPECT_NE(InstallResultText(INSTALL_DECODE_FAILED, decoded, false, kPackage).find(u"damaged"),
                  std::u16string::npos)
            << bytes.size();
    }
}

// Nor is a skin's package, when the storage fails to open or read it, in the check that comes before its import or
// in the unpacking after it: every open but the first, which takes its size, and every read of the package.
TEST_F(Packages, ASkinPackageThatTheStorageFailsToReadIsNotCalledDamaged)
{
    using qv::platform::StorageFailure;
    using qv::platform::StorageOperation;
    const std::string config = "[SKIN_NAME_LIST]\nLANG_DEFAULT=Paper\n";
    qv::platform::SetStorageFault({.nth = 0, .path = u"\\In\\package"});
    ASSERT_EQ(Import(config), SKIN_IMPORT_OK);
    const auto made = qv::platform::GetStorageCounts().made;
    qv::platform::ClearStorageFault();
    ASSERT_TRUE(DeleteUserSkin(0));
    std::vector<std::pair<StorageOperation, std::uint32_t>> faults;
    for (const StorageOperation operation : {StorageOperation::Open, StorageOperation::Read}) {
        for (std::uint32_t nth = operation == StorageOperation::Open ? 2 : 1;
             nth <= made[static_cast<std::size_t>(operation)]; ++nth)
            faults.emplace_back(operation, nth);
    }
    // The check's open and reads, and the unpacking's.
    ASSERT_GE(faults.size(), 6u);
    for (const StorageFailure failure : {StorageFailure::ReadError, StorageFailure::NoVolume}) {
        for (const auto& [operation, nth] : faults) {
            qv::platform::SetStorageFault(
                {.operation = operation, .nth = nth, .failure = failure, .path = u"\\In\\package"});
            const IMPORT_SKIN_RESULT result = Import(config);
            qv::platform::ClearStorageFault();
            ASSERT_NE(result, SKIN_IMPORT_OK) << int(operation) << " " << nth;
            const std::u16string text = ImportSkinResultText(result, decoded, false, kPackage);
            EXPECT_EQ(text, u"The skin could not be imported: its package could not be read, or the device could not "
                            u"store it.")
                << int(operation) << " " << nth << " " << int(failure);
            EXPECT_EQ(CountUserSkins(), 0u);
        }
    }
    ASSERT_EQ(Import(config), SKIN_IMPORT_OK);

    // Cut short or altered, it is damaged.
    const std::string whole = device.Read("NandFlash/In/package");
    std::string altered = whole;
    altered[altered.size() - 8] ^= 1;
    for (const std::string& bytes : {whole.substr(0, 3), whole.substr(0, whole.size() / 2), altered}) {
        device.Put("NandFlash/In/package", bytes);
        EXPECT_EQ(ImportNewSkin(kPackage, decoded), SKIN_DECODE_FAILED) << bytes.size();
        EXPECT_NE(ImportSkinResultText(SKIN_DECODE_FAILED, decoded, false, kPackage).find(u"package is damaged"),
                  std::u16string::npos)
            << bytes.size();
    }
}

// Nor when the storage fails a read of the package while it is unpacked, after its check went through.
TEST_F(Packages, ASkinPackageThatTheStorageFailsToReadWhileItIsUnpackedIsNotCalledDamaged)
{
    using qv::platform::StorageOperation;
    const std::string config = "[SKIN_NAME_LIST]\nLANG_DEFAULT=Paper\n";
    PutSkin(config);
    const auto readsOf = [](const std::function<void()>& pass) {
        qv::platform::SetStorageFault({.path = u"\\In\\package"});
        pass();
        const auto reads = qv::platform::GetStorageCounts().made[static_cast<std::size_t>(StorageOperation::Read)];
        qv::platform::ClearStorageFault();
        return reads;
    };
    const std::uint32_t checked = readsOf([] { CQV_Upgrade::DecoderPacketToDir(kPackage); });
    const std::uint32_t unpacked = readsOf([] { CQV_Upgrade::DecoderPacketToDir(kPackage, u"\\NandFlash\\Out"); });
    ASSERT_GT(unpacked, 2u);
    for (const std::uint32_t nth : {checked + 1, checked + unpacked / 2, checked + unpacked}) {
        qv::platform::SetStorageFault({.operation = StorageOperation::Read, .nth = nth, .path = u"\\In\\package"});
        const IMPORT_SKIN_RESULT result = ImportNewSkin(kPackage, decoded);
        ASSERT_EQ(qv::platform::GetStorageCounts().failed, 1u) << nth;
        qv::platform::ClearStorageFault();
        EXPECT_EQ(ImportSkinResultText(result, decoded, false, kPackage),
                  u"The skin could not be imported: its package could not be read, or the device could not store it.")
            << "read " << nth << " of " << checked << " and " << unpacked;
        EXPECT_EQ(CountUserSkins(), 0u);
    }
    EXPECT_EQ(ImportNewSkin(kPackage, decoded), SKIN_IMPORT_OK);

    // A program's or a patch's files are read from the package one by one, once the check went through.
    const std::string files = "[FROM]\nLAST_ID=2\n1=a\n2=b\n";
    for (const bool patch : {false, true}) {
        const std::string app = MakeApp(
            patch ? "PATCH_FLAG=1\n" + files + "[TO_DIR]\n1=$(SYS_DIR)\n2=$(SYS_DIR)\n" : kMaze + files, {"a", "b"});
        device.Remove(kMazeDir);
        device.Put("NandFlash/In/package", app);
        const std::uint32_t checkedApp = readsOf([] { CQV_Upgrade::DecoderPacketToDir(kPackage); });
        const std::uint32_t installed = readsOf([&] { ASSERT_EQ(Install(app, patch), INSTALL_OK); }) - checkedApp;
        ASSERT_GT(installed, 2u);
        for (const std::uint32_t nth : {checkedApp + 1, checkedApp + installed / 2, checkedApp + installed}) {
            qv::platform::SetStorageFault({.operation = StorageOperation::Read, .nth = nth, .path = u"\\In\\package"});
            const INSTALL_RESULT result = Install(app, patch);
            qv::platform::ClearStorageFault();
            // A size asked before the copy that cannot be read counts nothing, and the copy then reads it again.
            if (result == INSTALL_OK)
                continue;
            const std::u16string text = InstallResultText(result, decoded, patch, kPackage);
            EXPECT_NE(text.find(u"could not be read, or the device could not store it"), text.npos)
                << "read " << nth << " of " << checkedApp << " and " << installed << ", patch " << patch << ": "
                << qv::ToUtf8(text) << " " << result;
        }
    }
}

// So does a skin's import: the storage that failed, or the card that went with the package, in words.
TEST_F(Packages, ASkinImportThatTheStorageFailedSaysWhatHappened)
{
    const std::pair<IMPORT_SKIN_RESULT, DEC_ERROR_CODE> storage[] = {
        {SKIN_FREE_SPACE_UNKNOWN, DEC_OK},
        {SKIN_INBUILT_CONFIG_MISSING, DEC_OK},
        {SKIN_SAVE_FAILED, DEC_OK},
        {SKIN_DECODE_FAILED, DEC_OPEN_FAILED},
        {SKIN_DECODE_FAILED, DEC_CREATE_FAILED},
        {SKIN_DECODE_FAILED, DEC_WRITE_FAILED},
        {SKIN_DECODE_FAILED, DEC_COMPARE_READ_FAILED},
        {SKIN_DECODE_FAILED, DEC_COMPARE_DATA_ERROR},
    };
    device.Set("card", "in");
    device.Put("Storage Card/skin.skn", "skin");
    constexpr std::u16string_view kOnCard = u"\\Storage Card\\skin.skn";
    for (const bool detailed : {false, true}) {
        for (const auto& [result, decoded] : storage) {
            const std::u16string text = ImportSkinResultText(result, decoded, detailed, kOnCard);
            EXPECT_NE(text.find(u"could not be read, or the device could not store it"), text.npos) << result;
            EXPECT_EQ(text.find_first_of(u"0123456789"), text.npos) << result << " " << decoded;
        }
    }
    EXPECT_NE(ImportSkinResultText(SKIN_DECODE_FAILED, DEC_CHECK_CODE_ERROR, false, kOnCard).find(u"damaged"),
              std::u16string::npos);
    EXPECT_EQ(ImportSkinResultText(SKIN_IMPORT_OK, DEC_OK, false, kOnCard), u"The skin has been imported.");

    device.Set("card", "out");
    for (const auto& [result, decoded] : storage)
        EXPECT_EQ(ImportSkinResultText(result, decoded, false, kOnCard), u"The card holding the file was removed.")
            << result;
    EXPECT_EQ(ImportSkinResultText(SKIN_DECODE_FAILED, DEC_CHECK_CODE_ERROR, true, kOnCard),
              u"The card holding the file was removed.");

    // In the user's other language as well.
    g_PubSetting.LANGUAGE_ID = 1;
    device.Set("card", "in");
    const std::u16string chinese = ImportSkinResultText(SKIN_SAVE_FAILED, DEC_OK, false, kOnCard);
    EXPECT_EQ(chinese.find_first_of(u"0123456789"), chinese.npos);
    EXPECT_NE(chinese.find(u"无法存储"), chinese.npos);
}

TEST_F(Packages, TheListStartsOnlyWhatFitsTheScreenAsItIsAndLivesInTheProgramsFolder)
{
    const auto index = [&](const std::string& brief) {
        std::string wide = "\xFF\xFE";
        for (const char letter : "[BRIEF]\n" + brief)
            wide += {letter, '\0'};
        device.Put("NandFlash/Index.ini", wide);
        auto ini = std::make_unique<CQV_IniW>();
        EXPECT_TRUE(ini->Open(u"\\NandFlash\\Index.ini"));
        return ini;
    };
    const auto [width, height] = g_PubUI.LCD.SIZE;
    const struct {
        std::string screen;
        bool installs, starts;
    } screens[] = {
        {qv::Format("SCREEN_X=%d,%d\nSCREEN_Y=%d,%d", width, width, height, height), true, true},
        {qv::Format("SCREEN_X=%d,%d\nSCREEN_Y=%d,%d", height, height, width, width), true, false},
        {qv::Format("SCREEN_X=%d,0\nSCREEN_Y=1,0", width), true, true},
        {qv::Format("SCREEN_X=%d,%d\nSCREEN_Y=1,0", width + 1, width + 1), false, false},
    };
    for (const auto& [screen, installs, starts] : screens) {
        const auto ini = index(screen);
        EXPECT_EQ(qv::desktop::SuitsScreen(*ini, true, "Install"), installs) << screen;
        EXPECT_EQ(qv::desktop::SuitsScreen(*ini, false, "Start"), starts) << screen;
    }

    const std::u16string dir = qv::desktop::UserAppDir(u"Maze");
    EXPECT_EQ(qv::desktop::FileOfApp(*index("EXE_FILE=bin\\Maze.exe"), dir, "EXE_FILE"), dir + u"bin\\Maze.exe");
    for (const char* outside : {"..\\..\\App\\QV_Main.exe", "\\Windows\\BootQV.exe", "bin\\..", ""})
        EXPECT_EQ(qv::desktop::FileOfApp(*index(qv::Format("EXE_FILE=%s", outside)), dir, "EXE_FILE"), u"") << outside;
}

TEST_F(Packages, APatchEditsIniFilesAndHasNoFolderOfItsOwn)
{
    device.Put("HideNand/Sys/Own.ini", "[S]\r\nK=1\r\n");
    EXPECT_EQ(Install(MakeApp("PATCH_FLAG=2\nNEW_VERSION=1,99999999"), true), INSTALL_NEEDLESS);
    ASSERT_EQ(
        Install(
            MakeApp("PATCH_FLAG=1\n[FROM]\nLAST_ID=2\n1=a\n2=a\n[TO_DIR]\n1=Here\\\n2=$(SYS_DIR)\n"
                    "[INI_FILE_LIST]\n1=\\missing.ini\n2=$(SYS_DIR)Own.ini\n[INI_INDEX_ID]\n1=1,1,0\n2=1,1,0\n"
                    "[INI_INDEX_LIST]\n1=S\n[INI_CAP_LIST]\n1=K\n[INI_WRITE_TYPE]\n1=2,0,1\n[INI_VALUE_LIST]\n1=7\n",
                    {"a"}),
            true),
        INSTALL_OK);
    EXPECT_TRUE(device.Exists("HideNand/Sys/a"));
    EXPECT_THAT(device.Read("HideNand/Sys/Own.ini"), HasSubstr("K=1,7"));
    EXPECT_THAT(device.Log(), HasSubstr("TO_DIR(1) Here\\ couldn't be an relative dir"));
}

TEST_F(Packages, ASkinTakesAFreeSlotOnceAndKeepsOnlyProgramsThatTheDeviceHas)
{
    const std::string config = "[SKIN_NAME_LIST]\nLANG_DEFAULT=Paper \n[APP_LIST]\nAPP_ID_LIST_00=3,10,16,15\n";
    EXPECT_EQ(Import(config, "QV"), SKIN_OTHER_PRODUCT);
    EXPECT_EQ(Import("[UI_DIR]\nUSER_UI_FLAG=1\nRES_SUBDIR=..\\..\\\n"), SKIN_CONFIG_INVALID);
    EXPECT_EQ(Import(config, "QV_Reader", false), SKIN_CONFIG_INVALID);
    EXPECT_EQ(CountUserSkins(), 0u);

    ASSERT_EQ(Import(config), SKIN_IMPORT_OK);
    EXPECT_EQ(Import(config), SKIN_IS_EXISTED);
    EXPECT_EQ(GetSkinName(2), u"Paper");
    CQV_Ini rebuilt;
    ASSERT_TRUE(rebuilt.Open(CQV_Pub::GetUiDirByID(2) + u"Config.ini"));
    EXPECT_THAT(rebuilt.Section("APP_LIST").Numbers("APP_ID_LIST_00"), ElementsAre(2, 10, 15));

    ASSERT_TRUE(qv::CreateDirectories(CQV_Pub::GetUiDirByID(3)));
    g_AppConfig.MAX_USER_SKIN_NUM = 2;
    EXPECT_THAT(qv::desktop::ListSkins(), ElementsAre(0, 1, 2));
    EXPECT_EQ(Import("[OTHER]"), SKIN_NO_FREE_SLOT);
    qv::desktop::DeleteInvalidSkins();
    EXPECT_EQ(Import("[OTHER]"), SKIN_IMPORT_OK);
}

// The new skin's own configuration, unpacked whole, that the storage then fails to open is the storage's failure,
// told in words, not a package that lacks its parts; and nothing of the skin stays.
TEST_F(Packages, ASkinWhoseUnpackedConfigurationTheStorageCannotOpenIsToldAsTheStoragesFailure)
{
    using namespace qv::platform;
    const std::u16string own = CQV_Pub::GetUiDirByID(2) + u"Config.ini";
    const auto fault = [&](std::uint32_t nth) {
        SetStorageFault({.operation = StorageOperation::Open, .nth = nth, .path = own});
    };
    fault(0);
    ASSERT_EQ(Import("[OTHER]"), SKIN_IMPORT_OK);
    const std::uint32_t opens = GetStorageCounts().made[static_cast<std::size_t>(StorageOperation::Open)];
    ClearStorageFault();
    ASSERT_TRUE(DeleteUserSkin(0));
    ASSERT_GT(opens, 0u);
    for (std::uint32_t nth = 1; nth <= opens; ++nth) {
        fault(nth);
        const IMPORT_SKIN_RESULT result = Import("[OTHER]");
        ClearStorageFault();
        if (result == SKIN_IMPORT_OK) {
            // An open that the import can do without, such as the search for the same skin among the slots.
            ASSERT_TRUE(DeleteUserSkin(0));
            continue;
        }
        const std::u16string text = ImportSkinResultText(result, decoded, false, kPackage);
        EXPECT_NE(text.find(u"could not be read, or the device could not store it"), text.npos)
            << "open " << nth << ": " << result;
        EXPECT_EQ(CountUserSkins(), 0u) << "open " << nth;
    }
}

} // namespace
