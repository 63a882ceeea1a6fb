/*
 * Drives a sliding tool panel with taps and keys and checks what it posts and what the screen
 * shows. Show builds the panel with four items and the wanted number of slide frames, so a test
 * that compares against the bare screen must read its pixels before calling Show. The button's
 * rectangle is relative to the panel, which is why taps add the panel's top left corner.
 */
#include "core/controls/control_images.h"
#include "core/lists/express_tool.h"
#include "core/testing/core_test.h"

namespace {

using namespace qv::control_image;
using testing::ElementsAre;

class ExpressTool : public qv::CoreTest {
protected:
    static constexpr RECT kPanelRect = RECT::At(40, 200, 528, 160);
    static constexpr RECT kButtonRect = RECT::At(480, 56, 48, 48);

    void Show(int slideFrames)
    {
        // Each item gets the same colour block and the same word, so only the index in a posted
        // message tells one from another.
        const auto drawItem = [](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
            return item.Part == LISTCTRL_PART_ICON ? FillRect(surface.GetHdc(), item.Rect, RGB(64, 168, 120))
                                                   : item.DrawText(surface.GetHdc(), u"Tool");
        };
        ASSERT_TRUE(m_tool.Create(Window(),
                                  {.hBkgndDC = Background(),
                                   .Rect = kPanelRect,
                                   .BkgndRect = {0, 0, 480, 160},
                                   .SlideWidth = 480,
                                   .TitleRect = {0, 8, 480, 48},
                                   .ListRect = {8, 48, 472, 152},
                                   .ListMode = LISTCTRL_HORIZONTAL | LISTCTRL_ICON_TOP,
                                   .ListItemSize = {112, 100},
                                   .ListMargin = {8, 0},
                                   .ListIconYMargin = 12,
                                   .ListIconSize = {48, 48},
                                   .DrawItem = drawItem,
                                   .BtnRect = kButtonRect,
                                   .TxtColor = RGB(240, 244, 248),
                                   .TitleFontSize = 7,
                                   .ListFontSize = 4,
                                   .SlideFrames = slideFrames},
                                  {.Bkgnd = kPanel, .ExpandedBtn = kLeftArrow, .CollapsedBtn = kRightArrow}));
        m_tool.AttachMessage(kMessage);
        m_tool.SetTitle(u"Quick tools");
        m_tool.SetListNumber(4);
        Host(m_tool);
    }

    CQV_CtlExpressTool m_tool;
};

TEST_F(ExpressTool, EveryTapOnAToolIsAChoiceAndKeysPassBy)
{
    Show(4);
    // The list starts at 8 and its items are 112 wide, so x = 300 gives (300 - 8) / 112 = 2, the
    // index that both clicks carry.
    const POINT third = kPanelRect.TopLeft() + POINT{300, 100};
    Tap(third);
    Tap(third);
    EXPECT_FALSE(Press(APP_KEY_RIGHT));
    const Posted chosen{kMessage, CTL_NOTIFY_CLICK, 2};
    EXPECT_THAT(TakePosted(), ElementsAre(chosen, chosen));
    Screenshot("express_tool");
}

TEST_F(ExpressTool, TheButtonSlidesThePanelAwayAndBack)
{
    // Once the panel has slid by its 480 pixels, only the 48 pixel button is left at its left
    // edge; everything from there to the screen's right side must look as it did before Show.
    const RECT beyondButton{kPanelRect.left + kButtonRect.Width(), kPanelRect.top, kScreen.cx, kPanelRect.bottom};
    const auto blank = Pixels(beyondButton);
    Show(4);
    const auto expanded = Pixels(kPanelRect);

    Tap(kPanelRect.TopLeft() + kButtonRect.Center());
    EXPECT_TRUE(m_tool.IsHidden());
    EXPECT_EQ(Pixels(beyondButton), blank);
    EXPECT_FALSE(Tap(kPanelRect.Center()));

    // The button now stands at the panel's left edge, so x = 24 is the middle of its 48 pixels.
    Tap(kPanelRect.TopLeft() + POINT{24, kButtonRect.Center().y});
    EXPECT_FALSE(m_tool.IsHidden());
    EXPECT_EQ(Pixels(kPanelRect), expanded);
}

TEST_F(ExpressTool, WithoutSlideFramesItStaysOpen)
{
    Show(0);
    // With no frames to slide through, Hide refuses and the panel stays as it was.
    EXPECT_FALSE(m_tool.Hide(true));
    EXPECT_FALSE(m_tool.IsHidden());
}

} // namespace
