// Contiguous memory for large buffers such as pixels and line tables. Other processes can reach it
// by its physical address.
#pragma once

#include <cstddef>

// Null when memory is exhausted.
void* Core_NvtAllocate(std::size_t size);
void Core_NvtFree(void* memory);
