// The file manager: one or two panes over the storages, and a menu of what can be done to their entries.
#pragma once

#include "core/util/countdown.h"
#include "desktop/filemng/file_pane.h"
#include "desktop/packages/list_screen.h"

class CQV_FileMngDlg : public qv::desktop::ListScreen {
public:
    CQV_FileMngDlg();

private:
    using FilePane = qv::desktop::FilePane;

    struct Clipboard {
        std::u16string dir;
        std::u16string name;
        bool cut = false;
    };

    std::span<FilePane> Panes() { return std::span(m_panes).first(m_paneCount); }
    FilePane& Pane() { return m_panes[m_focusedPane]; }
    /// Null with a single pane.
    FilePane* OtherPane() { return m_paneCount > 1 ? &m_panes[1 - m_focusedPane] : nullptr; }
    CQV_ListCtrl& FocusedList() override { return Pane().List(); }

    // file_mng_dlg.cpp: the panes, drawing and input.
    UINT FrameType() const override { return WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN; }
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    RECT PaneRect(int pane, int focusedPane) const;
    void LoadLists();
    void ReloadUserApps();
    void ShowFolderName(std::u16string_view dir);
    /// Greys each icon-bar button that would do nothing here: copy, cut and delete without a row to act on,
    /// paste where the menu leaves it out.
    void ShowButtonStates(bool redraw);
    void GoTo(std::u16string_view dir, std::u16string_view nameLeft = {});
    void SwitchPanes();
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    void FreeListMemory(bool full = false) override;
    bool HandleMessage(MSG& msg) override;
    void OnExitKey() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    void OnPrevDir(bool leaveAtRoot);
    void OnSort();
    void OnChangeBackground();
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

    // file_mng_menu.cpp: which command can be given when.
    void BindCommands();
    /// Whether a refusal of the system's own folders counts, which a button makes with a notice.
    enum class SystemPaths { Refused, Allowed };
    bool Allows(UINT command, SystemPaths systemPaths = SystemPaths::Refused);
    /// The command cannot act here, so its button is greyed.
    bool DoesNothing(UINT command);
    void BuildMenu(CQV_PopMenuData& menu) override;

    // file_mng_operations.cpp
    void OnEdit() { EditFile(Pane().FocusedPath()); }
    void EditFile(std::u16string_view path);
    void OnCopy() { TakeToClipboard(false); }
    void OnCut() { TakeToClipboard(true); }
    void TakeToClipboard(bool cut);
    void OnPaste();
    void OnAttribute();
    void OnRename();
    void OnDelete();
    void OnDeleteAll();
    void Delete(std::u16string_view path, bool withFolder);
    void OnNewTextFile();
    void OnNewFolder();
    void OnFormat();
    /// Tells the user when the other pane shows that folder, or one inside it.
    bool RefusedAsInUse(std::u16string_view folder);
    /// Tells the user what is wrong.
    bool Succeeded(FILMNG_ERROR_TYPE error);
    /// Makes the panes show what the disks hold now.
    void RefreshPanes(std::u16string_view nameToFocus = {});

    // file_mng_open.cpp
    void OnOpen();
    void OpenUserApps();
    bool StartViewer();
    void OnImportSkin();
    void OnInstallApp();
    void OnInstallPatch();

    std::array<FilePane, 2> m_panes;
    const int m_paneCount;
    int m_focusedPane = 0;
    std::u16string m_startDir;
    bool m_loaded = false;
    bool m_reloadRequested = false;

    CQV_FileManage m_userApps;
    CQV_PopMenuData m_sortMenu;
    CQV_PopMenuData m_createMenu;
    std::optional<Clipboard> m_clipboard;

    /// From the start of a program until this window is in front again.
    bool m_programStarted = false;
    /// For that program to show a window, in milliseconds.
    qv::Countdown m_returnCountdown;

public:
    /// That wait as it starts. The timer looks for the program's return at the first tick that finds less
    /// than a tick of it left, so the whole wait has passed.
    static qv::Countdown ReturnWait();
};
