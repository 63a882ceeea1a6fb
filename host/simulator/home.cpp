/*
 * Keeps a device's home in step with the built image by comparing two inventories: the one stored
 * at the last update and one just taken. UpdateFromImage first removes what has left the image,
 * then copies what is new or changed, and stores the new inventory last. The image and system
 * volumes follow the image, while the other volumes only receive files they have never been given.
 */
#include "host/simulator/home.h"

#include "host/simulator/refusal.h"
#include "platform/storage/mounts.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace qv::simulator {
namespace {

using platform::kVolumeNames;
using platform::VolumeId;

/// The image as it was when the home was last brought up to date.
constexpr std::string_view kInventoryName = "image.txt";
constexpr std::string_view kFolderStamp = "folder";

/// From a path within the image to a word that changes with its content.
using Inventory = std::map<std::string, std::string>;

// A file of 5 bytes gets the stamp "5:" followed by its time of last writing, so a rebuilt file of
// equal size still counts as changed.
Inventory TakeInventory(const fs::path& image)
{
    Inventory inventory;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(image)) {
        inventory[entry.path().lexically_relative(image)] =
            entry.is_directory()
                ? std::string(kFolderStamp)
                : Format("%u:%d", entry.file_size(), entry.last_write_time().time_since_epoch().count());
    }
    return inventory;
}

// A missing file gives an empty inventory, so at the first update everything is new. The stamp
// comes first on the line because it never contains a tab; a path may contain one, but no line
// break.
Inventory ReadInventory(const fs::path& file)
{
    Inventory inventory;
    std::ifstream in(file);
    for (std::string stamp, path; std::getline(in, stamp, '\t') && std::getline(in, path);)
        inventory[path] = stamp;
    return inventory;
}

void WriteInventory(const fs::path& file, const Inventory& inventory)
{
    std::ofstream out(file);
    for (const auto& [path, stamp] : inventory)
        out << stamp << '\t' << path << '\n';
}

bool IsOnSystemVolume(const fs::path& path)
{
    // Compares the first part of the path, which must therefore be relative to the image and not
    // empty.
    const auto is = [&](VolumeId id) { return *path.begin() == kVolumeNames[static_cast<std::size_t>(id)]; };
    return is(VolumeId::Image) || is(VolumeId::System);
}

} // namespace

std::string BuildFolder()
{
    // Drops the file name and one folder: /b/bin/qvsim gives /b.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

void MakeVolumes(const std::string& home)
{
    for (const std::string_view name : kVolumeNames)
        fs::create_directories(fs::path(home) / name);
}

void UpdateFromImage(const std::string& home, const std::string& image)
{
    if (!fs::is_directory(image))
        throw Refusal("there is no image in %s: build the target 'image'", image);
    const fs::path root = home;
    const Inventory before = ReadInventory(root / kInventoryName);
    const Inventory now = TakeInventory(image);

    // Folders stay even when the image has lost them, since they may hold files of the device.
    for (const auto& [path, stamp] : before) {
        if (!now.contains(path) && stamp != kFolderStamp && IsOnSystemVolume(path))
            fs::remove(root / path);
    }
    for (const auto& [path, stamp] : now) {
        const auto known = before.find(path);
        const fs::path target = root / path;
        // A user's file that was delivered once and then deleted is still known, so it does not
        // come back.
        const bool wanted = IsOnSystemVolume(path) ? known == before.end() || known->second != stamp
                                                   : known == before.end() && !fs::exists(target);
        if (!wanted)
            continue;
        if (stamp == kFolderStamp) {
            fs::create_directories(target);
        } else {
            // The device may have removed a folder that the inventory still knows; the loop would
            // not make it again.
            fs::create_directories(target.parent_path());
            // copy_file fails when its target exists.
            fs::remove(target);
            fs::copy_file(fs::path(image) / path, target);
        }
    }
    // Written last, so that an update that fails halfway is repeated the next time.
    WriteInventory(root / kInventoryName, now);
}

void EmptyVolumes(const std::string& home)
{
    for (const std::string_view name : kVolumeNames)
        fs::remove_all(fs::path(home) / name);
    // If this stayed, the next update would take unchanged files for delivered and leave the
    // volumes without them.
    fs::remove(fs::path(home) / kInventoryName);
    MakeVolumes(home);
}

} // namespace qv::simulator
