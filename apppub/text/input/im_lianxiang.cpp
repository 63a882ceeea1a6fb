/*
 * Loads the characters and their index into memory and looks followers up by binary search. The
 * characters must come first, because LoadIndex checks every range against them; a failure of
 * either empties the object. FindWord returns a view into m_characters, so the next Load
 * invalidates it.
 */
#include "apppub/text/input/im_lianxiang.h"

#include "apppub/pub/pub.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"

#include <algorithm>

bool CQV_ImLianXiang::Load()
{
    *this = {};
    const auto data = qv::ReadWholeFile(CQV_Pub::GetAppPath(SYS_APP_DIR, u"Input_LianXiang.dat"));
    const auto index = qv::ReadWholeFile(CQV_Pub::GetAppPath(SYS_APP_DIR, u"Input_LianXiangIdx.dat"));
    return data && index && Load(*data, *index, Core_GetDefCodePage());
}

bool CQV_ImLianXiang::Load(qv::ByteSpan data, qv::ByteSpan index, UINT codePage)
{
    *this = {};
    m_codePage = codePage;
    if (!LoadData(data))
        qv::Log("CQV_ImLianXiang: LoadData: Read file error!\r\n");
    else if (!LoadIndex(index))
        qv::Log("CQV_ImLianXiang: LoadIndex: Read file error!\r\n");
    else
        return true;
    *this = {};
    return false;
}

bool CQV_ImLianXiang::LoadData(qv::ByteSpan data)
{
    qv::ByteReader reader(data);
    m_characters = reader.Wide(reader.U32());
    return reader.Ok();
}

bool CQV_ImLianXiang::LoadIndex(qv::ByteSpan index)
{
    qv::ByteReader reader(index);
    for (DWORD left = reader.U32(); left > 0 && reader.Ok(); --left) {
        // Braced initialisers run left to right, so the reads follow the order of the file.
        const Entry entry{.key = reader.U16(), .start = reader.U16(), .count = reader.U8()};
        reader.Skip(1);
        if (entry.count == 0)
            continue;
        // An entry with start 10 and count 5 needs 15 characters. FindWord relies on this when it
        // cuts the range out.
        if (std::size_t{entry.start} + entry.count > m_characters.size())
            return false;
        m_entries.push_back(entry);
    }
    // The binary search needs sorted keys. Equal keys pass, and the first of them is found.
    return reader.Ok() && std::ranges::is_sorted(m_entries, {}, &Entry::key);
}

std::u16string_view CQV_ImLianXiang::FindWord(WCHAR character) const
{
    std::string bytes = WideCharToMultiByte(m_codePage, {&character, 1});
    // A character of one byte is padded with a zero: "a" becomes 61 00.
    bytes.resize(sizeof(WORD));
    const WORD key = qv::ByteReader(qv::AsBytes(bytes)).U16();

    const auto found = std::ranges::lower_bound(m_entries, key, {}, &Entry::key);
    if (found == m_entries.end() || found->key != key)
        return {};
    return std::u16string_view(m_characters).substr(found->start, found->count);
}
