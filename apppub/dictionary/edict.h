// The word dictionary. Its words are held in memory, sorted and numbered; an explanation is read
// from disk when it is asked for. device/generate.py describes the three files.
#pragma once

#include "platform/storage/file.h"

#include <array>

enum EDICT_TYPE { EDICT_TYPE_EC };

struct EDICT_EXPLANATION {
    /// Stands in the text, on a line of its own, where the phonetic symbols belong.
    static constexpr WCHAR kPhoneticMark = 0xFFFE;

    /// Follows the word directly. Its lines are parted by CR.
    std::u16string text;
    /// As the characters of the phonetic image font.
    std::u16string phonetic;
};

class CQV_EDict {
public:
    static constexpr DWORD kNoWord = 0xFFFFFFFF;
    static constexpr std::size_t kLongestWord = 127;

    /// Opens the system's dictionary, unless one is open. Missing and damaged files are logged.
    [[nodiscard]] bool Init(EDICT_TYPE type = EDICT_TYPE_EC);
    /// The same for the files in a folder, which ends with a backslash.
    bool Open(std::u16string_view folder);
    void UnInit() { *this = {}; }

    bool IsValid() const { return m_explanations.IsOpen(); }
    EDICT_TYPE GetDictType() const { return m_type; }
    DWORD GetWordTotal() const { return m_wordStarts.empty() ? 0 : static_cast<DWORD>(m_wordStarts.size() - 1); }

    /// The number of the word, in any case and without the blanks around it; else of the one that would
    /// follow it, or of the last. kNoWord when it does not begin with a letter from a to z.
    DWORD FindWordIndex(std::u16string_view word) const;
    // Nothing for a number past the last, and for a damaged entry.
    std::optional<std::u16string> GetWordByIdx(DWORD number) const;
    std::optional<EDICT_EXPLANATION> GetExplainByIdx(DWORD number) const;

private:
    static constexpr std::size_t kLetters = 26;

    bool LoadInfo(const qv::File& file, std::size_t& wordCount);
    bool LoadWords(const qv::File& file, std::size_t wordCount);
    std::string_view WordBytes(DWORD number) const;
    /// The first number of that range whose word does not come before this one.
    DWORD GetWordFirstIdx(std::string_view word, DWORD first, DWORD end) const;

    EDICT_TYPE m_type = EDICT_TYPE_EC;
    /// The number of each letter's first word, and the end of the last letter's.
    std::array<DWORD, kLetters + 1> m_letterStarts{};
    /// Where each word begins in m_words, and where the last one ends.
    std::vector<DWORD> m_wordStarts;
    std::string m_words;
    qv::File m_explanations;
};
