// The poems: eras, the poets of an era, a poet's poems and the text of a poem with its notes.
#pragma once

#include "reference/browser/ref_list_dlg.h"

namespace qv::reference {

extern const BookSchema kPoemSchema;
extern const BookProgram kPoems;

} // namespace qv::reference
