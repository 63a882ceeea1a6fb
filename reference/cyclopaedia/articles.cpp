#include "reference/cyclopaedia/articles.h"

namespace qv::reference {

constexpr BookSchema kArticleSchema{
    .categories = {.statement = u"select * from CPD_List", .key = "List_ID", .name = "List_Name", .longestName = 9},
    .entries = {.statement = u"SELECT Cont_ID,List_ID,Cont_Title FROM CPD_Content",
                .key = "Cont_ID",
                .parent = "List_ID",
                .name = "Cont_Title",
                .longestName = 79},
    .textStatement = u"SELECT * FROM CPD_Content WHERE Cont_ID = ?",
    .textColumn = "Content",
};

constexpr BookProgram kCyclopaedia{
    .name = "CQV_CyListDlg",
    .title = u"CQV_CyListDlg",
    .section = "CYPLST",
    .languageSection = "CYCLOP",
    .database = u"UserApp\\Cyclopaedia\\QV_Cyclopaedia.db",
    .schema = kArticleSchema,
};

} // namespace qv::reference
