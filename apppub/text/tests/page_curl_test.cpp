#include "apppub/text/page_curl.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using namespace qv::text;

/// Each pixel of the front page holds its own index.
struct Pages {
    static constexpr SIZE kSize{40, 30};
    static constexpr WORD kBehind = 0xFFFF;
    static constexpr WORD kUnwritten = 0xEEEE;

    Pages() { std::iota(front.begin(), front.end(), 0); }

    static int Index(int x, int y) { return y * kSize.cx + x; }
    static qv::PixelView View(std::vector<WORD>& pixels)
    {
        return qv::PixelView::Unpadded(pixels.data(), kSize, qv::PixelFormat::Rgb565);
    }
    std::vector<WORD> Curl(POINT corner, const CurlLook& look = {})
    {
        std::vector<WORD> frame(front.size(), kUnwritten);
        DrawCurl(View(frame), View(front), View(behind), corner, look);
        return frame;
    }

    std::vector<WORD> front = std::vector<WORD>(kSize.cx * kSize.cy);
    std::vector<WORD> behind = std::vector<WORD>(front.size(), kBehind);
};

TEST(PageCurl, TheFlapMirrorsTheCorner)
{
    Pages pages;
    const auto frame = pages.Curl({19, 9});
    EXPECT_EQ(frame[Pages::Index(19, 9)], Pages::Index(39, 29));
    EXPECT_EQ(frame[Pages::Index(21, 14)], Pages::Index(34, 27));
    EXPECT_EQ(frame[Pages::Index(18, 14)], Pages::Index(18, 14));
    EXPECT_EQ(frame[Pages::Index(35, 25)], Pages::kBehind);
    // Laid down left of the page, the flap reaches its left edge.
    const auto across = pages.Curl({-10, 5});
    const int source = across[Pages::Index(0, 10)];
    const int column = source % Pages::kSize.cx, row = source / Pages::kSize.cx;
    EXPECT_NEAR(column, 29, 1);
    EXPECT_NEAR(row, 24, 1);
    EXPECT_EQ(across[Pages::Index(0, 29)], Pages::Index(0, 29));
    EXPECT_EQ(pages.Curl({39, 0}), pages.front);
    EXPECT_EQ(pages.Curl({-39, 0}), pages.behind);
}

TEST(PageCurl, TheShadowFadesAwayFromTheFold)
{
    const auto frame = Pages().Curl({19, 9}, {.shadowWeight = 200, .foldShadowWidth = 8});
    EXPECT_LT(frame[Pages::Index(30, 20)], frame[Pages::Index(32, 22)]);
    EXPECT_LT(frame[Pages::Index(32, 22)], Pages::kBehind);
    EXPECT_EQ(frame[Pages::Index(38, 28)], Pages::kBehind);
}

TEST(PageCurl, EveryCornerGivesAWholeFrame)
{
    Pages pages;
    for (int y = -32; y < 32; ++y) {
        for (int x = -42; x < 42; ++x)
            ASSERT_EQ(std::ranges::count(pages.Curl({x, y}, {0, 255, 0, 99, 5, 3}), Pages::kUnwritten), 0)
                << x << ' ' << y;
    }
}

/// The corner's places from `first` to `last`, `step` apart.
std::vector<POINT> Line(POINT first, POINT last, POINT step)
{
    std::vector<POINT> points{first};
    while (points.back() != last)
        points.push_back({points.back().x + step.x, points.back().y + step.y});
    return points;
}

std::vector<POINT> Joined(const std::vector<std::vector<POINT>>& parts)
{
    std::vector<POINT> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PageCurl, PathsEndWithAWholePage)
{
    EXPECT_EQ(CurlPath({480, 640}, {}, false, 2),
              (std::vector<POINT>{{240, 400}, {0, 160}, {-360, 520}, {-600, 760}, {-480, 640}}));
    // A turn by key: up the diagonal, then down to the far side, twice as fast once the corner is off the page.
    EXPECT_EQ(
        CurlPath({480, 640}, {}, false, 8),
        Joined({Line({420, 580}, {0, 160}, {-60, -60}), Line({-90, 250}, {-510, 670}, {-60, 60}), {{-480, 640}}}));
    EXPECT_EQ(CurlPath({480, 640}, {}, true, 8),
              Joined({Line({-420, 580}, {0, 160}, {60, -60}), Line({60, 220}, {480, 640}, {60, 60}), {{480, 640}}}));
    // Let go: a corner that has hardly left its place lies flat in one frame, and one let go far up and to
    // the left goes straight down to the far side, in a step of an eighth of its height each frame.
    EXPECT_EQ(CurlPath({480, 640}, POINT{479, 639}, true, 8), (std::vector<POINT>{{480, 639}}));
    EXPECT_EQ(CurlPath({480, 640}, POINT{-400, 0}, false, 8), (std::vector<POINT>{{-410, 80},
                                                                                  {-420, 160},
                                                                                  {-430, 240},
                                                                                  {-440, 320},
                                                                                  {-450, 400},
                                                                                  {-460, 480},
                                                                                  {-470, 560},
                                                                                  {-480, 640},
                                                                                  {-480, 640}}));
    // Whatever the start, the last frame shows one page whole: the one behind, or the folded one flat.
    for (const std::optional<POINT> from : {std::optional<POINT>{}, {{-3, 1}}, {{2, 4}}, {{1, 1}}, {{-2, 4}}}) {
        const POINT gone = CurlPath({3, 5}, from, false, 200).back(), flat = CurlPath({3, 5}, from, true, 200).back();
        EXPECT_TRUE(gone.x <= 1 - 3 || gone.y <= 1 - 5) << gone.x << ' ' << gone.y;
        EXPECT_TRUE(flat.x >= 3 - 1 || flat.y >= 5 - 1) << flat.x << ' ' << flat.y;
    }
}

} // namespace
