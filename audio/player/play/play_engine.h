// What the play screen asks of the media engine. The screen plays through CQV_AudioAPI; the rules of
// playback only see this, so that they can run against an engine of a test's own.
#pragma once

#include "apppub/media/media_api.h"

#include <string_view>

class PlayEngine {
public:
    virtual ~PlayEngine() = default;

    /// Stops what plays and starts the file; MEDIA_ERROR_NONE when it plays.
    virtual MEDIA_ERROR_TYPE Open(std::u16string_view path, NTDV_FILEINFO& info) = 0;
    virtual bool Pause() = 0;
    virtual bool Resume() = 0;
    virtual bool Stop() = 0;
    virtual bool GetPosition(DWORD& position) = 0;
    virtual bool SetPosition(DWORD position) = 0;
    /// Five band values.
    virtual void SetEqualizer(const NTDV_EQPARAM& bands) = 0;
    /// Between two tries of a seek that the engine refused.
    virtual void Rest(DWORD ms) = 0;
};

/// The device's own engine. It reports the end of a track with `message` to `window`.
class AudioApiEngine final : public PlayEngine {
public:
    void SetWindow(HWND window, UINT message)
    {
        m_window = window;
        m_message = message;
    }

    MEDIA_ERROR_TYPE Open(std::u16string_view path, NTDV_FILEINFO& info) override;
    bool Pause() override { return CQV_AudioAPI::Pause(); }
    bool Resume() override { return CQV_AudioAPI::Resume(); }
    bool Stop() override { return CQV_AudioAPI::Stop(); }
    bool GetPosition(DWORD& position) override { return CQV_AudioAPI::GetCurrentPosition(position); }
    bool SetPosition(DWORD position) override { return CQV_AudioAPI::SetCurrentPosition(position); }
    void SetEqualizer(const NTDV_EQPARAM& bands) override { CQV_AudioAPI::SetAudioEffect(bands); }
    void Rest(DWORD ms) override;

private:
    HWND m_window = 0;
    UINT m_message = 0;
};
