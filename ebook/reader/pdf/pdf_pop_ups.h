// What pops up over a PDF page: message boxes, the number entry, the volume bar and the menu. The page lies on an
// overlay and would cover any dialog, so they are controls that draw into the console's overlay, one at a time.
#pragma once

#include "apppub/dialogs/dismiss.h"
#include "core/controls/edit_num.h"
#include "core/controls/volume.h"
#include "core/frame/msg_box_array.h"
#include "core/lists/pop_menu.h"
#include "ebook/reader/console.h"

namespace qv::ebook {

class PdfPopUps {
public:
    struct Answer {
        UINT id = 0;
        int result = 0;
    };

    /// `drawConsole` draws all that a pop-up may have covered.
    PdfPopUps(Console& console, const CQV_Window& frame, std::function<void()> drawConsole)
        : m_console(console), m_frame(frame), m_drawConsole(std::move(drawConsole))
    {
    }

    /// Once the console stands.
    void Create(HWND window, bool turned);

    /// A box posts WM_EBK_MSGBOX_NOTIFY with its button, which goes to EndBox.
    void ShowBox(const MSGBOX_INFO& box, bool unique = true);
    /// Takes the box away; ShowNextBox then brings the one that it had covered.
    std::optional<Answer> EndBox(LPARAM button);
    void ShowNextBox();
    bool IsBoxOnTop(UINT id) const { return m_msgBox.CheckLastMsgBoxID(id); }

    /// It posts WM_EBK_GOTO_NUMBER or WM_EBK_GOTO_CLOSED.
    void ShowNumberEntry();
    /// -1 when that is no number.
    int EnteredNumber() const;

    void ShowVolume();

    /// It posts WM_EBK_POPMENU_NOTIFY. The data must outlive this object.
    void ShowMenu(CQV_PopMenuData& menu);
    bool IsMenuShown() const { return !m_menu.IsHidden(); }
    const CQV_PopMenuData* ActiveMenu() const { return m_menu.GetActivePopMenu(); }

    /// All but a message box, which needs its answer.
    void Dismiss();
    /// Whether the user is answering a box or entering a number.
    bool AwaitsAnswer() const { return !m_msgBox.IsHidden() || !m_editNum.IsHidden(); }
    bool IsAnyShown() const { return AwaitsAnswer() || IsMenuShown() || !m_volume.IsHidden(); }

    /// Draws the number entry again, after the frame beneath it has changed.
    void Update() { m_editNum.Update(); }
    /// One tick of kUpdateTimer.
    void Tick();
    bool HandleMessage(MSG msg);

private:
    bool HandleVolume(MSG& msg);
    bool HandleMenu(MSG& msg);
    int ClearOfFrame() const;
    int ButtonsTop() const;
    int BoxTop() const;
    RECT MenuRect(int itemCount) const;
    void Reveal(Control& control);

    Console& m_console;
    const CQV_Window& m_frame;
    const std::function<void()> m_drawConsole;
    HWND m_window = 0;
    bool m_turned = false;

    CQV_MsgBoxArray m_msgBox;
    std::u16string m_digits;
    CQV_EditNum m_editNum;
    CQV_Volume m_volume;
    CQV_PopMenu m_menu;
    OutsideTap m_outsideTap;
};

} // namespace qv::ebook
