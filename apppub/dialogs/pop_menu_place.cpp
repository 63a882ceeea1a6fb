#include "apppub/dialogs/pop_menu_place.h"

#include "core/lists/pop_menu.h"

#include <algorithm>

namespace qv {
namespace {

int NearerSide(int x, int width, int screenWidth)
{
    return x + width / 2 > screenWidth / 2 ? screenWidth - width : 0;
}

} // namespace

int PopMenuLeft(int x, int width, int screenWidth, bool hasSubMenus)
{
    x = std::min(x, screenWidth - width);
    const bool crowded = hasSubMenus && x < width && x + 2 * width > screenWidth;
    return crowded ? NearerSide(x, width, screenWidth) : x;
}

PopMenuPlace PlacePopMenu(const POPMENU_DLG_PARAM& request, int itemCount, bool hasSubMenus,
                          const PopMenuMetrics& metrics)
{
    constexpr int kFewestLines = 2;
    const int screenWidth = metrics.screen.cx;
    const int usable = metrics.screen.cy - metrics.bottomMargin;
    const int lineHeight = std::max(metrics.lineHeight, 1);
    const auto linesIn = [&](int room) { return std::max((room - metrics.padding) / lineHeight, 1); };
    const auto heightOf = [&](int lines) { return lines * lineHeight + metrics.padding; };

    auto [x, y] = request.point;
    int width = std::min(request.width, screenWidth);
    if (hasSubMenus && width > screenWidth / 2) {
        width = screenWidth / 2;
        x = x + width / 2 < screenWidth / 2 ? 0 : screenWidth - width;
    }
    int maxHeight = std::min(request.maxHeight, usable);
    int height = heightOf(std::min(std::max(itemCount, request.minLines), linesIn(maxHeight)));

    bool below = request.placement == POPMENU_BELOW_POINT;
    if (!below && request.placement != POPMENU_ABOVE_POINT) {
        const int top = std::max((usable - metrics.bottomMargin - height) / 2, 0);
        return {ClearOfLine(RECT::At((screenWidth - width) / 2, top, width, height), request.keepWhole, lineHeight, 0),
                maxHeight};
    }

    // A menu that may fill the screen wants at least half of it.
    const int wanted = lineHeight * (maxHeight == usable ? linesIn(usable) / 2 : kFewestLines);
    below = below ? y + wanted <= usable : y < wanted;
    // A list cut at the foot it was given below it fills its ground down to that foot, past its last whole
    // line, so that nothing beneath shows between them.
    if (below && request.placement == POPMENU_BELOW_POINT && request.maxHeight < usable
        && std::max(itemCount, request.minLines) > linesIn(maxHeight))
        height = maxHeight;
    if (const int room = below ? usable - y : y; height > room)
        maxHeight = height = heightOf(linesIn(room));
    const int top = below ? y : y - height;
    // A menu keeps to its point, and gives up lines rather than cut the line it is to keep whole.
    const RECT rect = ClearOfLine({x, top, std::min(x + width, screenWidth), top + height}, request.keepWhole,
                                  lineHeight, below ? top : 0);
    if (rect.Height() < height)
        maxHeight = rect.Height();
    return {rect, maxHeight};
}

} // namespace qv
