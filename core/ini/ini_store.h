// The text of an INI object with its index. The text lies on the heap, or in memory that all processes share.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/ini_index.h"

namespace qv {

/// Lock it around every use of its text, path or index.
class IniStore {
public:
    explicit IniStore(IniIndex::Brackets brackets) : m_brackets(brackets) {}

    /// Drops the own text and follows the slot from now on.
    void Share(SharedIniText& slot, IniFile::Allocate allocate, IniFile::Free free);

    /// Also catches up with what another process has published.
    void lock();
    void unlock();

    /// False, with nothing changed, when the shared memory is exhausted.
    bool Set(std::string text, std::u16string path);
    void Clear();

    bool IsOpen() const { return m_text.data() != nullptr; }
    std::string_view Text() const { return m_text; }
    const std::u16string& Path() const { return m_path; }
    const IniIndex& Index() const { return m_index; }

private:
    void View(std::string_view text, std::u16string path);
    void Publish(char* text, std::size_t size, std::u16string_view path);
    void ViewPublished();

    IniIndex::Brackets m_brackets;
    std::string m_ownText;
    std::string_view m_text;
    std::u16string m_path;
    IniIndex m_index;

    SharedIniText* m_slot = nullptr;
    IniFile::Allocate m_allocate = nullptr;
    IniFile::Free m_free = nullptr;
    std::optional<DWORD> m_seenVersion;
};

} // namespace qv
