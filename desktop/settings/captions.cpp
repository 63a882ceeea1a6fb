#include "desktop/settings/captions.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "core/graphics/gdi_obj.h"
#include "core/util/time_util.h"

namespace qv::desktop {

std::u16string OnOffCaption(bool on)
{
    return SharedText("PUBLIC", on ? "ON" : "OFF");
}

std::u16string DelayCaption(DWORD seconds, std::u16string_view never)
{
    return seconds == 0 && !never.empty() ? std::u16string(never) : CQV_Time::ConvertTickToSecondStr(seconds, 1);
}

Captions ColorCaptions()
{
    Captions captions;
    for (int color = 0; color < COLOR_ID_COUNT; ++color)
        captions.push_back(CQV_GdiObj::GetColorString(color));
    return captions;
}

bool AskToStopBackgroundPlay(std::string_view key, Answer focused)
{
    const UINT style =
        MSGBOX_YES_NO | MSGBOX_ICON_QUESTION | (focused == Answer::No ? UINT{MSGBOX_FOCUS_SECOND} : UINT{0});
    if (CQV_MsgBoxDlg::MessageBox(g_SysMngLangIni, "MESSAGE", key, style) != IDYES)
        return false;
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    return true;
}

} // namespace qv::desktop
