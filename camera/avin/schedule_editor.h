// The AV-in recorder's schedule on the overlay: the start day in the menu, the start time and the
// length in the number editor.
#pragma once

#include "core/controls/edit_num.h"
#include "core/lists/pop_menu.h"

#include <string>

class CQV_CameraDlg;

namespace qv::camera {

class ScheduleEditor {
public:
    explicit ScheduleEditor(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    void Bind();
    /// The recorder's part of the menu: start day, length and standby.
    void AddItems(CQV_PopMenuData& root);
    std::u16string DurationText() const;
    bool IsEditorShown() const { return m_editNum.IsValid() && !m_editNum.IsHidden(); }
    CQV_EditNum& Editor() { return m_editNum; }
    void HideNumEditor();
    void EnterStandby();

private:
    void BuildStartDayMenu();
    void OnRecStartTime(WPARAM code, LPARAM day);
    void OnRecStartTimeOK();
    void OnRecDuration();
    void OnRecDurationOK();
    void OnEditCancel();
    bool ShowNumEditor(std::u16string title, std::u16string_view range, int focus, UINT okMessage, UINT cancelMessage);
    [[nodiscard]] bool CreateNumEditor(std::u16string title);
    void ShowSpaceNotEnough(DWORD leftSeconds);

    CQV_CameraDlg& m_dlg;
    CQV_PopMenuData m_startDayMenu;
    /// The start time or length, as the number editor edits it.
    std::u16string m_editText;
    CQV_EditNum m_editNum;
    /// The day chosen for the start: 1 today, 2 tomorrow, and so on; 0 for none.
    WORD m_startDay = 0;
};

} // namespace qv::camera
