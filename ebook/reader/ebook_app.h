// The reader program. Its command line is the path of a book to open, LAST_ACCESS for the book read
// last, NOTEBOOK to run as the notebook, or nothing for the list of books.
#pragma once

#include "platform/kernel/handle.h"

#include <string>

enum REOPEN_STATE : WORD { REOPEN_NONE, REOPEN_ASKED, REOPEN_UNDER_WAY };

/// Whether the list is to open the last book by itself.
inline REOPEN_STATE g_ReopenLast = REOPEN_NONE;

class CQV_EBookApp {
public:
    /// Runs the whole program and gives its exit code.
    int InitInstance();

private:
    bool Begin();
    void Run();
    void RunBook();
    void RunList();

    qv::UniqueHandle m_single;
    std::u16string m_commandLine;
};
