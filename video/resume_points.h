// Where the user left each video of a folder, in the hidden file vdobookmark.qvf beside them: one
// section <name> per video with its position, POS=milliseconds. Only videos left in the middle have
// one, since the entry of a file is taken out when the file starts.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>

class CQV_FileManage;
class CQV_Ini;

namespace qv::video {

class ResumePoints {
public:
    static constexpr std::u16string_view kFileName = u"vdobookmark.qvf";
    /// What the file's section names stand in.
    static constexpr std::string_view kBrackets = "<>";
    /// A file with more sections than this is pruned to the videos of the list.
    static constexpr int kMostSections = 999;
    static constexpr int kMostKeptByPruning = 499;

    /// The list of the folder, with folders first; an index counts over both.
    explicit ResumePoints(const CQV_FileManage& list) : m_list(list) {}

    /// Positions near either end are not worth a question.
    static bool IsWorthKeeping(DWORD position, DWORD duration, DWORD threshold);
    /// The file name in the default code page, cut at a character to fit the section names' limit.
    static std::string SectionName(std::u16string_view fileName);

    /// 0 when nothing is stored or resume points are off. Removing it saves the file at once.
    DWORD GetBookMark(int index, bool remove) const;
    /// True when the position was written, false when the storage did not keep it, and nothing when there
    /// was nothing to keep (resume points off, or a position near either end).
    std::optional<bool> SaveBookMark(int index, DWORD position, DWORD duration) const;

private:
    std::u16string Path() const;
    /// Writes anew only what belongs to the videos that the folder still holds.
    bool ClearUpBookMark(const std::u16string& path, const CQV_Ini& old) const;

    const CQV_FileManage& m_list;
};

} // namespace qv::video
