// The timed lines of an LRC file:
//
//     [offset:500]
//     [00:12.00][01:30.50]A line that is sung twice
#pragma once

#include "platform/binary.h"

struct LineLyric {
    /// In milliseconds, with the offsets applied.
    DWORD time = 0;
    std::u16string text;
};

/// What the file says about itself, before its first timed line.
struct LYRIC_HEADER {
    std::u16string artist;
    std::u16string title;
    std::u16string album;
    std::u16string author;
    std::u16string key;
    /// Every line comes so many milliseconds earlier.
    std::int64_t offset = 0;
};

class CQV_Lyric {
public:
    static constexpr int kNoLine = -1;

    CQV_Lyric();

    /// For files that are not UTF-16.
    void SetCodePage(WORD codePage) { m_codePage = codePage; }
    /// True also for a file without any timed line. The extra offset counts like the file's own.
    bool Load(std::u16string_view path, LONG extraOffset = 0);
    /// The same from the file's bytes.
    void Parse(qv::ByteSpan file, LONG extraOffset = 0);
    void UnLoad() { m_song = {}; }

    bool IsValid() const { return m_song.valid; }
    const LYRIC_HEADER& GetHeader() const { return m_song.header; }
    DWORD GetTotalNum() const { return static_cast<DWORD>(m_song.lines.size()); }
    bool GetItemByID(DWORD index, LineLyric& line) const;
    /// The last line's for an index beyond it.
    DWORD GetTimeByID(DWORD index) const;
    /// The line that is being sung, looking from line `start` on.
    int GetItemIDByTime(DWORD time, DWORD start = 0) const;

private:
    struct Song {
        LYRIC_HEADER header;
        /// By time; equal times keep the order of the file.
        std::vector<LineLyric> lines;
        LONG loadOffset = 0;
        bool inHeader = true;
        bool valid = false;
    };

    template <typename Char, typename Decode>
    void ReadLines(std::basic_string_view<Char> text, std::size_t longestText, Decode decode);
    void AnalyseLine(std::u16string_view line, std::size_t longestText);
    bool CheckTag(std::u16string_view content);
    void Insert(std::int64_t stamp, std::u16string_view text);
    /// The first line from `start` on that comes later.
    std::size_t Find(DWORD time, std::size_t start = 0) const;

    WORD m_codePage;
    Song m_song;
};
