// A program that plays media, and hears and sees what comes of it.
#pragma once

#include "apppub/media/media_api.h"
#include "apppub/testing/app_test.h"
#include "host/simulator/fixture/media.h"
#include "platform/sound/meter.h"
#include "platform/sound/mixer.h"
#include "platform/sound/wave_out.h"

namespace qv {

// Gives each test a window that collects messages, helpers that play into it, and measurements of
// the mixed sound. A test derived from it starts a playback with PlayAudio or PlayVideo and then
// follows it with WaitForEnd, Position or the sound helpers.
class MediaTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window = std::make_unique<Listener>();
        // Full volume on both channels, so that the levels measured do not depend on an earlier
        // setting.
        waveOutSetVolume(UINT32_MAX);
    }
    // Also ends a playback that a failed test left running.
    void TearDown() override { MediaLib_UnLoad(true); }

    HWND Window() const { return window->GetSafeHwnd(); }
    MEDIA_ERROR_TYPE PlayAudio(std::u16string_view path)
    {
        return CQV_AudioAPI::PlayFromFile(Window(), MediaLib_NotifyMessage(), path, info);
    }
    MEDIA_ERROR_TYPE PlayVideo(std::u16string_view path)
    {
        return CQV_VideoAPI::PlayFromFile(Window(), MediaLib_NotifyMessage(), path, info);
    }

    static DWORD Position()
    {
        DWORD position = 0;
        EXPECT_TRUE(CQV_AudioAPI::GetCurrentPosition(position));
        return position;
    }

    /// Answers each message as a player does, and gives the notice that ends the playback.
    NTDV_NOTIFY WaitForEnd()
    {
        NTDV_NOTIFY end = NTDV_NOTIFY_NONE;
        EXPECT_TRUE(device.WaitUntil([&] {
            for (const Listener::Heard& heard : window->Take()) {
                // Each engine message fetches one notice. Others than the two final ones, such as
                // NTDV_NOTIFY_VIDEO_DISPLAY_READY, are used up and passed over.
                const auto notice = heard.message == MediaLib_NotifyMessage() ? CQV_AudioAPI::GetNotify() : end;
                if (notice == NTDV_NOTIFY_PLAY_COMPLETE || notice == NTDV_NOTIFY_PLAY_FAIL)
                    end = notice;
            }
            return end != NTDV_NOTIFY_NONE;
        }));
        // Still NTDV_NOTIFY_NONE if the wait ran out, which has then been recorded as a failure.
        return end;
    }

    // The last 200 ms, a window that moves on with each call.
    static std::vector<SoundFrame> JustHeard() { return platform::HeardSince(CurrentFrame() - FramesIn(200)); }
    testing::AssertionResult WaitForPitch(int hertz)
    {
        return device.WaitUntil([=] { return platform::LevelAt(JustHeard(), hertz) > 4000; });
    }
    /// It does not count the gaps that a busy host may leave.
    static std::int64_t MillisecondsHeardSince(FrameCount start)
    {
        // Counts the frames whose left sample is not zero, so silence adds nothing to the result.
        return MillisecondsOf(std::ranges::count_if(platform::HeardSince(start), &SoundFrame::left));
    }
    bool OutputIsOn() { return device.Get("earphone-switch") == "1"; }

    std::unique_ptr<Listener> window;
    NTDV_FILEINFO info;
};

} // namespace qv
