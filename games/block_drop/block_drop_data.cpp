/*
 * Puts a game of falling blocks on the screen and stores its best score. Moves go from here to the
 * engine, which reports changes back through the BlockView methods; those repaint just the part
 * concerned, directly in the window. DrawAll paints the whole picture instead, through an
 * off-screen buffer if there is one. Init must come first: until an owner window is set, the
 * drawing calls and HandleKey do nothing.
 */
#include "games/block_drop/block_drop_data.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/app_key.h"
#include "core/util/log.h"
#include "games/block_drop/images.h"
#include "games/common/best_scores.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"
#include "platform/window/window.h"
#include "skeleton/program.h"

using namespace qv::blockdrop;

namespace {

// Source and target use the same coordinates, so the background must be laid out exactly like the
// window.
void CopyFrom(HDC to, HDC from, const RECT& area)
{
    BitBlt(to, area.left, area.top, area.Width(), area.Height(), from, area.left, area.top);
}

} // namespace

std::u16string CQV_BlockDropData::RecordPath()
{
    return CQV_Pub::GetAppPath(SYS_SET_DIR, u"GmBlockDropSet.ini");
}

// Stores a pointer to `background` and not a copy, so the caller has to keep that surface alive as
// long as the game draws. Returns false when the engine cannot lay out a well with the configured
// sizes.
bool CQV_BlockDropData::Init(HWND owner, const CQV_DDrawHDC& background, UINT notifyMessage)
{
    m_owner = owner;
    m_background = &background;
    m_notifyMessage = notifyMessage;
    // Without the buffer the picture is drawn straight into the window.
    const SIZE screen = GetClientRect(owner).Size();
    (void)m_compose.Create(owner, screen.cx, screen.cy, "CQV_BlockDropData::Init:m_hMemDC");
    if (m_engine.Layout())
        return true;
    qv::Log("CQV_BlockDropData::Init: a well of %d x %d with blocks of %d x %d is not supported!\r\n",
            Ui().BLOCKDROP.GAME_RECT.cx, Ui().BLOCKDROP.GAME_RECT.cy, Ui().BLOCKDROP.BLOCKDROP_UNIT_SIZE.cx,
            Ui().BLOCKDROP.BLOCKDROP_UNIT_SIZE.cy);
    return false;
}

bool CQV_BlockDropData::HandleKey(const MSG& msg)
{
    if (!m_owner || (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP))
        return false;
    const auto& keys = Ui().BLOCKDROP_WINDOW.GAME_KEY_LIST;
    // Matched by position with GAME_KEY_LIST, which therefore has to hold the keys for turn, down,
    // left and right in this order and no more than these four.
    constexpr Move kMoves[] = {Move::Turn, Move::Down, Move::Left, Move::Right};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (msg.wParam == keys[i]) {
            m_engine.MoveBlock(kMoves[i], kMoves[i] == Move::Down);
            return true;
        }
    }
    const bool ok = qv::IsOkKey(msg.wParam);
    // After the game is over the OK key is left to the caller, as there is nothing to pause.
    if (!ok || m_engine.IsOver())
        return false;
    // A held key toggles once, when it is let go.
    if (msg.message == WM_KEYUP)
        TogglePause(true);
    return true;
}

void CQV_BlockDropData::TogglePause(bool withMessage)
{
    if (m_engine.IsOver())
        return;
    // The engine changes state even without a window; just the painting is skipped then. The
    // message is laid over the picture when pausing, and going on needs a full redraw to uncover
    // the blocks below it.
    m_engine.TogglePause();
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    if (m_engine.IsPaused()) {
        if (withMessage)
            PaintMessage(dc, "PAUSE");
    } else {
        DrawAll();
    }
}

// Drawing.

POINT CQV_BlockDropData::WellOrigin() const
{
    return Ui().BLOCKDROP.GAME_RECT.Pos();
}

void CQV_BlockDropData::PaintBlock(HDC dc, const RECT& cell, WORD block) const
{
    // The picture holds a block of each shape's colour side by side, in the order of the kinds.
    const WORD kind = std::min<WORD>(block, kShapeKinds) - 1;
    // Kinds count from 1 and the pictures from 0: with cells 16 wide, kind 2 is cut out at x = 16.
    // A number above kShapeKinds uses the last picture. The block must not be 0, since 0 marks an
    // empty cell and has no picture.
    const RECT picture = RECT::At(static_cast<LONG>(kind) * cell.Width(), 0, cell.Width(), cell.Height());
    CQV_Image::LoadImageFromRes(dc, IDB_BLOCKDROP_BLOCK, cell, g_hAppResDLL, &picture);
}

// Paints or removes the filled cells of a shape, with `origin` as the pixel position of column 0
// and row 0. Erasing copies the bare background back, so it must not be used on cells where locked
// blocks are to stay visible.
void CQV_BlockDropData::PaintBlocks(HDC dc, const Shape& shape, POINT origin, bool erase) const
{
    const SIZE unit = Ui().BLOCKDROP.BLOCKDROP_UNIT_SIZE;
    for (int row = 0; row < kBox; ++row) {
        for (int column = 0; column < kBox; ++column) {
            // A shape may still stand partly above the well: at y = -1 its row 0 is left out and
            // its row 1 appears in the well's first row.
            if (!shape.Has(row, column) || shape.y + row < 0)
                continue;
            const RECT cell = RECT::At(origin.x + (shape.x + column) * unit.cx, origin.y + (shape.y + row) * unit.cy,
                                       unit.cx, unit.cy);
            if (erase)
                CopyFrom(dc, m_background->GetHdc(), cell);
            else
                PaintBlock(dc, cell, LockedBlock(shape.type));
        }
    }
}

void CQV_BlockDropData::DrawWell(HDC dc) const
{
    const SIZE unit = Ui().BLOCKDROP.BLOCKDROP_UNIT_SIZE;
    const POINT origin = WellOrigin();
    CopyFrom(dc, m_background->GetHdc(), Ui().BLOCKDROP.GAME_RECT.ToRect());
    // The cells lie row after row, kColumns to a row, and 0 stands for an empty one. The
    // background is copied first, so empty cells need no painting.
    const auto& cells = m_engine.Cells();
    for (int row = 0; row < m_engine.Rows(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (const WORD block = cells[row * kColumns + column]; block != 0)
                PaintBlock(dc, RECT::At(origin.x + column * unit.cx, origin.y + row * unit.cy, unit.cx, unit.cy),
                           block);
        }
    }
}

void CQV_BlockDropData::PaintPreview(HDC dc) const
{
    const QV_RECT& rect = Ui().BLOCKDROP.PREVIEW_RECT;
    CopyFrom(dc, m_background->GetHdc(), rect.ToRect());
    // The shape stands in the middle of its box, whichever rows and columns of its own box it fills.
    const Shape& next = m_engine.Next();
    if (next.type == kNoShape)
        return;
    // The limits start outside the box, so the first filled cell sets all four. If none is filled,
    // bottom stays -1 and nothing is drawn.
    int top = kBox, bottom = -1, left = kBox, right = -1;
    for (int row = 0; row < kBox; ++row) {
        for (int column = 0; column < kBox; ++column) {
            if (next.Has(row, column)) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    if (bottom < 0)
        return;
    const SIZE unit = Ui().BLOCKDROP.BLOCKDROP_UNIT_SIZE;
    const LONG width = (right - left + 1) * unit.cx, height = (bottom - top + 1) * unit.cy;
    // Centres the filled part and then takes off its offset inside the shape's box. With blocks of
    // 10, a shape in row 1, columns 1 to 2, and a preview at 200, 50 of size 80 x 60, the origin
    // is 220, 65, and the blocks begin at 230, 75.
    const POINT origin{rect.x + (rect.cx - width) / 2 - left * unit.cx,
                       rect.y + (rect.cy - height) / 2 - top * unit.cy};
    // PaintBlocks adds the shape's own position and leaves out rows above 0, so a copy at 0, 0 is
    // drawn; the engine's shape keeps its place for the fall.
    Shape placed = next;
    placed.x = 0;
    placed.y = 0;
    PaintBlocks(dc, placed, origin, false);
}

void CQV_BlockDropData::PaintField(HDC dc, const QV_RECT& rect, std::string_view key, DWORD value) const
{
    const QV_TXT_PARAM style = Ui().BLOCKDROP.INFO_TXT_PARAM;
    // The text is drawn transparently, so without the fresh background the old digits would show
    // through the new ones.
    CopyFrom(dc, m_background->GetHdc(), rect.ToRect());
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(style.fontSize));
    SetTextColor(dc, style.color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, qv::Format(u"%s:%d", g_AppLangIni.ReadText("BLOCKDROP", key), value), rect.ToRect(),
             DT_VCENTER | DT_SINGLELINE);
}

void CQV_BlockDropData::PaintMessage(HDC dc, std::string_view key) const
{
    // On a band across the middle of the well, so that the blocks under it do not run through the words.
    constexpr LONG kPlateMarginX = 24, kPlateMarginY = 16, kBandInset = 8;
    const QV_TXT_PARAM style = Ui().BLOCKDROP.MSG_TXT_PARAM;
    const RECT well = Ui().BLOCKDROP.GAME_RECT.ToRect();
    const std::u16string text = g_AppLangIni.ReadText("MESSAGE", key);
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(style.fontSize));
    RECT needed{0, 0, well.Width() - 2 * kPlateMarginX, 0};
    DrawText(dc, text, &needed, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const RECT plate =
        well.Centered({well.Width() - 2 * kBandInset, std::min(needed.Height() + 2 * kPlateMarginY, well.Height())});
    CQV_Image::FillImageFromRes(dc, IDB_BLOCKDROP_MESSAGE, plate, g_hAppResDLL);
    SetTextColor(dc, style.color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, plate.Inflated(-kPlateMarginX, -kPlateMarginY), DT_CENTER | DT_WORDBREAK);
}

// Repaints the whole picture into `dc`, or into the window, and ends with the message that suits
// the engine's state, so a redraw during a pause keeps the pause visible.
void CQV_BlockDropData::DrawAll(HDC dc)
{
    if (!m_owner)
        return;
    const qv::WindowDC window(m_owner);
    const HDC target = dc ? dc : window.Get();
    const bool buffered = m_compose.IsValid();
    const HDC to = buffered ? m_compose.GetHdc() : target;
    const RECT all = GetClientRect(m_owner);
    // The buffer takes over the target's present content first. The copy at the end covers the
    // whole client area, and without this step it would overwrite whatever lies outside the fields
    // painted here.
    if (buffered)
        BitBlt(to, 0, 0, all.Width(), all.Height(), target, 0, 0);
    DrawWell(to);
    // Has to follow DrawWell, which would otherwise wipe the falling shape away with its
    // background.
    if (m_engine.Current().type != kNoShape)
        PaintBlocks(to, m_engine.Current(), WellOrigin(), false);
    PaintPreview(to);
    PaintField(to, Ui().BLOCKDROP.GRADE_RECT, "GRADE", m_engine.Level());
    PaintField(to, Ui().BLOCKDROP.SCORE_RECT, "SCORE", m_engine.Score());
    if (m_engine.IsOver())
        PaintMessage(to, "GAMEOVER");
    else if (m_engine.IsPaused())
        PaintMessage(to, "PAUSE");
    if (buffered)
        BitBlt(target, 0, 0, all.Width(), all.Height(), to, 0, 0);
}

void CQV_BlockDropData::DrawShape(const Shape& shape, bool erase)
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintBlocks(dc, shape, WellOrigin(), erase);
}

void CQV_BlockDropData::DrawPreview()
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintPreview(dc);
}

void CQV_BlockDropData::DrawLevel()
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintField(dc, Ui().BLOCKDROP.GRADE_RECT, "GRADE", m_engine.Level());
}

void CQV_BlockDropData::DrawScore()
{
    if (!m_owner)
        return;
    const qv::WindowDC dc(m_owner);
    PaintField(dc, Ui().BLOCKDROP.SCORE_RECT, "SCORE", m_engine.Score());
}

void CQV_BlockDropData::GameOver()
{
    if (m_owner) {
        const qv::WindowDC dc(m_owner);
        PaintMessage(dc, "GAMEOVER");
        // Posted so that the engine finishes its move before the record box opens. The wParam is 0
        // because the dialog's handler ignores the event with any other value.
        PostMessage(m_owner, m_notifyMessage, 0, BLOCKDROP_EVT_GAME_OVER);
    }
}

// Compares the stored record with the engine's present score, so a call in the middle of a game
// can store a record too. With 500 stored, a score of 700 is written, while a score of 500 leaves
// the file alone.
void CQV_BlockDropData::ShowRecord()
{
    const std::u16string path = RecordPath();
    DWORD record = 0;
    CQV_Ini ini;
    // A file that the storage did not read counts as no record, but is not written over.
    const bool opened = qv::games::OpenOrCreateWhenMissing(ini, path);
    if (opened)
        ini.Section("BLOCKDROP").Optional().Read("SCORE", record);
    // Stays true when there was nothing to write, so the error text is added after a failed
    // attempt to keep a new record and not otherwise.
    bool kept = true;
    if (record < m_engine.Score()) {
        record = m_engine.Score();
        if (opened)
            ini.WriteNum("BLOCKDROP", "SCORE", record);
        kept = opened && ini.Save();
        if (!kept)
            qv::Log("Can't create %s!\r\n", path);
    }
    // The box shows the new record all the same, and says when the storage did not keep it.
    const std::u16string told =
        CQV_FileManage::GetCaptionedText(g_AppLangIni.ReadText("BLOCKDROP", "RECORD"), qv::Format(u"%d", record));
    CQV_MsgBoxDlg::MessageBox(kept ? told : told + u"\r\n" + g_AppLangIni.ReadText("MESSAGE", "SCORE_NOT_SAVED"),
                              kept ? MSGBOX_OK : MSGBOX_OK | MSGBOX_ICON_ERROR, m_owner);
}
