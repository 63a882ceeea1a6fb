// The paper behind a text: one of the skin's pictures under a wash of colour.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_DDrawHDC;
struct EBOOK_SETTING;

namespace qv::ebook {

/// Covers the target with the chosen picture, turned a quarter where that is asked for or fits better.
/// False, with nothing drawn, when the picture is missing.
bool DrawPaperPicture(CQV_DDrawHDC& target, const EBOOK_SETTING& settings, bool turned);

/// A sample with rounded corners, for previews: the part of the page that lies under `area`.
void DrawSheet(CQV_DDrawHDC& target, const RECT& area, const EBOOK_SETTING& settings);

struct TitlePageText {
    std::u16string_view title;
    /// Set smaller, under the rule.
    std::u16string_view caption;
    /// Of Res_EBook.dll, above the title; 0 for none.
    UINT picture = 0;
};

/// A title set on a sheet as on a book's first page, in the ink of the settings: for a book whose text the
/// preview does not show, or for a folder.
void DrawTitlePage(HDC dc, const RECT& sheet, const TitlePageText& page, const EBOOK_SETTING& settings);

} // namespace qv::ebook
