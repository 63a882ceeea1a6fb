// Opening a book in the screen that suits it.
#pragma once

#include "ebook/lib/ebook_mark.h"

class CQV_EPubBook;
class CQV_FileManage;

namespace qv::ebook {

/// What a text screen is to show: a file of the list, or a chapter of an unpacked book.
struct TextSource {
    /// A bookmark may lead the screen to another folder, which it then loads into this list.
    CQV_FileManage& files;
    /// In the list, or the chapter.
    int index = 0;
    CQV_EPubBook* book = nullptr;
    /// Where in the chapter to begin.
    EBOOK_MARK_RECORD mark;
};

struct ReadingResult {
    /// The file or chapter that was shown last.
    int index = 0;
    /// The font, the colours or the code page have changed.
    bool settingsChanged = false;
};

/// Runs the text screen of the skin's style.
ReadingResult ShowText(const TextSource& source, HWND parent);

/// Runs the screen for that kind of file.
ReadingResult ShowBook(CQV_FileManage& files, int index, HWND parent);

/// Whether the text screens can show that entry of the list.
bool IsTextFile(const CQV_FileManage& files, int index);

/// Fills the list with a folder's books, or in the notebook with its notes.
void LoadBookFolder(CQV_FileManage& files, std::u16string_view dir, bool toUserDir);

} // namespace qv::ebook
