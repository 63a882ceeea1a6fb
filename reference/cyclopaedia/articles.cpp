/*
 * Describes the encyclopedia to the shared reference browser as constant tables: which statements
 * and columns give the topics, their articles and an article's text, and which database file,
 * layout section and language section go with them.
 */
#include "reference/cyclopaedia/articles.h"

namespace qv::reference {

/// Topics that the database holds for other uses.
constexpr DWORD kHiddenTopics[] = {1, 12, 16};
/// The list has room for fourteen topics; further rows are not listed.
constexpr std::size_t kMostTopics = 14;

// There is no members statement, so a topic opens straight onto its articles. Their statement runs
// with the topic's List_ID when the topic is opened, and Count caps how many are listed.
constexpr BookSchema kArticleSchema{
    .categories = {.statement = u"select * from CPD_List",
                   .key = "List_ID",
                   .name = "List_Name",
                   .longestName = 9,
                   .count = "Count",
                   .rejected = "Error List_ID pList_Name \r\n"},
    .entries = {.statement = u"SELECT * FROM CPD_Content WHERE List_ID = ?",
                .key = "Cont_ID",
                .parent = "List_ID",
                .name = "Cont_Title",
                .longestName = 79,
                .rejected = "Error PushDB_Content pList_Name \r\n"},
    .entriesByCategory = true,
    .hiddenCategories = kHiddenTopics,
    .mostCategories = kMostTopics,
    .categoriesAsStored = true,
    .textStatement = u"SELECT * FROM CPD_Content WHERE Cont_ID = ?",
    .textColumn = "Content",
    .textRejected = "PushDB_Text: Error param\r\n",
};

constexpr BookProgram kCyclopaedia{
    .name = "CQV_CyListDlg",
    .title = u"CQV_CyListDlg",
    .section = "CYPLST",
    .languageSection = "CYCLOP",
    .database = u"UserApp\\Cyclopaedia\\QV_Cyclopaedia.db",
    .schema = kArticleSchema,
    .log = {.categoryLevel = "SQLITE_MSG_TYPE_LIST", .entries = "CPD_Content"},
};

} // namespace qv::reference
