// The pen strokes on a book's pages, and the two files beside the book that keep them. Numbers are 32 bits:
//
//     NAME_Index.qvf   count, file length, count x {page, font, orientation, valid, changed, own offset, data offset}
//     NAME_Data.qvf    block count, byte count, blocks of {count x {point count, points, pen width, pen colour}}
//
// Saving a page appends a block and then replaces the index, so a save that fails leaves what was stored.
#pragma once

#include "platform/types.h"

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct tagQV_POSTILSTROKE {
    std::vector<POINT> points; ///< from the display's top left corner
    UINT width = 0;
    COLORREF color = 0;

    friend bool operator==(const tagQV_POSTILSTROKE&, const tagQV_POSTILSTROKE&) = default;
};

namespace qv::text {

/// Another font or orientation makes other pages.
struct PageKey {
    DWORD page = 0;
    DWORD font = 0;
    DWORD orientation = 0;

    friend auto operator<=>(const PageKey&, const PageKey&) = default; // NOLINT(modernize-use-nullptr)
};

struct tagQV_POSTILINDEX {
    PageKey key;
    bool valid = false;
    bool changed = false;
    DWORD dataOffset = 0;
};

class AnnotationStore {
public:
    using Strokes = std::vector<tagQV_POSTILSTROKE>;

    /// Forgets the previous book. A damaged index is deleted, with its data.
    void Open(std::u16string_view bookPath);
    bool IsOpen() const { return !m_indexPath.empty(); }

    /// Those that are stored, and those added since.
    Strokes Read(PageKey key) const;
    /// The same, but nothing when the page's strokes are there and cannot be read.
    std::optional<Strokes> Stored(PageKey key) const;
    void Add(PageKey key, tagQV_POSTILSTROKE stroke);
    bool HasUnsaved() const { return !m_unsaved.empty(); }
    /// What cannot be saved is kept for the next try. Nothing is saved once a stored part could not be read,
    /// since saving would lose it.
    bool Save();
    bool Erase(PageKey key);
    bool EraseAll();

private:
    using Index = std::vector<tagQV_POSTILINDEX>;

    void ReadPostilIndex();
    /// Nothing when the data is there but cannot be read.
    std::optional<Strokes> ReadPostilData(DWORD offset) const;
    bool SavePostilIndex(Index index);
    /// Gives the new block's offset, or 0.
    DWORD SavePostilData(const Strokes& strokes) const;

    std::u16string m_indexPath;
    std::u16string m_dataPath;
    Index m_index;
    std::map<PageKey, Strokes> m_unsaved;
    bool m_unreadable = false;
};

} // namespace qv::text
