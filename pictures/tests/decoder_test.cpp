// The thumbnail decoder in the test's own process, over a real list and listing.
#include "apppub/pub/files/file_manage.h"
#include "apppub/testing/app_test.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_ctrl.h"
#include "pictures/list/pic_osd_decode.h"
#include "pictures/picbrw_ui.h"
#include "platform/graphics/drawing.h"
#include "platform/text/format.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The good files are p0 to p4, listed by name as items 0 to 4. The broken p9 sorts after them, so
// this number is also the broken file's index.
constexpr int kPictures = 5;

class Decoder : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto& ui = g_PicBrwUI.PICLST;
        // The layout is shared by the whole process, so it is cleared before the test sets its own
        // values.
        ui = {};
        ui.PIC_SIZE = {40, 30};
        ui.PIC_COLUMN_NUM = 2;
        ui.PIC_BUFFER_LINE = 2;
        ui.PIC_PREV_BUF_LINE = 1;
        // Pictures of widths 10, 20, ..., each a size of its own, and one that only claims to be one.
        device.Put("NandFlash/T/");
        for (int i = 0; i < kPictures; ++i) {
            const std::string command =
                qv::Format("ffmpeg -v error -y -f lavfi -i color=c=green:s=%dx8 -frames:v 1 '%s/p%d.png'", 10 * (i + 1),
                           device.HostPath("NandFlash/T"), i);
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        device.Put("NandFlash/T/p9.png", "broken");

        ASSERT_TRUE(m_window.CreateWindow(RECT::Of({800, 480})));
        m_window.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_list.Create(m_window.GetSafeHwnd(), {.Rect = RECT::At(0, 0, 800, 480)}));
        // An icon is two pixels wider and higher than PIC_SIZE, which leaves a line of one pixel
        // round each 40 x 30 thumbnail.
        m_list.SetMultiColumnParam({.Columns = 2, .LineHeight = 40, .IconSize = {42, 32}});
        ASSERT_TRUE(m_files.Load(u"\\NandFlash\\T\\*.*", FILE_TYPE_PICTURE, FILE_SORT_BY_NAME, true));
        // The list takes its length from the listing, so the files must be loaded first; it comes
        // to six with the broken one.
        m_list.SetTotalNumber(m_files.GetCount());
        ASSERT_TRUE(m_decoder.Init(m_window.GetSafeHwnd()));
    }

    /// Every item has a size or is known to have none.
    bool AllKnown() const
    {
        int width = 0, height = 0;
        int known = 0;
        for (int item = 0; item < m_files.GetCount(); ++item)
            known += m_decoder.GetPicSize(item, width, height);
        return known == kPictures;
    }

    CWnd m_window;
    CQV_ListCtrl m_list;
    CQV_FileManage m_files;
    CQV_PicOsdDecode m_decoder;
};

} // namespace

TEST_F(Decoder, RefusesCommandsUntilItHasAListAndTakesEachCommandOnce)
{
    // This one never had Init and refuses even a pause. The fixture's decoder had it, but still
    // refuses to attach without a files object and a list.
    CQV_PicOsdDecode idle;
    EXPECT_FALSE(idle.SetState(PICDEC_PAUSE));
    EXPECT_FALSE(m_decoder.SetState(PICDEC_ATTACH));
    EXPECT_TRUE(m_decoder.SetState(PICDEC_PAUSE));
    EXPECT_FALSE(m_decoder.SetState(PICDEC_PAUSE));
}

TEST_F(Decoder, LearnsEverySizeAndKeepsThemInStepWhenAnItemGoes)
{
    ASSERT_TRUE(m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_list));
    // Sizes arrive while the test waits, so nothing may be asked about them before this has
    // succeeded.
    ASSERT_TRUE(device.WaitUntil([&] { return AllKnown(); }));

    CQV_DDrawHDC surface;
    ASSERT_TRUE(surface.Create(m_window.GetSafeHwnd(), 200, 200));
    // The line round a thumbnail is the skin's ground, never the overlays' colour key.
    g_PicBrwUI.PICBRW.BKGND_CL = RGB(0xF4, 0xF6, 0xFA);
    // The sample lies outside the 42 x 32 item drawn below, so the drawing cannot touch it.
    const RECT sample = RECT::At(100, 100, 1, 1);
    FillRect(surface.GetHdc(), sample, g_PicBrwUI.PICBRW.BKGND_CL);
    // The colour is read back instead of compared as written, because a surface with fewer bits
    // per channel would round it.
    const COLORREF ground = GetPixel(surface.GetHdc(), sample.left, sample.top);
    // The loop runs up to and including kPictures, so the broken file must be drawn with its
    // border too.
    for (int item = 0; item <= kPictures; ++item) {
        EXPECT_TRUE(m_decoder.DrawItem(surface.GetHdc(), {.Index = item, .Rect = RECT::At(0, 0, 42, 32)})) << item;
        EXPECT_EQ(GetPixel(surface.GetHdc(), 0, 0), ground) << item;
        EXPECT_EQ(GetPixel(surface.GetHdc(), 41, 31), ground) << item;
    }

    int width = 0, height = 0;
    EXPECT_FALSE(m_decoder.GetPicSize(kPictures, width, height)) << "the broken file has no size";
    ASSERT_TRUE(m_decoder.SetState(PICDEC_PAUSE));
    ASSERT_TRUE(m_decoder.RemoveItem(1));
    // Item 1 was p1, 20 wide. Once it is gone p2 moves up into its place, and its width is 10 * (2
    // + 1) = 30.
    ASSERT_TRUE(m_decoder.GetPicSize(1, width, height));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 8);
    EXPECT_FALSE(m_decoder.RemoveItem(kPictures + 1));
}
