// The fixture of the menu styles' tests: ten items whose icons are told apart by their colours.
#pragma once

#include "core/graphics/ibitmap.h"
#include "core/lists/styles/bar_menu.h"
#include "core/testing/core_test.h"

#include <cmath>
#include <deque>

// A derived fixture creates its own menu, fills it with strips from Squares and calls Show. The
// colours then serve as item numbers, which IconAt reads back from the screen.
class MenuTest : public qv::CoreTest {
protected:
    static constexpr int kItems = 10;
    // An icon's number equals its index, so names, colours and messages can be compared directly.
    static constexpr WORD kIcons[kItems] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr const WCHAR* kNames[kItems] = {u"Books", u"Music",    u"Videos", u"Pictures", u"Camera",
                                                    u"Radio", u"Notebook", u"Files",  u"Tools",    u"Settings"};
    static constexpr COLORREF kColors[kItems] = {0x3888E0, 0x6858D8, 0xD06888, 0x78A840, 0x907858,
                                                 0xB0A038, 0x3898B8, 0xD88848, 0x509878, 0x887868};

    /// Rounded squares of that size, side by side, in the icons' colours from `firstColor` on.
    const BitmapData* Squares(int size, int count = kItems, int firstColor = 0)
    {
        // The menus are given pointers to these bitmaps. Appending to a deque leaves earlier
        // elements where they are, so those pointers stay valid until the fixture clears or
        // destroys it.
        CQV_IBitmap& bitmap = m_bitmaps.emplace_back();
        EXPECT_TRUE(bitmap.Create(size * count, size, PIXEL_LAYOUT_ARGB8888));
        const auto beyondCore = [&](int at) { return std::max(std::abs(at + 0.5 - size / 2.0) - size / 4.0, 0.0); };
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size * count; ++x) {
                const COLORREF color = kColors[(firstColor + x / size) % kItems];
                // The corners are rounded by a quarter of the size. For 88 px, the middle of an
                // edge is 21.5 beyond the core and gets 22 - 21.5 = 0.5, half covered; a corner is
                // 30.4 away and gets 0.
                const double cover = std::clamp(size / 4.0 - std::hypot(beyondCore(x % size), beyondCore(y)), 0.0, 1.0);
                const BYTE pixel[] = {GetBValue(color), GetGValue(color), GetRValue(color), BYTE(cover * 255)};
                // Rows start at multiples of Stride, which may exceed the pixel width.
                std::ranges::copy(pixel, bitmap.Data().Pixels + y * bitmap.Data().Stride + 4 * x);
            }
        }
        return &bitmap.Data();
    }

    /// Five sizes, from 56 to 120.
    MAINMENU_FRAMES Frames()
    {
        return {5, kItems, {Squares(56), Squares(72), Squares(88), Squares(104), Squares(120)}};
    }

    void Show(CQV_MainMenu& menu)
    {
        for (int item = 0; item < menu.GetItemNumber(); ++item)
            menu.SetItemText(0, item, kNames[item]);
        menu.AttachMessage(kMessage);
        menu.SetSelectAniCallBack([this](bool playing) { ++(playing ? m_starts : m_ends); });
        Host(menu);
        // Empties both records after the first display, so a test sees just what it causes itself.
        TakePosted();
        TakeTexts();
    }

    /// The icon on the screen at that point, or -1.
    static int IconAt(POINT point)
    {
        // The table's colours go through ScreenColor before the exact comparison, so the probe
        // must hit an opaque part of a square, not its blended rim.
        const auto* found = std::ranges::find(kColors, Pixel(point), qv::ScreenColor);
        return found != std::end(kColors) ? static_cast<int>(found - kColors) : -1;
    }

    static void Settle(const CQV_MainMenu& menu)
    {
        // A failed ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(qv::PumpUntil([&] { return !menu.IsUpdating(); }));
    }

    static Posted Changed(int item) { return {kMessage, CTL_NOTIFY_CHANGED, item}; }
    static Posted Chosen(int item) { return {kMessage, CTL_NOTIFY_CLICK, item}; }

    std::deque<CQV_IBitmap> m_bitmaps;
    // Atomic, so the animation callback may count from another thread.
    std::atomic<int> m_starts = 0;
    std::atomic<int> m_ends = 0;
};
