// The desktop's window: other programs post it their requests, and the drivers their events.
//
// The dialog itself only starts up, erases and routes input. The work is done by its parts, each of
// which holds a reference to the dialog, binds its own messages with On() when it is made, and reaches
// the others through the public members below.
#pragma once

#include "apppub/frame/dialog.h"
#include "platform/kernel/handle.h"

class CQV_DsktpMainMenu;
class CQV_DsktpTool;

namespace qv::desktop {

class BatteryWatch;
class Bitmaps;
class DeviceThread;
class DialogRequests;
class DiskWatch;
class Drag;
class Events;
class Launcher;
class Menus;
class PlayerBar;
class RecentItems;
class ShelfSlide;
class Timers;
class View;

/// What more than one part needs to know.
struct State {
    /// The desktop is being built, or the display switched: an erase draws nothing.
    bool initializing = false;
    /// From the start of a program or dialog to the erase after its end; keys and touches are ignored.
    bool appRunning = false;
    /// The power-on phase is over: see CQV_DsktpDlg::PowerOnInit.
    std::atomic<bool> desktopShown = false;
    std::atomic<bool> devicesLoaded = false;
    /// Start-up has scheduled something that the charge screen must not get in the way of.
    bool startAppPending = false;
    /// That something is a program.
    bool startAppAtBoot = false;
    /// The public settings were missing at start-up.
    bool upgradePending = false;
    /// Files changed since the allocation table was last saved.
    WORD fatChangeCount = 0;
};

} // namespace qv::desktop

class CQV_DsktpDlg : public qv::Dialog {
public:
    CQV_DsktpDlg();
    ~CQV_DsktpDlg() override;

    /// Ends the power-on phase. The first drawing does this, unless the charge screen came before it.
    void PowerOnInit();
    /// Rebuilds everything after a change of skin or display, and ends State::initializing.
    void ReInitDesktop();
    /// What happens whenever the desktop comes back to the front. To only draw, see View::Draw.
    void OnEraseBkgnd() override;
    /// For the view: puts its drawing on the screen, with a slide when a dialog has just closed.
    void Present() { EraseBkgnd(); }

    /// Before a program or a dialog covers the desktop: freezes the top bar and ignores input.
    void BeginApp();
    /// Undoes that when nothing was started after all.
    void CancelApp();

    /// For a request that has just arrived and needs the desktop in front. It arrives again with
    /// kAlreadyInFront or, after a return home that stops or pauses background play, with kBackInFront.
    void RepeatInFront(UINT message, WPARAM wParam, BKGND_PLAY_OPER play = BKGND_PLAY_STOP);
    bool HasRequestWaiting() const { return m_waitingRequest.has_value(); }

    /// Saves the file allocation table if files have changed.
    void FlushFileChanges();

    /// Binds a message to a method of a part.
    template <typename Part, typename... Arguments>
    void On(UINT message, Part* part, void (Part::*method)(Arguments...))
    {
        On(message, [part, method](Arguments... arguments) { (part->*method)(arguments...); });
    }
    using Dialog::On;

    bool PreTranslateMessage(MSG& msg) override;

    qv::desktop::State state;

    const std::unique_ptr<qv::desktop::Bitmaps> bitmaps;
    const std::unique_ptr<qv::desktop::RecentItems> recent;
    const std::unique_ptr<CQV_DsktpMainMenu> mainMenu;
    const std::unique_ptr<CQV_DsktpTool> tool;
    const std::unique_ptr<qv::desktop::PlayerBar> player;
    const std::unique_ptr<qv::desktop::View> view;
    const std::unique_ptr<qv::desktop::Drag> drag;
    const std::unique_ptr<qv::desktop::ShelfSlide> shelf;
    const std::unique_ptr<qv::desktop::Menus> menus;
    const std::unique_ptr<qv::desktop::Launcher> launcher;
    const std::unique_ptr<qv::desktop::DialogRequests> requests;
    const std::unique_ptr<qv::desktop::BatteryWatch> battery;
    const std::unique_ptr<qv::desktop::DiskWatch> disks;
    const std::unique_ptr<qv::desktop::Timers> timers;
    const std::unique_ptr<qv::desktop::Events> events;

private:
    struct Request {
        UINT message = 0;
        WPARAM wParam = 0;
    };

    // dsktp_dlg.cpp
    bool OnInitDialog() override;
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool InitDesktop(bool again);
    void ScheduleStartUp();
    void ReleaseDesktopUi();
    void Draw(HDC dc) override;

    // dsktp_input.cpp
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    bool HandleKey(const MSG& msg);
    bool HandleVolumeKey(UINT key, bool released);
    bool HandleSpecialAppKey(UINT key, bool released);
    bool FollowPen(const MSG& msg);
    bool HandleFreeTouch(const MSG& msg);

    std::optional<Request> m_waitingRequest;
    /// Keeps kErasedEvent in existence.
    qv::UniqueHandle m_erased;
    std::unique_ptr<qv::desktop::DeviceThread> m_deviceThread;
};
