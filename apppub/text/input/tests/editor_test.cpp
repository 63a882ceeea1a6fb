#include "apppub/testing/app_test.h"
#include "apppub/text/input/keypad.h"
#include "apppub/text/input/tests/key_points.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_ui.h"
#include "platform/text/unicode.h"

#include <map>
#include <optional>

namespace {

class Editor : public qv::AppTest {
protected:
    void Open(INPUT_METHOD method, std::size_t maxLength = 40)
    {
        g_EditorInputMethod = method;
        ASSERT_TRUE(editor.Create(CQV_CtlEditor::GetStandartKeyRect(), {.text = &text, .maxLength = maxLength},
                                  {.dwType = TXTDSP_TYPE_EDITOR | TXTDSP_CODE_UNICODE, .rect = {0, 0, 800, 200}},
                                  m_window.GetSafeHwnd()));
        editor.Update();
    }

    /// Does what the editor's owner does.
    void Send(UINT message, POINT point = {})
    {
        MSG msg{.hwnd = m_window.GetSafeHwnd(), .message = message, .lParam = LParamFromPoint(point)};
        editor.PreTranslateMessage(msg);
        for (const auto& heard : m_window.Take())
            if (heard.message == WM_PUB_EDITOR_KEYPAD)
                editor.OnEditorKeypad(heard.wParam, heard.lParam);
    }

    void Slide(POINT from, POINT to)
    {
        Send(WM_LBUTTONDOWN, from);
        Send(WM_LBUTTONUP, to);
    }
    void Tap(POINT point) { Slide(point, point); }
    /// The keypad of an input method as the editor draws it.
    void DrawKeypad(INPUT_METHOD method, CQV_MemHDC& picture)
    {
        const RECT keypad = CQV_CtlEditor::GetStandartKeyRect();
        CQV_Keypad pad;
        ASSERT_TRUE(pad.Create(Window(), method, keypad));
        ASSERT_TRUE(picture.Create(keypad.Width(), keypad.Height()));
        ASSERT_TRUE(pad.UpdateToHDC(picture.GetHdc(), 0, 0));
    }
    void Type(std::u16string_view keys)
    {
        for (const WCHAR key : keys)
            Tap(KeyPoint(key));
    }
    std::u16string Offered() { return std::u16string(editor.GetImPinYin().GetDisplayStr()); }

    HWND Window() const { return m_window.GetSafeHwnd(); }

    std::u16string text;
    CQV_CtlEditor editor;

private:
    qv::Listener m_window;
};

} // namespace

TEST(KeyLayout, AMatrixOwnsItsGapsAndMayHaveKeysWithoutText)
{
    qv::KeyLayout layout;
    EXPECT_FALSE(layout.AddMatrixKey({0, 0, 20, 20, 19, 20, 1, 1}, u"x"));
    EXPECT_FALSE(layout.AddSingleKey({0, 0, 0, 10}, u"x"));
    ASSERT_TRUE(layout.AddSingleKey({0, 0, 100, 100}, u"under"));
    ASSERT_TRUE(layout.AddMatrixKey({10, 10, 20, 20, 30, 30, 2, 2}, u"abc"));

    EXPECT_EQ(layout.KeyAt({45, 15})->text, u"b");
    EXPECT_EQ(layout.KeyAt({15, 45})->text, u"c");
    EXPECT_EQ(layout.KeyAt({45, 45})->text, u"");
    EXPECT_FALSE(layout.KeyAt({35, 15}));
    EXPECT_EQ(layout.KeyAt({65, 15})->text, u"under");
}

TEST_F(Editor, ShiftLatchesAndShowsItAcrossLayouts)
{
    Open(INPUT_METHOD_ENGLISH);
    const POINT cap = KeyPoint(KEYPAD_SHIFT) + POINT{24, 0};
    const COLORREF released = device.Pixel(cap.x, cap.y);
    Type(u"a\uFFFAbc");
    EXPECT_NE(device.Pixel(cap.x, cap.y), released);

    Type(u"\uFFF9\uFFF9,7");
    Tap(KeyPoint(u".com"));
    EXPECT_NE(device.Pixel(cap.x, cap.y), released);
    Type(u"\uFFFA;\"_\r");
    EXPECT_EQ(device.Pixel(cap.x, cap.y), released);
    EXPECT_EQ(text, u"aBC，7.com;\"_");
}

TEST_F(Editor, SlidingOffAKeyTypesNothingNotEvenACandidate)
{
    Open(INPUT_METHOD_PINYIN);
    Type(u"a");
    const std::u16string offered = Offered();
    Slide(KeyPoint(u'i'), KeyPoint(u'o'));
    Slide(KeyPoint(u'e'), FirstCandidatePoint());
    EXPECT_EQ(Offered(), offered);
    EXPECT_FALSE(editor.TextChanged());
}

TEST_F(Editor, AHeldBackspaceRepeatsAndSpeedsUp)
{
    g_pCoreUI->GESTURE.LONGPRESS_DELETE = {2, 3, 2, 1};
    text.assign(9, u'x');
    Open(INPUT_METHOD_ENGLISH);
    Send(WM_LBUTTONDOWN, KeyPoint(KEYPAD_BACKSPACE));
    for (const std::size_t left : {9, 9, 8, 8, 7, 7, 6, 5, 4}) {
        Send(WM_PUB_LONGPRESS_CHECK);
        EXPECT_EQ(text.size(), left);
    }
    Send(WM_LBUTTONUP);
    Send(WM_PUB_LONGPRESS_CHECK);
    EXPECT_EQ(text.size(), 3u);

    // Without a first delay the first tick repeats at once.
    g_pCoreUI->GESTURE.LONGPRESS_DELETE = {2, 0, 2, 1};
    Send(WM_LBUTTONDOWN, KeyPoint(KEYPAD_BACKSPACE));
    Send(WM_PUB_LONGPRESS_CHECK);
    EXPECT_EQ(text.size(), 2u);
    Send(WM_LBUTTONUP);
    EXPECT_EQ(text.size(), 1u);
}

TEST_F(Editor, AChosenCharacterLeadsToItsFollowersUntilTheTextIsFull)
{
    Open(INPUT_METHOD_PINYIN, 3);
    Type(u"zhong");
    Tap(FirstCandidatePoint());
    Tap(FirstCandidatePoint());
    EXPECT_EQ(text, u"中国");
    EXPECT_EQ(Offered(), u"") << "a buffer of three holds two characters and its terminator";

    const std::u16string full = text;
    Type(u"a");
    Tap(FirstCandidatePoint());
    EXPECT_EQ(text, full);
    EXPECT_EQ(Offered(), u"");
}

TEST_F(Editor, KeepsRoomForTheTerminatorOfItsBuffer)
{
    Open(INPUT_METHOD_ENGLISH, 10);
    Type(u"abcdefghijkl");
    EXPECT_EQ(text, u"abcdefghi");
    Type(u"\b");
    Type(u"xy");
    EXPECT_EQ(text, u"abcdefghx");
}

TEST_F(Editor, BackspaceTakesLettersBeforeTextAndSpaceDropsThem)
{
    text = u"xy";
    Open(INPUT_METHOD_PINYIN);
    Type(u"zhuangxyz");
    EXPECT_EQ(Offered(), u"");
    Type(u"\b");
    EXPECT_THAT(Offered().find(u'装'), testing::Lt(3u));
    Type(u"\b\b\b\b\b\b\bni 。");
    EXPECT_EQ(text, u"x\u3000。");
    EXPECT_EQ(Offered(), u"");
}

TEST_F(Editor, PagesOfCandidatesStopAtBothEnds)
{
    Open(INPUT_METHOD_PINYIN);
    const auto& ui = g_PubUI.EDITOR_PINYIN;
    editor.GetImPinYin().AttachExternData(u"一二三四五六七八九十百");
    Tap(BarPoint(ui.PREV_BTN_RECT));
    EXPECT_EQ(Offered(), u"一二三四五六七八九");
    Tap(BarPoint(ui.NEXT_BTN_RECT));
    Tap(BarPoint(ui.NEXT_BTN_RECT));
    Tap(BarPoint(ui.CHN_TXT_RECT));
    EXPECT_EQ(Offered(), u"十百");
    Tap(FirstCandidatePoint());
    EXPECT_EQ(text, u"十");
}

TEST_F(Editor, KeepsToTheMethodsThatAreAllowedAndWork)
{
    device.Put("HideNand/Sys/App/Input_PinYin.txt", "damaged");
    Open(INPUT_METHOD_PINYIN);
    EXPECT_EQ(g_EditorInputMethod, INPUT_METHOD_SYMBOL);
    Type(u"\uFFF9a\uFFF91\uFFF9");

    editor.SetInputMethodList(std::array{INPUT_METHOD_SYMBOL});
    editor.SetInputMethod(INPUT_METHOD_ENGLISH);
    Type(u"2\uFFF93");
    EXPECT_EQ(text, u"a123");

    // Pinyin as the only method: its layout shows, and without its table the letters are typed as they are.
    editor.SetInputMethodList(std::array{INPUT_METHOD_PINYIN});
    editor.SetInputMethod(INPUT_METHOD_PINYIN);
    Type(u"ni");
    EXPECT_EQ(text, u"a123ni");
}

TEST_F(Editor, TheSymbolKeysSecondLegendsAreLargeEnoughToReadAndStandClearOfTheFirst)
{
    // Ink taller than this reads as text on the device's panel; the smallest legends were about 10 px.
    constexpr LONG kReadableHeight = 18;
    const RECT keypad = CQV_CtlEditor::GetStandartKeyRect();
    CQV_MemHDC picture;
    ASSERT_NO_FATAL_FAILURE(DrawKeypad(INPUT_METHOD_SYMBOL, picture));
    const qv::KeyLayout layout = qv::KeyLayout::Of(INPUT_METHOD_SYMBOL);
    // The height of each second legend's ink; the full stop's and the comma's are small by their nature.
    std::map<char16_t, LONG> heights;
    for (const char16_t character : std::u16string_view(u"!,.?:;<>/")) {
        const auto key = [&]() -> std::optional<qv::KeypadKey> {
            for (LONG y = 0; y < keypad.Height(); y += 4)
                for (LONG x = 0; x < keypad.Width(); x += 4)
                    if (auto found = layout.KeyAt({x, y}); found && found->text == std::u16string(1, character))
                        return found;
            return std::nullopt;
        }();
        if (!key)
            continue;
        // Across the key's upper half, the columns that hold ink: the second legend's run stands last, apart
        // from the first legend's (which a comma or full stop keeps below the middle).
        const RECT cap = key->rect.Inflated(-8, -6);
        const COLORREF ground = GetPixel(picture.GetHdc(), cap.left, key->rect.Center().y);
        const auto inked = [&](LONG x, LONG y) { return GetPixel(picture.GetHdc(), x, y) != ground; };
        std::vector<LONG> columns;
        for (LONG x = cap.left; x < cap.right; ++x)
            for (LONG y = cap.top; y < key->rect.Center().y; ++y)
                if (inked(x, y)) {
                    columns.push_back(x);
                    break;
                }
        ASSERT_FALSE(columns.empty()) << qv::ToUtf8(key->text) << ": no second legend";
        auto start = std::prev(columns.end());
        while (start != columns.begin() && *start - *std::prev(start) < 3)
            --start;
        EXPECT_GT(*start, key->rect.Center().x) << qv::ToUtf8(key->text) << ": the second legend touches the first";
        LONG top = cap.bottom;
        LONG bottom = cap.top;
        for (LONG x = *start; x < cap.right; ++x)
            for (LONG y = cap.top; y < cap.bottom; ++y)
                if (inked(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        heights[character] = bottom - top;
    }
    EXPECT_GE(heights.size(), 8U);
    for (const char16_t character : std::u16string_view(u"!?<>"))
        EXPECT_GE(heights[character], kReadableHeight) << qv::ToUtf8(std::u16string(1, character));
}

TEST_F(Editor, EveryKeyOfEveryLayoutIsDrawnAtLeast44PixelsTall)
{
    constexpr LONG kSmallestTarget = 44;
    const RECT keypad = CQV_CtlEditor::GetStandartKeyRect();
    for (const INPUT_METHOD method : {INPUT_METHOD_ENGLISH, INPUT_METHOD_PINYIN, INPUT_METHOD_SYMBOL}) {
        CQV_MemHDC picture;
        ASSERT_NO_FATAL_FAILURE(DrawKeypad(method, picture));
        const qv::KeyLayout layout = qv::KeyLayout::Of(method);
        std::vector<RECT> keys;
        for (LONG y = 0; y < keypad.Height(); y += 4) {
            for (LONG x = 0; x < keypad.Width(); x += 4) {
                const auto key = layout.KeyAt({x, y});
                if (!key || std::ranges::find(keys, key->rect) != keys.end())
                    continue;
                keys.push_back(key->rect);
                // The cap's height, down a column clear of its legend and its rounded corners.
                const LONG column = key->rect.left + 12;
                const COLORREF cap = GetPixel(picture.GetHdc(), column, key->rect.Center().y);
                LONG height = 0;
                for (LONG row = key->rect.top; row < key->rect.bottom; ++row)
                    height += GetPixel(picture.GetHdc(), column, row) == cap;
                EXPECT_GE(height, kSmallestTarget) << method << ": " << qv::ToUtf8(key->text);
                EXPECT_GE(key->rect.Width(), kSmallestTarget) << method << ": " << qv::ToUtf8(key->text);
            }
        }
        EXPECT_GT(keys.size(), 30u) << method;
    }
}
