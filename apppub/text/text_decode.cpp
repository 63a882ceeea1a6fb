/*
 * Turns a text into a table of line addresses, block by block. The table has two parts: a tail
 * that runs from a bookmark to the end of the text, and a head that runs from the start up to the
 * bookmark. Callers lay out what they need at once through the LayOut methods, while a worker
 * thread finishes the tail and then the head. Both sides share the table under one mutex. Start
 * gives the text and leaves the worker paused, SetListAddr may then place a bookmark, and Resume
 * lets the worker go on.
 */
#include "apppub/text/text_decode.h"

#include "apppub/text/line_breaker.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kIdlePriority = 253;
constexpr int kBlocksPerReport = 7;
constexpr int kBlocksPerReportWithMusic = 17;
constexpr int kBlocksPerRest = 10;
constexpr DWORD kRestMs = 30;
/// More than this before a bookmark is left to the background.
constexpr DWORD kLongestLeadIn = 64 * 1024;

} // namespace

bool CQV_TextDecode::Init(HWND window, const DECODER_PARAM& param)
{
    if (IsValid() || !window)
        return false;
    if (param.BlockSize == 0 || param.MaxLineNum == 0) {
        qv::Log("CQV_TextDecode::Init: Wrong parameter: BlockSize: %d, MaxLineNum: %d!\r\n", param.BlockSize,
                param.MaxLineNum);
        return false;
    }
    // Set before the worker starts, because its thread reads the window and the message number
    // without the lock.
    m_window = window;
    m_param = {param.MsgID, param.BlockSize, std::min(param.MaxLineNum, kMostLines)};
    if (qv::Succeeded(m_worker.Start(
                          "CQV_TextDecode: Wait DecodeThread", [this] { DecodeInThread(); }, kIdlePriority),
                      "CQV_TextDecode::Init: CreateThread return NULL!\r\n"))
        return true;
    UnInit();
    return false;
}

void CQV_TextDecode::UnInit()
{
    // The worker has to stop before the window is cleared, since PostProgress reads the handle
    // without the lock.
    m_worker.Stop();
    Start({}, 0);
    m_window = 0;
    // Without this, a text started later without Init would keep the line limit of the last file.
    m_param.MaxLineNum = kMostLines;
}

void CQV_TextDecode::SetFont(BYTE fontSize, std::u16string_view replaced)
{
    const Lock lock(m_mutex);
    // A failure is logged; the font is kept all the same, and the next call tries the context again.
    if (!m_measuring.IsValid())
        (void)m_measuring.Create(1, 1, "CQV_TextDecode::SetFont");
    qv::OwnedFont face(CQV_GdiObj::CreateHFONT(fontSize));
    // The new font is selected before the assignment below frees the old one, as GDI must not
    // delete a font that is still selected into a context.
    SelectObject(m_measuring.GetHdc(), face.Get());
    m_face = std::move(face);
    m_font.SetHDC(m_measuring.GetHdc());
    m_font.SetReplaceInfo(replaced);
}

void CQV_TextDecode::SetReadBlockSize(DWORD units)
{
    const Lock lock(m_mutex);
    m_readBlockSize = units;
}

void CQV_TextDecode::SetPageKeeping(qv::text::PageKeeping keeping)
{
    const Lock lock(m_mutex);
    m_keeping = std::move(keeping);
}

void CQV_TextDecode::Start(qv::text::TextSource source, int width)
{
    const Lock lock(m_mutex);
    m_source = std::move(source);
    m_width = width;
    m_table = {m_source.Begin(), m_source.Begin(), 0};
    m_tailAfterBlank = m_headAfterBlank = true;
    const std::uint64_t fileLines = m_source.FileSize() / kBytesPerLine;
    // A file of 100,000 bytes gets room for 20,000 lines, and one of 1,000 bytes for 10,000 rather
    // than 200. MaxLineNum is applied last and so can go below that least number.
    m_capacity = m_source.FileSize() == 0 ? kLeastCapacity
                                          : static_cast<DWORD>(std::min<std::uint64_t>(
                                              std::max<std::uint64_t>(fileLines, kLeastCapacity), m_param.MaxLineNum));
    m_paused = true;
    // Only a new Start clears a failure; until then both parts count as done.
    m_failed = false;
}

bool CQV_TextDecode::SetListAddr(Position earlier, Position shown)
{
    const Lock lock(m_mutex);
    const DWORD begin = m_source.Begin();
    if (shown.address <= begin)
        shown = {begin, 0};
    else if (shown.address >= m_source.End() || shown.line > shown.address || shown.line >= m_capacity)
        return false;

    earlier.address = std::max(earlier.address, begin);
    std::vector<DWORD> leadIn;
    // What lies before a bookmark is not known, so neither is whether its first line follows a blank one.
    qv::text::LineState state{.afterBlank = earlier.address == begin};
    if (earlier.address < shown.address && shown.address - earlier.address <= kLongestLeadIn) {
        qv::text::Block read;
        leadIn = Break(earlier.address, shown.address, kLongestLeadIn, &read);
        state.line = std::min(earlier.line, shown.line);
        leadIn = Keep(earlier.address, leadIn, state, false, std::move(read)).ends;
    }
    if (leadIn.size() > shown.line)
        leadIn.clear();
    m_table = {begin, leadIn.empty() ? shown.address : earlier.address, shown.line - static_cast<DWORD>(leadIn.size())};
    m_table.Append(leadIn);
    m_tailAfterBlank = leadIn.empty() ? shown.address == begin : state.afterBlank;
    m_headAfterBlank = true;
    return true;
}

std::vector<DWORD> CQV_TextDecode::Break(DWORD from, DWORD end, DWORD units, qv::text::Block* read)
{
    auto ends = qv::text::BreakLines(m_source, from, end, units, m_font, m_width, {}, read);
    // Callers pass only ranges where `from` lies before `end`, so a result without lines means
    // that reading failed.
    m_failed |= ends.empty();
    return ends;
}

qv::text::KeptLines CQV_TextDecode::Keep(DWORD from, std::span<const DWORD> ends, qv::text::LineState& state,
                                         bool canJoinPrevious, qv::text::Block read)
{
    auto kept = qv::text::KeepPages(m_source, from, ends, state, m_keeping, canJoinPrevious, std::move(read));
    m_failed |= kept.readFailed;
    return kept;
}

bool CQV_TextDecode::IsTailDone() const
{
    return m_failed || m_table.End() >= m_source.End() || m_table.LineCount() >= m_capacity;
}

bool CQV_TextDecode::IsHeadDone() const
{
    return m_failed || m_table.HeadEnd() >= m_table.Anchor() || m_table.HeadLineCount() >= m_capacity;
}

bool CQV_TextDecode::ExtendTail(DWORD units)
{
    if (IsTailDone())
        return false;
    qv::text::Block read;
    const auto ends = Break(m_table.End(), m_source.End(), units, &read);
    qv::text::LineState state{m_table.LineCount(), m_tailAfterBlank};
    // Only a line already in the tail can be joined. At its very first line there is none, and the
    // text before belongs to the head.
    auto kept = Keep(m_table.End(), ends, state, m_table.LineCount() > m_table.FirstLine(), std::move(read));
    // This moves the end of the last line known so far, so it has to come before the new lines are
    // appended.
    if (kept.previousEnd)
        m_table.MoveEnd(*kept.previousEnd);
    // With 9,990 lines known and room for 10,000, only the first 10 new ones stay. The difference
    // cannot wrap, because IsTailDone has ruled out a full table.
    kept.ends.resize(std::min<std::size_t>(kept.ends.size(), m_capacity - m_table.LineCount()));
    m_table.Append(kept.ends);
    m_tailAfterBlank = state.afterBlank;
    // True means that a block was tried, even if its read failed. The failure ends the caller's
    // loop on the next call.
    return true;
}

bool CQV_TextDecode::ExtendHead(DWORD units)
{
    if (IsHeadDone())
        return false;
    qv::text::LineState state{m_table.HeadLineCount(), m_headAfterBlank};
    qv::text::Block read;
    const auto ends = Break(m_table.HeadEnd(), m_table.Anchor(), units, &read);
    const auto kept = Keep(m_table.HeadEnd(), ends, state, m_table.HeadLineCount() > 0, std::move(read));
    if (kept.previousEnd)
        m_table.MoveHeadEnd(*kept.previousEnd);
    m_table.AppendToHead(kept.ends);
    m_headAfterBlank = state.afterBlank;
    // When the bookmark's line number was right, no line changes its number and nobody needs to follow.
    if (m_table.HeadEnd() == m_table.Anchor() && m_table.HeadLineCount() == m_table.FirstLine())
        m_table.JoinHead();
    return true;
}

bool CQV_TextDecode::IsHeadWaiting() const
{
    return m_table.FirstLine() > 0 && m_table.HeadEnd() == m_table.Anchor();
}

void CQV_TextDecode::LayOutLines(DWORD count)
{
    const Lock lock(m_mutex);
    // The caller waits here with the lock held, so the blocks have their own size, smaller by
    // default than the worker's.
    while (m_table.LineCount() < count && ExtendTail(m_readBlockSize)) {
    }
}

DWORD CQV_TextDecode::LayOutTo(DWORD address)
{
    const Lock lock(m_mutex);
    // End is the first address after the last known line, so an address equal to it still belongs
    // to a line not laid out.
    while (m_table.End() <= address && ExtendTail(m_readBlockSize)) {
    }
    return m_table.LineAt(address);
}

void CQV_TextDecode::LayOutHead()
{
    const Lock lock(m_mutex);
    while (ExtendHead(m_param.BlockSize)) {
    }
}

int CQV_TextDecode::JoinHead()
{
    const Lock lock(m_mutex);
    return m_table.JoinHead();
}

void CQV_TextDecode::Resume()
{
    const Lock lock(m_mutex);
    if (std::exchange(m_paused, false))
        m_worker.Wake();
}

void CQV_TextDecode::PauseDecoder()
{
    // A block is laid out with this mutex held, so taking it waits for a running block, and the
    // next attempt sees the flag.
    const Lock lock(m_mutex);
    m_paused = true;
}

bool CQV_TextDecode::DecodePartEbook()
{
    const Lock lock(m_mutex);
    // The head gets its turn only when the tail has nothing left to do. The lock is released after
    // each block, which lets callers in between.
    return !m_paused && !m_worker.StopRequested() && (ExtendTail(m_param.BlockSize) || ExtendHead(m_param.BlockSize));
}

void CQV_TextDecode::DecodeInThread()
{
    while (m_worker.WaitForWork()) {
        for (int blocks = 1; DecodePartEbook(); ++blocks) {
            const bool music = CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING);
            if (blocks % (music ? kBlocksPerReportWithMusic : kBlocksPerReport) == 0)
                PostProgress();
            if (blocks % kBlocksPerRest == 0)
                m_worker.Sleep(kRestMs);
        }
        // Reports the blocks since the last multiple, and also tells the window when the work has
        // ended or paused.
        PostProgress();
    }
}

void CQV_TextDecode::PostProgress() const
{
    if (m_param.MsgID)
        PostMessage(m_window, m_param.MsgID, m_param.MsgID, 0);
}

bool CQV_TextDecode::IsDecodedAll() const
{
    const Lock lock(m_mutex);
    // A failed read makes both parts count as done, so this can be true for a text that is not
    // complete; HasFailed tells the difference.
    return IsTailDone() && IsHeadDone() && !IsHeadWaiting();
}

bool CQV_TextDecode::HasFailed() const
{
    const Lock lock(m_mutex);
    return m_failed;
}

DWORD CQV_TextDecode::GetFirstLine() const
{
    const Lock lock(m_mutex);
    return m_table.FirstLine();
}

DWORD CQV_TextDecode::GetTotalLineNum() const
{
    const Lock lock(m_mutex);
    return m_table.LineCount();
}

DWORD CQV_TextDecode::GetAbsAddr(DWORD line) const
{
    const Lock lock(m_mutex);
    return m_table.Address(line);
}
