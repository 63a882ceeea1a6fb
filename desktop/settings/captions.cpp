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

bool AskToStopBackgroundPlay(std::string_view key)
{
    if (CQV_MsgBoxDlg::MessageBox(g_SysMngLangIni, "MESSAGE", key, MSGBOX_YES_NO | MSGBOX_ICON_QUESTION) != IDYES)
        return false;
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    return true;
}

} // namespace qv::desktop
