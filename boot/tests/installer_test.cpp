/*
 * Runs packages made in memory through a real Installer on a simulated device, then compares
 * result codes and the files left behind. The fixture lays out a small installed system; each test
 * alters it, installs, and reads it back. The later tests set up by hand the states that an
 * interrupted clean can leave on the flash disk.
 */
#include "boot/installer.h"
#include "host/simulator/fixture/device.h"
#include "package/tests/make_package.h"
#include "platform/storage/file_system.h"

#include <gmock/gmock.h>

namespace qv::boot {
namespace {

using package::MakePackage;
using package::Writer;

class Installing : public testing::Test {
protected:
    Installing()
    {
        device.Put("HideNand/Device.ini", "serial");
        device.Put("HideNand/Sys/App/BootParam_NT.ini", "old parameters");
        device.Put("HideNand/Sys/App/Game/Box.exe", "game");
        device.Put("HideNand/Sys/Set/PublicSet.ini", "calibration");
        device.Put("HideNand/Sys/UserApp/Chess/Data/book.bin", "openings");
    }

    DEC_ERROR_CODE InstallBytes(std::string_view package)
    {
        // The package lies outside \NandFlash, so it doesn't disturb the tests that count the
        // entries there.
        device.Put("Windows/new.dat", package);
        return Installer(m_places, m_log).Install(u"\\Windows\\new.dat");
    }
    DEC_ERROR_CODE Install(const std::function<void(Writer&)>& records) { return InstallBytes(MakePackage(records)); }

    static void CleanInstall(Writer& package)
    {
        package.Clean().Copy("App\\BootParam_NT.ini", AsBytes("new parameters"));
    }

    LocalDevice device;

private:
    Places m_places;
    LogFile m_log;
};

TEST_F(Installing, ACutOrEscapingPackageChangesNothing)
{
    const std::string whole = MakePackage(CleanInstall);
    // Eight bytes short and cut to 100 bytes are told apart by their codes.
    EXPECT_EQ(InstallBytes(whole.substr(0, whole.size() - 8)), DEC_READ_FAILED);
    EXPECT_EQ(InstallBytes(whole.substr(0, 100)), DEC_CHECK_CODE_ERROR);
    // The clean stands before the escaping path, yet the game survives: the whole package has to
    // be checked before its first record is carried out.
    EXPECT_EQ(Install([](Writer& package) { package.Clean().Delete("..\\Device.ini"); }), DEC_PATH_INVALID);
    EXPECT_EQ(device.Read("HideNand/Sys/App/Game/Box.exe"), "game");
    EXPECT_EQ(device.Read("HideNand/Device.ini"), "serial");
}

TEST_F(Installing, TheBootParametersChangeOnlyWhenAllElseHasSucceeded)
{
    // The path is in lower case on purpose: the parameter file must be recognised whatever its
    // case.
    const auto parameters = [](Writer& package) { package.Copy("app\\bootparam_nt.ini", AsBytes("new parameters")); };
    // The parameters come first in the package and the empty file fails after them, so they must
    // have been held back rather than written in turn.
    EXPECT_EQ(Install([&](Writer& package) { parameters(package), package.Copy("Empty.txt", {}); }), DEC_EMPTY_FILE);
    EXPECT_EQ(Install([](Writer& package) { package.Copy("Other.txt", AsBytes("x")); }), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/App/BootParam_NT.ini"), "old parameters");

    // A read-only target makes the last step fail. With the attribute cleared, the same package
    // goes through.
    SetFileAttributes(kBootParamFile, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Install(parameters), DEC_INCOMPLETE);
    SetFileAttributes(kBootParamFile, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Install(parameters), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/App/BootParam_NT.ini"), "new parameters");
}

TEST_F(Installing, DeletesFilesButNoFolders)
{
    SetFileAttributes(u"\\HideNand\\Sys\\Set\\PublicSet.ini", FILE_ATTRIBUTE_READONLY);
    // Deleting "App" takes the files directly in it but leaves the subfolder Game, and the missing
    // "None" is no error. The read-only file goes as well.
    EXPECT_EQ(Install([](Writer& package) { package.Delete("Set\\PublicSet.ini").Delete("App").Delete("None"); }),
              DEC_OK);
    EXPECT_FALSE(device.Exists("HideNand/Sys/Set/PublicSet.ini"));
    EXPECT_FALSE(device.Exists("HideNand/Sys/App/BootParam_NT.ini"));
    EXPECT_TRUE(device.Exists("HideNand/Sys/App/Game/Box.exe"));
}

TEST_F(Installing, ADumpCopiesTheSystemAndEndsThePackage)
{
    // The clean after the dump must not run; the game still being in the system afterwards shows
    // that it did not.
    EXPECT_EQ(Install([](Writer& package) { package.Dump("\\NandFlash\\Dump").Clean(); }), DEC_OK);
    EXPECT_EQ(device.Read("NandFlash/Dump/App/Game/Box.exe"), "game");
    EXPECT_TRUE(device.Exists("HideNand/Sys/App/Game/Box.exe"));
    // A dump into the system folder would copy into its own source, so it is refused.
    EXPECT_EQ(Install([](Writer& package) { package.Dump("\\HideNand\\Sys\\App\\Dump"); }), DEC_INCOMPLETE);
}

TEST_F(Installing, ACleanKeepsUserProgramsDeviceFileAndCalibration)
{
    EXPECT_EQ(Install(CleanInstall), DEC_OK);
    EXPECT_FALSE(device.Exists("HideNand/Sys/App/Game"));
    EXPECT_EQ(device.Read("HideNand/Device.ini"), "serial");
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/Data/book.bin"), "openings");
    EXPECT_EQ(device.Read("NandFlash/__PublicSet.ini"), "calibration");
    // The one entry is the calibration copy, so the temporary backup of the user programs has been
    // removed.
    EXPECT_EQ(FindFiles(u"\\NandFlash\\*.*").size(), 1u);
    EXPECT_THAT(device.Read("HideNand/Sys/Log/LogBootQV.txt"),
                testing::StartsWith(">>Start logging...\r\n::APP/BOOTQV:\tClean OK!"));
}

TEST_F(Installing, ACleanFormatsNothingThatItCouldNotSave)
{
    device.Put("HideNand/Sys/UserApp/Chess/large.bin", std::string(500'000, 'x'));
    // The 500,000-byte program file does not fit into 100,000 free bytes, so the backup fails and
    // the clean has to stop before it formats.
    device.Set("flash-free", "100000");
    EXPECT_EQ(Install(CleanInstall), DEC_INCOMPLETE);
    EXPECT_TRUE(device.Exists("HideNand/Sys/UserApp/Chess/large.bin"));
}

TEST_F(Installing, AUserProgramThatCouldNotBePutBackWholeComesBackWithTheNextClean)
{
    device.Put("HideNand/Sys/UserApp/Chess/large.bin", std::string(500'000, 'x'));
    // After the format the system volume holds the small files, but not the large one.
    device.Set("system-capacity", "100K");
    Install(CleanInstall);
    // The small files would have fitted, but a part of the programs must not pass for the whole.
    // The folder is therefore absent, and the backup stays on the flash disk for the next clean.
    EXPECT_FALSE(device.Exists("HideNand/Sys/UserApp"));
    device.Set("system-capacity", "1G");
    EXPECT_EQ(Install(CleanInstall), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/Data/book.bin"), "openings");
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/large.bin").size(), 500'000);
    EXPECT_FALSE(device.Exists("NandFlash/__UsrAppTmp"));
}

TEST_F(Installing, ACleanThatWasInterruptedLosesNoUserProgram)
{
    // The state after a format and before the programs were put back: the backup holds the only
    // copy.
    device.Remove("HideNand/Sys");
    device.Put("NandFlash/__UsrAppTmp/Chess/Index.ini", "chess");
    EXPECT_EQ(Install(CleanInstall), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/Index.ini"), "chess");
}

TEST_F(Installing, ACleanCutWhileItFormattedTakesTheWholeBackupOverWhatIsLeftOfTheOriginal)
{
    device.Put("NandFlash/__UsrAppTmp/Chess/Data/book.bin", "openings");
    device.Put("NandFlash/__UsrAppTmp/Chess/Index.ini", "chess");
    // The backup is whole while the original has lost its Data folder. Saving the original again
    // would replace the good copy with the damaged one.
    device.Remove("HideNand/Sys/UserApp/Chess/Data");
    device.Put("HideNand/Sys/UserApp/Chess/Index.ini", "chess");
    EXPECT_EQ(Install(CleanInstall), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/Data/book.bin"), "openings");
    EXPECT_FALSE(device.Exists("NandFlash/__UsrAppTmp"));
}

TEST_F(Installing, ABackupLeftHalfMadeOrHalfDeletedIsNeverTakenForAWholeOne)
{
    // The suffixes mark a backup still being written and one being deleted. Neither may replace
    // the intact original, and both must be gone at the end, leaving just the calibration copy.
    device.Put("NandFlash/__UsrAppTmp.saving/Chess/Index.ini", "half made");
    device.Put("NandFlash/__UsrAppTmp.dropping/Chess/Index.ini", "half deleted");
    EXPECT_EQ(Install(CleanInstall), DEC_OK);
    EXPECT_EQ(device.Read("HideNand/Sys/UserApp/Chess/Data/book.bin"), "openings");
    EXPECT_EQ(FindFiles(u"\\NandFlash\\*.*").size(), 1u);
}

} // namespace
} // namespace qv::boot
