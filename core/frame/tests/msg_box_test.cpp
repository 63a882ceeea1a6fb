#include "core/frame/msg_box_array.h"

#include "core/testing/core_test.h"
#include "platform/window/dialog.h"
#include "platform/window/focus_marks.h"

namespace {

using namespace testing;

constexpr int kUnanswered = 0;
constexpr POINT kLeftButton{308, 292};
constexpr POINT kRightButton{492, 292};

class MsgBox : public qv::CoreTest {
protected:
    void Open(UINT style, std::u16string_view text = u"Delete Reading notes.txt?")
    {
        Clear();
        const RECT rect = RECT::Of(kScreen).Centered(CQV_MsgBox::CalcSize(style, text));
        box.SetText(text);
        ASSERT_TRUE(box.Create(Window(), {.bkgndDC = qv::DisplayDC(), .rect = rect, .style = style}));
        box.AttachMessage(kMessage);
        Host(box);
    }

    int Answer()
    {
        std::vector<Posted> clicks = TakePosted();
        std::erase_if(clicks, [](const Posted& posted) { return posted.wParam != CTL_NOTIFY_CLICK; });
        EXPECT_LE(clicks.size(), 1u);
        return clicks.empty() ? kUnanswered : box.GetRetValByButton(clicks[0].lParam);
    }

    /// Where the focus marks in sight stand in the window.
    static std::vector<RECT> Marks()
    {
        std::vector<RECT> marks;
        for (const auto& mark : qv::platform::ListFocusMarks())
            marks.push_back(mark.rect);
        return marks;
    }

    CQV_MsgBox box;
};

TEST_F(MsgBox, EachButtonSetHasItsCaptionsAndResults)
{
    struct Case {
        UINT style;
        std::vector<std::string> texts;
        std::array<int, 4> results;
    };
    const Case cases[] = {
        {MSGBOX_OK | MSGBOX_ICON_WARNING, {"?", "OK"}, {1, 1, 1, 1}},
        {MSGBOX_OK_CANCEL, {"?", "OK", "Cancel"}, {1, -1, 2, -1}},
        {MSGBOX_RETRY_CANCEL, {"?", "Retry", "Cancel"}, {4, -1, 2, -1}},
        {MSGBOX_YES_NO, {"?", "Yes", "No"}, {6, -1, 7, -1}},
        {MSGBOX_YES_NO_CANCEL, {"?", "Yes", "No", "Cancel"}, {6, 7, 2, -1}},
        {MSGBOX_NOTICE, {"?"}, {1, 1, 1, 1}},
        {0x60, {"?"}, {-1, -1, -1, -1}},
    };
    EXPECT_EQ(box.GetRetValByButton(0), -1);
    for (const Case& c : cases) {
        Open(c.style, u"?");
        EXPECT_EQ(TakeTexts(), c.texts);
        for (int index = 0; index < std::ssize(c.results); ++index)
            EXPECT_EQ(box.GetRetValByButton(index), c.results[index]) << c.style << ", button " << index;
    }
}

TEST_F(MsgBox, IsAnsweredByKeys)
{
    struct Case {
        UINT style;
        int answer;
        std::vector<APP_KEY> keys;
    };
    const Case cases[] = {
        {MSGBOX_YES_NO, IDYES, {APP_KEY_OK}},
        {MSGBOX_YES_NO, IDNO, {APP_KEY_RIGHT, APP_KEY_OK}},
        {MSGBOX_YES_NO, IDNO, {APP_KEY_ESC}},
        {MSGBOX_YES_NO | MSGBOX_FOCUS_SECOND, IDNO, {APP_KEY_OK}},
        {MSGBOX_YES_NO | MSGBOX_CLOSE_SOON, IDNO, {APP_KEY_OK}},
        {MSGBOX_YES_NO | MSGBOX_CLOSE_SOON | MSGBOX_FOCUS_FIRST, IDYES, {APP_KEY_OK}},
        {MSGBOX_YES_NO_CANCEL, IDCANCEL, {APP_KEY_UP, APP_KEY_OK}},
        {MSGBOX_NOTICE, IDOK, {APP_KEY_LEFT, APP_KEY_ESC}},
        {MSGBOX_OK, kUnanswered, {APP_KEY_VOLUME_UP}},
    };
    for (const Case& c : cases) {
        Open(c.style);
        for (const APP_KEY key : c.keys)
            Press(key);
        EXPECT_EQ(Answer(), c.answer) << "case " << &c - cases;
    }

    Open(MSGBOX_YES_NO);
    Send(WM_KEYDOWN, APP_KEY_OK, 5);
    Send(WM_KEYUP, APP_KEY_OK, 5);
    EXPECT_EQ(Answer(), kUnanswered) << "the key was down before the box came up";
}

TEST_F(MsgBox, IsAnsweredByTouch)
{
    Open(MSGBOX_YES_NO | MSGBOX_ICON_QUESTION);
    Screenshot("box_question");
    EXPECT_FALSE(Tap({10, 10}));
    EXPECT_TRUE(Tap({400, 180}));
    Drag(kRightButton, kLeftButton);
    EXPECT_EQ(Answer(), kUnanswered);
    EXPECT_EQ(box.GetFocusedBtnID(), MSGBOX_BTN_RIGHT);
    Tap(kLeftButton);
    EXPECT_EQ(Answer(), IDYES);

    g_pCoreUI->MSGBOX.HIDE_BTN_IF_ONLY = 1;
    Open(MSGBOX_OK | MSGBOX_ICON_WARNING, u"The battery is low.");
    Screenshot("box_notice");
    Tap({400, 180});
    EXPECT_EQ(Answer(), IDOK);
}

TEST_F(MsgBox, InputRestartsTheCountDown)
{
    const DWORD full = g_pCoreUI->MSGBOX.DISAPPEAR_TIME[1] * 1000;
    Open(MSGBOX_YES_NO | MSGBOX_CLOSE_LATER);
    EXPECT_EQ(box.CountDown(1000), full - 1000);
    Press(APP_KEY_LEFT);
    EXPECT_EQ(box.GetCountDown(), full);
    box.Hide(true);
    EXPECT_EQ(box.GetCountDown(), 0u);
    EXPECT_EQ(box.CountDown(full + 1), 0u);
}

TEST_F(MsgBox, ACountDownRunsOutAtTheTickThatReachesItsTime)
{
    const DWORD full = g_pCoreUI->MSGBOX.DISAPPEAR_TIME[1] * 1000;
    ASSERT_GT(full, 1000u);
    Open(MSGBOX_YES_NO | MSGBOX_CLOSE_LATER);
    for (DWORD left = full - 1000; left > 0; left -= 1000)
        EXPECT_EQ(box.CountDown(1000), left);
    EXPECT_EQ(box.CountDown(1000), 0u) << "a box of three seconds closes at the third tick of a second";
}

TEST_F(MsgBox, GrowsWithItsTextUpToTheScreen)
{
    std::u16string text = u"Name: Morning song.mp3";
    EXPECT_EQ(CQV_MsgBox::CalcSize(MSGBOX_OK, text), g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE);
    const auto heightWithMoreLines = [&](int count) {
        for (int line = 0; line < count; ++line)
            text += u"\r\nPlace: Flash\\Music\\Early recordings";
        Open(MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO, text);
        return box.GetRect().Height();
    };
    EXPECT_THAT(heightWithMoreLines(6), AllOf(Gt(250), Lt(350)));
    EXPECT_THAT(heightWithMoreLines(10), AllOf(Gt(400), Le(kScreen.cy)));
    Screenshot("box_long");
}

TEST_F(MsgBox, ALargeBoxFitsItsTextAndATurnedScreen)
{
    const auto& ui = g_pCoreUI->MSGBOX;
    const auto heightFor = [](int lines) {
        std::u16string text = u"File: \\Device\\Books\\Guide.txt";
        for (int line = 1; line < lines; ++line)
            text += u"\r\n\r\nSize: 1.06 KB (1,092 B)";
        return CQV_MsgBox::CalcSize(MSGBOX_LARGE | MSGBOX_TEXT_LEFT, text);
    };
    EXPECT_EQ(CQV_MsgBox::CalcSize(MSGBOX_LARGE), ui.LARGE_BKGND_SIZE);
    EXPECT_EQ(heightFor(1), (SIZE{ui.LARGE_BKGND_SIZE.cx, ui.SMALL_BKGND_SIZE.cy}));
    EXPECT_THAT(heightFor(4).cy, AllOf(Gt(ui.SMALL_BKGND_SIZE.cy), Lt(ui.LARGE_BKGND_SIZE.cy)));
    EXPECT_GE(heightFor(12).cy, ui.LARGE_BKGND_SIZE.cy);

    const int turnedWidth = kScreen.cy;
    EXPECT_THAT(CQV_MsgBox::CalcSize(MSGBOX_LARGE, {}, true).cx, AllOf(Gt(0), Lt(turnedWidth)));
}

TEST_F(MsgBox, AQueueShowsTheNewestFirstAndLeavesNothingBehind)
{
    CQV_MsgBoxArray queue;
    ASSERT_TRUE(queue.Create(Window(), Background(), kScreen.cx, 40));
    queue.Hide(true);
    EXPECT_FALSE(queue.PushMsgBoxInfo({1, u""}));
    EXPECT_TRUE(queue.PushMsgBoxInfo({1, u"Resume?", MSGBOX_YES_NO}));
    queue.Hide(/*hide=*/false, /*redraw=*/true);
    const auto first = Pixels(RECT::Of(kScreen));
    EXPECT_FALSE(queue.PushMsgBoxInfo({1, u"Again", MSGBOX_OK}, true));
    TakeTexts();
    EXPECT_FALSE(queue.PushMsgBoxInfo({2, u"The card was removed.", MSGBOX_LARGE | MSGBOX_ICON_ERROR}, true));
    EXPECT_THAT(TakeTexts(), ElementsAre("The card was removed.", "OK"));
    EXPECT_TRUE(queue.GetMsgBoxCount() == 2 && queue.CheckMsgBoxID(1) && queue.CheckLastMsgBoxID(2));

    MSGBOX_INFO answered;
    EXPECT_TRUE(queue.PopMsgBoxInfo(answered) && answered.id == 2);
    EXPECT_EQ(queue.ShowNextMsgBox(), 1);
    EXPECT_TRUE(Pixels(RECT::Of(kScreen)) == first);
    EXPECT_EQ(queue.GetRetValByButton(MSGBOX_BTN_RIGHT), IDNO);

    EXPECT_TRUE(queue.PopMsgBoxInfo(answered));
    EXPECT_FALSE(queue.PopMsgBoxInfo(answered));
    EXPECT_EQ(queue.ShowNextMsgBox(), -1);
    EXPECT_EQ(Pixel({400, 100}), Pixel({0, 0}));
}

TEST_F(MsgBox, ShowsTheMarkOfItsFocusedButtonOnlyWhileItIsInSight)
{
    Open(MSGBOX_YES_NO);
    const auto marks = Marks();
    ASSERT_THAT(marks, SizeIs(1));
    EXPECT_TRUE(marks[0].Contains(kLeftButton)) << "where the button stands in the window";
    box.Hide(true);
    EXPECT_THAT(Marks(), IsEmpty()) << "a hidden box";
    box.Hide(/*hide=*/false, /*redraw=*/true);
    EXPECT_THAT(Marks(), SizeIs(1)) << "shown again";
    box.Destroy();
    EXPECT_THAT(Marks(), IsEmpty()) << "a box that has gone";

    // A screen's queue of messages hides its box when the last has been answered.
    CQV_MsgBoxArray queue;
    ASSERT_TRUE(queue.Create(Window(), Background(), kScreen.cx, 40));
    ASSERT_TRUE(queue.PushMsgBoxInfo({1, u"Resume?", MSGBOX_YES_NO}));
    queue.Update();
    ASSERT_THAT(Marks(), SizeIs(1));
    MSGBOX_INFO answered;
    ASSERT_TRUE(queue.PopMsgBoxInfo(answered));
    EXPECT_EQ(queue.ShowNextMsgBox(), -1);
    EXPECT_THAT(Marks(), IsEmpty()) << "the answered queue";
}

} // namespace
