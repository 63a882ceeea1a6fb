#include "core/lists/pop_menu_data.h"

#include "core/state/messages.h"
#include "core/util/log.h"

#include <algorithm>

void CQV_PopMenuData::AddItem(std::u16string_view text, DWORD id, CQV_PopMenuData* subMenu, DWORD userValue)
{
    m_items.push_back({std::u16string(text), id, subMenu, POPMENU_PLAIN, userValue});
}

void CQV_PopMenuData::AddItem(std::u16string_view text, DWORD id, bool ticked, DWORD userValue)
{
    m_items.push_back({std::u16string(text), id, nullptr, ticked ? POPMENU_TICKED : POPMENU_UNTICKED, userValue});
}

void CQV_PopMenuData::RemoveAll()
{
    m_items.clear();
    m_iconModule = nullptr;
    m_focus = kNoItem;
    m_remembered = kNoItem;
}

bool CQV_PopMenuData::GetItem(int index, POPMENU_ITEM& item) const
{
    if (index < 0 || index >= GetCount())
        return false;
    item = m_items[index];
    return true;
}

int CQV_PopMenuData::GetLastFocusedItem(POPMENU_ITEM& item) const
{
    int index = kNoItem;
    for (const CQV_PopMenuData* level = this; level && level->GetFocusedItem(item); level = item.pSubMenu)
        index = level->m_focus;
    return index;
}

int CQV_PopMenuData::GetLastFocusedItemID() const
{
    POPMENU_ITEM item;
    return GetLastFocusedItem(item);
}

void CQV_PopMenuData::SetFocusItem(int index, bool showSign)
{
    m_focus = index;
    m_remembered = index;
    m_showFocusSign = showSign;
}

bool CQV_PopMenuData::ChangeFocusItem(int index)
{
    if (index == m_focus)
        return false;
    m_focus = index;
    return true;
}

void CQV_PopMenuData::ExecuteCallBack(int event)
{
    if (!m_callback)
        return;
    m_lastEvent = event;
    qv::Log("CQV_PopMenuData::ExecuteCallBack: Event: %d, Focus: %d!\r\n", event, m_focus);
    m_callback(event, m_focus);
}

bool CQV_PopMenuData::NeedCallUnselectCB() const
{
    return m_callback && (m_lastEvent == CTL_NOTIFY_CHANGED || m_lastEvent == CTL_NOTIFY_POPLIST);
}

void CQV_PopMenuData::Unselect()
{
    if (NeedCallUnselectCB())
        ExecuteCallBack(CTL_NOTIFY_CANCEL);
}

bool CQV_PopMenuData::HasSubMenu() const
{
    return std::ranges::any_of(m_items, [](const POPMENU_ITEM& item) { return item.pSubMenu != nullptr; });
}

bool CQV_PopMenuData::NeedIndentText() const
{
    return m_showFocusSign || HasSubMenu()
           || std::ranges::any_of(m_items, [](const POPMENU_ITEM& item) { return item.State != POPMENU_PLAIN; });
}
