// An explanation as it is stored, in code page 936: plain text, or
//
//     @#<phonetic symbols>\<line>\<line>...
#pragma once

#include "apppub/dictionary/edict.h"

namespace qv {

/// Keeps at most 128 symbols and 512 characters of text.
EDICT_EXPLANATION ParseExplanation(std::string_view stored);

} // namespace qv
