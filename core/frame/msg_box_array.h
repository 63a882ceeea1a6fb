// The one message box of a screen that draws into an overlay, with the messages that wait their turn.
// The newest message is shown; when it has been answered, the owner pops it and shows the next.
#pragma once

#include "core/frame/msg_box.h"

struct MSGBOX_INFO {
    UINT id = 0;
    std::u16string text;
    UINT style = MSGBOX_OK;
};

class CQV_MsgBoxArray : public CQV_MsgBox {
public:
    /// The box is centred in `width` with its top at `y`. The background stays the owner's and may be null.
    [[nodiscard]] bool Create(HWND parent, HDC background, int width, int y, UINT style = MSGBOX_OK);
    void Destroy() override;

    using CQV_MsgBox::MoveTo;
    void MoveTo(int top) { MoveTo(GetLeft(), top); }

    /// Refuses an empty text and, with `unique`, an id that is queued already. True when the message is the only
    /// one, and the caller has to show the box; one that covers others is drawn at once.
    bool PushMsgBoxInfo(const MSGBOX_INFO& info, bool unique = false);
    /// Takes the newest message off; false when there is none.
    bool PopMsgBoxInfo(MSGBOX_INFO& info);
    /// Shows the newest message and returns its id, or hides the box and returns -1.
    int ShowNextMsgBox();

    int GetMsgBoxCount() const { return static_cast<int>(m_queue.size()); }
    bool CheckMsgBoxID(UINT id) const;
    bool CheckLastMsgBoxID(UINT id) const { return !m_queue.empty() && m_queue.back().id == id; }

private:
    RECT PlaceFor(UINT style, std::u16string_view text, int top) const;
    void Take(const MSGBOX_INFO& info);

    int m_width = 0;
    std::vector<MSGBOX_INFO> m_queue;
};
