/*
 * Describes the poetry database to the shared list browser purely as constants. Eras hold poets
 * and poets hold poems, each level with its own statement, key and parent column. The text of a
 * poem comes from a separate statement that takes one Poe_ID, as the statement for the list of
 * poems leaves the content out.
 */
#include "reference/poetry/poems.h"

namespace qv::reference {

// kEras stands beside ND_ID at all three levels, so one change reaches them all.
constexpr DWORD kEras = 14;
constexpr DWORD kPoets = 4549;

// A poet has two ids: Z_ID is the key, while ZZ_ID, the link, is what a poem names as its parent.
// The checked columns stand in the order of the numbers in the rejected message.
constexpr BookSchema kPoemSchema{
    .categories = {.statement = u"SELECT * FROM NianDai",
                   .key = "ND_ID",
                   .name = "NianDai_Name",
                   .longestName = 9,
                   .checked = {{{"ND_ID", kEras}}},
                   .rejected = "PushDB_PoetryList/NIAN: Error NianID(%d)/NianName\r\n",
                   .loaded = "Add m_pSQL_NianList OK, NianID=%d\r\n"},
    .members = {.statement = u"SELECT * FROM ZuoZhe",
                .key = "Z_ID",
                .parent = "ND_ID",
                .link = "ZZ_ID",
                .name = "ZZ_Name",
                .longestName = 9,
                .checked = {{{"Z_ID", kPoets}, {"ND_ID", kEras}}},
                .rejected = "PushDB_PoetryList/POET: Error PoetID(%d)/NianID(%d)/PoetName\r\n",
                .loaded = "Add m_pSQL_PoetList OK, PoetID=%d\r\n"},
    .entries = {.statement = u"SELECT Poe_ID,ZZ_ID,ND_ID,Poe_Name FROM Poetry",
                .key = "Poe_ID",
                .parent = "ZZ_ID",
                .name = "Poe_Name",
                .longestName = 29,
                .checked = {{{"Poe_ID"}, {"ZZ_ID"}, {"ND_ID", kEras}}},
                .rejected = "PushDB_PoetryList/POEM: Error PoemID(%d)/PoetRealID(%d)/NianID(%d)/PoemName\r\n",
                .loaded = "Add m_SQL_AllPoemList OK, Poem_ID=%d\r\n"},
    .textStatement = u"SELECT * FROM Poetry WHERE Poe_ID = ?",
    .textColumn = "Poe_Content",
    .noteColumn = "Poe_ZhuShi",
    .textRejected =
        "PushDB_PoetryList/CONTENT_TEXT: Error PoemID(%d)/PoetRealID(%d)/NianID(%d)/PoemName/PoemContent\r\n",
    .trimNames = true,
};

// The section must match the one that main reads the layout from.
constexpr BookProgram kPoems{
    .name = "CQV_CPoetryListDlg",
    .title = u"CQV_CPoetryListDlg",
    .section = "POETRY",
    .database = u"UserApp\\Poetry\\QV_Poetry.db",
    .schema = kPoemSchema,
    .log = {.categoryLevel = "SQLITE_MSG_TYPE_NIAN",
            .memberLevel = "SQLITE_MSG_TYPE_POET",
            .members = "ZuoZhe",
            .currentMembers = "m_SQL_CurPoetList",
            .entries = "POE"},
};

} // namespace qv::reference
