#include "platform/binary.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/tests/probe.h"
#include "platform/kernel/thread.h"
#include "platform/scope_exit.h"
#include "platform/storage/file.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

TEST(Event, AnAutomaticOneLetsOneWaitThroughAndAManualOneAll)
{
    const UniqueHandle automatic(CreateEvent(/*manualReset=*/false, /*initiallySet=*/true));
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 1), WAIT_TIMEOUT);

    const HANDLE manual = CreateEvent(/*manualReset=*/true, /*initiallySet=*/true);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_FALSE(CloseHandle(manual));
    EXPECT_FALSE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
}

TEST(Thread, WaitsForAMutexUntilItsOwnerHasReleasedItAsOftenAsItTookIt)
{
    const UniqueHandle mutex(CreateMutex(true));
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    bool stoleIt = true;
    const UniqueHandle thread(CreateThread([&] {
        stoleIt = ReleaseMutex(mutex.get());
        WaitForSingleObject(mutex.get(), INFINITE);
    }));

    EXPECT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(WaitForSingleObject(thread.get(), 20), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(WaitForSingleObject(thread.get(), kPatienceMs), WAIT_OBJECT_0);
    EXPECT_FALSE(stoleIt);
}

TEST(Clock, ConvertsDatesAndWorksOutTheWeekday)
{
    EXPECT_EQ(SystemTimeToFileTime({1601, 1, 0, 1}).value().ticks, 0U);
    EXPECT_EQ(SystemTimeToFileTime({1970, 1, 0, 1}).value().ticks, 116'444'736'000'000'000U);
    for (const SYSTEMTIME time :
         {SYSTEMTIME{2024, 2, 4, 29, 23, 59, 59, 999}, SYSTEMTIME{1950, 4, 4, 20, 0, 0, 1, 5}}) {
        SYSTEMTIME wrongWeekday = time;
        wrongWeekday.wDayOfWeek = 0;
        EXPECT_EQ(FileTimeToSystemTime(SystemTimeToFileTime(wrongWeekday).value()), time);
    }
    for (const SYSTEMTIME bad : {SYSTEMTIME{}, {2023, 2, 0, 29}, {2023, 257, 0, 1}, {2023, 1, 0, 1, 24}})
        EXPECT_FALSE(SetLocalTime(bad));
}

TEST(Clock, SleepTicksAndCalendarAllFollowTheDevicesSpeed)
{
    constexpr DWORD kHourMs = 3'600'000;
    SetLocalTime({2031, 12, 0, 31, 23, 30});
    SetTimeZoneInformation({.Bias = 480});
    const DWORD start = GetTickCount();

    SetClockSpeed(20'000);
    Sleep(kHourMs);
    SetClockSpeed(1);

    EXPECT_GE(GetTickCount() - start, kHourMs);
    EXPECT_EQ(GetLocalTime().wYear, 2032);
}

TEST(Memory, BuffersAreAlignedApartAndReused)
{
    void* const small = NVT_Allocate(100);
    void* const aligned = NVT_Allocate(1000, 65536);
    void* const between = NVT_Allocate(1000);
    EXPECT_EQ(PhysicalAddress(aligned) % 65536, 0U);
    EXPECT_GE(PhysicalAddress(between), PhysicalAddress(small) + 100);
    EXPECT_LE(PhysicalAddress(between) + 1000, PhysicalAddress(aligned));

    EXPECT_EQ(NVT_OpenCallerBuffer(PhysicalAddress(aligned), 1000), aligned);
    EXPECT_EQ(NVT_OpenCallerBuffer(PhysicalAddress(aligned) + 1, 1000), nullptr);

    NVT_Free(small);
    EXPECT_EQ(NVT_Allocate(100), small);
    for (void* buffer : {small, aligned, between})
        NVT_Free(buffer);
}

TEST(Memory, RefusesMoreThanIsFree)
{
    EXPECT_EQ(NVT_Allocate(GlobalMemoryStatus().dwAvailPhys + 1), nullptr);
    EXPECT_EQ(NVT_Allocate(SIZE_MAX), nullptr);

    SetFreeMemory(5000);
    const ScopeExit restore([] { SetFreeMemory(0); });
    EXPECT_EQ(GlobalMemoryStatus().dwAvailPhys, 5000U);
    EXPECT_EQ(NVT_Allocate(5001), nullptr);
}

TEST(Module, AnEngineOrItsEntryCanGoMissing)
{
    EXPECT_EQ(LoadLibrary(u"NoSuchEngine.dll"), nullptr);
    const HMODULE engine = LoadLibrary(u"ProbeEngine.dll");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(GetProcAddress(engine, "Thrice"), nullptr);

    for (const bool missing : {true, false}) {
        SetMissingFromImage("ProbeEngine.dll", missing);
        SetMissingFromImage("Twice", missing);
        EXPECT_EQ(LoadLibrary(u"ProbeEngine.dll") == nullptr, missing);
        ASSERT_EQ(GetProcAddress(engine, "Twice") == nullptr, missing);
    }
    EXPECT_EQ(GetProcAddress<int(int)>(engine, "Twice")(21), 42);
}

TEST(Module, AResourceLibraryIsWholeOrRefused)
{
    ByteWriter archive;
    archive.Chars("QVRS").U32(2).U32(4001).U32(32).U32(3).U32(4002).U32(35).U32(2).Chars("abcde");
    const auto loadFirst = [&](std::size_t size) {
        File(u"\\Windows\\Res.dll", File::Mode::Create).Write(std::span(archive.Data()).first(size));
        return LoadLibrary(u"\\Windows\\Res.dll");
    };
    const HMODULE library = loadFirst(archive.Size());
    for (std::size_t size = 0; size < archive.Size(); ++size)
        EXPECT_EQ(loadFirst(size), nullptr) << size;

    EXPECT_EQ(AsChars(FindResource(library, 4002)), "de");
    EXPECT_TRUE(FindResource(library, 4003).empty());
    FreeLibrary(library);
    EXPECT_TRUE(FindResource(library, 4001).empty());
}

} // namespace
} // namespace qv::platform
