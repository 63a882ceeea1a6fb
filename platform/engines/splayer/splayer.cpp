/*
 * Turns handles into players for a program's plain C calls. Apart from Create and Destroy, which
 * change the table themselves, the calls pass through WithPlayer. It looks the handle up under the
 * table's lock, lets that go and then takes the player's own lock, so a long call on one player
 * does not hold up the others. Values go back through Give into the caller's variable.
 */
#include "platform/engines/splayer/splayer.h"

#include "platform/engines/splayer/player.h"
#include "platform/immortal.h"
#include "platform/window/window.h"

#include <functional>
#include <map>

using qv::splayer::Player;

namespace {

/// A player, and the lock that lets one call at a time use it.
struct Entry {
    std::mutex calls;
    Player player;
};

struct Players {
    std::mutex mutex;
    std::map<SPLAYER_HANDLE, std::shared_ptr<Entry>> entries;
    SPLAYER_HANDLE last = 0;
};

Players& ThePlayers()
{
    return qv::platform::Immortal<Players>();
}

std::shared_ptr<Entry> Find(SPLAYER_HANDLE handle)
{
    Players& players = ThePlayers();
    const std::lock_guard lock(players.mutex);
    const auto found = players.entries.find(handle);
    return found == players.entries.end() ? nullptr : found->second;
}

/// False for a handle that is no player's, or when the action says so.
bool WithPlayer(SPLAYER_HANDLE handle, const std::function<bool(Player&)>& action)
{
    // The shared pointer keeps the player alive when SPlayer_Destroy takes it out of the table
    // before the lock below is had. Such a call may run after the Close there, and then finds
    // nothing open.
    const std::shared_ptr<Entry> entry = Find(handle);
    if (!entry)
        return false;
    const std::lock_guard lock(entry->calls);
    return action(entry->player);
}

/// Writes the value, when there is one, where the caller asked.
bool Give(std::optional<DWORD> value, DWORD* out)
{
    // On false the caller's variable is left as it was.
    if (!value || out == nullptr)
        return false;
    *out = *value;
    return true;
}

std::u16string_view PathOf(const WCHAR* path)
{
    // A view cannot be made from a null pointer; the empty one asks Player::Open for the video's
    // own sound.
    return path ? std::u16string_view(path) : std::u16string_view();
}

} // namespace

SPLAYER_HANDLE SPlayer_Create(HWND window)
{
    if (!IsWindow(window))
        return 0;
    Players& players = ThePlayers();
    const std::lock_guard lock(players.mutex);
    // Handles count up, so a destroyed one is not given out again until the DWORD wraps. After
    // 4294967295 comes 0, which is skipped because it means failure, as are handles still in use.
    do
        ++players.last;
    while (players.last == 0 || players.entries.contains(players.last));
    players.entries.emplace(players.last, std::make_shared<Entry>());
    return players.last;
}

void SPlayer_Destroy(SPLAYER_HANDLE player)
{
    // Declared before the lock on its mutex, so that lock is released before the last pointer to
    // the entry can go.
    std::shared_ptr<Entry> entry;
    {
        Players& players = ThePlayers();
        const std::lock_guard lock(players.mutex);
        const auto found = players.entries.find(player);
        if (found == players.entries.end())
            return;
        entry = std::move(found->second);
        // Out of the table first, so no new call finds the player while Close waits for its
        // threads.
        players.entries.erase(found);
    }
    // Another call may still use it; the last one ends it.
    const std::lock_guard lock(entry->calls);
    entry->player.Close();
}

bool SPlayer_Open(SPLAYER_HANDLE player, const WCHAR* video, const WCHAR* audio)
{
    // A null video is refused before the player is reached, so what was open stays open, unlike
    // after a path that fails.
    return video && WithPlayer(player, [&](Player& each) { return each.Open(PathOf(video), PathOf(audio)); });
}

bool SPlayer_Close(SPLAYER_HANDLE player)
{
    return WithPlayer(player, std::mem_fn(&Player::Close));
}

bool SPlayer_Play(SPLAYER_HANDLE player)
{
    return WithPlayer(player, std::mem_fn(&Player::Play));
}

bool SPlayer_Pause(SPLAYER_HANDLE player)
{
    return WithPlayer(player, std::mem_fn(&Player::Pause));
}

bool SPlayer_Resume(SPLAYER_HANDLE player)
{
    return WithPlayer(player, std::mem_fn(&Player::Resume));
}

bool SPlayer_Stop(SPLAYER_HANDLE player)
{
    return WithPlayer(player, std::mem_fn(&Player::Stop));
}

bool SPlayer_GetDuration(SPLAYER_HANDLE player, DWORD* duration)
{
    return WithPlayer(player, [=](Player& each) { return Give(each.Duration(), duration); });
}

bool SPlayer_GetPosition(SPLAYER_HANDLE player, DWORD* position)
{
    return WithPlayer(player, [=](Player& each) { return Give(each.Position(), position); });
}

bool SPlayer_SetVideoPos(SPLAYER_HANDLE player, int x, int y, int width, int height)
{
    return WithPlayer(player, [=](Player& each) { return each.SetVideoPos({x, y}, {width, height}); });
}

bool SPlayer_SetDisplayReadyCallback(SPLAYER_HANDLE player, SPLAYER_READY_CALLBACK callback, bool enable)
{
    return WithPlayer(player, [=](Player& each) {
        each.SetDisplayReadyCallback(enable ? callback : nullptr);
        return true;
    });
}

bool SPlayer_PlayAudioEffect(SPLAYER_HANDLE player, const WCHAR* path, int mode, DWORD volume)
{
    return path && WithPlayer(player, [=](Player& each) { return each.SoundEffects().Play(path, mode, volume); });
}

bool SPlayer_SetRate(SPLAYER_HANDLE player, DWORD rate)
{
    // Needs no open media, and the rate outlasts Close and Open, since RateClock::Reset leaves it
    // alone.
    return WithPlayer(player, [=](Player& each) { return each.SetRate(rate); });
}

bool SPlayer_GetRate(SPLAYER_HANDLE player, DWORD* rate)
{
    return WithPlayer(player, [=](Player& each) { return Give(each.Rate(), rate); });
}

bool SPlayer_SetVolume(SPLAYER_HANDLE player, DWORD volume)
{
    return WithPlayer(player, [=](Player& each) { return each.SetVolume(volume); });
}

bool SPlayer_GetVolume(SPLAYER_HANDLE player, DWORD* volume)
{
    return WithPlayer(player, [=](Player& each) { return Give(each.Volume(), volume); });
}
