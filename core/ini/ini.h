// INI files, held whole in memory: CQV_Ini for byte text and CQV_IniW for UTF-16 text.
//
//     ; a comment is a line of its own
//     [SECTION]
//     KEY=text to the end of the line, blanks and all
//     KEY = 1, 2, 3
//
// Names are compared with their letter case, and of two equal names the first holds. Reads leave their
// target alone when the key is missing, and log a warning. Writes change the text in memory only, and
// keep its comments and order. Any number of threads may read at once.
#pragma once

#include "core/ini/ini_section.h"
#include "platform/kernel/shared_sync.h"

#include <memory>
#include <span>

namespace qv {

/// The place in shared memory where one INI text is published for all processes.
struct SharedIniText {
    SharedMutex mutex;
    char* text = nullptr;
    std::size_t size = 0;
    FixedPath path;
    DWORD version = 0;
};

class IniStore;

class IniFile {
public:
    using Allocate = void* (*)(std::size_t size);
    using Free = void (*)(void* block);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    /// Reads the whole file. After a failure nothing is open.
    bool Open(std::u16string_view path);
    /// Starts an empty text for the path, whose folder must exist. The disk is not touched: Save makes
    /// the file, and an existing one keeps its contents until then.
    [[nodiscard]] bool Create(std::u16string_view path);
    /// Takes the contents of a file from memory.
    bool Load(std::span<const BYTE> contents);
    /// Replaces the file (its own by default) in one step: a power cut leaves the old or the new one.
    bool Save(std::u16string_view path = {}) const;
    void Close();

    /// From now on the text lies in memory from `allocate` and is published in `slot`. Every object that is
    /// tied to the same slot, in any process, follows Open and Close; destruction leaves the text there.
    void SetMemoryFunc(SharedIniText& slot, Allocate allocate, Free free);

    bool IsValid() const;
    std::u16string GetIniPath() const;

    /// The number of sections.
    int GetIndexNum() const;
    /// The position of a section; negative when it is missing.
    int FindIndex(std::string_view section) const;
    /// The section names, in the order of the file.
    std::vector<std::string> GetIndexNames() const;
    /// Removes a section with its keys; false when it is missing.
    bool DeleteIndex(std::string_view section);

    IniSection Section(std::string_view name) const { return {*this, name}; }

    // Short forms for a single key.

    template <IniNumber T>
    bool ReadNum(std::string_view section, std::string_view key, T& value) const
    {
        return Section(section).Read(key, value);
    }
    template <IniNumber T>
    bool ReadNumNoWarning(std::string_view section, std::string_view key, T& value) const
    {
        return Section(section).Optional().Read(key, value);
    }
    template <IniNumberArray Array>
    std::size_t ReadNumArray(std::string_view section, std::string_view key, Array&& array) const
    {
        return Section(section).Read(key, array);
    }
    template <IniNumberArray Array>
    std::size_t ReadNumList(std::string_view section, std::string_view key, Array&& list) const
    {
        return Section(section).ReadList(key, list);
    }
    bool ReadSize(std::string_view section, std::string_view key, QV_SIZE& size) const;
    bool ReadPos(std::string_view section, std::string_view key, QV_POS& position) const;
    bool ReadRect(std::string_view section, std::string_view key, QV_RECT& rect) const;
    bool ReadMatrix(std::string_view section, std::string_view key, QV_MATRIX& matrix) const;
    bool ReadColor(std::string_view section, std::string_view key, COLORREF& color) const;
    bool ReadTxtParam(std::string_view section, std::string_view key, QV_TXT_PARAM& style) const;
    /// Empty when the key is missing.
    std::u16string ReadText(std::string_view section, std::string_view key, UINT codePage = kSystemCodePage) const;

    // A write replaces the value, or adds the key to its section, or adds the section. Names that could not be
    // read back are refused, and line breaks in a text become blanks.

    /// One or more numbers, separated by commas.
    template <IniNumber... T>
    bool WriteNum(std::string_view section, std::string_view key, T... values)
    {
        const std::int64_t numbers[] = {AsWritten(values)...};
        return WriteNumbers(section, key, numbers);
    }
    template <IniNumberArray Array>
    bool WriteNumArray(std::string_view section, std::string_view key, const Array& array)
    {
        std::vector<std::int64_t> numbers;
        numbers.reserve(std::span(array).size());
        for (const auto value : array)
            numbers.push_back(AsWritten(value));
        return WriteNumbers(section, key, numbers);
    }
    bool WriteText(std::string_view section, std::string_view key, std::u16string_view text,
                   UINT codePage = kSystemCodePage);
    /// The bytes as they are; UTF-8 for a UTF-16 file.
    bool WriteText(std::string_view section, std::string_view key, std::string_view text);

protected:
    enum class Encoding { Bytes, Utf16 };

    IniFile(Encoding encoding, std::string_view brackets);
    ~IniFile();

private:
    friend class IniSection;

    /// Files hold 32-bit words as signed numbers.
    template <IniNumber T>
    static std::int64_t AsWritten(T value)
    {
        return sizeof(T) == sizeof(LONG) ? static_cast<LONG>(value) : static_cast<std::int64_t>(value);
    }

    bool Load(std::span<const BYTE> contents, std::u16string_view path);
    bool WriteNumbers(std::string_view section, std::string_view key, std::span<const std::int64_t> numbers);
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::u16string Decode(std::string_view value, UINT codePage) const;

    Encoding m_encoding;
    std::unique_ptr<IniStore> m_store;
};

} // namespace qv

/// An INI file of byte text: configuration, layouts, settings, bookmarks.
class CQV_Ini : public qv::IniFile {
public:
    /// `brackets` are the two characters around a section name.
    CQV_Ini(std::string_view brackets = "[]") : IniFile(Encoding::Bytes, brackets) {}
};

/// An INI file of UTF-16 text: languages and install descriptors. Its names are given as UTF-8.
class CQV_IniW : public qv::IniFile {
public:
    CQV_IniW(std::string_view brackets = "[]") : IniFile(Encoding::Utf16, brackets) {}
};
