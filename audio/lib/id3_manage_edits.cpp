// Play lists, and deleting and renaming songs.
#include "audio/lib/id3_manage.h"

#include "platform/storage/file_system.h"

#include <algorithm>

std::vector<DWORD>* CQV_ID3Manage::FindPlayList(std::u16string_view name)
{
    // The map compares with std::less<>, so a string view finds its entry without a string being
    // built. The pointer stays good while other lists come and go, until its own entry is erased.
    const auto entry = m_catalogue.m_PlayList.find(name);
    return entry == m_catalogue.m_PlayList.end() ? nullptr : &entry->second;
}

bool CQV_ID3Manage::PlayListCreate(std::u16string_view name)
{
    // An existing list of that name is left as it is, and the result is then false.
    return m_catalogue.m_PlayList.try_emplace(std::u16string(name)).second;
}

bool CQV_ID3Manage::PlayListDelete(std::u16string_view name)
{
    return m_catalogue.m_PlayList.erase(std::u16string(name)) != 0;
}

bool CQV_ID3Manage::PlayListAddFile(std::u16string_view name, DWORD fileIndex)
{
    std::vector<DWORD>* list = FindPlayList(name);
    // The index must be below the number of files, the rule that every list in the catalogue
    // keeps.
    if (!list || list->size() >= MusicCatalogue::kMostFilesEach || fileIndex >= GetCount())
        return false;
    if (std::ranges::count(*list, fileIndex) == 0)
        list->push_back(fileIndex);
    return true;
}

bool CQV_ID3Manage::PlayListDelFile(std::u16string_view name, DWORD position)
{
    std::vector<DWORD>* list = FindPlayList(name);
    if (!list || position >= list->size())
        return false;
    // Later positions move down by one, so a caller that deletes several should go from the
    // highest to the lowest.
    list->erase(list->begin() + position);
    return true;
}

bool CQV_ID3Manage::PlayListClearFiles(std::u16string_view name)
{
    std::vector<DWORD>* list = FindPlayList(name);
    if (list)
        list->clear();
    return list != nullptr;
}

bool CQV_ID3Manage::PlayListClear()
{
    m_catalogue.m_PlayList.clear();
    return true;
}

bool CQV_ID3Manage::FileDelete(std::u16string_view path)
{
    const int index = GetFileIndexInTotalFileList(path);
    // An unlisted path never reaches the disk, and a failed deletion leaves the library untouched.
    if (index == kNotListed || !DeleteFile(path))
        return false;
    // One flag for each file: with three files and index 1, the flags are true, false, true.
    std::vector<bool> kept(GetCount(), true);
    kept[index] = false;
    UpdateMusicLBWithFileDel(kept);
    return true;
}

bool CQV_ID3Manage::FileRename(std::u16string_view oldPath, std::u16string_view newPath)
{
    if (!MoveFile(oldPath, newPath))
        return false;
    // The result is not passed on: renaming a file that is not listed still succeeds on the disk.
    UpdateMusicLBWithFileRename(oldPath, newPath);
    return true;
}

bool CQV_ID3Manage::UpdateMusicLBWithFileRename(std::u16string_view oldPath, std::u16string_view newPath)
{
    // Play lists and tags hold the file's index, which stays.
    const int index = GetFileIndexInTotalFileList(oldPath);
    if (index == kNotListed)
        return false;
    m_catalogue.m_TotalFileList[index] = newPath;
    return true;
}
