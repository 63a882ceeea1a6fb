#include "core/picture/picture_cache.h"

#include <algorithm>

namespace qv {
namespace {

constexpr int kFewestSlots = 2;
constexpr int kMostSlots = 7; // the display has only so many overlays

} // namespace

PictureCache::PictureCache(Setup setup)
    : m_setup(std::move(setup)), m_slots(std::clamp(m_setup.capacity, kFewestSlots, kMostSlots))
{
    m_decoder.Start("CQV_PicDisp: Wait BkgndDecode", [this] {
        while (DecodeNext() || m_decoder.WaitForWork()) {
        }
    });
}

PictureCache::~PictureCache()
{
    {
        const std::lock_guard lock(m_mutex);
        m_focus = kNone;
        m_abandon = true;
    }
    m_decoder.Stop();
}

bool PictureCache::Request(int number)
{
    const std::lock_guard lock(m_mutex);
    m_focus = number;
    for (Slot& slot : m_slots) {
        if (slot.number == number && slot.state == State::Failed)
            slot.state = State::Absent;
    }

    const Slot* slot = Find(number);
    if (!slot)
        m_abandon = true; // the user is waiting: a neighbour that is under way must make way
    m_decoder.Wake();
    return slot && slot->state == State::Decoded;
}

void PictureCache::Settle()
{
    const std::lock_guard lock(m_mutex);
    m_shown = m_focus;
    m_decoder.Wake();
}

PictureCache::State PictureCache::StateOf(int number) const
{
    const std::lock_guard lock(m_mutex);
    const Slot* slot = Find(number);
    return slot ? slot->state : State::Absent;
}

PictureCache::State PictureCache::WaitUntilFinished()
{
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return Find(m_focus) && Find(m_focus)->state != State::Decoding; });
    return Find(m_focus)->state;
}

SIZE PictureCache::SizeOf(int number) const
{
    const std::lock_guard lock(m_mutex);
    const Slot* slot = Find(number);
    return slot && slot->state != State::Decoding ? slot->overlay.Bounds().Size() : SIZE{};
}

void PictureCache::Present(std::span<const Placement> placements)
{
    const std::lock_guard lock(m_mutex);
    for (Slot& slot : m_slots) {
        if (slot.state == State::Decoding)
            continue;
        const auto placement = std::ranges::find(placements, slot.number, &Placement::number);
        if (placement == placements.end() || !slot.overlay.Show(placement->destination, &placement->source))
            slot.overlay.Hide();
    }
}

const PictureCache::Slot* PictureCache::Find(int number) const
{
    const auto slot = std::ranges::find_if(
        m_slots, [&](const Slot& each) { return each.number == number && each.state != State::Absent; });
    return slot == m_slots.end() ? nullptr : &*slot;
}

// The pictures that deserve a slot, most urgent first.
std::vector<int> PictureCache::Wanted() const
{
    std::vector<int> wanted;
    const auto want = [&](int number) {
        if (number >= 0 && number < m_setup.pictureCount && wanted.size() < m_slots.size()
            && std::ranges::count(wanted, number) == 0)
            wanted.push_back(number);
    };
    if (m_focus == kNone)
        return wanted;
    want(m_focus);
    want(m_shown);
    for (int distance = 1; distance <= std::min(m_setup.reach, kMostSlots); ++distance) {
        want(m_focus + distance);
        want(m_focus - distance);
    }
    return wanted;
}

PictureCache::Slot* PictureCache::ClaimNextSlot()
{
    const std::lock_guard lock(m_mutex);
    const std::vector<int> wanted = Wanted();
    const auto missing = std::ranges::find_if(wanted, [this](int number) { return !Find(number); });
    if (missing == wanted.end())
        return nullptr;

    // An empty slot if there is one; else the unwanted picture that is farthest from the focus.
    Slot& slot = *std::ranges::max_element(m_slots, {}, [&](const Slot& each) {
        if (each.state == State::Absent)
            return m_setup.pictureCount;
        return std::ranges::count(wanted, each.number) > 0 ? 0 : std::abs(each.number - m_focus);
    });
    slot.overlay.UnInit(); // a picture that fails must not show its predecessor
    slot.number = *missing;
    slot.state = State::Decoding;
    m_abandon = false;
    return &slot;
}

bool PictureCache::DecodeNext()
{
    Slot* slot = ClaimNextSlot();
    if (!slot)
        return false;

    const bool decoded = m_setup.decode({slot->overlay, m_setup.window, slot->number, m_setup.pictureCount, m_abandon});
    {
        const std::lock_guard lock(m_mutex);
        slot->state = decoded ? State::Decoded : m_abandon ? State::Absent : State::Failed;
    }
    m_finished.notify_all();
    m_setup.onFinished();
    return true;
}

} // namespace qv
