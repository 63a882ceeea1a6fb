// A reading position, and the file in a folder of books that keeps such positions by book and slot:
//
//     <tale.txt>
//     0=4096,80,5120,100,90000,8,0,3
#pragma once

#include "platform/types.h"

#include <array>
#include <string>
#include <string_view>

/// The eight words of a position, in the order in which they are stored. An address counts bytes in a
/// plain-text file and characters in any other text. A PDF book has its page as address and line.
struct EBOOK_MARK_RECORD {
    using Words = std::array<DWORD, 8>;

    DWORD blockAddress = 0; ///< Where line breaking starts, some lines before the page.
    DWORD blockLine = 0;
    DWORD address = 0; ///< The first line of the page.
    DWORD line = 0;
    DWORD textSize = 0;
    DWORD fontSize = 0;
    DWORD rotated = 0; ///< 1 when the screen was turned against its default.
    DWORD index = 0;   ///< The chapter of an EPUB book, else the book's place in its folder.

    Words ToWords() const { return {blockAddress, blockLine, address, line, textSize, fontSize, rotated, index}; }
    static EBOOK_MARK_RECORD FromWords(const Words& w) { return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]}; }

    bool operator==(const EBOOK_MARK_RECORD&) const = default;
};

/// `dir` is the books' folder and ends with a separator; `book` is a file name.
class CQV_EBookMark {
public:
    static constexpr std::u16string_view kFileName = u"ebkbookmark.qvf";
    /// For CQV_Ini.
    static constexpr std::string_view kBrackets = "<>";
    /// The section of the file that holds a book's slots.
    static std::string SectionName(std::u16string_view book);

    /// The start of the text of that chapter or book.
    void Init(DWORD index = 0) { m_record = {.index = index}; }

    const EBOOK_MARK_RECORD& GetBookMark() const { return m_record; }
    void SetBookMark(const EBOOK_MARK_RECORD& record) { m_record = record; }

    /// Whether there is nothing to return to: the position is the start of the text or contradicts itself.
    bool IsError(bool checkLength) const;

    /// Fails when the folder has no bookmark file; it never makes one.
    bool SaveBookMark(std::u16string_view dir, std::u16string_view book, int slot) const;
    /// A failure leaves the record zero. `remove` then deletes all of the book's slots.
    bool ReadBookMark(std::u16string_view dir, std::u16string_view book, int slot, bool remove = false);
    /// Whether the file holds so many books that those which are gone are worth dropping.
    static bool IsNeedClean(std::u16string_view dir);

private:
    EBOOK_MARK_RECORD m_record;
};
