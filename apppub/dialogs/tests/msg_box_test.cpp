/*
 * Checks message boxes: their answers to keys, touch, closing and time, where their texts come
 * from, and the special boxes for top messages and USB. Most boxes run modally on the host's
 * thread, so the test opens one, acts, and reads the answer through Result. MessageBoxEx instead
 * paints and returns at once. Some tests change shared state, such as the program's texts or the
 * USB state, before the box that depends on it opens.
 */
#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/dialogs/usb_attach_dlg.h"
#include "apppub/pub/hardware/device_api.h"

using testing::Contains;
using Heard = qv::Listener::Heard;

class MessageBoxes : public DialogTest {
protected:
    void Ask(UINT style)
    {
        Open("Sure?", [style] { return CQV_MsgBoxDlg::MessageBox(u"Sure?", style); });
    }
    void AskAboutUsb()
    {
        // The state is set to attached first, because the question declines by itself when the
        // cable is detached.
        CQV_DeviceAPI::SetUsbState(USB_STATE_ATTACHED);
        Open("Connect?", [] { return CQV_UsbAttachDlg::UsbAttach(u"Connect?", 0); });
    }
    /// A language file of the program's own, as it is stored: wide characters, low byte first.
    static bool LoadTexts(CQV_IniW& texts, std::u16string_view text)
    {
        std::vector<BYTE> file;
        for (const char16_t unit : text)
            file.insert(file.end(), {LOBYTE(unit), HIBYTE(unit)});
        return texts.Load(file);
    }
    // The host's own window counts too, so 1 means that no box is open.
    int ShownWindows()
    {
        return static_cast<int>(std::ranges::count(device.Windows(), true, &qv::Device::Window::shown));
    }
};

TEST_F(MessageBoxes, AnswerByKeysAndTouchAndLeaveNoTrace)
{
    const RECT box = CQV_MsgBoxDlg::CalcuRect(MSGBOX_OK);
    // The pixel is taken before the box opens, to tell afterwards that the box covered it and that
    // closing restored it.
    const COLORREF beneath = device.Pixel(box.left + 20, box.top + 20);
    Ask(MSGBOX_YES_NO_CANCEL);
    EXPECT_NE(device.Pixel(box.left + 20, box.top + 20), beneath);
    // The focus starts on Yes, so one step to the right reaches No.
    Keys({"right", "ok"});
    EXPECT_EQ(Result(), IDNO);
    EXPECT_EQ(device.Pixel(box.left + 20, box.top + 20), beneath);

    Ask(MSGBOX_RETRY_CANCEL);
    // Unlike a pop-up menu, a box ignores a tap outside it.
    Tap({5, 470});
    EXPECT_TRUE(IsOpen());
    Tap({box.left + 60, box.bottom - 48});
    EXPECT_EQ(Result(), IDRETRY);
}

TEST_F(MessageBoxes, APressBegunInABoxStaysWithTheBox)
{
    for (const std::string_view key : {"ok", "exit"}) {
        Ask(MSGBOX_OK);
        // Cleared once the box is open, so that just the keys of this press are counted.
        host.heardKeys = 0;
        // The box may close while the key is still held; the rest of that press must not act on
        // the screen beneath.
        device.Key(key, 1500);
        EXPECT_EQ(Result(), IDOK) << key;
        EXPECT_EQ(host.heardKeys, 0) << "the rest of a held " << key << " reached the screen beneath";
    }
}

TEST_F(MessageBoxes, EveryBoxOfTheSkinKeepsClearOfTheTitleBar)
{
    const std::u16string details = u"File: \\Device\\Books\\Guide.txt\r\n\r\nSize: 1.06 KB\r\n\r\nCreated: 2026-12-29";
    const struct {
        UINT style;
        std::u16string_view text;
    } cases[] = {
        {MSGBOX_OK, u"Sure?"}, {MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO, details}, {MSGBOX_LARGE, u""}};
    // The rectangle is worked out without opening a box. The details fill five lines, two of them
    // blank, and even then the top must not rise above the title bar's lower edge.
    for (const auto& [style, text] : cases)
        EXPECT_GE(CQV_MsgBoxDlg::CalcuRect(style, text).top, g_pCoreUI->WINDOW.TITLE_BOTTOM) << style;
}

TEST_F(MessageBoxes, ClosingFromOutsideNeverAgrees)
{
    const struct {
        UINT style;
        LPARAM declines;
        int result;
    } cases[] = {{MSGBOX_OK, 0, IDOK}, {MSGBOX_YES_NO, 0, -1}, {MSGBOX_YES_NO, 1, IDNO}};
    for (const auto row : cases) {
        Ask(row.style);
        // This first message carries a press notice and the opposite flag, and must be ignored.
        // For the second row it would otherwise decline and give IDNO instead of -1; for the third
        // it would give -1 instead of IDNO.
        PostMessage(GetForegroundWindow(), WM_PUB_CLOSE_WND, CTL_NOTIFY_PRESS, !row.declines);
        PostMessage(GetForegroundWindow(), WM_PUB_CLOSE_WND, 0, row.declines);
        EXPECT_EQ(Result(), row.result);
    }
}

TEST_F(MessageBoxes, ACountDownChoosesTheFocusedButton)
{
    // The device's clock is sped up so that the countdown ends soon.
    device.Set("speed", "10");
    Start([] { return CQV_MsgBoxDlg::MessageBox("MESSAGE", "DISK_FULL", MSGBOX_YES_NO | MSGBOX_CLOSE_SOON); });
    // No key is sent, so IDNO means that this box opens with the focus on No.
    EXPECT_EQ(Result(), IDNO);
    EXPECT_THAT(device.Texts(), Contains("There is not enough free space."));
}

TEST_F(MessageBoxes, AKeyIsLookedForInTheProgramsOwnTextsThenInThePublicOnes)
{
    CQV_IniW own;
    ASSERT_TRUE(LoadTexts(own, u"[MESSAGE]\r\nSAVED = Saved here.\r\n"));
    CQV_MsgBoxDlg::SetProgramTexts(&own);
    const struct {
        std::string_view key;
        std::string_view shown;
    } cases[] = {{"SAVED", "Saved here."}, {"DISK_FULL", "There is not enough free space."}};
    for (const auto& row : cases) {
        Open(row.shown, [key = row.key] { return CQV_MsgBoxDlg::MessageBox("MESSAGE", key); });
        Keys({"ok"});
        EXPECT_EQ(Result(), IDOK);
    }
    Start([] { return CQV_MsgBoxDlg::MessageBox("MESSAGE", "NOWHERE"); });
    EXPECT_EQ(Result(), qv::Dialog::kWrongParameter) << "an empty box";
    // The boxes look into own through this pointer, and own ends with the test, so the pointer
    // must be cleared first.
    CQV_MsgBoxDlg::SetProgramTexts(nullptr);
}

// A language file writes a line break as "\\n": a box of such a text breaks its line there, whichever entry
// shows it; a text given whole, as a path is, keeps its backslashes.
TEST_F(MessageBoxes, ALineBreakOfALanguageFileBreaksTheLineAndAGivenTextStaysAsItIs)
{
    CQV_IniW own;
    // In the stored text the mark is two characters, a backslash and an n, not a real line break.
    ASSERT_TRUE(LoadTexts(own, u"[MESSAGE]\r\nSAVED = Saved as\\nRec0001.mp3\r\n"));
    // The texts drawn, once the box shows its last line; the device writes a broken line as one, with a space.
    const auto textsShown = [this] {
        // Texts are gathered over repeated looks until the last line appears; duplicates do no
        // harm, since the matchers ask just whether a text is there.
        std::vector<std::string> texts;
        EXPECT_TRUE(device.WaitUntil([&] {
            std::ranges::copy(device.Texts(), std::back_inserter(texts));
            return std::ranges::any_of(texts, [](const std::string& text) { return text.ends_with("Rec0001.mp3"); });
        }));
        return texts;
    };
    const auto brokenAtTheMark =
        testing::AllOf(Contains("Saved as Rec0001.mp3"), testing::Not(Contains(testing::HasSubstr("\\"))));

    Start([&own] { return CQV_MsgBoxDlg::MessageBox(own, "MESSAGE", "SAVED"); });
    EXPECT_THAT(textsShown(), brokenAtTheMark);
    ASSERT_TRUE(device.WaitIdle());
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
    Start([this, &own] { return int{CQV_MsgBoxDlg::MessageBoxEx(host.GetSafeHwnd(), own, "MESSAGE", "SAVED")}; });
    EXPECT_THAT(textsShown(), brokenAtTheMark);
    // The painted box returned 1 without any key.
    EXPECT_EQ(Result(), 1);

    // The path holds a backslash followed by n, the same two characters as the mark, so it would
    // be broken if given texts were treated like those of a language file.
    Open("\\NandFlash\\new", [] { return CQV_MsgBoxDlg::MessageBox(u"\\NandFlash\\new"); });
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
}

// A box whose text its own language file cannot give (the file could not be read, or lacks the key) is not
// shown empty: like a key that no file has, it is logged and shows nothing.
TEST_F(MessageBoxes, ATextThatItsFileCannotGiveShowsNoEmptyBox)
{
    CQV_IniW unread;
    ASSERT_FALSE(unread.Open(u"\\NandFlash\\Unreadable.ini"));
    const struct {
        const CQV_IniW* texts;
        std::string_view key;
    } cases[] = {{&unread, "DISK_FULL"}, {g_pPubLangIni, "NOWHERE"}};
    // Each pair goes through both entries, which report the failure differently: the modal one
    // with kWrongParameter, the painting one with 0.
    for (const auto& row : cases) {
        const CQV_IniW* texts = row.texts;
        const std::string_view key = row.key;
        Start([texts, key] { return CQV_MsgBoxDlg::MessageBox(*texts, "MESSAGE", key); });
        EXPECT_EQ(Result(), qv::Dialog::kWrongParameter) << key;
        Start([this, texts, key] {
            return int{CQV_MsgBoxDlg::MessageBoxEx(host.GetSafeHwnd(), *texts, "MESSAGE", key)};
        });
        EXPECT_EQ(Result(), 0) << key;
        EXPECT_THAT(device.Log(), testing::HasSubstr(qv::Format("no text [MESSAGE] %s", key)));
    }
    // One shown window is the host alone, so none of the four calls left an empty box behind.
    EXPECT_EQ(ShownWindows(), 1);

    // The public file does give this key, which shows that the refusals above came from the
    // missing text and not from the entry.
    Open("There is not enough free space.",
         [] { return CQV_MsgBoxDlg::MessageBox(*g_pPubLangIni, "MESSAGE", "DISK_FULL"); });
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
}

TEST_F(MessageBoxes, APaintedBoxNeedsNoAnswer)
{
    Start([this] { return CQV_MsgBoxDlg::MessageBoxEx(host.GetSafeHwnd(), u"Working"); });
    EXPECT_EQ(Result(), 1);
    EXPECT_THAT(device.Texts(), Contains("Working"));
}

TEST_F(MessageBoxes, ATopMessageRepeatsOnlyWhenAskedTo)
{
    const auto request = [this](bool onlyOnce) {
        const qv::TopMessageRequest low{.message = TOP_MSG_BATTERY_LOW, .onlyOnce = onlyOnce};
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, low.ToWParam(), PUB_DLG_TOP_MSG_BOX);
        EXPECT_TRUE(device.WaitIdle());
        return ShownWindows();
    };
    // The host and one box make 2. A second request marked onlyOnce adds nothing while that
    // message is up; without the mark another box opens and makes 3.
    EXPECT_EQ(request(true), 2);
    EXPECT_TRUE(device.WaitText("The battery is low"));
    EXPECT_EQ(request(true), 2);
    EXPECT_EQ(request(false), 3);

    const HWND top = GetForegroundWindow();
    // A window created later must not take the foreground from the top message.
    const qv::Listener latecomer;
    EXPECT_EQ(GetForegroundWindow(), top);
}

TEST_F(MessageBoxes, TheUsbQuestionExistsOnceAndYesGoesToTheDesktop)
{
    qv::Listener desktop(qv::kDesktopTitle, SW_HIDE);
    CQV_Pub::RegisterDsktpWnd(desktop.GetSafeHwnd());
    AskAboutUsb();
    // Asked from the test thread while the first question is open, this returns at once instead of
    // waiting for an answer.
    EXPECT_EQ(CQV_UsbAttachDlg::UsbAttach(u"Again?", 0), qv::Dialog::kAlreadyOpen);
    Keys({"ok"});
    EXPECT_EQ(Result(), IDYES);
    // The answer alone is not enough: Yes must also reach the registered desktop window as a
    // request to connect.
    EXPECT_THAT(desktop.Take(), Contains(Heard{WM_PUB_USB_CONNECT}));
}

TEST_F(MessageBoxes, UnpluggingDeclinesTheUsbQuestion)
{
    AskAboutUsb();
    // No key is sent; the change of state alone must close the question with No.
    CQV_DeviceAPI::SetUsbState(USB_STATE_DETACHED);
    EXPECT_EQ(Result(), IDNO);
}
