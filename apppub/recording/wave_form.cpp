/*
 * Turns the latest sound of the player or the recorder into frames. Start creates the meter that
 * holds the state of the bars, and Stop drops it, so its presence is what tells a started view
 * from a stopped one. Draw and DrawAtRest both end in Present, which composes background and bars
 * or line off screen and then shows the result. The off-screen target and the pictures are made
 * when a frame first needs them.
 */
#include "apppub/recording/wave_form.h"

#include "apppub/media/media_engine.h"
#include "apppub/pub/upgrade.h"
#include "apppub/recording/record_api.h"
#include "core/util/log.h"

#include <array>

bool CQV_WaveForm::Init(HWND window, const WAVEFORM_PARAM& param, const CQV_RecordAPI* recorder)
{
    const auto refuse = [](std::string_view reason) {
        qv::Log("CQV_WaveForm::Init: %s!\r\n", reason);
        return false;
    };
    if (!window)
        return refuse("parameter invalid");
    if (param.BAR_RECT.IsEmpty())
        return refuse("WARNING: WAVEFORM.BAR_RECT is illegal");
    if (param.BAR_NUM == 0)
        return refuse("WaveFormUI.BAR_NUM is 0");
    // Comes after the checks, so a refused call leaves the earlier setup as it was, and before the
    // new window and parameters replace those that Stop still uses.
    UnInit();
    m_window = window;
    m_param = param;
    m_recorder = recorder;
    return true;
}

void CQV_WaveForm::UnInit()
{
    // Has to happen while m_window is set: Stop returns early without it, and the player's wave
    // data would stay enabled.
    if (m_meter)
        Stop();
    FreeTempMemory();
    m_window = 0;
}

bool CQV_WaveForm::Start()
{
    if (!IsValid())
        return false;
    if (m_showsPlayback)
        g_pNTDV_ENABLEWAVEDATA(true);
    m_meter.emplace(m_param);
    return true;
}

bool CQV_WaveForm::Stop()
{
    if (!IsValid())
        return false;
    if (m_showsPlayback)
        g_pNTDV_ENABLEWAVEDATA(false);
    m_meter.reset();
    return true;
}

namespace {
constexpr std::size_t kMostValues = 1024;
} // namespace

bool CQV_WaveForm::Draw(HDC background, UINT percent)
{
    std::array<SHORT, kMostValues> values;
    DWORD count = 0;
    if (!m_meter || !Fetch(values, count))
        return false;
    // Of 512 bands, 25 percent leaves the lowest 128. Both 0 and 100 or more leave them all.
    if (percent > 0 && percent < 100)
        count = count * percent / 100;
    // The drawing code scales an index into the values and reads there, so it needs at least one.
    if (count == 0)
        return false;
    return Present(background, std::span(values).first(count));
}

bool CQV_WaveForm::DrawAtRest(HDC background)
{
    if (!m_meter) {
        Clean(background);
        return false;
    }
    constexpr std::array<SHORT, kMostValues> kSilence{};
    // This counts as a frame for the meter: a fresh one places its empty bars, while one already
    // moving lets them sink.
    return Present(background, kSilence);
}

bool CQV_WaveForm::Present(HDC background, std::span<const SHORT> values)
{
    // A valid target stands for loaded pictures as well, because CreateTempHDC frees everything
    // when one of them fails to load. The next frame then tries again from the start.
    if (!background || !(m_target.IsValid() || CreateTempHDC()))
        return false;
    const RECT area = m_param.BAR_RECT;
    BitBlt(m_target.GetHdc(), 0, 0, area.Width(), area.Height(), background, area.left, area.top);
    if (ShowsBars())
        DrawBars(values);
    else
        DrawLine(values);
    m_target.Show(area.left, area.top, area.Width(), area.Height());
    return true;
}

void CQV_WaveForm::Clean(HDC background)
{
    const RECT area = m_param.BAR_RECT;
    if (IsValid())
        BitBlt(qv::WindowDC(m_window), area.left, area.top, area.Width(), area.Height(), background, area.left,
               area.top);
}

void CQV_WaveForm::FreeTempMemory()
{
    m_target.Destroy();
    m_barImage.Release();
    m_markerImage.Release();
}

bool CQV_WaveForm::ShowsBars() const
{
    return m_param.mode == NTDV_WAVE_SPECTRUM;
}

bool CQV_WaveForm::CreateTempHDC()
{
    const auto load = [this](CQV_IBitmap& image, std::u16string_view path, std::string_view name) {
        if (qv::Succeeded(CQV_Upgrade::LoadAlphaBitmapFromFile(image.Receive(), path),
                          "CQV_WaveForm::CreateTempHDC: Load %s failed!\r\n", name))
            return true;
        FreeTempMemory();
        return false;
    };
    if (!m_target.Create(m_window, m_param.BAR_RECT.Width(), m_param.BAR_RECT.Height(), "CreateTempHDC::Init"))
        return false;
    return !ShowsBars()
           || (load(m_barImage, m_param.barImagePath, "ABMP_ADOPLY_WAVE_BAR_BOT")
               && load(m_markerImage, m_param.markerImagePath, "ABMP_ADOPLY_WAVE_BAR_TOP"));
}

bool CQV_WaveForm::Fetch(std::span<SHORT> values, DWORD& count) const
{
    if (m_showsPlayback)
        return g_pNTDV_GETWAVEDATA(values, m_param.mode, count);
    return m_recorder && m_recorder->GetWaveData(values, m_param.mode, count);
}

void CQV_WaveForm::DrawBars(std::span<const SHORT> bands)
{
    const auto [width, height] = m_param.BOT_SIZE;
    for (const qv::WaveMeter::Bar& bar : m_meter->Advance(bands)) {
        // Takes the foot of the picture, so each segment keeps its place and colour as the bar
        // grows. A bar of 30 rows uses rows 90 to 119 of a picture 120 tall.
        const RECT lowerPart{0, height - bar.lit.Height(), width, height};
        if (!lowerPart.IsEmpty())
            m_target.DrawAlphaBitmap(m_barImage.Data(), bar.lit, &lowerPart);
        m_target.DrawAlphaBitmap(m_markerImage.Data(), bar.marker);
    }
}

void CQV_WaveForm::DrawLine(std::span<const SHORT> samples)
{
    constexpr COLORREF kColor = RGB(0xF8, 0xB0, 0x40);
    constexpr int kFullScale = 1 << 15;
    const HDC dc = m_target.GetHdc();
    const qv::ScopedPen pen(dc, CreatePen(PS_SOLID, 1, kColor));
    const int width = m_target.GetWidth();
    const int middle = m_target.GetHeight() / 2;
    MoveToEx(dc, 0, middle);
    // With 1024 samples over 256 columns, every fourth sample is used. At a middle of 60, a sample
    // of 16384 lies 16384 * 60 / 32768 = 30 rows above it.
    for (int x = 0; x < width; ++x)
        LineTo(dc, x, middle - samples[x * samples.size() / width] * middle / kFullScale);
}
