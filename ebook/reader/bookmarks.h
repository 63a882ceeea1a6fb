// Where reading positions are kept. EBOOK.BOOKMARK_FLAG chooses between a file in each folder of books,
// with slots for every book, and one row of slots for all books in the settings file.
#pragma once

#include "ebook/lib/ebook_mark.h"

#include <optional>
#include <string>
#include <vector>

/// Makes the folder's empty, hidden bookmark file.
bool EBook_CreateBookMark(std::u16string_view dir);

namespace qv::ebook {

bool UsesCentralStore();
/// 0 means that there are no bookmarks at all.
int BookmarkSlotCount();
/// "Bookmark 3"; for 0, the name of the automatic one.
std::u16string BookmarkTitle(int number);

// ---- The folders' files. `book` is a full path.

/// The text screens keep the place where a book was left in this slot.
inline constexpr int kAutoSlot = 0;

std::optional<EBOOK_MARK_RECORD> ReadFolderMark(std::u16string_view book, int slot);
/// Makes the file if it is missing.
bool SaveFolderMark(std::u16string_view book, int slot, const EBOOK_MARK_RECORD& mark);
/// Drops the books that have left the folder, once the file has grown enough for that to pay.
void CleanFolderMarks(std::u16string_view dir);

// ---- The settings file. Its slots count from 1.

struct CentralMark {
    int slot = 0;
    /// The file's name, behind the page's number where the device is set up for that.
    std::u16string title;
    std::u16string book;
    EBOOK_MARK_RECORD mark;
};

/// The slots that are in use, in order.
std::vector<CentralMark> ListCentralMarks();
bool SaveCentralMark(std::u16string_view book, int slot, DWORD page, const EBOOK_MARK_RECORD& mark);

} // namespace qv::ebook
