/*
 * Sets up the core library for tests and gives them a screen window that plays the owner of the
 * controls under test. LoadCoreForTest brings the shared state to a known start. CoreTest then
 * sends keys and pen input straight to the window's filters, pumps the queue, and keeps the
 * messages that no filter took, so a test can check them with TakePosted. Pen input is also
 * recorded in CQV_Gesture, as the controls may ask there about the stroke.
 */
#include "core/testing/core_test.h"

#include "core/graphics/mem_hdc.h"
#include "core/ini/ini.h"
#include "core/state/gesture.h"
#include "core/state/skin_bitmaps.h"
#include "core/state/top_bar.h"
#include "platform/graphics/display.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/storage/host_path.h"
#include "platform/text/code_page.h"
#include "platform/window/dialog.h"
#include "pubmemory/pub_memory.h"

#include <filesystem>

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr SIZE kTypeIconSize{32, 32};
constexpr UINT kMaxVolume = 20;

// A variable that is set but empty gives an empty text, not the standard.
std::string Setting(const char* name, const char* standard)
{
    const char* value = std::getenv(name);
    return value ? value : standard;
}

/// Copies what the core library needs from the image to the system volume's root, on this process's private device.
void InstallSkin()
{
    const fs::path system = fs::path(QV_IMAGE_DIR) / "HideNand/Sys";
    const fs::path skin = system / "UI" / Setting("QV_SKIN", "Dark");
    const fs::path language = system / "Language" / Setting("QV_LANGUAGE", "English");
    const fs::path root = platform::HostPath(u"\\HideNand").value();
    fs::create_directories(root);
    // The sources lie in several folders but end up side by side in the root, where
    // LoadCoreForTest looks for them. Without skip_existing, a file that is already there would
    // make the copy throw.
    for (const auto& source :
         {skin / "CoreUI.ini", skin / "AlphaBmp", skin / "Res/Res_PubImages.dll", language / "PublicLang.ini"})
        fs::copy(source, root / source.filename(), fs::copy_options::recursive | fs::copy_options::skip_existing);
}

COLORREF Ground()
{
    return Setting("QV_SKIN", "Dark") == "Dark" ? RGB(0x10, 0x18, 0x20) : RGB(0xF8, 0xF8, 0xF8);
}

} // namespace

void LoadCoreForTest()
{
    // The comma runs InstallSkin before LoadLibrary, which needs the copied file. Being static,
    // both happen once in a process.
    static const HMODULE images = (InstallSkin(), LoadLibrary(u"\\HideNand\\Res_PubImages.dll"));
    // Static because Core_SetPubLangIni receives its address, which must stay valid after this
    // function returns.
    static CQV_IniW language;
    ASSERT_TRUE(language.Open(u"\\HideNand\\PublicLang.ini"));
    Core_SetPubLangIni(&language);

    // The bitmaps go back to the pool before PubMem_Init runs. Load frees whatever the table still
    // holds, so it must not find pixels from before.
    Core_ReleaseAlphaBmp();
    PubMem_Init();
    ASSERT_TRUE(Core_LoadUI(u"\\HideNand\\CoreUI.ini"));
    Core_LoadDsktpAlphaBmp(u"\\HideNand\\AlphaBmp\\");
    Core_LoadOtherAlphaBmp(u"\\HideNand\\AlphaBmp\\");
    // The identity function makes each system colour equal to its own index, so colours in tests
    // do not depend on a palette.
    ASSERT_TRUE(Core_SetCallbacks({.hResModule = images, .pfnGetSysColor = std::identity{}}));
    Core_SetParam({.wCodePage = CP_GBK});
    Core_SetUiParam({.lcdSize = ScreenSize(), .typeIconSize = kTypeIconSize});

    // Comes after Core_LoadUI, because it fits the values to the limits of the layout.
    CQV_TopBar::Init(kMaxVolume);
    // The table is shared and keeps what an earlier test stored, so values and flashing are both
    // set anew.
    for (UINT item = 0; item < kTopBarItemCount; ++item) {
        CQV_TopBar::SetValue(item, item == TOPBAR_BATTERY || item == TOPBAR_VOLUME ? 3 : 0);
        CQV_TopBar::SetFlashing(item, false);
    }
    CQV_Gesture::CleanTouchPoints();
    CQV_Gesture::CleanKeyList();
}

std::ostream& operator<<(std::ostream& out, const Posted& posted)
{
    return out << "message " << posted.message << " (" << posted.wParam << ", " << posted.lParam << ")";
}

class CoreTest::Screen : public CDialog {
public:
    // The first filter that takes a message keeps it from the later ones and from the record. Key
    // and pen messages lie below WM_USER and are not recorded; the long-press ticks are left out
    // because they come from LongPressTicks, not from a control.
    bool PreTranslateMessage(MSG& msg) override
    {
        const bool taken = std::ranges::any_of(filters, [&](const auto& filter) { return filter(msg); });
        if (!taken && msg.message >= WM_USER && msg.message != WM_PUB_LONGPRESS_CHECK)
            posted.push_back({msg.message, msg.wParam, msg.lParam});
        return taken;
    }

    CQV_MemHDC background;
    std::vector<std::function<bool(MSG&)>> filters;
    std::vector<Posted> posted;
};

CoreTest::CoreTest() : m_screen(std::make_unique<Screen>())
{
    LoadCoreForTest();
    EXPECT_TRUE(m_screen->background.Create(kScreen.cx, kScreen.cy));
    m_screen->background.Clean(Ground());
    EXPECT_TRUE(m_screen->Create());
    m_screen->SetWindowPos(RECT::Of(kScreen));
    m_screen->ShowWindow(SW_SHOW);
    // Drops what creating and showing the window has posted and drawn, so a test starts with empty
    // records.
    Clear();
}

// Defined here because destroying the unique_ptr needs the complete Screen.
CoreTest::~CoreTest() = default;

HWND CoreTest::Window() const
{
    return m_screen->GetSafeHwnd();
}

HDC CoreTest::Background() const
{
    return m_screen->background.GetHdc();
}

void CoreTest::Host(std::function<bool(MSG&)> filter)
{
    m_screen->filters.push_back(std::move(filter));
}

void CoreTest::Clear()
{
    // The filters go first, so that messages still waiting reach none of them. Pumping may draw,
    // so the texts are dropped and the background is restored after it.
    m_screen->filters.clear();
    TakePosted();
    TakeTexts();
    BitBlt(WindowDC(Window()), 0, 0, kScreen.cx, kScreen.cy, Background(), 0, 0);
}

// Hands the message to the filters directly and returns their answer. The queue is pumped
// afterwards, so notifications that a control posted in reply have arrived when this returns.
bool CoreTest::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{Window(), message, wParam, lParam, GetTickCount(), CQV_Gesture::GetLastPosition()};
    const bool taken = m_screen->PreTranslateMessage(msg);
    PumpMessages();
    return taken;
}

// Sends the release alone, without a key down before it.
bool CoreTest::Press(APP_KEY key)
{
    return Send(WM_KEYUP, key);
}

// Sends key downs with the repeat count 1, 2, 3 and so on in lParam and no release. The result is
// the answer to the last one, or false for a count of 0.
bool CoreTest::Hold(APP_KEY key, int count)
{
    bool taken = false;
    for (int i = 1; i <= count; ++i)
        taken = Send(WM_KEYDOWN, key, i);
    return taken;
}

// The point is recorded before the message is sent: Send reads the message's position from
// CQV_Gesture, and a filter may ask for the stroke while it handles the message.
bool CoreTest::Pen(UINT message, POINT point, DWORD time)
{
    if (message == WM_LBUTTONDOWN)
        CQV_Gesture::AddTouchDownPoint(point, time);
    else if (message == WM_MOUSEMOVE)
        CQV_Gesture::AddTouchMovePoint(point, time);
    else
        CQV_Gesture::AddTouchUpPoint(point, time);
    return Send(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, LParamFromPoint(point));
}

bool CoreTest::PenDown(POINT point)
{
    return Pen(WM_LBUTTONDOWN, point, GetTickCount());
}

bool CoreTest::PenMove(POINT point)
{
    return Pen(WM_MOUSEMOVE, point, GetTickCount());
}

bool CoreTest::PenUp(POINT point)
{
    return Pen(WM_LBUTTONUP, point, GetTickCount());
}

bool CoreTest::Tap(POINT point)
{
    // A tap is never half of a double tap by the accident of timing; use PenDown and PenUp for those.
    CQV_Gesture::CleanTouchPoints();
    PenDown(point);
    return PenUp(point);
}

bool CoreTest::Drag(POINT from, POINT to, DWORD durationMs)
{
    constexpr int kSteps = 10;
    // The stroke is dated back so that it ends about now, which gives it a speed without any
    // waiting. 100 pixels in 200 ms make ten moves 20 ms apart and a speed of 500 pixels a second.
    // The up has the tick of the last move, so the pen does not rest first.
    const DWORD start = GetTickCount() - durationMs;
    const POINT way = to - from;
    CQV_Gesture::CleanTouchPoints();
    Pen(WM_LBUTTONDOWN, from, start);
    // Multiplying before dividing makes the last step land exactly on `to`: a way of 25 gives 2 at
    // step 1 and 25 at step 10.
    for (int step = 1; step <= kSteps; ++step)
        Pen(WM_MOUSEMOVE, from + POINT{way.x * step / kSteps, way.y * step / kSteps},
            start + durationMs * step / kSteps);
    return Pen(WM_LBUTTONUP, to, start + durationMs);
}

void CoreTest::LongPressTicks(int count)
{
    for (int i = 0; i < count; ++i)
        Send(WM_PUB_LONGPRESS_CHECK, 0, Window());
}

std::vector<Posted> CoreTest::TakePosted()
{
    // Messages still in the queue are delivered first, so they are part of the result; the record
    // is empty afterwards.
    PumpMessages();
    return std::exchange(m_screen->posted, {});
}

std::vector<std::string> CoreTest::TakeTexts()
{
    return platform::TakeDrawnTexts();
}

COLORREF CoreTest::Pixel(POINT point)
{
    return GetPixel(DisplayDC(), point.x, point.y);
}

// Row by row from the top left, without the right and bottom edges. In a rectangle 10 wide, the
// pixel 3 across and 2 down has index 2 * 10 + 3 = 23.
std::vector<COLORREF> CoreTest::Pixels(const RECT& rect)
{
    const DisplayDC screen;
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(GetPixel(screen, x, y));
    }
    return pixels;
}

void CoreTest::Screenshot(std::string_view name)
{
    // Does nothing unless the variable names a folder, so tests can call it at any time.
    if (const char* folder = std::getenv("QV_SCREENSHOTS")) {
        fs::create_directories(folder);
        platform::SavePng(platform::ComposeScreen().Pixels(), (fs::path(folder) / name).string() + ".png");
    }
}

} // namespace qv
