#include "apppub/pub/files/file_manage.h"
#include "audio/recorder/adorec_setting.h"
#include "audio/recorder/audiorec_dlg.h"

int main()
{
    ADOREC_UI ui;
    DWORD sortType = FILE_SORT_BY_NAME;
    return qv::RunProgram({
        .name = u"CQV_AudioRecApp",
        .begin =
            [] {
                // The music player or the radio gives up the sound until the recorder ends.
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
                return true;
            },
        .resources = {RES_DIR, u"Res_AudioRec.dll"},
        .layout = {u"AdoRecUI.ini", "ADOREC", "BKGND_MARGIN", [&](const CQV_Ini& ini) { ui.Read(ini); }},
        .loadSettings = [&] { AdoRec_LoadAppSetting(&sortType); },
        .language = u"AdoRecLang.ini",
        .run =
            [&] {
                CQV_FileManage::MakeAppDir(ADOREC_DIR);
                CQV_AudioRecDlg(ui, sortType).DoModal();
                AdoRec_SaveAppSetting(&sortType);
                if (qv::ListValues(g_AppConfig.ADOREC.BITRATE_LIST).size() >= 2)
                    CQV_Pub::SavePubSetting();
            },
        // Also after a start that failed: what was paused for the recorder plays on.
        .end = [] { CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME); },
    });
}
