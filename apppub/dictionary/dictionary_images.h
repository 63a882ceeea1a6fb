// The pictures of the explanation dialog in the public image library.
#pragma once

#include "platform/types.h"

#include <string_view>

/// A glyph for each of kPhoneticCharacters, side by side.
inline constexpr UINT IDB_DICT_PHONETICS = 4701;
inline constexpr std::u16string_view kPhoneticCharacters = u"[]:',0123456789/gabdefhijklmnpqrstuvwz";

inline constexpr UINT IDB_DICT_PREV = 4711;
inline constexpr UINT IDB_DICT_PREV_PRESSED = 4712;
inline constexpr UINT IDB_DICT_NEXT = 4714;
inline constexpr UINT IDB_DICT_NEXT_PRESSED = 4715;
