/*
 * Puts a TileBoard on the screen: it turns keys and clicks into calls on the board and paints what
 * the board reports back. Init has to succeed first, since input, events and drawing do nothing
 * until it has set the owner window. Painting starts from a copy of the background picture, laid
 * over with faces, cursor or text. Single cells and fields go straight to the window, while the
 * whole board is put together in an off-screen buffer when there is one. Board events are posted
 * to the owner's message queue.
 */
#include "games/tile_match/tile_match_data.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "games/common/best_scores.h"
#include "games/common/game_buttons.h"
#include "games/tile_match/images.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"
#include "platform/window/window.h"
#include "skeleton/program.h"

#include <algorithm>

using namespace qv::tilematch;

namespace {

// Text wraps at words, an ampersand is drawn as it stands, and a last line that would be cut off
// is left out.
constexpr UINT kFieldFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;

bool HasTouch()
{
    return g_AppConfig.SUPPORT_TOUCH != 0;
}

QV_RECT FieldRect(const TILEMATCH_UI& ui, Field field)
{
    const auto& game = ui.GAME;
    switch (field) {
    case Field::Grade:
        return game.INFO_GRADE_RECT;
    case Field::Stage:
        return game.INFO_LEVEL_RECT;
    case Field::Tips:
        return game.INFO_TIP_RECT;
    case Field::Shuffles:
        return game.INFO_SHUF_RECT;
    case Field::Score:
        return game.INFO_SCORE_RECT;
    case Field::Pattern:
        return ui.TILEMATCH.MOVE_INFO_RECT;
    }
    return {};
}

POINT FieldOffset(const TILEMATCH_UI& ui, Field field)
{
    const auto& game = ui.GAME;
    switch (field) {
    case Field::Grade:
        return game.INFO_GRADE_OFFSET;
    case Field::Stage:
        return game.INFO_LEVEL_OFFSET;
    case Field::Tips:
        return game.INFO_TIP_OFFSET;
    case Field::Shuffles:
        return game.INFO_SHUF_OFFSET;
    case Field::Score:
        return game.INFO_SCORE_OFFSET;
    case Field::Pattern:
        return {};
    }
    return {};
}

// Source and target use the same coordinates, so every context passed in must have its origin at
// the window's client area.
void CopyFrom(HDC to, HDC from, const RECT& area)
{
    BitBlt(to, area.left, area.top, area.Width(), area.Height(), from, area.left, area.top);
}

} // namespace

std::u16string CQV_TileMatchData::ScorePath()
{
    return CQV_Pub::GetAppPath(SYS_SET_DIR, u"GmTileMatchSet.ini");
}

// Keeps a pointer to `background`, which must outlive this object. The images come first, so a
// failure there leaves the owner as it was. No tiles are dealt here, as SetGrade just prepares the
// board.
bool CQV_TileMatchData::Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage, DWORD grade)
{
    if (!CreateFaceMemHDC(owner))
        return false;
    m_owner = owner;
    m_background = &background;
    m_notifyMessage = notifyMessage;
    // Without the buffer the board is drawn straight into the window.
    const SIZE screen = GetClientRect(owner).Size();
    (void)m_compose.Create(owner, screen.cx, screen.cy, "CQV_TileMatchData::Compose");
    return SetGrade(grade);
}

bool CQV_TileMatchData::CreateFaceMemHDC(HWND /*owner*/)
{
    // The strips keep their alpha, so that a tile's rounded corners show the background.
    const auto& game = Ui().GAME;
    // A tile size of 0 must not get through: HandleInput divides by it to find the clicked cell.
    if (game.SELECT_TOTAL_NUMBER == 0 || game.PIC_SIZE.cx <= 0 || game.PIC_SIZE.cy <= 0)
        return false;
    m_faces = CQV_Image::GetImageFromRes(IDB_TILEMATCH_FACES, g_hAppResDLL);
    m_selectedFaces = CQV_Image::GetImageFromRes(IDB_TILEMATCH_FACES_SELECTED, g_hAppResDLL);
    return m_faces && m_selectedFaces;
}

bool CQV_TileMatchData::SetGrade(DWORD grade)
{
    // The key cursor exists just on devices without touch; with touch it is 0, and the cursor keys
    // move nothing.
    if (m_board.SetGrade(grade, !HasTouch()))
        return true;
    // ShapeOf indexes the rule tables, so a grade out of range is brought down to the last one for
    // the log's sake.
    const TileBoard::Shape shape = m_board.ShapeOf(std::min<DWORD>(grade, kTileMatchGrades - 1));
    qv::Log("CQV_TileMatchData::SetGrade: grade %d has %d x %d cells and %d pictures, no pair to deal: refused!\r\n",
            grade, shape.rows, shape.columns, Ui().GAME.SELECT_TOTAL_NUMBER);
    return false;
}

void CQV_TileMatchData::Pause()
{
    m_board.Pause();
    DrawAll();
}

void CQV_TileMatchData::Resume()
{
    // After game over the board refuses to resume, and its message stays on the screen.
    if (m_board.Resume())
        DrawAll();
}

bool CQV_TileMatchData::GameOver()
{
    // The board is closed first, so that DrawAll paints the final message; its score survives this
    // for WriteScore. The result tells whether the score was handled, not whether the game ended.
    m_board.GameOver();
    const bool kept = WriteScore();
    DrawAll();
    return kept;
}

bool CQV_TileMatchData::WriteScore()
{
    const qv::games::ScoreFile file{ScorePath(), "SCORE", "SCORES", "CQV_TileMatchData::WriteScore():"};
    return qv::games::EnterScore(file, Ui().TILEMATCH.SCORE_NUMBER, m_board.Score()) != qv::games::ScoreEntry::Failed;
}

void CQV_TileMatchData::Notify(TILEMATCH_EVENT event)
{
    // PostMessage queues the event and returns at once, so the board finishes its step before the
    // owner reacts. Remove, for example, reports the time and then goes on to slide the tiles.
    if (m_owner)
        PostMessage(m_owner, m_notifyMessage, event, 0);
}

// True means that the message is used up. While the board is stopped keys are swallowed without
// effect, and so are clicks on the board.
bool CQV_TileMatchData::HandleInput(const MSG& msg)
{
    if (!m_owner)
        return false;
    const bool stopped = m_board.IsPaused() || m_board.IsOver();
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        if (stopped)
            return true;
        const auto& keys = Ui().TILEMATCH.GAME_KEY_LIST;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (msg.wParam == keys[i]) {
                // The position in the key list is the direction itself, so the list must keep the
                // order of the enum: up, down, left, right.
                m_board.MoveCursor(static_cast<Direction>(i));
                return true;
            }
        }
        if (!qv::IsOkKey(msg.wParam))
            return false;
        // Press and release of the OK key are both used up, but IsKeyPress decides which messages
        // select. Without a cursor nothing is selected.
        if (qv::games::IsKeyPress(msg) && m_board.Cursor() != 0)
            m_board.SelectCell(m_board.Cursor());
        return true;
    }
    if (msg.message == WM_LBUTTONDOWN) {
        const POINT at = PointFromLParam(msg.lParam);
        const RECT& board = m_board.BoardRect();
        if (!board.Contains(at))
            return false;
        if (!stopped) {
            const SIZE tile = Ui().GAME.PIC_SIZE;
            const DWORD column = static_cast<DWORD>((at.x - board.left) / tile.cx);
            const DWORD row = static_cast<DWORD>((at.y - board.top) / tile.cy);
            // With tiles of 40 and 10 columns, a click 125 right of and 90 below the board's
            // corner is column 3, row 2, and so cell 2 * 10 + 3 + 1 = 24, counted from 1.
            m_board.SelectCell(row * m_board.Columns() + column + 1);
        }
        return true;
    }
    return msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP;
}

// Drawing.

RECT CQV_TileMatchData::CellRect(int cell) const
{
    // The reverse of the click calculation in HandleInput, but for cells counted from 0; the two
    // must agree for a click to hit the tile that is seen.
    const SIZE tile = Ui().GAME.PIC_SIZE;
    const int columns = static_cast<int>(m_board.Columns());
    const RECT& board = m_board.BoardRect();
    return RECT::At(board.left + (cell % columns) * tile.cx, board.top + (cell / columns) * tile.cy, tile.cx, tile.cy);
}

void CQV_TileMatchData::PaintCell(HDC dc, int cell, CellLook look) const
{
    const RECT at = CellRect(cell);
    // The cells are gone after game over while a cursor move can still ask for one to be drawn; it
    // then counts as empty.
    const DWORD kind = static_cast<std::size_t>(cell) < m_board.Cells().size() ? m_board.Cells()[cell] : 0;
    // The background goes first, both to wipe the old look and to show through where a face is
    // transparent.
    CopyFrom(dc, m_background->GetHdc(), at);
    if (look != CellLook::Erased && kind != 0) {
        const UINT strip = look == CellLook::Selected ? IDB_TILEMATCH_FACES_SELECTED : IDB_TILEMATCH_FACES;
        // The faces stand side by side in the strip from picture 1 on: picture 3 with a width of
        // 40 is cut out at 80 to 120.
        const RECT face = RECT::At(static_cast<LONG>(kind - 1) * at.Width(), 0, at.Width(), at.Height());
        CQV_Image::LoadImageFromRes(dc, strip, at, g_hAppResDLL, &face);
    }
    // The frame is drawn last so that it lies over the face, and an empty cell gets it too.
    // Cursor() counts from 1, hence the added 1.
    if (static_cast<DWORD>(cell) + 1 == m_board.Cursor() && !m_board.IsOver())
        CQV_Image::LoadImageFromRes(dc, IDB_TILEMATCH_CURSOR, at, g_hAppResDLL);
}

void CQV_TileMatchData::DrawCell(int cell, CellLook look)
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintCell(dc, cell, look);
}

void CQV_TileMatchData::PaintBoard(HDC dc) const
{
    CopyFrom(dc, m_background->GetHdc(), Ui().TILEMATCH.GAME_RECT.ToRect());
    // A stopped board shows the bare background, so the tiles cannot be studied during a pause.
    if (m_board.IsPaused() || m_board.IsOver())
        return;
    for (int cell = 0; cell < static_cast<int>(m_board.Cells().size()); ++cell) {
        // Empty cells are already covered by the background. The cursor's cell is the exception,
        // as its frame has to show there as well.
        if (m_board.Cells()[cell] != 0 || static_cast<DWORD>(cell) + 1 == m_board.Cursor())
            PaintCell(dc, cell, m_board.LookOf(cell));
    }
}

void CQV_TileMatchData::UpdatePicFace()
{
    if (!m_owner)
        return;
    const qv::WindowDC window(m_owner);
    if (!m_compose.IsValid()) {
        PaintBoard(window);
        return;
    }
    const RECT area = Ui().TILEMATCH.GAME_RECT.ToRect();
    // The board is completed off the screen and copied over in one go, so that the tiles are not
    // seen appearing one by one.
    PaintBoard(m_compose.GetHdc());
    CopyFrom(window, m_compose.GetHdc(), area);
}

void CQV_TileMatchData::PaintMessage(HDC dc, std::string_view key) const
{
    // In the board's middle: the message, and once the game is over its score under it, above the button
    // that starts a new one. A box shown over the board covers them whole.
    constexpr LONG kLine = 40, kTitle = 48, kTitleAboveMiddle = 88;
    const auto& look = Ui().TILEMATCH;
    const RECT area = look.GAME_RECT.ToRect();
    CopyFrom(dc, m_background->GetHdc(), area);
    const LONG middle = area.Center().y;
    const bool over = m_board.IsOver();
    // With the middle at 200 a pause message takes 176 to 224. After game over the title takes 112
    // to 160 and the score 160 to 200, ending exactly at the middle.
    const LONG top = over ? middle - kTitleAboveMiddle : middle - kTitle / 2;
    constexpr UINT kOneLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    SetBkMode(dc, TRANSPARENT);
    {
        // The block limits the first font's selection, so that it has ended before the second font
        // is selected into the same context.
        const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(look.TXT_FSIZE[TILEMATCH_UI::kMessageFont]));
        SetTextColor(dc, look.GAME_MSG_CL);
        DrawText(dc, g_AppLangIni.ReadText("MESSAGE", key), RECT{area.left, top, area.right, top + kTitle}, kOneLine);
    }
    if (!over)
        return;
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(look.TXT_FSIZE[TILEMATCH_UI::kInfoFont]));
    SetTextColor(dc, look.TXT_CL);
    DrawText(dc, ScoreLine(), RECT{area.left, top + kTitle, area.right, top + kTitle + kLine}, kOneLine);
}

std::u16string CQV_TileMatchData::ScoreLine() const
{
    return CQV_FileManage::GetCaptionedText(g_AppLangIni.ReadText("TILEMATCH", "INFO_SCORE"),
                                            qv::Format(u"%d", m_board.Score()));
}

void CQV_TileMatchData::PaintField(HDC dc, Field field) const
{
    const auto& look = Ui().TILEMATCH;
    const RECT whole = FieldRect(Ui(), field).ToRect();
    const POINT offset = FieldOffset(Ui(), field);
    // The offset moves the left and top sides alone. A field from 10 to 110 with an offset of 40
    // is cleared and written from 50 to 110, and whatever stands in 10 to 50 is not touched.
    const RECT area{whole.left + offset.x, whole.top + offset.y, whole.right, whole.bottom};
    CopyFrom(dc, m_background->GetHdc(), area);
    std::u16string text;
    UINT format = kFieldFormat;
    switch (field) {
    case Field::Grade:
        text = g_AppLangIni.ReadText("POP_MENU", qv::Format("GRADE%d", m_board.Grade()));
        break;
    case Field::Stage:
        text = qv::Format(u"%d", m_board.Stage());
        break;
    case Field::Tips:
        text = qv::Format(u"%d", m_board.TipsLeft());
        break;
    case Field::Shuffles:
        text = qv::Format(u"%d", m_board.ShufflesLeft());
        break;
    case Field::Score:
        text = qv::Format(u"%d", m_board.Score());
        break;
    case Field::Pattern:
        // Pattern() runs from 0 to 10, so the language file needs the entries MOVE0 to MOVE10.
        text = g_AppLangIni.ReadText("MOVE_INFO", qv::Format("MOVE%d", m_board.Pattern()));
        format |= DT_CENTER;
        break;
    }
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(look.TXT_FSIZE[TILEMATCH_UI::kInfoFont]));
    SetTextColor(dc, look.TXT_CL);
    SetBkMode(dc, TRANSPARENT);
    RECT at = area;
    if (field == Field::Pattern) {
        // The pattern's name takes one line or two: either way it stands in the middle of its field.
        RECT needed{area.left, area.top, area.right, area.top};
        // DT_CALCRECT measures the wrapped text without drawing it; DT_VCENTER would not help, as
        // it works for single lines only. In a field 60 high a text of 36 starts 12 lower, and a
        // text taller than the field starts at its top.
        DrawText(dc, text, &needed, format | DT_CALCRECT);
        at.top += std::max<LONG>(0, (area.Height() - needed.Height()) / 2);
    }
    DrawText(dc, text, at, format);
}

void CQV_TileMatchData::DrawField(Field field)
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintField(dc, field);
}

// Paints into `dc` when one is given, otherwise into the window.
void CQV_TileMatchData::DrawAll(HDC dc)
{
    if (!m_owner)
        return;
    const qv::WindowDC window(m_owner);
    const HDC to = dc ? dc : window.Get();
    // Game over is asked first, because it also sets the pause flag. A board that is paused but
    // empty has just been cleared, so it shows the background instead of the pause message.
    if (m_board.IsOver())
        PaintMessage(to, "GAME_OVER");
    else if (m_board.IsPaused() && !m_board.IsEmpty())
        PaintMessage(to, "PAUSE");
    else if (dc || !m_compose.IsValid())
        PaintBoard(to);
    else
        UpdatePicFace();
    for (const Field field : {Field::Grade, Field::Stage, Field::Tips, Field::Shuffles, Field::Score, Field::Pattern})
        PaintField(to, field);
}
