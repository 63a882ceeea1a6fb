// What the viewer does beyond showing pictures: the wallpaper, deleting and describing the current file,
// the queue of message boxes on the console, the background music, and what other programs interrupt it
// with.
#pragma once

#include "apppub/dialogs/alarm_sound.h"
#include "core/frame/msg_box_array.h"

#include <string>

class CQV_PicOsdBrowserDlg;

namespace qv::pictures {

class ViewerFiles {
public:
    explicit ViewerFiles(CQV_PicOsdBrowserDlg& dialog) : m_dlg(dialog) {}

    /// The boxes' queue, `top` down the console's overlay.
    void InitBoxes(int top);
    void PopMessageBox(UINT id, std::u16string text, UINT style, bool unique = false);
    bool IsBoxShown() const { return m_msgBox.IsValid() && !m_msgBox.IsHidden(); }
    bool IsBoxQueued(UINT id) { return m_msgBox.IsValid() && m_msgBox.CheckMsgBoxID(id); }
    /// Input while a box is shown, in the console's coordinates.
    bool PreTranslateMessage(MSG& msg) { return m_msgBox.PreTranslateMessage(msg); }
    void Update(HDC dc) { m_msgBox.Update(dc); }
    /// The alarm's tone, while it sounds, tells of its progress.
    bool IsAlarmTone(const MSG& msg) const;
    bool HandleAlarm() { return m_AlarmSound.HandleMessage(); }
    /// Counts down the boxes that close by themselves, the alarm's tone, and the question about a cable
    /// that has gone.
    void Tick(DWORD periodMs);

    void OnWallpaper(WPARAM code, LPARAM mode);
    bool WallpaperChanged() const { return m_wallpaperChanged; }
    void AskDelete();
    void OnAttribute();
    void OnMessageBoxEnd(LPARAM button);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);
    void OnBackgroundPlayToggle();
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

private:
    void OnDeleteAnswered();

    CQV_PicOsdBrowserDlg& m_dlg;
    CQV_MsgBoxArray m_msgBox;
    CQV_AlarmSound m_AlarmSound;
    bool m_wallpaperChanged = false;
};

} // namespace qv::pictures
