// The record of drawn strings: a ring of UTF-8 lines that all processes write.
#include "platform/graphics/display_state.h"
#include "platform/graphics/monitor.h"
#include "platform/graphics/text.h"
#include "platform/kernel/shared_memory.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <mutex>

namespace qv {
namespace {

constexpr std::size_t kLongestText = 4096;

struct TextRing {
    SharedMutex mutex;
    SharedSignal grown;
    // Bytes since power-on. A line counts only once it is whole, so a writer may die at any moment.
    std::atomic<std::uint64_t> written = 0;
    std::uint64_t taken = 0;
    std::array<char, 512 * 1024> bytes{};
};

TextRing& Ring()
{
    static TextRing& ring = Shared<TextRing>("drawn texts", SharedLifetime::Device);
    return ring;
}

/// The lines not yet taken, each with its line feed.
std::string Unread(TextRing& ring)
{
    const std::lock_guard lock(ring.mutex);
    const std::uint64_t end = ring.written;
    const bool overrun = end - ring.taken > ring.bytes.size();
    std::string lines;
    for (std::uint64_t at = overrun ? end - ring.bytes.size() : ring.taken; at < end; ++at)
        lines += ring.bytes[at % ring.bytes.size()];
    return overrun ? lines.substr(lines.find('\n') + 1) : lines;
}

} // namespace

void RecordDrawnText(std::u16string_view text)
{
    if (text.empty())
        return;
    std::string line = ToUtf8(text.substr(0, kLongestText));
    for (std::size_t at = 0; (at = line.find_first_of("\r\n", at)) != std::string::npos;)
        line.replace(at, line.compare(at, 2, "\r\n") == 0 ? 2 : 1, " ");
    line += '\n';

    TextRing& ring = Ring();
    const std::lock_guard lock(ring.mutex);
    std::uint64_t at = ring.written;
    for (const char byte : line)
        ring.bytes[at++ % ring.bytes.size()] = byte;
    ring.written = at;
    ring.grown.Notify();
}

std::vector<std::string> platform::TakeDrawnTexts()
{
    TextRing& ring = Ring();
    const std::lock_guard lock(ring.mutex);
    const std::string lines = Unread(ring);
    ring.taken = ring.written;

    std::vector<std::string> texts;
    for (std::size_t at = 0, end = 0; (end = lines.find('\n', at)) != std::string::npos; at = end + 1)
        texts.push_back(lines.substr(at, end - at));
    return texts;
}

bool platform::WaitForDrawnText(std::string_view part, int timeoutMs)
{
    TextRing& ring = Ring();
    return ring.grown.WaitUntil([&] { return Unread(ring).find(part) != std::string::npos; }, DeviceTimeout(timeoutMs));
}

} // namespace qv
