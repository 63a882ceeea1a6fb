#include "core/frame/msg_box_array.h"

#include "core/state/core_param.h"
#include "core/util/log.h"

#include <algorithm>

bool CQV_MsgBoxArray::Create(HWND parent, HDC background, int width, int y, UINT style)
{
    m_queue.clear();
    m_width = width > 0 ? width : Core_GetUiParam().lcdSize.cx;
    if (!CreateControl("CQV_MsgBoxArray", parent, PlaceFor(style, {}, y), background, {}))
        return false;
    ApplyStyle(style);
    return true;
}

void CQV_MsgBoxArray::Destroy()
{
    m_queue.clear();
    CQV_MsgBox::Destroy();
}

RECT CQV_MsgBoxArray::PlaceFor(UINT style, std::u16string_view text, int top) const
{
    SIZE size = CalcSize(style, text);
    size.cx = std::min(size.cx, m_width);
    return RECT::At({(m_width - size.cx) / 2, top}, size);
}

void CQV_MsgBoxArray::Take(const MSGBOX_INFO& info)
{
    if (const RECT place = PlaceFor(info.style, info.text, GetTop()); place != m_rect) {
        const bool wasShown = Hide(/*hide=*/true, /*redraw=*/true);
        m_rect = place;
        Hide(!wasShown);
    }
    SetText(info.text);
    ApplyStyle(info.style);
}

bool CQV_MsgBoxArray::PushMsgBoxInfo(const MSGBOX_INFO& info, bool unique)
{
    if (info.text.empty()) {
        qv::Log("CQV_MsgBox::PushMsgBoxArray: WARNING: The text of MsgBoxID %d is empty!\r\n", info.id);
        return false;
    }
    if (unique && CheckMsgBoxID(info.id)) {
        qv::Log("CQV_MsgBox::PushMsgBoxArray: Duplicate MsgBoxID: %d\r\n", info.id);
        return false;
    }
    m_queue.push_back(info);
    Take(info);
    if (m_queue.size() == 1)
        return true;
    Update();
    return false;
}

bool CQV_MsgBoxArray::PopMsgBoxInfo(MSGBOX_INFO& info)
{
    if (m_queue.empty())
        return false;
    info = std::move(m_queue.back());
    m_queue.pop_back();
    return true;
}

int CQV_MsgBoxArray::ShowNextMsgBox()
{
    if (m_queue.empty()) {
        Hide(/*hide=*/true, /*redraw=*/true);
        return -1;
    }
    Take(m_queue.back());
    Hide(false);
    Update();
    return static_cast<int>(m_queue.back().id);
}

bool CQV_MsgBoxArray::CheckMsgBoxID(UINT id) const
{
    return std::ranges::find(m_queue, id, &MSGBOX_INFO::id) != m_queue.end();
}
