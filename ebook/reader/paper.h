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

/// A book's title set on a sheet as on its first page, in the ink of the settings: for a book whose
/// text the preview does not show.
void DrawTitlePage(HDC dc, const RECT& sheet, std::u16string_view title, const EBOOK_SETTING& settings);

} // namespace qv::ebook
