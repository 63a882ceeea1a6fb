// The radio's one screen: the stored stations of the current region, the tuned frequency as text and on
// a scale, a console of buttons and a menu. It tunes the receiver, searches for stations in a worker,
// records what it receives, and plays on with its window hidden when the user leaves it, until another
// program pauses or stops it through the background-play messages.
//
// fmplayer_dlg.cpp       building and drawing the screen
// fmplayer_channels.cpp  the channel table, tuning, regions and the typed frequencies
// fmplayer_search.cpp    what the dialog does with the station search's results
// fmplayer_keys.cpp      the menu, the keys, background play and closing
// fmplayer_record.h      recording what the radio receives
#pragma once

#include "apppub/pub/hardware/fm_api.h"
#include "audio/radio/fmplayer_record.h"
#include "audio/radio/fmply_setting.h"
#include "audio/radio/fmply_ui.h"
#include "audio/radio/station_search.h"
#include "core/controls/button.h"
#include "core/controls/icon.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/list_ctrl.h"
#include "skeleton/console.h"

#include <memory>

/// The voice recorder's texts, which the radio records with.
extern CQV_IniW g_RecLangIni;

class CQV_FMPlayerDlg final : public qv::MainDialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_FMPlayerDlg";

    CQV_FMPlayerDlg(const FMPLY_UI& ui, FMPLY_APP_SETTING& setting, HANDLE pausedEvent);
    ~CQV_FMPlayerDlg() override;

private:
    friend class qv::radio::FmRecording;

    // Building and drawing (fmplayer_dlg.cpp).
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    [[nodiscard]] bool InitLabels();
    [[nodiscard]] bool InitBtnRegion();
    [[nodiscard]] bool InitVolume();
    [[nodiscard]] bool InitContainer();
    /// Where a control stands: in the console, counted from its corner, or on the window.
    qv::Console::Place PlaceOf(const RECT& rect, bool inConsole) const;
    /// A control that the layout puts into the console joins it once made.
    void JoinConsole(CQV_CtnControl& control, bool inConsole);
    void InitIconBar();
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    void OnFirstErase();
    void DrawScaleTrack();
    void DrawRangeTexts();
    /// Moves the scale's pointer; with a context, as part of drawing the whole dialog.
    void DrawScale(HDC dc = nullptr);
    bool IsForeground() const;

    // Channels and tuning (fmplayer_channels.cpp).
    qv::radio::Band CurrentBand() const;
    DWORD ChannelCount() const { return m_setting.TOTAL_NUM; }
    /// False when the table is full.
    bool AddChannel(DWORD frequency);
    void SetChannel(DWORD index, DWORD frequency);
    std::u16string ChannelLabel(DWORD index) const;
    void FillChannelList();
    DWORD FocusedChannel() const;
    void Tune(DWORD frequency, bool refresh);
    void ShowFrequency(DWORD frequency);
    void UpdateChannelShown(bool redraw = true);
    void UpdateRegionButton(bool redraw = true);
    void ChangeSettings() { m_settingsChanged = true; }
    /// With no channel yet, the band's lowest frequency becomes channel 1.
    void StoreLowestAsFirst();
    void OnChannelList(WPARAM code);
    void OnFineTune(bool up);
    void OnStepChannel(bool next);
    void OnDeleteChannel();
    void OnManualSearch();
    void OnRegion(WPARAM command, LPARAM value);
    void OnTransFreq();

    // Searching (fmplayer_search.cpp).
    void OnAutoSearch();
    void OnStationFound(WPARAM frequency, LPARAM stored);
    void OnSearchEnd();

    // Menus, keys, background play and closing (fmplayer_keys.cpp).
    bool HandleMessage(MSG& msg) override;
    bool HandleKey(const MSG& msg);
    void OnPopMenu(LPARAM position);
    /// While a menu, question or editor of the radio's has the keys, it alone shows a focus; when they come back
    /// the channel row or the console's button has it again.
    void OnKeysTaken(bool taken, bool drawn) override;
    /// The channel row shows the focus unless the console has the keys.
    void ShowListFocus();
    void OnPubDialog(WPARAM param, LPARAM dialog);
    void OnTextColorChanged();
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    /// False when the user chose to go on recording; true when the radio has closed or plays on hidden.
    bool CloseOrHide(LPARAM lParam);
    void HideToBackground();
    void OnBkgndPlayPause();
    void ResumeBkgndPlay();
    void OnErrorMessage(WPARAM which);
    void UpdateStateIcon(bool redraw = true);
    void UpdateSearchButton(bool redraw = true);
    void UpdateRecordButton(bool redraw = true);
    qv::ControlList Controls();

    const FMPLY_UI& m_ui;
    FMPLY_APP_SETTING& m_setting;
    HANDLE m_pausedEvent;

    CQV_FmAPI m_FmAPI;
    CQV_ListCtrl m_channels;
    CQV_Button m_frequency;
    CQV_Button m_frequencyUnit;
    CQV_Button m_channelShown;
    CQV_Button m_BtnRegion;
    CQV_Icon m_stateIcon;
    CQV_VolumeBtn m_volumeBtn;
    /// Serves the volume keys; without a volume button it is also the console's volume bar.
    CQV_Volume m_volume;
    qv::Console m_console;
    CQV_IBitmap m_pointer;
    /// Where the scale and the record area are put together before they are shown.
    CQV_DDrawHDC m_workDC;
    int m_pointerX = -1;

    DWORD m_current = 0;
    bool m_settingsChanged = false;
    bool m_firstErase = true;
    bool m_hasList = false;

    qv::radio::FmRecording m_recording{*this};

    // Last: its worker reads the members above until it has ended.
    qv::radio::StationSearch m_search;
};
