// Reads the device's features and limits, and fits the settings to them.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/startup/steps.h"

#include <limits>

namespace qv::pub {
namespace {

constexpr DWORD kMegabyte = 1024 * 1024;
constexpr WORD kLargestWord = std::numeric_limits<WORD>::max();
constexpr DWORD kLargestDword = std::numeric_limits<DWORD>::max();

constexpr WORD kMostUserSkins = 10;
/// What an install always leaves free on the system volume, at the least.
constexpr DWORD kFewestSpareMegabytes = 3;
constexpr WORD kShortestTickMs = 100;
constexpr BYTE kFewestFontSizes = 3, kMostFontSizes = 20;

// Some keys depend on earlier ones, so the order of reading matters. The caller passes a fresh
// record, and a key that is skipped keeps its initial value there.
void ReadFeatures(const IniSection& section, APP_CONFIG& config)
{
    section.Read("MAX_USER_SKIN_NUM", config.MAX_USER_SKIN_NUM, Clamp{0, kMostUserSkins});
    section.Read("SUPPORT_TOUCH", config.SUPPORT_TOUCH);
    // Without touch the editor's key is not read at all, and handwriting is read only if the
    // editor is supported.
    if (config.SUPPORT_TOUCH)
        section.Read("SUPPORT_EDITOR", config.SUPPORT_EDITOR);
    if (config.SUPPORT_EDITOR)
        section.Read("SUPPORT_HANDWRITING", config.SUPPORT_HANDWRITING);
    section.Read("SUPPORT_DISK_FORMAT", config.SUPPORT_DISK_FORMAT);
    section.Read("SUPPORT_EXE_FILE", config.SUPPORT_EXE_FILE);
    section.Read("SUPPORT_FLASH_FILE", config.SUPPORT_FLASH_FILE);
    section.Read("SUPPORT_EPUB_FILE", config.SUPPORT_EPUB_FILE);
    section.Read("SUPPORT_PDF_FILE", config.SUPPORT_PDF_FILE);
    section.Read("SUPPORT_MS_OFFICE_FILE", config.SUPPORT_MS_OFFICE_FILE);
    section.Read("SUPPORT_EBOOK_POSTIL", config.SUPPORT_EBOOK_POSTIL);
    section.Read("DSBL_SHUTDOWN_IN_CHG", config.DSBL_SHUTDOWN_IN_CHG);
    section.Read("DSBL_TOUCH_IN_STDBY", config.DSBL_TOUCH_IN_STDBY);
    section.Read("DSBL_TOUCH_IN_TVOUT", config.DSBL_TOUCH_IN_TVOUT);
    section.Read("OTG_FLAG", config.OTG_FLAG);
    section.Read("BKGND_PLAY_FLAG", config.BKGND_PLAY_FLAG);
    // Overrides the file, so it has to follow the reading of both SUPPORT_TOUCH and
    // BKGND_PLAY_FLAG.
    if (!config.SUPPORT_TOUCH)
        config.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_PAUSED_GOES_ON] = 0;
    section.Read("PRINT_CHRLIB_TO_MEM", config.PRINT_CHRLIB_TO_MEM);
    section.Read("FILMNG_FLAG", config.FILMNG_FLAG);
    section.Read("SYSINFO_FLAG", config.SYSINFO_FLAG);
    section.Read("SHUTDOWN_CONFIRM", config.SHUTDOWN_CONFIRM);
    // The upper limit is 4095, the most megabytes whose bytes fit a DWORD: 4095 * 1048576 =
    // 4293918720, whereas 4096 would wrap to 0.
    section.Read("HIDENAND_MIN_FREE_MB", config.HIDENAND_MIN_FREE_MB,
                 Clamp{kFewestSpareMegabytes, kLargestDword / kMegabyte});
    // From here on the field holds bytes, in spite of its name.
    config.HIDENAND_MIN_FREE_MB *= kMegabyte;
}

// Reads the outputs on offer before the defaults are checked against them. There are two defaults,
// one for composite and one for HDMI output, and each is replaced only by an output of its own
// kind or by the LCD.
void ReadTvOutput(const IniSection& section, APP_CONFIG& config)
{
    // Limited to the length of the list, or first() on the next line would reach past its end.
    section.Read("TVOUT_TYPE_NUM", config.TVOUT_TYPE_NUM, Clamp{0, config.TVOUT_TYPE_LIST.size()});
    const auto types = std::span(config.TVOUT_TYPE_LIST).first(config.TVOUT_TYPE_NUM);
    section.Read("TVOUT_TYPE_LIST", types);
    section.Read("TVOUT_DEF_TYPE", config.TVOUT_DEF_TYPE, Clamp{TVOUT_LCD, TVOUT_HDMI_FULL_60});
    section.Read("TVOUT_FLAG", config.TVOUT_FLAG);

    // A default that is not on offer gives way to the first output of its kind that is.
    const auto keepOnOffer = [types](BYTE& standard, bool (*isOfKind)(TVOUT_TYPE)) {
        // An empty list offers nothing to compare with, so the default then stays as it was read.
        if (types.empty() || std::ranges::find(types, standard) != types.end())
            return;
        const auto first = std::ranges::find_if(types, [=](BYTE type) { return isOfKind(TVOUT_TYPE{type}); });
        // If only HDMI outputs are on offer, for example, a composite default has no substitute
        // and becomes TVOUT_LCD.
        standard = first != types.end() ? *first : BYTE{TVOUT_LCD};
    };
    keepOnOffer(config.TVOUT_DEF_TYPE[kCompositeTvOut], CQV_DeviceAPI::IsInTvOutMode);
    keepOnOffer(config.TVOUT_DEF_TYPE[kHdmiTvOut], CQV_DeviceAPI::IsInHdmiMode);
}

void ReadHardware(const IniSection& section, APP_CONFIG& config)
{
    section.Read("HAS_GSENSOR", config.HAS_GSENSOR);
    section.Read("LED_IO_FUNC", config.LED_IO_FUNC);
    section.ReadList("FUNC_SWITCH_LIST", config.FUNC_SWITCH_LIST);
    section.Read("BATTERY_LEVEL_PER", config.BATTERY_LEVEL_PER);
    section.Read("BATTERY_STATE_PER", config.BATTERY_STATE_PER);
    section.Read("BAT_LOW_MSG_DELAY", config.BAT_LOW_MSG_DELAY);
    // LimitToDevice later uses these two as the upper and lower bounds of LCD_PARAM, index by
    // index.
    section.Read("LCD_MAX_VAL", config.LCD_MAX_VAL);
    section.Read("LCD_MIN_VAL", config.LCD_MIN_VAL);
    section.Read("LCD_CHG_PARAM", config.LCD_CHG_PARAM);
    section.Read("SYS_VOL_GAIN", config.SYS_VOL_GAIN);
    section.Read("SYS_VOL_MAX_VAL", config.SYS_VOL_MAX_VAL);
    section.Read("SYS_VOL_CHG_PARAM", config.SYS_VOL_CHG_PARAM);
    section.Read("VOL_USER_CHG_STEP", config.VOL_USER_CHG_STEP);
    section.Read("VOL_REVERSE_BALANCE", config.VOL_REVERSE_BALANCE);
    section.Read("VOL_BKPLAY_ADJUST", config.VOL_BKPLAY_ADJUST);
    section.Read("ALARM_TONE_TIME", config.ALARM_TONE_TIME);
    section.Read("ALARM_USE_WAV_SOUND", config.ALARM_USE_WAV_SOUND);
    section.Read("ALARM_FLAG", config.ALARM_FLAG);
    // Sound from WAV files rules out the volume levels whatever the file says, so this comes after
    // both keys are read.
    if (config.ALARM_USE_WAV_SOUND)
        config.ALARM_FLAG[ALARM_FLAG_VOLUME_LEVELS] = 0;
}

void ReadTimes(const IniSection& section, APP_CONFIG& config)
{
    constexpr WORD kMostValidYears = 200;

    section.Read("YEAR_PARAM", config.YEAR_PARAM);
    // Only this element of YEAR_PARAM is limited, so the cap is applied after the whole array is
    // read: 500 becomes 200, and 50 stays.
    config.YEAR_PARAM[kValidYears] = std::min(config.YEAR_PARAM[kValidYears], kMostValidYears);
    section.Read("SYS_DEF_TIME", config.SYS_DEF_TIME);
    // A tick below 100 ms is raised to 100; the upper limit is just what the field can hold.
    section.Read("UI_UPDATE_TIME", config.UI_UPDATE_TIME, Clamp{kShortestTickMs, kLargestWord});
    section.ReadList("HALF_BKLT_TIME_LIST", config.HALF_BKLT_TIME_LIST);
    section.ReadList("BAT_BKLTOFF_TIME_LIST", config.BAT_BKLTOFF_TIME_LIST);
    section.ReadList("BAT_AUTO_PWOFF_TIME_LIST", config.BAT_AUTO_PWOFF_TIME_LIST);
    section.ReadList("BAT_SLEEP_PWOFF_TIME_LIST", config.BAT_SLEEP_PWOFF_TIME_LIST);
    section.ReadList("BAT_SCRNSAVER_TIME_LIST", config.BAT_SCRNSAVER_TIME_LIST);
    section.ReadList("CHG_BKLTOFF_TIME_LIST", config.CHG_BKLTOFF_TIME_LIST);
    section.ReadList("CHG_STANDBY_TIME_LIST", config.CHG_STANDBY_TIME_LIST);
    section.ReadList("CHG_SCRNSAVER_TIME_LIST", config.CHG_SCRNSAVER_TIME_LIST);
    // Not final: if SPECIAL_KEYLOCK_FLAG is 1 or 2, TieKeyLockTime replaces this list with a
    // single time taken from one of the lists above.
    section.ReadList("AUTO_KEYLOCK_TIME_LIST", config.AUTO_KEYLOCK_TIME_LIST);
    section.Read("SPECIAL_KEYLOCK_FLAG", config.SPECIAL_KEYLOCK_FLAG);
}

void ReadIdentity(const IniSection& section, APP_CONFIG& config)
{
    section.Read("NAND_SIZE", config.NAND_SIZE);
    section.Read("NAND_NAME", config.NAND_NAME);
    section.Read("NAND_LABEL", config.NAND_LABEL);
    section.Read("SD_NAME", config.SD_NAME);
    section.Read("SD_LABEL", config.SD_LABEL);
    section.Read("UDSK_NAME", config.UDSK_NAME);
    section.Read("MANUFACTURER", config.MANUFACTURER);
    section.Read("PRODUCT_ID", config.PRODUCT_ID);
    section.Read("HARDWARE_VERSION", config.HARDWARE_VERSION);
    section.Read("SOFTWARE_VERSION", config.SOFTWARE_VERSION);
}

// Several keys, such as SEEK_TIME and FORMAT_DSBL, also exist for the music player. The section
// that the caller passes keeps them apart.
void ReadVideoPlayer(const IniSection& section, decltype(APP_CONFIG::VDOPLY)& video)
{
    section.Read("FORMAT_DSBL", video.FORMAT_DSBL);
    section.Read("SEEK_TYPE", video.SEEK_TYPE);
    section.Read("SEEK_TIME", video.SEEK_TIME);
    section.Read("SEEK_STEP", video.SEEK_STEP);
    section.Read("ERROR_FILE_FLAG", video.ERROR_FILE_FLAG);
    section.Read("BOOKMARK_MIN_VALUE", video.BOOKMARK_MIN_VALUE);
    section.Read("BOOKMARK_FLAG", video.BOOKMARK_FLAG);
    section.ReadList("FIT_MODE_LIST", video.FIT_MODE_LIST);
    section.Read("MIN_MARGIN_PERCENT", video.MIN_MARGIN_PERCENT);
}

void ReadMusicPlayer(const IniSection& section, decltype(APP_CONFIG::ADOPLY)& music)
{
    section.Read("FORMAT_DSBL", music.FORMAT_DSBL);
    section.Read("SEEK_TYPE", music.SEEK_TYPE);
    section.Read("SEEK_TIME", music.SEEK_TIME);
    section.Read("SEEK_STEP", music.SEEK_STEP);
    section.Read("ERROR_FILE_FLAG", music.ERROR_FILE_FLAG);
    section.Read("BOOKMARK_FLAG", music.BOOKMARK_FLAG);
    section.Read("HAS_AUDIO_SYNC", music.HAS_AUDIO_SYNC);
    section.Read("PLAYLIST_ID", music.PLAYLIST_ID);
    section.Read("AUTO_UPDATE_MEDIA_LIB", music.AUTO_UPDATE_MEDIA_LIB);
    section.Read("INCLUDE_REC_FILE", music.INCLUDE_REC_FILE);
    section.Read("SORT_ID3_LIST", music.SORT_ID3_LIST);
    section.Read("LRC_TIME_OFFSET", music.LRC_TIME_OFFSET);
    section.Read("WAV_DAT_PERCENT", music.WAV_DAT_PERCENT);
    section.Read("ONLY_CHG_CUSTOM_EQ", music.ONLY_CHG_CUSTOM_EQ);
}

void ReadCamera(const IniSection& section, decltype(APP_CONFIG::CAMERA)& camera)
{
    constexpr DWORD kLongestRecordingSeconds = 3600;

    section.Read("CAN_RUN_ANYTIME", camera.CAN_RUN_ANYTIME);
    section.Read("FLASH_LIGHT_FLAG", camera.FLASH_LIGHT_FLAG);
    section.ReadList("POWER_FREQ_LIST", camera.POWER_FREQ_LIST);
    section.ReadList("STORAGE_POS_LIST", camera.STORAGE_POS_LIST);
    section.Read("REC_DURATION", camera.REC_DURATION);
    // Set after reading, so this element is one hour whatever the file holds; the other elements
    // keep what was read.
    camera.REC_DURATION[kCameraLongestRec] = kLongestRecordingSeconds;
}

void ReadPictureBrowser(const IniSection& section, decltype(APP_CONFIG::PICBRW)& pictures)
{
    section.Read("THUMBNAIL_SIZE", pictures.THUMBNAIL_SIZE);
    section.Read("EFFECT_FLAG", pictures.EFFECT_FLAG);
    section.Read("ERROR_FILE_FLAG", pictures.ERROR_FILE_FLAG);
    section.ReadList("STAY_TIME_LIST", pictures.STAY_TIME_LIST);
    section.Read("ENABLE_ROTATE_SET", pictures.ENABLE_ROTATE_SET);
    section.Read("ENABLE_MIRROR_SET", pictures.ENABLE_MIRROR_SET);
}

void ReadBookReader(const IniSection& section, decltype(APP_CONFIG::EBOOK)& books)
{
    constexpr BYTE kMostBookmarks = 10;

    section.Read("DSBL_EBOOK_FUNC", books.DSBL_EBOOK_FUNC);
    section.Read("BOOKMARK_FLAG", books.BOOKMARK_FLAG);
    // BOOKMARK_FLAG mixes flags with this count of slots, so only the one element is capped: 15
    // becomes 10.
    books.BOOKMARK_FLAG[EBOOK_BOOKMARK_SLOTS] = std::min(books.BOOKMARK_FLAG[EBOOK_BOOKMARK_SLOTS], kMostBookmarks);
    section.ReadList("SCROLL_TIME_LIST", books.SCROLL_TIME_LIST);
    // A number outside 3 to 20 is moved to the nearer limit.
    section.Read("FONT_SIZE_NUM", books.FONT_SIZE_NUM, Clamp{kFewestFontSizes, kMostFontSizes});
    section.Read("PDF_ADOPLAY", books.PDF_ADOPLAY);
}

void ReadRadio(const IniSection& section, decltype(APP_CONFIG::FMPLY)& radio)
{
    section.Read("HAS_FM_TRANSFER", radio.HAS_FM_TRANSFER);
    section.Read("CHECK_EARPHONE", radio.CHECK_EARPHONE);
    section.Read("FM_VOL_GAIN", radio.FM_VOL_GAIN);
    section.Read("SEARCH_FLAG", radio.SEARCH_FLAG);
    // A skip of 0 becomes 1; larger values stay.
    radio.SEARCH_FLAG[SEARCH_FLAG_SKIP] = std::max<WORD>(radio.SEARCH_FLAG[SEARCH_FLAG_SKIP], 1);
    section.Read("INVALID_FREQ", radio.INVALID_FREQ);
    section.Read("WRONG_FREQ_RANGE", radio.WRONG_FREQ_RANGE);
    section.ReadList("REGION_LIST", radio.REGION_LIST);
    // The limit keeps the loop below within the table of regions.
    section.Read("REGION_NUM", radio.REGION_NUM, Clamp{0, APP_CONFIG::kMaxRegions});
    // The keys are plain decimal numbers counted from 0: with REGION_NUM at 3, the section's keys
    // "0", "1" and "2" are read.
    for (int region = 0; region < radio.REGION_NUM; ++region)
        section.Read(std::to_string(region), radio.REGION_FREQ_RANGE[region]);
}

void ReadRecorder(const IniSection& section, decltype(APP_CONFIG::ADOREC)& recorder)
{
    constexpr DWORD kLeastReserveSeconds = 300;

    section.ReadList("BITRATE_LIST", recorder.BITRATE_LIST);
    section.Read("REC_DURATION", recorder.REC_DURATION);
    // A reserve below 300 seconds is raised to 300, after the whole array has been read.
    recorder.REC_DURATION[kRecReserve] = std::max(recorder.REC_DURATION[kRecReserve], kLeastReserveSeconds);
    section.Read("FRAME_DURATION", recorder.FRAME_DURATION);
    // At least 1, so that later code does not meet a zero here.
    section.Read("MAX_DUR_UINT", recorder.MAX_DUR_UINT, Clamp{1, kLargestDword});
    section.Read("WAV_DAT_PERCENT", recorder.WAV_DAT_PERCENT);
}

// Takes its limits from g_AppConfig, not from a parameter, so the new configuration must already
// be in place when this runs.
void LimitToDevice(PUB_SETTING& setting)
{
    for (std::size_t i = 0; i < setting.LCD_PARAM.size(); ++i) {
        // Each display parameter has its own pair of limits. With a minimum of 5 and a maximum of
        // 20, a setting of 30 becomes 20 and one of 2 becomes 5.
        const Clamp range{g_AppConfig.LCD_MIN_VAL[i], g_AppConfig.LCD_MAX_VAL[i]};
        setting.LCD_PARAM[i] = static_cast<DWORD>(range(setting.LCD_PARAM[i]));
    }
    LimitRecQuality(setting);
}

/// Puts a key's numbers into the settings, but for those that are negative or missing. True when it put any.
bool Override(const IniSection& section, std::string_view key, std::span<DWORD* const> settings)
{
    bool any = false;
    // Numbers and settings are matched by position. For three settings, "5, -1, 2" changes the
    // first and the third and leaves the second alone, which lets a model override just some of
    // them.
    const auto numbers = section.Numbers(key, settings.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] >= 0) {
            *settings[i] = static_cast<DWORD>(numbers[i]);
            any = true;
        }
    }
    return any;
}

// The order of the pointers defines the order of the numbers in the key: first the entries of
// POWER_TIME_ID, then KEYLOCK_TIME_ID. Another entry in POWER_TIME_ID would move the key lock's
// number one place along.
bool ApplyFactorySetList(const IniSection& section, PUB_SETTING& setting)
{
    std::vector<DWORD*> choices;
    for (DWORD& choice : setting.POWER_TIME_ID)
        choices.push_back(&choice);
    choices.push_back(&setting.KEYLOCK_TIME_ID);
    return Override(section, "FACTORY_SET_LIST", choices);
}

/// On some models the keys lock when the back light goes off, or when the screen saver starts.
void TieKeyLockTime(APP_CONFIG& config)
{
    enum { kWithBackLight = 1, kWithScreenSaver = 2 };

    // Replaces the key lock's choices with the one time that the user chose in another list, and
    // selects it. If that list holds 10, 30 and 60 and the choice is 2, the new list is {1, 60},
    // where the 1 is the count.
    const auto tieTo = [&config](const TIME_LIST_DATA& list, POWER_TIME choice) {
        const auto times = ListValues(list);
        const DWORD index = g_PubSetting.POWER_TIME_ID[choice];
        // A choice beyond the end of the list gives a time of 0 and not a read past the end.
        config.AUTO_KEYLOCK_TIME_LIST = {1, index < times.size() ? times[index] : 0};
        // The new list has a single entry, so any other index would point beyond it.
        g_PubSetting.KEYLOCK_TIME_ID = 0;
    };
    if (config.SPECIAL_KEYLOCK_FLAG == kWithBackLight)
        tieTo(config.BAT_BKLTOFF_TIME_LIST, POWER_TIME_BAT_BKLTOFF);
    else if (config.SPECIAL_KEYLOCK_FLAG == kWithScreenSaver)
        tieTo(config.BAT_SCRNSAVER_TIME_LIST, POWER_TIME_BAT_SCRNSAVER);
}

// Adapts both the default settings and the user's to the configuration just read. The steps build
// on each other: the factory choices have to be in place before the key lock's time is derived
// from them.
void FitSettings(const IniSection& section)
{
    LimitToDevice(g_PubSettingDef);
    LimitToDevice(g_PubSetting);
    ApplyFactorySetList(section, g_PubSettingDef);
    // The defaults take the factory choices at each load, the user's settings only when they are
    // new, or a later start would undo what the user chose. They are saved only if the key changed
    // something, and before the adjustments below, which that save therefore does not contain.
    if (g_Section.firstRun && ApplyFactorySetList(section, g_PubSetting))
        CQV_Pub::SavePubSetting();
    TieKeyLockTime(g_AppConfig);

    auto& times = g_PubSetting.POWER_TIME_ID;
    // These two choices are overwritten at each load, not just the first. The key gives the sleep
    // time first; a negative number keeps the user's choice.
    const std::array resetAtStart{&times[POWER_TIME_BAT_SLEEP_PWOFF], &times[POWER_TIME_BAT_AUTO_PWOFF]};
    Override(section, "RESET_BAT_SLEEP_PWOFF_TIME", resetAtStart);
}

} // namespace

// Reads the whole configuration into a local record, puts it in place with one assignment and then
// adapts the settings. The general keys come from APP_CONFIG, and those of each player or tool
// from a section of its own.
void LoadAppConfig(const CQV_Ini& ini)
{
    // Built aside: during a change of skin a background player goes on reading the record.
    APP_CONFIG config;
    const auto section = ini.Section("APP_CONFIG");
    ReadFeatures(section, config);
    ReadTvOutput(section, config);
    ReadHardware(section, config);
    ReadTimes(section, config);
    ReadIdentity(section, config);
    ReadVideoPlayer(ini.Section("VDOPLY"), config.VDOPLY);
    ReadMusicPlayer(ini.Section("ADOPLY"), config.ADOPLY);
    ReadCamera(ini.Section("CAMERA"), config.CAMERA);
    ReadPictureBrowser(ini.Section("PICBRW"), config.PICBRW);
    ReadBookReader(ini.Section("EBOOK"), config.EBOOK);
    ReadRadio(ini.Section("FMPLY"), config.FMPLY);
    ReadRecorder(ini.Section("ADOREC"), config.ADOREC);
    // Has to come before FitSettings, which takes the display's limits from g_AppConfig and may
    // replace the key lock's time list in it.
    g_AppConfig = config;

    FitSettings(section);
}

} // namespace qv::pub
