// The entities that XML and XHTML documents may use without declaring them.
#pragma once

#include <string_view>

namespace qv::xml {

/// What "amp" or "eacute" stands for; 0 for an unknown name.
char16_t NamedCharacter(std::string_view name);

} // namespace qv::xml
