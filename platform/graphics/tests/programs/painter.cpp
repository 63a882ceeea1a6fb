// Shows an overlay, then draws on the screen without pause until it is killed.
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/overlay.h"

int main()
{
    qv::Overlay overlay({64, 64}, qv::PixelFormat::Rgb565);
    overlay.Show({});
    const qv::DisplayDC dc;
    for (COLORREF color = 0;; ++color) {
        FillRect(dc, RECT::Of(qv::ScreenSize()), color);
        qv::RecordDrawnText(u"painting");
    }
}
