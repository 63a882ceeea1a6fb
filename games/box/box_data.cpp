/*
 * Connects the rules of the board to a window. Init reads the stage text and keeps the owner and
 * the two drawing surfaces; until then m_owner is 0, and painting on the window and input do
 * nothing. Keys and taps go to the board, which calls back into DrawCells for the cells it
 * changed, and a solved stage is announced to the owner by a posted message. The surfaces and the
 * settings are held by pointer and reference, so they must outlive this object.
 */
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
    // An empty file counts as unreadable, as it holds no stage.
    if (!text || text->empty()) {
        qv::Log("CQV_BoxData::LoadBoxMap: read file Error!");
        return std::nullopt;
    }
    return text;
}

} // namespace

// The board receives this object as its view while it is still being built, and only stores the
// reference. The fit test reads the settings anew at each load and uses their unit size, not the
// size LayOut arrives at.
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
    // Set after the text has been read, so a first Init that fails leaves the window untouched.
    m_owner = owner;
    m_background = &background;
    m_tiles = &tiles;
    m_eventMessage = eventMessage;
    return true;
}

qv::box::Field CQV_BoxData::Field() const
{
    // Worked out afresh at each call, so it follows a change of stage without being told.
    return LayOut(m_board, {m_ui.GAME_RECT.cx, m_ui.GAME_RECT.cy}, m_ui.BOX_UNIT_SIZE);
}

POINT CQV_BoxData::StageCorner() const
{
    const POINT origin = Field().origin;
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
    // After a failed load this logs the stage that was kept, not the one asked for.
    qv::Log("CQV_BoxData::StartGame: Stage: %d(%d x %d), Ret: %d!", m_board.Number(), m_board.Rows(), m_board.Columns(),
            loaded ? 1 : 0);
    if (loaded && draw)
        PaintGameArea();
    return loaded;
}

void CQV_BoxData::DrawTile(HDC dc, Cell cell, POINT offset) const
{
    const auto [unit, origin] = Field();
    // The cell code picks the tile: with cells 16 wide, a wall, code 2, is copied from x 32. The
    // strip must therefore be drawn in the order of the codes and at the current cell size.
    BitBlt(dc, offset.x + origin.x + cell.column * unit.cx, offset.y + origin.y + cell.row * unit.cy, unit.cx, unit.cy,
           m_tiles->GetHdc(), m_board.At(cell) * unit.cx, 0);
}

void CQV_BoxData::DrawBoard(HDC dc, POINT offset) const
{
    // Walls are the background's, and so is all round the room, where there are only walls and cells
    // outside the stage: those can lie past the game area.
    const Room room = RoomOf(m_board);
    for (int row = 0; row < m_board.Rows(); ++row) {
        for (int column = 0; column < m_board.Columns(); ++column) {
            if (room.Holds({column, row}) && m_board.At({column, row}) != BOX_WALL)
                DrawTile(dc, {column, row}, offset);
        }
    }
}

void CQV_BoxData::DrawStageText(HDC dc) const
{
    const RECT rect = m_ui.GRADE_RECT.ToRect();
    // The text is drawn without a background of its own, so the old number has to be covered
    // first.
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
    // A tile covers its cell completely, so the background need not be restored under it.
    for (const Cell cell : cells)
        DrawTile(dc, cell, m_ui.GAME_RECT.Pos());
}

bool CQV_BoxData::HandleInput(const MSG& msg)
{
    if (!m_owner)
        return false;
    bool taken = false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        // The place in the list is the direction, so the keys must be listed as up, down, left,
        // right.
        for (std::size_t i = 0; i < m_ui.GAME_KEY_LIST.size(); ++i) {
            if (msg.wParam == m_ui.GAME_KEY_LIST[i]) {
                m_board.KeyMove(static_cast<int>(i));
                // The key counts as taken even when a wall stops the player.
                taken = true;
                break;
            }
        }
    } else if (msg.message == WM_LBUTTONUP) {
        const POINT at = PointFromLParam(msg.lParam);
        const auto [unit, origin] = Field();
        const POINT inside{at.x - m_ui.GAME_RECT.x - origin.x, at.y - m_ui.GAME_RECT.y - origin.y};
        // Negative offsets must be ruled out before the division, which rounds towards zero: -5 /
        // 16 would pass for column 0.
        if (inside.x >= 0 && inside.y >= 0 && inside.x < m_board.Columns() * unit.cx
            && inside.y < m_board.Rows() * unit.cy) {
            m_board.TapMove({inside.x / unit.cx, inside.y / unit.cy});
            taken = true;
        }
    }
    // Posted rather than called, so the owner changes the stage after this input has been dealt
    // with.
    if (taken && m_board.CheckSolved())
        PostMessage(m_owner, m_eventMessage, 0, BOX_EVT_SOLVED);
    return taken;
}
