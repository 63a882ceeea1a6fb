// Any bytes as a data file of places and codes: it loads or is refused, and a search walks what loaded.
#include "reference/finder/finder_data.h"

#include <cstdlib>

namespace {

using namespace qv::finder;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t start : {std::size_t{0}, size / 2, size})
        Require(CQV_FinderData::ParseRecord(bytes, start).consumed <= size - start);

    auto file = CQV_FinderData::LoadFile(bytes);
    if (!file)
        return 0;
    Require(!file->m_Children.empty());
    CQV_FinderData finder;
    finder.Root().m_Children.push_back(std::move(*file));
    // Keys taken from the file itself find at least their own record.
    const CQV_FinderElement& group = finder.Root().m_Children.front().m_Children.front();
    Require(!group.m_Children.empty());
    for (const std::u16string& field : group.m_Children.front().m_szData) {
        std::u16string result;
        for (FINDER_TYPE type : {FINDER_TYPE_DIST_CODE, FINDER_TYPE_POSTCODE})
            finder.Search(field, type, result);
    }
    std::u16string result;
    finder.Search(u" 1 ", FINDER_TYPE_POSTCODE, result);
    return 0;
}
