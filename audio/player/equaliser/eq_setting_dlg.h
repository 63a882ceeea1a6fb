// The equaliser: five bars for the bands of one style, a selector of the nine styles (or one given
// style), and default, OK and cancel. The engine follows every change at once; OK keeps the gains of all
// styles and the chosen style in g_AdoPlySetting, cancel plays the kept style again.
#pragma once

#include "apppub/frame/screen.h"
#include "audio/player/equaliser/eq_steps.h"
#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/prog_bar.h"
#include "core/controls/tab.h"
#include "core/controls/text_sel.h"
#include "core/graphics/ibitmap.h"

class CQV_EQSettingDlg final : public qv::Screen {
public:
    static constexpr std::u16string_view kTitle = u"CQV_EQSettingDlg";

    /// A style 0 to 8 edits that one; kAllEqStyles lets the user choose.
    explicit CQV_EQSettingDlg(DWORD style = kAllEqStyles, HWND parent = 0);
    ~CQV_EQSettingDlg() override;

    /// Plays one style's bars; false when the engine refuses.
    bool ApplyAudioEQ(DWORD style);

private:
    UINT FilterFlags() const override;
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    /// The buttons stand in a row where the gap has a width, else in a column; the bars keep clear of them.
    static SIZE ButtonGap();
    [[nodiscard]] bool InitContainer();
    [[nodiscard]] bool InitTab();
    [[nodiscard]] bool InitButton();
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnCloseWnd(LPARAM lParam) override;

    void OnTab(WPARAM code);
    void OnProgChange();
    void OnOk(WPARAM code);
    void OnCancel();
    void OnDefValue(WPARAM code);
    /// Shows a style's steps on the bars, which then write into that row.
    void ShowStyle(DWORD style);
    /// The gain of each band beside its name, under its bar.
    void ShowGains(DWORD style, bool redraw);
    void PlaceSelector(DWORD style);

    bool UsesTextSel() const;
    bool ChoosesStyle() const { return m_nEqStyle >= kAllEqStyles; }
    DWORD FirstStyle() const { return m_bNoCustomStyle ? 1 : 0; }
    /// The style that the selector stands at.
    DWORD SelectedStyle() const;
    DWORD CurrentStyle() const { return ChoosesStyle() ? SelectedStyle() : m_nEqStyle; }
    bool BandsReadOnly(DWORD style) const;
    qv::ControlList FocusControls() { return {&m_Container, &m_BtnDefValue, &m_BtnOK, &m_BtnCancel}; }

    const DWORD m_nEqStyle;
    const bool m_bNoCustomStyle;
    EqSteps m_EqStep;
    CQV_Container m_Container;
    CQV_Tab m_TabEqStyle;
    CQV_TextSel m_TsEqStyle;
    CQV_Button m_BtnDefValue;
    CQV_Button m_BtnOK;
    CQV_Button m_BtnCancel;
    std::array<CQV_ProgBar, kEqBandNum> m_PrgBand;
    CQV_IBitmap m_BmpPrgBar;
    /// The thumb of the band that the keys move.
    CQV_IBitmap m_BmpPrgBarFocused;
    std::array<CQV_IBitmap, 2> m_BmpTabBtn;
};
