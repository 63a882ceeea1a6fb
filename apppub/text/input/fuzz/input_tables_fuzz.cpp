// Whatever the tables of the Chinese input hold, they are refused or can be searched, and what is
// accepted survives being compiled into a data file.
#include "apppub/text/input/im_lianxiang.h"
#include "apppub/text/input/pinyin_table.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Exercise(const std::optional<qv::PinyinTable>& table)
{
    if (!table)
        return;
    const auto again = qv::PinyinTable::FromData(table->ToData());
    if (!again || again->ToData() != table->ToData() || again->Candidates("a") != table->Candidates("a"))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qv::ByteSpan bytes(data, size);
    Exercise(qv::PinyinTable::FromText(qv::AsChars(bytes), CP_GBK));
    Exercise(qv::PinyinTable::FromData(bytes));

    CQV_ImLianXiang words;
    words.Load(bytes.first(size / 2), bytes.subspan(size / 2), CP_GBK);
    std::u16string followers;
    for (WCHAR character = 0; character < 0x80; ++character)
        followers += words.FindWord(character);
    return 0;
}
