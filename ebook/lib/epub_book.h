// An EPUB book that has been unpacked into a folder: its chapters, and the text of one of them at a time.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CQV_XMLElement;

class CQV_EPubBook {
public:
    /// `rootDir` is the unpacked tree and ends with a separator; `epubPath` is the file that it came from.
    /// No chapter gives more than `dispLen` - 1 characters.
    [[nodiscard]] bool Init(std::u16string_view rootDir, std::u16string_view epubPath, std::size_t dispLen);
    void UnInit() { *this = {}; }
    bool IsValid() const { return m_valid; }

    UINT GetTotal() const { return static_cast<UINT>(m_listItem.size()); }
    /// The name for a list of chapters: the guide's title, else the file that the href leads to. Empty for a chapter
    /// that is not there.
    std::u16string GetListByID(UINT id) const;
    /// The href, as the book has it.
    std::string GetFilePathByID(UINT id) const;

    /// Makes the chapter's first `len` - 1 characters, at least, the display text.
    bool GetFileDataWithLen(UINT id, std::size_t len);
    /// Valid until another chapter is asked for.
    const std::u16string& GetDispData() const { return m_text; }
    /// [begin, end) of each heading's characters in the display text, in order.
    const std::vector<std::pair<DWORD, DWORD>>& GetDispHeadings() const { return m_headings; }
    /// The title element of that chapter; may be empty.
    const std::u16string& GetTitle() const { return m_title; }

    const std::u16string& GetEpubFilePath() const { return m_epubPath; }
    /// The folder of the package document, to which the hrefs are relative.
    const std::u16string& GetFileRoot() const { return m_contentDir; }

    /// The body text of any XHTML or XML file, at most `len` - 1 characters. When `title` is asked for and the file
    /// has no title element the result is false, although `out` holds the text.
    static bool GetFileDataBytePath(std::u16string_view path, std::u16string& out, std::size_t len,
                                    std::u16string* title = nullptr,
                                    std::vector<std::pair<DWORD, DWORD>>* headings = nullptr);

private:
    struct Chapter {
        std::string href;
        std::string title;
    };

    bool IsEpub() const;
    std::optional<std::u16string> GetRootPath() const;
    bool GetList(std::u16string_view packagePath);
    bool GetListData(const CQV_XMLElement& package);

    bool m_valid = false;
    std::u16string m_rootDir;
    std::u16string m_epubPath;
    std::u16string m_contentDir;
    std::vector<Chapter> m_listItem;
    /// Whether the hrefs may be UTF-8.
    bool m_utf8Package = true;

    std::size_t m_dispLen = 0;
    std::u16string m_text;
    std::vector<std::pair<DWORD, DWORD>> m_headings;
    std::u16string m_title;
    /// The chapter of which m_text is the whole text.
    std::optional<UINT> m_cachedChapter;
};
