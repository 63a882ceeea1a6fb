#include "host/journeys/tests/home_grid.h"

#include "core/ini/ini.h"

#include <algorithm>

namespace qv::journeys {
namespace {

constexpr std::string_view kSkin = "HideNand/Sys/UI/Dark/";
constexpr std::size_t kScrollsFlag = 4;
/// Between the scroll bar and the icons, as the grid leaves it.
constexpr int kScrollBarGap = 2;

void Load(const DeviceFixture& device, std::string_view file, CQV_Ini& ini)
{
    const std::string text = device.Read(std::string(kSkin) + std::string(file));
    EXPECT_TRUE(ini.Load({reinterpret_cast<const BYTE*>(text.data()), text.size()})) << file;
}

} // namespace

HomeGrid::HomeGrid(const DeviceFixture& device)
{
    CQV_Ini config;
    Load(device, "Config.ini", config);
    const auto list = config.Section("APP_LIST").Numbers("APP_ID_LIST_00");
    if (!list.empty())
        m_programs.assign(list.begin() + 1, list.begin() + 1 + std::clamp<std::int64_t>(list[0], 0, ssize(list) - 1));

    CQV_Ini main;
    Load(device, "MainUI.ini", main);
    const IniSection grid = main.Section("MAGIC");
    QV_RECT rect;
    grid.Read("RECT", rect);
    m_rect = rect.ToRect();
    grid.Read("MARGIN", m_margin);
    grid.Read("ITEM_SIZE", m_item);
    grid.Read("ITEM_GAP", m_gap);
    const auto flags = grid.Numbers("MAGIC_FLAG");

    // The grid's own rule: as many columns as the inner width holds; a grid that scrolls and runs past
    // its rectangle makes room for its scroll bar, from the side margin when that is wide enough.
    const auto columnsIn = [&](LONG width) {
        return static_cast<int>(std::max(width - m_item.cx, LONG{0}) / std::max(m_gap.cx, LONG{1}) + 1);
    };
    const LONG inner = m_rect.Width() - 2 * m_margin.cx;
    m_columns = columnsIn(inner);
    const auto rows = (static_cast<LONG>(m_programs.size()) + m_columns - 1) / m_columns;
    const bool scrolls = flags.size() > kScrollsFlag && flags[kScrollsFlag] != 0;
    if (scrolls && m_gap.cy * (rows - 1) + m_item.cy + 2 * m_margin.cy > m_rect.Height()) {
        CQV_Ini core;
        Load(device, "CoreUI.ini", core);
        LONG bar = 0;
        core.Section("SCRBAR").Read("WIDTH", bar);
        if (m_margin.cx > bar / 2 + kScrollBarGap)
            m_margin.cx -= bar / 2 + kScrollBarGap;
        else
            m_columns = columnsIn(inner - bar - m_margin.cx);
    }
}

std::optional<POINT> HomeGrid::IconOf(WORD program) const
{
    const auto at = std::ranges::find(m_programs, program);
    if (at == m_programs.end())
        return std::nullopt;
    const auto index = static_cast<LONG>(at - m_programs.begin());
    const POINT corner{m_rect.left + m_margin.cx + index % m_columns * m_gap.cx,
                       m_rect.top + m_margin.cy + index / m_columns * m_gap.cy};
    if (corner.y + m_item.cy > m_rect.bottom)
        return std::nullopt;
    return POINT{corner.x + m_item.cx / 2, corner.y + m_item.cy / 2};
}

} // namespace qv::journeys
