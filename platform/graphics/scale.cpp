// Scaling, one axis after the other. Colours are weighted by their alpha on the way, so that
// transparent pixels lend none to their neighbours.
#include "platform/graphics/pixel_rows.h"
#include "platform/graphics/weighted_pixel.h"

#include <algorithm>
#include <array>
#include <cmath>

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
        }
    }

    const std::vector<Run>& Runs() const { return m_runs; }
    float Weight(const Run& run, int i) const { return m_weights[run.weights + i]; }
    int First() const { return m_runs.front().first; }
    int Span() const { return m_runs.back().first + m_runs.back().count - First(); }

private:
    std::vector<Run> m_runs;
    std::vector<float> m_weights;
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
            sink({wanted.left, wanted.top + y}, row);
        }
        return;
    }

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
