/*
 * Describes the travel database to the shared list browser purely as constants. Provinces hold
 * cities and cities hold sights, tied together by Sheng_ID and Shi_ID. The list of sights is read
 * without JD_Content, which a separate statement fetches for one JD_ID.
 */
#include "reference/travel/sights.h"

namespace qv::reference {

// kProvinces goes with Sheng_ID at all three levels and kCities with Shi_ID at two, so a change
// here reaches each place.
constexpr DWORD kProvinces = 34;
constexpr DWORD kCities = 327;

// No link column is set, since a sight names its city by the city's own key, Shi_ID. The header's
// extern declaration gives this constant external linkage, which constexpr alone would not.
constexpr BookSchema kTravelSchema{
    .categories = {.statement = u"SELECT * FROM Sheng",
                   .key = "Sheng_ID",
                   .name = "Sheng_Name",
                   .longestName = 9,
                   .checked = {{{"Sheng_ID", kProvinces}}},
                   .rejected = "PushDB_JingDianList/SHENG: Error ShengID(%d)/ShengName\r\n",
                   .loaded = "Add m_pSQL_ShengList OK, ShengID=%d\r\n"},
    .members = {.statement = u"SELECT * FROM Shi",
                .key = "Shi_ID",
                .parent = "Sheng_ID",
                .name = "Shi_Name",
                .longestName = 9,
                .checked = {{{"Shi_ID", kCities}, {"Sheng_ID", kProvinces}}},
                .rejected = "PushDB_JingDianList/SHI: Error ShiID(%d)/ShengID(%d)/ShiName\r\n",
                .loaded = "Add m_pSQL_ShiList OK, ShiID=%d\r\n"},
    .entries = {.statement = u"SELECT JD_ID,Shi_ID,Sheng_ID,JD_Name FROM JingDian",
                .key = "JD_ID",
                .parent = "Shi_ID",
                .name = "JD_Name",
                .longestName = 29,
                .checked = {{{"JD_ID"}, {"Shi_ID", kCities}, {"Sheng_ID", kProvinces}}},
                .rejected = "PushDB_JingDianList/JINGDIAN: Error JDID(%d)/ShiID(%d)/ShengID(%d)/JDName\r\n",
                .loaded = "Add m_SQL_AllJingDianList OK, JI_ID=%d\r\n"},
    .textStatement = u"SELECT * FROM JingDian WHERE JD_ID = ?",
    .textColumn = "JD_Content",
    .textRejected = "PushDB_JingDianList/CONTENT_TEXT: Error JDID(%d)/ShiID(%d)/ShengID(%d)/JDName/JDContent\r\n",
};

// The section must match the one that main reads the layout from.
constexpr BookProgram kTravel{
    .name = "CQV_CTravelListDlg",
    .title = u"CQV_CTravelListDlg",
    .section = "TRAVEL",
    .database = u"UserApp\\Travel\\QV_Travel.db",
    .schema = kTravelSchema,
    .log = {.categoryLevel = "SQLITE_MSG_TYPE_SHENG",
            .memberLevel = "SQLITE_MSG_TYPE_SHI",
            .members = "Shi",
            .currentMembers = "m_SQL_CurShiList",
            .entries = "JD"},
};

} // namespace qv::reference
