// Scaling, one axis after the other. Colours are weighted by their alpha on the way, so that
// transparent pixels lend none to their neighbours.
#include "platform/graphics/pixel_rows.h"
#include "platform/graphics/vectorised.h"
#include "platform/graphics/weighted_pixel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv::platform {
namespace {

/// For each wanted pixel along one axis, the run of source pixels that make it, and their weights.
class Filter {
public:
    struct Run {
        int first = 0;
        int count = 0;
        std::size_t weights = 0;
    };

    Filter(int sourceLength, int scaledLength, int firstWanted, int wantedCount)
    {
        const double step = static_cast<double>(sourceLength) / scaledLength;
        // A window one source pixel wide interpolates; a wider one averages.
        const double reach = std::max(step, 1.0) / 2;
        for (int i = firstWanted; i < firstWanted + wantedCount; ++i) {
            const double centre = (i + 0.5) * step;
            const double from = std::max(centre - reach, 0.0), to = std::min<double>(centre + reach, sourceLength);
            const int first = static_cast<int>(from), end = static_cast<int>(std::ceil(to));
            m_runs.push_back({first, end - first, m_weights.size()});
            for (int at = first; at < end; ++at)
                m_weights.push_back(
                    static_cast<float>((std::min(at + 1.0, to) - std::max<double>(at, from)) / (to - from)));
            AddFixedWeights(m_runs.back());
        }
    }

    const std::vector<Run>& Runs() const { return m_runs; }
    float Weight(const Run& run, int i) const { return m_weights[run.weights + i]; }
    /// The weight in whole numbers; those of a run add up to kWholeWeight.
    std::uint32_t FixedWeight(const Run& run, int i) const { return m_fixedWeights[run.weights + i]; }
    int LongestRun() const { return std::ranges::max(m_runs, {}, &Run::count).count; }
    int First() const { return m_runs.front().first; }
    int Span() const { return m_runs.back().first + m_runs.back().count - First(); }

    static constexpr int kWeightBits = 12;
    static constexpr std::uint32_t kWholeWeight = 1U << kWeightBits;

private:
    void AddFixedWeights(const Run& run)
    {
        std::uint32_t sum = 0;
        for (int i = 0; i < run.count; ++i) {
            m_fixedWeights.push_back(static_cast<std::uint32_t>(std::lround(Weight(run, i) * kWholeWeight)));
            sum += m_fixedWeights.back();
        }
        // What rounding lost or gained goes to the heaviest, where it matters least.
        const auto heaviest = std::max_element(m_fixedWeights.end() - run.count, m_fixedWeights.end());
        *heaviest += kWholeWeight - sum;
    }

    std::vector<Run> m_runs;
    std::vector<float> m_weights;
    std::vector<std::uint32_t> m_fixedWeights;
};

void ReadSourceRow(const ScaleJob& job, POINT at, std::span<DWORD> row)
{
    ReadRow(job.picture, job.source.TopLeft() + at, row);
    if (job.prepare)
        job.prepare(row);
}

/// Source rows, scaled across. It keeps the last two, which is all that two scaled rows can share.
class ScaledRows {
public:
    ScaledRows(const ScaleJob& job, const RECT& part)
        : m_job(job), m_filter(job.source.Width(), job.destination.Width(), part.left, part.Width()),
          m_pixels(m_filter.Span()), m_samples(m_filter.Span())
    {
    }

    const std::vector<WeightedPixel>& Row(int y)
    {
        Kept& kept = m_kept[y % 2];
        if (kept.y == y)
            return kept.samples;
        kept.y = y;
        kept.samples.resize(m_filter.Runs().size());

        ReadSourceRow(m_job, {m_filter.First(), y}, m_pixels);
        std::ranges::transform(m_pixels, m_samples.begin(), [](DWORD argb) { return Weigh(argb); });
        std::ranges::transform(m_filter.Runs(), kept.samples.begin(),
                               [&, origin = m_filter.First()](const Filter::Run& run) {
                                   WeightedPixel sum{};
                                   for (int i = 0; i < run.count; ++i)
                                       sum += m_samples[run.first - origin + i] * m_filter.Weight(run, i);
                                   return sum;
                               });
        return kept.samples;
    }

private:
    struct Kept {
        int y = -1;
        std::vector<WeightedPixel> samples;
    };

    const ScaleJob& m_job;
    Filter m_filter;
    std::vector<DWORD> m_pixels;
    std::vector<WeightedPixel> m_samples;
    std::array<Kept, 2> m_kept;
};

/// An opaque source row, scaled across: red, green and blue, each a run of sums of colour times weight.
/// Every pixel has as many taps as the longest run, the extra ones weighing nothing, and they are laid out
/// tap by tap, so that the loops go over pixels without a branch.
class OpaqueRowScaler {
public:
    explicit OpaqueRowScaler(const Filter& filter)
        : m_count(filter.Runs().size()), m_taps(filter.LongestRun()), m_index(m_taps * m_count),
          m_weights(m_taps * m_count)
    {
        const int last = filter.Span() - 1;
        for (std::size_t x = 0; x < m_count; ++x) {
            const Filter::Run& run = filter.Runs()[x];
            for (int tap = 0; tap < m_taps; ++tap) {
                m_index[tap * m_count + x] = std::min(run.first - filter.First() + tap, last);
                m_weights[tap * m_count + x] = tap < run.count ? filter.FixedWeight(run, tap) : 0;
            }
        }
    }

    std::size_t Count() const { return m_count; }

    /// `sums` holds three times Count() values.
    void Scale(const DWORD* row, std::uint32_t* sums) const
    {
        for (int tap = 0; tap < m_taps; ++tap)
            AddTap(row, &m_index[tap * m_count], &m_weights[tap * m_count], m_count, sums, tap > 0);
    }

private:
    /// The first tap sets the sums, the others add to them.
    QV_VECTORISED static void AddTap(const DWORD* __restrict row, const int* __restrict index,
                                     const std::uint32_t* __restrict weights, std::size_t count,
                                     std::uint32_t* __restrict sums, bool add)
    {
        std::uint32_t* __restrict const red = sums;
        std::uint32_t* __restrict const green = sums + count;
        std::uint32_t* __restrict const blue = sums + 2 * count;
        const std::uint32_t kept = add ? 1 : 0;
        for (std::size_t x = 0; x < count; ++x) {
            const DWORD pixel = row[index[x]];
            red[x] = red[x] * kept + (pixel >> 16 & 0xFF) * weights[x];
            green[x] = green[x] * kept + (pixel >> 8 & 0xFF) * weights[x];
            blue[x] = blue[x] * kept + (pixel & 0xFF) * weights[x];
        }
    }

    std::size_t m_count;
    int m_taps;
    std::vector<int> m_index;
    std::vector<std::uint32_t> m_weights;
};

/// Sets or adds a row of sums times a weight; the sums stay within 32 bits, as 255 times the square of a
/// whole weight does.
QV_VECTORISED void AddWeighted(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, std::size_t count,
                               std::uint32_t weight, bool add)
{
    if (add) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] += from[i] * weight;
    } else {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i] * weight;
    }
}

QV_VECTORISED void PackSums(const std::uint32_t* __restrict sums, std::size_t count, DWORD* __restrict row)
{
    constexpr int kShift = 2 * Filter::kWeightBits;
    constexpr std::uint32_t kHalfUp = 1U << (kShift - 1);
    for (std::size_t x = 0; x < count; ++x) {
        row[x] = kOpaque | (sums[x] + kHalfUp) >> kShift << 16 | (sums[count + x] + kHalfUp) >> kShift << 8
                 | (sums[2 * count + x] + kHalfUp) >> kShift;
    }
}

/// Scaling in whole numbers for pictures without alpha: source rows are scaled across once each and
/// kept while the rows below need them.
void ScaleOpaque(const ScaleJob& job, const RECT& part, POINT at, const RowSink& sink)
{
    const Filter across(job.source.Width(), job.destination.Width(), part.left, part.Width());
    const Filter down(job.source.Height(), job.destination.Height(), part.top, part.Height());
    const OpaqueRowScaler scaler(across);
    const std::size_t count = scaler.Count();

    struct Kept {
        int y = -1;
        std::vector<std::uint32_t> sums;
    };
    // The rows of one run are all kept at once.
    std::vector<Kept> kept(down.LongestRun() + 1);
    std::vector<DWORD> source(across.Span()), row(count);
    std::vector<std::uint32_t> sums(3 * count);
    for (const Filter::Run& run : down.Runs()) {
        for (int i = 0; i < run.count; ++i) {
            const int y = run.first + i;
            Kept& rowSums = kept[y % kept.size()];
            if (rowSums.y != y) {
                rowSums.y = y;
                rowSums.sums.resize(3 * count);
                ReadSourceRow(job, {across.First(), y}, source);
                scaler.Scale(source.data(), rowSums.sums.data());
            }
            AddWeighted(sums.data(), rowSums.sums.data(), sums.size(), down.FixedWeight(run, i), i > 0);
        }
        PackSums(sums.data(), count, row.data());
        sink(at, row);
        ++at.y;
    }
}

} // namespace

void Scale(const ScaleJob& job, const RowSink& sink)
{
    const RECT wanted = job.wanted.Intersection(job.destination);
    if (wanted.IsEmpty() || job.source.IsEmpty())
        return;
    const RECT part = wanted.Offset(-job.destination.TopLeft());
    std::vector<DWORD> row(part.Width());

    if (job.source.Size() == job.destination.Size()) {
        for (int y = 0; y < part.Height(); ++y) {
            ReadSourceRow(job, {part.left, part.top + y}, row);
            if (job.opaque)
                std::ranges::for_each(row, [](DWORD& pixel) { pixel |= kOpaque; });
            sink({wanted.left, wanted.top + y}, row);
        }
        return;
    }
    if (job.opaque)
        return ScaleOpaque(job, part, wanted.TopLeft(), sink);

    ScaledRows rows(job, part);
    const Filter down(job.source.Height(), job.destination.Height(), part.top, part.Height());
    std::vector<WeightedPixel> sums(row.size());
    POINT at = wanted.TopLeft();
    for (const Filter::Run& run : down.Runs()) {
        std::ranges::fill(sums, WeightedPixel{});
        for (int i = 0; i < run.count; ++i) {
            const WeightedPixel* const samples = rows.Row(run.first + i).data();
            const float weight = down.Weight(run, i);
            for (std::size_t x = 0; x < sums.size(); ++x)
                sums[x] += samples[x] * weight;
        }
        std::ranges::transform(sums, row.begin(), [](WeightedPixel sum) { return Unweigh(sum); });
        sink(at, row);
        ++at.y;
    }
}

} // namespace qv::platform
