#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/text/input/edit_num_dlg.h"
#include "apppub/text/input/editor_dlg.h"
#include "apppub/text/input/tests/key_points.h"
#include "core/graphics/gdi_obj.h"
#include "platform/graphics/pixels.h"

#include <optional>

using namespace std::string_literals;

namespace {

constexpr std::string_view kNote = "NandFlash/note.txt";

class EntryDialogs : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_EditorInputMethod = INPUT_METHOD_ENGLISH;
    }

    static int EditNote() { return CQV_EditorDlg::EditorFile(u"\\NandFlash\\note.txt"); }
    void OpenNote(std::string_view content)
    {
        device.Put(kNote, content);
        Open("note.txt", EditNote);
    }
    void OpenText()
    {
        Open("Name", [this] { return CQV_EditorDlg::Editor({u"Name", &text, 32}); });
    }

    std::u16string text;
};

} // namespace

TEST_F(EntryDialogs, TheArrowKeysMoveTheCursorAndReturnConfirms)
{
    text = u"ac";
    OpenText();
    Keys({"left"});
    Tap(KeyPoint(u'b'));
    Tap(KeyPoint(KEYPAD_RETURN));
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(text, u"abc");

    OpenText();
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_EQ(CQV_EditorDlg::Editor({u"Name", nullptr, 32}), -1);
}

// A name is typed into a field of one line with a hint beneath it; a file has the whole page.
TEST_F(EntryDialogs, ANameHasAFieldAndAHintWhereAFileHasThePage)
{
    // Beside the field's left edge, and inside it where no letter stands.
    constexpr POINT kBesideField{12, 110}, kInField{600, 110};
    const auto fieldShown = [&] {
        EXPECT_TRUE(device.WaitIdle());
        return device.Pixel(kInField.x, kInField.y) != device.Pixel(kBesideField.x, kBesideField.y);
    };
    OpenText();
    EXPECT_TRUE(device.WaitText("Type with the keys below, then press OK."));
    EXPECT_TRUE(fieldShown());
    Tap(KeyPoint(u'a'));
    Tap(KeyPoint(KEYPAD_RETURN));
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(text, u"a");

    device.ForgetTexts();
    OpenNote("");
    EXPECT_FALSE(fieldShown());
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(testing::HasSubstr("Type with the keys below"))));
    Keys({"exit"});
    EXPECT_EQ(Result(), EDITOR_FILE_DONE);
}

TEST_F(EntryDialogs, AFileKeepsItsEncoding)
{
    const std::string lateChinese = std::string(300, 'a') + "\xD6\xD0\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\xFE\x2D\x4E", "\xFF\xFE\x2D\x4Ex\0"s},
        {"\xEF\xBB\xBF中", "\xEF\xBB\xBF中x"},
        {"plain", "\xEF\xBB\xBFplainx"},
        {"", "x"},
        {"\xFF\xFE", "\xFF\xFEx\0"s},
        {lateChinese, lateChinese + "x"},
    };
    for (const auto& [before, after] : cases) {
        OpenNote(before);
        Tap(KeyPoint(u'x'));
        Keys({"ok"});
        EXPECT_EQ(Result(), EDITOR_FILE_DONE);
        EXPECT_EQ(device.Read(kNote), after);
    }
}

TEST_F(EntryDialogs, RefusesFilesThatItCouldNotSaveWhole)
{
    g_PubUI.EDITOR.EDIT_MAX_LEN = 10;
    EXPECT_EQ(EditNote(), EDITOR_FILE_FAILED);
    const std::pair<std::string, int> cases[] = {
        {"\xFF\xFE" + std::string(20, 'a'), EDITOR_FILE_TOO_LARGE},
        {std::string(9, 'a'), EDITOR_FILE_TOO_LARGE},
        {std::string(1000, 'a'), EDITOR_FILE_TOO_LARGE},
        {"caf\xE9 .", EDITOR_FILE_FAILED},
    };
    for (const auto& [content, result] : cases) {
        device.Put(kNote, content);
        Start(EditNote);
        EXPECT_EQ(Result(), result) << content;
    }
}

TEST_F(EntryDialogs, AFileChangesOnlyWhenAnEditIsConfirmedAndCanBeSaved)
{
    constexpr POINT kExitButton{24, 24};
    OpenNote("old");
    Keys({"ok"});
    EXPECT_EQ(Result(), EDITOR_FILE_DONE);

    Open("note.txt", EditNote);
    Tap(KeyPoint(u'x'));
    Tap(kExitButton);
    ASSERT_TRUE(device.WaitText("without saving"));
    Keys({"exit"});
    ASSERT_TRUE(IsOpen());
    device.ForgetTexts();
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("without saving")) << "the exit key asks too";
    Keys({"exit"});
    ASSERT_TRUE(IsOpen());
    device.Set("flash-free", "0");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("operation failed"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(IsOpen()) << "what was typed is still there to be saved";
    EXPECT_EQ(device.Read(kNote), "old");

    device.Set("flash-free", "1000000");
    Tap(KeyPoint(u'y'));
    Keys({"ok"});
    EXPECT_EQ(Result(), EDITOR_FILE_DONE);
    EXPECT_EQ(device.Read(kNote), "\xEF\xBB\xBFoldxy");
}

TEST_F(EntryDialogs, AFileThatCannotBeSavedCanStillBeLeft)
{
    OpenNote("old");
    Tap(KeyPoint(u'x'));
    device.Set("flash-free", "0");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("operation failed"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitIdle());
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("without saving"));
    Keys({"ok"});
    EXPECT_EQ(Result(), EDITOR_FILE_FAILED) << "the caller must not take the edit for saved";
    EXPECT_EQ(device.Read(kNote), "old");
}

TEST_F(EntryDialogs, AFileIsKeptShortEnoughToOpenAgain)
{
    g_PubUI.EDITOR.EDIT_MAX_LEN = 10;
    OpenNote(std::string(6, 'a'));
    for (const WCHAR key : u"xyz")
        if (key)
            Tap(KeyPoint(key));
    Keys({"ok"});
    EXPECT_EQ(Result(), EDITOR_FILE_DONE);
    EXPECT_EQ(device.Read(kNote), "\xEF\xBB\xBF" + std::string(6, 'a') + "xy");
    Start(EditNote);
    EXPECT_TRUE(IsOpen()) << "the saved file opens again";
}

TEST_F(EntryDialogs, ThePageTakesTheSkinsColourOrElseTheTablesRow)
{
    constexpr POINT kOnTheField{400, 150};
    constexpr COLORREF kSkinsField = RGB(16, 24, 32);
    const struct {
        std::optional<COLORREF> skins;
        COLORREF shown;
    } cases[] = {{kSkinsField, kSkinsField}, {std::nullopt, RGB(255, 255, 255)}};
    g_PubUI.EDITOR.BKGND_COLOR_ID = COLOR_ID_WHITE;
    for (const auto& [skins, shown] : cases) {
        g_PubUI.EDITOR.BKGND_CL = skins;
        OpenNote("");
        EXPECT_EQ(device.Pixel(kOnTheField.x, kOnTheField.y), qv::ScreenColor(shown));
        Keys({"exit"});
        EXPECT_EQ(Result(), EDITOR_FILE_DONE);
    }
}

TEST_F(EntryDialogs, AStrokeFromAKeyLeavesInkAndThenCandidatesButTypesNothing)
{
    constexpr POINT kOnThePage{700, 150};
    const WORD pause = g_PubUI.HANDWRITING.DRAW_END_TIMEOUT;
    g_EditorInputMethod = INPUT_METHOD_PINYIN;
    text = u"a";
    OpenText();
    const COLORREF paper = device.Pixel(kOnThePage.x, kOnThePage.y);

    std::atomic_ref timeout(g_PubUI.HANDWRITING.DRAW_END_TIMEOUT);
    timeout = 0xFFFF;
    const POINT key = KeyPoint(KEYPAD_BACKSPACE);
    device.Pen("down", key.x, key.y);
    device.Pen("move", kOnThePage.x, kOnThePage.y);
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kOnThePage.x, kOnThePage.y) != paper; }));
    for (int tick = 0; tick < 10; ++tick)
        PostMessage(GetForegroundWindow(), WM_PUB_LONGPRESS_CHECK);
    device.Pen("up", key.x, key.y);
    ASSERT_TRUE(device.WaitIdle());

    timeout = pause;
    ASSERT_TRUE(device.WaitText("银"));
    EXPECT_EQ(device.Pixel(kOnThePage.x, kOnThePage.y), paper);
    Tap(FirstCandidatePoint());
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(text, u"a中");
}

TEST_F(EntryDialogs, ANumberThatTheCheckRefusesKeepsTheDialogOpen)
{
    const auto open = [this](UINT style) {
        text = u"1";
        Open("Page", [this, style] {
            const auto isTwo = [](std::u16string& number) { return number == u"2"; };
            return CQV_EditNumDlg::EditorNum({u"Page", &text, 3}, {}, isTwo, style);
        });
    };
    open(0);
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("not valid"));
    Keys({"ok", "up", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(text, u"2");

    open(EDITNUM_CHECK_ALWAYS);
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);

    open(0);
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
}
