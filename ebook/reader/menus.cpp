/*
 * Builds the reader's choice menus from the skin's and the configuration's lists, and turns a
 * chosen item back into a setting. The builders clear the menu they are given, mark the current
 * setting and return the number of items, so a caller can leave out a menu with fewer than two. An
 * item has no value of its own, only its position, so RotationOfItem and LanguageOfItem read the
 * same lists in the same order as the builders.
 */
#include "ebook/reader/menus.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/util/time_util.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/texts.h"
#include "platform/kernel/clock.h"

namespace qv::ebook {

namespace {

struct TimeMenu {
    // Not owned: the values must outlive the call to BuildTimeMenu.
    std::span<const DWORD> times;
    DWORD ticksPerSecond;
    /// Names the time 0, in the public [PUBLIC].
    std::string_view never;
    UINT message;
    // A position in times, not a time.
    DWORD current;
};

int BuildTimeMenu(CQV_PopMenuData& menu, const TimeMenu& choices)
{
    menu.RemoveAll();
    // With one time or none there is nothing to choose, and the menu stays empty.
    if (choices.times.size() < 2)
        return 0;
    for (const DWORD time : choices.times) {
        menu.AddItem(time == 0 ? PublicText("PUBLIC", choices.never)
                               : CQV_Time::ConvertTickToSecondStr(time, choices.ticksPerSecond),
                     choices.message);
    }
    menu.SetFocusItem(static_cast<int>(choices.current), true);
    return menu.GetCount();
}

/// A text encoding that the user may choose, and the LANGUAGE_ID that stands for it.
struct EncodingChoice {
    // With N languages, 0 to N - 1 are the languages, N is the system's, and the skin's code pages
    // follow from N + 1.
    DWORD languageId;
    /// 0 for the system's language, whose encoding follows the system.
    UINT codePage;
    std::u16string name;
};

/// The languages' encodings, the system's language, then the skin's further code pages. Each encoding
/// is offered once: languages that share a code page share its item, which is named after the code
/// page where the reader's texts know it, else after the first of them.
std::vector<EncodingChoice> EncodingChoices()
{
    const UINT languages = CQV_Pub::GetLangNum();
    std::vector<EncodingChoice> choices;
    const auto offer = [&](DWORD languageId, UINT codePage, std::u16string fallback) {
        // Code page 0 is not tested here; the system's entry is added directly below.
        if (std::ranges::find(choices, codePage, &EncodingChoice::codePage) != choices.end())
            return;
        std::u16string name = ReaderText("CODE_PAGE", std::to_string(codePage));
        choices.push_back({languageId, codePage, name.empty() ? std::move(fallback) : std::move(name)});
    };
    for (UINT language = 0; language < languages; ++language) {
        offer(language, CQV_Pub::GetLangCodePage(language),
              PublicText("LANGUAGE_NAME", CQV_Pub::GetLangName(language)));
    }
    choices.push_back({languages, 0, ReaderText("POP_MENU", "CUR_LANG")});
    DWORD further = languages;
    // The number goes up even for a code page that is not offered, so an id depends only on the
    // place in the skin's list. With 10 languages the second code page is 12, whether or not the
    // first was a duplicate.
    for (const WORD codePage : ListValues(g_EBookUI.EBKDSP.CODE_PAGE_LIST))
        offer(++further, codePage, Format(u"%d", codePage));
    return choices;
}

} // namespace

int BuildRotateMenu(CQV_PopMenuData& menu)
{
    constexpr int kQuarterTurns = 4;

    menu.RemoveAll();
    const auto orientations = ListValues(g_EBookUI.EBKDSP.ROTATE_DEGREE_LIST);
    if (orientations.size() < 2)
        return 0;
    for (const BYTE orientation : orientations) {
        // Counts the quarter turns from the device's default orientation. Adding 4 keeps the
        // remainder from being negative: orientation 0 with a default of 3 gives (0 - 3 + 4) % 4 =
        // 1.
        const int turns =
            (orientation - g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation] + kQuarterTurns) % kQuarterTurns;
        menu.AddItem(PublicText("ROTATE_LCD", std::to_string(turns)), WM_EBK_ROTATE);
    }
    // An orientation that the skin does not list leaves no item marked.
    if (const auto current = std::ranges::find(orientations, g_EBookSet.ROTATE_MODE); current != orientations.end())
        menu.SetFocusItem(static_cast<int>(current - orientations.begin()), true);
    return menu.GetCount();
}

// The item must come from BuildRotateMenu; it is used as an index without a check.
DWORD RotationOfItem(int item)
{
    return ListValues(g_EBookUI.EBKDSP.ROTATE_DEGREE_LIST)[item];
}

int BuildBacklightTimeMenu(CQV_PopMenuData& menu)
{
    return BuildTimeMenu(menu, {ListValues(g_AppConfig.BAT_BKLTOFF_TIME_LIST), 1, "BACKLIGHT_NEVER_OFF",
                                WM_PUB_BKLTOFF_TIME_MENU_ITEM, g_PubSetting.POWER_TIME_ID[POWER_TIME_BAT_BKLTOFF]});
}

int BuildScrollTimeMenu(CQV_PopMenuData& menu)
{
    // These times are in milliseconds, while the backlight's list is in seconds and passes 1.
    return BuildTimeMenu(menu, {ListValues(g_AppConfig.EBOOK.SCROLL_TIME_LIST), kMsPerSecond, "OFF", WM_EBK_SCROLL_TIME,
                                g_EBookSet.SCROLL_TIME});
}

int BuildLanguageMenu(CQV_PopMenuData& menu, UINT message)
{
    menu.RemoveAll();
    const auto choices = EncodingChoices();
    for (const EncodingChoice& choice : choices)
        menu.AddItem(choice.name, message);

    const auto indexOf = [&](auto projection, auto value) {
        return std::ranges::find(choices, value, projection) - choices.begin();
    };
    const DWORD current = g_EBookSet.LANGUAGE_ID;
    const auto system = static_cast<DWORD>(CQV_Pub::GetLangNum());
    // True for an id that is a language or one of the skin's code pages. An id beyond them,
    // perhaps saved under a longer list, has no code page to look for.
    const bool namesCodePage =
        current != system && current <= system + ListValues(g_EBookUI.EBKDSP.CODE_PAGE_LIST).size();
    auto focus = indexOf(&EncodingChoice::languageId, current);
    // If languages 0 and 3 share a code page, only 0 has an item. A setting of 3 is not found by
    // its id, so its code page leads to the item of 0.
    if (focus == std::ssize(choices) && namesCodePage) // one that shares another's encoding, and its item
        focus = indexOf(&EncodingChoice::codePage, g_EBookSet.CodePage());
    // What is still not found is shown as the system's language, the same answer that
    // LanguageOfItem gives for an item out of range.
    if (focus == std::ssize(choices))
        focus = indexOf(&EncodingChoice::languageId, system);
    menu.SetFocusItem(static_cast<int>(focus), true);
    return menu.GetCount();
}

DWORD LanguageOfItem(int item)
{
    const auto choices = EncodingChoices();
    return item >= 0 && item < std::ssize(choices) ? choices[static_cast<size_t>(item)].languageId
                                                   : CQV_Pub::GetLangNum();
}

// The submenus belong to the caller because the menu is given their addresses and is shown after
// this returns. Nothing is added while the picture goes to a TV.
void AddScreenItems(CQV_PopMenuData& menu, CQV_PopMenuData& backlightTime, CQV_PopMenuData& brightness,
                    bool withBrightness)
{
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD)
        return;
    if (BuildBacklightTimeMenu(backlightTime) > 1)
        menu.AddItem(PublicText("PUBLIC", "BACKLIGHT_OFF_TIME"), WM_PUB_BKLTOFF_TIME_MENU_ITEM, &backlightTime);
    if (withBrightness && CQV_DeviceAPI::GetBrightnessMenu(brightness) > 1)
        menu.AddItem(PublicText("SCREEN", "BRIGHTNESS_ADJUST"), WM_PUB_BRIGHTNESS_MENU_ITEM, &brightness);
}

// Returns false for a command it does not know, which leaves that one to the caller.
bool RunDeviceChoice(HWND window, UINT id, int item)
{
    switch (id) {
    case WM_PUB_BKGND_PLAY_PREV:
    case WM_PUB_BKGND_PLAY_NEXT:
        CommandMusicPlayer(id);
        return true;
    case WM_PUB_BKLTOFF_TIME_MENU_ITEM:
        // Stored as a position in the list of times, as BuildBacklightTimeMenu reads it; the timer
        // is then restarted to take it up.
        g_PubSetting.POWER_TIME_ID[POWER_TIME_BAT_BKLTOFF] = static_cast<DWORD>(item);
        PostMessage(window, WM_PUB_RESET_POWER_TIMER);
        return true;
    default:
        return false;
    }
}

int PopMenu(CQV_PopMenuData& menu, LPARAM point, int lines, const RECT& keepWhole)
{
    // A point of 0 stands for no position, so a menu asked for at exactly (0, 0) opens at the
    // default place as well.
    const POINT place = point != 0 ? PointFromLParam(point) : CQV_PopMenuDlg::GetDefPos();
    return CQV_PopMenuDlg::PopMenu(menu, &place, lines, 0, keepWhole);
}

} // namespace qv::ebook
