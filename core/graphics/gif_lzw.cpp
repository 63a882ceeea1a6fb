#include "core/graphics/gif_lzw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace qv {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr unsigned kCodeCount = 1u << kMaxCodeBits;
constexpr int kMaxIndexBits = 8;

// Codes are packed from the lowest bit up.
class CodeReader {
public:
    explicit CodeReader(std::span<const BYTE> data) : m_data(data) {}

    std::optional<unsigned> Read(int width)
    {
        for (; m_bitCount < width; m_bitCount += 8) {
            if (m_next == m_data.size())
                return std::nullopt;
            m_bits |= unsigned{m_data[m_next++]} << m_bitCount;
        }
        const unsigned code = m_bits & ((1u << width) - 1);
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    std::span<const BYTE> m_data;
    std::size_t m_next = 0;
    unsigned m_bits = 0;
    int m_bitCount = 0;
};

// Every string of the dictionary has been written before, so it is kept as a piece of the output.
struct Run {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

} // namespace

std::vector<BYTE> DecodeGifLzw(std::span<const BYTE> data, int minCodeSize, std::size_t limit)
{
    std::vector<BYTE> output;
    if (minCodeSize < 1 || minCodeSize > kMaxIndexBits)
        return output;

    const unsigned clearCode = 1u << minCodeSize;
    const unsigned endCode = clearCode + 1;
    std::array<Run, kCodeCount> dictionary;
    unsigned nextCode = endCode + 1;
    int width = minCodeSize + 1;
    Run previous;

    CodeReader reader(data);
    while (output.size() < limit) {
        const auto code = reader.Read(width);
        if (!code || code == endCode)
            break;
        if (code == clearCode) {
            nextCode = endCode + 1;
            width = minCodeSize + 1;
            previous = {};
            continue;
        }

        // The new string is the previous one and the first index of this one, which is about to
        // follow it in the output. It comes first because this very code may name it.
        if (previous.length > 0 && nextCode < kCodeCount)
            dictionary[nextCode++] = {previous.start, previous.length + 1};
        if (*code >= nextCode)
            break;
        if (nextCode >= 1u << width && width < kMaxCodeBits)
            ++width;

        const auto start = static_cast<std::uint32_t>(output.size());
        if (*code < clearCode) {
            output.push_back(static_cast<BYTE>(*code));
        } else {
            const Run run = dictionary[*code];
            output.resize(std::min<std::size_t>(start + run.length, limit));
            for (std::size_t to = start, from = run.start; to < output.size(); ++to, ++from)
                output[to] = output[from]; // forwards, as the last index may be the first one copied
        }
        previous = {start, static_cast<std::uint32_t>(output.size()) - start};
    }
    return output;
}

} // namespace qv
