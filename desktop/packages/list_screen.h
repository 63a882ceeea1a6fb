// What the file manager, the list of skins and the list of installed programs have in common: the icon
// bar, the pop-up menu, the exit key and a text that scrolls in the focused row.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/pub/menu_option.h"
#include "core/lists/list_ctrl.h"
#include "core/lists/pop_menu_data.h"

namespace qv::desktop {

class ListScreen : public Screen {
protected:
    ListScreen(std::string_view name, std::u16string_view title, WORD slideId, APP_ID logsAs);

    virtual CQV_ListCtrl& FocusedList() = 0;
    /// All but the item that leaves the screen. An item's id is the message that carries it out.
    virtual void BuildMenu(CQV_PopMenuData& menu) = 0;
    virtual void OnExitKey() { PostClose(); }
    virtual void FreeListMemory(bool full = false) { FocusedList().FreeTempMemory(full); }

    /// Title, icon bar and timer.
    void InitFrame(std::u16string_view title, ICON_BAR_MODE icons);
    static void Attach(CQV_ListCtrl& list, UINT clickMessage);
    /// With a text of the public section POP_MENU.
    static void AddItem(CQV_PopMenuData& menu, std::string_view key, UINT message, CQV_PopMenuData* subMenu = nullptr);

    // With a public message, over the screen as it is now.
    void Tell(std::string_view key);
    bool Ask(std::string_view key);
    /// A delete question that names what goes; it starts on No.
    bool AskDelete(std::u16string_view question);

    UINT FrameType() const override { return StandardFrameType() | WINDOW_VOLUME_BTN; }
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;

private:
    void OnPopMenu(LPARAM point);
};

} // namespace qv::desktop
