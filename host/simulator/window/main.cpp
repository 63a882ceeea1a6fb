// `qvsim start` turns into this program once the device runs: qvscreen HOME SUPERVISOR_ID.
#include "host/simulator/window/host_sound.h"
#include "host/simulator/window/simulator_window.h"
#include "platform/kernel/device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3 || !qv::platform::JoinDevice(argv[1])) {
        std::cerr << "qvscreen: there is no device to show; use qvsim start\n";
        return EXIT_FAILURE;
    }
    const pid_t supervisor = std::atoi(argv[2]);
    try {
        const qv::simulator::HostSound sound;
        // waitpid works only for a child of this process, which the supervisor still is after
        // qvsim start has turned into this program. For any other process it would fail at once,
        // and the window would close. An interrupting signal only makes it wait again.
        qv::simulator::RunWindow({.waitUntilOff = [supervisor] { TEMP_FAILURE_RETRY(waitpid(supervisor, nullptr, 0)); },
                                  .cutPower = qv::platform::PowerOff});
    } catch (const std::exception& error) {
        std::cerr << "qvsim: " << error.what() << "; --headless starts the device without a window\n";
        return EXIT_FAILURE;
    }
}
