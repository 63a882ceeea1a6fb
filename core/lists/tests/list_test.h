// The fixture of the list control's tests: a list below a title bar, with rows that are called by number.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_ctrl.h"
#include "core/testing/core_test.h"
#include "platform/text/format.h"

class ListTest : public qv::CoreTest {
protected:
    /// Seven rows and a part of the eighth.
    static constexpr RECT kRect{0, 48, 800, 480};

    LISTCTRL_PARAM Param(DWORD mode) const { return {.hBkgndDC = Background(), .Mode = mode, .Rect = kRect}; }

    /// Shows pages with that many rows each.
    void Show(std::initializer_list<int> counts, DWORD mode = LISTCTRL_TEXT_ONLY, const LISTCTRL_ADVPM* look = nullptr)
    {
        Clear();
        ASSERT_TRUE(m_list.Create(Window(), Param(mode), look));
        m_list.AttachMessage(kMessage);
        m_list.RegisterDrawItemCBFunc([](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
            if (item.Part == LISTCTRL_PART_ICON)
                return FillRect(surface.GetHdc(), item.Rect, RGB(72, 136, 216));
            return item.DrawText(surface.GetHdc(), qv::Format(u"%d.%d", item.Page, item.Index));
        });
        m_list.SetTotalPageNum(static_cast<int>(counts.size()));
        for (int page = 0; const int count : counts)
            m_list.SetTotalNumber(page++, count);
        Host(m_list);
        TakeTexts();
    }

    RECT RectOf(int item) const
    {
        RECT rect;
        EXPECT_TRUE(m_list.GetItemRectByID(&rect, item));
        return rect;
    }

    int Scrolled() const { return kRect.top + m_list.GetTopMargin() - RectOf(0).top; }

    /// What the owner has been told, but for scrolling.
    std::vector<Posted> TakeNotifications()
    {
        auto posted = TakePosted();
        std::erase_if(posted, [](const Posted& message) { return message.wParam == CTL_NOTIFY_BEGINPOS; });
        return posted;
    }

    /// Whether the screen is what drawing the whole list afresh gives.
    bool ScreenIsUpToDate()
    {
        const auto shown = Pixels(kRect);
        m_list.Update();
        return shown == Pixels(kRect);
    }

    static Posted Changed(int item) { return {kMessage, CTL_NOTIFY_CHANGED, item}; }
    static Posted Chosen(int item) { return {kMessage, CTL_NOTIFY_CLICK, item}; }

    CQV_ListCtrl m_list;
};
