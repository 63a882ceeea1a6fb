// How the play screen shows what its rules did.
#pragma once

#include "audio/player/play/audio_player_dlg.h"

/// The part of a path after its last backslash.
std::u16string_view FileNameOf(std::u16string_view path);

class CQV_AudioPlayerDlg::View final : public PlaybackView {
public:
    explicit View(CQV_AudioPlayerDlg& screen) : m_screen(screen) {}

    void ReloadTags() override;
    void TrackStarted(bool fromStopped) override;
    void StartFailed() override;
    void PausedOrResumed() override;
    void Stopped(bool byUser) override;
    void Suspended() override;
    void ChangingTrack(bool next) override;
    void RepeatModeChanged() override;
    void TimeChanged(bool fromStart) override;
    void SeekStarted(MEDIA_SEEK_DIRECTION direction, bool fromHold) override;
    void SeekMoved(DWORD target) override;
    void SeekEnded(MEDIA_SEEK_DIRECTION direction, bool applied) override;
    void ABChanged() override;
    void RecordLastPlay(const std::u16string& path, DWORD position) override;
    bool ReportUnsupported(bool tooMany, bool canAsk) override;
    void ReportOpenedFileUnsupported() override;
    void GiveUp(bool missing) override;

private:
    /// The play state on the top bar, and whether the device may switch itself off.
    /// Whether the desktop's top bar hears of it too.
    enum class Tell : bool { ThisProgram, AlsoDesktop };
    void ShowPlaying(bool playing, Tell tell) const;
    void ShowStoppedLength() const;

    CQV_AudioPlayerDlg& m_screen;
};
