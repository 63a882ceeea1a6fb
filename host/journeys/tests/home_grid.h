// Where the home screen's icon grid shows each program, worked out from the built layout and the
// programs' page list, so that a journey taps a program by its id however many others the page holds.
#pragma once

#include "host/simulator/fixture/device.h"

#include <optional>

namespace qv::journeys {

class HomeGrid {
public:
    /// Reads the layout of the skin that the device starts in.
    explicit HomeGrid(const DeviceFixture& device);

    /// The middle of the program's icon on the first page, while the grid is scrolled to its top; none
    /// when the page does not hold it or it lies below the rows in view.
    std::optional<POINT> IconOf(WORD program) const;

private:
    std::vector<std::int64_t> m_programs;
    RECT m_rect{};
    SIZE m_margin{};
    SIZE m_item{};
    SIZE m_gap{};
    int m_columns = 1;
};

} // namespace qv::journeys
