/*
 * Tests INI reading, editing and saving through real files on the flash volume. Most tests put raw
 * bytes at one path with OpenText(), work on the object, and compare either the values read or the
 * exact bytes that Saved() returns. Others make saving or opening fail and check that the old file
 * survives. The last test ties two objects to one shared slot and counts free blocks to prove that
 * a single copy exists.
 */
#include "core/ini/ini.h"

#include "platform/kernel/debug.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/mounts.h"
#include "platform/text/code_page.h"
#include "pubmemory/pub_memory.h"

#include <gmock/gmock.h>

namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr auto kPath = u"\\NandFlash\\Test.ini"sv;

// A failed ASSERT_TRUE returns from this helper only, and the calling test goes on.
void OpenText(qv::IniFile& ini, std::string_view text)
{
    ASSERT_TRUE(qv::ReplaceFile(kPath, text));
    ASSERT_TRUE(ini.Open(kPath));
}

// Reads back from kPath, so it suits objects whose current path is that one. A missing file shows
// up as an empty string.
std::string Saved(const qv::IniFile& ini)
{
    EXPECT_TRUE(ini.Save());
    return qv::ReadWholeText(kPath).value_or("");
}

TEST(Ini, FindsKeysOnlyInTheirOwnSection)
{
    CQV_Ini ini;
    // The lone \r after the comment must end its line, or KK would be lost in it. Of the two K
    // lines the first counts. In "K = spaced" the blank after the equals sign is dropped, while in
    // RAW, where the sign follows the key directly, it belongs to the value.
    OpenText(ini, "\xEF\xBB\xBF[A]\r\n;K=comment\rKK=longer\n  K = spaced\r\nK=second\r\nRAW= a=b; c \r\n"
                  "[B [1]] \r\nONLY=b\r\n[A]\r\nLATE=1");
    EXPECT_THAT(ini.GetIndexNames(), ElementsAre("A", "B [1]", "A"));
    EXPECT_EQ(ini.ReadText("A", "K"), u"spaced");
    EXPECT_EQ(ini.ReadText("A", "RAW"), u" a=b; c ");
    EXPECT_EQ(ini.ReadText("B [1]", "ONLY"), u"b");
    EXPECT_EQ(ini.ReadText("A", "ONLY"), u"");
    EXPECT_LT(ini.FindIndex("a"), 0);
}

TEST(Ini, ReadsNumbersUpToTheFirstFieldThatIsNone)
{
    // Blanks between digits are skipped, so "1 0" reads as 10, and letters after a number are
    // ignored. An empty field, or a number too large for 64 bits, ends the list but keeps what
    // came before it.
    const std::pair<std::string, std::vector<std::int64_t>> cases[] = {
        {"1, -2,+3", {1, -2, 3}},
        {"1;2\t3]4", {1, 2, 3, 4}},
        {"1,,3", {1}},
        {"1 0,20px", {10, 20}},
        {"7 ; seven", {7}},
        {"4294967295", {4294967295}},
        {"1,99999999999999999999,3", {1}},
        {std::string(32, '0'), {}},
        {"", {}},
    };
    for (const auto& [value, numbers] : cases) {
        CQV_Ini ini;
        // The 5 on the next line shows that parsing stops at the line end: the empty value must
        // give no number rather than 5.
        OpenText(ini, "[S]\nK=" + value + "\n5");
        EXPECT_EQ(ini.Section("S").Numbers("K"), numbers) << value;
    }
}

TEST(Ini, FillsLayoutMembersAndKeepsDefaultsForWhatIsMissing)
{
    CQV_Ini ini;
    OpenText(ini, "[S]\nRECT=1,2,3\nGRID=10,20,30,40,32,42,3,2\nSTYLE=1,2,300,6\nBIG=260\nLIST=9,5,6,7,8\nNAME=abcdef");
    const auto section = ini.Section("S");

    QV_RECT rect{.cy = 9};
    QV_MATRIX grid;
    QV_TXT_PARAM style;
    qv::FixedString<4> name;
    EXPECT_TRUE(section.Read("RECT", rect) && section.Read("GRID", grid) && section.Read("STYLE", style)
                && section.Read("NAME", name));
    // RECT supplies three numbers, so cy keeps its 9: right is 1 + 3 = 4 and bottom is 2 + 9 = 11.
    EXPECT_EQ(rect.ToRect(), (RECT{1, 2, 4, 11}));
    // Column 2 starts at 10 + 2 * 32 = 74 and row 1 at 20 + 1 * 42 = 62.
    EXPECT_EQ(grid.Cell(2, 1), RECT::At(74, 62, 30, 40));
    EXPECT_EQ(style, (QV_TXT_PARAM{RGB(1, 2, 255), 6}));
    EXPECT_EQ(name, u"abc");

    BYTE size = 0;
    // Narrowed first, 260 would become 4 in a BYTE and pass the clamp unnoticed.
    section.Read("BIG", size, Clamp{0, 19});
    EXPECT_EQ(size, 19) << "clamped before it is narrowed";
    // The list claims 9 values, but beside the count the array has room for three, so ListValues()
    // must end at 7.
    WORD list[4] = {};
    section.ReadList("LIST", list);
    EXPECT_THAT(qv::ListValues(list), ElementsAre(5, 6, 7));

    EXPECT_FALSE(section.Read("LOUD", size));
    EXPECT_FALSE(ini.ReadNumNoWarning("S", "QUIET", size));
    EXPECT_EQ(size, 19);
    EXPECT_THAT(qv::platform::ReadDebugLog(), AllOf(HasSubstr("LOUD"), Not(HasSubstr("QUIET"))));
}

TEST(Ini, WritesKeepTheRestOfTheFile)
{
    CQV_Ini ini;
    OpenText(ini, "; head\r\n[A]\r\nX = 1\r\n\r\n; about B\r\n[B]\r\nY=2\r\n[C]\r\nZ=3");
    // The value is written as a signed number, and reading it into a DWORD further down gives the
    // same bits back.
    EXPECT_TRUE(ini.WriteNum("A", "X", 0x80000001u, 5));
    EXPECT_TRUE(ini.WriteNumArray("A", "NEW", std::array<WORD, 2>{65535, 0}));
    // Each line-break character becomes a blank. Kept as it is, the break would turn "[A]" into a
    // section header on the next load.
    EXPECT_TRUE(ini.WriteText("C", "T", u"one\r\n[A]"));
    EXPECT_TRUE(ini.WriteText("D", "T", u"\u4E66"));
    // The comment above [B] lies before its header and therefore stays when the section goes.
    EXPECT_TRUE(ini.DeleteIndex("B"));
    EXPECT_FALSE(ini.DeleteIndex("B"));
    // Such names would read back as another key or section, so they are refused.
    EXPECT_FALSE(ini.WriteNum("A", "a=b", 1) || ini.WriteNum("A", "[a", 1) || ini.WriteNum("A\n", "a", 1));
    EXPECT_FALSE(ini.WriteNumArray("A", "NONE", std::span<WORD>()));
    EXPECT_EQ(Saved(ini), "; head\r\n[A]\r\nX=-2147483647,5\r\nNEW=65535,0\r\n\r\n; about B\r\n"
                          "[C]\r\nZ=3\r\nT=one  [A]\r\n[D]\r\nT=\xCA\xE9\r\n");

    DWORD word = 0;
    ini.ReadNum("A", "X", word);
    EXPECT_EQ(word, 0x80000001u);
    EXPECT_EQ(ini.ReadText("D", "T", CP_WESTERN), u"\u00CA\u00E9");

    ini.WriteNumArray("A", "LONG", std::vector<int>(1000, 123));
    EXPECT_EQ(ini.Section("A").Numbers("LONG").size(), 241u);
}

TEST(Ini, TakesOtherBrackets)
{
    CQV_Ini ini("<>");
    OpenText(ini, "");
    // With angle brackets as delimiters, a section name may itself contain square ones.
    ini.WriteNum("[1] tale.txt", "POS", 7);
    EXPECT_EQ(Saved(ini), "<[1] tale.txt>\r\nPOS=7\r\n");
}

TEST(Ini, LosesNothingBeforeASaveHasSucceeded)
{
    CQV_Ini ini;
    OpenText(ini, "[A]\r\nX=1\r\n");
    // Create() empties the object in memory only; the file on disk keeps its text until a save
    // succeeds.
    ASSERT_TRUE(ini.Create(kPath));
    EXPECT_EQ(ini.GetIndexNum(), 0);

    SetFileAttributes(kPath, FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ini.Save());
    SetFileAttributes(kPath, FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(ini.Open(u"\\NandFlash\\Missing.ini"));
    // After a failed Open() the object refuses writes, and even a save to an explicit path.
    EXPECT_FALSE(ini.IsValid() || ini.WriteNum("A", "X", 2) || ini.Save(kPath));
    EXPECT_FALSE(ini.Create(u"\\NandFlash\\No\\Such.ini"));
    EXPECT_EQ(qv::ReadWholeText(kPath), "[A]\r\nX=1\r\n");
}

TEST(Ini, AFileThatIsCreatedAppearsOnlyWithItsFirstSave)
{
    constexpr auto kNew = u"\\NandFlash\\New.ini"sv;
    CQV_Ini ini;
    ASSERT_TRUE(ini.Create(kNew));
    EXPECT_FALSE(qv::ReadWholeText(kNew)) << "a cut before the save would leave a file that reads as none";
    ASSERT_TRUE(ini.WriteNum("A", "X", 1));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(qv::ReadWholeText(kNew), "[A]\r\nX=1\r\n");
}

TEST(Ini, ASaveThatFindsTheVolumeFullFailsAndKeepsTheOldFile)
{
    CQV_Ini ini;
    OpenText(ini, "[A]\r\nX=1\r\n");
    ASSERT_TRUE(ini.WriteText("A", "LONG", std::string(4096, 'x')));
    auto& flash = qv::platform::Volume::Get(qv::platform::VolumeId::Flash);
    const std::uint64_t capacity = flash.Space().total;
    // Leaves 100 free bytes, far too few for the 4096 characters just added.
    flash.SetCapacity(flash.MeasureUsed() + 100);
    EXPECT_FALSE(ini.Save());
    flash.SetCapacity(capacity);
    EXPECT_EQ(qv::ReadWholeText(kPath), "[A]\r\nX=1\r\n");
    // The failed save kept the edited text in memory, so it can simply be repeated.
    EXPECT_TRUE(ini.Save());
}

TEST(IniW, ReadsEitherByteOrderAndSavesLittleEndian)
{
    // The sv suffix matters, since a plain C string would end at the first zero byte. The third
    // text has no byte order mark and is taken as little-endian; its odd last byte is dropped.
    for (const auto file : {"\xFF\xFE[\0S\0]\0\n\0K\0=\0\x66\x4E"sv, "\xFE\xFF\0[\0S\0]\0\n\0K\0=\x4E\x66"sv,
                            "[\0S\0]\0\n\0K\0=\0\x66\x4E!"sv}) {
        CQV_IniW ini;
        OpenText(ini, file);
        EXPECT_EQ(ini.ReadText("S", "K"), u"\u4E66");
        ini.WriteText("S", "K", u"\u00E9");
        EXPECT_EQ(Saved(ini), "\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0"sv);
    }
}

TEST(Ini, ObjectsTiedToOneSlotShareOneCopy)
{
    PubMem_Init();
    // Declared before the reader, so it is destroyed after the object tied to it.
    qv::SharedIniText slot;
    CQV_Ini reader;
    reader.SetMemoryFunc(slot, PubMem_Malloc, PubMem_Free);
    // The second text moves [S] behind another section, so the reader must rebuild its index as
    // well as fetch the new text.
    for (const std::string language : {"[S]\nK=first", "[OTHER]\n[S]\nK=other"}) {
        {
            CQV_Ini loader;
            loader.SetMemoryFunc(slot, PubMem_Malloc, PubMem_Free);
            OpenText(loader, language);
        }
        EXPECT_EQ(reader.ReadText("S", "K"), MultiByteToWideChar(CP_ACP, language.substr(language.size() - 5)));
        EXPECT_EQ(reader.GetIniPath(), kPath);
        // One block in use means that publishing the second text freed the first, and that the
        // text outlives its loader.
        EXPECT_EQ(PubMem_GetFreedBlock(), PubMem_GetTotalBlock() - 1);
    }

    // IniStore::Set() asks for one byte more than the text, so a file as large as the whole pool
    // cannot fit.
    qv::ReplaceFile(kPath, std::string(PubMem_GetTotalBlock() * PubMem_GetBlockSize(), ';'));
    EXPECT_FALSE(reader.Open(kPath));
    EXPECT_FALSE(reader.IsValid());
    EXPECT_EQ(PubMem_GetFreedBlock(), PubMem_GetTotalBlock());
}

} // namespace
