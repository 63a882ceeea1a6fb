// The channel table, tuning, fine tuning, stepping, deleting, the manual entry, regions and the
// transmitter's frequency.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/text/input/edit_num_dlg.h"
#include "audio/radio/fmplayer_dlg.h"
#include "audio/radio/messages.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/top_bar.h"
#include "skeleton/console.h"

#include <algorithm>
#include <string>

namespace {

using qv::radio::Band;

// Frequencies are whole numbers in hundredths of a megahertz: 9870 is 98.7 MHz.
constexpr DWORD kUnitsPerMegahertz = 100;
constexpr DWORD kUnitsPerTenth = 10;
/// Three digits of MHz, a point and a tenth.
constexpr std::size_t kEntryLength = 5;
// Two entries of kEntryLength characters run together without a separator: 000.0 and 199.9.
constexpr std::u16string_view kEntryRange = u"000.0199.9";

DWORD InvalidFrequency()
{
    return g_AppConfig.FMPLY.INVALID_FREQ;
}

} // namespace

// Appends to the end of the table without sorting or looking for duplicates. A full table returns
// false and changes nothing.
bool CQV_FMPlayerDlg::AddChannel(DWORD frequency)
{
    if (m_setting.TOTAL_NUM >= FMPLY_APP_SETTING::kMaxChannels)
        return false;
    // The old count is the new channel's index: with three channels the fourth goes to index 3 and
    // the count becomes 4. The label below needs the entry already stored.
    const DWORD index = m_setting.TOTAL_NUM++;
    m_setting.CHANNELS[index] = frequency;
    ChangeSettings();
    if (m_hasList) {
        m_channels.AddItem(ChannelLabel(index));
        // Focus moves to the new row, so FocusedChannel now answers with this channel. Without a
        // list, FOCUS_ID stays as it was.
        m_channels.SetFocItem(static_cast<int>(index));
    }
    return true;
}

// The index is not checked here; callers pass FocusedChannel() after making sure that the table is
// not empty.
void CQV_FMPlayerDlg::SetChannel(DWORD index, DWORD frequency)
{
    m_setting.CHANNELS[index] = frequency;
    ChangeSettings();
    if (m_hasList)
        m_channels.ModifyItem(static_cast<int>(index), ChannelLabel(index));
}

// Builds a row's text from the stored table, so it must be called after the table has changed. The
// three spaces are the column gap that OnDeleteChannel searches for.
std::u16string CQV_FMPlayerDlg::ChannelLabel(DWORD index) const
{
    const DWORD frequency = m_setting.CHANNELS[index];
    if (m_setting.HAS_DEF_NAME) {
        // Names are looked up by the frequency written as a number, such as 9870. A frequency
        // without a name falls through to the plain form.
        if (const std::u16string name = g_AppLangIni.ReadText("CHANNEL_NAME", std::to_string(frequency)); !name.empty())
            return qv::Format(u"CH%02d   %s", index + 1, name);
    }
    // Index 0 with 9870 gives "CH01   98.7 MHz". The hundredths are cut off, not rounded, so 9875
    // also shows 98.7.
    return qv::Format(u"CH%02d   %d.%d MHz", index + 1, frequency / kUnitsPerMegahertz,
                      frequency % kUnitsPerMegahertz / kUnitsPerTenth);
}

void CQV_FMPlayerDlg::FillChannelList()
{
    // InitListCtrl calls this before its result has set m_hasList, so a list that is already
    // created has to be let through as well.
    if (!m_hasList && !m_channels.IsValid())
        return;
    m_channels.RemoveAllItems();
    for (DWORD i = 0; i < ChannelCount(); ++i)
        m_channels.AddItem(ChannelLabel(i));
    if (m_setting.FOCUS_ID < ChannelCount())
        m_channels.SetFocItem(static_cast<int>(m_setting.FOCUS_ID));
}

// The list's focus counts first and the saved FOCUS_ID is the fallback. An empty table also gives
// 0, so callers test ChannelCount() before they use the result as an index.
DWORD CQV_FMPlayerDlg::FocusedChannel() const
{
    const DWORD count = ChannelCount();
    // Held to the last channel in case the list's row lies beyond the table: row 5 with five
    // channels gives 4.
    if (m_hasList && m_channels.HasFocItem() && m_channels.GetFocItemID() >= 0)
        return std::min(static_cast<DWORD>(m_channels.GetFocItemID()), count > 0 ? count - 1 : 0);
    return m_setting.FOCUS_ID < count ? m_setting.FOCUS_ID : 0;
}

void CQV_FMPlayerDlg::Tune(DWORD frequency, bool refresh)
{
    // A frequency outside the region's band becomes the configured invalid one, and that is what
    // m_current keeps and the receiver gets.
    if (!CurrentBand().Contains(frequency))
        frequency = InvalidFrequency();
    m_current = frequency;
    // The top bar and the power-off timer are touched only when the receiver really plays.
    if (m_FmAPI.IsValid() && m_FmAPI.PlayReceive(frequency)) {
        CQV_Pub::PostTopBarMessage(TOPBAR_RADIO, 1, false);
        CQV_Pub::DisableAutoPowerOff(true);
    }
    // While another window is in front only m_current changes; DrawContent takes the text and the
    // scale from it at the next drawing.
    if (refresh && IsForeground()) {
        ShowFrequency(frequency);
        UpdateStateIcon(true);
    }
}

void CQV_FMPlayerDlg::ShowFrequency(DWORD frequency)
{
    m_frequency.SetText(qv::radio::FrequencyText(frequency), true);
    DrawScale();
}

void CQV_FMPlayerDlg::UpdateChannelShown(bool redraw)
{
    if (!m_channelShown.IsValid())
        return;
    // Channels are counted from 1 for the user; an empty table shows no text.
    const std::u16string text =
        ChannelCount() == 0 ? std::u16string() : qv::Format(u"%s%d", Text("CHANNEL"), FocusedChannel() + 1);
    m_channelShown.SetText(text, redraw && IsForeground());
}

void CQV_FMPlayerDlg::UpdateRegionButton(bool redraw)
{
    if (m_BtnRegion.IsValid())
        m_BtnRegion.SetText(g_AppLangIni.ReadText("REGION_NAME", std::to_string(m_setting.REGION_ID)), redraw);
}

// For an empty table only. It stores the frequency but does not tune it; each caller follows with
// Tune(m_current, ...).
void CQV_FMPlayerDlg::StoreLowestAsFirst()
{
    m_current = CurrentBand().lowest;
    AddChannel(m_current);
}

void CQV_FMPlayerDlg::OnChannelList(WPARAM code)
{
    // Keys cannot reach the list while the console has them, so this was a tap: the keys come back here.
    if ((code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_CHANGED) && m_console.HasFocus() && m_console.ToggleFocus())
        m_channels.ShowFocus(/*show=*/true, /*redraw=*/true);
    if (m_search.IsSearching() || (code != CTL_NOTIFY_CLICK && code != CTL_NOTIFY_CHANGED) || ChannelCount() == 0)
        return;
    const DWORD frequency = m_setting.CHANNELS[FocusedChannel()];
    // The channel is already playing, so it is not started afresh.
    if (frequency == m_current)
        return;
    UpdateChannelShown();
    Tune(frequency, true);
}

// With channels present the step overwrites the focused channel's stored frequency. With none, the
// first press only stores the band's lowest frequency.
void CQV_FMPlayerDlg::OnFineTune(bool up)
{
    if (m_search.IsSearching())
        return;
    if (ChannelCount() > 0) {
        // There is no real frequency to step from.
        if (m_current == InvalidFrequency())
            return;
        const auto tuned =
            qv::radio::FineTuned(m_current, CurrentBand(), g_AppConfig.FMPLY.SEARCH_FLAG[SEARCH_FLAG_SKIP], up);
        if (!tuned)
            return;
        m_current = *tuned;
        SetChannel(FocusedChannel(), m_current);
    } else {
        StoreLowestAsFirst();
    }
    m_channels.Update();
    UpdateChannelShown();
    Tune(m_current, true);
}

void CQV_FMPlayerDlg::OnStepChannel(bool next)
{
    if (m_search.IsSearching())
        return;
    const DWORD count = ChannelCount();
    if (count == 1)
        return;
    if (count == 0) {
        StoreLowestAsFirst();
    } else {
        const DWORD focused = FocusedChannel();
        // Wraps at both ends. The count is added before 1 is taken away because the numbers are
        // unsigned: with five channels, back from 0 is (0 + 5 - 1) % 5 = 4.
        const DWORD step = next ? (focused + 1) % count : (focused + count - 1) % count;
        // Without a list this is the only record of which channel has the focus.
        m_setting.FOCUS_ID = step;
        if (m_hasList)
            m_channels.SetFocItem(static_cast<int>(step));
        m_current = m_setting.CHANNELS[step];
    }
    m_channels.Update();
    UpdateChannelShown();
    Tune(m_current, true);
}

void CQV_FMPlayerDlg::OnDeleteChannel()
{
    if (m_search.IsSearching() || ChannelCount() == 0)
        return;
    const DWORD removed = FocusedChannel();
    // The list's label, with its column gap closed up.
    std::u16string label = ChannelLabel(removed);
    // Erases two of the three spaces, so "CH01   98.7 MHz" is asked about as "CH01 98.7 MHz".
    if (const std::size_t gap = label.find(u"   "); gap != std::u16string::npos)
        label.erase(gap, 2);
    const std::u16string question = CQV_MsgBoxDlg::DeleteQuestion(u"\u201C" + label + u"\u201D");
    if (!CQV_MsgBoxDlg::AskDelete(question, m_hWnd))
        return;
    Redraw();
    auto& channels = m_setting.CHANNELS;
    // Closes the gap while TOTAL_NUM is still the old count. Deleting index 1 of four moves 2 and
    // 3 to 1 and 2, and only then does the count fall to 3.
    std::copy(channels.begin() + removed + 1, channels.begin() + m_setting.TOTAL_NUM, channels.begin() + removed);
    --m_setting.TOTAL_NUM;
    ChangeSettings();
    if (m_hasList) {
        m_channels.RemoveItem(static_cast<int>(removed));
        // Every later row is written again because its label holds its number: the old CH03 is now
        // CH02.
        for (DWORD i = removed; i < ChannelCount(); ++i)
            m_channels.ModifyItem(static_cast<int>(i), ChannelLabel(i));
        m_channels.Update();
    }
    m_current = ChannelCount() == 0 ? InvalidFrequency() : channels[FocusedChannel()];
    UpdateChannelShown();
    Tune(m_current, true);
}

void CQV_FMPlayerDlg::OnManualSearch()
{
    if (!m_FmAPI.IsValid() || m_recording.IsRecording() || m_search.IsSearching())
        return;
    // Turned off again in the last line, so a return added in between would leave the screen saver
    // disabled.
    CQV_Pub::DisableAutoScrnSaver(true);
    const Band band = CurrentBand();
    std::u16string text = qv::radio::EntryText(band.Contains(m_current) ? m_current : band.lowest);

    // Every change is tuned at once; a value beyond the band is put back to its nearer end.
    const auto check = [this, band](std::u16string& entered) {
        const auto value = qv::radio::ParseEntry(entered);
        // Text that does not parse is let through untouched while it is being edited; the answer
        // is parsed again after the dialog.
        if (!value)
            return true;
        if (!band.Contains(*value))
            entered = qv::radio::EntryText(band.Nearest(*value));
        Tune(*value, true);
        return true;
    };
    const int answer =
        CQV_EditNumDlg::EditorNum({g_AppLangIni.ReadText("POP_MENU", "MANUAL_SEARCH"), &text, kEntryLength},
                                  kEntryRange, check, EDITNUM_CHECK_ALWAYS | EDITNUM_CARRY, m_hWnd);
    const auto value = qv::radio::ParseEntry(text);
    if (answer == IDOK && value && band.Contains(*value)) {
        m_current = *value;
        if (ChannelCount() > 0)
            SetChannel(FocusedChannel(), m_current);
        else
            AddChannel(m_current);
    } else if (ChannelCount() > 0) {
        // Trying out values has already changed m_current, so leaving without a valid entry goes
        // back to the stored channel.
        m_current = m_setting.CHANNELS[FocusedChannel()];
    } else {
        StoreLowestAsFirst();
    }
    m_channels.Update();
    UpdateChannelShown();
    Tune(m_current, false);
    CQV_Pub::DisableAutoScrnSaver(false);
}

// Runs in two passes. kRegionMenu shows the menu and posts the choice back as kRegionChosen; the
// second pass applies it. The value posted is a position in REGION_LIST, not a region's id.
void CQV_FMPlayerDlg::OnRegion(WPARAM command, LPARAM value)
{
    if (m_search.IsSearching())
        return;
    const auto regions = qv::ListValues(g_AppConfig.FMPLY.REGION_LIST);
    if (command == kRegionMenu) {
        if (regions.size() < 2 || m_recording.IsRecording())
            return;
        CQV_PopMenuData menu;
        for (const BYTE region : regions)
            menu.AddItem(g_AppLangIni.ReadText("REGION_NAME", std::to_string(region)), WM_FMPLY_REGION);
        const auto current = std::ranges::find(regions, m_setting.REGION_ID);
        if (current != regions.end())
            menu.SetFocusItem(static_cast<int>(current - regions.begin()), true);
        const POINT at = qv::MenuPosition(value);
        if (CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd) >= 0)
            PostAfterErase(WM_FMPLY_REGION, kRegionChosen, menu.GetFocusedItemID());
        return;
    }
    if (command != kRegionChosen || value < 0 || static_cast<std::size_t>(value) >= regions.size())
        return;
    const WORD region = regions[static_cast<std::size_t>(value)];
    if (region == m_setting.REGION_ID)
        return;
    // Must come before DrawBackground, which writes the ends of the band for the region set here.
    m_setting.REGION_ID = region;
    DrawBackground();
    UpdateRegionButton(false);
    Redraw();
    // Posted rather than called, so this handler finishes before the search of the new band
    // begins.
    PostMessage(WM_FMPLY_AUTO_SEARCH);
}

void CQV_FMPlayerDlg::OnTransFreq()
{
    if (m_search.IsSearching())
        return;
    const Band band = CurrentBand();
    std::u16string text = qv::radio::EntryText(g_PubSetting.FM_TRANS_FREQ);
    // Unlike the manual search, this accepts only a frequency inside the band and tunes nothing
    // while the user types.
    const auto check = [band](std::u16string& entered) {
        const auto value = qv::radio::ParseEntry(entered);
        return value && band.Contains(*value);
    };
    if (CQV_EditNumDlg::EditorNum({Text("INPUT_TRANS_FREQ"), &text, kEntryLength}, kEntryRange, check) != IDOK)
        return;
    if (const auto value = qv::radio::ParseEntry(text); value && band.Contains(*value)) {
        g_PubSetting.FM_TRANS_FREQ = *value;
        CQV_Pub::SavePubSetting();
    }
}
