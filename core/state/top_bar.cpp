/*
 * Keeps the values, flashing bits and clock time of the status items in one table shared by all
 * processes. SetValue fits a value to the layout's limits before storing it, so the layout must be
 * loaded first. HandleUpdate turns a message into a call of SetValue or SetFlashing, or into one
 * more flash step, and GetValueEx combines value, flashing bit and step into what is shown.
 */
#include "core/state/top_bar.h"

#include "core/state/core_ui.h"
#include "core/state/shared_section.h"
#include "platform/kernel/clock.h"

#include <atomic>

namespace {

// Several processes read and write this without a lock, so each member is atomic by itself.
// Nothing keeps two members in step with each other.
struct Table {
    static constexpr std::string_view kSharedName = "core.topbar";

    std::array<std::atomic<DWORD>, kTopBarItemCount> values{};
    /// A bit for each item.
    std::atomic<DWORD> flashing = 0;
    std::atomic<DWORD> flashSteps = 0;
    std::atomic<bool> hasVolume = true;
    std::atomic<FILETIME> time;
};

Table& State()
{
    return qv::CoreShared<Table>();
}

// An unknown item has no bit, so setting or clearing it changes nothing and it is never found
// flashing.
DWORD Bit(UINT item)
{
    return item < kTopBarItemCount ? 1u << item : 0;
}

// The item must be known, as it indexes MAX_VALUE. Mute and low battery are caught before the
// limit: with a highest level of 5, 0xFFFE would otherwise become 5, a full battery.
// TOPBAR_BATTERY_FULL needs no case, since the limit itself turns it into 5.
DWORD Fitted(UINT item, DWORD value)
{
    if (item == TOPBAR_VOLUME && value == TOPBAR_VOLUME_MUTE)
        return value;
    if (item == TOPBAR_BATTERY && value == TOPBAR_BATTERY_LOW)
        return 0;
    return std::min(value, g_pCoreUI->TOPBAR.MAX_VALUE[item]);
}

} // namespace

void CQV_TopBar::Init(UINT maxVolume)
{
    State().hasVolume = maxVolume != 0;
    // Storing each value again passes it through the limits of the new layout.
    for (UINT item = 0; item < kTopBarItemCount; ++item)
        SetValue(item, GetValue(item));
    GetSystemTime(true);
}

DWORD CQV_TopBar::GetValue(UINT item)
{
    return item < kTopBarItemCount ? State().values[item].load() : 0;
}

DWORD CQV_TopBar::GetValueEx(UINT item)
{
    return IsDark(item) ? 0 : GetValue(item);
}

bool CQV_TopBar::SetValue(UINT item, DWORD value)
{
    if (item >= kTopBarItemCount)
        return false;
    value = Fitted(item, value);
    // Swapping and comparing in one step means that of two processes storing the same new value,
    // just one is told of a change.
    return State().values[item].exchange(value) != value;
}

bool CQV_TopBar::IsShown(UINT item)
{
    if (item >= kTopBarItemCount || g_pCoreUI->TOPBAR.ITEM_CX[item] == 0)
        return false;
    if (item == TOPBAR_VOLUME)
        return State().hasVolume;
    // Time and battery are shown at 0 too, since 0 is the 24-hour clock and the lowest level. For
    // the other items 0 means off.
    return item == TOPBAR_TIME || item == TOPBAR_BATTERY || GetValue(item) != 0;
}

void CQV_TopBar::SetFlashing(UINT item, bool flashing)
{
    if (flashing)
        State().flashing |= Bit(item);
    else
        State().flashing &= ~Bit(item);
}

bool CQV_TopBar::IsFlashing(UINT item)
{
    return (State().flashing & Bit(item)) != 0;
}

bool CQV_TopBar::HasFlashingItem()
{
    return State().flashing != 0;
}

bool CQV_TopBar::IsDark(UINT item)
{
    // All flashing items share the step counter, so they go dark together on the odd steps.
    return IsFlashing(item) && State().flashSteps % 2 != 0;
}

void CQV_TopBar::HandleUpdate(WPARAM wParam, LPARAM lParam)
{
    // The low byte is the item and the high byte the request: 0x101 flashes the battery.
    const UINT item = LOBYTE(wParam);
    switch (wParam & TOPBAR_MSG_MASK) {
    case TOPBAR_MSG_FLASH:
        SetFlashing(item, lParam != 0);
        break;
    case TOPBAR_MSG_FLASH_STEP:
        ++State().flashSteps;
        break;
    // Takes both a plain value and one marked TOPBAR_MSG_FORWARDED.
    default:
        // The key lock was set when it was sent: a message passed on late must not bring back a lock
        // already lifted.
        if (item != TOPBAR_KEY_LOCK)
            SetValue(item, static_cast<DWORD>(lParam));
    }
}

SYSTEMTIME CQV_TopBar::GetSystemTime(bool refresh)
{
    if (refresh)
        State().time = GetCurrentFileTime();
    return FileTimeToSystemTime(State().time);
}

void CQV_TopBar::SetSystemTime(const SYSTEMTIME& time)
{
    SetLocalTime(time);
    // Reads the clock back at once, so that callers who do not refresh see the new time in every
    // process.
    GetSystemTime(true);
}
