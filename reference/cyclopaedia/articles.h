// The encyclopedia: topics, the articles of a topic and the text of an article.
#pragma once

#include "reference/browser/ref_list_dlg.h"

namespace qv::reference {

extern const BookSchema kArticleSchema;
extern const BookProgram kCyclopaedia;
/// The icon bar has room for three of the buttons.
inline constexpr BYTE kCyclopaediaIcons = 3;

} // namespace qv::reference
