// The list of a folder of programs: ProgramList.ini, ToolList.ini or GameList.ini.
//
//     [APP_LIST]        APP_ID_LIST = count, ids (a source file adds to it with +=); id = name, unless built in
//     [APP_TYPE]        name = 3 for a program of its own
//     [APP_PATH]        name = its file, beside the list or on the system volume
//     [APP_ICON_FILE]   name = its picture
//     [English]         name = its title; likewise for the other languages and LANG_DEFAULT
#pragma once

#include "apppub/pub/inbuilt_apps.h"
#include "core/ini/ini.h"

namespace qv::desktop {

class ProgramList {
public:
    struct Entry {
        WORD id = 0;
        std::string name;
        DWORD type = APP_TYPE_NONE;

        bool IsInbuilt() const { return id < APP_ID_NUM && type <= APP_TYPE_DIALOG; }
    };

    /// `folder` is APP_ID_PROGRAM, APP_ID_TOOLBX or APP_ID_GAME.
    bool Open(APP_ID folder);

    /// What can be started, in order; the configuration's list stands in for an empty one.
    std::vector<Entry> Entries() const;
    /// Logs what the list lacks.
    std::optional<Entry> Find(UINT id) const;

    std::u16string Title(const Entry& entry) const;
    std::u16string IconPath(const Entry& entry) const;
    /// Empty for a file outside the system volume, which must not be started.
    std::u16string ProgramPath(const Entry& entry) const;

    bool OpenExternalApp(UINT id) const;

private:
    enum Occasion { kWhenListing, kWhenStarting };

    std::optional<Entry> Find(UINT id, Occasion occasion) const;
    std::u16string Absolute(std::u16string_view path) const;

    APP_ID m_folder = APP_ID_PROGRAM;
    CQV_IniW m_ini;
};

} // namespace qv::desktop
