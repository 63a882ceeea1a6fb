/*
 * Keeps a list of numbers under one key of an ini file. Reading only opens the file and falls back
 * on zeros; entering opens or creates it, finds the new number's place, pushes the rest down and
 * saves. The search relies on the stored numbers running from largest to smallest.
 */
#include "games/common/best_scores.h"

#include "core/ini/ini.h"
#include "core/util/log.h"
#include "platform/kernel/error.h"
#include "platform/storage/file_system.h"

#include <algorithm>

namespace qv::games {

namespace {

/// Reads what the file holds into `scores`; false when it does not open.
bool ReadInto(CQV_Ini& ini, const ScoreFile& file, std::vector<DWORD>& scores)
{
    if (!ini.Open(file.path))
        return false;
    ini.Section(file.section).Optional().Read(file.key, std::span(scores));
    return true;
}

} // namespace

bool OpenOrCreateWhenMissing(CQV_Ini& ini, std::u16string_view path)
{
    if (ini.Open(path))
        return true;
    // A file that is there and was not read, or that the storage cannot even tell is there, keeps its scores.
    const bool missing = GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES
                         && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
    return missing && ini.Create(path);
}

std::vector<DWORD> ReadBestScores(const ScoreFile& file, std::size_t places)
{
    std::vector<DWORD> scores(places, 0);
    CQV_Ini ini;
    ReadInto(ini, file, scores);
    return scores;
}

std::optional<std::size_t> PlaceOfScore(const std::vector<DWORD>& scores, DWORD score)
{
    // The strict comparison lets ties pass: in 90, 50, 50, 10 a score of 50 gets index 3. A score
    // of 0 never finds a place, since no DWORD is below it.
    const auto place = std::ranges::find_if(scores, [score](DWORD entry) { return entry < score; });
    if (place == scores.end())
        return std::nullopt;
    return static_cast<std::size_t>(place - scores.begin());
}

ScoreEntry EnterScore(const ScoreFile& file, std::size_t places, DWORD score)
{
    std::vector<DWORD> scores(places, 0);
    CQV_Ini ini;
    if (!OpenOrCreateWhenMissing(ini, file.path)) {
        Log("%sCan't create %s!\r\n", file.writer, file.path);
        return ScoreEntry::Failed;
    }
    ini.Section(file.section).Optional().Read(file.key, std::span(scores));
    const auto place = PlaceOfScore(scores, score);
    if (!place)
        return ScoreEntry::NotEntered;
    // Inserting and then dropping the last entry keeps the list at `places` numbers: 60 into 80,
    // 40, 0 gives 80, 60, 40.
    scores.insert(scores.begin() + static_cast<std::ptrdiff_t>(*place), score);
    scores.pop_back();
    ini.WriteNumArray(file.section, file.key, scores);
    return ini.Save() ? ScoreEntry::Entered : ScoreEntry::Failed;
}

} // namespace qv::games
