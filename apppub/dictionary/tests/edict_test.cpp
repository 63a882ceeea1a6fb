/*
 * Tests the file dictionary, the parsing of explanations and the SQLite dictionary. The file tests
 * share kFiles, which is constant, and damage only copies of it. One test reads the dictionary
 * that Init opens instead, from its first word to its last.
 */
#include "apppub/dictionary/edict_sqlite.h"
#include "apppub/dictionary/explanation.h"
#include "apppub/dictionary/tests/dictionary_files.h"
#include "apppub/testing/app_test.h"

namespace {

using ::testing::HasSubstr;
using Files = qv::DictionaryFiles;
using Dictionary = qv::AppTest;

// Sorted without regard to case, as the letter index requires; the places in this list are the
// word numbers 0 to 3 expected below.
const Files kFiles({{"ant", "@#\\n. an insect"}, {"Apple", "a fruit"}, {"cat", "a pet"}, {"zoo", "a park"}});

TEST_F(Dictionary, FindsAWordOrTheOneThatWouldFollowIt)
{
    kFiles.Save();
    CQV_EDict dict;
    ASSERT_TRUE(dict.Open(Files::kFolder));
    constexpr DWORD kNone = CQV_EDict::kNoWord;
    // "ape" sorts between "ant" and "Apple" and so gives 1, and "zzz", past the end, gives the
    // last word. "{" directly follows "z" in ASCII and has an entry in the letter index, yet must
    // find nothing.
    const std::pair<std::u16string, DWORD> kWords[] = {
        {u"a", 0},   {u"  APPLE ", 1}, {u"ape", 1},    {u"azure", 2},  {u"bee", 2},   {std::u16string(200, u'c'), 3},
        {u"zzz", 3}, {u"", kNone},     {u"4x", kNone}, {u"猫", kNone}, {u"{", kNone},
    };
    for (const auto& [word, number] : kWords)
        EXPECT_EQ(dict.FindWordIndex(word), number) << testing::PrintToString(word);

    EXPECT_EQ(dict.GetWordByIdx(1), u"Apple");
    EXPECT_EQ(dict.GetExplainByIdx(3)->text, u"a park");
    EXPECT_FALSE(dict.GetWordByIdx(4));
    EXPECT_FALSE(dict.GetExplainByIdx(4));
}

TEST(Explanation, SplitsIntoSymbolsAndLines)
{
    // In the fifth case the bytes 81 5C are one character, before and after the real line end, so
    // only the middle backslash separates. The last case goes beyond both limits.
    const struct {
        std::string stored;
        std::u16string text;
        std::u16string phonetic;
    } kCases[] = {
        {"@#[\xAB\xE4\xAB\xBA\xAB\xED]\\n. \xC3\xA8\\two", u"\r\uFFFE\rn. 猫\rtwo", u"[k0t]"},
        {"@#kat\\one", u"\rone", u"kat"},
        {"no\\mark", u"no\\mark", u""},
        {"@#no end", u"\rno end", u""},
        {"@#\x81\\\\\x81\\!", u"\r\uFFFE\r乗!", u"\u815C"},
        {"cut \xC3", u"cut ", u""},
        {"@#" + std::string(300, 'p') + '\\' + std::string(600, 't'), u'\r' + std::u16string(511, u't'),
         std::u16string(128, u'p')},
    };
    for (const auto& [stored, text, phonetic] : kCases) {
        const EDICT_EXPLANATION explanation = qv::ParseExplanation(stored);
        EXPECT_EQ(explanation.text, text);
        EXPECT_EQ(explanation.phonetic, phonetic);
    }
}

TEST(Explanation, InMarkupEndsAtTheFirstLink)
{
    // The first "<" is followed by an "a" but no href, and stays. The link is recognised despite
    // its spaces and capitals.
    EXPECT_EQ(qv::GetDispContent(u"1 < a\\n<b>\\t< A  HREF ='x'>more"), u"\r\n1 < a\r\n<b>\\t");
    EXPECT_EQ(qv::GetDispContent(u"<a href"), u"\r\n<a href");
}

TEST_F(Dictionary, DamageGivesNoResultAndALogLine)
{
    // With four words the offsets take 20 bytes. Bytes 4 to 7 of the word file are the end of word
    // 0, which 0x70 in the top byte puts far beyond the file; a 0 at byte 8 puts the end of word 1
    // before its start. Byte 16 of the explanations does the same to the end of explanation 3.
    const std::pair<std::function<void(Files&)>, const char*> kDamages[] = {
        {[](Files& files) { files.info[Files::kWordCountOffset] = 2; }, "letter index"},
        {[](Files& files) { files.words[7] = 0x70; }, "word 0 is damaged"},
        {[](Files& files) { files.words[8] = 0; }, "word 1 is damaged"},
        {[](Files& files) { files.words.pop_back(); }, "SafeReadFile"},
        {[](Files& files) { files.explanations[16] = 0; }, "explanation 3 is damaged"},
        {[](Files& files) { files.explanations.pop_back(); }, "SafeReadFile"},
    };
    CQV_EDict dict;
    // Nothing has been saved yet, so the first of the files is missing.
    EXPECT_FALSE(dict.Open(Files::kFolder));
    EXPECT_THAT(device.Log(), HasSubstr("Open file \\NandFlash\\EDict_Info.bin failed"));

    for (const auto& [damage, line] : kDamages) {
        Files files = kFiles;
        damage(files);
        files.Save();
        // Only what is logged from here on is searched, since two of the damages expect the same
        // text.
        const std::size_t logged = device.Log().size();
        dict.UnInit();
        dict.Open(Files::kFolder);
        EXPECT_FALSE(dict.GetExplainByIdx(dict.FindWordIndex(u"zoo"))) << line;
        EXPECT_THAT(device.Log().substr(logged), HasSubstr(line));
    }
}

TEST_F(Dictionary, TheSystemsOwnFindsAndExplainsEachOfItsWords)
{
    CQV_EDict dict;
    ASSERT_TRUE(dict.Init());
    EXPECT_EQ(dict.GetWordTotal(), 65535u);
    for (DWORD number = 0; number < dict.GetWordTotal(); ++number) {
        // Also fails on a word that occurs twice, as one lookup cannot give both numbers.
        ASSERT_EQ(dict.FindWordIndex(dict.GetWordByIdx(number).value()), number);
        ASSERT_GT(dict.GetExplainByIdx(number).value().text.size(), 4u) << number;
    }
    EXPECT_TRUE(dict.GetExplainByIdx(dict.FindWordIndex(u"went"))->text.starts_with(u"\rv. a form of 'go'"));
}

TEST_F(Dictionary, InADatabaseFindsWordsByALiteralPrefix)
{
    CQV_EDictSQLite dict;
    // A file that is no database, to be refused when the schema is read.
    device.Put("NandFlash/text.db", std::string(200, 'x'));
    EXPECT_FALSE(dict.OpenDataBase(u"\\NandFlash\\text.db", u"the words", u"id", u"word", u"meaning"));

    // Succeeds before the table exists, because opening reads only the schema.
    ASSERT_TRUE(dict.OpenDataBase(u"\\NandFlash\\words.db", u"the words", u"id", u"word", u"meaning"));
    // The ids become 1 to 4 in the order of insertion, so "oak" is number 0 and "Oat" number 3.
    ASSERT_EQ(dict.Execute(u"CREATE TABLE `the words`(id INTEGER PRIMARY KEY, word, meaning);"
                           "INSERT INTO `the words`(word, meaning) VALUES ('oak', 'a tree'), ('o''clock', '-'), "
                           "('o_k', NULL), ('Oat', 'a grain')"),
              CSmartDB::kOk);
    // Ids 2 to 4 leave out "oak", so "oa" finds "Oat". "o_" must find "o_k" and not "oak", and "%"
    // nothing.
    const struct {
        std::u16string_view prefix;
        DWORD fromId;
        DWORD toId;
        int number;
    } kSearches[] = {{u"OA", 0, 0, 0}, {u"oa", 2, 4, 3}, {u"oa", 5, 3, -1}, {u"o'", 0, 0, 1},
                     {u"o_", 0, 0, 2}, {u"%", 0, 0, -1}, {u"ak", 0, 0, -1}};
    for (const auto& [prefix, fromId, toId, number] : kSearches)
        EXPECT_EQ(dict.GetWordIndexId(prefix, fromId, toId), number) << testing::PrintToString(prefix);

    EXPECT_EQ(dict.GetWordByIndexId(1), u"o'clock");
    EXPECT_EQ(dict.GetExplainByIndexId(3), "a grain");
    // An explanation of one byte, a NULL, and a row that does not exist.
    for (const DWORD number : {1, 2, 4})
        EXPECT_FALSE(dict.GetExplainByIndexId(number));
}

} // namespace
