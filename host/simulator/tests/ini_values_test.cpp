/*
 * Checks how qv::SetIniValue edits a file on the device: it replaces one value in place, and where
 * the section or the key is missing it fails the test and leaves the file alone. The device is
 * never started, since only its files are used. Each test gets the sample file written afresh,
 * makes its calls, then compares the whole file, so a change anywhere else in it shows too.
 */
#include "host/simulator/fixture/ini_values.h"

#include <gtest/gtest-spi.h>

namespace {

constexpr std::string_view kPath = "HideNand/Sys/Config.ini";
// DURATION stands in two sections and FORMAT in one, so a search that runs past its section finds
// a wrong key. The last line ends in a bare line feed, unlike the others.
constexpr std::string_view kConfig = "[PLAYER]\r\n"
                                     "DURATION=10, 20 ; seconds\r\n"
                                     "\r\n"
                                     "[RECORDER]\r\n"
                                     "FORMAT=1\r\n"
                                     "DURATION=300, 60\r\n"
                                     "[CAMERA]\r\n"
                                     "ZOOM=4\n";

class IniValues : public testing::Test {
protected:
    void SetUp() override { device.Put(kPath, kConfig); }

    qv::Device device{{.image = false, .boot = "", .start = false}};
};

TEST_F(IniValues, AKeyTakesItsNewValueInTheFirstSectionOrTheNamedOneAndKeepsItsComment)
{
    qv::SetIniValue(device, kPath, "RECORDER", "DURATION", "3,4");
    qv::SetIniValue(device, kPath, "CAMERA", "ZOOM", "8");
    // With no section named, the first DURATION is taken, the player's; the recorder's keeps the
    // 3,4 set above.
    qv::SetIniValue(device, kPath, "DURATION", "1, 2");

    // The value runs up to the semicolon, so "10, 20 " goes with its trailing space and "1, 2"
    // stands right against the comment. Each line keeps its own ending.
    EXPECT_EQ(device.Read(kPath), "[PLAYER]\r\n"
                                  "DURATION=1, 2; seconds\r\n"
                                  "\r\n"
                                  "[RECORDER]\r\n"
                                  "FORMAT=1\r\n"
                                  "DURATION=3,4\r\n"
                                  "[CAMERA]\r\n"
                                  "ZOOM=8\n");
}

TEST_F(IniValues, AKeyMissingFromItsSectionFailsTheTestAndChangesNothing)
{
    EXPECT_NONFATAL_FAILURE(qv::SetIniValue(device, kPath, "CAMERA", "DURATION", "1"),
                            "DURATION is not in [CAMERA] of HideNand/Sys/Config.ini");
    // FORMAT is in the very next section, so the search has to stop at that section's header.
    EXPECT_NONFATAL_FAILURE(qv::SetIniValue(device, kPath, "PLAYER", "FORMAT", "2"), "FORMAT is not in [PLAYER]");
    EXPECT_NONFATAL_FAILURE(qv::SetIniValue(device, kPath, "RADIO", "FORMAT", "2"), "[RADIO] is not in");
    // RECORD is only the beginning of RECORDER; a section's name has to match whole.
    EXPECT_NONFATAL_FAILURE(qv::SetIniValue(device, kPath, "RECORD", "FORMAT", "2"), "[RECORD] is not in");
    EXPECT_EQ(device.Read(kPath), kConfig);
}

} // namespace
