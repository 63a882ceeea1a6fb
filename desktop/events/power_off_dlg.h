// Plays the power-off animation and then switches the device off, whatever goes wrong on the way.
// The animation is a video, a GIF, a sequence of pictures, or one picture over a text with growing dots.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/graphics/gif89a_show.h"
#include "core/util/countdown.h"

#include <vector>

class CQV_PowerOffDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_PowerOffDlg";

    /// How often the time before the shutdown is counted down.
    static constexpr DWORD kTickMs = 200;
    /// That time as it starts: the device shuts down at the first tick that finds no more than a tick left,
    /// and a time of 0 at the first tick.
    static qv::Countdown ShutDownWait(DWORD ms);

    explicit CQV_PowerOffDlg(HWND parent);
    ~CQV_PowerOffDlg() override { StopAnimation(); }

private:
    [[nodiscard]] bool InitControls() override;
    // The animation draws by itself, and takes no input.
    void Draw(HDC) override {}
    void EraseBkgnd() override {}
    bool HandleMessage(MSG& msg) override { return PUB_IsUserMessage(msg); }
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    void OnBeginAnimation();
    void ChooseFiles();
    bool Play(const std::u16string& path);
    bool PlayVideo(std::u16string_view path);
    bool PlayGif(std::u16string_view path);
    bool DrawStaticImage(std::u16string_view path) const;
    bool StartWorker(bool (CQV_PowerOffDlg::*playOnce)());
    void StopAnimation();
    void ShutDown();

    // One round, on the worker. False when it was stopped.
    bool PlaySequence();
    bool PlayDots();

    std::vector<std::u16string> m_files;
    std::u16string m_text;
    /// Until the device shuts down; stopped: until the animation ends.
    qv::Countdown m_shutDownIn;
    bool m_textDrawn = false;
    bool m_playsVideo = false;
    bool m_shutDown = false;
    std::atomic<bool> m_decodeReady = false;
    std::atomic<bool> m_displayReady = false;
    CQV_Gif89aShow m_gif;
    qv::Worker m_worker;
};
