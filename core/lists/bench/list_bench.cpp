/*
 * Times two list operations against a yardstick each. Redrawing a page of 10,000 items is set
 * against a page of 20, which shows whether the cost grows with the list's length. A frame of a
 * pen drag is set against copying one screen of 16-bit pixels. All but the plain copy build a
 * FileList first, outside the timed loop.
 */
#include "core/graphics/mem_hdc.h"
#include "core/lists/images.h"
#include "core/lists/list_ctrl.h"
#include "core/testing/core_test.h"
#include "host/bench/compare.h"
#include "platform/text/format.h"
#include "platform/window/dialog.h"

#include <cstring>
#include <stdexcept>

namespace {

constexpr SIZE kScreen{800, 480};

/// A list of files with icons, below a title bar, scrolled to its middle.
struct FileList {
    explicit FileList(int count)
    {
        qv::LoadCoreForTest();
        if (!background.Create(kScreen.cx, kScreen.cy))
            throw std::runtime_error("the background was not made");
        if (!window.Create())
            throw std::runtime_error("the window was not made");
        window.SetWindowPos(RECT::Of(kScreen));
        window.ShowWindow(SW_SHOW);
        if (!list.Create(window.GetSafeHwnd(),
                         {.hBkgndDC = background.GetHdc(), .Mode = LISTCTRL_CALLBACK_OFF, .Rect = {0, 48, 800, 480}}))
            throw std::runtime_error("the list was not made");
        list.SetIconRes(GUI_RES_ID, Core_GetCallbacks().hResModule);
        for (int item = 0; item < count; ++item)
            list.AddItem(qv::Format(u"A book with a title %05d.epub", item), IDP_LSTCTL_ITEM_SEL);
        list.SetFocItem(count / 2);
        list.Update();
    }

    void Pen(UINT message, int y)
    {
        MSG msg{.message = message, .lParam = LParamFromPoint({400, y})};
        list.PreTranslateMessage(msg);
    }

    // Members are destroyed in reverse order, so the list goes before the window and the
    // background it was created with.
    CQV_MemHDC background;
    CDialog window;
    CQV_ListCtrl list;
};

qv::Comparison::Measure DrawPage(int count)
{
    return [count](benchmark::State& state) {
        FileList files(count);
        for ([[maybe_unused]] auto _ : state)
            files.list.Update();
    };
}

void DragFrame(benchmark::State& state)
{
    FileList files(10'000);
    files.Pen(WM_LBUTTONDOWN, 200);
    // The pen's height runs from 250 to 349 and starts again, so each move differs from the one
    // before and has something to scroll.
    for (int frame = 0; [[maybe_unused]] auto _ : state)
        files.Pen(WM_MOUSEMOVE, 250 + frame++ % 100);
}

void CopyScreen(benchmark::State& state)
{
    const std::vector<WORD> from(kScreen.cx * kScreen.cy, 1);
    // 800 * 480 pixels of two bytes make 768,000 bytes per copy.
    std::vector<WORD> to(from.size());
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(WORD));
        // Keeps the compiler from removing a copy whose result is not read.
        benchmark::DoNotOptimize(to.data());
    }
}

const qv::Comparison kPage("a page of 10,000 list items / of 20", 1.5, DrawPage(10'000), DrawPage(20));
const qv::Comparison kDrag("a frame of a list drag / memcpy of the screen", 10, DragFrame, CopyScreen);

} // namespace
