// The entry of the application library. A program's main makes one of these before anything else:
//
//     const qv::AppPubLibrary library;
//     if (!library)
//         return EXIT_FAILURE;
//
// The first process reads the configuration into the shared records, later ones find them filled,
// and the last one to leave frees what they hold.
#pragma once

namespace qv {

class AppPubLibrary {
public:
    AppPubLibrary();
    AppPubLibrary(const AppPubLibrary&) = delete;
    AppPubLibrary& operator=(const AppPubLibrary&) = delete;
    ~AppPubLibrary();

    /// False when the system's files are too damaged to start from. The launcher has then been
    /// asked to restore them, and the program must end.
    explicit operator bool() const { return m_attached; }

private:
    bool m_attached = false;
};

} // namespace qv
