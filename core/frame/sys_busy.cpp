#include "core/frame/sys_busy.h"

#include "core/frame/images.h"
#include "core/graphics/image.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/window/window.h"

namespace {

SYSBUSY_ADVPM StandardLook(bool rotated)
{
    const SIZE lcd = Core_GetUiParam().lcdSize;
    const auto& ui = g_pCoreUI->SYSBUSY;
    return {.rect = RECT::Of(rotated ? SIZE{lcd.cy, lcd.cx} : lcd).Centered(ui.BKGND_SIZE),
            .frameCount = ui.FRAME_NUM,
            .module = Core_GetCallbacks().hResModule,
            .imageId = IMG_SYSBUSY};
}

void Copy(HDC to, const RECT& place, HDC from, POINT source = {})
{
    BitBlt(to, place.left, place.top, place.Width(), place.Height(), from, source.x, source.y);
}

} // namespace

bool CQV_SysBusy::Start(HWND parent, DWORD delayMs, bool rotated, const SYSBUSY_ADVPM* advanced)
{
    End();
    if (!parent) {
        qv::Log("CQV_SysBusy::Start: Wrong parameter, parentWnd is NULL!\r\n");
        return false;
    }
    SYSBUSY_ADVPM look = advanced ? *advanced : StandardLook(rotated);
    if (!advanced && !m_options.lender)
        look.rect = look.rect.Offset(Core_GetUiParam().lcdPos - GetWindowRect(parent).TopLeft());
    if (look.rect.IsEmpty() || look.frameCount == 0) {
        qv::Log("CQV_SysBusy::Start: Wrong parameter, the rectangle is empty or the frame count is 0!\r\n");
        return false;
    }
    if (!look.module || look.imageId == 0) {
        qv::Log("CQV_SysBusy::Start: Wrong parameter, the module or the image is NULL!\r\n");
        return false;
    }

    const bool started = m_worker.Start("CQV_SysBusy", [=, this, options = m_options] {
        if (m_worker.Sleep(delayMs))
            Animate(parent, look, options);
    });
    return qv::Succeeded(started, "CQV_SysBusy::Start: CreateThread failed!\r\n");
}

void CQV_SysBusy::Animate(HWND parent, const SYSBUSY_ADVPM& look, const Options& options)
{
    const auto strip = CQV_Image::GetImageFromRes(look.imageId, look.module);
    CQV_MemHDC under;
    CQV_MemHDC frame;
    if (!strip || !under.Create(look.rect.Width(), look.rect.Height(), "CQV_SysBusy")
        || !frame.Create(look.rect.Width(), look.rect.Height(), "CQV_SysBusy"))
        return;

    const RECT bounds = frame.Bounds();
    if (options.readsScreen && !options.lender)
        Copy(under.GetHdc(), bounds, qv::DisplayDC(), look.rect.TopLeft() + GetWindowRect(parent).TopLeft());
    else
        Copy(under.GetHdc(), bounds, qv::OutputDc(parent, options.lender), look.rect.TopLeft());

    int index = 0;
    do {
        const BitmapData& frames = strip->Data();
        const RECT source = frames.Frame(index, look.frameCount);
        Copy(frame.GetHdc(), bounds, under.GetHdc());
        CQV_Image::StretchAlphaBitmap(frame.GetHdc(), frames, bounds, &source);
        Copy(qv::OutputDc(parent, options.lender), look.rect, frame.GetHdc());
        index = (index + 1) % look.frameCount;
    } while (m_worker.Sleep(g_pCoreUI->SYSBUSY.FRAME_DELAY));

    if (options.recoversBackground)
        Copy(qv::OutputDc(parent, options.lender), look.rect, under.GetHdc());
}
