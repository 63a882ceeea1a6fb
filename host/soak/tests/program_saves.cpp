#include "host/soak/tests/program_saves.h"

#include "apppub/pub/inbuilt_apps.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/fixture/media.h"
#include "host/soak/tests/soak.h"
#include "package/firmware_image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <vector>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVideoPlayer = "HideNand/Sys/App/QV_VideoPlayer.exe";
/// Longer than the video player takes from its exit key to where the video was left saved.
constexpr int kLongestLeaveMs = 600;
/// As many places as the video player's file holds: one more has it pruned.
constexpr int kFullResumePoints = 999;
/// Longer than a game takes from the tap that ends it to its best scores saved.
constexpr int kLongestScoreMs = 300;

/// The middle of a cell of the tile-matching game's board of one row of four tiles.
POINT TileMatchCell(int index)
{
    constexpr int kTile = 44;
    constexpr POINT kFirst{16 + (568 - 4 * kTile) / 2 + kTile / 2, 48 + (416 - kTile) / 2 + kTile / 2};
    return {kFirst.x + index * kTile, kFirst.y};
}

/// The falling-blocks well of eight rows: its corner and its cells' size.
constexpr POINT kWell{290, 20};
constexpr int kWellUnit = 22;
constexpr int kWellRows = 8;

COLORREF WellCell(Device& device, int column, int row)
{
    return device.Pixel(kWell.x + column * kWellUnit + kWellUnit / 2, kWell.y + row * kWellUnit + kWellUnit / 2);
}

/// Whether a shape stands in a column of the well above its bottom row, whose cells were `empty` from the top.
bool ShapeAbove(Device& device, int column, const std::vector<COLORREF>& empty)
{
    for (int row = 0; row < kWellRows - 1; ++row)
        if (WellCell(device, column, row) != empty[static_cast<std::size_t>(row)])
            return true;
    return false;
}

/// The middle of a cell of the colour-rows board of one line of seven cells.
POINT ColourRowsCell(int index)
{
    constexpr int kUnit = 44;
    return {202 + index * kUnit + kUnit / 2, 42 + kUnit / 2};
}

/// Types lower-case letters on the editor's keypad, and confirms them unless told not to.
void Type(Device& device, std::string_view word, bool confirm = true)
{
    const std::pair<std::string_view, POINT> rows[] = {
        {"qwertyuiop", {40, 272}}, {"asdfghjkl", {40, 330}}, {"zxcvbnm", {120, 390}}};
    constexpr int kPitch = 80;
    for (const char letter : word) {
        for (const auto& [letters, first] : rows) {
            if (const auto at = letters.find(letter); at != letters.npos)
                Tap(device, {first.x + static_cast<int>(at) * kPitch, first.y});
        }
    }
    if (confirm)
        device.Tap(720, 446);
}

/// Plays a clip of 20 s to where the player keeps its place, beside a file of places that holds
/// `resumePoints` (none when empty).
void PlayClipToItsMiddle(Device& device, const std::string& resumePoints)
{
    const std::string films = "NandFlash/Films/";
    if (!device.Exists(films + "clip.mp4")) {
        device.Put(films);
        const std::string command =
            Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -f lavfi -i sine=d=20 -c:v mpeg4 "
                   "-c:a aac -shortest '%s'",
                   device.HostPath(films + "clip.mp4"));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    if (resumePoints.empty())
        device.Remove(films + "vdobookmark.qvf");
    else
        device.Put(films + "vdobookmark.qvf", resumePoints);
    // The log goes on from round to round: only what this start of the player logs counts.
    const std::size_t launched = device.Log().size();
    device.Launch(kVideoPlayer, "\\NandFlash\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayerDlg"));
    // No place within BOOKMARK_MIN_VALUE (5 s) of either end of the clip is kept: it is left in between.
    static const std::regex between("PLAYING, CurPos: ([5-9]|1[0-4])[0-9]{3}!");
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        return std::regex_search(log.begin() + static_cast<std::ptrdiff_t>(std::min(launched, log.size())), log.end(),
                                 between);
    }));
}

/// The file of places holds the clip's alone, at whatever moment it was left.
bool IsClipsPlace(const std::string& path, const std::string& held)
{
    static const std::regex point("<clip\\.mp4>\r\nPOS=[0-9]+\r\n");
    return path.ends_with("vdobookmark.qvf") && std::regex_match(held, point);
}

const ProgramSave kProgramSaves[] = {
    {"Settings",
     "the settings take another language",
     [](Device& device) {
         Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
         Tap(device, {400, 156});
         Keys(device, {"down"});
     },
     // The settings are saved as the program closes.
     [](Device& device) {
         Keys(device, {"ok"});
         ASSERT_TRUE(device.WaitText("设置"));
         device.Key("exit");
     },
     {},
     kLongestSaveMs,
     {},
     {},
     {},
     nullptr,
     // The language that the failed save could not keep is live: the first again, then the other.
     [](Device& device) {
         Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
         Tap(device, {400, 156});
         Keys(device, {"up", "ok"});
         ASSERT_TRUE(device.WaitText("Settings"));
         ASSERT_TRUE(device.WaitIdle());
         Tap(device, {400, 156});
         Keys(device, {"down", "ok"});
         ASSERT_TRUE(device.WaitText("设置"));
         device.Key("exit");
     }},
    // The clock page: the device's clock itself is its own hardware, outside the storage, but the time format
    // that the page sets with it is kept in the public settings as it closes.
    {"Clock",
     "the date and time are set, with the 12-hour clock",
     [](Device& device) {
         Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
         Tap(device, {400, 324});
         ASSERT_TRUE(device.WaitWindow("CQV_SysManageDlg"));
         ASSERT_TRUE(device.WaitIdle());
         // The time format's and the minute's next values.
         Tap(device, {658, 327});
         Tap(device, {546, 279});
     },
     [](Device& device) { device.Tap(311, 443); },
     {},
     kLongestSaveMs,
     {},
     {},
     {},
     nullptr,
     // The time format that the failed save could not keep is live: the page is left as it stands.
     [](Device& device) {
         Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
         Tap(device, {400, 324});
         ASSERT_TRUE(device.WaitWindow("CQV_SysManageDlg"));
         ASSERT_TRUE(device.WaitIdle());
         device.Tap(311, 443);
     }},
    {"Note", "the notebook's editor saves a note",
     [](Device& device) {
         Run(device, APP_ID_NOTEBOOK, "CQV_EBookListDlg");
         Keys(device, {"menu", "ok"});
         Type(device, "milk");
         ASSERT_TRUE(device.WaitIdle());
         Type(device, "eggs", false);
     },
     [](Device& device) { device.Tap(720, 446); }},
    {"Alarm",
     "the alarm is set",
     [](Device& device) {
         Run(device, APP_ID_TOOLBX, "CQV_AppListDlg");
         Keys(device, {"right", "right", "ok"});
         ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
         Keys(device, {"right"});
     },
     [](Device& device) { device.Key("exit"); },
     {},
     kLongestSaveMs,
     {},
     {},
     {},
     nullptr,
     // The alarm that the failed save could not keep is live, and leaving saves it.
     [](Device& device) {
         Run(device, APP_ID_TOOLBX, "CQV_AppListDlg");
         Keys(device, {"right", "right", "ok"});
         ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
         ASSERT_TRUE(device.WaitIdle());
         device.Key("exit");
     }},
    {"Video",
     "the video player keeps where a video was left",
     [](Device& device) { PlayClipToItsMiddle(device, ""); },
     [](Device& device) { device.Key("exit"); },
     IsClipsPlace,
     kLongestLeaveMs,
     {},
     {},
     "vdobookmark.qvf"},
    // A file of places that is full is written anew with the places of the folder's videos alone.
    {"VideoPruned",
     "the video player prunes a full file of places to the folder's videos",
     [](Device& device) {
         std::string full;
         for (int gone = 0; gone < kFullResumePoints; ++gone)
             full += Format("<gone %03d.mp4>\r\nPOS=9000\r\n", gone);
         PlayClipToItsMiddle(device, full);
     },
     [](Device& device) { device.Key("exit"); },
     IsClipsPlace,
     kLongestLeaveMs,
     {},
     {},
     "vdobookmark.qvf"},
    // One row of four like tiles, so that any two neighbours make a pair, and a grade of one stage: the
    // second pair clears the board, which ends the game, and its score enters the best scores. The clock
    // is long, so that nothing the test does between the pairs runs it out.
    {"Game", "a game's score enters the best scores",
     [](Device& device) {
         const IniValue layout[] = {{"SELECT_TOTAL_NUMBER", "1"},
                                    {"LEVEL_TOTAL", "0"},
                                    {"ROW_NUMBER", "4, 10, 12, 14"},
                                    {"LINE_NUMBER", "1, 7, 8, 9"},
                                    {"TOTAL_TIME", "900, 300, 360, 420"}};
         SetIniValues(device, "HideNand/Sys/UI/Dark/GmTileMatchUI.ini", layout);
         device.Launch("\\HideNand\\Sys\\App\\Game\\QV_TileMatch.exe");
         ASSERT_TRUE(device.WaitText("Score"));
         ASSERT_TRUE(device.WaitIdle());
         device.ForgetTexts();
         Tap(device, TileMatchCell(0));
         Tap(device, TileMatchCell(1));
         ASSERT_TRUE(device.WaitText("10"));
     },
     [](Device& device) {
         Tap(device, TileMatchCell(2));
         device.Tap(TileMatchCell(3).x, TileMatchCell(3).y);
     },
     // The score holds the seconds left on the clock.
     [](const std::string& path, const std::string& held) {
         static const std::regex scores("\\[SCORE\\]\r?\nSCORES=[1-9][0-9]*(,0)*\r?\n");
         return path.ends_with("GmTileMatchSet.ini") && std::regex_match(held, scores);
     },
     kLongestScoreMs},
    // Colour rows on one line of seven cells, six balls of two colours and five more each turn, dealt as the seed
    // deals them: the first move makes a row of five, which scores 10, the second fills all but one cell, and
    // the third ends the game, whose score enters the best scores ahead of those there before.
    {"ColourRows",
     "colour rows' score enters the best scores",
     [](Device& device) {
         const IniValue layout[] = {{"GAME_RECT", "202, 42, 308, 44"},
                                    {"COLORS_NUMBER", "3"},
                                    {"START_BALLS", "6"},
                                    {"PREVIEW_BALLS", "5"},
                                    {"GAME_LINES", "1"},
                                    {"GAME_ROWS", "7"}};
         SetIniValues(device, "HideNand/Sys/UI/Dark/GmColorRowsUI.ini", layout);
         device.Launch("\\HideNand\\Sys\\App\\Game\\QV_ColorRows.exe");
         ASSERT_TRUE(device.WaitText("New game"));
         ASSERT_TRUE(device.WaitIdle());
         for (const int cell : {0, 1, 6, 0})
             Tap(device, ColourRowsCell(cell));
         ASSERT_TRUE(device.WaitText("00010"));
         ASSERT_TRUE(device.WaitIdle());
     },
     [](Device& device) {
         Tap(device, ColourRowsCell(4));
         device.Tap(ColourRowsCell(5).x, ColourRowsCell(5).y);
     },
     {},
     kLongestScoreMs,
     [](Device& device) {
         device.Put("HideNand/Sys/Set/GmColorRowsSet.ini", "[SCORE]\r\nSCORE=8,4,0,0,0,0,0,0,0,0\r\n");
     },
     {},
     "GmColorRowsSet.ini",
     "1"},
    // Block drop in a well of eight rows, slow enough to place each shape, dealt as the seed deals them: two bars
    // lying flat and a square, set side by side, fill the bottom row, which scores 100; the record command then
    // keeps that score, which beats the record.
    {"BlockDrop",
     "block drop's score beats the record",
     [](Device& device) {
         const IniValue layout[] = {{"GAME_RECT", "290, 20, 220, 176"}, {"DONW_TIME", "2000"}, {"DOWN_TO_BOTTOM", "1"}};
         SetIniValues(device, "HideNand/Sys/UI/Dark/GmBlockDropUI.ini", layout);
         device.Launch("\\HideNand\\Sys\\App\\Game\\QV_BlockDrop.exe");
         ASSERT_TRUE(device.WaitText("Score:0"));
         ASSERT_TRUE(device.WaitIdle());
         std::vector<COLORREF> empty(kWellRows);
         for (int row = 0; row < kWellRows; ++row)
             empty[static_cast<std::size_t>(row)] = WellCell(device, 0, row);
         // Each shape is moved and dropped; the next comes with the fall that locks it.
         const auto place = [&](std::string_view way, int steps, int nextColumn) {
             ASSERT_TRUE(device.WaitUntil([&] { return ShapeAbove(device, nextColumn, empty); }));
             for (int step = 0; step < steps; ++step)
                 Keys(device, {way});
             Keys(device, {"down"});
         };
         place("left", 3, 4);
         place("right", 1, 5);
         place("right", 5, 3);
         ASSERT_TRUE(device.WaitText("Score:100"));
         ASSERT_TRUE(device.WaitIdle());
         device.Tap(660, 372);
         ASSERT_TRUE(device.WaitText("Pause"));
         ASSERT_TRUE(device.WaitIdle());
     },
     [](Device& device) { device.Key("ok"); },
     {},
     kLongestScoreMs,
     [](Device& device) { device.Put("HideNand/Sys/Set/GmBlockDropSet.ini", "[BLOCKDROP]\r\nSCORE=40\r\n"); },
     {},
     "GmBlockDropSet.ini",
     "3361"},
    // The reader keeps where a book was left, and what the pen wrote on its page.
    {"Reader", "the reader keeps its place in a book and the handwriting on its page",
     [](Device& device) {
         device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\User guide.txt");
         ASSERT_TRUE(device.WaitWindow("CQV_EBookDispDlg"));
         ASSERT_TRUE(device.WaitIdle());
         Keys(device, {"right", "right", "menu", "down", "down", "down", "down", "ok", "down", "ok"});
         device.Drag({400, 300}, {700, 300});
         ASSERT_TRUE(device.WaitIdle());
     },
     [](Device& device) { device.Key("exit"); }},
    // The reader unpacks a book of web pages into its cache, and then keeps the list of what the cache holds.
    // The book carries many files besides its pages (within the largest that the reader opens), so that a cut
    // falls while they are unpacked.
    {"Epub", "the reader unpacks a book into its cache", [](Device&) {},
     [](Device& device) { device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\Big.epub"); },
     // The list tells when the book was last opened.
     [](const std::string& path, const std::string& held) {
         static const std::regex list("\\[MESSAGE\\]\r\nTOTAL=1\r\n\\[1\\]\r\nFILE_NAME=Big\\.epub\r\n"
                                      "FILE_SIZE=[0-9]+\r\nFILE_TIME=-?[0-9]+,-?[0-9]+\r\n"
                                      "LAST_TIME=[0-9]+,[0-9]+,[0-9]+,[0-9]+\r\n(\r\n)?");
         return path.ends_with("EpubUnzipFile.qvf") && std::regex_match(held, list);
     },
     kLongestLeaveMs,
     [](Device& device) {
         const std::string command = Format(
             "cd '%s' && rm -rf big && mkdir big && cd big && unzip -q '../NandFlash/Books/User guide.epub' && "
             "mkdir OEBPS/more && for n in $(seq 200); do head -c 16384 /dev/urandom > OEBPS/more/$n.bin; done && "
             "zip -q -X -0 -r ../NandFlash/Books/Big.epub mimetype META-INF OEBPS && cd .. && rm -rf big",
             device.Home());
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
     },
     // The list names a book only once all of it is unpacked.
     "EpubUnzipFile.qvf"},
    // A skin that shows the player's classes as a column of buttons, which offers the play lists.
    {"PlayList",
     "the music player keeps a new play list",
     [](Device& device) {
         Run(device, APP_ID_ADOPLY, "CQV_AudioListDlg");
         // A new play list, under the play lists.
         Keys(device, {"right", "menu", "down", "down", "ok"});
         ASSERT_TRUE(device.WaitText("PlayList01"));
         // The first of all songs, added to it.
         Keys(device, {"left", "menu", "down", "down", "down", "ok"});
         ASSERT_TRUE(device.WaitText("PlayList01"));
         Keys(device, {"ok"});
     },
     // The library with its play lists is saved as the player closes.
     [](Device& device) { device.Key("exit"); },
     {},
     kLongestSaveMs,
     [](Device& device) {
         for (const std::string_view song : {"NandFlash/Music/a.mp3", "NandFlash/Music/b.mp3"})
             MakeMedia(device, song, ToneInput(440, 2));
         SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "MULTI_MENU_LEVEL", "0");
     }},
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

std::string DevicePath(std::string_view path)
{
    std::string device = "\\" + std::string(path);
    std::ranges::replace(device, '/', '\\');
    return device;
}

/// The deepest folder that holds every file the save changed, as the device names it.
std::string FolderOf(const Changes& changes)
{
    std::string folder = changes.begin()->first;
    for (const auto& [path, contents] : changes)
        while (!path.starts_with(folder))
            folder.pop_back();
    return DevicePath(folder.substr(0, folder.rfind('/') + 1));
}

/// The program that makes each save.
const std::map<std::string_view, std::string_view> kSavingPrograms = {
    {"Settings", "QV_Main.exe"},  {"Clock", "QV_Main.exe"},           {"Note", "QV_EBook.exe"},
    {"Alarm", "QV_Alarm.exe"},    {"Video", "QV_VideoPlayer.exe"},    {"VideoPruned", "QV_VideoPlayer.exe"},
    {"Game", "QV_TileMatch.exe"}, {"ColourRows", "QV_ColorRows.exe"}, {"BlockDrop", "QV_BlockDrop.exe"},
    {"Reader", "QV_EBook.exe"},   {"Epub", "QV_EBook.exe"},           {"PlayList", "QV_AudioPlayer.exe"},
};

/// What a command of the host prints, and nothing when it fails.
std::optional<std::string> Output(const std::string& command)
{
    std::string output;
    FILE* const pipe = popen(command.c_str(), "r");
    for (int c; (c = std::getc(pipe)) != EOF;)
        output += static_cast<char>(c);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

} // namespace

void Keys(Device& device, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
}

void Run(Device& device, APP_ID program, std::string_view window)
{
    device.Post(std::string(kHome), WM_DSKTP_RUN_APP, program);
    ASSERT_TRUE(device.WaitWindow(window));
    ASSERT_TRUE(device.WaitIdle());
}

void Tap(Device& device, POINT point)
{
    device.Tap(point.x, point.y);
    ASSERT_TRUE(device.WaitIdle());
}

std::span<const ProgramSave> ProgramSaves()
{
    return kProgramSaves;
}

void PutBack(const DeviceFixture& device, const Changes& changes)
{
    for (const auto& [path, contents] : changes) {
        if (contents.first.empty())
            device.Remove(path);
        else
            device.Put(path, contents.first);
    }
}

std::string SaveFilter(const ProgramSave& program, const Changes& changes)
{
    return Format("in %s under %s", kSavingPrograms.at(program.id), FolderOf(changes));
}

std::string HandwritingIndexOf(std::string_view path)
{
    constexpr std::string_view kData = "_Data.qvf";
    if (!path.ends_with(kData))
        return {};
    return std::string(path.substr(0, path.size() - kData.size())) + "_Index.qvf";
}

bool BlocksKeptBehindAnOldIndex(const std::string& old, const std::string& held, bool indexOld)
{
    constexpr std::size_t kHeaderBytes = 8;
    const bool blocksKept =
        old.size() <= kHeaderBytes
        || (held.size() >= old.size() && held.compare(kHeaderBytes, old.size() - kHeaderBytes, old, kHeaderBytes) == 0);
    return indexOld && blocksKept;
}

int StorageCount(DeviceFixture& device, std::string_view kind)
{
    const std::string counts = device.Get("storage-operations");
    const std::regex count(kind == "failed" ? "([0-9]+) failed" : Format("%s ([0-9]+)", kind));
    std::smatch match;
    return std::regex_search(counts, match, count) ? std::stoi(match.str(1)) : 0;
}

DealtAsTheSaveHasIt::DealtAsTheSaveHasIt(const ProgramSave& program) : m_seeded(program.seed != nullptr)
{
    // The programs take it from the simulator, which takes it from here as the device is switched on.
    if (m_seeded)
        setenv("QV_RANDOM_SEED", program.seed, 1);
}

DealtAsTheSaveHasIt::~DealtAsTheSaveHasIt()
{
    if (m_seeded)
        unsetenv("QV_RANDOM_SEED");
}

void PrintTo(const ProgramSave& program, std::ostream* out)
{
    *out << program.id;
}

/// What a file of the host holds, read at once: a whole device is read between a program's start and
/// its save. Empty for a file that a program has removed meanwhile.
std::string Content(const fs::path& path)
{
    std::error_code gone;
    const auto size = fs::file_size(path, gone);
    if (gone)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::string content(size, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(file.gcount()));
    return content;
}

/// A replacement of a file that is being written, or that a cut left unfinished, is the storage's own:
/// the device never lists it.
bool IsDraft(const fs::path& path)
{
    return path.filename().string().starts_with(".qv-draft-");
}

/// Every file of the device's disks but the logs, which grow by themselves, with its content.
std::map<std::string, std::string> Files(const DeviceFixture& device)
{
    std::map<std::string, std::string> files;
    for (const std::string_view disk : {"HideNand", "NandFlash"}) {
        const fs::path root = device.HostPath(disk);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = std::string(disk) + '/' + fs::relative(entry.path(), root).string();
            if (!entry.is_regular_file() || IsDraft(entry.path()) || path.find("/Log/") != path.npos
                || entry.path().extension() == ".log")
                continue;
            files[path] = Content(entry.path());
        }
    }
    return files;
}

Changes Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    Changes changes;
    for (const auto& [path, content] : after)
        if (const auto old = before.find(path); old == before.end() || old->second != content)
            changes[path] = {old == before.end() ? "" : old->second, content};
    for (const auto& [path, content] : before)
        if (!after.contains(path))
            changes[path] = {content, ""};
    return changes;
}

/// What the save makes of `old` when it made `after` of `before`: a setting file also holds what the boot
/// itself counts (the log's number), so the lines that the save changed are changed in the file as it is.
std::string Saved(const std::string& old, const std::string& before, const std::string& after)
{
    auto lines = Lines(old);
    const auto from = Lines(before), to = Lines(after);
    if (old == before || from.size() != to.size() || lines.size() != from.size())
        return after;
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (from[line] != to[line])
            lines[line] = to[line];
    std::string saved;
    for (const std::string& line : lines)
        saved += line;
    return saved;
}

Counts::Counts(const std::string& text)
{
    static const std::regex kind("([a-z-]+) ([0-9]+)");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kind); match != std::sregex_iterator(); ++match)
        made[match->str(1)] = std::stoi(match->str(2));
    static const std::regex failures("; ([0-9]+) failed");
    std::smatch match;
    failed = std::regex_search(text, match, failures) ? std::stoi(match.str(1)) : 0;
    made.erase("failed");
}

int Counts::Total() const
{
    int total = 0;
    for (const auto& [kind, count] : made)
        total += count;
    return total;
}

long FaultsPerSave()
{
    return FromEnvironment("QV_SOAK_FAULTS", 2);
}

std::vector<std::string> FaultsToTry(const Counts& counts, long most, std::mt19937& random)
{
    std::vector<std::string> all;
    for (const auto& [kind, count] : counts.made)
        for (int nth = 1; nth <= count; ++nth) {
            all.push_back(Format("%s %d", kind, nth));
            if (kind == "write")
                all.push_back(Format("%s %d short-write", kind, nth));
        }
    auto faults = Stretch(all);
    if (std::ssize(faults) > most) {
        std::ranges::shuffle(faults, random);
        faults.resize(static_cast<std::size_t>(std::max(most, 0L)));
    }
    return faults;
}

std::vector<std::string> FilesIn(const DeviceFixture& device, std::string_view folder)
{
    std::vector<std::string> files;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(device.HostPath(folder), none))
        if (entry.is_regular_file())
            files.push_back(std::string(folder) + entry.path().filename().string());
    return files;
}

std::vector<std::string> NewFiles(const DeviceFixture& device, std::string_view folder,
                                  const std::vector<std::string>& before)
{
    std::vector<std::string> files;
    for (const std::string& path : FilesIn(device, folder))
        if (std::ranges::find(before, path) == before.end())
            files.push_back(path);
    return files;
}

Shown::Shown(DeviceFixture& device) : m_device(device)
{
    m_device.ForgetTexts();
}

std::string_view Shown::Any(std::initializer_list<std::string_view> parts)
{
    for (std::string& text : m_device.Texts())
        m_texts.push_back(std::move(text));
    for (const std::string_view part : parts)
        if (std::ranges::any_of(m_texts, [&](const std::string& text) { return text.find(part) != text.npos; }))
            return part;
    return {};
}

std::string Shown::Seen() const
{
    std::string seen;
    for (const std::string& text : m_texts)
        seen += text + " | ";
    return seen;
}

std::optional<double> SecondsOfSound(const DeviceFixture& device, std::string_view path)
{
    constexpr int kRate = 8000;
    const auto sound =
        Output(Format("ffmpeg -v quiet -nostdin -i '%s' -vn -f s16le -ac 1 -ar %d -", device.HostPath(path), kRate));
    return sound ? std::optional(static_cast<double>(sound->size()) / 2 / kRate) : std::nullopt;
}

bool DecodesWhole(const DeviceFixture& device, std::string_view path)
{
    return Output(Format("ffmpeg -v error -nostdin -xerror -i '%s' -f null - 2>&1", device.HostPath(path))) == "";
}

void MakesTheNextAndClearsUp(Device& device, std::string_view folder, const std::string& kept, std::string_view fault,
                             const std::function<void()>& make)
{
    const auto before = FilesIn(device, folder);
    make();
    const auto again = NewFiles(device, folder, before);
    EXPECT_EQ(again.size(), 1u) << "after " << fault;
    for (const std::string& path : again)
        EXPECT_TRUE(DecodesWhole(device, path)) << path << " after " << fault;
    ASSERT_EQ(Trouble(device.Log()), "") << "with " << fault;
    device.Stop();
    for (const std::string& path : FilesIn(device, folder))
        if (path != kept)
            device.Remove(path);
}

void OfferFirmwareImage(Device& device, std::string_view version, const std::string& payload)
{
    const auto header = package::FirmwareHeader{"QV", "Reader", std::string(version)}.Serialize();
    device.Put("NandFlash/new.qv", std::string(header.begin(), header.end()) + payload);
    Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
    Keys(device, {"ok", "ok"});
    EXPECT_TRUE(device.WaitWindow("CQV_UpgradeDlg"));
    EXPECT_TRUE(device.WaitIdle());
    Keys(device, {"ok", "ok", "up", "ok"});
    EXPECT_TRUE(device.WaitText(std::string(version)));
}

std::optional<FirmwareHeld> HeldFirmware(const std::string& held, const std::string& before, const std::string& payload)
{
    constexpr std::size_t kIndexBytes = 512;
    if (held == before)
        return FirmwareHeld::Old;
    if (held.starts_with(payload))
        return FirmwareHeld::Whole;
    const std::string index = held.substr(0, kIndexBytes);
    if (index.empty() || index == std::string(kIndexBytes, '\0'))
        return FirmwareHeld::WithoutIndex;
    return std::nullopt;
}

} // namespace qv::soak
