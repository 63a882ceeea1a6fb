// Starting and stopping the automatic search, and storing what it finds.
#include "audio/radio/fmplayer_dlg.h"
#include "audio/radio/images.h"
#include "audio/radio/messages.h"
#include "core/util/log.h"

void CQV_FMPlayerDlg::OnAutoSearch()
{
    if (!m_FmAPI.IsValid() || m_recording.IsRecording())
        return;
    if (m_search.IsSearching()) {
        m_search.RequestStop();
        return;
    }
    if (!m_search.Prepare()) {
        qv::Log("CQV_FMPlayerDlg::OnAutoSearch: Don't support auto searching!\r\n");
        return;
    }
    const DWORD lowest = CurrentBand().lowest;
    m_setting.HAS_DEF_NAME = 0;
    m_setting.TOTAL_NUM = 0;
    m_setting.FOCUS_ID = 0;
    ChangeSettings();
    m_current = lowest;
    if (m_hasList) {
        m_channels.RemoveAllItems();
        m_channels.Update();
    }
    // Last, once the channels are empty: the pass scans from a cursor of its own.
    m_search.Start(lowest);
    UpdateChannelShown();
    ShowFrequency(lowest);
    UpdateSearchButton(true);
}

void CQV_FMPlayerDlg::OnStationFound(WPARAM frequency, LPARAM stored)
{
    const bool shown = IsForeground();
    if (stored) {
        m_current = static_cast<DWORD>(frequency);
        if (AddChannel(m_current) && shown) {
            m_channels.Update();
            UpdateChannelShown();
        }
    }
    if (!shown)
        return;
    if (frequency == 0 && ChannelCount() > 0) {
        if (m_hasList)
            m_channels.SetFocItem(0);
        m_setting.FOCUS_ID = 0;
        m_current = m_setting.CHANNELS.front();
        m_channels.Update();
        UpdateChannelShown();
        frequency = m_current;
    }
    // The display follows the scan; the receiver is tuned only when the pass has ended.
    m_current = static_cast<DWORD>(frequency);
    ShowFrequency(m_current);
}

void CQV_FMPlayerDlg::OnSearchEnd()
{
    if (ChannelCount() > 0) {
        m_current = m_setting.CHANNELS[FocusedChannel()];
    } else {
        StoreLowestAsFirst();
        if (IsForeground())
            m_channels.Update();
    }
    UpdateChannelShown();
    Tune(m_current, true);
    UpdateSearchButton(IsForeground());
}
