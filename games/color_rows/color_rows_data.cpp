/*
 * Draws the colour-rows board in its owner window and turns keys and touches into calls on the
 * ColorBoard it holds, which calls back here as its ColorView. Init must come before drawing: it
 * works out offsets and gaps and builds strips of ball pictures already laid over the background.
 * The Paint methods draw into whatever device context they are given, while the methods the board
 * calls pick the window or the work surface. Old pixels are wiped by copying the same rectangle
 * from the background.
 */
#include "games/color_rows/color_rows_data.h"

#include "apppub/pub/app_config.h"
#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/state/app_key.h"
#include "games/color_rows/images.h"
#include "games/common/game_buttons.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/window/window.h"
#include "skeleton/program.h"

using namespace qv::colorrows;

namespace {

constexpr std::u16string_view kDigits = u"0123456789";

// Source and target use the same coordinates, so the background has to be laid out like the
// window.
void CopyFrom(HDC to, HDC from, const RECT& area)
{
    BitBlt(to, area.left, area.top, area.Width(), area.Height(), from, area.left, area.top);
}

// GAME_ROWS supplies the number of cells across, GAME_LINES the number down.
ColorRules RulesOf(const COLORROWS_UI& ui)
{
    const auto& game = ui.GAME_BODY;
    return {.columns = game.GAME_ROWS,
            .lines = game.GAME_LINES,
            .colors = game.COLORS_NUMBER,
            .startBalls = game.START_BALLS,
            .previewBalls = game.PREVIEW_BALLS,
            .scoreStep = game.SCORE_STEP};
}

} // namespace

// The board keeps references to m_rules and to this object, so both must stay in place as long as
// it is used.
CQV_ColorRowsData::CQV_ColorRowsData(const COLORROWS_UI& ui) : m_ui(ui), m_rules(RulesOf(ui)), m_board(m_rules, *this)
{
}

bool CQV_ColorRowsData::Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage)
{
    m_owner = owner;
    m_background = &background;
    m_notifyMessage = notifyMessage;
    const auto& look = m_ui.COLOR_ROWS;
    const SIZE unit = look.UNIT_SIZE, ball = look.BALL_SIZE;
    // Centres a ball in its cell: a cell of 30 and a ball of 24 give an offset of 3. A ball larger
    // than the cell starts at the cell's corner.
    m_ballOffset = {std::max<LONG>(0, (unit.cx - ball.cx) / 2), std::max<LONG>(0, (unit.cy - ball.cy) / 2)};

    const QV_RECT& preview = look.PREVIEW_RECT;
    const LONG balls = m_ui.GAME_BODY.PREVIEW_BALLS;
    m_previewRow = preview.ToRect();
    if (ball.cy < preview.cy) {
        m_previewRow.top = preview.y + (preview.cy - ball.cy) / 2;
        m_previewRow.bottom = m_previewRow.top + ball.cy;
    }
    if (ball.cx < preview.cx) {
        // The spare width is shared among the gaps between the balls and at both ends. Three balls
        // of 24 in a width of 100 leave 28 for four gaps of 7, so they start at 7, 38 and 69.
        m_previewGap = (preview.cx - balls * ball.cx) / (balls + 1);
        m_previewRow.left = preview.x + m_previewGap;
        m_previewRow.right = preview.x + preview.cx - m_previewGap;
    }
    const LONG perRow = look.MEDAL_LINE_NUMBER;
    // Medals are spread in the same way, with one gap more than there are medals in a row.
    if (perRow * look.MEDAL_SIZE.cx < look.MEDAL_BKGND_SIZE.cx)
        m_medalGap = (look.MEDAL_BKGND_SIZE.cx - perRow * look.MEDAL_SIZE.cx) / (perRow + 1);
    m_medalOffset = std::max<LONG>(0, (look.MEDAL_BKGND_SIZE.cy - look.MEDAL_SIZE.cy) / 2);

    const SIZE screen = GetClientRect(owner).Size();
    // The surface logs its failure; the board is then drawn straight into the window.
    (void)m_work.Create(owner, screen.cx, screen.cy, "CQV_ColorRowsData::StartGame");
    // Cells 0 and 1 supply the two backgrounds that PaintCell alternates between by cell number.
    // The size checks stand first so that no strip is made from empty sizes, and the preview strip
    // relies on the row and gap worked out above.
    const POINT board = look.GAME_RECT.Pos();
    // A board needs cells with a size, and balls of at least one colour besides the vanishing one.
    return m_rules.colors >= 2 && m_rules.columns > 0 && m_rules.lines > 0 && unit.cx > 0 && unit.cy > 0 && ball.cx > 0
           && ball.cy > 0
           && MakeStrip(m_BodyBallHDC[0], {board.x + m_ballOffset.x, board.y + m_ballOffset.y},
                        "CQV_ColorRowsData::m_BodyBallHDC[]")
           && MakeStrip(m_BodyBallHDC[1], {board.x + unit.cx + m_ballOffset.x, board.y + m_ballOffset.y},
                        "CQV_ColorRowsData::m_BodyBallHDC[]")
           && MakeStrip(m_PreBallHDC, PreviewBall(0).TopLeft(), "CQV_ColorRowsData::m_PreBallHDC");
}

// Puts the pictures side by side, so that one is chosen by its horizontal offset alone. `under` is
// where the background is copied from; since it is baked in, drawing a ball later is a plain copy.
bool CQV_ColorRowsData::MakeStrip(CQV_DDrawHDC& strip, POINT under, std::string_view name)
{
    const SIZE ball = m_ui.COLOR_ROWS.BALL_SIZE;
    const LONG width = static_cast<LONG>(m_rules.colors) * ball.cx;
    if (!strip.Create(m_owner, width, ball.cy, name))
        return false;
    // Each picture lies over what the screen shows under a ball there.
    for (DWORD slot = 0; slot < m_rules.colors; ++slot)
        BitBlt(strip.GetHdc(), static_cast<int>(slot) * ball.cx, 0, ball.cx, ball.cy, Background(), under.x, under.y);
    // Loaded after the background, which would otherwise cover the pictures.
    CQV_Image::LoadImageFromRes(strip.GetHdc(), IDB_COLORROWS_BALLS, RECT::At(0, 0, width, ball.cy), g_hAppResDLL);
    return true;
}

void CQV_ColorRowsData::StartGame(bool draw)
{
    m_blinkPhase = 0;
    // Without touch the cursor shows from the start; with touch it stays hidden until a key needs
    // it.
    m_board.StartGame(g_AppConfig.SUPPORT_TOUCH == 0, draw);
}

RECT CQV_ColorRowsData::UnitRect(int cell) const
{
    const auto& look = m_ui.COLOR_ROWS;
    const int columns = m_rules.columns;
    return RECT::At(look.GAME_RECT.x + (cell % columns) * look.UNIT_SIZE.cx,
                    look.GAME_RECT.y + (cell / columns) * look.UNIT_SIZE.cy, look.UNIT_SIZE.cx, look.UNIT_SIZE.cy);
}

RECT CQV_ColorRowsData::BallRect(int cell) const
{
    const RECT unit = UnitRect(cell);
    return RECT::At(unit.left + m_ballOffset.x, unit.top + m_ballOffset.y, m_ui.COLOR_ROWS.BALL_SIZE.cx,
                    m_ui.COLOR_ROWS.BALL_SIZE.cy);
}

RECT CQV_ColorRowsData::PreviewBall(std::size_t i) const
{
    const SIZE ball = m_ui.COLOR_ROWS.BALL_SIZE;
    return RECT::At(m_previewRow.left + static_cast<LONG>(i) * (ball.cx + m_previewGap), m_previewRow.top, ball.cx,
                    ball.cy);
}

// Reads the board as it stands, so the board must update its cells and cursor before asking for a
// drawing. In Normal mode an empty cell is not wiped; the caller has to have done that, or use
// Erase or Cursor.
void CQV_ColorRowsData::PaintCell(HDC dc, int cell, CellMode mode) const
{
    const RECT ball = BallRect(cell);
    // The cursor picture covers the whole cell, not just the ball's area, so the whole cell is
    // restored before the ball is put back.
    if (mode == CellMode::Cursor)
        CopyFrom(dc, Background(), UnitRect(cell));
    const DWORD value = m_board.Cells()[cell];
    if (value != 0) {
        if (mode == CellMode::Erase)
            CopyFrom(dc, Background(), ball);
        else
            BitBlt(dc, ball.left, ball.top, ball.Width(), ball.Height(), m_BodyBallHDC[cell % 2].GetHdc(),
                   static_cast<int>(value - 1) * ball.Width(), 0);
    } else if (mode == CellMode::Erase) {
        CopyFrom(dc, Background(), ball);
    }
    // Drawn last so that it lies over the ball.
    if (static_cast<DWORD>(cell) + 1 == m_board.Cursor())
        CQV_Image::LoadImageFromRes(dc, IDB_COLORROWS_CURSOR, UnitRect(cell), g_hAppResDLL);
}

void CQV_ColorRowsData::PaintBalls(HDC dc) const
{
    // Wiping the whole board first lets empty cells be skipped in Normal mode. Before the first
    // game there are no cells, and just the background appears.
    CopyFrom(dc, Background(), m_ui.COLOR_ROWS.GAME_RECT.ToRect());
    for (int cell = 0; cell < static_cast<int>(m_board.Cells().size()); ++cell)
        PaintCell(dc, cell, CellMode::Normal);
}

void CQV_ColorRowsData::PaintPreview(HDC dc) const
{
    CopyFrom(dc, Background(), m_previewRow);
    // With no free cell left nothing more can fall, so the row stays empty.
    if (m_board.IsFull())
        return;
    const SIZE ball = m_ui.COLOR_ROWS.BALL_SIZE;
    const auto& preview = m_board.Preview();
    for (std::size_t i = 0; i < preview.size(); ++i) {
        const RECT at = PreviewBall(i);
        // Preview colours count from 0, so nothing is subtracted here, unlike the cell values in
        // PaintCell.
        BitBlt(dc, at.left, at.top, ball.cx, ball.cy, m_PreBallHDC.GetHdc(), static_cast<int>(preview[i]) * ball.cx, 0);
    }
}

void CQV_ColorRowsData::DisplayNumber(HDC dc, DWORD value, const RECT& rect) const
{
    CopyFrom(dc, Background(), rect);
    CQV_Image::DrawTextFromImage(dc, PaddedNumber(value, m_ui.GAME_BODY.SCORE_BYTE), rect,
                                 {.module = g_hAppResDLL, .resId = IDB_COLORROWS_DIGITS, .characters = kDigits},
                                 DT_CENTER | DT_VCENTER);
}

void CQV_ColorRowsData::PaintNumbers(HDC dc) const
{
    DisplayNumber(dc, m_board.Score(), m_ui.COLOR_ROWS.SCORE_RECT.ToRect());
    DisplayNumber(dc, m_board.FreeCount(), m_ui.COLOR_ROWS.LEFT_RECT.ToRect());
}

void CQV_ColorRowsData::PaintMedals(HDC dc) const
{
    const auto& look = m_ui.COLOR_ROWS;
    const DWORD perRow = look.MEDAL_LINE_NUMBER;
    const Medals medals = MedalsOf(m_board.Removals(), perRow, look.MEDAL_LINES[COLORROWS_UI::kBronzeRows],
                                   look.MEDAL_LINES[COLORROWS_UI::kSilverRows]);
    // One rectangle wipes all three groups: it runs from the top of gold to the end of the bronze
    // rows, so the layout must keep silver between them and within the same width.
    const RECT area{look.MEDAL_GOLD_POS.x, look.MEDAL_GOLD_POS.y, look.MEDAL_GOLD_POS.x + look.MEDAL_BKGND_SIZE.cx,
                    look.MEDAL_BRONZE_POS.y
                        + static_cast<LONG>(look.MEDAL_LINES[COLORROWS_UI::kBronzeRows]) * look.MEDAL_BKGND_SIZE.cy};
    CopyFrom(dc, Background(), area);
    // The groups divide by perRow, so with none the area is left wiped.
    if (perRow == 0)
        return;
    const auto group = [&](POINT at, DWORD count, UINT image) {
        const RECT base = RECT::At(at.x + m_medalGap, at.y + m_medalOffset, look.MEDAL_SIZE.cx, look.MEDAL_SIZE.cy);
        for (DWORD i = 0; i < count; ++i) {
            // Fills row by row: with 5 a row, the seventh medal (i = 6) lands in column 1 of row
            // 1.
            const LONG column = static_cast<LONG>(i % perRow), row = static_cast<LONG>(i / perRow);
            const RECT medal =
                base.Offset({column * (m_medalGap + look.MEDAL_SIZE.cx), row * look.MEDAL_BKGND_SIZE.cy});
            CQV_Image::LoadImageFromRes(dc, image, medal, g_hAppResDLL);
        }
    };
    group(look.MEDAL_BRONZE_POS, medals.bronze, IDB_COLORROWS_BRONZE);
    group(look.MEDAL_SILVER_POS, medals.silver, IDB_COLORROWS_SILVER);
    group(look.MEDAL_GOLD_POS, medals.gold, IDB_COLORROWS_GOLD);
}

void CQV_ColorRowsData::DrawAll(HDC dc)
{
    PaintBalls(dc);
    PaintPreview(dc);
    PaintNumbers(dc);
    PaintMedals(dc);
}

void CQV_ColorRowsData::DrawCell(int cell, CellMode mode)
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintCell(dc, cell, mode);
}

void CQV_ColorRowsData::DrawBoard()
{
    if (!m_owner)
        return;
    const qv::WindowDC window(m_owner);
    if (!m_work.IsValid()) {
        DrawAll(window);
        return;
    }
    const RECT all = GetClientRect(m_owner);
    // The window's present contents are copied in first, because the whole surface goes back and
    // would otherwise overwrite what lies outside the painted areas. The single copy back keeps
    // the wiped stages off the screen.
    BitBlt(m_work.GetHdc(), 0, 0, all.Width(), all.Height(), window, 0, 0);
    DrawAll(m_work.GetHdc());
    BitBlt(window, 0, 0, all.Width(), all.Height(), m_work.GetHdc(), 0, 0);
}

void CQV_ColorRowsData::DrawPreview()
{
    if (m_owner)
        PaintPreview(qv::WindowDC(m_owner));
}

void CQV_ColorRowsData::DrawNumbers()
{
    if (m_owner)
        PaintNumbers(qv::WindowDC(m_owner));
}

void CQV_ColorRowsData::DrawMedals()
{
    if (m_owner)
        PaintMedals(qv::WindowDC(m_owner));
}

void CQV_ColorRowsData::GameOver()
{
    // Posted rather than sent, so the board finishes its turn before the owner handles the
    // message.
    if (m_owner && m_notifyMessage != 0)
        PostMessage(m_owner, m_notifyMessage, COLORROWS_EVT_GAME_OVER, 0);
}

void CQV_ColorRowsData::Blink()
{
    const DWORD selected = m_board.Selected();
    if (!m_owner || selected == 0)
        return;
    const qv::WindowDC dc(m_owner);
    const RECT ball = BallRect(static_cast<int>(selected) - 1);
    // The two pictures lie over the ball in turn.
    PaintCell(dc, static_cast<int>(selected) - 1, CellMode::Normal);
    // The two blink pictures have consecutive resource numbers, and the phase switches between 0
    // and 1 with each drawing.
    CQV_Image::LoadImageFromRes(dc, IDB_COLORROWS_BLINK + m_blinkPhase, ball, g_hAppResDLL);
    m_blinkPhase ^= 1;
}

// Returns true when the message is used up here, false when others may still handle it.
bool CQV_ColorRowsData::HandleInput(const MSG& msg)
{
    if (!m_owner)
        return false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        const auto& keys = m_ui.COLOR_ROWS.GAME_KEY_LIST;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (msg.wParam == keys[i]) {
                // The position in the key list is the direction itself, so the list must be in the
                // order up, down, left, right.
                m_board.MoveCursor(static_cast<int>(i));
                return true;
            }
        }
        const bool ok = qv::IsOkKey(msg.wParam);
        if (!ok)
            return false;
        // Other messages of the OK key are used up without acting, so one press does not choose
        // twice.
        if (!qv::games::IsKeyPress(msg))
            return true;
        // With the cursor hidden, the first press just shows it, so no unseen cell is chosen.
        if (m_board.Cursor() == 0)
            m_board.ShowCursor();
        else
            m_board.Choose(static_cast<int>(m_board.Cursor()) - 1);
        return true;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)
        return true;
    if (msg.message != WM_LBUTTONDOWN)
        return false;
    const POINT at = PointFromLParam(msg.lParam);
    const auto& look = m_ui.COLOR_ROWS;
    // Built from the rules instead of the layout's own rectangle size, so that a hit maps to an
    // existing cell.
    const RECT board =
        RECT::At(look.GAME_RECT.Pos(), {m_rules.columns * look.UNIT_SIZE.cx, m_rules.lines * look.UNIT_SIZE.cy});
    if (!board.Contains(at))
        return false;
    // With cells of 30 and 9 columns, a touch 65 across and 40 down gives 1 * 9 + 2 = cell 11.
    const int cell = static_cast<int>((at.y - board.top) / look.UNIT_SIZE.cy) * m_rules.columns
                     + static_cast<int>((at.x - board.left) / look.UNIT_SIZE.cx);
    m_board.Choose(cell);
    return true;
}
