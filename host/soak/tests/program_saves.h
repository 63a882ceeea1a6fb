// The programs' saves, each driven through its own screens from the home screen, and how a test tells what a
// save changed. The power-cut and the storage-fault tests run the same saves.
#pragma once

#include "apppub/pub/inbuilt_apps.h"
#include "host/simulator/fixture/device.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::soak {

/// Longer than a program takes to save a setting or a note.
inline constexpr int kLongestSaveMs = 100;

/// A program's save, driven from the home screen: `open` leads up to it, `save` makes the program save.
struct ProgramSave {
    std::string_view id;
    std::string_view name;
    std::function<void(Device&)> open;
    std::function<void(Device&)> save;
    /// Where the new content differs from round to round: whether a file is a whole new one.
    std::function<bool(const std::string& path, const std::string& held)> whole = {};
    /// The longest that the cut waits after `save`.
    int longestMs = kLongestSaveMs;
    /// What the device holds before it is first switched on.
    std::function<void(Device&)> prepare = {};
    /// The end of the name of a file that the save writes once every other is written: once it has changed,
    /// every other must hold its new content.
    std::string_view last = {};
    /// The end of the name of a file that the save must change, so that the row cannot pass without it.
    std::string_view writes = {};
    /// Where a game's deal leads it up to its save: the seed of every program's random numbers.
    const char* seed = nullptr;
    /// From the home screen, in the boot whose save failed, leads to the same save again and makes it, where
    /// what the program keeps live would make `open` and `save` save something else: the settings and the
    /// alarm, which stay live in the device's memory. Empty for `open` and `save` once more.
    std::function<void(Device&)> again = {};
};

/// Makes the device deal as the save's seed has it, for as long as it lives: a fixture holds one.
class DealtAsTheSaveHasIt {
public:
    explicit DealtAsTheSaveHasIt(const ProgramSave& program);
    ~DealtAsTheSaveHasIt();
    DealtAsTheSaveHasIt(const DealtAsTheSaveHasIt&) = delete;
    DealtAsTheSaveHasIt& operator=(const DealtAsTheSaveHasIt&) = delete;

private:
    bool m_seeded;
};

std::span<const ProgramSave> ProgramSaves();
/// A failure names the program's save, not the bytes of its description.
void PrintTo(const ProgramSave& program, std::ostream* out);

/// Each key in turn, each once the device is quiet.
void Keys(Device& device, std::initializer_list<std::string_view> keys);
/// Starts a program of the home screen and waits for its window.
void Run(Device& device, APP_ID program, std::string_view window);
void Tap(Device& device, POINT point);

std::string Content(const std::filesystem::path& path);
bool IsDraft(const std::filesystem::path& path);
std::map<std::string, std::string> Files(const DeviceFixture& device);
/// What a save changed: each file before and after it, empty where there was none.
using Changes = std::map<std::string, std::pair<std::string, std::string>>;
Changes Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);
std::string Saved(const std::string& old, const std::string& before, const std::string& after);
/// Puts back what each file that a save changed held before it, or removes it where there was none.
void PutBack(const DeviceFixture& device, const Changes& changes);

/// The storage fault's filter for a save: the program that makes it, and the deepest folder that holds every
/// file it changes ("in QV_EBook.exe under \\NandFlash\\Notebook\\").
std::string SaveFilter(const ProgramSave& program, const Changes& changes);
/// The index beside a book's data file of handwriting; empty for any other file.
std::string HandwritingIndexOf(std::string_view path);
/// The strokes of a book's pages are appended to its data file, behind a header of counts, and found through its
/// index, which is replaced whole once they are written: while the index is old, the data file may hold anything
/// past the blocks that it held before, which nothing reads.
bool BlocksKeptBehindAnOldIndex(const std::string& old, const std::string& held, bool indexOld);

/// How many operations of a kind ("write") the storage fault has counted, or with "failed", how many it failed
/// or held.
int StorageCount(DeviceFixture& device, std::string_view kind);

/// How many operations of each kind the device counted, from the simulator's words ("open 3, read 2, ...;
/// 0 failed"), and how many failed.
struct Counts {
    std::map<std::string, int> made;
    int failed = 0;

    explicit Counts(const std::string& text);
    int Total() const;
};

/// How many faults each save tries: QV_SOAK_FAULTS, 2 by default.
long FaultsPerSave();
/// The faults to try for a save that made `counts`: each operation failing as it fails by itself, and each
/// write also storing only half; every one of them when there are no more than `most`, else `most` of them
/// as the seed picks.
std::vector<std::string> FaultsToTry(const Counts& counts, long most, std::mt19937& random);

/// The files of a folder of the device, by their paths in the device's home.
std::vector<std::string> FilesIn(const DeviceFixture& device, std::string_view folder);
/// The files of a folder that were not there before.
std::vector<std::string> NewFiles(const DeviceFixture& device, std::string_view folder,
                                  const std::vector<std::string>& before);

/// What the user has been shown since the last look, kept, so that a test can wait for one of several texts.
class Shown {
public:
    explicit Shown(DeviceFixture& device);

    /// The first of the parts that has been drawn, or nothing.
    std::string_view Any(std::initializer_list<std::string_view> parts);
    /// Everything drawn, for a failure's message.
    std::string Seen() const;

private:
    DeviceFixture& m_device;
    std::vector<std::string> m_texts;
};
/// With the fault gone, `make` makes the next file of `folder` as the user does, checking what the program says:
/// it must make one new file that decodes whole, and no process may have been in trouble. The device is then
/// switched off and every file of the folder but `kept` removed, for the next fault's round.
void MakesTheNextAndClearsUp(Device& device, std::string_view folder, const std::string& kept, std::string_view fault,
                             const std::function<void()>& make);

/// How many seconds of sound the host's decoder gets out of the file; nothing when it cannot read it.
std::optional<double> SecondsOfSound(const DeviceFixture& device, std::string_view path);
/// Whether the host's decoder reads every stream of the file without a fault.
bool DecodesWhole(const DeviceFixture& device, std::string_view path);

/// Puts a firmware image of this version and payload on the flash disk, and has the settings ask, from the home
/// screen, whether to write it.
void OfferFirmwareImage(Device& device, std::string_view version, const std::string& payload);

/// What the flash's reserved area holds after an upgrade that was cut or failed: the image it held before, the new
/// one whole, or one without an index (the area cleared, or its first sector, which is written last, still zero),
/// which the loader takes for no image. Nothing for an index over anything else.
enum class FirmwareHeld { Old, WithoutIndex, Whole };
std::optional<FirmwareHeld> HeldFirmware(const std::string& held, const std::string& before,
                                         const std::string& payload);

} // namespace qv::soak
