#include "apppub/testing/app_test.h"
#include "apppub/text/input/im_lianxiang.h"
#include "apppub/text/input/pinyin_table.h"
#include "platform/text/code_page.h"

using qv::PinyinTable;
using namespace std::string_view_literals;

namespace {

std::optional<PinyinTable> Parse(std::u16string_view text)
{
    return PinyinTable::FromText(WideCharToMultiByte(CP_GBK, text), CP_GBK);
}

class DeviceTables : public qv::AppTest {
protected:
    static constexpr std::string_view kData = "HideNand/Sys/App/Input_PinYin.dat";
};

} // namespace

TEST(PinyinTable, FindsWholeSyllablesAndCompletesALoneLetter)
{
    // The second byte of 丄 is an ASCII letter.
    const auto table = Parse(u"ba=\"把八\"\r\ne = \"饿\", xi=\"西丄\" zhuang=\"装\"");
    ASSERT_TRUE(table);
    const std::pair<std::string, std::u16string> cases[] = {{"b", u"把八"},    {"e", u"饿"}, {"x", u"西丄"},
                                                            {"zhuang", u"装"}, {"zhu", u""}, {"", u""}};
    for (const auto& [letters, candidates] : cases)
        EXPECT_EQ(table->Candidates(letters), candidates) << letters;
}

TEST(PinyinTable, RefusesAMalformedSource)
{
    for (const auto text : {u""sv, u"\"啊\"a=\"啊\""sv, u"a b=\"啊\""sv, u"a==\"啊\""sv, u"abcdefgh=\"啊\""sv,
                            u"a=\"啊"sv, u"a=\"啊b\""sv, u"a=\"啊\"="sv, u"a=\"啊\"b"sv})
        EXPECT_FALSE(Parse(text)) << WideCharToMultiByte(CP_UTF8, text);
}

TEST(PinyinTable, KeepsItsFileFormatAndRefusesADamagedFile)
{
    constexpr auto kFile = "QVPY\2\0\3\0\0\0"
                           "\0\0\0\0\2\0\0\0\3\0\0\0"
                           "a\0\0\0\0\0\0\0e\0\0\0\0\0\0\0"
                           "\x4A\x55\x3F\x96\x7F\x99"sv;
    EXPECT_EQ(qv::AsChars(Parse(u"a=\"啊阿\" e=\"饿\"")->ToData()), kFile);
    EXPECT_EQ(PinyinTable::FromData(qv::AsBytes(kFile))->Candidates("e"), u"饿");

    for (std::size_t size = 0; size < kFile.size(); ++size)
        EXPECT_FALSE(PinyinTable::FromData(qv::AsBytes(kFile.substr(0, size)))) << size;
    // The flag, the two counts and the three starts.
    for (const std::size_t place : {0, 5, 9, 13, 17, 21}) {
        std::string damaged(kFile);
        damaged[place] = '\x7F';
        EXPECT_FALSE(PinyinTable::FromData(qv::AsBytes(damaged))) << place;
    }
}

TEST(AssociatedWords, AreFoundByCodeAndStayWithinTheirFile)
{
    const qv::Bytes data = qv::ByteWriter().U32(3).Wide(u"民们国").Data();
    const auto index = [](DWORD entries, BYTE lastCount) {
        qv::ByteWriter file;
        file.U32(entries).U16(u'a').U16(0).U16(0);
        file.Chars(WideCharToMultiByte(CP_GBK, u"人")).U16(0).U16(2);
        return file.Chars(WideCharToMultiByte(CP_GBK, u"中")).U16(2).U16(lastCount).Data();
    };
    CQV_ImLianXiang words;
    ASSERT_TRUE(words.Load(data, index(3, 1), CP_GBK));
    EXPECT_EQ(words.FindWord(u'人'), u"民们");
    EXPECT_EQ(words.FindWord(u'中'), u"国");
    EXPECT_EQ(words.FindWord(u'a'), u"");
    EXPECT_EQ(words.FindWord(u'好'), u"");

    EXPECT_FALSE(words.Load(data, index(3, 2), CP_GBK));
    EXPECT_FALSE(words.Load(data, index(0xFFFFFFFF, 1), CP_GBK));
    EXPECT_FALSE(words.Load(qv::ByteWriter().U32(0xFFFFFFFF).Data(), index(3, 1), CP_GBK));
    EXPECT_EQ(words.FindWord(u'人'), u"");
}

TEST_F(DeviceTables, OfferTheCommonestCharactersFirst)
{
    const auto table = qv::LoadPYInputMethod();
    ASSERT_TRUE(table) << device.Log();
    const std::pair<std::string, WCHAR> firsts[] = {{"de", u'的'}, {"shi", u'是'}, {"wo", u'我'}, {"nv", u'女'}};
    for (const auto& [syllable, character] : firsts)
        EXPECT_EQ(table->Candidates(syllable).find(character), 0u) << syllable;
    EXPECT_LT(table->Candidates("hang").find(u'行'), 3u);

    CQV_ImLianXiang words;
    ASSERT_TRUE(words.Load());
    EXPECT_TRUE(words.FindWord(u'中').starts_with(u'国'));
}

TEST_F(DeviceTables, ADamagedDataFileIsMadeAnew)
{
    ASSERT_TRUE(qv::LoadPYInputMethod());
    const std::string whole = device.Read(kData);
    for (const std::string& damaged : {"XXXX" + whole.substr(4), whole.substr(0, whole.size() / 2)}) {
        device.Put(kData, damaged);
        EXPECT_TRUE(qv::LoadPYInputMethod());
        EXPECT_TRUE(device.Read(kData) == whole);
    }
}
