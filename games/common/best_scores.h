// A game's list of best scores: one key of numbers, best first, in a settings file that is made when
// it is missing and written only when a new score enters the list.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CQV_Ini;

namespace qv::games {

struct ScoreFile {
    std::u16string path;
    std::string_view section;
    std::string_view key;
    /// Leads the log line when the file cannot be made.
    std::string_view writer = {};
};

/// Opens a game's file of scores, or starts it anew when there is none; false when it is there but the storage
/// cannot read it, which must not be written over with what this game alone knows.
[[nodiscard]] bool OpenOrCreateWhenMissing(CQV_Ini& ini, std::u16string_view path);

/// `places` numbers; those the file lacks, or all when it cannot be read, are 0.
std::vector<DWORD> ReadBestScores(const ScoreFile& file, std::size_t places);

/// Where a score goes: before the first that is smaller, so that an equal one stays ahead of it. None
/// when every entry is at least as large.
std::optional<std::size_t> PlaceOfScore(const std::vector<DWORD>& scores, DWORD score);

enum class ScoreEntry { Entered, NotEntered, Failed };

/// Enters the score; Failed when the file can be neither opened nor made, or not saved.
ScoreEntry EnterScore(const ScoreFile& file, std::size_t places, DWORD score);

} // namespace qv::games
