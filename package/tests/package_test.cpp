/*
 * Builds packages with the writer and runs them through Check and Unpacker, so that the writing
 * and the reading sides are held to the same format. The Check tests work on bytes in memory and
 * damage them by cutting, altering or prefixing. The unpacking tests put a package on a volume,
 * decode it and look at the files and the journal that result.
 */
#include "package/tests/make_package.h"
#include "package/unpacker.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/mounts.h"

#include <gmock/gmock.h>

namespace qv::package {
namespace {

using testing::HasSubstr;

DEC_ERROR_CODE CheckBytes(std::string_view package)
{
    return Check(Source::InMemory(AsBytes(package)), kDefaultCodePage).code;
}

// Has each kind of record that the writer offers, and both an .INI and another file, so that the
// choice of covered data can be told apart.
void EveryRecord(Writer& package)
{
    package.DataVersion("QV_Reader").Clean().Delete("Old.txt");
    package.Copy("App\\x.dll", AsBytes("library")).Copy("Set.INI", AsBytes("setting")).Dump("\\NandFlash\\Dump");
}

TEST(Check, GivesTheVersionAndTheStoredCode)
{
    const std::string package = MakePackage(EveryRecord);
    const CheckResult result = Check(Source::InMemory(AsBytes(package)), kDefaultCodePage);
    EXPECT_EQ(result.code, DEC_OK);
    EXPECT_EQ(result.dataVersion, u"QV_Reader");
    EXPECT_EQ(result.storedCode, ByteReader(AsBytes(package).last(4)).BigU32());
}

TEST(Check, NoticesEveryCutAndEveryAlteredByte)
{
    const std::string package = MakePackage(EveryRecord);
    // Altering this byte of the tool number leaves the package valid, so it is the one exception
    // below.
    constexpr std::size_t kUnusedToolByte = kMarkSize + 3;
    // A cut at i keeps the first i bytes, so 0 stands for an empty package and the whole one is
    // not tried.
    for (std::size_t i = 0; i < package.size(); ++i) {
        EXPECT_NE(CheckBytes(package.substr(0, i)), DEC_OK) << "cut at " << i;
        std::string altered = package;
        altered[i] ^= 1;
        EXPECT_EQ(CheckBytes(altered) == DEC_OK, i == kUnusedToolByte) << "altered at " << i;
    }
}

TEST(Check, CoversOnlyTheDataThatTheToolChose)
{
    // Overwrites the first character of the word's first occurrence; for "x.dll" that is in the
    // path, which the check code covers whatever the flag says.
    const auto alter = [](Verify verify, std::string_view word) {
        std::string package = MakePackage(EveryRecord, {.VERIFY_FLAG = verify});
        package[package.find(word)] = '#';
        return CheckBytes(package);
    };
    EXPECT_EQ(alter(Verify::IniFiles, "setting"), DEC_CHECK_CODE_ERROR);
    EXPECT_EQ(alter(Verify::IniFiles, "library"), DEC_OK);
    EXPECT_EQ(alter(Verify::NoFile, "setting"), DEC_OK);
    EXPECT_EQ(alter(Verify::NoFile, "x.dll"), DEC_CHECK_CODE_ERROR);
}

TEST(Check, NamesWhatIsWrong)
{
    const std::string good = MakePackage(EveryRecord);
    const auto record = [](std::string_view mark, std::size_t textSize, DWORD size) {
        return std::string(AsChars(ByteWriter().Chars(mark).Zeros(textSize).U32(size).Data()));
    };
    // Nine records with an unknown mark are passed over and the tenth fails, so the first two
    // cases sit on both sides of that limit.
    std::string nineUnknown;
    for (int i = 0; i < 9; ++i)
        nineUnknown += record("LATER", 0, 2) + "xy";

    const std::pair<std::string, DEC_ERROR_CODE> cases[] = {
        {nineUnknown + good, DEC_OK},
        {nineUnknown + record("LATER", 0, 0) + good, DEC_TOO_MANY_MARKS},
        {record("LATER", 0, kMaxDataSize + 1) + good, DEC_DATA_LEN_INVALID},
        {record("QVCPY", kTextSize, kMaxDataSize + 1) + good, DEC_FILE_SIZE_INVALID},
        {good.substr(0, good.find("library") + 3), DEC_READ_FAILED},
        {good.substr(0, good.find("Old.txt") + 100), DEC_INCOMPLETE},
    };
    for (const auto& [package, code] : cases)
        EXPECT_EQ(CheckBytes(package), code);
}

TEST(Check, RefusesPathsThatLeaveTheTarget)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"..\\x", false}, {"App/../../x", false}, {"App\\.. \\x", false},  {"\\Windows\\x", false}, {"App\\..", false},
        {"", false},      {"..x\\a..b", true},    {"\x95\x5C..\\x", true}, // the first backslash is half of a
                                                                           // character
    };
    // Copy and Delete must both refuse the path, since one would write and the other remove
    // outside the target.
    for (const auto& [path, inside] : cases) {
        const auto expected = inside ? DEC_OK : DEC_PATH_INVALID;
        EXPECT_EQ(CheckBytes(MakePackage([&path = path](Writer& p) { p.Copy(path, AsBytes("x")); })), expected) << path;
        EXPECT_EQ(CheckBytes(MakePackage([&path = path](Writer& p) { p.Delete(path); })), expected) << path;
    }
}

class Unpacking : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FormatVolume(u"HideNand")); }
    void TearDown() override { platform::Volume::ResetAll(); }

    // Replaces the same file at each call, so an Unpacker from an earlier call would read the
    // newer package. The journal writes into the fixture.
    Unpacker Given(const std::function<void(Writer&)>& records)
    {
        EXPECT_TRUE(ReplaceFile(u"\\NandFlash\\a.dat", MakePackage(records)));
        return {u"\\NandFlash\\a.dat", kDefaultCodePage, {[this](std::string_view line) { m_log += line; }}};
    }

    std::string m_log;
};

TEST_F(Unpacking, WritesAllFilesOrOne)
{
    const Unpacker package = Given(EveryRecord);
    EXPECT_EQ(package.Decode(u"\\HideNand\\New"), DEC_OK);
    EXPECT_EQ(ReadWholeText(u"\\HideNand\\New\\App\\x.dll"), "library");
    EXPECT_EQ(ReadWholeText(u"\\HideNand\\New\\Set.ini"), "setting");
    EXPECT_FALSE(PathExists(u"\\NandFlash\\Dump"));

    EXPECT_EQ(package.SizeOf(u"app\\X.DLL"), 7u);
    EXPECT_TRUE(package.Extract(u"app\\X.DLL", u"\\HideNand\\One\\y.dll"));
    EXPECT_EQ(ReadWholeText(u"\\HideNand\\One\\y.dll"), "library");
    EXPECT_FALSE(package.Extract(u"Old.txt", u"\\HideNand\\Old.txt"));
}

TEST_F(Unpacking, StopsAtAFileThatCannotBeWritten)
{
    const auto decode = [this](std::string_view path, std::string_view data) {
        return Given([&](Writer& p) { p.Copy(path, AsBytes(data)); }).Decode(u"\\HideNand\\Sys\\");
    };
    ASSERT_EQ(decode("a.txt", "old"), DEC_OK);
    EXPECT_EQ(decode("a.txt", ""), DEC_EMPTY_FILE);
    // The file a.txt from the first call stands where a folder is needed, so the folder cannot be
    // made and creating the file fails.
    EXPECT_EQ(decode("a.txt\\b.txt", "x"), DEC_CREATE_FAILED);
    EXPECT_EQ(decode("..\\out.txt", "x"), DEC_PATH_INVALID);
    EXPECT_FALSE(PathExists(u"\\HideNand\\out.txt"));

    // The new data is twice the capacity, so the write fails; the old file stays because the
    // replacement is not committed.
    platform::Volume::Get(platform::VolumeId::System).SetCapacity(50'000);
    EXPECT_EQ(decode("a.txt", std::string(100'000, 'x')), DEC_WRITE_FAILED);
    EXPECT_THAT(m_log, HasSubstr("ERROR_DISK_FULL: Total: 0 50000!"));
    EXPECT_EQ(ReadWholeText(u"\\HideNand\\Sys\\a.txt"), "old");
}

} // namespace
} // namespace qv::package
