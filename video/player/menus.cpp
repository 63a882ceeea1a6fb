// The pop-up menu of the play screen, and the settings that it and the console's buttons change.
#include "video/player/menus.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/fm_api.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/text/unicode.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/play_rules.h"
#include "video/screen_parts.h"

#include "video/player/player_dlg.h"
#include "video/texts.h"
#include "video/video_setting.h"

#include <charconv>

using namespace qv::video;

namespace {

// Must stay above kLatestBeforeEnd: TakesATime() tests against it, so the later subtraction of
// kLatestBeforeEnd from the duration cannot wrap below zero. The shortest clip that passes, 9001
// ms, still leaves 1001 ms to choose from.
constexpr DWORD kShortestForTimePlay = 9000;
constexpr DWORD kLatestBeforeEnd = 8000;
// The order is the meaning: the position of a key here is the value kept in REPEAT_MODE, because
// menu items are added in this order and the chosen position is stored. The `% 5` in the handlers
// has to match the length.
constexpr std::string_view kRepeatKeys[] = {"NONE", "SINGLE", "ALL", "ORDINAL", "RANDOM"};
// As with the repeat keys, a position here is the value that GetBalance() returns and SetVolume()
// takes.
constexpr std::string_view kBalanceKeys[] = {"STEREO", "LEFT", "RIGHT"};
constexpr UINT kBalanceCount = 3;
/// How long the state icon tells about a key's change.
constexpr DWORD kStateTextMs = 3000;
/// Where the cursor starts in "hh:mm:ss": the tens of the seconds.
constexpr int kSecondsField = 6;

// The setting holds the key of the text to look up, not the text itself; an empty setting falls
// back to the key REPEAT_MODE.
std::u16string RepeatCaption()
{
    const std::u16string key = std::u16string(g_PubUI.COM.REPEAT_MODE_CAP.view());
    return PublicText("REPEAT_MODE", key.empty() ? "REPEAT_MODE" : qv::ToUtf8(key));
}

// The texts are keyed by the fit value in decimal, not by its position in FIT_MODE_LIST.
std::u16string FitText(UINT fit)
{
    return OwnText("FIT_MODE", std::to_string(fit));
}

bool MenuShows(VDO_MENU_FLAG flag)
{
    return g_VdoPlyUI.VDOPLY.POPMENU_SHOW_FLAG[flag] != 0;
}

/// "01:02:03" as its three numbers.
TimeFields ParseTime(std::u16string_view text)
{
    // Digits add up in the current field, and a character that is no digit moves on to the next
    // one. "01:02:03" gives 1, 2 and 3. Separators past the last field are ignored, so the index
    // cannot leave the array, and missing fields stay 0.
    std::array<DWORD, 3> fields{};
    std::size_t field = 0;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9')
            fields[field] = fields[field] * 10 + (c - u'0');
        else if (field + 1 < fields.size())
            ++field;
    }
    return {fields[0], fields[1], fields[2]};
}

// The inverse of ParseTime(); the two digits per field keep the cursor positions in the editor
// fixed.
std::u16string TimeText(TimeFields time)
{
    return qv::Format(u"%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
}

} // namespace

namespace qv::video {

// Both edges are held within the screen width: on a screen 800 wide, a menu 300 wide with its left
// at 600 is moved to 500..800. The height follows from the number of lines that PopMenuLines()
// grants for the items, plus the margins.
RECT Menus::GetPopMenuRect(int items) const
{
    const auto& osd = g_PubUI.OSD;
    const auto& menu = g_PubUI.POPMENU;
    const int lines = PopMenuLines(items, m_dlg.m_uPopMenuMaxLine, osd.POPMENU_MIN_LINE);
    const int x = PopMenuLeft();
    const int width = menu.DEF_WIDTH[kMenuOnOverlay];
    const int top = osd.POPMENU_POS.y;
    return {std::min(x, m_dlg.m_nScreenCx - width), top, std::min(x + width, m_dlg.m_nScreenCx),
            top + menu.YMARGIN[kMarginAbove] + lines * menu.ITEM_CY + menu.YMARGIN[kMarginBelow]};
}

// Builds the pop-up and its fixed sub-menus on first use; later calls return at the IsValid()
// test, which also keeps the items from being added twice. False means that no menu can be opened,
// either because the layout allows only the console on the overlay or because a bitmap or window
// could not be made.
bool Menus::InitPopMenu()
{
    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        return false;
    if (m_dlg.m_PopMenu.IsValid())
        return true;

    // Has to come before the parameters are filled, since the menu is given the DC of the bitmap
    // that this creates.
    if (!CopyConsoleBeneath())
        return false;
    POPMENU_PARAM param = CQV_PopMenuDlg::GetDefPopMenuParam();
    param.List.hBkgndDC = m_PopUpBkgnd.GetHdc();
    // The window starts at the least number of lines; MaxHeight is what it may grow to when
    // OpenMenu() attaches a longer menu with its own rectangle.
    param.List.Rect = GetPopMenuRect(g_PubUI.OSD.POPMENU_MIN_LINE);
    param.MaxHeight = GetPopMenuRect(m_dlg.m_uPopMenuMaxLine).Height();
    m_dlg.m_PopMenu.SetScreenSize(m_dlg.m_nScreenCx, m_dlg.m_nScreenCy);
    if (!m_dlg.m_PopMenu.Create(m_dlg.m_hWnd, param))
        return false;
    m_dlg.m_PopMenu.AttachMessage(WM_VDOPLY_POPMENU);
    // The menu draws into the console overlay. The DC is asked for on each call, so it is the
    // overlay's current one, and there is nothing to release afterwards.
    m_dlg.m_PopMenu.RegisterHdcCBFunc([this] { return m_dlg.m_ConsoleOSD.GetHDC(); }, [](HDC) {});
    m_dlg.m_PopMenu.Hide(/*hide=*/true, /*redraw=*/false);

    for (const std::string_view key : kRepeatKeys)
        m_MenuRepeat.AddItem(PublicText("REPEAT_MODE", key), WM_VDOPLY_REPEAT);
    // With a single fit value the sub-menu stays empty, and the `GetCount() > 1` tests in
    // OnPopMenu() and OnFitMode() then leave it out.
    if (const auto fits = qv::ListValues(g_AppConfig.VDOPLY.FIT_MODE_LIST); fits.size() > 1) {
        for (const BYTE fit : fits)
            m_MenuFit.AddItem(FitText(fit), WM_VDOPLY_FIT_MODE);
        m_MenuFit.EnableDoubleClick();
        // Previews a fit while the user moves through the list. OnFitMode() already changes
        // FIT_MODE_ID during the preview, so m_uFitIndex keeps the position from when the list
        // opened, and a cancel applies that one again. Positions and values differ: with the list
        // {0, 2, 5}, position 1 applies the value 2.
        m_MenuFit.SetCallBack([this](int event, int index) {
            // Read again on each event, because the list in InitPopMenu() is local and gone by the
            // time the callback runs.
            const auto values = qv::ListValues(g_AppConfig.VDOPLY.FIT_MODE_LIST);
            if (event == CTL_NOTIFY_POPLIST) {
                m_dlg.m_uFitIndex = g_VdoPlySetting.FIT_MODE_ID;
            } else if (event == CTL_NOTIFY_CHANGED && index >= 0 && static_cast<std::size_t>(index) < values.size()) {
                // The external subtitle overlay goes before the picture's window changes under it.
                m_dlg.DropExtSubtitleOSD();
                OnFitMode(CTL_NOTIFY_CHANGED, values[index]);
            } else if (event == CTL_NOTIFY_CLICK && index >= 0) {
                g_VdoPlySetting.FIT_MODE_ID = m_dlg.m_uFitIndex = static_cast<DWORD>(index);
                m_dlg.m_console.HideConsole();
                m_dlg.SetSubtitleFontSize();
            } else if (event == CTL_NOTIFY_CANCEL && m_dlg.m_uFitIndex < values.size()) {
                OnFitMode(CTL_NOTIFY_CHANGED, values[m_dlg.m_uFitIndex]);
                m_dlg.SetSubtitleFontSize();
            }
        });
    }
    for (const std::string_view key : kBalanceKeys)
        m_MenuBalance.AddItem(PublicText("VOLUME", key), WM_VDOPLY_BALANCE);
    // The position of an item is the size number that OnSubtitleFont() receives, and "off" comes
    // last. Two sizes give BIG 0, SMALL 1, OFF 2; three or more give BIG 0, MIDDLE 1, SMALL 2, OFF
    // 3; a single size gives just ON 0, OFF 1.
    const std::size_t sizes = g_VdoPlyUI.VDOPLY.FontDivisors().size();
    if (sizes > 1) {
        m_MenuSubtitleFont.AddItem(PublicText("FONT", "BIG"), WM_VDOPLY_SUBTITLE_FONT);
        if (sizes > 2)
            m_MenuSubtitleFont.AddItem(PublicText("FONT", "MIDDLE"), WM_VDOPLY_SUBTITLE_FONT);
        m_MenuSubtitleFont.AddItem(PublicText("FONT", "SMALL"), WM_VDOPLY_SUBTITLE_FONT);
    } else {
        m_MenuSubtitleFont.AddItem(PublicText("PUBLIC", "ON"), WM_VDOPLY_SUBTITLE_FONT);
    }
    m_MenuSubtitleFont.AddItem(PublicText("PUBLIC", "OFF"), WM_VDOPLY_SUBTITLE_FONT);
    // Left empty when the layout does not show it; OnPopMenu() then skips the colour entry by its
    // item count.
    if (MenuShows(VDO_MENU_SUBTITLE_COLOR)) {
        for (int color = 0; color < static_cast<int>(VDOPLY_SETTING::kColorCount); ++color)
            m_MenuSubtitleColor.AddItem(CQV_GdiObj::GetColorString(color), WM_VDOPLY_SUBTITLE_COLOR);
    }
    return true;
}

// Takes a copy of the overlay for the menu and the time editor to blend their edges over. The
// bitmap is created once and kept, while the picture in it is taken anew on each call. Call it
// while no pop-up is drawn on the overlay, or the pop-up becomes part of its own background.
bool Menus::CopyConsoleBeneath()
{
    if (!m_PopUpBkgnd.IsValid()) {
        // Square, so that it holds the overlay whichever way the panel lies.
        const int side = std::max(m_dlg.m_ConsoleOSD.GetWidth(), m_dlg.m_ConsoleOSD.GetHeight());
        if (!m_PopUpBkgnd.Create(m_dlg.m_hWnd, side, side, "CQV_VideoPlayerDlg::CopyConsoleBeneath"))
            return false;
    }
    BitBlt(m_PopUpBkgnd.GetHdc(), 0, 0, m_dlg.m_ConsoleOSD.GetWidth(), m_dlg.m_ConsoleOSD.GetHeight(),
           m_dlg.m_ConsoleOSD.GetHDC(), 0, 0);
    return true;
}

// Shows a menu, either the main one or a sub-menu opened directly by a button. The background is
// copied only while the pop-up is hidden, since otherwise the overlay already contains the menu.
void Menus::OpenMenu(CQV_PopMenuData& menu)
{
    const RECT rect = GetPopMenuRect(menu.GetCount());
    // Without this the menu's transparent edges would be the overlay's key colour, and show the layer beneath.
    if (m_dlg.m_PopMenu.IsHidden())
        CopyConsoleBeneath();
    // If the data cannot be attached, the console and its focus stay as they were.
    if (m_dlg.m_PopMenu.AttachPopMenuData(&menu, &rect)) {
        m_dlg.m_console.SetFocusAside();
        // Unhidden without drawing, so that Update() draws the new items once; the console is
        // shown last because the overlay that carries the menu must be visible.
        m_dlg.m_PopMenu.Hide(/*hide=*/false, /*redraw=*/false);
        m_dlg.m_PopMenu.Update();
        m_dlg.m_console.ShowConsole();
    }
}

// Opens the main menu or, when it is already in sight, closes it. A message box has precedence: no
// menu opens over it.
void Menus::OnPopMenu()
{
    if (!InitPopMenu() || m_dlg.m_console.IsBoxShown())
        return;
    if (m_dlg.m_ConsoleOSD.IsShown() && !m_dlg.m_PopMenu.IsHidden()) {
        m_dlg.m_console.HidePopUps();
        return;
    }

    // The main menu is put together anew each time, since its entries depend on the play state,
    // the clip and the devices. The fixed sub-menus are kept and only get their focus set to the
    // current value.
    m_MenuMain.RemoveAll();
    const auto& buttons = m_dlg.m_pConsoleBtn;
    // The entry is needed only where no key is mapped to play and pause.
    if (g_AppConfig.KEY_MAPPING.PLAY_KEY == APP_KEY_NONE)
        m_MenuMain.AddItem(
            PublicText("POP_MENU", m_dlg.m_nPlayState == MEDIA_PLAYER_PLAYING ? "PAUSE_PLAY" : "START_PLAY"),
            WM_VDOPLY_PLAY);
    if (MenuShows(VDO_MENU_FILE_STEP) && m_dlg.HasOtherFiles()) {
        m_MenuMain.AddItem(PublicText("POP_MENU", "PREV_FILE"), WM_VDOPLY_PREV_FILE);
        m_MenuMain.AddItem(PublicText("POP_MENU", "NEXT_FILE"), WM_VDOPLY_NEXT_FILE);
    }
    if (m_dlg.IsActive()) {
        // Here and for TV-out, repeat and balance, an entry appears if the layout asks for it or
        // if the console has no button for it, so that the setting stays reachable.
        if (m_MenuFit.GetCount() > 1) {
            m_MenuFit.SetFocusItem(static_cast<int>(g_VdoPlySetting.FIT_MODE_ID), true);
            if (MenuShows(VDO_MENU_FIT_MODE) || !buttons[VDO_BTN_RESIZE_WIN])
                m_MenuMain.AddItem(OwnText("FIT_MODE", "FIT_MODE"), WM_VDOPLY_FIT_MODE, &m_MenuFit);
        }
        if (MenuShows(VDO_MENU_TIME_PLAY) && TakesATime())
            m_MenuMain.AddItem(OwnText("POP_MENU", "TIME_PLAY"), WM_VDOPLY_TIME_PLAY);
    }
    if (g_AppConfig.FMPLY.HAS_FM_TRANSFER)
        m_MenuMain.AddItem(PublicText("POP_MENU", "FM_TRANSFER"), WM_VDOPLY_FM_TRANS, CQV_FmAPI::IsTransfering());
    // InitTvOutMenu() runs only if the entry is wanted, and before its menu is attached; a single
    // output type leaves nothing to choose.
    if ((MenuShows(VDO_MENU_TVOUT) || !buttons[VDO_BTN_TVOUT]) && m_dlg.m_tvOut.InitTvOutMenu() > 1)
        m_MenuMain.AddItem(PublicText("TVOUT", "TVOUT"), WM_VDOPLY_TVOUT, &m_dlg.m_tvOut.Menu());
    if (MenuShows(VDO_MENU_REPEAT) || !buttons[VDO_BTN_REP_MODE]) {
        m_MenuRepeat.SetFocusItem(static_cast<int>(g_VdoPlySetting.REPEAT_MODE), true);
        m_MenuMain.AddItem(RepeatCaption(), WM_VDOPLY_REPEAT, &m_MenuRepeat);
    }
    if (MenuShows(VDO_MENU_BALANCE) || !buttons[VDO_BTN_BALANCE]) {
        m_MenuBalance.SetFocusItem(static_cast<int>(CQV_DeviceAPI::GetBalance()), true);
        m_MenuMain.AddItem(PublicText("VOLUME", "BALANCE"), WM_VDOPLY_BALANCE, &m_MenuBalance);
    }
    // The tracks belong to the clip, so their list is refilled on each opening. With one track
    // there is no choice and no entry.
    if (m_dlg.m_info.audioTrackCount > 1) {
        m_MenuAudio.RemoveAll();
        for (DWORD track = 0; track < m_dlg.m_info.audioTrackCount; ++track)
            m_MenuAudio.AddItem(AudioTrackLabel(track), WM_VDOPLY_AUDIO_TRACK);
        int current = 0;
        CQV_VideoAPI::GetCurAudioLangIndex(current);
        m_MenuAudio.SetFocusItem(current, true);
        m_MenuMain.AddItem(OwnText("POP_MENU", "SELE_INT_ADO_CHANNEL"), WM_VDOPLY_AUDIO_TRACK, &m_MenuAudio);
    }
    int subtitle = 0;
    // A negative index means that no subtitle is being shown. The track list is then left out, but
    // the size menu remains, since choosing a size there turns subtitles on again.
    if (m_dlg.m_info.subtitleTrackCount != 0 && CQV_VideoAPI::GetCurSubPicLangIndex(subtitle)) {
        if (m_dlg.m_info.subtitleTrackCount > 1 && subtitle >= 0) {
            m_MenuSubtitle.RemoveAll();
            for (DWORD track = 0; track < m_dlg.m_info.subtitleTrackCount; ++track)
                m_MenuSubtitle.AddItem(m_dlg.m_info.subtitleTrackNames[track].view(), WM_VDOPLY_SUBTITLE_TRACK);
            m_MenuSubtitle.SetFocusItem(subtitle, true);
            m_MenuMain.AddItem(OwnText("POP_MENU", "SELE_INT_SUBTITLE_LANG"), WM_VDOPLY_SUBTITLE_TRACK,
                               &m_MenuSubtitle);
        }
        if (m_MenuSubtitleFont.GetCount() > 1) {
            // Without a subtitle track the last item, "off", is the one that holds.
            const int off = m_MenuSubtitleFont.GetCount() - 1;
            // The stored size may exceed the items of the menu, hence the limit. With the items
            // BIG, SMALL, OFF, `off` is 2: a stored 1 marks SMALL, and a subtitle index of -1
            // marks OFF.
            m_MenuSubtitleFont.SetFocusItem(
                subtitle < 0 ? off : std::min(static_cast<int>(g_VdoPlySetting.EXT_SUBTITLE_FONT_ID), off), true);
            m_MenuMain.AddItem(OwnText("POP_MENU", "SUBTITLE_FONT"), WM_VDOPLY_SUBTITLE_FONT, &m_MenuSubtitleFont);
        }
        if (m_MenuSubtitleColor.GetCount() > 1 && m_dlg.m_bSubtitleOn) {
            m_MenuSubtitleColor.SetFocusItem(static_cast<int>(g_VdoPlySetting.EXT_ST_FONT_COLOR_ID), true);
            m_MenuMain.AddItem(OwnText("POP_MENU", "SUBTITLE_FONT_CL"), WM_VDOPLY_COLOR_MENU, &m_MenuSubtitleColor);
        }
    }
    // Emptied even when the entry is not offered, so that levels from an earlier opening do not
    // pile up.
    m_MenuBrightness.RemoveAll();
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD && CQV_DeviceAPI::GetBrightnessMenu(m_MenuBrightness) > 1)
        m_MenuMain.AddItem(PublicText("SCREEN", "BRIGHTNESS_ADJUST"), WM_PUB_BRIGHTNESS_MENU_ITEM, &m_MenuBrightness);
    if (MenuShows(VDO_MENU_BOOKMARK))
        m_MenuMain.AddItem(OwnText("POP_MENU", "PLAY_BOOKMARK"), WM_VDOPLY_BOOKMARK,
                           g_VdoPlySetting.PLAY_BOOKMARK != 0);
    if (MenuShows(VDO_MENU_ATTRIBUTE))
        m_MenuMain.AddItem(PublicText("POP_MENU", "ATTRIBUTION"), WM_PUB_FILE_ATTRIBUTE);
    if (g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersExit])
        m_MenuMain.AddItem(PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);
    if (m_MenuMain.GetCount() != 0)
        OpenMenu(m_MenuMain);
}

// Acts on the item chosen in whichever level is active, then closes the pop-ups. Most choices are
// posted to the dialog rather than called, so their handlers run after the menu has gone.
// CTL_NOTIFY_CHANGED carries a chosen value, CTL_NOTIFY_CLICK a plain press.
void Menus::OnPopMenuNotify()
{
    CQV_PopMenuData* level = m_dlg.m_PopMenu.GetActivePopMenu();
    POPMENU_ITEM item;
    if (level == nullptr || !level->GetFocusedItem(item)) {
        m_dlg.m_console.HidePopUps();
        return;
    }
    const int n = level->GetFocusedItemID();
    switch (item.ID) {
    case WM_VDOPLY_FIT_MODE:
        // The sub-menu's callback has acted.
        break;
    case WM_VDOPLY_TVOUT:
        // The cast turns a position of -1 into a huge number, which the same comparison rejects.
        // What is posted is the output type at that position, not the position.
        if (static_cast<std::size_t>(n) < m_dlg.m_tvOut.Types().size()
            && m_dlg.m_tvOut.Types()[n] != CQV_DeviceAPI::GetTvOutType()) {
            m_dlg.m_console.HideConsole();
            m_dlg.PostMessage(WM_VDOPLY_TVOUT, CTL_NOTIFY_CHANGED, m_dlg.m_tvOut.Types()[n]);
        }
        break;
    case WM_VDOPLY_BOOKMARK:
        g_VdoPlySetting.PLAY_BOOKMARK = !g_VdoPlySetting.PLAY_BOOKMARK;
        break;
    case WM_VDOPLY_REPEAT:
        // Choosing the mode that already holds posts nothing.
        if (static_cast<DWORD>(n % 5) != g_VdoPlySetting.REPEAT_MODE)
            m_dlg.PostMessage(WM_VDOPLY_REPEAT, CTL_NOTIFY_CHANGED, n % 5);
        break;
    case WM_VDOPLY_BALANCE:
        if (static_cast<UINT>(n) % kBalanceCount != CQV_DeviceAPI::GetBalance())
            m_dlg.PostMessage(WM_VDOPLY_BALANCE, CTL_NOTIFY_CHANGED, n % kBalanceCount);
        break;
    case WM_VDOPLY_SUBTITLE_FONT:
    case WM_VDOPLY_SUBTITLE_COLOR:
        // Both sub-menus post under their own item ID, with the position as the value: a size or
        // "off" for the font, a colour number for the colour.
        m_dlg.PostMessage(item.ID, CTL_NOTIFY_CHANGED, n);
        break;
    case WM_VDOPLY_CAPTURE:
        m_dlg.m_console.HideConsole();
        m_dlg.PostMessage(WM_VDOPLY_CAPTURE, CTL_NOTIFY_CHANGED);
        break;
    case WM_VDOPLY_AUDIO_TRACK:
        CQV_VideoAPI::SetAudioLangIndex(m_MenuAudio.GetFocusedItemID());
        break;
    case WM_VDOPLY_SUBTITLE_TRACK: {
        const int track = m_MenuSubtitle.GetFocusedItemID();
        // A position outside the clip's tracks is stored as "off"; the stored index is also what
        // OnSubtitleFont() selects when subtitles come back on.
        m_dlg.m_nSubtitleIndex =
            track >= 0 && static_cast<DWORD>(track) < m_dlg.m_info.subtitleTrackCount ? track : NTDV_SUBTITLE_OFF;
        CQV_VideoAPI::SetSubPicLangIndex(m_dlg.m_nSubtitleIndex);
        break;
    }
    case WM_PUB_BRIGHTNESS_MENU_ITEM:
        // The public menu sets the level itself.
        break;
    default:
        // Entries without a sub-menu of their own, such as play, previous file or exit, reach the
        // dialog as if their button had been pressed.
        m_dlg.PostMessage(item.ID, CTL_NOTIFY_CLICK);
        break;
    }
    m_dlg.m_console.HidePopUps();
}

// A click steps to the next mode and wraps, 4 to 0; a change sets the mode given. Other codes do
// nothing.
void Menus::OnRepeatMode(WPARAM code, LPARAM value)
{
    if (code == CTL_NOTIFY_CLICK)
        g_VdoPlySetting.REPEAT_MODE = (g_VdoPlySetting.REPEAT_MODE + 1) % 5;
    else if (code == CTL_NOTIFY_CHANGED)
        g_VdoPlySetting.REPEAT_MODE = static_cast<DWORD>(value) % 5;
    else
        return;
    m_dlg.m_console.UpdateSettingButtons(true);
    // Only a click shows the new value in the state icon; after a choice in the menu the user has
    // just read it.
    if (code == CTL_NOTIFY_CLICK)
        m_dlg.m_console.ShowPressedSetting();
}

// A click asks for a choice, while a change applies `value`, which is a fit value and not a
// position in the list.
void Menus::OnFitMode(WPARAM code, LPARAM value)
{
    if (!m_dlg.IsActive())
        return;
    const auto fits = qv::ListValues(g_AppConfig.VDOPLY.FIT_MODE_LIST);
    if (code == CTL_NOTIFY_CLICK) {
        // Without a pop-up menu a click steps through the list instead, by calling this method
        // again with the next value: with three fits, position 2 goes to (2 + 1) % 3 = 0.
        if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE && fits.size() > 1) {
            OnFitMode(CTL_NOTIFY_CHANGED, fits[(g_VdoPlySetting.FIT_MODE_ID + 1) % fits.size()]);
            m_dlg.UpdateStateIcon(/*redraw=*/true, /*showState=*/true);
        } else if (InitPopMenu() && m_MenuFit.GetCount() > 1) {
            m_MenuFit.SetFocusItem(static_cast<int>(g_VdoPlySetting.FIT_MODE_ID), true);
            OpenMenu(m_MenuFit);
        }
        return;
    }
    if (code != CTL_NOTIFY_CHANGED)
        return;
    const auto fit = static_cast<UINT>(value);
    // A fit already in effect, or one that SetVideoWindow() refuses, ends here with the stored
    // setting unchanged.
    if (fit == m_dlg.CurrentFitValue() || !m_dlg.SetVideoWindow(fit, false))
        return;
    if (m_dlg.m_nPlayState == MEDIA_PLAYER_PAUSED)
        m_dlg.m_playback.To(1);
    m_dlg.SetSubtitleFontSize();
    // The setting stores the position, so the value is looked up in the list; a fit that is not
    // listed is applied but leaves the stored position alone.
    if (const auto at = std::find(fits.begin(), fits.end(), fit); at != fits.end())
        g_VdoPlySetting.FIT_MODE_ID = static_cast<DWORD>(at - fits.begin());
    m_dlg.m_console.UpdateSettingButtons(true);
}

// A click runs through the sizes and then "off": with three sizes 0, 1, 2, off, and again 0. A
// change takes the position chosen in the size menu, whose last item is "off".
void Menus::OnSubtitleFont(WPARAM code, LPARAM value)
{
    const auto sizes = static_cast<LPARAM>(g_VdoPlyUI.VDOPLY.FontDivisors().size());
    int track = 0;
    if (m_dlg.m_info.subtitleTrackCount != 0)
        CQV_VideoAPI::GetCurSubPicLangIndex(track);
    // Cleared only when a click changes the size of a subtitle already showing; its track is
    // selected then and need not be set again.
    bool applyTrack = true;
    // Both limits count: with five sizes the menu still has just BIG, MIDDLE, SMALL and OFF, so
    // position 3 is below the number of sizes but means "off".
    if (code == CTL_NOTIFY_CHANGED) {
        // The menu names three sizes at most; its last item is "off" however many sizes the layout gives.
        m_dlg.m_bSubtitleOn = value < sizes && value < m_MenuSubtitleFont.GetCount() - 1;
        if (m_dlg.m_bSubtitleOn) {
            g_VdoPlySetting.EXT_SUBTITLE_FONT_ID = static_cast<DWORD>(value);
            m_dlg.SetSubtitleFontSize();
        }
    } else if (code == CTL_NOTIFY_CLICK) {
        if (m_dlg.m_bSubtitleOn && track >= 0) {
            if (g_VdoPlySetting.EXT_SUBTITLE_FONT_ID + 1 < static_cast<DWORD>(sizes)) {
                ++g_VdoPlySetting.EXT_SUBTITLE_FONT_ID;
                m_dlg.SetSubtitleFontSize();
                applyTrack = false;
            } else {
                m_dlg.m_bSubtitleOn = false;
            }
        } else {
            // Coming back from "off" starts again at the first size, whatever size was in use
            // before.
            g_VdoPlySetting.EXT_SUBTITLE_FONT_ID = 0;
            m_dlg.m_bSubtitleOn = true;
            m_dlg.SetSubtitleFontSize();
        }
    } else {
        return;
    }
    // m_nSubtitleIndex is not touched while subtitles are turned off here, so turning them on
    // again returns to the same track.
    if (applyTrack)
        CQV_VideoAPI::SetSubPicLangIndex(m_dlg.m_bSubtitleOn ? m_dlg.m_nSubtitleIndex : NTDV_SUBTITLE_OFF);
    m_dlg.m_console.UpdateSettingButtons(true);
    if (code == CTL_NOTIFY_CLICK)
        m_dlg.m_console.ShowPressedSetting();
}

// A click steps and wraps; a change to the colour already stored falls through to the return, and
// the player is not called.
void Menus::OnSubtitleColor(WPARAM code, LPARAM value)
{
    DWORD& id = g_VdoPlySetting.EXT_ST_FONT_COLOR_ID;
    if (code == CTL_NOTIFY_CLICK)
        id = (id + 1) % VDOPLY_SETTING::kColorCount;
    else if (code == CTL_NOTIFY_CHANGED && static_cast<DWORD>(value) % VDOPLY_SETTING::kColorCount != id)
        id = static_cast<DWORD>(value) % VDOPLY_SETTING::kColorCount;
    else
        return;
    const SubtitleColor color = s_SubtitleColorList[id];
    CQV_VideoAPI::SetSubtitleFontColor(color.red, color.green, color.blue);
}

// Guards both the menu entry and OnTimePlay(), whose subtraction relies on it.
bool Menus::TakesATime() const
{
    return m_dlg.Duration() > kShortestForTimePlay;
}

void Menus::OnTimePlay()
{
    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE || !m_dlg.IsActive() || !TakesATime())
        return;
    // The latest second that may be entered: a clip of 60000 ms gives (60000 - 8000) / 1000 = 52.
    const DWORD greatest = (m_dlg.Duration() - kLatestBeforeEnd) / qv::kMsPerSecond;
    // The editor works on this member through a pointer, and OnEditNumOK() reads the result from
    // it, so it has to outlive this call.
    m_szTimeText = CQV_Time::ConvertSecondsToHHMMSS(m_dlg.GetCurPos() / qv::kMsPerSecond, HHMMSS_TWO_DIGITS);
    // Brings each entry back into range by way of its three numbers. The limit is captured by
    // value because the editor keeps the check after this method has returned.
    const auto check = [greatest](std::u16string& text) {
        text = TimeText(TimeEditCheck(ParseTime(text), greatest));
        return true;
    };
    // Pop-ups go first, so that the copy taken below holds the bare console.
    m_dlg.m_console.HidePopUps();
    // The panel's rounded corners are blended over what the console shows beneath them, which is drawn without the
    // focus first: the button that opened the editor would otherwise leave a piece of its ring in a corner.
    m_dlg.m_console.SetFocusAside();
    if (!CopyConsoleBeneath())
        return;
    // The editor is created once and reused. Later openings only replace the check, because its
    // limit belongs to the clip now playing.
    if (!m_dlg.m_EditNum.IsValid()) {
        constexpr std::size_t kLongestTime = 8;
        const int width = g_pCoreUI->EDITNUM.BKGND_CX;
        const int height = m_dlg.m_EditNum.SetParam({OwnText("POP_MENU", "TIME_PLAY"), &m_szTimeText, kLongestTime},
                                                    u"00:00:0099:59:59", check);
        const RECT rect =
            RECT::At({(m_dlg.m_nScreenCx - width) / 2, g_VdoPlyUI.VDOPLY.NUM_EDIT_DLG_Y}, {width, height});
        if (!m_dlg.m_EditNum.Create(m_dlg.m_hWnd, {.bkgndDC = m_PopUpBkgnd.GetHdc(),
                                                   .rect = rect,
                                                   .style = EDITNUM_CHECK_ALWAYS,
                                                   .menuKey = g_AppConfig.KEY_MAPPING.POPMENU_KEY}))
            return;
        m_dlg.m_EditNum.AttachMessage(WM_VDOPLY_EDIT_OK, WM_VDOPLY_EDIT_CANCEL);
        m_dlg.m_EditNum.RegisterHdcCBFunc([this] { return m_dlg.m_ConsoleOSD.GetHDC(); }, [](HDC) {});
    } else {
        m_dlg.m_EditNum.SetCallBackParam(check);
    }
    m_dlg.m_EditNum.SetEditorFocusID(kSecondsField);
    m_dlg.m_EditNum.Hide(false);
    m_dlg.m_EditNum.Update();
    m_dlg.m_console.ShowConsole();
}

void Menus::OnEditNumOK()
{
    m_dlg.m_console.HideConsole();
    m_dlg.m_console.HidePopUps();
    // Limited again in milliseconds, against the duration as it is now. The subtraction needs a
    // clip longer than kLatestBeforeEnd, which TakesATime() established when the editor opened.
    const DWORD time = std::min(ParseTime(m_szTimeText).Milliseconds(), m_dlg.Duration() - kLatestBeforeEnd);
    // A seek cannot start while paused, so the play state is changed before SeekTo().
    if (m_dlg.m_nPlayState == MEDIA_PLAYER_PAUSED)
        m_dlg.m_playback.To();
    m_dlg.m_seeking.SeekTo(time);
    m_dlg.UpdateTimeProg(true);
}

void Menus::OnBalance(WPARAM code, LPARAM value)
{
    UINT balance = CQV_DeviceAPI::GetBalance();
    if (code == CTL_NOTIFY_CLICK)
        balance = (balance + 1) % kBalanceCount;
    else if (code == CTL_NOTIFY_CHANGED)
        balance = static_cast<UINT>(value) % kBalanceCount;
    else
        return;
    // The balance is set together with the volume, so the current volume is passed along
    // unchanged.
    CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME, static_cast<VOLUME_BALANCE>(balance));
    // The images of the balance states lie two IDs apart: balance 2 uses the one at
    // IDB_VDO_BALANCE_STEREO + 4.
    m_dlg.m_console.SetButtonImages(VDO_BTN_BALANCE, IDB_VDO_BALANCE_STEREO + 2 * balance, true);
    if (code == CTL_NOTIFY_CLICK)
        m_dlg.m_console.ShowPressedSetting();
}

// Works as a toggle. With a transfer running it passes 0 in place of a frequency and returns; user
// input is disabled only on the way to starting one.
void Menus::OnFmTransfer()
{
    if (CQV_FmAPI::IsTransfering()) {
        CQV_FmAPI::PlayTransfer(0);
        return;
    }
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    CQV_FmAPI::PlayTransfer(g_PubSetting.FM_TRANS_FREQ);
}

void Menus::OnCapture(WPARAM code)
{
    // What capturing offers is still open: its menu stays empty, and a choice does nothing.
    if (code == CTL_NOTIFY_CLICK && m_dlg.IsActive() && m_MenuCapture.GetCount() != 0 && InitPopMenu())
        OpenMenu(m_MenuCapture);
}

// A name that contains the text for "undetermined" is replaced by the track's number, counted from
// 1, so track 0 reads "1". The empty() test matters because an empty text is found in every name
// and would turn all of them into numbers.
std::u16string Menus::AudioTrackLabel(DWORD track) const
{
    std::u16string name(m_dlg.m_info.audioTrackNames[track].view());
    const std::u16string undetermined = OwnText("POP_MENU", "SHOW_UNDETERMINED");
    if (!undetermined.empty() && name.find(undetermined) != std::u16string::npos)
        return qv::Format(u"%d", track + 1);
    return name;
}

void Menus::NextSubtitleTrack()
{
    int current = 0;
    if (m_dlg.m_info.subtitleTrackCount == 0 || !CQV_VideoAPI::GetCurSubPicLangIndex(current))
        return;
    const auto count = static_cast<int>(m_dlg.m_info.subtitleTrackCount);
    // Steps among the tracks and wraps without passing through "off": with three tracks 2 goes to
    // 0. From "off" or an index out of range it starts at track 0.
    CQV_VideoAPI::SetSubPicLangIndex(current >= 0 && current < count ? (current + 1) % count : 0);
    // Read back from the player, so that the stored index and the text shown tell what is really
    // selected.
    CQV_VideoAPI::GetCurSubPicLangIndex(m_dlg.m_nSubtitleIndex);
    const bool isTrack = m_dlg.m_nSubtitleIndex >= 0 && m_dlg.m_nSubtitleIndex < count;
    m_dlg.ShowStateText(IDB_VDO_SUBTITLE_BIG,
                        CQV_FileManage::GetCaptionedText(
                            OwnText("POP_MENU", "INT_SUBTITLE_LANG"),
                            isTrack ? std::u16string(m_dlg.m_info.subtitleTrackNames[m_dlg.m_nSubtitleIndex].view())
                                    : PublicText("PUBLIC", "OFF")),
                        kStateTextMs);
}

// With fewer than two tracks there is nothing to switch, and the same action steps the balance
// instead.
void Menus::NextAudioTrack()
{
    if (m_dlg.m_info.audioTrackCount < 2) {
        OnBalance(CTL_NOTIFY_CLICK, 0);
        m_dlg.ShowStateText(IDB_VDO_BALANCE, m_dlg.BalanceText(), kStateTextMs);
        return;
    }
    int current = 0;
    CQV_VideoAPI::GetCurAudioLangIndex(current);
    // Wraps after the last track: with two tracks, 1 goes to (1 + 1) % 2 = 0.
    const auto track = static_cast<DWORD>((current + 1) % static_cast<int>(m_dlg.m_info.audioTrackCount));
    CQV_VideoAPI::SetAudioLangIndex(static_cast<int>(track));
    const std::u16string label = AudioTrackLabel(track);
    m_dlg.ShowStateText(IDB_VDO_BALANCE,
                        m_dlg.ShowsBalanceCaption()
                            ? CQV_FileManage::GetCaptionedText(OwnText("POP_MENU", "INT_ADO_CHANNEL"), label)
                            : label,
                        kStateTextMs);
}

} // namespace qv::video
