// What every test screen of the service mode shares: a full-screen background, the four result buttons
// under the test, and the way a test starts, runs again and reports PASS or NG to the list of tests.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/controls/button.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/util/log.h"
#include "servicemode/test_sequence.h"
#include "skeleton/program.h"

#include <array>

/// The messages of the main dialog that the tests post to it.
enum : UINT {
    WM_ENGMODE_MANUAL_TEST = 32869,
    WM_ENGMODE_AUTO_TEST = 32870,
    WM_ENGMODE_CLEAN_STATE = 32871,
    WM_ENGMODE_CAPTURE_SWITCH = 32872,
    WM_ENGMODE_SYSTEM_INFO = 32873,
    WM_ENGMODE_RECOVER_AP_PLATFORM = 32874,
    WM_ENGMODE_PNG_TO_ALPHA_BMP = 32875,
    WM_ENGMODE_SIMU_USER_TEST = 32876,
    /// wParam the item, lParam its ENGMODE_RESULT.
    WM_ENGMODE_TEST_RESULT = 32899,
    /// wParam the item that has ended.
    WM_ENGMODE_NEXT_ITEM_TEST = 32900,
    WM_ENGMODE_STOP_AUTO_TEST = 32923,
};
static_assert(WM_ENGMODE_MANUAL_TEST == 0x8065);
static_assert(WM_ENGMODE_AUTO_TEST == 0x8066);
static_assert(WM_ENGMODE_CLEAN_STATE == 0x8067);
static_assert(WM_ENGMODE_CAPTURE_SWITCH == 0x8068);
static_assert(WM_ENGMODE_SYSTEM_INFO == 0x8069);
static_assert(WM_ENGMODE_RECOVER_AP_PLATFORM == 0x806A);
static_assert(WM_ENGMODE_PNG_TO_ALPHA_BMP == 0x806B);
static_assert(WM_ENGMODE_SIMU_USER_TEST == 0x806C);
static_assert(WM_ENGMODE_TEST_RESULT == 0x8083);
static_assert(WM_ENGMODE_NEXT_ITEM_TEST == 0x8084);
static_assert(WM_ENGMODE_STOP_AUTO_TEST == 0x809B);

/// The messages that test screens post to themselves.
enum : UINT {
    WM_EMTEST_RESULT_BTN_0 = 32889,
    WM_EMTEST_RESULT_BTN_1 = 32890,
    WM_EMTEST_RESULT_BTN_2 = 32891,
    WM_EMTEST_RESULT_BTN_3 = 32892,
    WM_EMTEST_START = 32901,
    WM_EMTEST_FM_LIST = 32919,
    WM_EMTEST_TVOUT_LIST = 32920,
    WM_EMTEST_REC_DATA = 32921,
};
static_assert(WM_EMTEST_RESULT_BTN_0 == 0x8079);
static_assert(WM_EMTEST_RESULT_BTN_3 == 0x807C);

/// What each result button posts, by its place in the row.
inline constexpr UINT kResultButtonMessages[] = {WM_EMTEST_RESULT_BTN_0, WM_EMTEST_RESULT_BTN_1, WM_EMTEST_RESULT_BTN_2,
                                                 WM_EMTEST_RESULT_BTN_3};
static_assert(WM_EMTEST_START == 0x8085);
static_assert(WM_EMTEST_FM_LIST == 0x8097);
static_assert(WM_EMTEST_TVOUT_LIST == 0x8098);
static_assert(WM_EMTEST_REC_DATA == 0x8099);

/// The texts of the service mode, and those of the desktop that it shows too.
extern CQV_IniW g_DesktopLangIni;

namespace qv::engmode {

/// Ink for the test screens: as dark as the panel shows, but never the overlays' colour key.
inline constexpr COLORREF kInk = RGB(8, 8, 8);
inline constexpr COLORREF kPaper = RGB(255, 255, 255);

/// A text of the service mode's own language file.
std::u16string Text(std::string_view section, std::string_view key);

/// Fills the rectangle with paper, with the layout's edge around it where it has one.
void FillPaper(HDC dc, const RECT& rect);

/// Fills the rectangle with paper and writes the text on it in ink, centred, straight on the window.
void WriteMessage(HWND window, const RECT& rect, std::u16string_view text, UINT format = DT_CENTER | DT_VCENTER);

} // namespace qv::engmode

class CQV_EMTemplate {
public:
    [[nodiscard]] bool Init(HWND parent);
    void ShowButtons(bool redraw = true);
    void HideButtons(bool redraw = true);
    bool ButtonsShown() const { return !m_buttons[0].IsHidden(); }
    void Draw(HDC dc);
    void MoveFocus(bool forward);
    /// The keys of the buttons; true when taken.
    bool PreTranslate(MSG& msg);
    CQV_DDrawHDC& Background() { return m_bkgnd; }
    int FocusedButton() const;

private:
    [[nodiscard]] bool CreateBkgndHDC(HWND parent);
    [[nodiscard]] bool InitBTCtrl(HWND parent);
    void FocusFirst(bool redraw);

    CQV_DDrawHDC m_bkgnd;
    std::array<CQV_Button, qv::engmode::RESULT_BUTTON_COUNT> m_buttons;
};

namespace qv::engmode {

/// A test screen, run modally by the main dialog for one item of the list.
class TestDialog : public Dialog {
public:
    BYTE Item() const { return m_item; }
    bool IsAutomatic() const { return m_automatic; }

protected:
    TestDialog(std::string_view name, BYTE item, bool automatic, HWND parent, UINT filterFlags = PRETRANS_PASS_PUB_DLG);

    /// The screen's own controls, once the frame stands. False closes it.
    [[nodiscard]] virtual bool InitTest() { return true; }
    /// Runs the test, at the first erase and whenever it is asked to run again.
    virtual void StartTest() = 0;
    /// Ends playback, the radio, recordings or timers, before every result and before a new run.
    virtual void StopTest() {}
    virtual void DrawTest(HDC /*dc*/) {}
    /// Input before the buttons see it; true when taken.
    virtual bool HandleTestInput(MSG& /*msg*/) { return false; }
    /// Input after the buttons, for a screen's own list.
    virtual bool HandleAfterButtons(MSG& /*msg*/) { return false; }
    /// The buttons' protocol; a screen may change what a button does.
    virtual void OnResultButton(RESULT_BUTTON button);
    /// Whether, while the buttons ask, the page above them says what the test checked and what it saw. A screen
    /// that keeps its own controls or messages there leaves the page to them.
    virtual bool HasSummary() const { return false; }
    /// What the test saw, in a line or two; empty when it has nothing to tell.
    virtual std::u16string Seen() const { return {}; }
    /// Whether the summary stands on the page while the test runs too, for a test the tester steers.
    virtual bool SummaryWhileTesting() const { return false; }
    /// Where the summary stands: the page above the question, unless a screen keeps a control there.
    virtual RECT SummaryPanel() const;
    /// The page above the question.
    static RECT SummaryPage();
    /// The part of the page to the right of a list that stands on its left.
    static RECT SummaryBeside(const RECT& list);

    /// The buttons, with the question above them that they answer.
    void ShowButtons();
    void HideButtons();
    /// Draws the question and its summary again, as what the test saw changes.
    void RedrawQuestion();
    /// Posts what the outcome says to the main dialog, and ends the screen.
    void Finish(const ButtonOutcome& outcome);
    void RunAgain();
    void RedrawFrame();
    /// Whether the frame draws at the erase; a test that fills the screen itself turns it off.
    void SetFrameDrawn(bool drawn) { m_frameDrawn = drawn; }

    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnCloseWnd(LPARAM lParam) override;

    CQV_EMTemplate m_EmTemplate;

private:
    static RECT QuestionBand();
    void ClearQuestion(HDC dc);
    void DrawQuestion(HDC dc) const;
    void DrawSummary(HDC dc) const;

    BYTE m_item;
    bool m_automatic;
    bool m_startPending = true;
    bool m_frameDrawn = true;
};

} // namespace qv::engmode
