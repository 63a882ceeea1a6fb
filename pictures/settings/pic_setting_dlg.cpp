/*
 * Builds the slide-show settings dialog as a column of selectors over a private copy of the
 * settings record. Where a selector's step is itself the stored number, the selector is attached
 * straight to its field. The effect and the direction send messages instead, and their steps are
 * translated through the value lists kept beside them. A new effect refills the list of
 * directions. The defaults button reloads the copy in place and then sets the selectors from it
 * again; the caller's own record is not written here, whichever button ends the dialog.
 */
#include "pictures/settings/pic_setting_dlg.h"

#include "apppub/pub/files/file_types.h"
#include "core/controls/input.h"
#include "core/state/app_key.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/time_util.h"
#include "pictures/display/pic_slide.h"
#include "pictures/messages.h"
#include "pictures/picbrw_ui.h"
#include "pictures/texts.h"
#include "platform/text/format.h"

using namespace qv::pictures;

namespace {

constexpr WORD kSettingDialogId = 104;
constexpr qv::DialogTraits kTraits{
    .name = "CQV_PicSettingDlg",
    .title = u"CQV_PicSettingDlg",
    .slideId = kSettingDialogId,
    .closeResult = IDCANCEL,
};

// The items follow the order of `values`, so a selector's step is also the index into the list it
// was filled from. The old items go first, because the directions are filled again at each change
// of effect.
void Fill(CQV_TextSel& selector, const std::vector<DWORD>& values, SlideChoice kind)
{
    selector.RemoveAllItems();
    for (const DWORD value : values)
        selector.AddItem(SlideChoiceText(kind, value));
}

} // namespace

// A row that the skin or the configuration leaves out, or that cannot be created, does not fail
// the dialog: the result is true in each case. `settings` must outlive this object, which keeps
// pointers into it.
bool CQV_PicSetting::Init(HWND window, CQV_Container& container, PICBRW_APP_SETTING& settings)
{
    m_settings = &settings;
    const auto& shared = g_PubUI.SYSMNG;
    TXTSEL_PARAM param{
        .bkgndDC = container.GetWinBackground(),
        .bkgndOffset = container.GetBkgndOffset(),
        .rect = RECT::At(shared.ITEM_POS, SIZE{shared.ITEM_TXT_X, shared.ITEM_CY}),
        .textBegin = shared.ITEM_TXT_BEGIN,
    };
    // The rectangle moves down only once a row exists, so one that is left out leaves no gap. With
    // an ITEM_CY of 50 and an ITEM_YGAP of 4, rows would start 54 apart.
    const auto row = [&](std::unique_ptr<CQV_TextSel>& selector, const std::u16string& title, UINT message) {
        if (!CQV_TextSel::SafeNewPTxtSel(selector, window, param, nullptr, message))
            return false;
        selector->SetTitle(title);
        param.rect = param.rect.Offset(0, shared.ITEM_CY + shared.ITEM_YGAP);
        return true;
    };

    // These two rows need a message of their own, since their steps are not the numbers that the
    // record stores.
    if (g_PicBrwUI.PICBRW.POPMENU_SHOW_FLAG[PICVIEW_MENU_TRANSITIONS]) {
        row(m_switchType, BrowserText("POP_MENU", "SWITCH_TYPE"), WM_PICSET_SWITCH_TYPE);
        row(m_switchDir, BrowserText("POP_MENU", "SWITCH_DIR"), WM_PICSET_SWITCH_DIR);
    }
    // STAY_TIME_ID is an index into this same list, which StayTime() reads too, so the items must
    // keep the list's order.
    if (row(m_stayTime, BrowserText("POP_MENU", "STAY_TIME"), 0)) {
        for (const DWORD time : qv::ListValues(g_AppConfig.PICBRW.STAY_TIME_LIST))
            m_stayTime->AddItem(CQV_Time::ConvertTickToSecondStr(time));
        m_stayTime->AttachOutputData(&settings.STAY_TIME_ID);
    }
    // The items must stand in the order of PICBRW_PLAY_SEQU: 0 sorted, 1 reversed, 2 random. The
    // sort type changes only the wording of the first two.
    if (row(m_playSequ, BrowserText("POP_MENU", "PLAY_SEQ"), 0)) {
        const bool byName = settings.SORT_TYPE == FILE_SORT_BY_NAME;
        m_playSequ->AddItem(BrowserText("POP_MENU", byName ? "NAME_SEQUENTIAL" : "TIME_SEQUENTIAL"));
        m_playSequ->AddItem(BrowserText("POP_MENU", byName ? "NAME_REVERSED" : "TIME_REVERSED"));
        m_playSequ->AddItem(PublicText("PUBLIC", "RANDOM"));
        m_playSequ->AttachOutputData(&settings.PLAY_SEQU);
    }
    if (g_AppConfig.PICBRW.ENABLE_ROTATE_SET && row(m_rotate, BrowserText("POP_MENU", "ROTATE_SEQ"), 0)) {
        m_rotate->AddItem(BrowserText("POP_MENU", "ROTATE_CLOCKWISE"));
        m_rotate->AddItem(BrowserText("POP_MENU", "ROTATE_ANTI_CLOCKWISE"));
        // Written only when the user changes it, so a turn that the viewer stored stays.
        m_rotate->AttachOutputData(&settings.ROTATE_SEQU);
    }
    // The step is stored as it is: 0 none, 1 horizontal, 2 vertical, 3 both.
    if (g_AppConfig.PICBRW.ENABLE_MIRROR_SET && row(m_mirror, BrowserText("POP_MENU", "MIRROR"), 0)) {
        m_mirror->AddItem(PublicText("PUBLIC", "NONE"));
        for (const char* key : {"MIRROR_HORIZONTAL", "MIRROR_VERTICAL", "MIRROR_HOR_VER"})
            m_mirror->AddItem(BrowserText("POP_MENU", key));
        m_mirror->AttachOutputData(&settings.MIRROR_FLAG);
    }
    for (CQV_TextSel* selector :
         {m_switchType.get(), m_switchDir.get(), m_stayTime.get(), m_playSequ.get(), m_rotate.get(), m_mirror.get()}) {
        if (selector)
            container.AddControl(selector);
    }
    Take();
    return true;
}

// Without the transitions row m_typeValues stays empty, and OnSwitchType() then stores nothing.
void CQV_PicSetting::FillSwitchType()
{
    if (!m_switchType)
        return;
    m_typeValues = PicSlide_TypeChoices();
    Fill(*m_switchType, m_typeValues, SlideChoice::Effect);
    m_switchType->SetCurStep(PicSlide_ChoiceStep(m_typeValues, m_settings->SLIDE_PARAM[SLIDE_PARAM_TYPE]));
}

// The directions on offer depend on the effect in the record, so a new effect must be stored
// before this is called.
void CQV_PicSetting::FillSwitchDir()
{
    if (!m_switchDir)
        return;
    m_dirValues = PicSlide_DirChoices(m_settings->SLIDE_PARAM[SLIDE_PARAM_TYPE]);
    Fill(*m_switchDir, m_dirValues, SlideChoice::Direction);
    m_switchDir->SetCurStep(PicSlide_ChoiceStep(m_dirValues, m_settings->SLIDE_PARAM[SLIDE_PARAM_DIR]));
}

void CQV_PicSetting::Take()
{
    // Keeps a stored number within the items: 7 with three items selects step 2. An empty selector
    // is left alone, as its count less 1 would wrap round to the largest DWORD.
    const auto set = [](CQV_TextSel* selector, DWORD value) {
        if (selector && selector->GetItemCount() > 0)
            selector->SetCurStep(std::min(value, selector->GetItemCount() - 1));
    };
    set(m_stayTime.get(), m_settings->STAY_TIME_ID);
    set(m_playSequ.get(), m_settings->PLAY_SEQU);
    // An anticlockwise turn that the viewer's gesture stored shows as clockwise, and stays as it is.
    set(m_rotate.get(), m_settings->ROTATE_SEQU == 1 ? 1 : 0);
    set(m_mirror.get(), m_settings->MIRROR_FLAG);
    FillSwitchType();
    FillSwitchDir();
}

// Translates the step into the effect's number: with the values 0, 3 and 10, step 1 stores 3. A
// step beyond the list leaves the record unchanged.
void CQV_PicSetting::OnSwitchType(DWORD step)
{
    if (step < m_typeValues.size())
        m_settings->SLIDE_PARAM[SLIDE_PARAM_TYPE] = m_typeValues[step];
    FillSwitchDir();
}

void CQV_PicSetting::OnSwitchDir(DWORD step)
{
    if (step < m_dirValues.size())
        m_settings->SLIDE_PARAM[SLIDE_PARAM_DIR] = m_dirValues[step];
}

// Without a record from the caller the dialog starts from one whose numbers are all 0. The copy is
// made before any selector exists, and Settings() gives it back after IDOK.
CQV_PicSettingDlg::CQV_PicSettingDlg(const PICBRW_APP_SETTING* settings, HWND parent)
    : SettingScreen(kTraits, parent, {WM_PICSET_DEF_VALUE, WM_PICSET_OK, WM_PICSET_CANCEL}),
      m_settings(settings ? *settings : PICBRW_APP_SETTING{})
{
    OnClick(WM_PICSET_DEF_VALUE, [this] { OnDefValue(); });
    OnClick(WM_PICSET_OK, [this] {
        // Only a change of the selector stores a turn; the viewer's own anticlockwise value stays.
        EndDialog(IDOK);
    });
    OnClick(WM_PICSET_CANCEL, [this] { EndDialog(IDCANCEL); });
    On(WM_PICSET_SWITCH_TYPE, [this](WPARAM code, LPARAM step) {
        if (code != CTL_NOTIFY_CHANGED)
            return;
        m_cPicSetting.OnSwitchType(static_cast<DWORD>(step));
        // A choice from the pop-up list repaints the whole dialog; a step made in the row itself
        // changes only the direction's row besides.
        if (CQV_TextSel* type = m_cPicSetting.SwitchType(); type && type->IsChangedByPopList())
            Invalidate();
        else if (CQV_TextSel* direction = m_cPicSetting.SwitchDir())
            direction->Update();
    });
    On(WM_PICSET_SWITCH_DIR, [this](WPARAM code, LPARAM step) {
        if (code == CTL_NOTIFY_CHANGED)
            m_cPicSetting.OnSwitchDir(static_cast<DWORD>(step));
    });
}

bool CQV_PicSettingDlg::InitContent()
{
    if (g_PicBrwUI.PICLST.PIC_LIST_POPMENU_SHOW)
        m_Window.SetTitleText(BrowserText("PICBRW", "PIC_SETTING"));
    // The container must come first: the selectors take their background from it and are added to
    // it. The first step that fails ends the chain.
    if (!Step("InitContainer", InitContainer(g_PubUI.SYSMNG.CTN_RECT, WM_PICSET_CONTAINER))
        || !Step("InitButton", InitButton())
        || !Step("m_cPicSetting.Init", m_cPicSetting.Init(m_hWnd, m_container, m_settings)))
        return false;
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        m_container.ChangeFocus(0, false);
    return true;
}

bool CQV_PicSettingDlg::HandleMessage(MSG& msg)
{
    // Left and right belong to the focused control, a selector or a button; only up and down move the
    // focus, also between the buttons. A key that nothing takes goes no further.
    if (PUB_IsKeyMessage(msg) && (msg.wParam == APP_KEY_LEFT || msg.wParam == APP_KEY_RIGHT)) {
        CTLLST_PreTranslateMessage(Controls(), msg);
        return true;
    }
    return SettingScreen::HandleMessage(msg);
}

// The record is overwritten where it stands, so the pointers that Init() handed out stay valid.
// The selectors do not follow it by themselves, hence Take() before the repaint.
void CQV_PicSettingDlg::OnDefValue()
{
    PicBrw_LoadAppSetting(&m_settings, true);
    m_cPicSetting.Take();
    m_container.Update();
}
