#include "games/box/box_data.h"

#include "apppub/pub/pub.h"
#include "core/graphics/gdi_obj.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"
#include "skeleton/program.h"

#include <algorithm>

using namespace qv::box;

namespace {

/// The text of every stage, or nothing when the file cannot be read.
std::optional<std::string> LoadBoxMapData()
{
    auto text = qv::ReadWholeText(CQV_Pub::GetAppPath(SYS_GAME_DIR, u"Box_Map.dat"));
    if (!text || text->empty()) {
        qv::Log("CQV_BoxData::LoadBoxMap: read file Error!");
        return std::nullopt;
    }
    return text;
}

} // namespace

CQV_BoxData::CQV_BoxData(const BOX_UI& ui)
    : m_ui(ui), m_board(*this, [&ui](int columns, int rows) {
          return columns * ui.BOX_UNIT_SIZE.cx <= ui.GAME_RECT.cx && rows * ui.BOX_UNIT_SIZE.cy <= ui.GAME_RECT.cy;
      })
{
}

bool CQV_BoxData::Init(HWND owner, const CQV_DDrawHDC& background, const CQV_MemHDC& tiles, UINT eventMessage)
{
    if (!owner || !background.IsValid() || !tiles.IsValid()) {
        qv::Log("CQV_BoxData::Init: hParentWnd or BOX_DC error!");
        return false;
    }
    const auto text = LoadBoxMapData();
    if (!qv::Succeeded(text.has_value(), "CQV_BoxData::Init: LoadBoxMapData() return FALSE!"))
        return false;
    m_board.SetText(*text);
    m_owner = owner;
    m_background = &background;
    m_tiles = &tiles;
    m_eventMessage = eventMessage;
    return true;
}

SIZE CQV_BoxData::CellSize() const
{
    const SIZE least = m_ui.BOX_UNIT_SIZE;
    if (m_board.Columns() <= 0 || m_board.Rows() <= 0 || least.cx <= 0 || least.cy <= 0)
        return least;
    // The tile's shape is kept: the widest cell that the area's width and height both leave room for.
    constexpr LONG kMostTimesTheTile = 2;
    const LONG room =
        std::min(m_ui.GAME_RECT.cx / m_board.Columns(), m_ui.GAME_RECT.cy / m_board.Rows() * least.cx / least.cy);
    const LONG width = std::clamp(room / kCellStep * kCellStep, least.cx, kMostTimesTheTile * least.cx);
    return {width, width * least.cy / least.cx};
}

POINT CQV_BoxData::Origin() const
{
    const SIZE unit = CellSize();
    return {(m_ui.GAME_RECT.cx - m_board.Columns() * unit.cx) / 2, (m_ui.GAME_RECT.cy - m_board.Rows() * unit.cy) / 2};
}

POINT CQV_BoxData::StageCorner() const
{
    const POINT origin = Origin();
    return {m_ui.GAME_RECT.x + origin.x, m_ui.GAME_RECT.y + origin.y};
}

bool CQV_BoxData::StartGame(DWORD number, bool draw)
{
    return AfterLoad(m_board.Load(number), draw);
}

bool CQV_BoxData::ChangeStage(Stage stage, bool draw)
{
    return AfterLoad(stage == Stage::Next ? m_board.Next() : m_board.Previous(), draw);
}

bool CQV_BoxData::AfterLoad(bool loaded, bool draw)
{
    qv::Log("CQV_BoxData::StartGame: Stage: %d(%d x %d), Ret: %d!", m_board.Number(), m_board.Rows(), m_board.Columns(),
            loaded ? 1 : 0);
    if (loaded && draw)
        PaintGameArea();
    return loaded;
}

void CQV_BoxData::DrawTile(HDC dc, Cell cell, POINT offset) const
{
    const SIZE unit = CellSize();
    const POINT origin = Origin();
    BitBlt(dc, offset.x + origin.x + cell.column * unit.cx, offset.y + origin.y + cell.row * unit.cy, unit.cx, unit.cy,
           m_tiles->GetHdc(), m_board.At(cell) * unit.cx, 0);
}

void CQV_BoxData::DrawBoard(HDC dc, POINT offset) const
{
    // Walls are the background's.
    for (int row = 0; row < m_board.Rows(); ++row) {
        for (int column = 0; column < m_board.Columns(); ++column) {
            if (m_board.At({column, row}) != BOX_WALL)
                DrawTile(dc, {column, row}, offset);
        }
    }
}

void CQV_BoxData::DrawStageText(HDC dc) const
{
    const RECT rect = m_ui.GRADE_RECT.ToRect();
    BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), m_background->GetHdc(), rect.left, rect.top);
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_ui.TXT_PARAM.fontSize));
    SetTextColor(dc, m_ui.TXT_PARAM.color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, qv::Format(u"%s:%d", g_AppLangIni.ReadText("BOX", "GRADE"), m_board.Number()), rect,
             DT_VCENTER | DT_SINGLELINE);
}

void CQV_BoxData::PaintGameArea()
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    const RECT area = m_ui.GAME_RECT.ToRect();
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_background->GetHdc(), area.left, area.top);
    DrawBoard(dc, area.TopLeft());
    DrawStageText(dc);
}

void CQV_BoxData::DrawCells(const std::vector<Cell>& cells)
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    for (const Cell cell : cells)
        DrawTile(dc, cell, m_ui.GAME_RECT.Pos());
}

bool CQV_BoxData::HandleInput(const MSG& msg)
{
    if (!m_owner)
        return false;
    bool taken = false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        for (std::size_t i = 0; i < m_ui.GAME_KEY_LIST.size(); ++i) {
            if (msg.wParam == m_ui.GAME_KEY_LIST[i]) {
                m_board.KeyMove(static_cast<int>(i));
                taken = true;
                break;
            }
        }
    } else if (msg.message == WM_LBUTTONUP) {
        const POINT at = PointFromLParam(msg.lParam);
        const POINT origin = Origin();
        const SIZE unit = CellSize();
        const POINT inside{at.x - m_ui.GAME_RECT.x - origin.x, at.y - m_ui.GAME_RECT.y - origin.y};
        if (inside.x >= 0 && inside.y >= 0 && inside.x < m_board.Columns() * unit.cx
            && inside.y < m_board.Rows() * unit.cy) {
            m_board.TapMove({inside.x / unit.cx, inside.y / unit.cy});
            taken = true;
        }
    }
    if (taken && m_board.CheckSolved())
        PostMessage(m_owner, m_eventMessage, 0, BOX_EVT_SOLVED);
    return taken;
}
