// The simulator's commands, as the program qvsim and the tests' fixture give them.
#pragma once

#include "host/simulator/operator.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qv::simulator {

/// Gives the exit code: 0, 1 for a refusal or a time-out, 2 for bad usage. From outside, the command
/// acts on the device of its home, once in a process; from inside, on this process's own.
int RunCommand(std::vector<std::string> arguments, Operator::Place place, std::ostream& out, std::ostream& errors);

} // namespace qv::simulator
