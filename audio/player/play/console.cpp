/*
 * Builds the play screen's controls from the layout and keeps their looks in step with the
 * playback. `InitStateIcon` has to run before `InitContainer`, which takes a finished icon into
 * the console and then creates the buttons, the song's number, the time bar and the volume. A
 * control whose rectangle is empty is not created, so the update methods first test whether theirs
 * exists. They read the state afresh from `m_playback`, set the matching picture or text, and draw
 * only while the screen is in front. The picture numbers are computed, which ties this code to the
 * order in the image list.
 */
#include "audio/player/play/console.h"

#include "apppub/media/media_lib.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/upgrade.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "audio/player/play/play_messages.h"
#include "audio/player/player_state.h"
#include "core/frame/images.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "core/util/string_util.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"
#include "platform/storage/file_system.h"
#include "platform/text/format.h"
#include "skeleton/console.h"
#include "skeleton/main_dialog.h"
#include "skeleton/program.h"
#include <algorithm>

#include <algorithm>

namespace qv::play {

namespace {

/// Whether the text fits beside the state icon's picture, in the icon's font.
bool FitsStateIcon(HWND window, const CQV_Icon& icon, std::u16string_view text)
{
    const auto& layout = g_AdoPlyUI.ADOPLY;
    const int margin = layout.STATE_ICON_FLAG[qv::StateIconLayout::kMargin];
    // What is left for text after a margin on both sides, the picture and the gap behind it. An
    // icon 200 wide with margins of 4, a picture of 32 and a gap of 6 leaves 200 - 8 - 32 - 6 =
    // 154.
    const int room = icon.GetRect().Width() - 2 * margin - layout.STATE_ICON_SIZE.cx - g_pCoreUI->ICON.TXT_GAP;
    qv::WindowDC dc(window);
    const qv::TextPen pen(dc, CQV_Pub::GetSysColor(layout.STATE_ICON_TXT_PARAM.color),
                          layout.STATE_ICON_TXT_PARAM.fontSize);
    RECT measured{};
    // `DT_CALCRECT` only measures and draws nothing. The pen must already be in place, as the
    // width depends on its font.
    DrawText(dc, text, &measured, DT_SINGLELINE | DT_CALCRECT);
    // A text exactly as wide as the room still fits.
    return measured.Width() <= room;
}

// What one button sends when used and which pictures it wears. A `disabled` of 0 means that it has
// no picture for that state.
struct ConsoleEntry {
    UINT message;
    UINT image; ///< normal; the focused and pressed look is the next picture
    UINT disabled = 0;
};

// Indexed by `ADOPLY_BTN`, so the rows must stand in the order of that enum. A row too few would
// still compile: the array fills up with entries whose message and image are 0.
constexpr std::array<ConsoleEntry, ADOPLY_BTN_NUM> kConsole = {{
    {WM_PUB_POP_MENU, IDB_ADOPLY_MENU},
    {WM_PUB_BKGND_PLAY_TOGGLE, IDB_ADOPLY_PLAY},
    {WM_PUB_BKGND_PLAY_STOP, IDB_ADOPLY_STOP, IDB_ADOPLY_STOP_DISABLED},
    {WM_PUB_BKGND_PLAY_PREV, IDB_ADOPLY_PREV},
    {WM_PUB_BKGND_PLAY_REWIND, IDB_ADOPLY_SEEK_PREV},
    {WM_PUB_BKGND_PLAY_FORWARD, IDB_ADOPLY_SEEK_NEXT},
    {WM_PUB_BKGND_PLAY_NEXT, IDB_ADOPLY_NEXT},
    {WM_ADOPLY_REPEAT_MODE, IDB_ADOPLY_REPEAT_NONE},
    {WM_ADOPLY_AB_REPEAT, IDB_ADOPLY_AB_NONE},
    {WM_ADOPLY_EQ_STYLE, IDB_ADOPLY_EQ},
    {WM_ADOPLY_FM_TRANSFER, IDB_ADOPLY_FM},
}};

/// The repeat modes' texts, by mode.
constexpr std::array<std::string_view, 5> kRepeatKeys = {"NONE", "SINGLE", "ALL", "ORDINAL", "RANDOM"};
/// Each repeat mode and A-B state has a normal and a lit picture.
constexpr UINT kPicturesPerState = 2;

} // namespace

// Entry i belongs to button i, as in `kConsole`. The previous button, for example, yields 4131 as
// its normal picture and 4132 for both the focused and the pressed one.
std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> ConsoleIcons()
{
    std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> icons{};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The bar's menu icon is the public one, as in every frame; the other icons are the player's.
        const UINT image = kConsole[i].message == WM_PUB_POP_MENU ? IDB_PUB_MENU : kConsole[i].image;
        icons[i] = {nullptr, kConsole[i].message, image, image + 1, image + 1, kConsole[i].disabled};
    }
    return icons;
}

// Relies on each lit picture following its normal one: 4111 for play brings 4112 along for focus
// and press. The disabled picture is filled in separately, since `InitButtonRes` is given only the
// other three.
BUTTON_RES Console::ConsoleLook(UINT image, UINT disabled)
{
    BUTTON_RES res{.module = g_hAppResDLL};
    CQV_Button::InitButtonRes(res, image, image + 1, image + 1);
    res.disabled = disabled;
    return res;
}

// Has no result to check: if the layout gives the icon no place or its creation fails, the icon
// stays invalid, and the methods that use it then leave it alone.
void Console::InitStateIcon()
{
    const auto& layout = g_AdoPlyUI.ADOPLY;
    const RECT rect = qv::play::StateIconRect();
    if (rect.IsEmpty())
        return;
    // In the console the icon finds its background through the container, which does not stand yet.
    const bool inConsole = qv::play::StateIconInConsole();
    // Stands in for the offset that the other controls ask the container for. A console whose
    // corner is at (0, 180) gives (0, 180); an icon beside the console needs no shift.
    const POINT origin = inConsole ? qv::play::ConsoleRect().TopLeft() : POINT{};
    // Play is only the picture to begin with; `InitContainer` puts the real state in its place
    // through `UpdatePlayButtons`.
    const ICON_RES images = ICON_RES::Of(g_hAppResDLL, layout.STATE_ICON_SIZE, IDB_ADOPLY_PLAY);
    CQV_Icon& icon = m_screen.m_parts->stateIcon;
    if (!icon.Create(m_screen.m_hWnd,
                     {.bkgndDC = m_screen.m_bkgndDC.GetHdc(),
                      .bkgndOffset = {origin.x, origin.y},
                      .rect = rect,
                      .style = layout.STATE_ICON_FLAG[qv::StateIconLayout::kTextStyle],
                      .marginX = layout.STATE_ICON_FLAG[qv::StateIconLayout::kMargin]},
                     &images))
        return;
    icon.DisableFocus();
    icon.SetTextColor(layout.STATE_ICON_TXT_PARAM.color);
    icon.SetTextFontSize(layout.STATE_ICON_TXT_PARAM.fontSize);
}

// Creates the container first, because the controls inside take their background and offset from
// it. The first control that cannot be made ends the work with false, and those made before it
// stay in the screen's parts.
bool Console::InitContainer()
{
    auto& parts = *m_screen.m_parts;
    CQV_Container& container = parts.container;
    UINT style = CONTAINER_NO_SCROLL;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    if (!container.Create(m_screen.m_hWnd,
                          {.bkgndDC = m_screen.m_bkgndDC.GetHdc(), .rect = qv::play::ConsoleRect(), .style = style}))
        return false;
    container.AttachMessage(WM_ADOPLY_CONSOLE);
    // Two templates for the loop: buttons in the console draw on the container's background with
    // its offset, the others directly on the screen's.
    const BUTTON_PARAM inConsole{.bkgndDC = container.GetWinBackground(), .bkgndOffset = container.GetBkgndOffset()};
    const BUTTON_PARAM outside{.bkgndDC = m_screen.m_bkgndDC.GetHdc()};
    const bool keyFocus = g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;

    // The list holds plain pointers to buttons that `parts.console` owns, so it is emptied before
    // it is filled again and must not be used after those buttons are gone.
    parts.ownPlace.clear();
    for (std::size_t i = 0; i < ADOPLY_BTN_NUM; ++i) {
        const auto button = static_cast<ADOPLY_BTN>(i);
        const RECT rect = qv::play::ConsoleButtonRect(button);
        // The transmitter's button also needs a device that has one, even if the layout gives it a
        // place.
        const bool fmMissing = i == ADOPLY_BTN_FM_TRANS && !g_AppConfig.FMPLY.HAS_FM_TRANSFER;
        // A skipped button leaves its slot in `parts.console` unfilled, which is why later code
        // tests the pointer before using it.
        if (rect.IsEmpty() || fmMissing)
            continue;
        const BUTTON_RES look = ConsoleLook(kConsole[i].image, kConsole[i].disabled);
        const bool joins = qv::play::InConsole(button);
        BUTTON_PARAM param = joins ? inConsole : outside;
        param.rect = rect;
        if (!CQV_Button::SafeNewPButton(parts.console[i], m_screen.m_hWnd, param, &look, kConsole[i].message))
            return false;
        CQV_Button& made = *parts.console[i];
        if (!joins) {
            // On the screen's background the button is for touch alone.
            made.DisableFocus();
            parts.ownPlace.push_back(&made);
            continue;
        }
        // Buttons in the console take the keys' focus only if the interface is set up for it.
        made.DisableFocus(!keyFocus);
        container.AddControl(&made, CONTAINER_BY_LEFT);
    }

    const auto& buttons = parts.console;
    // A seek button reports its press, which starts the seek that its release ends.
    for (std::size_t i : {ADOPLY_BTN_SEEK_PREV, ADOPLY_BTN_SEEK_NEXT})
        if (buttons[i])
            buttons[i]->AlwaysSendFocusMsg();
    // One missing seek button is enough for both skip buttons to take on the long press. A layout
    // with only the forward one thus still offers seeking back, by holding previous.
    if (!buttons[ADOPLY_BTN_SEEK_PREV] || !buttons[ADOPLY_BTN_SEEK_NEXT]) {
        // Holding previous or next seeks instead.
        const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
        // The skip buttons may be absent as well, and then there is nothing to hold.
        for (std::size_t i : {ADOPLY_BTN_PREV_FILE, ADOPLY_BTN_NEXT_FILE})
            if (buttons[i])
                buttons[i]->SetTouchLongPressCount(firstDelay, interval);
    }
    // The style's name is written on this button, so it gets a font, a colour and a format of its
    // own.
    if (CQV_Button* eq = buttons[ADOPLY_BTN_EQ_SET].get()) {
        const auto& text = g_AdoPlyUI.CONSOLE.EQ_TXT_PARAM;
        eq->SetTextFontSize(text.fontSize);
        eq->SetTextColor(text.color);
        eq->SetTextFormat(qv::kCenteredLine);
    }
    // Now that the buttons exist, they get the looks of the current state: a song may already be
    // playing or a repeat mode be set. Nothing is drawn yet, hence the false. The last of these
    // calls also brings the state icon up to date.
    UpdateRepeatButton(false);
    UpdateABButton(false);
    UpdateEqButton(false);
    UpdatePlayButtons(false);
    // An icon that failed in `InitStateIcon`, or that stands beside the console, is not added.
    if (parts.stateIcon.IsValid() && qv::play::StateIconInConsole())
        container.AddControl(&parts.stateIcon);
    // Runs from left to right and stops at the first failure, so no volume is made after a time
    // bar that failed.
    return InitFileId() && InitTimeProg() && InitVolume();
}

bool Console::InitFileId()
{
    constexpr UINT kCentredVertically = DT_SINGLELINE | DT_VCENTER;
    const RECT rect = qv::play::FileIdRect();
    // No place in the layout is a choice and not an error, so the start of the screen goes on.
    if (rect.IsEmpty())
        return true;
    auto& parts = *m_screen.m_parts;
    const bool inConsole = qv::play::FileIdInConsole();
    // The label draws on the screen's own background in both cases. Inside the console its
    // rectangle counts from the container's corner, which the offset makes up for.
    const BUTTON_PARAM param{.bkgndDC = m_screen.m_bkgndDC.GetHdc(),
                             .bkgndOffset = inConsole ? parts.container.GetBkgndOffset() : SIZE{},
                             .rect = rect,
                             .style = BUTTON_STYLE_LABEL};
    CQV_Button& label = parts.fileId;
    if (!label.Create(m_screen.m_hWnd, param))
        return false;
    const auto& text = g_AdoPlyUI.ID3_INFO.TXT_PARAM;
    label.DisableFocus();
    label.SetTextFontSize(text.fontSize);
    label.SetTextColor(CQV_Pub::GetSysColor(text.color));
    // The layout chooses only the horizontal alignment; a single line, centred vertically, is
    // fixed.
    label.SetTextFormat(g_AdoPlyUI.ADOPLY.FILE_ID_H_ALIGN | kCentredVertically);
    if (inConsole)
        parts.container.AddControl(&label);
    return true;
}

// As with the song's number, an empty rectangle counts as success. The bar is created inside the
// container, so the container must exist by now.
bool Console::InitTimeProg()
{
    const auto& layout = g_AdoPlyUI.CONSOLE;
    const RECT rect = qv::play::TimeProgRect();
    if (rect.IsEmpty())
        return true;
    auto& parts = *m_screen.m_parts;
    CQV_TimeProg& bar = parts.timeProg;
    const TIMEPROG_PARAM param{.bkgndDC = parts.container.GetWinBackground(),
                               .bkgndOffset = parts.container.GetBkgndOffset(),
                               .rect = rect,
                               .posTextRect = layout.PROG_POS_TXT_RECT.ToRect(),
                               .durTextRect = layout.PROG_DUR_TXT_RECT.ToRect(),
                               .barRect = layout.PROG_BKGND_RECT.ToRect(),
                               .thumbSize = layout.PROG_BAR_SIZE,
                               .trackHeight = layout.PROG_BAR_BKGND_CY,
                               .margin = layout.PROG_BAR_MARGIN};
    if (!bar.Create(m_screen.m_hWnd, param))
        return false;
    bar.AttachMessage(WM_ADOPLY_TIMEPROG);
    bar.SetTextColor(CQV_Pub::GetSysColor(layout.POS_TXT_PARAM.color),
                     CQV_Pub::GetSysColor(layout.DUR_TXT_PARAM.color));
    bar.SetTextFontSize(layout.POS_TXT_PARAM.fontSize, layout.DUR_TXT_PARAM.fontSize);
    bar.AutoDsblSendMsg(true);
    // The marks for A and B get their pictures only if the layout gives them both a width and a
    // height.
    if (const SIZE mark = layout.PROG_ABSIGN_SIZE; mark.cx != 0 && mark.cy != 0)
        bar.SetABResList(g_hAppResDLL, IDB_ADOPLY_AB_MARK_A, IDB_ADOPLY_AB_MARK_B, mark.cx, mark.cy,
                         layout.PROG_ABSIGN_Y);
    bar.DisableFocus();
    // There is nothing to seek in yet. `TrackStarted` enables the bar, and stopping disables it
    // again.
    bar.Disable(true);
    // Here the adding counts too: a bar that the container does not take makes the whole setup
    // fail.
    return parts.container.AddControl(&bar);
}

// Makes up to two controls: a button that opens the volume pop-up, if the layout has one, and
// always the volume control itself, with or without a face of its own.
bool Console::InitVolume()
{
    auto& parts = *m_screen.m_parts;
    CQV_Container& container = parts.container;
    const POINT buttonAt = qv::play::VolumeButtonPos();
    // A negative x or a button size without width means that the layout wants no volume button.
    if (buttonAt.x >= 0 && g_pCoreUI->VOLUME.VOL_BTN_SIZE.cx != 0) {
        const RECT rect = RECT::At(buttonAt, g_pCoreUI->VOLUME.VOL_BTN_SIZE);
        if (!parts.volumeBtn.Create(m_screen.m_hWnd, {.bkgndDC = container.GetWinBackground(),
                                                      .bkgndOffset = container.GetBkgndOffset(),
                                                      .rect = rect,
                                                      .dialogId = CQV_AudioPlayerDlg::kVolumePopup,
                                                      .plated = true}))
            return false;
        parts.volumeBtn.DisableFocus();
        // Shows the stored volume at once, without waiting for the first change.
        parts.volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
        container.AddControl(&parts.volumeBtn, CONTAINER_BY_LEFT);
    }
    // With a volume button to open the pop-up, the control only serves the volume keys.
    const bool hasButton = parts.volumeBtn.IsValid() || m_screen.m_Window.HasVolumeButton();
    // The control is still created with `VOLUME_NO_UI`, because the volume keys work through it. A
    // button on the window itself counts as much as one in this console.
    const UINT type = hasButton ? VOLUME_NO_UI : VolumeTypeOf(g_AdoPlyUI.CONSOLE.VOLUME_STYLE);
    if (!parts.volume.Create(m_screen.m_hWnd, {.bkgndDC = container.GetWinBackground(),
                                               .bkgndOffset = container.GetBkgndOffset(),
                                               .type = type,
                                               .position = qv::play::VolumePos(),
                                               .volume = g_PubSetting.VOLUME,
                                               .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    parts.volume.AttachMessage(WM_PUB_VOLUME_CHANGED);
    // Without a face the control has nothing to show in the console and is not added.
    if (!hasButton)
        container.AddControl(&parts.volume, CONTAINER_BY_LEFT);
    return true;
}

// The first case that applies wins. With key focus, a seek without `setImage` changes only the
// text; with no seek running, a focused repeat button puts its mode into the text, even if
// `setImage` is given. Otherwise `setImage` sets picture and text from the play state, and without
// it both stay as they are, which `ShowPassingState` relies on.
void Console::UpdateStateIcon(bool redraw, bool setImage)
{
    CQV_Icon& icon = m_screen.m_parts->stateIcon;
    if (!icon.IsValid())
        return;
    const bool focusMode = g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    const bool seeking = m_screen.m_playback.Seeking();
    const bool back = m_screen.m_playback.Seek().direction == MEDIA_SEEK_BACKWARD;
    // Null if the layout has no repeat button; the test below allows for that.
    const CQV_Button* repeat = m_screen.m_parts->console[ADOPLY_BTN_REP_MODE].get();
    if (focusMode && seeking && !setImage) {
        icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", back ? "SEEK_PREV" : "SEEK_NEXT"));
    } else if (focusMode && !seeking && repeat && repeat->IsFocused()) {
        // While the keys are on the repeat button, the state tells its mode.
        const std::u16string_view cap = g_PubUI.COM.REPEAT_MODE_CAP.view();
        // The limit keeps the index inside the five keys: a mode of 7 would read as 4, `RANDOM`.
        const std::u16string mode =
            g_pPubLangIni->ReadText("REPEAT_MODE", kRepeatKeys[std::min<UINT>(m_screen.m_playback.RepeatMode(), 4)]);
        // A television has a caption of its own, which may be none.
        std::u16string caption = CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD
                                     ? g_pPubLangIni->ReadText("REPEAT_MODE", "REPEAT_TV_MODE")
                                     : g_pPubLangIni->ReadText("REPEAT_MODE", std::string(cap.begin(), cap.end()));
        // Trimmed before the test for empty, so that a caption of blanks counts as none and the
        // mode stands alone.
        CQV_String::LTrim(caption);
        CQV_String::RTrim(caption);
        const std::u16string captioned = caption.empty() ? mode : CQV_FileManage::GetCaptionedText(caption, mode);
        // The mode is what the user looks for: where both do not fit beside the picture, the caption goes.
        icon.SetText(FitsStateIcon(m_screen.m_hWnd, icon, captioned) ? captioned : mode);
    } else if (setImage) {
        struct StateLook {
            UINT image;
            std::string_view key;
        };
        // The seek is tested before the player's state, so that it shows whatever that state is
        // meanwhile. A state that is neither paused nor playing shows as stopped.
        const StateLook look =
            seeking && back                                       ? StateLook{IDB_ADOPLY_SEEK_PREV, "SEEK_PREV"}
            : seeking                                             ? StateLook{IDB_ADOPLY_SEEK_NEXT, "SEEK_NEXT"}
            : m_screen.m_playback.State() == MEDIA_PLAYER_PAUSED  ? StateLook{IDB_ADOPLY_PAUSE, "PAUSED"}
            : m_screen.m_playback.State() == MEDIA_PLAYER_PLAYING ? StateLook{IDB_ADOPLY_PLAY, "PLAYING"}
                                                                  : StateLook{IDB_ADOPLY_STOP, "STOPPED"};
        icon.SetNormalRes(look.image);
        icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", look.key));
    }
    if (redraw && m_screen.IsInFront())
        RedrawStateIcon();
}

// Sets the picture and text directly, bypassing the play state. For the next track that is picture
// 4133 with the text under `NEXT_MUSIC`.
void Console::ShowPassingState(UINT image, std::string_view key)
{
    CQV_Icon& icon = m_screen.m_parts->stateIcon;
    if (!icon.IsValid())
        return;
    icon.SetNormalRes(image);
    icon.SetText(g_pPubLangIni->ReadText("MEDIA_STATE", key));
    // `setImage` stays false, or the play state would at once replace what was just set. With key
    // focus, the text may still give way to a seek's or to the repeat mode's, while the picture
    // stays.
    UpdateStateIcon(/*redraw=*/true, /*setImage=*/false);
}

void Console::RedrawStateIcon()
{
    CQV_Icon& icon = m_screen.m_parts->stateIcon;
    if (qv::play::StateIconInConsole()) {
        icon.Update();
        return;
    }
    // Its text may have grown shorter: what it covered comes from the background.
    m_screen.RedrawArea(icon.GetRect());
}

// Gathers all that hangs on playing or not: the play button's picture, whether stop can be used,
// and the state icon.
void Console::UpdatePlayButtons(bool redraw)
{
    const bool playing = m_screen.m_playback.State() == MEDIA_PLAYER_PLAYING;
    // With touch the button shows what a press does; with keys alone, what plays.
    const bool showsAction = g_AppConfig.SUPPORT_TOUCH || g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    // True when both sides agree. Where the button shows the action, a playing song gives the
    // pause picture and a halted one the play picture; with keys alone it is the reverse, so a
    // playing song shows play.
    const bool pauseLook = playing == showsAction;
    // From here on the flag also covers being in front, so the calls below need no test of their
    // own.
    redraw = redraw && m_screen.IsInFront();
    if (CQV_Button* play = m_screen.m_parts->console[ADOPLY_BTN_PLAY].get()) {
        play->SetResource(ConsoleLook(pauseLook ? IDB_ADOPLY_PAUSE : IDB_ADOPLY_PLAY));
        if (redraw)
            play->Update();
    }
    if (CQV_Button* stop = m_screen.m_parts->console[ADOPLY_BTN_STOP].get()) {
        const bool stops = m_screen.m_playback.IsActive();
        // A disabled button cannot keep the keys' focus.
        if (!stops && g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE && stop->IsFocused())
            m_screen.m_parts->container.MoveFocus(1, true, redraw);
        // Comes after the focus has moved on, so that the keys are not left on a button that no
        // longer takes them.
        stop->Disable(!stops, redraw);
    }
    // With `setImage` true this also ends a passing state such as the next track's.
    UpdateStateIcon(redraw, true);
}

void Console::UpdateRepeatButton(bool redraw)
{
    if (CQV_Button* repeat = m_screen.m_parts->console[ADOPLY_BTN_REP_MODE].get()) {
        // Steps in twos from 4141, so mode 2 gives 4145 with 4146 as its lit picture. The limit of
        // 4 ends the range at 4149 and 4150, before the pictures of other controls.
        repeat->SetResource(ConsoleLook(IDB_ADOPLY_REPEAT_NONE
                                        + kPicturesPerState * std::min<UINT>(m_screen.m_playback.RepeatMode(), 4)));
        if (redraw && m_screen.IsInFront())
            repeat->Update();
    }
}

void Console::UpdateABButton(bool redraw)
{
    if (CQV_Button* ab = m_screen.m_parts->console[ADOPLY_BTN_ABRECITE].get()) {
        // Counts the same way from 4163: a state of 1 gives 4165 and, lit, 4166. The pictures must
        // therefore lie in the order of the state's values.
        ab->SetResource(ConsoleLook(IDB_ADOPLY_AB_NONE + kPicturesPerState * m_screen.m_playback.ABState()));
        if (redraw && m_screen.IsInFront())
            ab->Update();
    }
}

void Console::UpdateEqButton(bool redraw)
{
    // The style's number is padded to two digits to form the key, so style 3 reads the text under
    // `STYLE_03`.
    if (CQV_Button* eq = m_screen.m_parts->console[ADOPLY_BTN_EQ_SET].get())
        eq->SetText(g_AppLangIni.ReadText("ADO_EQ", qv::Format("STYLE_%02d", g_AdoPlySetting.EQ_STYLE)),
                    redraw && m_screen.IsInFront());
}

// Called with `seeking` true when a seek starts and with false when it ends, for the same
// direction both times, so that the button that was changed is the one put back.
void Console::ShowSeekLook(MEDIA_SEEK_DIRECTION direction, bool seeking, bool fromHold)
{
    const bool back = direction == MEDIA_SEEK_BACKWARD;
    const bool redraw = m_screen.IsInFront();
    if (CQV_Button* seek = m_screen.m_parts->console[back ? ADOPLY_BTN_SEEK_PREV : ADOPLY_BTN_SEEK_NEXT].get()) {
        // During a held seek the button's pictures are left as they are. The end always goes
        // through here and sets the normal look, however the seek began.
        if (!fromHold || !seeking) {
            const UINT image = back ? IDB_ADOPLY_SEEK_PREV : IDB_ADOPLY_SEEK_NEXT;
            seek->SetResource(seeking ? ConsoleLook(image + 1) : ConsoleLook(image));
            if (redraw)
                seek->Update();
        }
        // With a seek button for this direction, the skip button keeps its own picture.
        return;
    }
    // Without one, the skip button borrows the seek picture while the seek runs: seeking back
    // shows 4121 on the previous button, and its end brings back 4131. If neither button exists,
    // nothing changes.
    if (CQV_Button* skip = m_screen.m_parts->console[back ? ADOPLY_BTN_PREV_FILE : ADOPLY_BTN_NEXT_FILE].get()) {
        const UINT seekImage = back ? IDB_ADOPLY_SEEK_PREV : IDB_ADOPLY_SEEK_NEXT;
        const UINT ownImage = back ? IDB_ADOPLY_PREV : IDB_ADOPLY_NEXT;
        skip->SetResource(ConsoleLook(seeking ? seekImage : ownImage));
        if (redraw)
            skip->Update();
    }
}

} // namespace qv::play
