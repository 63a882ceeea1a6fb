/*
 * Tests the number field's editing rules on their own, then the dialog that puts a keypad, keys
 * and a title around it. The dialog is given a pointer to the caller's text and writes each
 * accepted change there, so the tests read text and not the control. Make must run SetParam first,
 * because it returns the height that the control's rectangle needs. Key settings are changed
 * before Make in the tests that vary them.
 */
#include "core/controls/edit_num.h"
#include "core/controls/tests/control_test.h"
#include "core/util/time_util.h"
#include "platform/window/focus_marks.h"

namespace {

TEST(NumberField, EditsWithinItsShape)
{
    // Digits are typed; B is backspace, < and > move, + and - count, and ^ counts up with carry.
    const struct {
        // A range is the lowest and the highest text joined without a gap: 00:00 and 29:59. An
        // empty one means a plain number.
        std::u16string_view range, start;
        std::string_view keys;
        std::u16string_view result;
    } cases[] = {
        {u"00:0029:59", u"00:00", "1234", u"12:34"},
        {u"00:0029:59", u"00:00", "7127", u"12:00"},
        {u"00:0029:59", u"00:00", "1234BB", u"12:00"},
        {u"00:0029:59", u"09:50", ">>+<<-", u"29:00"},
        {u"00:0029:59", u"9x", "", u"20:00"},
        {u"000.0199.9", u"089.9", "<^", u"090.0"},
        {u"", u"12", "3456", u"345"},
        {u"", u"0", "007", u"7"},
        {u"", u"12", "BB", u"0"},
        {u"", u"98", "++>", u"100"},
        {u"", u"999", "+", u"999"},
        {u"", u"1", "--", u"0"},
    };
    for (const auto& c : cases) {
        qv::NumberField field;
        // The limit of three applies to plain numbers; the shaped texts of five characters are not
        // cut by it.
        field.SetMaxLength(3);
        ASSERT_TRUE(field.SetRange(c.range));
        field.SetText(c.start);
        // A digit that does not fit its place is ignored: in 7127 the 7 exceeds 2 for the hours
        // and later 5 for the minutes, leaving 12:00. Counting wraps within a place, so 5 goes to
        // 0 in the tens of minutes. In a plain number the first digit typed replaces the start
        // text, so 3456 after 12 gives 345, the 6 being one too many.
        for (const char key : c.keys) {
            if (key == 'B')
                field.Backspace();
            else if (key == '<' || key == '>')
                field.MoveCursor(key == '>' ? 1 : -1);
            else if (key == '+' || key == '-' || key == '^')
                field.Count(key == '-' ? -1 : 1, key == '^');
            else
                field.Type(key - '0');
        }
        EXPECT_EQ(field.Text(), c.result) << c.keys;
    }
}

TEST(NumberField, ADecimalNumberIsWrittenWithoutZerosBeforeItsFirstDigitAndATimeKeepsThem)
{
    const struct {
        std::u16string_view range, text, written;
    } cases[] = {
        {u"000.0199.9", u"088.1", u"88.1"},
        {u"000.0199.9", u"000.5", u"0.5"},
        {u"000.0199.9", u"101.1", u"101.1"},
        {u"00:0029:59", u"05:07", u"05:07"},
        {u"", u"7", u"7"},
    };
    for (const auto& c : cases) {
        qv::NumberField field;
        field.SetMaxLength(5);
        ASSERT_TRUE(field.SetRange(c.range));
        field.SetText(c.text);
        // Text keeps the full shape and Written drops the leading zeros, except the one before the
        // point: 000.5 becomes 0.5.
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_EQ(field.Written(), c.written);
    }
}

TEST(NumberField, RefusesARangeThatIsNotTwoTextsOfOneShape)
{
    // In turn: a single character, an odd length that cannot be halved, two different separators,
    // a lowest value above the highest, and no digits at all.
    for (const auto* range : {u"0", u"009", u"0:09-9", u"90", u"::"})
        EXPECT_FALSE(qv::NumberField().SetRange(range));
}

class EditNum : public ControlTest {
protected:
    static constexpr UINT kCancel = kMessage + 1;

    void Make(std::u16string_view range, UINT style = 0, EDITNUM_CHECK check = {})
    {
        // The editor keeps writing to text, which is declared before it and therefore outlives it.
        const int height = editor.SetParam({u"Time", &text, 5}, range, std::move(check));
        Show(editor, EDITNUM_PARAM{.rect = RECT::At(100, 50, g_pCoreUI->EDITNUM.BKGND_CX, height), .style = style});
        editor.AttachMessage(kMessage, kCancel);
    }

    // The middle of a key: columns are 98 pixels apart and rows 56, counted from the top left key.
    void TapKey(int column, int row) { Tap({160 + column * 98, 194 + row * 56}); }

    std::u16string text = u"19:00";
    CQV_EditNum editor;
};

TEST_F(EditNum, TakesDigitsFromItsKeypadAndReportsOkAndCancel)
{
    text = u"0";
    Make({});
    // Enters 4, 2 and 9, then deletes the 9 with the last key of the top row.
    TapKey(0, 1);
    TapKey(1, 0);
    TapKey(2, 2);
    TapKey(3, 0);
    EXPECT_EQ(text, u"42");
    EXPECT_FALSE(editor.SetEditorFocusID(1));

    // OK and Cancel are tapped first and then given by key, so each message is expected twice, in
    // turn.
    TapKey(3, 3);
    TapKey(0, 3);
    Press(APP_KEY_OK);
    Press(APP_KEY_ESC);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage}, Posted{kCancel}, Posted{kMessage}, Posted{kCancel}));
}

TEST_F(EditNum, ItsOneFocusMarkIsTheLitDigitAndGoesAndComesBackWithIt)
{
    Make(u"00:0029:59");
    editor.Update();
    EXPECT_EQ(qv::platform::ListFocusMarks().size(), 1U) << "the lit digit is the mark; the keys show none";
    editor.Hide(true);
    EXPECT_TRUE(qv::platform::ListFocusMarks().empty());
    editor.Hide(false, true);
    EXPECT_EQ(qv::platform::ListFocusMarks().size(), 1U);
}

TEST_F(EditNum, OkWearsTheGroundOfTheOtherKeysLeavingTheCursorTheOneAccent)
{
    Make(u"00:0029:59");
    // A strip inside the left end of Cancel, and of OK two keys along, clear of their captions.
    const auto strip = [](int column) { return RECT::At(120 + column * 98, 357, 8, 10); };
    EXPECT_EQ(Pixels(strip(2)), Pixels(strip(0)));
}

TEST_F(EditNum, AFrequencyIsWrittenAsTheRadioWritesItWithItsHundredsPlaceLeftBlank)
{
    text = u"088.1";
    Make(u"000.0199.9");
    // Moves the lit cursor off the hundreds place, whose highlight would otherwise hide the ground
    // being checked.
    editor.SetEditorFocusID(1);
    TakeTexts();
    editor.Update();
    EXPECT_THAT(TakeTexts(), Contains("88.1"));
    EXPECT_EQ(text, u"088.1") << "the text keeps its shape";
    // The blank hundreds place shows the field's ground, as the room before the digits does.
    const auto& ui = g_pCoreUI->EDITNUM;
    const RECT panel = editor.GetRect();
    const int fieldWidth = static_cast<int>(panel.Width()) - 2 * ui.MARGIN;
    // Follows the editor's layout: five characters of equal width, narrowed if the field is too
    // small, and centred in it.
    const int digit = std::min<int>(ui.DIGIT_CX, fieldWidth / 5);
    const int hundreds = panel.left + ui.MARGIN + (fieldWidth - 5 * digit) / 2;
    const auto cell = [&](int left) { return Pixels(RECT::At(left + 4, panel.top + ui.TITLE_CY + 8, digit - 8, 48)); };
    // The neighbouring cell to the left lies before the first character, so it shows the plain
    // ground of the field. Four pixels are left off on each side to stay clear of the cell edges.
    EXPECT_EQ(cell(hundreds), cell(hundreds - digit));
}

TEST_F(EditNum, ACheckMayRewriteTheText)
{
    Make(u"00:0029:59", EDITNUM_CHECK_ALWAYS, CQV_Time::CheckHHMMFormatAndAutoChg);
    // Counting the first digit up turns 19:00 into 29:00, which the range allows; the check then
    // brings it down to 23:00.
    Press(APP_KEY_UP);
    EXPECT_EQ(text, u"23:00");
}

TEST_F(EditNum, ARefusalUndoesTheChange)
{
    // Texts compare character by character, so anything from 20 on is refused. UP would make 29:00
    // and is undone, RIGHT moves to the 9, and DOWN gives 18:00; without the undo it would be
    // 28:00.
    Make(u"00:0029:59", EDITNUM_CHECK_AND_UNDO, [](std::u16string& entered) { return entered < u"20"; });
    Press(APP_KEY_UP);
    Press(APP_KEY_RIGHT);
    Press(APP_KEY_DOWN);
    EXPECT_EQ(text, u"18:00");
}

TEST_F(EditNum, WorksWithoutLeftAndRightKeys)
{
    ChangeKeys([](auto& keys) { keys.NO_LEFTRIGHT_KEY = keys.EDITNUM_REV_UD = 1; });
    Make(u"00:0029:59");
    // Starts on the tens of the minutes. OK moves on to the last digit without reporting, DOWN
    // counts up because the direction is reversed, and OK on the last digit reports.
    editor.SetEditorFocusID(2);
    Press(APP_KEY_OK);
    Press(APP_KEY_DOWN);
    EXPECT_THAT(TakePosted(), IsEmpty());
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage}));
    EXPECT_EQ(text, u"19:01");
}

TEST_F(EditNum, UpAndDownMayMoveTheCursorInstead)
{
    ChangeKeys([](auto& keys) { keys.EDITNUM_EXCH_DIR = 1; });
    Make(u"00:0029:59");
    // DOWN moves the cursor to the 9 and LEFT counts it down to 8.
    Press(APP_KEY_DOWN);
    Press(APP_KEY_LEFT);
    EXPECT_EQ(text, u"18:00");
}

TEST_F(EditNum, TakesUpTheCallersTextWhenShownAgain)
{
    Make(u"00:0029:59");
    editor.Hide(true);
    // Changed while the editor is hidden; showing it again reads the text anew and does not write
    // the old 19:00 back.
    text = u"07:45";
    editor.Hide(false);
    EXPECT_EQ(editor.GetText(), u"07:45");
}

TEST_F(EditNum, RefusesAScreenThatIsTooSmall)
{
    Core_SetUiParam({.lcdSize = {320, 240}});
    // A height of 0 tells the caller that the editor does not fit.
    EXPECT_EQ(editor.SetParam({u"Page", &text, 5}), 0);
}

} // namespace
