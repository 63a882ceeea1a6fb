// The core library's shared section: one record of each kind for all processes.
#pragma once

#include "platform/kernel/shared_memory.h"

namespace qv {

/// The record lives as long as any program has the library. It names its block with a member kSharedName.
template <typename Record>
Record& CoreShared()
{
    static Record& record = Shared<Record>(Record::kSharedName, SharedLifetime::WhileHeld);
    return record;
}

} // namespace qv
