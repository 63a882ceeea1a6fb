#include "core/state/core_ui.h"

#include "core/ini/ini.h"
#include "core/state/shared_section.h"

namespace {

using qv::IniSection;

struct SharedUi {
    static constexpr std::string_view kSharedName = "core.ui";
    CORE_UI ui;
};

constexpr Clamp kFontSize{0, kLastFontSize};
constexpr Clamp kPositiveWord{1, UINT16_MAX};

void Read(const IniSection& ini, CORE_UI::Common& ui)
{
    ini.ReadColor("INVALID_COLOR", ui.INVALID_COLOR);
    ini.ReadColor("DEF_TXT_NOR_CL", ui.DEF_TXT_NOR_CL);
    ini.ReadColor("DEF_TXT_FOC_CL", ui.DEF_TXT_FOC_CL);
    ini.ReadColor("DEF_TXT_SEL_CL", ui.DEF_TXT_SEL_CL);
    ini.ReadColor("DEF_TXT_DSBL_CL", ui.DEF_TXT_DSBL_CL);
    ini.Read("SUBMENU_SIGN_CX", ui.SUBMENU_SIGN_CX);
    ini.Read("TXTSCROLL_STAY_COUNT", ui.TXTSCROLL_STAY_COUNT);
    ini.Read("ALWAYS_HAS_FOCUS", ui.ALWAYS_HAS_FOCUS);
    ini.Read("OSD_ALIGN_MULTI_16", ui.OSD_ALIGN_MULTI_16);
    ini.Read("BKPLAY_SLEEP_MS", ui.BKPLAY_SLEEP_MS);
}

void Read(const IniSection& ini, CORE_UI::Font& ui)
{
    constexpr Clamp kHeight{6, 200};
    ini.Read("DEF_FONT_SIZE", ui.DEF_FONT_SIZE, kFontSize);
    ini.Read("WIDTH_PERCENT", ui.WIDTH_PERCENT);
    ini.Read("CY_LIST", ui.CY_LIST, kHeight);
}

void Read(const IniSection& ini, CORE_UI::Gesture& ui)
{
    ini.Read("MOVE_MIN_OFFSET", ui.MOVE_MIN_OFFSET);
    ini.Read("DRAG_MIN_OFFSET", ui.DRAG_MIN_OFFSET);
    ini.Read("SLIDE_MIN_OFFSET", ui.SLIDE_MIN_OFFSET);
    ini.Read("CIRCLE_MIN_SIZE", ui.CIRCLE_MIN_SIZE);
    ini.Read("DBLCLK_MAX_OFFSET", ui.DBLCLK_MAX_OFFSET);
    ini.Read("DBLCLK_DELAY_MS", ui.DBLCLK_DELAY_MS);
    ini.Read("LONGPRESS_CHECK_CS", ui.LONGPRESS_CHECK_CS);
    ini.Read("LONGPRESS_TIME_CS", ui.LONGPRESS_TIME_CS, kPositiveWord);
    ini.Read("LONGPRESS_BUTTON", ui.LONGPRESS_BUTTON);
    ini.Read("LONGPRESS_PROGRESS", ui.LONGPRESS_PROGRESS);
    ini.Read("LONGPRESS_SCROLL", ui.LONGPRESS_SCROLL);
    ini.ReadList("LONGPRESS_DELETE", ui.LONGPRESS_DELETE);
    ini.Read("DRAG_MAX_SLEEP", ui.DRAG_MAX_SLEEP);
    ini.Read("DRAG_DECELERATION", ui.DRAG_DECELERATION);
    ini.Read("DRAG_SPEED_DES", ui.DRAG_SPEED_DES, kPositiveWord);
    ini.Read("DRAG_PIXEL_DIV", ui.DRAG_PIXEL_DIV, kPositiveWord);
    ini.Read("DRAG_MAX_SPEED", ui.DRAG_MAX_SPEED);
}

void Read(const IniSection& ini, CORE_UI::AccessCodes& ui)
{
    ini.ReadList("HIDE_FUNC_KEY_LIST", ui.HIDE_FUNC_KEY_LIST);
    ini.ReadList("HIDE_FUNC_KEY_LIST_TCH", ui.HIDE_FUNC_KEY_LIST_TCH);
    ini.ReadList("HIDE_FUNC_KEY_LIST_SHELF", ui.HIDE_FUNC_KEY_LIST_SHELF);
    ini.ReadList("DEBUG_MODE_LIST", ui.DEBUG_MODE_LIST);
}

void Read(const IniSection& ini, CORE_UI::TopBar& ui)
{
    ini.Read("MAX_VALUE", ui.MAX_VALUE, Clamp{0, UINT8_MAX});
    ini.Read("ITEM_CX", ui.ITEM_CX);
    ini.ReadList("ITEM_ORDER", ui.ITEM_ORDER);
    ini.Read("TIME_12H_CX", ui.TIME_12H_CX);
    ini.Read("RIGHT_MARGIN", ui.RIGHT_MARGIN);
    ini.Read("ICON_SIZE", ui.ICON_SIZE);
    ini.Read("TIME_TXT_PARAM", ui.TIME_TXT_PARAM);
}

void Read(const IniSection& ini, CORE_UI::Window& ui)
{
    ini.Read("TITLE_BOTTOM", ui.TITLE_BOTTOM, kPositiveWord);
    ini.Read("ICONBAR_CY", ui.ICONBAR_CY);
    ini.Read("TXT_MARGIN", ui.TXT_MARGIN);
    ini.Read("ICONBAR_MARGIN", ui.ICONBAR_MARGIN);
    ini.Read("EXIT_BTN_SIZE", ui.EXIT_BTN_SIZE);
    ini.Read("HOME_BTN_SIZE", ui.HOME_BTN_SIZE);
    ini.Read("TITLE_TXT_PARAM", ui.TITLE_TXT_PARAM);
    ini.Read("ICONBAR_TXT_PARAM", ui.ICONBAR_TXT_PARAM);
    ini.Read("ICONBAR_ICON_SIZE", ui.ICONBAR_ICON_SIZE);
    ini.Read("ICONBAR_ICON_PREV_SIZE", ui.ICONBAR_ICON_PREV_SIZE);
    ini.Read("ICONBAR_ICON_MENU_SIZE", ui.ICONBAR_ICON_MENU_SIZE);
    ini.Read("ICONBAR_FILEID_ICON_RECT", ui.ICONBAR_FILEID_ICON_RECT);
    ini.Read("ICONBAR_FILEID_TXT_CX", ui.ICONBAR_FILEID_TXT_CX);
    ini.Read("MENU_BTN_PARAM", ui.MENU_BTN_PARAM);
    ui.ICONBAR_BOTTOM = static_cast<WORD>(ui.TITLE_BOTTOM + ui.ICONBAR_CY[CORE_UI::Window::kIconBarHeight]
                                          + ui.ICONBAR_CY[CORE_UI::Window::kIconBarGap]);
}

void Read(const IniSection& ini, CORE_UI::MsgBox& ui)
{
    constexpr Clamp kUpToAnHour{0, 3600};
    ini.Read("SMALL_BKGND_SIZE", ui.SMALL_BKGND_SIZE);
    ini.Read("LARGE_BKGND_SIZE", ui.LARGE_BKGND_SIZE);
    ini.Read("DISAPPEAR_TIME", ui.DISAPPEAR_TIME, kUpToAnHour);
    ini.Read("HIDE_BTN_IF_ONLY", ui.HIDE_BTN_IF_ONLY);
    ini.Read("MARGIN", ui.MARGIN);
    ini.Read("GAP", ui.GAP);
    ini.Read("BTN_SIZE", ui.BTN_SIZE);
    ini.Read("ICON_SIZE", ui.ICON_SIZE);
    ini.Read("TXT_PARAM", ui.TXT_PARAM);
    ini.Read("MIN_FONT_SIZE", ui.MIN_FONT_SIZE, kFontSize);
    ini.ReadColor("BTN_TXT_NOR_CL", ui.BTN_TXT_NOR_CL);
    ini.ReadColor("BTN_TXT_FOC_CL", ui.BTN_TXT_FOC_CL);
    ui.skinSizes = {ui.SMALL_BKGND_SIZE, ui.LARGE_BKGND_SIZE};
}

void Read(const IniSection& ini, CORE_UI::SysBusy& ui)
{
    ini.Read("BEFORE_ANI_DELAY", ui.BEFORE_ANI_DELAY);
    ini.Read("BKGND_SIZE", ui.BKGND_SIZE);
    ini.Read("FRAME_NUM", ui.FRAME_NUM);
    ini.Read("FRAME_DELAY", ui.FRAME_DELAY, kPositiveWord);
}

// The controls.

void Read(const IniSection& ini, CORE_UI::Button& ui)
{
    ini.Read("DEF_BTN_SIZE", ui.DEF_BTN_SIZE);
    ini.Read("DEF_USE_SYS_COLOR", ui.DEF_USE_SYS_COLOR);
    ini.ReadColor("DEF_TXT_NOR_CL", ui.DEF_TXT_NOR_CL);
    ini.ReadColor("DEF_TXT_LBL_CL", ui.DEF_TXT_LBL_CL);
    ini.ReadColor("DEF_TXT_LIT_CL", ui.DEF_TXT_LIT_CL);
}

void Read(const IniSection& ini, CORE_UI::Container& ui)
{
    ini.Read("MARGIN", ui.MARGIN);
}

void Read(const IniSection& ini, CORE_UI::ScrollBar& ui)
{
    ini.Read("WIDTH", ui.WIDTH);
    ini.Read("THUMB_MIN_CY", ui.THUMB_MIN_CY);
}

void Read(const IniSection& ini, CORE_UI::ProgBar& ui)
{
    ini.Read("BTN_SIZE", ui.BTN_SIZE);
    ini.Read("TITLE_TXT_MARGIN", ui.TITLE_TXT_MARGIN);
    ini.Read("VALUE_CX", ui.VALUE_CX);
    ini.Read("THUMB_SIZE", ui.THUMB_SIZE);
    ini.Read("TRACK_THICK", ui.TRACK_THICK);
    ini.Read("TITLE_CY", ui.TITLE_CY);
    ini.Read("SMALL_TXT_FSIZE", ui.SMALL_TXT_FSIZE, kFontSize);
}

void Read(const IniSection& ini, CORE_UI::TimeProg& ui)
{
    Read(ini.Optional(), ui.BAR);
    ini.Read("POS_TXT_PARAM", ui.POS_TXT_PARAM);
    ini.Read("DUR_TXT_PARAM", ui.DUR_TXT_PARAM);
    ini.Read("TXT_CX", ui.TXT_CX);
}

void Read(const IniSection& ini, CORE_UI::Volume& ui)
{
    ini.Read("DEF_STYLE", ui.DEF_STYLE);
    ini.Read("DEF_POS", ui.DEF_POS);
    ini.Read("DEF_POS_V", ui.DEF_POS_V);
    ini.Read("VOL_BTN_SIZE", ui.VOL_BTN_SIZE);
    ini.Read("MUTE_DISABLED", ui.MUTE_DISABLED);
    ini.Read("BKGND_SIZE", ui.BKGND_SIZE);
    ini.Read("BKGND_SIZE_V", ui.BKGND_SIZE_V);
    ini.Read("BTN_TXT_PARAM", ui.BTN_TXT_PARAM);
}

void Read(const IniSection& ini, CORE_UI::EditNum& ui)
{
    ini.Read("BKGND_CX", ui.BKGND_CX);
    ini.Read("MARGIN", ui.MARGIN);
    ini.Read("GAP", ui.GAP);
    ini.Read("TITLE_CY", ui.TITLE_CY);
    ini.Read("FIELD_CY", ui.FIELD_CY);
    ini.Read("DIGIT_CX", ui.DIGIT_CX);
    ini.Read("KEY_CY", ui.KEY_CY);
    ini.Read("KEY_FSIZE", ui.KEY_FSIZE, kFontSize);
    ini.Read("TITLE_TXT_PARAM", ui.TITLE_TXT_PARAM);
    ini.Read("FIELD_TXT_PARAM", ui.FIELD_TXT_PARAM);
}

// The lists and the desktop's menu styles.

void Read(const IniSection& ini, CORE_UI::ListCtrl& ui)
{
    ini.Read("DRAG_FLAG", ui.DRAG_FLAG);
    ini.Read("FILL_DEF_NOR_BK", ui.FILL_DEF_NOR_BK);
    ini.Read("ITEM_CY", ui.ITEM_CY, kPositiveWord);
    ini.Read("MARGIN", ui.MARGIN);
    ini.Read("CONTENT_XMARGIN", ui.CONTENT_XMARGIN);
    ini.Read("ICON_XMARGIN", ui.ICON_XMARGIN);
    ini.Read("TEXT_XMARGIN", ui.TEXT_XMARGIN);
    ini.ReadColor("DEF_TXT_NOR_CL", ui.DEF_TXT_NOR_CL);
    ini.ReadColor("DEF_TXT_FOC_CL", ui.DEF_TXT_FOC_CL);
    ini.Read("DEF_TXT_FSIZE", ui.DEF_TXT_FSIZE, kFontSize);
    ini.Read("EMPTY_TXT_PARAM", ui.EMPTY_TXT_PARAM);
    ini.Read("EMPTY_HINT_TXT_PARAM", ui.EMPTY_HINT_TXT_PARAM);
}

void Read(const IniSection& section, CORE_UI::MenuStyle& ui)
{
    constexpr Clamp kFrameDelay{5, UINT16_MAX};
    section.Read("SUPPORT", ui.SUPPORT);
    if (!ui.SUPPORT)
        return;
    // No style uses all of the keys.
    const IniSection ini = section.Optional();
    ini.Read("SEL_ANI_FRAME", ui.SEL_ANI_FRAME);
    ini.Read("SEL_ANI_ROUND", ui.SEL_ANI_ROUND);
    ini.Read("SEL_ANI_FRAME_DELAY", ui.SEL_ANI_FRAME_DELAY, kFrameDelay);
    ini.Read("NOR_TXT_PARAM", ui.NOR_TXT_PARAM);
    ini.Read("FOC_TXT_PARAM", ui.FOC_TXT_PARAM);
    ini.Read("SEL_TXT_PARAM", ui.SEL_TXT_PARAM);
    ini.Read("USE_FOC_PARAM", ui.USE_FOC_PARAM);
    ini.Read("FOCUS_ANI_STEP", ui.FOCUS_ANI_STEP, Clamp{0, ui.kMostFocusSteps});
    ini.Read("FOCUS_ANI_DELAY", ui.FOCUS_ANI_DELAY);
    ini.Read("STEP_PERCENT", std::span(ui.STEP_PERCENT).first(ui.FOCUS_ANI_STEP + 1));
    ini.Read("DEF_FOCUS_CENTER", ui.DEF_FOCUS_CENTER);
    ini.Read("AUTOROLL_COUNTDOWN", ui.AUTOROLL_COUNTDOWN);
    ini.Read("TOUCH_EXCURSION", ui.TOUCH_EXCURSION);
}

} // namespace

CORE_UI* Core_LoadUI(std::u16string_view path)
{
    CQV_Ini ini;
    // Without fonts nothing could be read: such a file is no layout at all.
    if (!ini.Open(path) || ini.FindIndex("FONT") < 0)
        return nullptr;

    CORE_UI ui;
    Read(ini.Section("COM"), ui.COM);
    Read(ini.Section("FONT"), ui.FONT);
    ini.ReadNum("SLIDE", "SPEED_CLBR", ui.SLIDE.SPEED_CLBR);
    Read(ini.Section("GESTURE"), ui.GESTURE);
    Read(ini.Section("ACCESS_CODE").Optional(), ui.ACCESS_CODE);
    Read(ini.Section("TOPBAR"), ui.TOPBAR);
    Read(ini.Section("WINDOW"), ui.WINDOW);
    Read(ini.Section("MSGBOX"), ui.MSGBOX);
    Read(ini.Section("SYSBUSY"), ui.SYSBUSY);

    Read(ini.Section("BTN"), ui.BTN);
    ini.ReadNum("ICON", "TXT_GAP", ui.ICON.TXT_GAP);
    Read(ini.Section("CTN"), ui.CTN);
    Read(ini.Section("SCRBAR"), ui.SCRBAR);
    Read(ini.Section("PRGBAR"), ui.PRGBAR);
    ui.TIMEPRG.BAR = ui.PRGBAR;
    Read(ini.Section("TIMEPRG"), ui.TIMEPRG);
    ini.ReadNum("TXTSEL", "POP_MIN_LINES", ui.TXTSEL.POP_MIN_LINES);
    Read(ini.Section("VOLUME"), ui.VOLUME);
    Read(ini.Section("EDITNUM"), ui.EDITNUM);

    Read(ini.Section("LSTCTL"), ui.LSTCTL);
    Read(ini.Section("ITEMLIST"), ui.ITEMLIST);
    Read(ini.Section("WHEEL"), ui.WHEEL);
    Read(ini.Section("PHOTOBAR"), ui.PHOTOBAR);
    Read(ini.Section("ZOOMBAR"), ui.ZOOMBAR);

    *Core_GetUI() = ui;
    return Core_GetUI();
}

CORE_UI* Core_GetUI()
{
    return &qv::CoreShared<SharedUi>().ui;
}
