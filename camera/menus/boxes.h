// The camera's queue of message boxes on the overlay, and the system's requests that it shows in them.
#pragma once

#include "apppub/dialogs/alarm_sound.h"
#include "core/frame/msg_box_array.h"

#include <string>

class CQV_CameraDlg;

namespace qv::camera {

class Boxes {
public:
    explicit Boxes(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    void Bind();
    /// Queues a box; `id` is one of the dialog's BoxId, or the id of the system's request it shows.
    void PushMsgBox(UINT id, std::u16string text, UINT style = MSGBOX_OK, bool refuseDuplicate = false);
    /// As PushMsgBox, except that a camera started only to take one picture closes instead.
    void PushErrorMsgBox(UINT id, std::u16string text);
    bool IsBoxShown() const { return m_msgBox.IsValid() && !m_msgBox.IsHidden(); }
    bool PreTranslateMessage(MSG& msg) { return m_msgBox.PreTranslateMessage(msg); }
    void Update(HDC dc) { m_msgBox.Update(dc); }
    /// Counts down the boxes that close by themselves, and the alarm's sound.
    void TickMsgBoxes();

private:
    void OnMsgBoxEnd(LPARAM button);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);

    CQV_CameraDlg& m_dlg;
    CQV_MsgBoxArray m_msgBox;
    CQV_AlarmSound m_AlarmSound;
};

} // namespace qv::camera
