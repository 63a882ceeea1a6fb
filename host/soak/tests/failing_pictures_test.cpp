// Storage that fails while the camera takes a picture or records a video: each is made once to count its storage
// operations, then again with one of them failing, each time another (its own error, and for a write also one
// that stores only half). No process may crash or hang, the user must be told, the picture must show whole and the
// video play up to where it was kept, or not be there, the one made before must stay, and the camera must make the
// next one.
//
// A few of its operations are tried by default; QV_SOAK_FAULTS sets how many, as for the other saves.
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/text/format.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::soak {
namespace {

// Pictures: the camera takes one.

constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kCameraReady = "NTCAM_NOTIFY_DISPLAY_READY";
constexpr std::string_view kPictures = "NandFlash/Pictures/Camera/";
constexpr std::string_view kPicturesLeft = "Pictures left: ";
constexpr std::string_view kCameraBoxEnded = "CQV_CameraDlg::OnMsgBoxEnd";
const std::string_view kPictureFailures[] = {"could not be taken", "not enough free space"};

class FailingStorageInAPicture : public testing::Test {
protected:
    void Open()
    {
        device.Start();
        ASSERT_TRUE(device.WaitLog(kCameraReady));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// Takes a picture, and gives what the user was told: one of the failures, or else the pictures left.
    std::string Take()
    {
        Shown shown(device);
        const int boxesEnded = device.LogCount(kCameraBoxEnded);
        const auto before = FilesIn(device, kPictures);
        device.Key("ok");
        const auto failure = [&] {
            for (const std::string_view text : kPictureFailures)
                if (!shown.Any({text}).empty())
                    return std::string(text);
            return std::string();
        };
        EXPECT_TRUE(device.WaitUntil([&] {
            return !failure().empty()
                   || (!NewFiles(device, kPictures, before).empty() && !shown.Any({kPicturesLeft}).empty());
        })) << "the user was told nothing; shown: "
            << shown.Seen();
        std::string said = failure();
        if (said.empty())
            said = shown.Any({kPicturesLeft});
        // The camera's boxes stand in its own window. One that has not gone by itself is answered.
        if (said != kPicturesLeft) {
            if (device.LogCount(kCameraBoxEnded) == boxesEnded)
                device.Key("ok");
            EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(kCameraBoxEnded) > boxesEnded; }));
        }
        EXPECT_TRUE(device.WaitIdle());
        return said;
    }

    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "on"}}, .start = false}};
};

TEST_F(FailingStorageInAPicture, EachOperationFailingLeavesThePictureWholeOrNoneAndTheCameraTakesTheNext)
{
    std::mt19937 random = SeededRandom();
    const std::string filter = "in QV_Camera.exe under \\NandFlash\\Pictures\\Camera\\";
    device.Remove(std::string(kPictures));

    Open();
    ASSERT_FALSE(HasFatalFailure());
    device.Set("storage-fault", "count " + filter);
    ASSERT_EQ(Take(), kPicturesLeft);
    const std::string counted = device.Get("storage-operations");
    device.Set("storage-fault", "none");
    const auto first = FilesIn(device, kPictures);
    ASSERT_EQ(first.size(), 1u);
    const std::string kept = device.Read(first.front());
    ASSERT_TRUE(DecodesWhole(device, first.front()));
    device.Stop();
    std::printf("picture, %s: %s\n", filter.c_str(), counted.c_str());
    const Counts counts(counted);
    ASSERT_GT(counts.Total(), 0);

    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    int refused = 0;
    for (const std::string& fault : faults) {
        Open();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const std::string told = Take();
        EXPECT_GT(Counts(device.Get("storage-operations")).failed, 0) << fault << " never came";
        device.Set("storage-fault", "none");
        const auto taken = NewFiles(device, kPictures, first);
        for (const std::string& path : taken)
            EXPECT_TRUE(DecodesWhole(device, path)) << path << " after " << fault << ", told: " << told;
        if (told != kPicturesLeft) {
            EXPECT_TRUE(taken.empty()) << "a picture was kept though the user was told: " << told;
            ++refused;
        }
        EXPECT_EQ(device.Read(first.front()), kept) << "the picture taken before, after " << fault;

        // The camera takes the next picture, with the fault gone.
        MakesTheNextAndClearsUp(device, kPictures, first.front(), fault,
                                [&] { EXPECT_EQ(Take(), kPicturesLeft) << "after " << fault; });
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in a picture; %d told it was not taken\n", faults.size(), refused);
}

// Videos: the camera records one of about two seconds.

constexpr std::string_view kVideos = "NandFlash/Videos/Camera/";
constexpr std::string_view kVideoKept = "StopCaptureVideo add file";
/// What the camera says of a video that it could not record as asked: parts that a box never breaks across its
/// lines.
const std::string_view kVideoFailures[] = {"could not be started", "recording has stopped", "too short",
                                           "not enough free space"};

class FailingStorageInAVideo : public testing::Test {
protected:
    void Open()
    {
        device.Start();
        ASSERT_TRUE(device.WaitLog(kCameraReady));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// Records two seconds, or until the camera tells that it cannot, and stops; gives what the user was told:
    /// the first failure, or nothing when the video was kept. Each box is answered while it stands.
    std::string Record()
    {
        Shown shown(device);
        const int kept = device.LogCount(kVideoKept);
        const int boxesEnded = device.LogCount(kCameraBoxEnded);
        const auto failures = [&] {
            std::vector<std::string_view> told;
            for (const std::string_view part : kVideoFailures)
                if (!shown.Any({part}).empty())
                    told.push_back(part);
            return told;
        };
        device.Key("ok");
        // The counter shows hours only when the time left, which follows the free space, reaches one.
        EXPECT_TRUE(device.WaitUntil([&] { return !failures().empty() || !shown.Any({"00:02 /"}).empty(); }))
            << "the camera showed neither the recording nor a failure; shown: " << shown.Seen();
        if (failures().empty())
            device.Key("ok");
        EXPECT_TRUE(device.WaitUntil([&] { return !failures().empty() || device.LogCount(kVideoKept) > kept; }))
            << "the user was told nothing; shown: " << shown.Seen();
        const auto told = failures();
        std::string said = told.empty() ? "" : std::string(told.front());
        // The camera's boxes stand in its own window, one after another: each failure told is one box.
        for (std::size_t answered = 0; device.WaitIdle() && answered < failures().size(); ++answered) {
            if (device.LogCount(kCameraBoxEnded) - boxesEnded <= static_cast<int>(answered))
                device.Key("ok");
            EXPECT_TRUE(device.WaitUntil([&] {
                return device.LogCount(kCameraBoxEnded) - boxesEnded > static_cast<int>(answered);
            })) << "the box telling "
                << failures().at(answered) << " stayed";
        }
        EXPECT_TRUE(device.WaitIdle());
        return said;
    }

    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "off"}}, .start = false}};
};

TEST_F(FailingStorageInAVideo, EachOperationFailingLeavesAVideoThatPlaysOrNoneAndTheCameraRecordsTheNext)
{
    std::mt19937 random = SeededRandom();
    const std::string filter = "in QV_Camera.exe under \\NandFlash\\Videos\\Camera\\";
    device.Remove(std::string(kVideos));

    Open();
    ASSERT_FALSE(HasFatalFailure());
    device.Set("storage-fault", "count " + filter);
    ASSERT_EQ(Record(), "");
    const std::string counted = device.Get("storage-operations");
    device.Set("storage-fault", "none");
    const auto first = FilesIn(device, kVideos);
    ASSERT_EQ(first.size(), 1u);
    const std::string kept = device.Read(first.front());
    ASSERT_TRUE(DecodesWhole(device, first.front()));
    device.Stop();
    std::printf("video, %s: %s\n", filter.c_str(), counted.c_str());
    const Counts counts(counted);
    ASSERT_GT(counts.Total(), 0);

    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    int told = 0, keptUpToThere = 0;
    for (const std::string& fault : Stretch(faults)) {
        Trying(fault);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const std::string said = Record();
        EXPECT_GT(Counts(device.Get("storage-operations")).failed, 0) << fault << " never came";
        device.Set("storage-fault", "none");
        // A video plays up to where it was kept, or is not there.
        const auto recorded = NewFiles(device, kVideos, first);
        EXPECT_LE(recorded.size(), 1u) << "after " << fault;
        for (const std::string& path : recorded)
            EXPECT_TRUE(DecodesWhole(device, path)) << path << " after " << fault << ", told: " << said;
        if (!said.empty()) {
            ++told;
            keptUpToThere += recorded.empty() ? 0 : 1;
        }
        EXPECT_EQ(device.Read(first.front()), kept) << "the video recorded before, after " << fault;

        // The camera records the next video, with the fault gone.
        MakesTheNextAndClearsUp(device, kVideos, first.front(), fault,
                                [&] { EXPECT_EQ(Record(), "") << "after " << fault; });
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in a video; %d told it failed, %d of them keeping the video up to there\n",
                faults.size(), told, keptUpToThere);
}

} // namespace
} // namespace qv::soak
