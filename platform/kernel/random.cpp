/*
 * Seeds rand when the library is loaded, before main in a program linked with it.
 */
#include "platform/kernel/random.h"

#include <cstdlib>
#include <random>

namespace qv {
namespace {

[[gnu::constructor]] void SeedAtProcessStart()
{
    SeedRandom(std::random_device{}());
}

} // namespace

void SeedRandom(unsigned seed)
{
    const char* fixed = std::getenv("QV_RANDOM_SEED");
    // Text that is not a number gives the seed 0.
    std::srand(fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : seed);
}

} // namespace qv
