/*
 * Hands the arguments after the program's name to RunCommand, as an outside operator.
 */
#include "host/simulator/command_line.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace qv::simulator;
    return RunCommand({argv + 1, argv + argc}, Operator::Place::Outside, std::cout, std::cerr);
}
