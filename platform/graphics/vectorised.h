// For the innermost loops over pixels.
#pragma once

// Marks a loop that is written for the compiler to vectorise. Where the processor family has wider
// registers than its baseline, copies are built for them, and one is chosen when the library loads.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define QV_VECTORISED [[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#else
#define QV_VECTORISED
#endif
