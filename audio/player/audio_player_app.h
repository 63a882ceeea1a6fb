// The music player program. Its command line is the path of a file to play, LAST_ACCESS for the file
// played last, or nothing for the browser alone. A second start hands its file to the running player.
#pragma once

#include <string>

class CQV_AudioPlayerApp {
public:
    /// Runs the whole program and gives its exit code.
    int InitInstance();

private:
    bool Begin();
    void Run();
    /// The file that the browser starts with, from the command line.
    std::u16string StartFile() const;

    std::u16string m_commandLine;
};
