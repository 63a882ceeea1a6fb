/*
 * Shows the lyric over the whole screen, with a frame if the skin wants one, and lets keys, drags
 * and a menu control it. SetLyricInfo has to supply a valid lyric before the dialog opens;
 * InitControls then builds background, frame and lyric area in that order. A timer feeds the
 * shared play position to the lyric area. Seeks are posted to the player's window, and the lines
 * follow once that position changes. Closing frees the surfaces but leaves the object ready to
 * open again.
 */
#include "audio/player/lyric/lrc_dlg.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/frame/screen.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_ui.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/lyric/lyric_show.h"
#include "audio/player/menu_place.h"
#include "audio/player/play/images.h"
#include "audio/player/play/play_layout.h"
#include "audio/player/play/play_messages.h"
#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "skeleton/main_dialog.h"
#include "skeleton/program.h"

#include <algorithm>

namespace {

constexpr UINT kTimeTimer = 103;
constexpr DWORD kTimeMs = 100;
constexpr BYTE kOpaque = 255;
constexpr UINT kSurfaceMode = 0x209;
constexpr BYTE kLocksBySelf = 2;

// The high byte of a menu ID names the setting and the low byte its new value: 0x201 is alignment
// 1, centred.
enum LRC_MENU_KIND : DWORD { LRC_MENU_FONT = 0x100, LRC_MENU_ALIGN = 0x200, LRC_MENU_SCROLL = 0x300 };
constexpr DWORD kKindMask = 0xFF00;
constexpr DWORD kValueMask = 0xFF;

// Changes the automatic key lock only if both places, the general one and the one for the screen,
// are set to 2; otherwise the call does nothing.
void LockKeysBySelf(bool disable)
{
    const auto& keyLock = g_PubUI.KEY_LOCK.SUPPORT;
    if (keyLock[kKeyLockWhere] == kLocksBySelf && keyLock[kKeyLockScreenWhere] == kLocksBySelf)
        CQV_Pub::DisableAutoKeyLock(disable);
}

} // namespace

CQV_AudioLrcDlg::CQV_AudioLrcDlg(HWND parent)
    : Dialog({.name = "CQV_AudioLrcDlg", .title = kTitle, .slideId = 105, .filterFlags = 0, .ownsVolumeKeys = true},
             parent)
{
    // The lyric area posts its seek to this dialog, its parent, and the dialog passes it on to the
    // player unchanged.
    On(WM_ADOPLY_LRC_SEEK, [this](WPARAM, LPARAM time) { ::PostMessage(m_hPlayerWnd, WM_ADOPLY_LRC_SEEK, 0, time); });
    On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM point) {
        if (code == 0)
            OnPopMenu(point);
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) { CQV_Pub::PopPubDlg(m_hWnd, param, dialog); });
    On(WM_ADOPLY_LRC_FONT, [this](WPARAM code, LPARAM font) {
        // SetFont rebuilds the font and redraws, so choosing the current size again is skipped.
        if (code == 0 && static_cast<DWORD>(font) != g_AdoPlySetting.LRC_FONT_ID) {
            g_AdoPlySetting.LRC_FONT_ID = static_cast<DWORD>(font);
            m_LrcDisp.SetFont(static_cast<UINT>(font), true);
        }
    });
    // Makes one handler for both settings. It keeps a reference to the value after the constructor
    // has ended, which works because g_AdoPlySetting is global; a local variable must not be
    // passed. The redraw makes the choice visible at once, even while the song is paused.
    const auto setting = [this](DWORD& value) {
        return [this, &value](WPARAM code, LPARAM chosen) {
            if (code != 0)
                return;
            value = static_cast<DWORD>(chosen);
            m_LrcDisp.UpdateToHDC(nullptr, false);
        };
    };
    On(WM_ADOPLY_LRC_SCROLL, setting(g_AdoPlySetting.LRC_SCROLL_TYPE));
    On(WM_ADOPLY_LRC_ALIGN, setting(g_AdoPlySetting.LRC_ALIGN_TYPE));
}

// Works before the dialog opens, when it just stores the values, and while it is open, when frame
// and lyric area are brought up to date as well. The lyric is kept by address and must outlive its
// use here.
void CQV_AudioLrcDlg::SetLyricInfo(std::u16string_view fileName, const CQV_Lyric& lyric, HWND player, bool redraw)
{
    m_fileName = fileName;
    m_pLyric = &lyric;
    m_hPlayerWnd = player;
    if (m_Window.IsValid()) {
        ShowFileName();
        m_Window.Update(nullptr, true, WINDOW_AREA_ALL);
    }
    if (m_LrcDisp.IsCreated()) {
        m_LrcDisp.SetLyric(m_pLyric);
        // Without a redraw SetTime also gives the first line its timing when the offset stays 0;
        // the drawing follows below if asked for.
        m_LrcDisp.SetTime(g_AppSharedData.BKPLAY_POS, false);
    }
    if (redraw)
        m_LrcDisp.UpdateToHDC(nullptr, false);
}

bool CQV_AudioLrcDlg::InitControls()
{
    // The chain stops at the first failure, and its order matters: the frame and the lyric area
    // both take the background's DC, and the lyric area's top depends on the frame.
    const bool ready =
        qv::Succeeded(m_pLyric && m_pLyric->IsValid(), "CQV_AudioLrcDlg::OnInitDialog: m_pLyric.IsValid()!\r\n")
        && Step("CreateBkgndHDC", CreateBkgndHDC())
        && qv::Succeeded(InitWindow(), "CQV_AudioLrcDlg::OnInitDialog: InitWindow()!\r\n")
        && Step("InitLyricDisp", InitLyricDisp());
    if (!ready) {
        PostClose();
        return false;
    }
    // Started only once everything that OnTimer touches exists.
    SetTimer(kTimeTimer, kTimeMs);
    // Keeps the device awake while the lyric is open; OnCloseWnd takes it back.
    CQV_Pub::DisableAutoStandby(/*disable=*/true, /*reload=*/true);
    return true;
}

bool CQV_AudioLrcDlg::CreateBkgndHDC()
{
    const SIZE size = g_PubUI.LCD.SIZE;
    if (!m_BkgndHDC.Create(m_hWnd, size.cx, size.cy, "CQV_AudioLrcDlg::CreateBkgndHDC", kSurfaceMode))
        return false;
    // The desktop's background goes in first, as the layer beneath whatever the chosen style
    // draws.
    CQV_Pub::DrawDsktpBkgnd(m_BkgndHDC);
    const RECT whole = RECT::Of(size);
    const BYTE style = g_AdoPlyUI.LYRIC_DLG.DLG_BKGND_STYLE;
    if (style == DLG_BKGND_APP_BITMAP)
        CQV_Pub::DialogDrawAppABMP(m_BkgndHDC, whole, u"AdoPly_Bkgnd", DLG_BKGND_APP_BITMAP,
                                   !CQV_Pub::CurUiIsDefultUI());
    else if (style == DLG_BKGND_APP_IMAGE)
        CQV_Image::LoadImageFromRes(m_BkgndHDC.GetHdc(), IDB_ADOPLY_BKGND, whole, g_hAppResDLL);
    else
        CQV_Pub::DialogDrawPubBkgnd(m_BkgndHDC, &whole, style, false);
    return true;
}

bool CQV_AudioLrcDlg::InitWindow()
{
    // Having no frame counts as success. m_Window then stays invalid, and the other methods test
    // for that before they use it.
    if (!g_AdoPlyUI.LYRIC_DLG.SHOW_WINDOW)
        return true;
    constexpr BYTE kOnEveryScreen = 2;
    m_iconBar = g_PubUI.COM.ICONBAR_SHOW_FLAG == kOnEveryScreen;
    const UINT type = WINDOW_VOLUME_BTN | WINDOW_PATH_TEXT | (m_iconBar ? WINDOW_ICONBAR : WINDOW_PLAIN);
    if (!m_Window.Create(m_hWnd, m_BkgndHDC.GetHdc(), type))
        return false;
    m_Window.SetTitleText(g_AppLangIni.ReadText("ADOPLY", "MUSIC_LYRIC"));
    ShowFileName();
    // Of the play screen's console icons the bar carries the menu alone, which opens this dialog's menu.
    if (m_iconBar) {
        const auto& ply = g_AdoPlyUI.ADOPLY;
        CQV_Pub::InitPlayerWindowIconList(m_Window, qv::play::ConsoleIcons(), ply.ICONBAR_ICON_LIST,
                                          ply.ICONBAR_ICON_ATLEFT, g_hAppResDLL, ICON_BAR_MENU_ONLY);
    }
    return true;
}

void CQV_AudioLrcDlg::ShowFileName()
{
    // A frame without an icon bar has room for the title alone.
    if (m_iconBar)
        m_Window.SetIconBarText(m_fileName);
}

bool CQV_AudioLrcDlg::InitLyricDisp()
{
    const auto& fixed = g_AdoPlyUI.LYRIC.FIXED_CL_ID;
    const auto& chosen = g_AdoPlySetting.LYRIC_COLOR_ID;
    // A colour number of 0 or more fixed by the skin wins; a negative one leaves the choice to the
    // user's setting. The focus colour follows the same rule.
    const int normal =
        static_cast<int>(fixed[LYRIC_COLOR_NORMAL] >= 0 ? fixed[LYRIC_COLOR_NORMAL] : chosen[LYRIC_COLOR_NORMAL]);
    const int focus =
        static_cast<int>(fixed[LYRIC_COLOR_FOCUSED] >= 0 ? fixed[LYRIC_COLOR_FOCUSED] : chosen[LYRIC_COLOR_FOCUSED]);
    const SIZE screen = g_PubUI.LCD.SIZE;
    // Without a frame the lines may start at the top of the screen.
    const LONG top = m_Window.IsValid() ? qv::ContentTop(m_iconBar ? WINDOW_ICONBAR : WINDOW_PLAIN) : 0;
    // The lines keep half their side margin clear of the title bar and of the screen's bottom edge, also while
    // they glide.
    const LONG clearance = g_AdoPlyUI.LYRIC_DLG.XMARGIN / 2;
    // With a side margin of 20, a content top of 30 and a screen 480 high, the lines lie between
    // 40 and 470. The control reads its background straight from m_BkgndHDC, which therefore has
    // to exist as long as the control does.
    const LRCDISP_PARAM param{.bkgndDC = m_BkgndHDC.GetHdc(),
                              .rect = {0, top + clearance, screen.cx, screen.cy - clearance},
                              .xMargin = g_AdoPlyUI.LYRIC_DLG.XMARGIN,
                              .bkgndColor = LyricColor((normal + focus) / 2),
                              .alpha = kOpaque,
                              .normalColor = LyricColor(normal),
                              .focusColor = LyricColor(focus),
                              .fontIndex = g_AdoPlySetting.LRC_FONT_ID};
    if (!m_LrcDisp.Create(m_hWnd, &param))
        return false;
    m_LrcDisp.SetMessage(WM_ADOPLY_LRC_SEEK);
    m_LrcDisp.SetLyric(m_pLyric);
    // No drawing yet: this only puts the right line in place for the first Draw.
    m_LrcDisp.SetTime(g_AppSharedData.BKPLAY_POS, false);
    return true;
}

// Turns off the screen saver and key lock whenever the background is erased, so the setting is
// renewed each time. OnCloseWnd turns both on again.
void CQV_AudioLrcDlg::EraseBkgnd()
{
    CQV_Pub::DisableAutoScrnSaver(true);
    LockKeysBySelf(true);
    Dialog::EraseBkgnd();
}

void CQV_AudioLrcDlg::Draw(HDC dc)
{
    // The background covers the whole screen, so it has to come before the frame and the lines.
    BitBlt(dc, 0, 0, m_BkgndHDC.GetWidth(), m_BkgndHDC.GetHeight(), m_BkgndHDC.GetHdc(), 0, 0);
    if (m_Window.IsValid())
        m_Window.Update(dc, true, WINDOW_AREA_ALL);
    m_LrcDisp.UpdateToHDC(dc, false);
}

void CQV_AudioLrcDlg::OnTimer(UINT id)
{
    // While the song is not playing the timer runs on without effect, so the lines stand still.
    if (id != kTimeTimer || g_AppSharedData.BKPLAY_STATE != APP_SHARED_DATA::kPlaying)
        return;
    // SetTime comes first, since it may change the line and with it the start and duration from
    // which StepPixel works out the shift. When scrolling by lines, StepPixel does nothing.
    m_LrcDisp.SetTime(g_AppSharedData.BKPLAY_POS, true);
    m_LrcDisp.StepPixel();
}

bool CQV_AudioLrcDlg::HandleMessage(MSG& msg)
{
    // Keys end here even if HandleKey has no use for them.
    if (PUB_IsKeyMessage(msg)) {
        HandleKey(msg);
        return true;
    }
    // The frame gets the message first, and what it takes never reaches the lyric area.
    if ((m_Window.IsValid() && m_Window.PreTranslateMessage(msg)) || m_LrcDisp.PreTranslateMessage(msg))
        return true;
    if (msg.message == WM_LBUTTONUP && !m_Window.IsValid()) {
        // A tap that the lyrics did not take opens the menu, as there is no frame to do it.
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    return false;
}

// A held key pages through the lyric by its repeats, while a release steps a single line. Play and
// menu keys act on the release only, so holding them does not repeat the action; escape closes on
// either.
bool CQV_AudioLrcDlg::HandleKey(const MSG& msg)
{
    const WPARAM key = msg.wParam;
    const bool down = msg.message == WM_KEYDOWN;
    // A short press comes as its release alone, a held one as its repeats: both step the volume.
    if (CQV_DeviceAPI::ChangeVolumeByKey(static_cast<UINT>(key)))
        return true;
    const int direction = qv::ArrowDirection(key);
    if (key == APP_KEY_ESC) {
        PostClose();
    } else if (down) {
        // The time is only sent to the player. The lines move when the timer reads the new play
        // position.
        if (direction < 0)
            ::PostMessage(m_hPlayerWnd, WM_ADOPLY_LRC_SEEK, 0, static_cast<LPARAM>(m_LrcDisp.GetPageBackTime()));
        else if (direction > 0)
            ::PostMessage(m_hPlayerWnd, WM_ADOPLY_LRC_SEEK, 0, static_cast<LPARAM>(m_LrcDisp.GetPageForwardTime()));
    } else if (key == g_AppConfig.KEY_MAPPING.PLAY_KEY) {
        ::PostMessage(m_hPlayerWnd, WM_PUB_BKGND_PLAY_TOGGLE, 0, 0);
    } else if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        PostMessage(WM_PUB_POP_MENU);
    } else if (direction < 0) {
        ::PostMessage(m_hPlayerWnd, WM_ADOPLY_LRC_SEEK, 0, static_cast<LPARAM>(m_LrcDisp.GetPrevLineTime()));
    } else if (direction > 0) {
        ::PostMessage(m_hPlayerWnd, WM_ADOPLY_LRC_SEEK, 0, static_cast<LPARAM>(m_LrcDisp.GetNextLineTime()));
    }
    return true;
}

void CQV_AudioLrcDlg::OnPopMenu(LPARAM point)
{
    const auto pub = [](std::string_view section, std::string_view key) {
        return g_pPubLangIni->ReadText(section, key);
    };
    const auto own = [](std::string_view key) { return g_AppLangIni.ReadText("POP_MENU", key); };
    // The main menu is given the addresses of the submenus, so all of them have to live until
    // PopMenu returns.
    CQV_PopMenuData sizes;
    CQV_PopMenuData aligns;
    CQV_PopMenuData scrolls;
    CQV_PopMenuData brightness;
    CQV_PopMenuData menu;
    const std::array<std::string_view, 3> sizeKeys = {"SMALL", "MIDDLE", "BIG"};
    for (DWORD i = 0; i < sizeKeys.size(); ++i)
        sizes.AddItem(pub("FONT", sizeKeys[i]), LRC_MENU_FONT | i);
    // The items were added in the order of their values, so the setting serves directly as the
    // position of the focused item. Alignment and scrolling rely on this too.
    sizes.SetFocusItem(g_AdoPlySetting.LRC_FONT_ID);
    const std::array<std::string_view, 3> alignKeys = {"ALIGN_LEFT", "ALIGN_CENTER", "ALIGN_RIGHT"};
    for (DWORD i = 0; i < alignKeys.size(); ++i)
        aligns.AddItem(own(alignKeys[i]), LRC_MENU_ALIGN | i);
    aligns.SetFocusItem(g_AdoPlySetting.LRC_ALIGN_TYPE);
    scrolls.AddItem(own("SCROLL_BY_LINE"), LRC_MENU_SCROLL | DWORD{LRC_SCROLL_BY_LINE});
    scrolls.AddItem(own("SCROLL_BY_PIXEL"), LRC_MENU_SCROLL | DWORD{LRC_SCROLL_BY_PIXEL});
    scrolls.SetFocusItem(g_AdoPlySetting.LRC_SCROLL_TYPE);

    menu.AddItem(pub("FONT", "SIZE"), WM_ADOPLY_LRC_FONT, &sizes);
    menu.AddItem(own("LRC_ALIGN_TYPE"), WM_ADOPLY_LRC_ALIGN, &aligns);
    menu.AddItem(own("LRC_SCROLL_TYPE"), WM_ADOPLY_LRC_SCROLL, &scrolls);
    // The brightness menu sets the level itself as its items are chosen; a television has none.
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD && CQV_DeviceAPI::GetBrightnessMenu(brightness) > 1)
        menu.AddItem(pub("SCREEN", "BRIGHTNESS_ADJUST"), WM_PUB_BRIGHTNESS_MENU_ITEM, &brightness);
    // Without a frame the exit entry is offered whatever the flag says, so that the menu still
    // gives a way out.
    if (g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersExit] || !m_Window.IsValid())
        menu.AddItem(pub("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);

    const POINT at = PopMenuPlace(point);
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    // A press that was under way when the menu opened must not carry on as a drag afterwards.
    m_LrcDisp.CancelDrag();
    // A negative result means that there is no choice to carry out.
    if (chosen < 0)
        return;
    const DWORD id = static_cast<DWORD>(chosen);
    const LPARAM value = static_cast<LPARAM>(id & kValueMask);
    // 0x302 & 0xFF00 gives the scroll group and 0x302 & 0xFF the value 2. The three groups only
    // post a message with code 0, and the handlers set up in the constructor do the change.
    switch (id & kKindMask) {
    case LRC_MENU_FONT:
        PostMessage(WM_ADOPLY_LRC_FONT, 0, value);
        break;
    case LRC_MENU_ALIGN:
        PostMessage(WM_ADOPLY_LRC_ALIGN, 0, value);
        break;
    case LRC_MENU_SCROLL:
        PostMessage(WM_ADOPLY_LRC_SCROLL, 0, value);
        break;
    // Other entries use a message as their ID, such as WM_PUB_CLOSE_WND, and it is sent on as it
    // is. A new entry of this kind must not have 0x100, 0x200 or 0x300 as its masked part, or it
    // would be taken for a setting.
    default:
        PostAfterErase(id);
        break;
    }
}

// Undoes what InitControls and EraseBkgnd switched off, then stops the timer before the things it
// draws with are freed. The lyric area goes before m_BkgndHDC, whose DC it borrows, and the dialog
// ends last.
void CQV_AudioLrcDlg::OnCloseWnd(LPARAM)
{
    CQV_Pub::DisableAutoStandby(/*disable=*/false, /*reload=*/true);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    KillTimer(kTimeTimer);
    // The play screen keeps the dialog for the next time: only the drawing goes.
    m_LrcDisp.ReleaseMemory();
    m_Window.Destroy();
    m_BkgndHDC.Destroy();
    EndDialog(IDOK);
}
