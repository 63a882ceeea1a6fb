// The colour-rows game's best scores: the list in its file, entered at the end of a game and shown over
// the game in the games' list of best scores; any key or touch closes it.
#pragma once

#include "games/color_rows/color_rows_ui.h"
#include "platform/window/message.h"

#include <string>

class CQV_ScoreDlg final {
public:
    /// GmColorRowsSet.ini in the games' settings folder.
    static std::u16string ScorePath();
    /// Enters a finished game's score into the file's list; false when the storage did not keep it.
    static bool EnterScore(const COLORROWS_UI& ui, DWORD score);
    /// Shows the list over `parent` until the user closes it.
    static void Show(const COLORROWS_UI& ui, HWND parent);
};
