#include "audio/radio/fmply_ui.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "skeleton/console.h"

namespace {

constexpr std::array<std::string_view, FMPLY_BTN_NUM> kButtonKeys = {
    "POP_MENU_RECT", "SEARCH_RECT",    "RECORD_RECT",    "DELETE_RECT",     "TUNE_DOWN_RECT",
    "TUNE_UP_RECT",  "PREV_CHNL_RECT", "NEXT_CHNL_RECT", "BKGND_PLAY_RECT", "TRANS_SET_RECT",
};

} // namespace

void FMPLY_UI::Read(const CQV_Ini& ini)
{
    const auto radio = ini.Section("FMPLY");
    ReadHead(radio);
    // The console comes first: what belongs to it counts from its corner.
    const auto console = ini.Section("CONSOLE");
    CONSOLE.BKGND_RECT = ReadRect(console, "BKGND_RECT");
    const auto readIn = [this](bool inConsole, const qv::IniSection& section, std::string_view key) {
        return inConsole ? qv::ReadRectIn(CONSOLE.BKGND_RECT, section, key) : ReadRect(section, key);
    };

    radio.Read("DLG_BKGND_STYLE", BKGND_STYLES);
    radio.ReadList("ICONBAR_ICON_LIST", ICONBAR_ICON_LIST);
    radio.ReadList("ICONBAR_ICON_ATLEFT", ICONBAR_ICON_ATLEFT);
    STATE_ICON.Read(radio, CLIENT_RECT.TopLeft(), CONSOLE.BKGND_RECT);
    radio.Read("PLAY_FIRST_CHN_SEARCHED", PLAY_FIRST_CHN_SEARCHED);
    FREQ_RECT = ReadRect(radio, "FREQ_RECT");
    radio.Read("FREQ_BAR_SIZE", FREQ_BAR_SIZE);

    const auto list = ini.Section("CHNLLIST");
    CHNLLIST.BKGND_RECT = ReadRect(list, "BKGND_RECT");
    CHNLLIST.LIST_RECT = qv::ReadRectIn(CHNLLIST.BKGND_RECT, list, "LIST_RECT");
    list.Read("DSBL_DEF_CHNL", CHNLLIST.DSBL_DEF_CHNL);

    const auto frequency = ini.Section("FREQUENCY");
    frequency.Read("ADD_TO_CONSOLE", FREQUENCY.ADD_TO_CONSOLE);
    FREQUENCY.BKGND_RECT = ReadRect(frequency, "BKGND_RECT");
    const RECT& frequencyArea = FREQUENCY.ADD_TO_CONSOLE ? CONSOLE.BKGND_RECT : FREQUENCY.BKGND_RECT;
    FREQUENCY.FREQ_RECT = qv::ReadRectIn(frequencyArea, frequency, "FREQ_RECT");
    FREQUENCY.UNIT_RECT = qv::ReadRectIn(frequencyArea, frequency, "UNIT_RECT");
    frequency.Read("UNIT_TXT_PARAM", FREQUENCY.UNIT_TXT_PARAM);
    frequency.Read("FREQ_FROM_IMAGE", FREQUENCY.FREQ_FROM_IMAGE);
    frequency.Read("FREQ_TXT_PARAM", FREQUENCY.FREQ_TXT_PARAM);
    FREQUENCY.RANGE_MIN_RECT = ReadRect(frequency, "RANGE_MIN_RECT");
    FREQUENCY.RANGE_MAX_RECT = ReadRect(frequency, "RANGE_MAX_RECT");
    frequency.Read("RANGE_TXT_PARAM", FREQUENCY.RANGE_TXT_PARAM);

    const auto record = ini.Section("RECORD");
    record.Read("SUPPORT_RECORD", RECORD.SUPPORT_RECORD);
    if (RECORD.SUPPORT_RECORD) {
        record.Read("ONLY_DISP_FLAG", RECORD.ONLY_DISP_FLAG);
        record.Read("SHOW_REMAIN_TIME", RECORD.SHOW_REMAIN_TIME);
        RECORD.AREA = ReadRect(record, "RECT");
        record.Read("TIME_OFFSET", RECORD.TIME_OFFSET);
        record.Read("TXT_PARAM", RECORD.TXT_PARAM);
    }

    for (auto [label, name] : {std::pair{&CHNL_SHOWN, "CHNL_SHOWN"}, std::pair{&REGION, "REGION"}}) {
        const auto section = ini.Section(name);
        section.Read("ADD_TO_CONSOLE", label->ADD_TO_CONSOLE);
        label->AREA = readIn(label->ADD_TO_CONSOLE != 0, section, "RECT");
        section.Read("TXT_PARAM", label->TXT_PARAM);
    }

    const auto keyXs = qv::ButtonXsWithoutTouch(console, FMPLY_BTN_NUM);
    for (std::size_t row = 0; row < kButtonKeys.size(); ++row)
        CONSOLE.BTN_RECT[row] = qv::ReadButtonRect(CONSOLE.BKGND_RECT, console, kButtonKeys[row], keyXs[row]);
    CONSOLE.VOLUME.Read(console, CONSOLE.BKGND_RECT);
}
