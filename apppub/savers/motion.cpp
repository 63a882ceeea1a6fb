#include "apppub/savers/motion.h"

#include "core/util/log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qv {
namespace {

constexpr int kQuarterTurn = 90;
constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;

int RandomBelow(int end)
{
    return end > 0 ? std::rand() % end : 0;
}

POINT Within(POINT point, POINT limit)
{
    return {std::clamp(point.x, 0, limit.x), std::clamp(point.y, 0, limit.y)};
}

bool IsAtSide(POINT position, POINT limit)
{
    return position.x <= 0 || position.x >= limit.x;
}

bool IsAtEdge(POINT position, POINT limit)
{
    return IsAtSide(position, limit) || position.y <= 0 || position.y >= limit.y;
}

} // namespace

int Reflected(int angle, POINT position, POINT limit)
{
    if (!IsAtSide(position, limit))
        return (kFullTurn - angle) % kFullTurn;
    const bool headsLeft = angle > kQuarterTurn && angle < kFullTurn - kQuarterTurn;
    const bool headsOut = headsLeft ? position.x <= 0 : position.x >= limit.x;
    return headsOut && angle % kQuarterTurn != 0 ? (kFullTurn + kHalfTurn - angle) % kFullTurn : angle;
}

Drifter::Drifter(POINT start, POINT limit, Speeds speeds, Manner manner)
    : m_limit{std::max(limit.x, 0), std::max(limit.y, 0)}, m_position(Within(start, m_limit)), m_speeds(speeds),
      m_manner(manner), m_angle(RandomBelow(kFullTurn))
{
    constexpr int kAwayFromAxis = 20;
    if (m_angle % kQuarterTurn < manner.axisGap)
        m_angle += kAwayFromAxis;
    else if (m_angle % kQuarterTurn > kQuarterTurn - manner.axisGap)
        m_angle -= kAwayFromAxis;
    ChooseSpeed();
}

POINT Drifter::RandomStart(POINT limit, SIZE screen, Speeds speeds)
{
    const int margin = 2 * speeds[1];
    const auto within = [margin](int random, int length) {
        return std::min(std::max(random, margin), length - margin);
    };
    // The braces keep the order of the draws: x, then y.
    return {within(RandomBelow(limit.x), screen.cx), within(RandomBelow(limit.y), screen.cy)};
}

void Drifter::ChooseSpeed()
{
    m_speed = m_speeds[0] + RandomBelow(m_speeds[1] - m_speeds[0] + 1);
}

void Drifter::Step()
{
    constexpr int kMostToTheLeft = 5;
    if (IsAtEdge(m_position, m_limit)) {
        const int deflection = kMostToTheLeft - RandomBelow(m_manner.deflections);
        m_angle = (Reflected(m_angle, m_position, m_limit) + deflection + kFullTurn) % kFullTurn;
        ChooseSpeed();
    }
    const double radians = m_angle * std::numbers::pi / kHalfTurn;
    const POINT step{static_cast<LONG>(m_speed * std::cos(radians)), -static_cast<LONG>(m_speed * std::sin(radians))};
    m_position = Within(m_position + step, m_limit);
}

std::vector<int> GetTopPosList(int from, int to, int frames)
{
    constexpr int kMostFrames = 30;
    if (frames < 2 || frames > kMostFrames) {
        Log("QV_ScreensaverDlg::GetTopPosList: parameter invalid!\r\n");
        return {};
    }
    // The steps are the odd multiples of a unit, so the distances are its multiples by the squares.
    const int steps = frames - 1;
    const int unit = (to - from) / (steps * steps);
    std::vector<int> tops;
    for (int done = 0; done < steps; ++done) {
        const int left = steps - done;
        tops.push_back(from + unit * (unit < 0 ? steps * steps - left * left : done * done));
    }
    tops.push_back(to);
    return tops;
}

} // namespace qv
