// The viewer's zoom bar says what it is and how close the view is, in either language, without cutting it short.
#include "core/controls/ctl.h"
#include "core/state/core_ui.h"
#include "core/testing/core_test.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"

#include <gtest/gtest.h>

using namespace qv::pictures;

class PictureZoomBar : public qv::CoreTest {};

TEST_F(PictureZoomBar, ItsTitleIsDrawnWholeAtEveryStepInEitherLanguage)
{
    const qv::WindowDC dc(Window());
    const auto& margins = g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN;
    for (const std::u16string_view name : {u"Zoom", u"缩放"}) {
        const LONG room = ZoomTitleRoom(dc, name) - margins[kBeforeTitle] - margins[kAfterTitle];
        const qv::TextPen pen(dc, 0, g_pCoreUI->FONT.DEF_FONT_SIZE);
        for (int step = 0; step <= CQV_PicOsdBrowserDlg::kZoomLastStep; ++step) {
            const std::u16string title = ZoomTitle(name, step);
            EXPECT_LE(GetTextExtent(dc, title).cx, room) << "step " << step;
        }
    }
}
