/*
 * Drives the explanation dialog by keys and taps and checks the texts that appear and the result
 * it closes with. Two tests look a word up through the choice of a dictionary, and the third opens
 * small dictionary files by word number.
 */
#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/dictionary/dict_exp_dlg.h"
#include "apppub/dictionary/tests/dictionary_files.h"

namespace {

class ExplanationDialog : public DialogTest {
protected:
    void LookUp(std::u16string_view word)
    {
        // The view is captured, not the characters; the tests pass literals, which outlive the
        // dialog.
        Open("English dictionary", [word] { return CQV_DictExpDlg::DictExpByWord(word); });
    }

    CQV_EDict dict;
};

TEST_F(ExplanationDialog, ExplainsAWordOnceTheDictionaryIsChosen)
{
    LookUp(u"Book");
    Keys({"ok"});
    EXPECT_TRUE(device.WaitText("n. a written work"));
    Keys({"exit"});
    EXPECT_EQ(Result(), IDOK);

    LookUp(u"Book");
    Keys({"exit"});
    EXPECT_EQ(Result(), CQV_DictExpDlg::kNoDictionary);
}

TEST_F(ExplanationDialog, SaysThatANumberIsNoWordAndCloses)
{
    LookUp(u"1984");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("not in the dictionary"));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
}

TEST_F(ExplanationDialog, StepsThroughTheWordsAndStopsAtBothEnds)
{
    constexpr POINT kPrevious{708, 72};
    constexpr POINT kNext{768, 72};
    qv::DictionaryFiles({{"ant", "@#\\an insect"}, {"cat", "@#[\xAB\xE4\xAB\xBA\xAB\xED]\\a pet"}}).Save();
    ASSERT_TRUE(dict.Open(qv::DictionaryFiles::kFolder));
    Open("an insect", [this] { return CQV_DictExpDlg::DictExpByID(&dict, 0); });

    // Already at the first word, so this must change nothing: the single step forward has to reach
    // "cat".
    Tap(kPrevious);
    Tap(kNext);
    EXPECT_TRUE(device.WaitText("a pet"));
    EXPECT_TRUE(device.WaitText("[k0t]"));
    Tap(kNext);
    // "an insect" was shown on opening, and that earlier text must not satisfy the wait below.
    device.ForgetTexts();
    Tap(kPrevious);
    EXPECT_TRUE(device.WaitText("an insect"));
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
}

} // namespace
