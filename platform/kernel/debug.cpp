#include "platform/kernel/debug.h"

#include <cstdio>

void OutputDebugString(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}
