// The travel guide: provinces, the cities of a province, a city's sights and the description of a sight.
#pragma once

#include "reference/browser/ref_list_dlg.h"

namespace qv::reference {

extern const BookSchema kTravelSchema;
extern const BookProgram kTravel;

} // namespace qv::reference
