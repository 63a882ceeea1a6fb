#include "core/state/check_code.h"

#include "package/check_code.h"

namespace {

thread_local DWORD t_startValue = 0;

} // namespace

void Core_SetCheckCodeOffset(DWORD startValue)
{
    t_startValue = startValue;
}

void Core_GetCheckCode(DWORD& code, std::span<const BYTE> block)
{
    code = qv::package::FoldCheckCode(code, block, t_startValue);
}
