// The state icon of the console: what the screen is doing, and the setting under the key focus.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "platform/text/unicode.h"
#include "skeleton/program.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/texts.h"
#include "video/video_setting.h"

using namespace qv::video;

namespace {

// Chooses the picture and words of the state icon and redraws it. UpdateStateIcon decides by rank:
// the setting under the key focus comes first unless a seek is held, then the seek, pause, play or
// stop. ShowStateText sets picture and words together, and RedrawStateIcon unhides the icon and
// draws it through the console overlay. InitStateIcon has to succeed first, because the updates
// return at once while the icon is not valid.
constexpr std::string_view kRepeatKeys[] = {"NONE", "SINGLE", "ALL", "ORDINAL", "RANDOM"};
constexpr std::string_view kBalanceKeys[] = {"STEREO", "LEFT", "RIGHT"};

// A picture resource with the key of its words in the MEDIA_STATE texts, so that the two are
// chosen together.
struct StateLook {
    UINT image;
    std::string_view key;
};

/// "Caption: value" as the language joins them, or only the value when a caption for the television is empty.
std::u16string CaptionAndValue(const std::u16string& caption, const std::u16string& value)
{
    // A caption of nothing but spaces counts as empty too, so a text of one space also switches
    // the caption off.
    return caption.find_first_not_of(u' ') == std::u16string::npos ? value
                                                                   : CQV_FileManage::GetCaptionedText(caption, value);
}

} // namespace

void CQV_VideoPlayerDlg::InitStateIcon()
{
    // The icon asks for the overlay's DC when it draws, so it gets the current one even after the
    // overlay is made anew. The release callback is empty because the DC stays with the overlay.
    if (CreateStateIcon(m_StateIcon, m_hWnd, IDB_VDO_PLAYING))
        m_StateIcon.RegisterHdcCBFunc([this] { return m_ConsoleOSD.GetHDC(); }, [](HDC) {});
}

bool CQV_VideoPlayerDlg::ShowsBalanceCaption()
{
    return CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD || !PublicText("VOLUME", "BALANCE_TV").empty();
}

std::u16string CQV_VideoPlayerDlg::BalanceText()
{
    // The remainder keeps the index inside the three keys: a balance of 4 gives 4 % 3 = 1, LEFT.
    // BALANCE_TV is merely tested for being empty; the caption's words come from BALANCE.
    return CaptionAndValue(ShowsBalanceCaption() ? PublicText("VOLUME", "BALANCE") : u"",
                           PublicText("VOLUME", kBalanceKeys[CQV_DeviceAPI::GetBalance() % std::size(kBalanceKeys)]));
}

// Gives nullopt where the focus is on no button with a setting to show; UpdateStateIcon then goes
// on to the play state.
std::optional<std::u16string> CQV_VideoPlayerDlg::FocusedSettingText() const
{
    const int focused = m_Container.IsValid() ? m_Container.GetFocusedID() : CQV_Container::kNoFocus;
    // Empty slots are passed over before the comparison, so that a null control could not match
    // one of them.
    const auto row = std::ranges::find_if(
        m_pConsoleBtn, [&](const auto& button) { return button && m_Container.GetControl(focused) == button.get(); });
    if (row == m_pConsoleBtn.end())
        return std::nullopt;
    const bool onTv = CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
    // The place in the array is taken as the button's id, so m_pConsoleBtn must keep the order of
    // VDO_CONSOLE_BTN.
    switch (static_cast<VDO_CONSOLE_BTN>(row - m_pConsoleBtn.begin())) {
    case VDO_BTN_RESIZE_WIN:
        return CaptionAndValue(OwnText("FIT_MODE", onTv ? "FIT_TV_MODE" : "FIT_MODE"),
                               OwnText("FIT_MODE", std::to_string(CurrentFitValue())));
    case VDO_BTN_TVOUT:
        return CaptionAndValue(PublicText("TVOUT", "TVOUT"),
                               CQV_DeviceAPI::GetTvOutName(CQV_DeviceAPI::GetTvOutType()));
    case VDO_BTN_REP_MODE: {
        const std::u16string key(g_PubUI.COM.REPEAT_MODE_CAP.view());
        const std::string caption = onTv ? "REPEAT_TV_MODE" : key.empty() ? "REPEAT_MODE" : qv::ToUtf8(key);
        return CaptionAndValue(PublicText("REPEAT_MODE", caption),
                               PublicText("REPEAT_MODE", kRepeatKeys[g_VdoPlySetting.REPEAT_MODE % 5]));
    }
    case VDO_BTN_BALANCE:
        return BalanceText();
    case VDO_BTN_SUBTTL_FNT: {
        const std::size_t sizes = g_VdoPlyUI.VDOPLY.FontDivisors().size();
        const DWORD size = g_VdoPlySetting.EXT_SUBTITLE_FONT_ID;
        // MIDDLE needs at least three sizes: with two, size 1 reads SMALL; with three, size 1
        // reads MIDDLE and size 2 SMALL.
        const std::u16string value = !m_bSubtitleOn           ? PublicText("PUBLIC", "OFF")
                                     : size == 0              ? PublicText("FONT", "BIG")
                                     : size == 1 && sizes > 2 ? PublicText("FONT", "MIDDLE")
                                                              : PublicText("FONT", "SMALL");
        return CaptionAndValue(onTv ? PublicText("POP_MENU", "SUBTITLE_TV_FONT") : OwnText("POP_MENU", "SUBTITLE_FONT"),
                               value);
    }
    default:
        return std::nullopt;
    }
}

void CQV_VideoPlayerDlg::UpdateStateIcon(bool redraw, bool showState)
{
    if (!m_StateIcon.IsValid())
        return;
    // A countdown started by an earlier ShowStateText must not run out over the newer content.
    m_uStateTextCD.Stop();
    const bool keyFocus = g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    if (keyFocus && m_seeking.Direction() == MEDIA_SEEK_NONE) {
        if (const auto setting = FocusedSettingText()) {
            // The words change but the picture stays as it was, since SetNormalRes is not called
            // here.
            m_StateIcon.SetText(*setting);
            RedrawStateIcon(redraw, false);
            return;
        }
    }
    if (showState) {
        const StateLook look = m_seeking.Direction() == MEDIA_SEEK_BACKWARD  ? StateLook{IDB_VDO_SEEK_PREV, "SEEK_PREV"}
                               : m_seeking.Direction() == MEDIA_SEEK_FORWARD ? StateLook{IDB_VDO_SEEK_NEXT, "SEEK_NEXT"}
                               : m_nPlayState == MEDIA_PLAYER_PAUSED         ? StateLook{IDB_VDO_PAUSED, "PAUSED"}
                               : m_nPlayState == MEDIA_PLAYER_PLAYING        ? StateLook{IDB_VDO_PLAYING, "PLAYING"}
                                                                             : StateLook{IDB_VDO_STOPPED, "STOPPED"};
        // Plain playing may be configured to show no icon. The whole console is redrawn just at
        // the change from shown to hidden, so repeated updates during playback cost nothing.
        if (m_nPlayState == MEDIA_PLAYER_PLAYING && m_seeking.Direction() == MEDIA_SEEK_NONE
            && !g_VdoPlyUI.VDOPLY.STATE_ICON_FLAG[VDO_ICON_IN_CONSOLE]) {
            if (!m_StateIcon.IsHidden()) {
                m_StateIcon.Hide(true);
                if (redraw)
                    m_console.RedrawConsole();
            }
            return;
        }
        ShowStateText(look.image, PublicText("MEDIA_STATE", look.key), 0, redraw);
        return;
    }
    // Without showState the old picture and words are kept, but the icon is still unhidden.
    RedrawStateIcon(redraw, false);
}

void CQV_VideoPlayerDlg::ShowStateText(UINT image, std::u16string_view text, DWORD lastsMs, bool redraw)
{
    if (!m_StateIcon.IsValid())
        return;
    m_StateIcon.SetNormalRes(image);
    m_StateIcon.SetText(text);
    // A text with a time limit also brings the console up, or nobody would see it; a limit of 0
    // leaves the console as it is.
    RedrawStateIcon(redraw, lastsMs != 0);
    m_uStateTextCD.Start(lastsMs);
}

void CQV_VideoPlayerDlg::RedrawStateIcon(bool redraw, bool showConsole)
{
    m_StateIcon.Hide(false);
    // While the console is detached its surface is not to be drawn on, so just the hidden flag
    // changes; AttachConsole draws later.
    if (redraw && m_ConsoleOSD.IsValid() && !m_bConsoleDetached) {
        if (m_nStateIconCtnID >= 0)
            m_Container.UpdateControl(m_ConsoleOSD.GetHDC(), m_nStateIconCtnID);
        else
            m_console.RedrawConsole(); // the icon's text changes its width: what it covered before is drawn anew
    }
    if (showConsole)
        m_console.ShowConsole();
}
