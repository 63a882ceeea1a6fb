/*
 * Checks which free numbers photos and videos get, against a pretend folder instead of a disk.
 * Folder turns numbers into file names and hands out a CaptureNames whose callback looks them up.
 * The tests give the taken numbers and a start, then read the index that CalculateFileName or
 * CalculateMultiFileName leaves behind. An answer equal to kCaptureNumberLimit means that no
 * number was granted.
 */
#include "camera/capture_names.h"

#include <gmock/gmock.h>

#include <set>

namespace {

/// A folder's list that holds the given numbers.
struct Folder {
    std::set<std::u16string> names;
    // Files that count towards the total but have no name in the set, so a list can be full while
    // numbers are still free.
    int extra = 0;

    explicit Folder(std::initializer_list<DWORD> numbers, int extraFiles = 0) : extra(extraFiles)
    {
        for (const DWORD number : numbers)
            names.insert(Names().Name(number));
    }

    // The result keeps `this` and a count taken now: ask again after an insertion, and don't let
    // it outlive the Folder.
    CaptureNames Names() const
    {
        return {.pattern = kPhotoPattern,
                .fileCount = static_cast<int>(names.size()) + extra,
                .taken = [this](std::u16string_view name) { return names.contains(std::u16string(name)); }};
    }
};

struct NextCase {
    std::vector<DWORD> taken;
    DWORD start;
    DWORD expected;
};

TEST(CaptureNames, PhotosAndVideosHaveFourDigitNames)
{
    EXPECT_EQ(CaptureNames{.pattern = kPhotoPattern}.Name(7), u"DSC0007.jpg");
    EXPECT_EQ(CaptureNames{.pattern = kVideoPattern}.Name(1234), u"VID1234.mp4");
}

TEST(CaptureNames, TheNextNumberIsTheFirstFreeOneFromTheStartThenFromZero)
{
    const std::vector<NextCase> cases = {
        {{}, kCaptureNumberLimit, 0},              // an empty folder starts at 0
        {{0, 1, 2, 3, 4}, kCaptureNumberLimit, 5}, // a new scan starts at the count
        {{0, 1, 3}, kCaptureNumberLimit, 4},       // ... and goes on past a gap's end
        {{9999}, 9999, 0},                         // after the last number it wraps
        {{0, 1, 9998, 9999}, 9998, 2},             // ... to the lowest free one
        {{5, 6}, 5, 7},                            // a taken start moves on
    };
    for (const auto& [taken, start, expected] : cases) {
        Folder folder({});
        for (const DWORD number : taken)
            folder.names.insert(folder.Names().Name(number));
        DWORD index = start;
        CalculateFileName(index, kCaptureNumberLimit, folder.Names());
        EXPECT_EQ(index, expected) << "start " << start << ", " << taken.size() << " taken";
    }
}

TEST(CaptureNames, AFullListRefusesEveryNumberEvenWithGaps)
{
    // The list counts 10000 files, yet DSC0003.jpg is not among them.
    Folder folder({0, 1, 2}, static_cast<int>(kCaptureNumberLimit) - 3);
    DWORD index = 0;
    CalculateFileName(index, kCaptureNumberLimit, folder.Names());
    EXPECT_EQ(index, kCaptureNumberLimit);
}

TEST(CaptureNames, ABurstTakesTheFirstRunOfFreeNumbers)
{
    Folder folder({3, 6});
    DWORD index = 0;
    // Numbers 0 to 2 and 4 to 5 are runs too short for five, so the burst takes 7 to 11 and the
    // index ends one past it, at 12.
    EXPECT_EQ(CalculateMultiFileName(index, 5, kCaptureNumberLimit, folder.Names()), 7U);
    EXPECT_EQ(index, 12U);
}

TEST(CaptureNames, ABurstWrapsToTheStartWhenNoRunFitsAbove)
{
    Folder folder({9992, 9996});
    DWORD index = 9990;
    // Above 9990 the free runs are 9990 to 9991, 9993 to 9995 and 9997 to 9999, none of them five
    // long.
    EXPECT_EQ(CalculateMultiFileName(index, 5, kCaptureNumberLimit, folder.Names()), 0U);
    EXPECT_EQ(index, 5U);
}

TEST(CaptureNames, ABurstThatWouldOverfillTheListIsRefused)
{
    // With 9996 files counted, five more would make 10001, one above the limit.
    Folder folder({}, static_cast<int>(kCaptureNumberLimit) - 4);
    DWORD index = 0;
    EXPECT_EQ(CalculateMultiFileName(index, 5, kCaptureNumberLimit, folder.Names()), kCaptureNumberLimit);
}

} // namespace
