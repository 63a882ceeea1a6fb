#include "core/graphics/resource_images.h"

#include "core/graphics/resample.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace qv {
namespace {

constexpr std::size_t kMaxBytes = 12 << 20;
constexpr std::size_t kMaxImages = 256;

// Module handles are never used twice, so a change of skin cannot bring up stale pictures.
struct Key {
    UINT id = 0;
    HMODULE module = nullptr;
    RECT source{}; // with the size, empty for the picture as it is
    SIZE size{};

    bool operator==(const Key&) const = default;
};

// Drops what has not been used for longest.
class Cache {
public:
    template <typename Make>
    SharedBitmap Get(const Key& key, Make make)
    {
        if (FindResource(key.module, key.id).empty())
            return nullptr;

        const std::lock_guard lock(m_mutex);
        if (const auto found = std::ranges::find(m_entries, key, &Entry::key); found != m_entries.end()) {
            m_entries.splice(m_entries.begin(), m_entries, found);
            return found->image;
        }

        auto image = std::make_shared<const CQV_IBitmap>(make());
        if (!image->IsValid())
            return nullptr;
        m_entries.push_front({key, image});
        m_bytes += image->Data().ByteCount();
        while (m_bytes > kMaxBytes || m_entries.size() > kMaxImages) {
            m_bytes -= m_entries.back().image->Data().ByteCount();
            m_entries.pop_back();
        }
        return image;
    }

private:
    struct Entry {
        Key key;
        SharedBitmap image;
    };

    std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    std::size_t m_bytes = 0;
};

Cache s_cache;

} // namespace

SharedBitmap ResourceImage(UINT id, HMODULE module)
{
    return s_cache.Get({id, module}, [&] {
        CQV_IBitmap image;
        (void)image.CreateBitmapDataFromRes(id, module, PIXEL_LAYOUT_ARGB8888); // an image not found is kept empty
        return image;
    });
}

SharedBitmap ScaledResourceImage(UINT id, HMODULE module, const RECT& source, SIZE size)
{
    const SharedBitmap image = ResourceImage(id, module);
    if (!image || source.IsEmpty())
        return nullptr;
    return s_cache.Get({id, module, source, size}, [&] { return ScaleBitmap(image->Data(), source, size); });
}

} // namespace qv
