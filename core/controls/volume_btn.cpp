#include "core/controls/volume_btn.h"

#include "core/controls/control_images.h"
#include "core/controls/volume.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/text/format.h"
#include "platform/window/message.h"

namespace image = qv::control_image;

bool CQV_VolumeBtn::Create(HWND parent, const VOLUME_BTN_PARAM& param)
{
    const RECT rect =
        param.rect.IsEmpty() ? RECT::At(param.rect.TopLeft(), g_pCoreUI->VOLUME.VOL_BTN_SIZE) : param.rect;
    if (!CQV_Button::Create(parent, {param.bkgndDC, param.bkgndOffset, rect}))
        return false;
    m_dialogId = param.dialogId;
    m_plated = param.plated;
    m_volume.reset();
    return true;
}

void CQV_VolumeBtn::UpdateVolumeText(UINT volume, bool redraw)
{
    m_volume = volume;
    if (redraw)
        Redraw();
}

void CQV_VolumeBtn::Click()
{
    PostMessage(m_parent, WM_PUB_POP_PUB_DLG, 0, m_dialogId);
}

void CQV_VolumeBtn::Paint(HDC dc, const RECT& at)
{
    const auto& ui = g_pCoreUI->VOLUME;
    const bool muted = m_volume && (*m_volume & CQV_Volume::kMuted);
    const CONTROL_STATUS look = Look();
    if (m_plated) // the plate's four looks follow each other in the order of the control's
        qv::FillImage(dc, at, nullptr, image::kPlate + static_cast<UINT>(look));
    const bool lit = look == CONTROL_PRESSED || (look == CONTROL_FOCUSED && !m_plated);
    const UINT picture = muted ? (lit ? image::kMuteButtonLit : image::kMuteButton)
                               : (lit ? image::kVolumeButtonLit : image::kVolumeButton);

    // The level is shown where the button has room for it beside the loudspeaker.
    RECT speaker = at;
    if (m_volume && at.Width() > at.Height() + CQV_GdiObj::GetFontHeight(ui.BTN_TXT_PARAM.fontSize)) {
        speaker.right = at.left + at.Height();
        if (!muted) {
            CTL_DrawText(dc, qv::Format(u"%d", *m_volume), {speaker.right, at.top, at.right, at.bottom},
                         ui.BTN_TXT_PARAM.color, ui.BTN_TXT_PARAM.fontSize, qv::kLeftLine);
        }
    }
    qv::CenterImage(dc, speaker, nullptr, picture);
}
