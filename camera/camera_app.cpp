/*
 * Runs the camera program by handing its start, layout, settings, dialog and end to qv::RunProgram
 * as callbacks. The start step sets g_CameraAvIn from the command line, and the layout, the
 * settings and the dialog depend on it.
 */
#include "camera/camera_app.h"

#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub.h"
#include "camera/camera_dlg.h"
#include "camera/camera_ui.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "skeleton/program.h"

bool g_CameraAvIn = false;

// Built anew at each call, because the launch key differs between loading and saving: the run step
// clears it in between.
CAMERA_SETTING::Context CameraSettingContext()
{
    return {.avIn = g_CameraAvIn,
            .launchKey = g_AppSharedData.LAUNCH_KEY,
            .autoFlash = g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_AUTO] != 0,
            .volumeChoices = g_CameraUI.CAMSET.CAPTURE_VOL_PARAM[CAPTURE_VOL_CHOICES],
            .factorySizes = g_CameraUI.CAMSET.FACTORY_SET_ID,
            .keepNightMode = g_CameraUI.CAMSET.SAVE_NIGHT_MODE_FLAG != 0};
}

int RunCamera()
{
    return qv::RunProgram({
        .name = u"CQV_CameraApp",
        .begin =
            [] {
                CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
                // The layout and settings steps read this flag, so it must be settled before they
                // run.
                if (GetCommandLine() == g_InbuiltAppDataList[APP_ID_AVIN].wszName) {
                    g_CameraAvIn = true;
                    qv::Log("Running CameraApp as AvInApp!\r\n");
                }
                return true;
            },
        .resources = {RES_DIR, u"Res_Camera.dll"},
        .layout = {u"CameraUI.ini", "CAMERA", "ROTATE_MODE",
                   [](const CQV_Ini& ini) { Camera_LoadUI(ini, g_CameraAvIn); }},
        .loadSettings =
            [] {
                Camera_LoadAppSetting(g_CameraSetting, CameraSettingContext());
                // Saved choices are indexes into lists of the layout, so this needs both the
                // layout and the loaded settings.
                g_CameraUI.ClampSettingIndexes(g_CameraSetting, g_CameraAvIn);
            },
        .language = u"CameraLang.ini",
        .run =
            [] {
                // The key that started the camera has been used.
                g_AppSharedData.LAUNCH_KEY = APP_KEY_NONE;
                {
                    // The inner block destroys the dialog, which stops its threads, before the
                    // settings are saved.
                    CQV_CameraDlg dialog;
                    dialog.DoModal();
                }
                Camera_SaveAppSetting(g_CameraSetting, CameraSettingContext());
                // The recorder's schedule lives in the public settings, and a scheduled start
                // clears its flag there.
                if (g_CameraAvIn)
                    CQV_Pub::SavePubSetting();
            },
        .end = [] { CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME); },
    });
}
