// How the entries of a file list look in a list control.
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/pub.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_types.h"
#include "core/util/file_name.h"

bool CQV_FileManage::DrawFileTypeIcon(CQV_DDrawHDC& target, const RECT& rect, FILE_TYPE_ICON icon)
{
    if (icon >= FILE_ICON_COUNT)
        return false;
    const SIZE size = g_PubUI.FILMNG.TYPE_ICON_SIZE;
    const RECT cell = RECT::At({static_cast<LONG>(g_PubUI.FILMNG.TYPE_ICON_OFFSET[icon]) * size.cx, 0}, size);
    target.DrawAlphaBitmap(g_PubAlphaBmp[PUB_ABMP_FILE_TYPE_ICONS], rect, &cell);
    return true;
}

bool CQV_FileManage::DrawFileItemSingleCol(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list)
{
    if (item.Part == LISTCTRL_PART_TEXT)
        return DrawFileNameItem(target, item, list);
    return list.Has(item.Index) && DrawFileTypeIcon(target, item.Rect, list.GetFileTypeIconByID(item.Index));
}

bool CQV_FileManage::DrawFileNameItem(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list,
                                      const RECT* rect, bool nameOnly)
{
    constexpr std::size_t kNumberAndExtension = std::u16string_view(u"00.mp3").size();
    if (!list.Has(item.Index))
        return false;

    std::u16string text = list.GetFileNameByID(item.Index);
    if (IsRootDir(list.m_dir))
        text = ReplaceUserDriverName(text);
    else if (nameOnly)
        text = CQV_FileName::GetFileNameFromPath(text);
    else if (!list.m_showName.empty())
        text =
            text.size() > kNumberAndExtension ? list.m_showName + text.substr(text.size() - kNumberAndExtension) : u"";
    item.DrawText(target.GetHdc(), text, rect ? *rect : item.Rect);
    return true;
}

bool CQV_FileManage::DrawFileTextMultiCol(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list,
                                          const FILE_COLUMNS& columns)
{
    if (item.Part != LISTCTRL_PART_TEXT)
        return false;
    if (columns.mode == FILE_COLUMNS::NameOnly || (columns.mode != FILE_COLUMNS::EveryRow && !item.Focused))
        return DrawFileNameItem(target, item, list);

    RECT cell = item.Rect;
    cell.right -= columns.sizeWidth + columns.dateWidth;
    if (!DrawFileNameItem(target, item, list, &cell))
        return false;

    const auto drawColumn = [&](int width, const std::u16string& text) {
        cell = {cell.right + columns.gap, cell.top, cell.right + width, cell.bottom};
        if (width != 0)
            DrawText(target.GetHdc(), text, cell, item.Format);
    };
    const bool isFolder = list.GetFileTypeByID(item.Index) == FILE_TYPE_FOLDER;
    drawColumn(columns.sizeWidth, isFolder ? u"" : list.GetFileSizeByID(item.Index, true));
    // The device writes a year with all its digits, in a column as in the details.
    drawColumn(columns.dateWidth, list.GetCreationTimeByID(item.Index, FILE_TIME_DATE));
    return true;
}

bool CQV_FileManage::DrawCStringItem(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item,
                                     const std::vector<std::u16string>& texts)
{
    if (item.Part != LISTCTRL_PART_TEXT || item.Index < 0 || item.Index >= std::ssize(texts))
        return false;
    item.DrawText(target.GetHdc(), texts[item.Index]);
    return true;
}
