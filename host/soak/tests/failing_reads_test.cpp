// A user's file that cannot be read whole: the program that opens a book, a song with its lyrics, a video or
// a picture has its first, a middle and its last read of the file fail. No process may crash, and the
// program must still let the user go home, and open the file once it reads again.
#include "host/simulator/fixture/media.h"
#include "host/soak/tests/soak.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

namespace qv::soak {
namespace {

struct UserFileReader {
    std::string_view id;
    std::string_view program;
    std::string_view commandLine;
    /// The file whose reads fail.
    std::string_view file;
    /// What the program shows or logs once it has read the file, when it can.
    std::string_view read;
    std::function<void(Device&)> prepare = {};
    /// Whether every read after the failing one fails too, so that the file cannot be read at all.
    bool lasting = false;
    /// What the user is told then.
    std::string_view told = {};
    /// Whether the failure is told without a box over the program, which then goes on as if the file were not
    /// there; with the file read again, no box may stand either way.
    bool boxless = false;
};

constexpr std::string_view kApps = "HideNand/Sys/App/";

const UserFileReader kReaders[] = {
    {"Book",
     "QV_EBook.exe",
     "\\NandFlash\\Books\\User guide.txt",
     "\\NandFlash\\Books\\User guide.txt",
     "CQV_EBookDispDlg",
     {},
     // A book read in part is not shown as if it were whole: the reader says that it could not be read and
     // closes it.
     true,
     "This book could not be read from the storage."},
    // One read failing alone, also the first, which tells the book's encoding.
    {"BookReadOnce",
     "QV_EBook.exe",
     "\\NandFlash\\Books\\User guide.txt",
     "\\NandFlash\\Books\\User guide.txt",
     "CQV_EBookDispDlg",
     {},
     false,
     "This book could not be read from the storage."},
    {"Song", "QV_AudioPlayer.exe", "\\NandFlash\\Music\\song.mp3", "\\NandFlash\\Music\\song.mp3",
     "Play \\NandFlash\\Music\\song.mp3",
     [](Device& device) { MakeMedia(device, "NandFlash/Music/song.mp3", ToneInput(440, 3)); },
     // One failed read costs the song nothing that the engine does not read again; a song whose reads
     // keep failing cannot be played, and the player says so.
     true, "This file cannot be played."},
    // Read once it is shown: its first line, sung as the song starts.
    {"Lyric", "QV_AudioPlayer.exe", "\\NandFlash\\Music\\song.mp3", "\\NandFlash\\Music\\song.lrc",
     "Line 0 of the song",
     [](Device& device) {
         MakeMedia(device, "NandFlash/Music/song.mp3", ToneInput(440, 3));
         // Larger than a block of the storage, so that a reader that takes it in blocks fails inside it too; the
         // player reads it whole in one read.
         std::string lyric = "[ti:Song]\r\n";
         for (int second = 0; second < 600; ++second)
             lyric += Format("[%02d:%02d.00]Line %d of the song\r\n", second / 60, second % 60, second);
         device.Put("NandFlash/Music/song.lrc", lyric);
     },
     // A lyric is the song's companion: one that cannot be read is not shown, as for a song without one, and
     // the song plays on without a box over it.
     true, "Playing", true},
    {"Video", "QV_VideoPlayer.exe", "\\NandFlash\\Films\\clip.mp4", "\\NandFlash\\Films\\clip.mp4", "PLAYING, CurPos:",
     [](Device& device) {
         MakeMedia(device, "NandFlash/Films/clip.mp4",
                   "-f lavfi -i testsrc=size=160x120:rate=10:d=4 -f lavfi -i sine=d=4 -c:v mpeg4 -c:a aac -shortest");
     },
     // As with a song, one failed read is read again; a video whose reads keep failing is named as such.
     true, "This video could not be read from the storage."},
    {"Picture", "QV_PicBrowser.exe", "\\NandFlash\\Pictures\\view.jpg", "\\NandFlash\\Pictures\\view.jpg",
     "CQV_PicOsdBrowserDlg",
     [](Device& device) {
         MakeMedia(device, "NandFlash/Pictures/view.jpg", "-f lavfi -i testsrc=size=640x480:d=1 -frames:v 1");
     },
     // A picture that cannot be read is one that cannot be shown, and the viewer's screen for that says so.
     true, "This picture cannot be shown."},
};

/// A failure names the reader, not the bytes of its description.
void PrintTo(const UserFileReader& reader, std::ostream* out)
{
    *out << reader.id;
}

/// Whether the program has shown its window, drawn since the texts were last forgotten, or logged since
/// `logged`, what tells that it read the file.
bool HasRead(Device& device, std::string_view read, std::size_t logged)
{
    if (read.starts_with("CQV_"))
        return static_cast<bool>(device.WaitWindow(read, 0));
    if (device.Log().find(read, logged) != std::string::npos)
        return true;
    const std::vector<std::string> drawn = device.Texts();
    return std::ranges::any_of(drawn, [&](const std::string& text) { return text.find(read) != text.npos; });
}

/// A message box stands in front of the program: a window of its without a title.
bool BoxStands(Device& device, std::string_view program)
{
    const auto windows = device.Windows();
    const auto front = std::ranges::find_if(windows, &DeviceFixture::Window::shown);
    return front != windows.end() && front->program == program && front->title.empty();
}

int Reads(Device& device)
{
    static const std::regex reads("read ([0-9]+)");
    const std::string counts = device.Get("storage-operations");
    std::smatch match;
    return std::regex_search(counts, match, reads) ? std::stoi(match.str(1)) : 0;
}

int Failed(Device& device)
{
    static const std::regex failed("([0-9]+) failed");
    const std::string counts = device.Get("storage-operations");
    std::smatch match;
    return std::regex_search(counts, match, failed) ? std::stoi(match.str(1)) : 0;
}

class FailingReads : public testing::TestWithParam<UserFileReader> {};

TEST_P(FailingReads, AFileThatFailsAtItsFirstMiddleOrLastReadLeavesTheProgramUsable)
{
    const UserFileReader& reader = GetParam();
    Device device{{.start = false}};
    if (reader.prepare)
        reader.prepare(device);
    const std::string program = std::string(kApps) + std::string(reader.program);
    const std::string filter = Format("in %s under %s", reader.program, reader.file);

    // Once as it is, counting the reads of the file.
    device.Start();
    ASSERT_TRUE(AtHome(device));
    device.Set("storage-fault", "count " + filter);
    device.Launch(program, reader.commandLine);
    ASSERT_TRUE(device.WaitUntil([&] { return HasRead(device, reader.read, 0); }));
    ASSERT_TRUE(device.WaitIdle());
    const int reads = Reads(device);
    device.Set("storage-fault", "none");
    device.Stop();
    std::printf("%s reads %s %d times\n", std::string(reader.program).c_str(), std::string(reader.file).c_str(), reads);
    ASSERT_GT(reads, 0) << reader.file << " is not read through the storage";

    for (const int nth : std::set{1, (reads + 1) / 2, reads}) {
        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.ForgetTexts();
        device.Set("storage-fault", Format("read %d%s %s", nth, reader.lasting ? "+" : "", filter));
        device.Launch(program, reader.commandLine);
        EXPECT_TRUE(device.WaitUntil([&] { return Failed(device) > 0; })) << "read " << nth << " never came";
        if (!reader.told.empty()) {
            EXPECT_TRUE(device.WaitText(reader.told)) << "read " << nth;
        }
        ASSERT_TRUE(device.WaitIdle());
        if (reader.boxless) {
            EXPECT_FALSE(BoxStands(device, reader.program)) << "read " << nth;
        }
        device.Set("storage-fault", "none");
        std::string shown;
        for (const std::string& text : device.Texts())
            shown += text + " | ";
        std::printf("read %d of %d failing: %s\n", nth, reads, shown.c_str());
        ASSERT_EQ(Trouble(device.Log()), "") << "read " << nth;

        // The user goes home, and the file opens once it reads again.
        for (int press = 0; press < 3 && !AtHome(device, 5'000); ++press)
            device.Key("home");
        ASSERT_TRUE(AtHome(device)) << "after read " << nth << " failed";
        const std::size_t logged = device.Log().size();
        device.ForgetTexts();
        device.Launch(program, reader.commandLine);
        EXPECT_TRUE(device.WaitUntil([&] { return HasRead(device, reader.read, logged); })) << "after read " << nth;
        ASSERT_TRUE(device.WaitIdle());
        if (reader.boxless) {
            EXPECT_FALSE(BoxStands(device, reader.program)) << "after read " << nth;
        }
        ASSERT_EQ(Trouble(device.Log()), "") << "after read " << nth;
        device.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(, FailingReads, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
} // namespace qv::soak
