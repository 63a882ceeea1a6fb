/*
 * Runs the display settings screen on its own copy of the settings. The selectors write straight
 * into that copy, and their change message redraws the preview from it. OK may ask about a new
 * font size and then ends with IDOK, upon which the caller fetches the copy; cancelling leaves the
 * caller's settings as they were.
 */
#include "ebook/reader/settings/setting_dlg.h"

#include "core/state/core_ui.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/paper.h"
#include "ebook/reader/texts.h"
#include "platform/graphics/scoped.h"

using namespace qv::ebook;

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_EBookSettingDlg",
    .title = u"CQV_EBookSettingDlg",
    .slideId = IDD_EBOOK_SETTING,
    .closeResult = IDCANCEL,
};

} // namespace

CQV_EBookSettingDlg::CQV_EBookSettingDlg(const EBOOK_SETTING& settings, DWORD address, HWND parent)
    : SettingScreen(kTraits, parent, {WM_EBKSET_DEF_VALUE, WM_EBKSET_OK, WM_EBKSET_CANCEL}), m_settings(settings),
      m_oldFontSizeId(settings.FONT_SIZE_ID), m_address(address)
{
    OnClick(WM_EBKSET_DEF_VALUE, [this] { OnDefValue(); });
    OnClick(WM_EBKSET_OK, [this] { OnOk(); });
    OnClick(WM_EBKSET_CANCEL, [this] { EndDialog(IDCANCEL); });
    On(WM_EBKSET_CHANGED, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CHANGED)
            DrawPreview(qv::WindowDC(m_hWnd));
    });
}

bool CQV_EBookSettingDlg::InitContent()
{
    // The order counts: the selectors are placed in the container, and || stops at the first step
    // that fails.
    m_Window.SetTitleText(ModeText("EBOOK_SETTING"));
    if (!Step("InitContainer", InitContainer(g_EBookUI.EBKSET.CTN_RECT.ToRect(), WM_EBKSET_CONTAINER))
        || !Step("InitButton", InitButton())
        || !Step("m_cEBookSetting.Init", m_cEBookSetting.Init(m_hWnd, m_container, m_settings)))
        return false;
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        m_container.ChangeFocus(0, false);
    return true;
}

void CQV_EBookSettingDlg::DrawContent(HDC dc)
{
    DrawPreview(dc);
    SettingScreen::DrawContent(dc);
}

void CQV_EBookSettingDlg::DrawPreview(HDC dc)
{
    const RECT area = g_EBookUI.EBKSET.PREVIEW_RECT.ToRect();
    // The bitmap reaches from the window's origin to the area's far corner, so the same
    // coordinates serve on both sides: an area from 100,50 to 500,200 takes 500 by 200. Drawing
    // there and copying once keeps half-drawn states off the screen.
    CQV_DDrawHDC preview;
    if (area.IsEmpty()
        || !preview.Create(m_hWnd, area.right, area.bottom, "CQV_EBookSettingDlg::CreateBkgndHDC:m_PreviewHDC"))
        return;

    const int margin = g_PubUI.TEXT_DISP.BKGND_MARGIN[kAboveAndBelowText];
    preview.BitBlt(area.left, area.top, area.Width(), area.Height(), m_bkgndDC, area.left, area.top);
    DrawSheet(preview, area, m_settings);
    CTL_DrawMultiLineText(preview.GetHdc(), ModeText("PREVIEW"), area.Inflated(-margin, -margin),
                          m_settings.FontColor(), m_settings.FontSize(), DT_VCENTER);
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), preview.GetHdc(), area.left, area.top);
}

void CQV_EBookSettingDlg::OnDefValue()
{
    // Only what this screen shows: the last book and the other settings are not its business.
    EBOOK_SETTING defaults;
    EBook_LoadAppSetting(defaults, true);
    m_cEBookSetting.Take(defaults);
    m_container.Update();
    DrawPreview(qv::WindowDC(m_hWnd));
}

// An unchanged size just closes the screen. Otherwise a reader no further than RELOAD_MIN_SIZE is
// not asked, since || skips the question. A refusal puts back only the old font size; the other
// changes stay, and the result is still IDOK.
void CQV_EBookSettingDlg::OnOk()
{
    if (m_settings.FONT_SIZE_ID != m_oldFontSizeId) {
        if (m_address <= g_EBookUI.EBKSET.RELOAD_MIN_SIZE || Ask("CHANGE_FONT_TO_RESTAR"))
            ::PostMessage(GetParent(), WM_EBK_CHAPTER_RELOAD);
        else
            m_settings.FONT_SIZE_ID = m_oldFontSizeId;
    }
    EndDialog(IDOK);
}
