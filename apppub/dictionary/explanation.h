// An explanation as it is stored, in code page 936: plain text, or
//
//     @#<phonetic symbols>\<line>\<line>...
#pragma once

#include "apppub/dictionary/edict.h"

namespace qv {

/// Keeps at most 128 symbols and 512 characters of text.
EDICT_EXPLANATION ParseExplanation(std::string_view stored);

/// Whether the text after a "<" goes on as a link does: a href=
bool IsUrl(std::u16string_view tag);
/// An explanation in markup as plain text: it begins on a new line, has a line end for each "\n", and stops at a link.
std::u16string GetDispContent(std::u16string_view markup);

} // namespace qv
