// Power loss as the device's storage sees it, for tests.
//
// The host keeps whatever it has accepted when the device's processes are killed, so a cut of the
// device alone never loses a write. While this mode is on, the storage layer keeps a journal, outside
// the volumes, of what each file held at its last flush (File::Flush, closing a file that was
// written, a committed replacement, or a flush of the volume's tables). After the device has been
// killed, CutPower plays the part of the flash: for each file written since its flush it chooses,
// from the seed, to keep those writes, to lose them, or to keep some of their sectors and lose the
// others, in any order. A sector that the file had not reached by its flush and that is lost holds
// rubbish, as unwritten flash does. Making, moving and deleting files and folders survives once the
// call has returned, as the storage layer promises.
//
// Only the storage layer's own writes are journalled, SQLite's included. A library that writes through
// HostPath answers for itself.
#pragma once

#include <cstdint>
#include <string>

namespace qv::platform {

/// The flash's unit: a cut keeps or loses a sector whole.
inline constexpr std::uint64_t kPowerLossSector = 512;

/// Turns the mode on for the device of that home, for every process that opens a file from now on.
void TurnOnPowerLoss(const std::string& home);
/// Forgets every journal: what was written so far survives.
void TurnOffPowerLoss(const std::string& home);
bool IsPowerLossOn(const std::string& home);

/// What a cut has done, counted in files.
struct PowerCutOutcome {
    int kept = 0;
    int lost = 0;
    int partly = 0;

    int Files() const { return kept + lost + partly; }
};

/// Decides what becomes of every write since the last flush, and forgets them. Only while no process
/// of the device runs.
PowerCutOutcome CutPower(const std::string& home, std::uint32_t seed);

/// The storage layer's side. `descriptor` is the host's open file.
namespace power_loss {

/// Whether this process journals: read once per file opened.
bool IsOn();
/// The same, right after a walk through remembered folders: from what the host told up to it, where it tells.
bool IsOnAsLastTold();
/// Before bytes are written from `offset` on.
void BeforeWrite(int descriptor, std::uint64_t offset, std::uint64_t size);
/// Before the file takes a new size.
void BeforeResize(int descriptor, std::uint64_t size);
/// What the file holds now survives a cut.
void Flushed(int descriptor);
/// What every file on the internal disk holds now survives a cut.
void FlushedAll();

} // namespace power_loss

} // namespace qv::platform
