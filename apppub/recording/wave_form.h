// Shows what is being played or recorded, as a spectrum of bars or as a line. Its owner draws it on a timer.
#pragma once

#include "apppub/recording/wave_meter.h"
#include "core/controls/ctn_control.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/ibitmap.h"

#include <optional>

class CQV_RecordAPI;

class CQV_WaveForm {
public:
    ~CQV_WaveForm() { UnInit(); }

    /// The recorder may be null, for a view that only shows playback.
    [[nodiscard]] bool Init(HWND window, const WAVEFORM_PARAM& param, const CQV_RecordAPI* recorder = nullptr);
    void UnInit();
    bool IsValid() const { return m_window != 0; }
    CONTROL_TYPE GetControlType() const { return CONTROL_WAVEFORM; }

    /// Whether it shows the playback, in place of the recording.
    void SetPlayFlag(bool playing) { m_showsPlayback = playing; }
    /// The bars begin empty.
    bool Start();
    bool Stop();

    /// One frame, over the window's background. With a percentage from 1 to 99, only so much of the spectrum is
    /// spread over the bars.
    bool Draw(HDC background, UINT percent = 0);
    /// Once started, the frame of silence at once: the bars' floor or the line's middle, so that the view
    /// never waits for its first sound with nothing in its place. Stopped, only the background.
    bool DrawAtRest(HDC background);
    /// Shows only the background.
    void Clean(HDC background);
    /// The next Draw makes again what this frees.
    void FreeTempMemory();

private:
    bool ShowsBars() const;
    [[nodiscard]] bool CreateTempHDC();
    bool Present(HDC background, std::span<const SHORT> values);
    bool Fetch(std::span<SHORT> values, DWORD& count) const;
    void DrawBars(std::span<const SHORT> bands);
    void DrawLine(std::span<const SHORT> samples);

    HWND m_window = 0;
    WAVEFORM_PARAM m_param;
    const CQV_RecordAPI* m_recorder = nullptr;
    bool m_showsPlayback = false;
    std::optional<qv::WaveMeter> m_meter; ///< From Start to Stop.

    CQV_DDrawHDC m_target;
    CQV_IBitmap m_barImage;
    CQV_IBitmap m_markerImage;
};
