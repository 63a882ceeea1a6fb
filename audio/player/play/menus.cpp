/*
 * Builds the play screen's pop-up menu from the layout flags, the settings and the state of
 * playback, and sends the choice back to the screen as a message. An item's id is either that
 * message or, in a sub-menu, a kind and a value packed into one number, which OnPopMenu takes
 * apart. Bind ties the messages handled here to their methods. The equaliser's message comes in
 * two steps: a click decides how to choose, and a change carries the style.
 */
#include "audio/player/play/menus.h"

#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/fm_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/equaliser/eq_setting_dlg.h"
#include "audio/player/lyric/lrc_dlg.h"
#include "audio/player/menu_place.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/audio_player_view.h"
#include "audio/player/play/play_messages.h"
#include "core/graphics/gdi_obj.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"
#include "platform/text/format.h"
#include "skeleton/program.h"

#include <algorithm>

namespace {

/// Ids of the items of a sub-menu: its kind, and the value chosen.
enum MENU_KIND : DWORD { MENU_REPEAT = 0x100, MENU_EQ = 0x200, MENU_COLOR_NOR = 0x300, MENU_COLOR_FOC = 0x400 };
// An id of 0x203 splits into kind 0x200 and value 3. Message ids pass through the same mask:
// 33003, or 0x80EB, gives 0x8000, which is no kind. A message that gave a kind here would be taken
// for a sub-menu choice.
constexpr DWORD kKindMask = 0xFF00;
constexpr DWORD kValueMask = 0xFF;
constexpr int kLyricColors = 11;
constexpr UINT kRepeatModes = 5;
/// The equaliser's style for "the one that is set".
constexpr LPARAM kCurrentEqStyle = 9;

// The position is the repeat mode's number and also the item's place in the menu, so the order
// must not change.
constexpr std::array<std::string_view, kRepeatModes> kRepeatKeys = {"NONE", "SINGLE", "ALL", "ORDINAL", "RANDOM"};
// Indexed by the playback's A-B state, which therefore has to stay within 0 to 2.
constexpr std::array<std::string_view, 3> kNextABKeys = {"ABREC_A", "ABREC_B", "ABREC_NONE"};

enum MENU_FLAG : std::size_t {
    MENU_SHOW_ATTRIBUTES,
    MENU_SHOW_PREV_NEXT,
    MENU_SHOW_AB,
    MENU_SHOW_LYRIC_LIGHT,
    MENU_SHOW_FULL_LYRIC,
    MENU_SHOW_REPEAT,
    MENU_SHOW_LYRIC_FILE,
    MENU_SHOW_PLAY,
};

std::u16string Pub(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

std::u16string Own(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

} // namespace

namespace qv::play {

// The bound functions hold this object's address, so it has to stay in place while the screen can
// dispatch to them.
void Menus::Bind()
{
    m_screen.On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM point) {
        if (code == 0)
            OnPopMenu(point);
    });
    m_screen.On(WM_PUB_FILE_ATTRIBUTE, [this] { OnAttribute(); });
    m_screen.On(WM_PUB_POCKET_MODE, [this] { OnPocketMode(); });
    m_screen.On(WM_ADOPLY_EQ_STYLE, [this](WPARAM code, LPARAM value) { OnEqStyle(code, value); });
    m_screen.On(WM_ADOPLY_SELECT_LYRIC, [this](WPARAM code) {
        if (code == 0)
            OnSelectLyricFile();
    });
    m_screen.On(WM_ADOPLY_ENTER_LYRIC_DLG, [this] { OnEnterLyricDlg(); });
}

void Menus::OnPopMenu(LPARAM point)
{
    const auto& show = g_AdoPlyUI.ADOPLY.POPMENU_SHOW_FLAG;
    const bool lyrics = m_screen.m_parts->lyricShow.IsValid();
    // The top menu is given the addresses of the sub-menus, so these stand at function level and
    // live until PopMenu returns, not just in the blocks that fill them.
    CQV_PopMenuData menu;
    CQV_PopMenuData repeat;
    CQV_PopMenuData eq;
    std::array<CQV_PopMenuData, 2> colors;

    // Without a play key the menu has to offer the toggle itself. With one, it offers at most a
    // stop, and only while playback is active.
    if (show[MENU_SHOW_PLAY]) {
        if (g_AppConfig.KEY_MAPPING.PLAY_KEY == APP_KEY_NONE)
            menu.AddItem(
                Pub("POP_MENU", m_screen.m_playback.State() == MEDIA_PLAYER_PLAYING ? "PAUSE_PLAY" : "START_PLAY"),
                WM_PUB_BKGND_PLAY_TOGGLE);
        else if (g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_PAUSED_GOES_ON] && m_screen.m_playback.IsActive())
            menu.AddItem(Pub("POP_MENU", "STOP_PLAY"), WM_PUB_BKGND_PLAY_STOP);
    }
    if (show[MENU_SHOW_PREV_NEXT] && m_screen.m_playback.PlayCount() >= 2) {
        menu.AddItem(Pub("POP_MENU", "PREV_MUSIC"), WM_PUB_BKGND_PLAY_PREV);
        menu.AddItem(Pub("POP_MENU", "NEXT_MUSIC"), WM_PUB_BKGND_PLAY_NEXT);
    }
    // A console without a repeat button gets the item whatever the flag says, so that the mode
    // stays within reach.
    if (show[MENU_SHOW_REPEAT] || !m_screen.m_parts->console[ADOPLY_BTN_REP_MODE]) {
        for (UINT mode = 0; mode < kRepeatModes; ++mode)
            repeat.AddItem(Pub("REPEAT_MODE", kRepeatKeys[mode]), MENU_REPEAT | mode);
        repeat.SetFocusItem(static_cast<int>(m_screen.m_playback.RepeatMode()));
        // The caption is itself a key into the language file. Each UTF-16 unit is narrowed to one
        // byte, which suits only ASCII keys.
        const std::u16string_view cap = g_PubUI.COM.REPEAT_MODE_CAP.view();
        menu.AddItem(Pub("REPEAT_MODE", std::string(cap.begin(), cap.end())), WM_ADOPLY_REPEAT_MODE, &repeat);
    }
    if (g_AdoPlyUI.ADOPLY.EQ_SUBMENU_DLG[ADO_EQ_STYLE_SUBMENU]) {
        FillEqMenu(eq);
        menu.AddItem(Own("POP_MENU", "EQ_MODE"), WM_ADOPLY_EQ_STYLE, &eq);
    } else if (g_AdoPlyUI.ADOPLY.EQ_SUBMENU_DLG[ADO_EQ_DIALOG]) {
        menu.AddItem(Own("POP_MENU", "EQ_MODE"), WM_ADOPLY_EQ_STYLE);
    }
    // 1 offers the item on every device, 2 only on those without touch.
    const bool fullLyric =
        show[MENU_SHOW_FULL_LYRIC] == 1 || (show[MENU_SHOW_FULL_LYRIC] == 2 && !g_AppConfig.SUPPORT_TOUCH);
    if (fullLyric && g_AdoPlyUI.LYRIC_DLG.SUPPORT && lyrics)
        menu.AddItem(Own("POP_MENU", "FULL_SCREEN_LYRIC"), WM_ADOPLY_ENTER_LYRIC_DLG);
    if (show[MENU_SHOW_AB])
        menu.AddItem(Own("POP_MENU", kNextABKeys[m_screen.m_playback.ABState()]), WM_ADOPLY_AB_REPEAT);
    if (g_AppConfig.FMPLY.HAS_FM_TRANSFER)
        menu.AddItem(Pub("POP_MENU", "FM_TRANSFER"), WM_ADOPLY_FM_TRANSFER, CQV_FmAPI::IsTransfering());
    if (show[MENU_SHOW_LYRIC_LIGHT])
        menu.AddItem(Own("POP_MENU", "LYRIC_BKLIGHT_ON"), WM_ADOPLY_LYRIC_BKLIGHT,
                     g_AdoPlySetting.LYRIC_BKLIGHT_ON != 0);
    if (lyrics) {
        const std::array<std::string_view, 2> keys = {"LYRIC_COLOR_NOR", "LYRIC_COLOR_FOC"};
        const std::array<DWORD, 2> kinds = {MENU_COLOR_NOR, MENU_COLOR_FOC};
        const std::array<UINT, 2> messages = {WM_ADOPLY_LYRIC_COLOR_NOR, WM_ADOPLY_LYRIC_COLOR_FOC};
        for (std::size_t which = 0; which < colors.size(); ++which) {
            // A colour id of 0 or more is fixed by the layout, so no choice is offered; -1 leaves
            // it to the user.
            if (g_AdoPlyUI.LYRIC.FIXED_CL_ID[which] >= 0)
                continue;
            // Colour 8 of MENU_COLOR_FOC gets id 0x408. The colours are added from 0 without gaps,
            // so the stored id also serves as the focus index.
            for (int color = 0; color < kLyricColors; ++color)
                colors[which].AddItem(CQV_GdiObj::GetColorString(color), kinds[which] | static_cast<DWORD>(color));
            colors[which].SetFocusItem(static_cast<int>(g_AdoPlySetting.LYRIC_COLOR_ID[which]));
            menu.AddItem(Own("POP_MENU", keys[which]), messages[which], &colors[which]);
        }
    }
    if (show[MENU_SHOW_LYRIC_FILE])
        menu.AddItem(Own("POP_MENU", "SELECT_LYRIC_FILE"), WM_ADOPLY_SELECT_LYRIC);
    if (show[MENU_SHOW_ATTRIBUTES])
        menu.AddItem(Pub("POP_MENU", "ATTRIBUTION"), WM_PUB_FILE_ATTRIBUTE);
    if (g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersStandby])
        menu.AddItem(Pub("POP_MENU", g_AppConfig.SUPPORT_TOUCH ? "POCKET_MODE" : "STANDBY"),
                     g_AppConfig.SUPPORT_TOUCH ? WM_PUB_POCKET_MODE : WM_PUB_ENTER_STANDBY);
    if (g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersExit])
        menu.AddItem(Pub("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);

    const POINT at = PopMenuPlace(point);
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_screen.m_hWnd);
    if (chosen < 0)
        return;
    const DWORD id = static_cast<DWORD>(chosen);
    const LPARAM value = static_cast<LPARAM>(id & kValueMask);
    // RANDOM has id 0x104 and posts WM_ADOPLY_REPEAT_MODE with value 4. An id of no known kind is
    // a message and is handled below.
    switch (id & kKindMask) {
    case MENU_REPEAT:
        m_screen.PostAfterErase(WM_ADOPLY_REPEAT_MODE, CTL_NOTIFY_CHANGED, value);
        return;
    case MENU_EQ:
        m_screen.PostAfterErase(WM_ADOPLY_EQ_STYLE, CTL_NOTIFY_CHANGED, value);
        return;
    case MENU_COLOR_NOR:
        m_screen.PostAfterErase(WM_ADOPLY_LYRIC_COLOR_NOR, 0, value);
        return;
    case MENU_COLOR_FOC:
        m_screen.PostAfterErase(WM_ADOPLY_LYRIC_COLOR_FOC, 0, value);
        return;
    default:
        break;
    }
    // The equaliser's own item carries no style, so kCurrentEqStyle goes along as the value.
    // Standby is posted to the foreground window, any other id to this screen as it stands.
    if (id == WM_ADOPLY_EQ_STYLE)
        m_screen.PostAfterErase(WM_ADOPLY_EQ_STYLE, CTL_NOTIFY_CHANGED, kCurrentEqStyle);
    else if (id == WM_PUB_ENTER_STANDBY)
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
    else
        m_screen.PostAfterErase(id);
}

// Fills both the sub-menu of OnPopMenu and the menu of OnEqMenu. Ids carry the real style number,
// while the focus counts from the first item shown.
void Menus::FillEqMenu(CQV_PopMenuData& menu) const
{
    // The custom style is offered where the equaliser's dialog can edit it.
    const bool keysOnly = g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY && !g_AppConfig.SUPPORT_TOUCH;
    const UINT first = keysOnly || !g_AdoPlyUI.ADOPLY.EQ_SUBMENU_DLG[ADO_EQ_DIALOG] ? 1 : 0;
    for (UINT style = first; style < kEqStyleNum; ++style)
        menu.AddItem(Own("ADO_EQ", qv::Format("STYLE_%02d", style)), MENU_EQ | style);
    // With first at 1, style 5 gives focus 4. A stored style 0 is raised to 1 beforehand, because
    // 0 - 1 would wrap around in unsigned arithmetic.
    const UINT current = std::max<UINT>(g_AdoPlySetting.EQ_STYLE, first);
    menu.SetFocusItem(static_cast<int>(current - first));
}

// For a click, value is the point where a menu opens; for a change, it is the style. A click sets
// no style itself but posts a change back to this method, unless the menu is dismissed.
void Menus::OnEqStyle(WPARAM code, LPARAM value)
{
    const auto& submenuDlg = g_AdoPlyUI.ADOPLY.EQ_SUBMENU_DLG;
    const auto& com = g_PubUI.COM;
    if (code == CTL_NOTIFY_CLICK) {
        constexpr UINT kPresetMask = 7;
        // Steps through the presets without a menu and skips the custom style 0: 0 gives 1, 3
        // gives 4, 7 gives 8, and 8 masks to 0 and starts again at 1.
        if (com.OSD_ONLY_FOR_CONSOLE && com.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE)
            m_screen.PostMessage(WM_ADOPLY_EQ_STYLE, CTL_NOTIFY_CHANGED, (g_AdoPlySetting.EQ_STYLE & kPresetMask) + 1);
        else if (submenuDlg[ADO_EQ_STYLE_SUBMENU])
            OnEqMenu(value);
        else
            m_screen.PostMessage(WM_ADOPLY_EQ_STYLE, CTL_NOTIFY_CHANGED, kCurrentEqStyle);
        return;
    }
    if (code != CTL_NOTIFY_CHANGED)
        return;
    const auto style = static_cast<DWORD>(value);
    // With this option only style 0 and kCurrentEqStyle reach the dialog; a preset is applied at
    // once.
    const bool onlyCustomInDialog =
        g_AppConfig.ADOPLY.ONLY_CHG_CUSTOM_EQ && style != 0 && style != static_cast<DWORD>(kCurrentEqStyle);
    if (!submenuDlg[ADO_EQ_DIALOG] || onlyCustomInDialog) {
        if (style >= kEqStyleNum)
            return;
        g_AdoPlySetting.EQ_STYLE = style;
        m_screen.ApplyEqStyle();
        m_screen.m_console.UpdateEqButton(true);
        return;
    }
    CQV_EQSettingDlg(style >= kEqStyleNum ? kAllEqStyles : style, m_screen.m_hWnd).DoModal();
    // The dialog keeps the style and its bands on OK, and plays the kept one again on cancel.
    m_screen.ApplyEqStyle();
    m_screen.m_console.UpdateEqButton(false);
}

void Menus::OnEqMenu(LPARAM point)
{
    CQV_PopMenuData eq;
    FillEqMenu(eq);
    const POINT at = PopMenuPlace(point);
    const int chosen = CQV_PopMenuDlg::PopMenu(eq, &at, 0, m_screen.m_hWnd);
    if (chosen >= 0)
        m_screen.PostAfterErase(WM_ADOPLY_EQ_STYLE, CTL_NOTIFY_CHANGED,
                                static_cast<LPARAM>(static_cast<DWORD>(chosen) & kValueMask));
}

void Menus::OnAttribute()
{
    constexpr std::size_t kMostAttributeText = 1024;
    constexpr DWORD kHalfSecond = 500;
    // Hertz and bits per second shown in thousands.
    constexpr DWORD kKilo = 1000;
    constexpr DWORD kTenth = 100;
    const std::u16string& path = m_screen.m_playback.CurFile();
    if (path.empty())
        return;
    // Cut before the engine's lines are added, so that a long attribute text cannot push those
    // out.
    std::u16string text = CQV_FileManage::GetFileAttributeString(path, true).substr(0, kMostAttributeText);
    // The engine's lines are spaced like the file's own.
    const auto addLine = [&text](const std::u16string& line) {
        if (!text.empty())
            text += u"\r\n\r\n";
        text += line;
    };
    const NTDV_FILEINFO& info = m_screen.m_playback.FileInfo();
    if (!info.formatName.view().empty()) {
        std::u16string type;
        for (char c : info.formatName.view())
            type += static_cast<char16_t>(c);
        addLine(CQV_FileManage::GetCaptionedText(Pub("FILE", "FILE_TYPE"), type + u" " + Pub("FILE", "FILE")));
    }
    // Half a second is added so that the division rounds to the nearest second: 61500 ms becomes
    // 62 s, 61499 ms becomes 61 s.
    addLine(CQV_FileManage::GetCaptionedText(
        Own("ADOPLY", "DURATION"), CQV_Time::ConvertSecondsToHHMMSS((info.duration + kHalfSecond) / qv::kMsPerSecond)));
    // 44100 gives 44.1 and 320000 gives 320.0. The tenth is cut, not rounded, so 22050 gives 22.0.
    const auto split = [&](DWORD value) { return qv::Format(u"%d.%01d", value / kKilo, (value % kKilo) / kTenth); };
    std::u16string rates;
    if (info.sampleRate >= kTenth)
        rates = CQV_FileManage::GetCaptionedText(Own("ADOPLY", "SAMPLE_RATE"), split(info.sampleRate) + u"KHz");
    if (info.bitRate != 0) {
        const std::u16string bitRate =
            CQV_FileManage::GetCaptionedText(Own("ADOPLY", "BIT_RATE"), split(info.bitRate) + u"Kbps");
        rates = rates.empty() ? bitRate : rates + u", " + bitRate;
    }
    if (!rates.empty())
        addLine(rates);
    CQV_MsgBoxDlg::MessageBox(text, MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO, m_screen.m_hWnd);
}

// Copies the chosen file beside the song under the song's name with .lrc, then loads it. A return
// before the copy leaves the files as they were.
void Menus::OnSelectLyricFile()
{
    const std::u16string& song = m_screen.m_playback.CurFile();
    const std::size_t slash = song.find_last_of(u'\\');
    if (slash == std::u16string::npos)
        return;
    const std::u16string folder = song.substr(0, slash + 1);
    // Goes in as the folder and pattern to show and comes back as the chosen path.
    std::u16string chosen = folder + u"*.lrc";
    if (CQV_FileSelDlg::FileSelect(chosen, FILE_TYPE_ALL, 0, FILE_SORT_BY_NAME, true, m_screen.m_hWnd) != IDOK)
        return;
    m_screen.Redraw();
    std::u16string_view name = FileNameOf(song);
    // Only the last extension goes: a.b.mp3 gives a.b.
    if (const std::size_t dot = name.find_last_of(u'.'); dot != std::u16string_view::npos)
        name = name.substr(0, dot);
    const std::u16string target = folder + std::u16string(name) + u".lrc";
    if (qv::EqualsNoCase(chosen, target))
        return;
    if (qv::PathExists(target)) {
        if (CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "LRC_REPLACE_ASK", MSGBOX_YES_NO | MSGBOX_ICON_QUESTION,
                                      m_screen.m_hWnd)
            != IDYES)
            return;
        m_screen.Redraw();
    }
    // The copy goes beside the target first, so that a failed copy leaves the old lyrics.
    const std::u16string copy = target + u".new";
    const FILMNG_ERROR_TYPE error = CQV_FileManage::CopyPath(chosen, copy);
    // The move runs only after a good copy. If the move is what failed, error still holds
    // FILMNG_NO_ERROR, so OPERATE_FAILED supplies the message instead.
    if (error != FILMNG_NO_ERROR || !MoveFile(copy, target, true)) {
        DeleteFile(copy);
        CQV_MsgBoxDlg::MessageBox(CQV_FileManage::GetErrorMessage(error == FILMNG_NO_ERROR ? OPERATE_FAILED : error),
                                  MSGBOX_OK, m_screen.m_hWnd);
        return;
    }
    // Load is given the song's path, not the lyric file's, so the copy has to bear the song's name
    // by now.
    if (m_screen.m_parts->lyricShow.Load(song)) {
        if (m_screen.IsForeground() && g_AdoPlySetting.LYRIC_BKLIGHT_ON)
            m_screen.KeepScreenOn(true);
        m_screen.UpdateTimeAndLyric(/*fromStart=*/true, /*draw=*/true);
    }
}

void Menus::OnEnterLyricDlg()
{
    qv::Log("CQV_AudioPlayerDlg::OnEnterLyricDlg \r\n");
    if (!m_screen.m_parts->lyricShow.IsValid() || !m_screen.m_parts->lrcDlg)
        return;
    CQV_AudioLrcDlg& dialog = *m_screen.m_parts->lrcDlg;
    dialog.SetLyricInfo(FileNameOf(m_screen.m_playback.CurFile()), m_screen.m_parts->lyricShow.GetLyric(),
                        m_screen.m_hWnd, false);
    // Set before DoModal, which returns only once the dialog has closed, so that code run
    // meanwhile sees the flag.
    m_screen.m_parts->lrcOpened = true;
    dialog.DoModal();
}

void Menus::OnPocketMode()
{
    // Tells pocket mode from the plain standby, which the menu posts without this parameter.
    constexpr WPARAM kInPocket = 1;
    CQV_MsgBoxDlg::MessageBox("MESSAGE", "POCKET_MODE_MSG", MSGBOX_CLOSE_SOON, m_screen.m_hWnd);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY, kInPocket);
}

} // namespace qv::play
