// The seed of rand(). Every process starts with one of its own, unless the environment variable
// QV_RANDOM_SEED (which programs inherit from the simulator) fixes it.
#pragma once

namespace qv {

/// srand, except that a fixed seed wins.
void SeedRandom(unsigned seed);

} // namespace qv
