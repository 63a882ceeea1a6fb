/*
 * Checks the watchdog's count and the reading of boot parameters by plain calls, without a device.
 */
#include "boot/boot_param.h"
#include "boot/places.h"
#include "boot/watchdog.h"

#include <gtest/gtest.h>

namespace qv::boot {
namespace {

/// The tick at which it fires; 0 when it has not after a long time.
int TicksUntilItFires(Watchdog& watchdog)
{
    // Gives up after 999 ticks, well beyond the limits used here.
    for (int tick = 1; tick < 1000; ++tick)
        if (watchdog.Tick())
            return tick;
    return 0;
}

TEST(Watchdog, FiresOneSecondAfterItsLimit)
{
    Watchdog watchdog;
    EXPECT_FALSE(watchdog.Enable());
    EXPECT_FALSE(watchdog.SetLimit(5));

    watchdog.Configure(10);
    watchdog.Enable();
    watchdog.Tick();
    watchdog.Feed();
    // Feed has undone the earlier tick, so ten ticks reach the limit of 10 and the eleventh
    // exceeds it.
    EXPECT_EQ(TicksUntilItFires(watchdog), 11);
    watchdog.SetLimit(70);
    EXPECT_EQ(TicksUntilItFires(watchdog), 71);
    watchdog.SetLimit(-1);
    EXPECT_EQ(TicksUntilItFires(watchdog), 11);
    watchdog.Disable();
    EXPECT_EQ(TicksUntilItFires(watchdog), 0);
}

TEST(BootParam, TakesEachKeyFromItsOwnSection)
{
    // The SYS_DIR in the wrong section and the commented-out limit are decoys; spaces around "="
    // and bare line feeds must be accepted.
    const auto param = BootParam::Parse("[BOOT_QV]\r\nSYS_DIR=wrong\r\n;SOFT_WATCHDOG_MAX_COUNT=1\r\n"
                                        "SOFT_WATCHDOG_MAX_COUNT = 30\r\n\n[DIR]\nSYS_DIR=\\HideNand\\Sys2\\")
                           .value();
    EXPECT_FALSE(BootParam::Parse("noise"));
    EXPECT_EQ(param.SYS_DIR, u"\\HideNand\\Sys2\\");
    EXPECT_EQ(param.SOFT_WATCHDOG_MAX_COUNT, 30u);

    Places places;
    places.SetSystem(param.SYS_DIR);
    // Refused, so the folder set before it stays.
    places.SetSystem(u"\\Windows\\");
    EXPECT_EQ(places.DesktopProgram(), u"\\HideNand\\Sys2\\App\\QV_Main.exe");
}

} // namespace
} // namespace qv::boot
