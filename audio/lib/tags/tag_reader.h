// All the tags of one file, in every format that it carries.
#pragma once

#include "audio/lib/tags/tag_items.h"

class TagStream;

class TagReader {
public:
    /// Forgets the last file. True when at least one format was recognised.
    bool Open(std::u16string_view path);
    bool Open(const TagStream& stream);
    void Close() { m_items.clear(); }

    /// TAG_TYPE_ALL runs through the types from the last to the first.
    std::size_t GetCount(TAG_TYPE type) const;
    /// These two give null when there is no such item.
    const TAG_ITEM* GetItem(TAG_TYPE type, std::size_t index) const;
    const TAG_ITEM* FindItem(TAG_TYPE type, TAG_FIELD field) const;

private:
    std::span<const TAG_ITEM> ItemsOf(TAG_TYPE type) const;

    /// By falling type.
    std::vector<TAG_ITEM> m_items;
};
