// A folder of programs: the tool box, the games, or all programs behind a single icon.
#pragma once

#include "apppub/frame/screen.h"
#include "core/lists/styles/icon_list.h"
#include "desktop/launch/program_list.h"

class CQV_AppListDlg : public qv::Screen {
public:
    explicit CQV_AppListDlg(APP_ID folder);

private:
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitIconList();
    void LoadAppList();
    void SetTexts();
    void DrawContent(HDC dc) override { m_IconList.Update(dc); }
    void EraseBkgnd() override;
    bool HandleMessage(MSG& msg) override;

    void OnListClick(WPARAM code, LPARAM index);
    bool Start(const qv::desktop::ProgramList::Entry& entry);
    void OnChangeBackground();
    void OnChangeTextColor();

    const APP_ID m_folder;
    qv::desktop::ProgramList m_list;
    std::vector<qv::desktop::ProgramList::Entry> m_entries;
    CQV_IconList m_IconList;
    bool m_loaded = false;
    /// From the start of a program to the erase after its end.
    bool m_started = false;
};
