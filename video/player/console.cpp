// The console over the picture, the message boxes in it, and the screen's input.
#include "video/player/console.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "skeleton/program.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/player/menus.h"

#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/video_setting.h"

namespace {

bool TakesKeyFocus()
{
    // Decides whether buttons accept the focus, what the menu key does, and which picture the play
    // button shows.
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
}

/// The fit values whose button shows a picture of its own.
UINT FitImage(UINT fit)
{
    return fit == WIN_FIT_STRETCH       ? IDB_VDO_FIT_STRETCH
           : fit == WIN_FIT_KEEP_ASPECT ? IDB_VDO_FIT_KEEP_ASPECT
                                        : IDB_VDO_FIT_OTHER;
}

bool IsHeld(const MSG& msg)
{
    // A key-up with a count of 1 or more ends a hold. HandleInput then ends the seek instead of
    // treating the key as a short press.
    return msg.lParam >= 1;
}

} // namespace

namespace qv::video {

bool Console::IsBoxShown() const
{
    return m_dlg.m_MsgBoxArray.IsValid() && !m_dlg.m_MsgBoxArray.IsHidden();
}

// True while a console control has the focus or the number editor, the menu or the volume pop-up
// is open. A message box alone does not count.
bool Console::IsInUse() const
{
    const bool focused = m_dlg.m_Container.IsValid() && m_dlg.m_Container.HasControlFocused();
    const bool editing = m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden();
    const bool choosing = m_dlg.m_PopMenu.IsValid() && !m_dlg.m_PopMenu.IsHidden();
    return focused || editing || choosing || m_dlg.IsVolumePopUpShown();
}

// Restarts the countdown to hiding from its full value. ShowConsole and the input handlers call
// it, so the console stays while it is being used.
void Console::Rearm()
{
    m_dlg.m_uConsoleHideCD.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);
}

void Console::ShowUntilInput()
{
    ShowConsole();
    // ShowConsole can return without showing anything, so the hold is taken from what is really on
    // the screen. The next key or touch, or HideConsole, releases it.
    m_heldUntilInput = m_dlg.m_ConsoleOSD.IsShown();
}

bool Console::InitContainer()
{
    const auto& ui = g_VdoPlyUI.CONSOLE;
    // A layout without a console is not a failure: m_Container is never created here, which is why
    // other methods test IsValid before using it, but the volume is still set up.
    if (ui.CONSOLE_RECT.IsEmpty()) {
        qv::Log("CQV_VideoPlayerDlg::InitContainer: CONSOLE_RECT.cx/cy is 0!\r\n");
        if (!m_dlg.InitVolume())
            qv::Log("CQV_VideoPlayerDlg::InitContainer: the volume could not be made!\r\n");
        return true;
    }

    const CONTAINER_ADVPM look = qv::video::ConsoleLook(m_ConsoleBkgnd);
    UINT style = CONTAINER_NO_SCROLL | CONTAINER_OPAQUE_TO_TOUCH;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    // This is the one step whose failure fails the whole method. A missing button, label, time bar
    // or volume control leaves the rest working.
    if (!m_dlg.m_Container.Create(m_dlg.m_hWnd, {.rect = ui.CONSOLE_RECT.ToRect(), .style = style}, &look))
        return false;
    m_dlg.m_Container.AttachMessage(WM_VDOPLY_CONSOLE);

    // Rows without a place in the layout leave their pointer empty, so every later use of
    // m_pConsoleBtn has to allow for null.
    for (UINT row = 0; row < VDO_BTN_NUM; ++row)
        AddConsoleButton(static_cast<VDO_CONSOLE_BTN>(row));
    if (!m_dlg.m_pConsoleBtn[VDO_BTN_SEEK_PREV] || !m_dlg.m_pConsoleBtn[VDO_BTN_SEEK_NEXT]) {
        // Holding the file buttons seeks instead.
        const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
        for (const VDO_CONSOLE_BTN row : {VDO_BTN_PREV_FILE, VDO_BTN_NEXT_FILE}) {
            if (m_dlg.m_pConsoleBtn[row])
                m_dlg.m_pConsoleBtn[row]->SetTouchLongPressCount(firstDelay, interval);
        }
    } else if (!m_dlg.HasOtherFiles()) {
        // Reached only when both seek buttons exist. Without them the file buttons must stay
        // enabled even for a single file, because holding them is the way to seek.
        for (const auto& [row, face] : {std::pair{VDO_BTN_PREV_FILE, IDB_VDO_PREV_FILE_DISABLED},
                                        std::pair{VDO_BTN_NEXT_FILE, IDB_VDO_NEXT_FILE_DISABLED}}) {
            if (CQV_Button* button = m_dlg.m_pConsoleBtn[row].get()) {
                BUTTON_RES images{.module = g_hAppResDLL};
                CQV_Button::InitButtonResBy_CAP(images, s_ConsoleBtnResList[row]);
                images.disabled = face;
                button->SetResource(images);
                button->Disable(true);
            }
        }
    }
    UpdateSettingButtons(false);
    UpdatePlayButton(false);
    UpdateTimeButton(false);
    // The icon may stand in the console, on its background, instead of over the picture.
    if (m_dlg.m_StateIcon.IsValid() && g_VdoPlyUI.VDOPLY.STATE_ICON_FLAG[VDO_ICON_IN_CONSOLE]) {
        m_dlg.m_StateIcon.RegisterHdcCBFunc({}, {});
        // RedrawConsole draws the icon by itself only while this id is negative; once the
        // container has the icon, it draws it with the other controls.
        m_dlg.m_Container.AddControl(&m_dlg.m_StateIcon, CONTAINER_APPEND, &m_dlg.m_nStateIconCtnID);
    }

    const auto& labels = g_VdoPlyUI.VDOPLY;
    const auto addLabel = [&](CQV_Button& label, const QV_RECT& rect, QV_TXT_PARAM text, COLORREF color) {
        const BUTTON_RES none{.module = g_hAppResDLL};
        // An empty rectangle means the layout does not want the label, so it is skipped without a
        // message.
        if (rect.IsEmpty() || !label.Create(m_dlg.m_hWnd, {.rect = rect.ToRect()}, &none))
            return;
        label.DisableFocus();
        label.SetTextColor(color);
        label.SetTextFontSize(text.fontSize);
        m_dlg.m_Container.AddControl(&label);
    };
    addLabel(m_dlg.m_FileIdBtn, labels.FILE_ID_RECT, labels.FILE_ID_TXT_PARAM,
             CQV_Pub::GetSysColor(labels.FILE_ID_TXT_PARAM.color));
    addLabel(m_dlg.m_FileNameBtn, labels.FILE_NAME_RECT, labels.FILE_NAME_TXT_PARAM, labels.FILE_NAME_TXT_PARAM.color);
    if (!InitTimeProg())
        qv::Log("CQV_VideoPlayerDlg::InitContainer: the time bar could not be made!\r\n");
    if (!m_dlg.InitVolume())
        qv::Log("CQV_VideoPlayerDlg::InitContainer: the volume control could not be made!\r\n");
    return true;
}

void Console::AddConsoleButton(VDO_CONSOLE_BTN row)
{
    const QV_RECT place = g_VdoPlyUI.CONSOLE.BTN_RECT[row];
    // A negative x switches a button off just as an empty rectangle does.
    if (place.x < 0 || place.IsEmpty())
        return;
    BUTTON_RES images{.module = g_hAppResDLL};
    CQV_Button::InitButtonResBy_CAP(images, s_ConsoleBtnResList[row]);
    auto& button = m_dlg.m_pConsoleBtn[row];
    if (!CQV_Button::SafeNewPButton(button, m_dlg.m_hWnd, {.rect = place.ToRect()}, &images,
                                    s_ConsoleBtnResList[row].message))
        return;
    button->DisableFocus(!TakesKeyFocus());
    // A seek lasts as long as the finger or the OK key stays on its button, focused or not.
    if (row == VDO_BTN_SEEK_PREV || row == VDO_BTN_SEEK_NEXT)
        button->AlwaysSendFocusMsg();
    m_dlg.m_Container.AddControl(button.get(), CONTAINER_BY_LEFT);
}

bool Console::InitTimeProg()
{
    const auto& ui = g_VdoPlyUI.CONSOLE;
    // No rectangle means no time bar is wanted, which counts as success so that the caller logs
    // nothing.
    if (ui.TIME_PROG_RECT.IsEmpty())
        return true;
    const TIMEPROG_PARAM param{
        .rect = ui.TIME_PROG_RECT.ToRect(),
        .posTextRect = ui.PROG_POS_TXT_RECT.ToRect(),
        .durTextRect = ui.PROG_DUR_TXT_RECT.ToRect(),
        .barRect = ui.PROG_BKGND_RECT.ToRect(),
        .thumbSize = ui.PROG_BAR_SIZE,
        .trackHeight = ui.PROG_BAR_BKGND_CY,
        .margin = ui.PROG_BAR_MARGIN,
    };
    const TIMEPROG_RES images{.module = g_hAppResDLL,
                              .posTextBkgnd = IDB_VDO_PROG_TEXT,
                              .durTextBkgnd = IDB_VDO_PROG_TEXT,
                              .track = IDB_VDO_PROG_TRACK,
                              .fill = IDB_VDO_PROG_FILL,
                              .thumb = IDB_VDO_PROG_THUMB};
    if (!m_dlg.m_TimeProg.Create(m_dlg.m_hWnd, param, &images))
        return false;
    m_dlg.m_TimeProg.AttachMessage(WM_VDOPLY_TIME_PROG);
    m_dlg.m_TimeProg.SetTextColor(ui.POS_TXT_PARAM.color, ui.DUR_TXT_PARAM.color);
    m_dlg.m_TimeProg.SetTextFontSize(ui.POS_TXT_PARAM.fontSize, ui.DUR_TXT_PARAM.fontSize);
    m_dlg.m_TimeProg.AutoDsblSendMsg();
    m_dlg.m_TimeProg.DisableModify();
    return m_dlg.m_Container.AddControl(&m_dlg.m_TimeProg, CONTAINER_APPEND, &m_dlg.m_nTimeProgCtnID);
}

void Console::SetButtonImages(VDO_CONSOLE_BTN row, UINT normal, bool redraw)
{
    // The lit picture is taken to be the id after the normal one, so the image ids must stay in
    // pairs.
    SetButtonImages(row, normal, normal + 1, redraw);
}

void Console::SetButtonImages(VDO_CONSOLE_BTN row, UINT normal, UINT lit, bool redraw)
{
    CQV_Button* button = m_dlg.m_pConsoleBtn[row].get();
    if (button == nullptr)
        return;
    button->SetResource(normal, lit, lit);
    // The new images are kept even when nothing is drawn, so the next full redraw of the console
    // shows them.
    if (redraw && m_dlg.m_ConsoleOSD.IsValid() && !m_dlg.m_bConsoleDetached)
        button->Update();
}

void Console::UpdatePlayButton(bool redraw)
{
    // Where the button is pressed it shows what it will do; elsewhere it shows the state.
    const bool playing = m_dlg.m_nPlayState == MEDIA_PLAYER_PLAYING;
    const bool showsAction = TakesKeyFocus() || g_AppConfig.SUPPORT_TOUCH;
    // With showsAction, playing gives IDB_VDO_PAUSED and any other state IDB_VDO_PLAYING. Without
    // it the two are swapped: playing gives IDB_VDO_PLAYING.
    SetButtonImages(VDO_BTN_PLAY, playing == showsAction ? IDB_VDO_PAUSED : IDB_VDO_PLAYING, redraw);
    // Seek buttons and state icon depend on the play state too, so they are brought up to date
    // with the button.
    UpdateSeekButtons(redraw);
    m_dlg.UpdateStateIcon(redraw, true);
}

void Console::UpdateSettingButtons(bool redraw)
{
    SetButtonImages(VDO_BTN_RESIZE_WIN, FitImage(m_dlg.CurrentFitValue()), redraw);
    // Each mode has a pair of images, so mode 2 is 4 ids after the first. The remainder keeps a
    // stored value of 5 or more within the five pairs.
    SetButtonImages(VDO_BTN_REP_MODE, IDB_VDO_REPEAT_NONE + 2 * (g_VdoPlySetting.REPEAT_MODE % 5), redraw);
    // Switched-off subtitles win over the font size. Otherwise font ids 0, 1 and 2 pick offsets 0,
    // 2 and 4, and larger ids share the last pair.
    const UINT subtitle = !m_dlg.m_bSubtitleOn
                              ? IDB_VDO_SUBTITLE_OFF
                              : IDB_VDO_SUBTITLE_BIG + 2 * std::min<DWORD>(g_VdoPlySetting.EXT_SUBTITLE_FONT_ID, 2);
    SetButtonImages(VDO_BTN_SUBTTL_FNT, subtitle, redraw);
}

void Console::UpdateTimeButton(bool redraw)
{
    if (CQV_Button* button = m_dlg.m_pConsoleBtn[VDO_BTN_TIME_PLAY].get())
        button->Disable(!m_dlg.m_menus.TakesATime(), redraw);
}

void Console::UpdateSeekButtons(bool redraw)
{
    // A held button keeps its look until it is let go, wherever its seek has got to.
    if (m_dlg.m_seeking.Direction() != MEDIA_SEEK_NONE)
        return;
    for (const auto& [row, direction] :
         {std::pair{VDO_BTN_SEEK_PREV, MEDIA_SEEK_BACKWARD}, std::pair{VDO_BTN_SEEK_NEXT, MEDIA_SEEK_FORWARD}}) {
        CQV_Button* button = m_dlg.m_pConsoleBtn[row].get();
        // The button is touched only when its state really changes, so frequent calls do not
        // redraw it for nothing.
        if (const bool disable = !m_dlg.m_seeking.CanStart(direction); button && button->IsDisabled() != disable)
            button->Disable(disable, redraw);
    }
}

void Console::ShowPressedSetting()
{
    // The icon is refreshed only when a setting was changed from a focused console button; without
    // the focus there, nothing happens.
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG && m_dlg.m_Container.IsValid() && m_dlg.m_Container.HasControlFocused())
        m_dlg.UpdateStateIcon(/*redraw=*/true, /*showState=*/true);
}

// Where the keys can reach the buttons, the menu key takes the focus into the console and out again;
// the menu is then one of the buttons.
void Console::MoveKeyFocus()
{
    if (m_dlg.m_Container.HasControlFocused()) {
        // Leaving stores the focused control in m_nSavedFocus, so that the next press comes back
        // to the same button.
        m_dlg.m_Container.ChangeFocus(CQV_Container::kNoFocus, true, &m_nSavedFocus);
        return;
    }
    // When the saved control cannot take the focus, it moves on by one step instead.
    if (!m_dlg.m_Container.ChangeFocus(m_nSavedFocus))
        m_dlg.m_Container.MoveFocus(1);
    ShowConsole();
}

// Takes the focus out of the console but remembers it for MoveKeyFocus. HandleVolumeKey needs this
// when the volume bar comes up and must get the keys itself.
void Console::SetFocusAside()
{
    if (m_dlg.m_Container.IsValid() && m_dlg.m_Container.HasControlFocused())
        m_dlg.m_Container.ChangeFocus(CQV_Container::kNoFocus, true, &m_nSavedFocus);
}

void Console::ShowConsole(bool now)
{
    // The countdown restarts even if the console is already up, so calling this again prolongs its
    // stay.
    Rearm();
    if (!m_dlg.m_ConsoleOSD.IsValid() || m_dlg.m_ConsoleOSD.IsShown())
        return;
    // Unless subtitles are independent of the console, ShowExtSubtitleOSD(false) has to succeed
    // first; otherwise the console does not come up.
    if (g_VdoPlyUI.VDOPLY.SUBTITLE_FLAG != VDO_SUBTITLE_INDEPENDENT && !m_dlg.ShowExtSubtitleOSD(false))
        return;
    // Brought up to date before the overlay appears, so that it does not come up with an old time.
    // An immediate show skips this step.
    if (!now)
        m_dlg.UpdateTimeProg(true);
    UpdateSeekButtons(true);
    const POINT at{m_dlg.m_nConsoleX, m_dlg.m_nConsoleY};
    // A display that turns by itself takes the overlay as the screen is laid out, and turns it.
    if (CQV_DeviceAPI::TurnsOsdWithScreen(g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode])) {
        CQV_DeviceAPI::SetOsdParam(qv::video::kOsdStretched);
        // This path covers the whole screen size and shows at once, whatever now says. It returns
        // before the television checks below.
        m_dlg.m_ConsoleOSD.Show(RECT::At(at, {m_dlg.m_nScreenCx, m_dlg.m_nScreenCy}));
        return;
    }
    if (qv::video::ConsoleOffOnTv())
        return;
    // A width of 0 means that no special size was chosen; the immediate show then uses the
    // overlay's own bounds.
    SIZE size{};
    if (qv::video::HandlesTv() && qv::video::IsOnTv() && qv::video::TurnsThePanel()) {
        // The console of the turned player goes onto the television as a square.
        CQV_DeviceAPI::SetOsdParam(qv::video::kOsdSquare);
        const SIZE panel = g_PubUI.LCD.SIZE;
        // The shorter side is used for both: a panel of 800 x 480 gives 480 x 480.
        const LONG side = std::min(panel.cx, panel.cy);
        size = {side, side};
    }
    if (now)
        m_dlg.m_ConsoleOSD.Show(RECT::At(at, size.cx != 0 ? size : m_dlg.m_ConsoleOSD.Bounds().Size()));
    else
        m_dlg.m_ConsoleOSD.Show(true, at.x, at.y, size.cx, size.cy);
}

void Console::HidePopUps()
{
    // All three states are read before anything is hidden, since they decide at the end whether
    // one redraw of the console is needed. Message boxes are left alone.
    const bool editing = m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden();
    const bool choosing = m_dlg.m_PopMenu.IsValid() && !m_dlg.m_PopMenu.IsHidden();
    const bool adjusting = m_dlg.IsVolumePopUpShown();
    if (editing)
        m_dlg.m_EditNum.Hide(true);
    if (choosing)
        m_dlg.m_PopMenu.Hide(/*hide=*/true, /*redraw=*/false);
    if (adjusting)
        m_dlg.m_Volume.Hide(true);
    if (editing || choosing || adjusting)
        RedrawConsole();
}

void Console::RedrawConsole()
{
    if (!m_dlg.m_ConsoleOSD.IsValid() || m_dlg.m_bConsoleDetached)
        return;
    // Drawn from back to front: the cleared surface, the frame, the controls, the icon, then the
    // pop-ups. Another order would cover what belongs in front.
    m_dlg.m_ConsoleOSD.Clean();
    if (m_dlg.DrawsFrameInConsole())
        m_dlg.m_Window.Update(m_dlg.m_ConsoleOSD.GetHDC());
    if (m_dlg.m_Container.IsValid())
        m_dlg.m_Container.Update(m_dlg.m_ConsoleOSD.GetHDC());
    if (m_dlg.m_StateIcon.IsValid() && !m_dlg.m_StateIcon.IsHidden() && m_dlg.m_nStateIconCtnID < 0)
        m_dlg.m_StateIcon.Update();
    // The controls were drawn over whatever stands in front of them.
    RedrawPopUps();
}

void Console::RedrawPopUps()
{
    // What is drawn last lies on top: the menu over the number editor, and that over the message
    // box.
    if (IsBoxShown())
        m_dlg.m_MsgBoxArray.Update();
    if (m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden())
        m_dlg.m_EditNum.Update();
    if (m_dlg.m_PopMenu.IsValid() && !m_dlg.m_PopMenu.IsHidden())
        m_dlg.m_PopMenu.Update();
}

// Returns whether the console was on the screen until now. Pop-ups and focus are cleared in either
// case, so a false result does not mean that nothing was done.
bool Console::FadeConsoleAway(bool now)
{
    HidePopUps();
    // A bar that stands in the console folds away with it.
    if (m_dlg.m_Volume.IsValid() && !m_dlg.m_Volume.IsSuppressible())
        m_dlg.m_Volume.HideVolumeBar(true);
    // The focus is remembered here as well, so the menu key finds its button again after the
    // console has been away.
    if (m_dlg.m_Container.IsValid() && m_dlg.m_Container.HasControlFocused())
        m_dlg.m_Container.ChangeFocus(CQV_Container::kNoFocus, false, &m_nSavedFocus);
    if (!m_dlg.m_ConsoleOSD.IsShown())
        return false;
    if (now)
        m_dlg.m_ConsoleOSD.Hide();
    else
        m_dlg.m_ConsoleOSD.Show(false);
    // What the buttons drew went with the overlay.
    if (m_dlg.m_Container.IsValid())
        m_dlg.m_Container.PaintedNowhere();
    return true;
}

void Console::HideConsole(bool now)
{
    // The hold and the waiting tap are dropped even if the message box check below then keeps the
    // console up.
    m_heldUntilInput = false;
    // A tap still waiting to be told from a double tap must not bring back what was hidden since.
    m_dlg.m_bShowOnDblClickTimer = false;
    // Message boxes are drawn in the console's overlay and would vanish with it. Only an immediate
    // hide goes ahead while one is shown.
    if (!now && IsBoxShown())
        return;
    // Subtitles that gave way come back only if the console was really there to be taken away.
    if (FadeConsoleAway(now) && g_VdoPlyUI.VDOPLY.SUBTITLE_FLAG == VDO_SUBTITLE_GIVES_WAY)
        m_dlg.ShowExtSubtitleOSD(true);
}

void Console::ShowMsgBox(UINT id, std::u16string_view text, UINT mode, bool unique)
{
    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        return;
    const int frameBottom = m_dlg.m_Window.GetWinBottom();
    const int boxHeight = g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE.cy;
    const QV_RECT& console = g_VdoPlyUI.CONSOLE.CONSOLE_RECT;
    int top = g_VdoPlyUI.VDOPLY.MSGBOX_Y;
    // A negative MSGBOX_Y asks for the middle between frame and console: with the console at 400,
    // the frame's bottom at 40 and a box height of 200, top is 120. Without a console the screen's
    // height stands in for its top.
    if (top < 0)
        top = std::max(0, ((console.IsEmpty() ? m_dlg.m_nScreenCy : console.y) + frameBottom - boxHeight) / 2);
    if (!m_dlg.m_MsgBoxArray.IsValid()) {
        if (!m_dlg.m_MsgBoxArray.Create(m_dlg.m_hWnd, nullptr, m_dlg.m_nScreenCx, top))
            return;
        m_dlg.m_MsgBoxArray.AttachMessage(WM_VDOPLY_MSGBOX);
        // The boxes draw into the console's overlay, whose HDC is fetched anew through this
        // callback. It holds this, so the Console must outlive the callback's use.
        m_dlg.m_MsgBoxArray.RegisterHdcCBFunc([this] { return m_dlg.m_ConsoleOSD.GetHDC(); }, [](HDC) {});
        m_dlg.m_MsgBoxArray.Hide(true);
    }
    // If the array does not take the entry, the method ends before anything on the screen changes.
    if (!m_dlg.m_MsgBoxArray.PushMsgBoxInfo({id, std::u16string(text), mode}, unique))
        return;
    // A long text makes the box taller; it stays on the screen.
    const int height = CQV_MsgBox::CalcSize(mode, text).cy;
    // The question about resuming is centred on the screen and ignores the configured position.
    if (id == VDO_MSGBOX_RESUME)
        top = (m_dlg.m_nScreenCy - boxHeight) / 2;
    // On a screen 480 high, a box of 300 wanted at 200 goes to 180. One taller than the screen
    // starts at 0, so its beginning stays visible.
    m_dlg.m_MsgBoxArray.MoveTo(std::max(0, std::min(top, m_dlg.m_nScreenCy - height)));
    // Pop-ups go first because hiding them redraws the console, and the box must be painted after
    // that.
    HidePopUps();
    m_dlg.m_MsgBoxArray.Hide(false);
    m_dlg.m_MsgBoxArray.Update();
    ShowConsole();
}

void Console::OnMsgBoxNotify(LPARAM button, bool startsFile)
{
    // The answer is worked out before the box is taken off the array, which then yields the id
    // that tells what the answer was about.
    const int answer = m_dlg.m_MsgBoxArray.GetRetValByButton(button);
    MSGBOX_INFO box;
    if (!m_dlg.m_MsgBoxArray.PopMsgBoxInfo(box))
        return;

    // Counted after the pop, so an unsupported file moves on or closes the screen only when no
    // other box is still waiting to be read.
    const bool last = m_dlg.m_MsgBoxArray.GetMsgBoxCount() == 0;
    if ((box.id == VDO_MSGBOX_UNSUPPORTED_FILE || box.id == VDO_MSGBOX_UNSUPPORTED_ASK) && last) {
        CQV_Pub::PrintToLogFile(APP_ID_VDOPLY, "CQV_VideoPlayerDlg::Exit because MSGBOX_UNSUPPORTED_FILE!\r\n");
        // Only a yes to the asking variant goes on to the next file; the plain message and any
        // other answer close the screen.
        if (box.id == VDO_MSGBOX_UNSUPPORTED_ASK && answer == IDYES)
            m_dlg.PostMessage(WM_VDOPLY_NEXT_FILE, CTL_NOTIFY_CLICK, 1);
        else
            m_dlg.PostClose();
    }
    // This must come before PlayFromFile at the end, so that a refused resume starts from the
    // beginning.
    if (box.id == VDO_MSGBOX_RESUME && answer != IDYES)
        m_dlg.m_uResumePos = 0;
    if (box.id == VDO_MSGBOX_ALARM)
        m_dlg.m_AlarmSound.StopPlay();
    if (box.id == VDO_MSGBOX_USB) {
        qv::Log("CQV_UsbAttach::End by %d!\r\n", answer);
        if (answer == IDYES) {
            // Playback is stopped before the USB connection is announced. Any answer but yes
            // switches the USB function off instead.
            m_dlg.m_playback.OnStop(1);
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else {
            CQV_DeviceAPI::EnableUSBFunction(false);
        }
    }

    // The box has left a hole in the console.
    if (m_dlg.m_MsgBoxArray.ShowNextMsgBox() < 0)
        RedrawConsole();
    // With startsFile set, the file starts only now, when the answer has settled m_uResumePos.
    if (box.id == VDO_MSGBOX_RESUME && startsFile)
        m_dlg.m_playback.PlayFromFile();
}

MSG Console::InOverlay(MSG msg) const
{
    // Touches arrive in screen coordinates, while the controls count from the overlay's corner:
    // with the console at 0, 400 a touch at 100, 420 becomes 100, 20. Only the copy is shifted, so
    // the caller's message stays usable for other handlers.
    if (PUB_IsTouchMessage(msg))
        msg.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - POINT{m_dlg.m_nConsoleX, m_dlg.m_nConsoleY});
    return msg;
}

// Gives whatever stands in front of the console the first chance at a message. True means that it
// is used up and must go no further.
bool Console::HandlePopUps(MSG& msg)
{
    if (!m_dlg.m_ConsoleOSD.IsShown())
        return false;
    MSG shifted = InOverlay(msg);
    // A box or the number editor blocks what lies behind it. User input that neither takes is
    // swallowed, while other messages go on.
    if (IsBoxShown() || (m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden())) {
        if ((IsBoxShown() && m_dlg.m_MsgBoxArray.PreTranslateMessage(shifted))
            || (m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden()
                && m_dlg.m_EditNum.PreTranslateMessage(shifted))) {
            Rearm();
            return true;
        }
        return PUB_IsUserMessage(msg);
    }
    if (!m_dlg.m_PopMenu.IsValid() || m_dlg.m_PopMenu.IsHidden())
        return false;
    const bool leavesLevel = msg.wParam == APP_KEY_ESC && m_dlg.m_PopMenu.GetCurLevelNum() > 1;
    // On the menu's first level both halves of the key are taken and the release closes the menu.
    // A key-down let through would reach HandleKeyDown, which posts an exit or close. Deeper in
    // the menu the key goes to the menu itself.
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC && !leavesLevel) {
        if (msg.message == WM_KEYUP)
            HidePopUps();
        return true;
    }
    if (m_dlg.m_PopMenu.PreTranslateMessage(shifted)) {
        Rearm();
        return true;
    }
    // A finger lifted outside the menu closes it. Touches are swallowed either way, so they do not
    // also work the buttons behind.
    if (msg.message == WM_LBUTTONUP && !m_dlg.m_PopMenu.PtInPopMenu(PointFromLParam(shifted.lParam)))
        HidePopUps();
    return msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP;
}

bool Console::HandleVolumeKey(const MSG& msg)
{
    const KEY_TRANS_PARAM& keys = Core_GetParam().KeyTrans;
    const bool keyDown = msg.message == WM_KEYDOWN;
    // A television may take these keys for chapters; on a composite output without our switching the
    // direction keys are still volume keys where the board has no left and right.
    const bool onHandledTv = qv::video::HandlesTv() && qv::video::IsOnTv();
    if (keyDown && onHandledTv && keys.TVOUT_VOLUME_CHAPTER)
        return false;
    WPARAM key = msg.wParam;
    // On a device without left and right keys, the keys are translated while the bar is up, before
    // the volume sees them.
    if (keys.NO_LEFTRIGHT_KEY && m_dlg.IsVolumePopUpShown())
        key = CQV_Volume::PreTranslateVolumeKeyIfNoLeftRight(key);
    // Must be read before the volume handles the key, as that may bring up the bar; only a bar
    // that has just appeared takes the focus away.
    const bool wasShown = m_dlg.IsVolumePopUpShown();
    if (!m_dlg.m_Volume.HandleVolumeKey(key, keyDown, true, !m_dlg.m_ConsoleOSD.IsShown()))
        return false;
    // The bar that comes up holds the keys.
    if (!wasShown && m_dlg.IsVolumePopUpShown())
        SetFocusAside();
    ShowConsole();
    return true;
}

bool Console::HandleKeyDown(const MSG& msg)
{
    Rearm();
    if (HandleVolumeKey(msg))
        return true;
    // Only a count of exactly 1 starts a seek. A first press does nothing here and is decided on
    // release, and later repeats do not start another seek.
    const bool held = msg.lParam == 1;
    switch (msg.wParam) {
    case APP_KEY_UP:
    case APP_KEY_LEFT:
    case APP_KEY_REWIND:
        // A seek already running is not started again, and the console comes up only if StartSeek
        // succeeds.
        if (held && m_dlg.m_seeking.Direction() == MEDIA_SEEK_NONE
            && m_dlg.m_seeking.StartSeek(MEDIA_SEEK_BACKWARD, Seeking::Focus::ToSeekButton))
            ShowConsole();
        return true;
    case APP_KEY_DOWN:
    case APP_KEY_RIGHT:
    case APP_KEY_FORWARD:
        if (held && m_dlg.m_seeking.Direction() == MEDIA_SEEK_NONE
            && m_dlg.m_seeking.StartSeek(MEDIA_SEEK_FORWARD, Seeking::Focus::ToSeekButton))
            ShowConsole();
        return true;
    case APP_KEY_ESC:
        m_dlg.PostMessage(m_dlg.m_tvOut.LeavesTvByBackKey() ? WM_PUB_TVOUT_EXIT : WM_PUB_CLOSE_WND);
        return true;
    case APP_KEY_VOLUME_DIALOG:
        m_dlg.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
        return true;
    case APP_KEY_LOCKED:
        ShowConsole();
        return true;
    default:
        return true;
    }
}

// Gets short presses only, because HandleInput has already used up the release of a held key. So
// the direction keys change the file here, while holding them seeks.
bool Console::HandleKeyUp(const MSG& msg)
{
    Rearm();
    if (HandleVolumeKey(msg))
        return true;
    const auto& keys = g_AppConfig.KEY_MAPPING;
    // The configured keys are compared before the switch, so a key set as play or menu loses its
    // fixed meaning below.
    if (msg.wParam == keys.PLAY_KEY) {
        m_dlg.PostMessage(WM_VDOPLY_PLAY);
        return true;
    }
    if (msg.wParam == keys.POPMENU_KEY) {
        // With focusable buttons this moves the focus. Otherwise the menu opens if the console is
        // up or the setting allows it, and if not, the press only shows the console.
        if (TakesKeyFocus() && m_dlg.m_Container.IsValid())
            MoveKeyFocus();
        else if (m_dlg.m_ConsoleOSD.IsShown() || g_PubUI.OSD.POPMENU_WITH_OSD)
            m_dlg.PostMessage(WM_PUB_POP_MENU);
        else
            ShowConsole();
        return true;
    }
    switch (msg.wParam) {
    case APP_KEY_UP:
    case APP_KEY_LEFT:
    case APP_KEY_PREV:
        m_dlg.PostMessage(WM_VDOPLY_PREV_FILE);
        return true;
    case APP_KEY_DOWN:
    case APP_KEY_RIGHT:
    case APP_KEY_NEXT:
        m_dlg.PostMessage(WM_VDOPLY_NEXT_FILE);
        return true;
    case APP_KEY_ESC:
        if (m_dlg.m_PopMenu.IsValid() && !m_dlg.m_PopMenu.IsHidden())
            HidePopUps();
        else if (g_PubUI.OSD.HIDE_OSD_BY_ESC && m_dlg.m_ConsoleOSD.IsShown())
            HideConsole();
        else
            m_dlg.PostMessage(m_dlg.m_tvOut.LeavesTvByBackKey() ? WM_PUB_TVOUT_EXIT : WM_PUB_CLOSE_WND);
        return true;
    case APP_KEY_VOLUME_DIALOG:
        m_dlg.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
        return true;
    case APP_KEY_SUBTITLE_COLOR:
        m_dlg.PostMessage(WM_VDOPLY_SUBTITLE_COLOR);
        return true;
    case APP_KEY_SUBTITLE:
        m_dlg.m_menus.NextSubtitleTrack();
        return true;
    case APP_KEY_AUDIO_TRACK:
        m_dlg.m_menus.NextAudioTrack();
        return true;
    case APP_KEY_LOCKED:
        ShowConsole();
        return true;
    default:
        return true;
    }
}

bool Console::HandleConsoleTouch(MSG& msg)
{
    // The container's own message is let in even when the console is hidden; touches then are not.
    if (!m_dlg.m_ConsoleOSD.IsShown() && msg.message != WM_VDOPLY_CONSOLE)
        return false;
    if (!m_dlg.m_Container.IsValid())
        return false;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)
        Rearm();
    MSG shifted = InOverlay(msg);
    // Only a lifted finger can count as outside, so pressing or dragging beside the console does
    // not hide it.
    const bool outside = msg.message == WM_LBUTTONUP
                         && !g_VdoPlyUI.CONSOLE.CONSOLE_RECT.ToRect().Contains(PointFromLParam(shifted.lParam));
    // The container is asked first even for a finger lifted outside, so a control that takes the
    // message keeps the console up.
    if (m_dlg.m_Container.PreTranslateMessage(shifted))
        return true;
    if (!outside)
        return false;
    HideConsole();
    m_dlg.m_bShowOnDblClickTimer = false;
    return true;
}

// Passes a message down a chain in which the first handler to return true ends it: television
// keys, a held key's release, volume, pop-ups, frame, focused button, plain keys, double tap,
// console touches, and last the bare picture. What lies in front must stay ahead of what it
// covers.
bool Console::HandleInput(MSG& msg)
{
    if (PUB_IsKeyMessage(msg) || PUB_IsTouchMessage(msg))
        m_heldUntilInput = false;
    if (m_dlg.m_tvOut.HandleTvKeys(msg))
        return true;
    // Has to come before HandleKeyUp, which would take the release of a held direction key as a
    // wish for another file.
    if (msg.message == WM_KEYUP && IsHeld(msg)) {
        m_dlg.m_seeking.EndSeek(Seeking::End::Apply);
        return true;
    }
    // Does not return: the alarm's message goes on through the handlers below.
    if (msg.message == WM_PUB_ALARM_TONE_NOTIFY && m_dlg.m_AlarmSound.IsRunning())
        m_dlg.m_AlarmSound.HandleMessage();
    if (m_dlg.m_ConsoleOSD.IsShown() && m_dlg.HandleVolume(msg))
        return true;
    if (HandlePopUps(msg))
        return true;
    // Top bar updates reach the frame even while the console is hidden. They are not the user's
    // doing, so they do not restart the countdown.
    if ((m_dlg.m_ConsoleOSD.IsShown() || msg.message == WM_PUB_TOPBAR_UPDATE)) {
        MSG shifted = InOverlay(msg);
        if (m_dlg.m_Window.PreTranslateMessage(shifted)) {
            if (msg.message != WM_PUB_TOPBAR_UPDATE)
                Rearm();
            return true;
        }
    }
    // The focused button gets keys before HandleKeyDown and HandleKeyUp, so keys it uses do not
    // also seek or change the file.
    if (TakesKeyFocus() && m_dlg.m_ConsoleOSD.IsShown() && m_dlg.m_Container.IsValid()
        && m_dlg.m_Container.HasControlFocused() && PUB_IsKeyMessage(msg) && m_dlg.m_Container.HandleKeyMessage(msg)) {
        Rearm();
        m_dlg.UpdateStateIcon(/*redraw=*/true, /*showState=*/true);
        return true;
    }
    if (msg.message == WM_KEYDOWN)
        return HandleKeyDown(msg);
    if (msg.message == WM_KEYUP)
        return HandleKeyUp(msg);

    // The second press of a double tap, armed by the first one below. It is tested before the
    // console's touch handling, which could otherwise take the press.
    if (msg.message == WM_LBUTTONDOWN && m_dlg.m_bDblClickArmed
        && CQV_Gesture::GetGestureDblClick() == GESTURE_DBLCLICK) {
        qv::Log("------CQV_VideoPlayerDlg::WM_LBUTTONDBLCLK!------\r\n");
        // Disarmed at once, so a third quick tap starts a new pair instead of switching again.
        m_dlg.m_bDblClickArmed = false;
        Rearm();
        HideConsole();
        // Any fit other than stretch becomes stretch, and stretch becomes shrink, so repeated
        // double taps go back and forth between the two.
        m_dlg.PostMessage(WM_VDOPLY_FIT_MODE, CTL_NOTIFY_CHANGED,
                          m_dlg.CurrentFitValue() != WIN_FIT_STRETCH ? WIN_FIT_STRETCH : WIN_FIT_SHRINK);
        return true;
    }
    if (HandleConsoleTouch(msg))
        return true;
    if (PUB_IsKeyMessage(msg))
        return true;

    switch (msg.message) {
    case WM_LBUTTONDOWN:
        Rearm();
        if (g_VdoPlyUI.VDOPLY.SUPPORT_DBL_CLICK) {
            // The timer runs for the longest delay that still makes a double tap, so it does not
            // give up on a second tap that could count.
            m_dlg.SetTimer(kDoubleTapTimer, g_pCoreUI->GESTURE.DBLCLK_DELAY_MS[CORE_UI::Gesture::kLongestDoubleTap]);
            m_dlg.m_bDblClickArmed = true;
            m_dlg.m_bShowOnDblClickTimer = true;
        }
        return true;
    case WM_MOUSEMOVE:
        Rearm();
        return true;
    case WM_LBUTTONUP:
        Rearm();
        // A tap that has just hidden the console does not get here, since HandleConsoleTouch used
        // it up; otherwise the same tap would bring it back.
        if (!m_dlg.m_ConsoleOSD.IsShown())
            ShowConsole();
        return true;
    default:
        return false;
    }
}

} // namespace qv::video
