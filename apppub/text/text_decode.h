// Lays a text out into lines: at once as far as a caller needs them, and the rest in the background.
// Any thread may call it.
#pragma once

#include "apppub/text/font.h"
#include "apppub/text/line_breaker.h"
#include "apppub/text/line_table.h"
#include "apppub/text/page_keeping.h"
#include "apppub/text/text_source.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/worker.h"

#include <mutex>

class CQV_TextDecode {
public:
    /// So many lines of the largest font still have a height that fits an int.
    static constexpr DWORD kMostLines = 16'000'000;
    /// A handed-over text is cut there, and a file has at least so many lines.
    static constexpr DWORD kLeastCapacity = 10'000;
    /// A file has room for a line in so many bytes beyond that, up to MaxLineNum.
    static constexpr DWORD kBytesPerLine = 5;

    struct Position {
        DWORD address = 0;
        DWORD line = 0;
    };

    /// Starts the background thread, which waits for Resume.
    [[nodiscard]] bool Init(HWND window, const DECODER_PARAM& param);
    void UnInit();
    bool IsValid() const { return m_window != 0; }

    /// These count from the next Start on.
    void SetFont(BYTE fontSize, std::u16string_view replaced = {});
    void SetReadBlockSize(DWORD units);
    void SetPageKeeping(qv::text::PageKeeping keeping);

    /// Forgets all lines, and begins with the text's first.
    void Start(qv::text::TextSource source, int width);
    /// Begins anew with a line at `shown`, and lays out the lines from `earlier` up to it. False, with nothing
    /// changed, when the text cannot have such a line.
    bool SetListAddr(Position earlier, Position shown);

    /// Goes on until that many lines are known or the text ends.
    void LayOutLines(DWORD count);
    /// Goes on until the line that holds the address is known, and gives it.
    DWORD LayOutTo(DWORD address);
    /// Finishes the lines before a bookmark.
    void LayOutHead();
    /// See LineTable::JoinHead. The display calls it when it can follow a change of numbers.
    int JoinHead();

    void Resume();
    /// When this returns, no block is being laid out.
    void PauseDecoder();
    /// Also false while a whole head waits for JoinHead: until then the lines before the bookmark have no address.
    bool IsDecodedAll() const;
    /// Whether the layout has stopped because the file could not be read.
    bool HasFailed() const;

    DWORD GetFirstLine() const;
    DWORD GetTotalLineNum() const;
    DWORD GetAbsAddr(DWORD line) const;

private:
    using Lock = std::lock_guard<std::mutex>;

    void DecodeInThread();
    bool DecodePartEbook();
    void PostProgress() const;

    // These are called with the lock held. The first two give false when there was nothing more to do.
    bool ExtendTail(DWORD units);
    bool ExtendHead(DWORD units);
    /// `read`, when given, gets the characters read, for Keep.
    std::vector<DWORD> Break(DWORD from, DWORD end, DWORD units, qv::text::Block* read = nullptr);
    qv::text::KeptLines Keep(DWORD from, std::span<const DWORD> ends, qv::text::LineState& state, bool canJoinPrevious,
                             qv::text::Block read = {});
    bool IsTailDone() const;
    bool IsHeadDone() const;
    bool IsHeadWaiting() const;

    HWND m_window = 0;
    DECODER_PARAM m_param{.BlockSize = 16384, .MaxLineNum = kMostLines};

    mutable std::mutex m_mutex;
    qv::OwnedFont m_face;
    CQV_MemHDC m_measuring;
    CQV_Font m_font;
    qv::text::TextSource m_source;
    qv::text::LineTable m_table;
    qv::text::PageKeeping m_keeping;
    /// Whether the last line laid out of each part was blank, or there was none.
    bool m_tailAfterBlank = true;
    bool m_headAfterBlank = true;
    int m_width = 0;
    DWORD m_capacity = kLeastCapacity; ///< lines
    DWORD m_readBlockSize = 2048;
    bool m_paused = true;
    bool m_failed = false;
    qv::Worker m_worker;
};
