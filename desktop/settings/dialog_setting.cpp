#include "desktop/settings/dialog_setting.h"

#include "core/graphics/slide.h"
#include "core/state/core_ui.h"
#include "desktop/main_ui.h"
#include "desktop/settings/sys_manage_dlg.h"

using namespace qv::desktop;

namespace {

constexpr UINT kEffectMessage = 33401;
constexpr UINT kDirectionMessage = 33402;
constexpr UINT kPreviewMessage = 33403;
static_assert(kEffectMessage == 0x8279);
static_assert(kDirectionMessage == 0x827A);
static_assert(kPreviewMessage == 0x827B);

/// The elements of DIALOG_SLIDE_PARAM.
enum SlideParam { kEffect, kDirection, kSpeed, kSymmetric };

/// What a selector offers: each step stands for a value.
struct Options {
    std::vector<DWORD> values;
    Captions captions;

    void Add(DWORD value, std::string_view section, std::string_view key)
    {
        values.push_back(value);
        captions.push_back(SharedText(section, key));
    }

    /// The step of the value, which gives way to the first if it is not offered.
    DWORD Settle(DWORD& value) const
    {
        if (std::ranges::count(values, value) == 0)
            value = values.front();
        return static_cast<DWORD>(std::ranges::find(values, value) - values.begin());
    }

    void Choose(LPARAM step, DWORD& value) const
    {
        if (step < std::ssize(values))
            value = values[step];
    }
};

Options Effects()
{
    Options options;
    options.Add(SLIDE_TYPE_RANDOM, "PUBLIC", "RANDOM");
    for (const DWORD effect : CQV_Slide::GetSlideIdList())
        options.Add(effect, "SLIDE_TYPE", std::to_string(effect));
    options.Add(SLIDE_TYPE_NONE, "PUBLIC", "NONE");
    return options;
}

Options Directions(DWORD effect)
{
    const auto directions = CQV_Slide::GetSlideDirList(SLIDE_ID{effect});
    Options options;
    if (directions.size() > 1 || effect == SLIDE_TYPE_RANDOM)
        options.Add(SLIDE_DIR_RANDOM, "PUBLIC", "RANDOM");
    else if (directions.empty())
        options.Add(SLIDE_DIR_NONE, "PUBLIC", "NONE");
    for (const DWORD direction : directions)
        options.Add(direction, "SLIDE_DIRECTION", std::to_string(direction));
    return options;
}

} // namespace

CQV_DialogSetting::CQV_DialogSetting(CQV_SysManageDlg& dialog) : SettingsPage(dialog)
{
    auto& slide = m_settings.DIALOG_SLIDE_PARAM;
    OnChange(kEffectMessage, [this, &slide](LPARAM step) {
        Effects().Choose(step, slide[kEffect]);
        ShowDirections();
        m_dialog.Redraw();
    });
    OnChange(kDirectionMessage, [&slide](LPARAM step) { Directions(slide[kEffect]).Choose(step, slide[kDirection]); });
    OnClick(kPreviewMessage, [this] { Preview(); });
}

void CQV_DialogSetting::AddRows()
{
    if (!g_MainUI.SYSMNG.ENABLE_DIALOG_SLIDE_SET)
        return;
    auto& slide = m_settings.DIALOG_SLIDE_PARAM;
    const auto title = [](std::string_view key) { return SettingsText("DIALOG_SETTING", key); };
    const auto speed = [](std::string_view key) { return SharedText("SLIDE_SPEED", key); };

    const Options effects = Effects();
    AddSelector(title("SLIDE_TYPE"), effects.captions, effects.Settle(slide[kEffect]), kEffectMessage);
    m_direction = &AddSelector(title("SLIDE_DIR"), {}, 0, kDirectionMessage);
    ShowDirections();
    AddChoice(title("SLIDE_SPEED"), {speed("FAST"), speed("MIDDLE"), speed("SLOW")}, slide[kSpeed]);
    AddChoice(title("SLIDE_SYM_EFFECT"), {SharedText("BUTTON", "NO"), SharedText("BUTTON", "YES")}, slide[kSymmetric]);
    AddButton(title("SLIDE_PREVIEW"), kPreviewMessage);
}

void CQV_DialogSetting::ShowDirections()
{
    auto& slide = m_settings.DIALOG_SLIDE_PARAM;
    const Options directions = Directions(slide[kEffect]);
    SetItems(*m_direction, directions.captions, directions.Settle(slide[kDirection]));
}

void CQV_DialogSetting::Preview()
{
    const auto& chosen = m_settings.DIALOG_SLIDE_PARAM;
    const auto& lcd = g_PubUI.LCD;
    CQV_Slide slide;
    if (chosen[kEffect] == SLIDE_TYPE_NONE || !slide.Init(Window(), lcd.SIZE.cx, lcd.SIZE.cy))
        return;
    // The button is to be seen released in the picture that stays.
    m_dialog.Redraw();
    CQV_Pub::DrawDsktpBkgnd(slide.GetDDrawHDC(SLIDE_PICTURE_OLD));
    slide.CopyDC(SLIDE_PICTURE_NEW, qv::WindowDC(Window()));
    slide.SetRange(lcd.POS.x, lcd.POS.y);
    slide.SetParam(SLIDE_ID{chosen[kEffect]}, SLIDE_DIR{chosen[kDirection]},
                   static_cast<int>(chosen[kSpeed]) + g_pCoreUI->SLIDE.SPEED_CLBR);
    slide.Play();
    slide.WaitForStop();
}
