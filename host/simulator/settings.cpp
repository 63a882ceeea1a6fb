/*
 * Keeps one table of named settings, each with a help text and up to two functions: one gives the
 * device's state as text, the other parses a text and changes the state. ChangeSetting and
 * ReadSetting find the entry by name and call its function. The help lists come from the same
 * table, so an empty function both refuses the call and hides the name. Small makers such as
 * OneOf, Plug and Reading build entries of a common shape. The entries hold no device state of
 * their own: each call goes to the platform.
 */
#include "host/simulator/settings.h"

#include "host/simulator/refusal.h"
#include "platform/drivers/camera_sensor.h"
#include "platform/drivers/hardware.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/sound/meter.h"
#include "platform/sound/microphone.h"
#include "platform/sound/mixer.h"
#include "platform/storage/mounts.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

namespace qv::simulator {
namespace {

using namespace platform;

/// Making one must not touch the device: --help lists them without any.
struct Setting {
    std::string name;
    std::string help;
    std::function<std::string()> get;          ///< Empty when it can only be set.
    std::function<void(std::string_view)> set; ///< Empty when it can only be read.
};

// Pairs the word that the user types with the value that the platform takes; enumerations are cast
// to DWORD to fit.
struct Choice {
    std::string_view word;
    DWORD value;
};

// No items give an empty text, so a caller that wants "none" instead has to check for that itself,
// as StationsText does.
std::string Joined(const auto& items, std::string_view separator, auto describe)
{
    std::string text;
    for (const auto& item : items)
        text.append(text.empty() ? "" : separator).append(describe(item));
    return text;
}

/// A setting whose values are words.
Setting OneOf(std::string name, const std::vector<Choice>& choices, const std::function<DWORD()>& get,
              const std::function<void(DWORD)>& set)
{
    const std::string words = Joined(choices, ", ", [](Choice choice) { return choice.word; });
    // Both functions copy the choices and callbacks, since the lists passed in are temporaries
    // that end before the table is used. What get returns has to be among the choices, because the
    // search result is used as it is; a further state of the device therefore needs a word too.
    return {std::move(name), words,
            [=] { return std::string(std::ranges::find(choices, get(), &Choice::value)->word); },
            [=](std::string_view word) {
                const auto choice = std::ranges::find(choices, word, &Choice::word);
                if (choice == choices.end())
                    throw Refusal("'%s' is none of: %s", word, words);
                set(choice->value);
            }};
}

// Each set reaches SetPort, even with the value that the port has already. The words may stand for
// more than in and out: "pc" for the USB cable passes USB_EVENT_PC.
Setting Plug(std::string name, Port port, const std::vector<Choice>& choices = {{"out", 0}, {"in", 1}})
{
    return OneOf(
        std::move(name), choices, [=] { return GetPort(port); }, [=](DWORD value) { SetPort(port, value); });
}

// Folds two states into one word: whether the port is in use and whether the volume is
// write-protected. plugged is the port's value when something is in it, 1 for the card and
// UDISK_EVENT_PRESENT for the USB disk; get only asks whether the port is zero.
Setting Removable(std::string name, Port port, DWORD plugged, VolumeId id)
{
    enum : DWORD { kOut, kIn, kReadOnly };
    return OneOf(
        std::move(name), {{"out", kOut}, {"in", kIn}, {"read-only", kReadOnly}},
        [=] {
            const auto whenIn = Volume::Get(id).IsWriteProtected() ? kReadOnly : kIn;
            return GetPort(port) ? whenIn : kOut;
        },
        [=](DWORD state) {
            // The protection is set before the port, so that a volume put in as read-only does not
            // start out writable. Going from "in" to "read-only" changes the protection but makes
            // no second call of SetPort; "out" clears the protection and sets the port to 0.
            Volume::Get(id).SetWriteProtected(state == kReadOnly);
            if (state == kOut || !GetPort(port))
                SetPort(port, state == kOut ? 0 : plugged);
        });
}

Setting Switch(std::string name, SlideSwitch which)
{
    return OneOf(
        std::move(name), {{"off", 0}, {"on", 1}}, [=] { return IsSwitchSet(which); },
        [=](DWORD on) { SetSwitch(which, on); });
}

// Leaves set empty, which makes ChangeSetting refuse the name. read runs afresh at each get.
Setting Reading(std::string name, std::string help, auto read)
{
    return {std::move(name), std::move(help), [read] { return Format("%s", read()); }};
}

// Takes a pointer to a member rather than a reference, so that making the entry does not call
// GetHardware; the device is looked up when the value is read.
Setting Output(std::string name, std::string help, std::atomic<DWORD> Outputs::*output)
{
    return Reading(std::move(name), std::move(help),
                   [output] { return std::to_string(GetHardware().outputs.*output); });
}

// Volumes

constexpr std::uint64_t kLargestVolume = std::uint64_t{1} << 44;

// The unit is gone once the text is parsed: "64M" is passed on as 67108864, and get gives plain
// bytes.
Setting Capacity(const std::string& volume, VolumeId id)
{
    return {volume + "-capacity", "bytes, or with K, M or G",
            [=] { return std::to_string(Volume::Get(id).Space().total); },
            [=](std::string_view text) { Volume::Get(id).SetCapacity(ParseBytes(text, kLargestVolume)); }};
}

Setting FreeSpace(const std::string& volume, VolumeId id)
{
    return {volume + "-free", "the same; sets the capacity that leaves so much",
            [=] { return std::to_string(Volume::Get(id).Space().free); },
            [=](std::string_view text) {
                // With 3 MB in use, "5M" sets a capacity of 8 MB. The sum is made once and does
                // not follow files written later. The "-capacity" setting writes the same figure,
                // so whichever is set last counts.
                Volume::Get(id).SetCapacity(Volume::Get(id).MeasureUsed() + ParseBytes(text, kLargestVolume));
            }};
}

// The clock

std::string TimeText(const SYSTEMTIME& t)
{
    return Format("%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

void SetClock(std::string_view text)
{
    SYSTEMTIME t;
    std::sscanf(std::string(text).c_str(), "%4hu-%2hu-%2hu %2hu:%2hu:%2hu", &t.wYear, &t.wMonth, &t.wDay, &t.wHour,
                &t.wMinute, &t.wSecond);
    // Writing the time out again and comparing checks the whole form: "2024-2-29 23:59:00" parses
    // but comes back as "2024-02-29 23:59:00", so it is refused, as is text after the seconds. A
    // time in the right form that SetLocalTime turns down is refused too.
    if (TimeText(t) != text || !SetLocalTime(t))
        throw Refusal("'%s' is not a time such as 2024-02-29 23:59:00", text);
}

std::string WakeUpText()
{
    const auto time = PendingWakeUp();
    return time ? TimeText(*time) : "none";
}

// The tuner, whose frequencies count 10 kHz

constexpr double kUnitsPerMegahertz = 100;

// Zero reads as "none", which is how fm-receiving and fm-sending show that there is no frequency;
// 8870 reads as "88.7".
std::string Megahertz(DWORD frequency)
{
    return frequency ? Format("%g", frequency / kUnitsPerMegahertz) : "none";
}

std::string StationsText()
{
    const std::vector<WORD> stations = GetStations();
    return stations.empty() ? "none" : Joined(stations, ",", Megahertz);
}

// The whole list is built and checked before SetStations, so a bad item leaves the old stations as
// they were. "none" yields no items and so sets an empty list.
void SetStationsFromText(std::string_view text)
{
    constexpr double kLowest = 50;
    constexpr double kHighest = 120;
    std::vector<WORD> stations;
    std::istringstream list{std::string(text == "none" ? "" : text)};
    for (std::string item; std::getline(list, item, ',');) {
        char* end = nullptr;
        const double megahertz = std::strtod(item.c_str(), &end);
        // *end catches text after the number, and an empty item parses as 0, below the lowest. The
        // test is negated so that "nan", for which both comparisons are false, is refused as well.
        if (*end || !(megahertz >= kLowest && megahertz <= kHighest))
            throw Refusal("'%s' is not a frequency from %g to %g MHz", item, kLowest, kHighest);
        // Rounds because 88.7 has no exact binary form, and a bare cast would cut a product just
        // under 8870 to 8869. The highest, 120 MHz, gives 12000 and fits a WORD.
        stations.push_back(static_cast<WORD>(std::lround(megahertz * kUnitsPerMegahertz)));
    }
    if (stations.size() > kMostStations)
        throw Refusal("there is room for %d stations", kMostStations);
    SetStations(stations);
}

// Sound

std::string MicrophoneText()
{
    using enum MicrophoneSource::Kind;
    const auto [kind, hertz, hostPath] = GetMicrophoneSource();
    if (kind == Silence || kind == Host)
        return kind == Host ? "host" : "silence";
    return kind == File ? hostPath : std::to_string(hertz);
}

// Digits alone are a tone, from 1 Hz to half the sample rate, above which samples cannot carry
// one; a file with such a name needs a path such as "./440". Other text is a file, made absolute
// so that its meaning does not hang on this process's working directory.
void SetMicrophone(std::string_view text)
{
    using enum MicrophoneSource::Kind;
    if (text == "host" || text == "silence")
        SetMicrophoneSource({.kind = text == "host" ? Host : Silence});
    else if (text.find_first_not_of("0123456789") == text.npos)
        SetMicrophoneSource({.kind = Tone, .hertz = static_cast<int>(ParseNumber(text, 1, kSampleRate / 2))});
    else if (!SetMicrophoneSource({.kind = File, .hostPath = std::filesystem::absolute(text)}))
        throw Refusal("'%s' is no uncompressed WAV file", text);
}

// Covers the 250 ms up to the call. Level and pitch each fetch their own stretch, so two readings
// in a row need not describe the same frames.
std::vector<SoundFrame> JustHeard()
{
    return HeardSince(CurrentFrame() - FramesIn(250));
}

std::string SoundLevelText()
{
    const auto [left, right] = PeakOf(JustHeard());
    return Format("%d %d", left, right);
}

// The camera

std::string CameraText()
{
    const std::string source = GetCameraSource();
    return source.empty() ? "scene" : source;
}

// The scene is passed on as an empty source, which CameraText turns back into the word. Only the
// presence of a regular file is checked here, not whether it is a picture or a video.
void SetCamera(std::string_view text)
{
    if (text != "scene" && !std::filesystem::is_regular_file(text))
        throw Refusal("there is no file '%s'", text);
    SetCameraSource(text == "scene" ? "" : std::filesystem::absolute(text).string());
}

// OneOf works in DWORDs, so the faults are cast both ways. A further CameraFault needs a choice
// here before it can be read back as a word.
Setting CameraFaults()
{
    using enum CameraFault;
    const auto choice = [](std::string_view word, CameraFault fault) {
        return Choice{word, static_cast<DWORD>(fault)};
    };
    return OneOf(
        "camera-fault",
        {choice("none", None), choice("no-sensor", NoSensor), choice("no-frames", NoFrames), choice("capture", Capture),
         choice("file-full", FileFull)},
        [] { return static_cast<DWORD>(GetCameraFault()); },
        [](DWORD fault) { SetCameraFault(static_cast<CameraFault>(fault)); });
}

// The rest

void SetBattery(std::string_view text)
{
    GetHardware().batteryPercent = ParseNumber(text, 0, 100);
    // Comes after the store, so that whoever this wakes finds the new percentage.
    GetHardware().changed.Notify();
}

std::string LedsText()
{
    // Skips element 0, because the functions count from 1; the array must have at least that one
    // element.
    return Joined(std::span(GetHardware().outputs.leds).subspan(1), " ",
                  [](const auto& led) { return std::to_string(led); });
}

std::string StorageFaultSetting()
{
    const auto fault = GetStorageFault();
    return fault ? StorageFaultText(*fault) : "none";
}

void SetStorageFaultFromText(std::string_view text)
{
    // "none" ends the fault here and does not reach the parser. A text that fails to parse leaves
    // the present fault in place, since nothing is set before the check.
    if (text == "none")
        return ClearStorageFault();
    const auto fault = ParseStorageFault(text);
    if (!fault)
        throw Refusal("'%s' is no storage fault: give KIND N[+] [FAILURE] [in PROGRAM] [under FOLDER], count [in "
                      "PROGRAM] [under FOLDER], or none",
                      text);
    SetStorageFault(*fault);
}

std::string BrokenDriverText()
{
    return GetBrokenDriver().empty() ? "none" : ToUtf8(GetBrokenDriver());
}

void BreakDriver(std::string_view name)
{
    // An empty name stands for no broken driver, here as in BrokenDriverText.
    if (!SetBrokenDriver(name == "none" ? u"" : FromUtf8(name)))
        throw Refusal("there is no driver '%s'", name);
}

// Built at the first call and kept until the process ends, so the references that Find hands out
// stay valid. The order here is that of both help lists, and names have to be unique, since Find
// stops at the first match. For "free-memory" the limit of UINT32_MAX lets "3G" pass but not "4G".
// "missing" passes true alone, so no entry here makes a name look present again.
const std::vector<Setting>& AllSettings()
{
    static const std::vector<Setting> settings = {
        Removable("card", Port::Card, 1, VolumeId::Card),
        Removable("usb-disk", Port::UsbDisk, UDISK_EVENT_PRESENT, VolumeId::UsbDisk),
        Plug("usb", Port::UsbCable,
             {{"out", USB_EVENT_REMOVED},
              {"pc", USB_EVENT_PC},
              {"ejected", USB_EVENT_EJECTED},
              {"charger", USB_EVENT_CHARGER}}),
        Plug("charger", Port::Charger),
        Plug("earphone", Port::Earphone),
        Plug("tv", Port::Tv),
        Plug("hdmi", Port::Hdmi),
        Plug("orientation", Port::Orientation, {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}}),
        Switch("camera-switch", SlideSwitch::Camera),
        Switch("mode-switch", SlideSwitch::Mode),
        Switch("function-switch", SlideSwitch::Function),
        Switch("hold-switch", SlideSwitch::Hold),
        {"battery", "percent", [] { return std::to_string(GetHardware().batteryPercent); }, SetBattery},
        {"clock", "YYYY-MM-DD HH:MM:SS", [] { return TimeText(GetLocalTime()); }, SetClock},
        {"speed", "how many times as fast the clock runs", [] { return std::to_string(ClockSpeed()); },
         [](std::string_view text) { SetClockSpeed(ParseNumber(text, 1, 1000)); }},
        {"free-memory", "bytes, or with K, M or G; 0 for the true figure",
         [] { return std::to_string(GlobalMemoryStatus().dwAvailPhys); },
         [](std::string_view text) { SetFreeMemory(ParseBytes(text, UINT32_MAX)); }},
        Capacity("system", VolumeId::System),
        FreeSpace("system", VolumeId::System),
        Capacity("flash", VolumeId::Flash),
        FreeSpace("flash", VolumeId::Flash),
        Capacity("card", VolumeId::Card),
        FreeSpace("card", VolumeId::Card),
        Capacity("usb-disk", VolumeId::UsbDisk),
        FreeSpace("usb-disk", VolumeId::UsbDisk),
        {"stations", "MHz, such as 88.7,101.8; or none", StationsText, SetStationsFromText},
        {"microphone", "a tone in Hz, a WAV file, silence, or host for the host's own", MicrophoneText, SetMicrophone},
        {"camera", "a picture or video file, or scene for the moving test scene", CameraText, SetCamera},
        OneOf("camera-light", {{"bright", 0}, {"dark", 1}}, IsCameraDark, SetCameraDark),
        CameraFaults(),
        {"broken-driver", "a driver whose calls all fail, such as RFM1:; or none", BrokenDriverText, BreakDriver},
        {"storage-fault",
         "the storage operation that fails: KIND N (the Nth) or N+ (it and every later one), of open, read, write, "
         "flush, rename, delete, free-space or search; then read-error, write-error, no-space, short-write or "
         "no-volume; then in PROGRAM.exe and under FOLDER to count only theirs. count alone only counts; none "
         "ends it. Setting one starts the counts anew",
         StorageFaultSetting, SetStorageFaultFromText},
        Reading("storage-operations", "how many of each kind the storage fault has counted, and how many failed",
                [] { return StorageCountsText(GetStorageCounts()); }),
        {"hold-at-log", "a text: a program that logs a line holding it stops there until this is none",
         [] { return HeldAtLog().empty() ? std::string("none") : HeldAtLog(); },
         [](std::string_view text) { HoldAtLog(text == "none" ? "" : text); }},
        {"missing", "an engine or entry point that looks missing, such as NTDV.dll", nullptr,
         [](std::string_view name) { SetMissingFromImage(name, true); }},

        Reading("back-light", "percent", [] { return std::to_string(GetDisplayStatus().backLight); }),
        Reading("screen", "width x height",
                [] { return Format("%dx%d", GetDisplayStatus().size.cx, GetDisplayStatus().size.cy); }),
        Reading("rotation", "degrees", [] { return std::to_string(GetDisplayStatus().rotation); }),
        Reading("output", "0 the panel, 1 and 2 TV, 3 to 6 HDMI",
                [] { return std::to_string(GetDisplayStatus().outputType); }),
        Reading("overlays", "how many are shown", [] { return std::to_string(GetDisplayStatus().shownOverlays); }),
        Reading("leds", "the state of each, from function 1", LedsText),
        Output("flash-light", "0 or 1", &Outputs::flashLight),
        Reading("sound-level", "left and right, to 32767: the peaks of the last quarter second", SoundLevelText),
        Reading("sound-pitch", "Hz: the strongest in that time; 0 for silence",
                [] { return std::to_string(PitchOf(JustHeard())); }),
        Output("gain", "the codec's", &Outputs::gain),
        Output("fm-gain", "the tuner's", &Outputs::fmGain),
        Output("earphone-switch", "0 or 1", &Outputs::earphoneSwitch),
        Output("audio-sync", "0 or 1", &Outputs::audioSync),
        Output("cpu-clock", "as programs have set it", &Outputs::cpuClock),
        Output("usb-function", "1 while the device is a computer's disk", &Outputs::usbFunction),
        Output("disk-flushes", "how often the flash has been flushed", &Outputs::diskFlushes),
        Output("fm-muted", "0 or 1", &Outputs::tunerMuted),
        Reading("fm-receiving", "MHz, or none", [] { return Megahertz(GetHardware().outputs.receiving); }),
        Reading("fm-sending", "MHz, or none", [] { return Megahertz(GetHardware().outputs.sending); }),
        Reading("wake-up", "when the real-time clock will start a program, or none", WakeUpText),
        Reading("programs", "those that run, a line each",
                [] {
                    return Joined(ListProcesses(), "\n",
                                  [](const ProcessInfo& process) { return ToUtf8(process.name); });
                }),
    };
    return settings;
}

// The match is exact, case included.
const Setting& Find(std::string_view name)
{
    const auto found = std::ranges::find(AllSettings(), name, &Setting::name);
    if (found == AllSettings().end())
        throw Refusal("there is no hardware called '%s'; --help lists the names", name);
    return *found;
}

// ability picks the function that an entry must have to be listed: "battery" has both and is in
// both lists, "leds" only among the readable ones. Names are padded to 20 columns with no further
// space, so one of 20 letters or more would run into its help.
std::string Describe(auto Setting::*ability)
{
    std::string text = "Names:";
    for (const Setting& setting : AllSettings()) {
        if (setting.*ability)
            text += Format("\n  %-20s%s", setting.name, setting.help);
    }
    return text;
}

} // namespace

void ChangeSetting(std::string_view name, std::string_view value)
{
    const Setting& setting = Find(name);
    // Calling an empty function would throw std::bad_function_call, which tells the user nothing,
    // so it is caught first; ReadSetting does the same for get.
    if (!setting.set)
        throw Refusal("'%s' can only be read", name);
    setting.set(value);
}

std::string ReadSetting(std::string_view name)
{
    const Setting& setting = Find(name);
    if (!setting.get)
        throw Refusal("'%s' can only be set", name);
    return setting.get();
}

std::string DescribeChangeableSettings()
{
    return Describe(&Setting::set);
}

std::string DescribeReadableSettings()
{
    return Describe(&Setting::get);
}

} // namespace qv::simulator
