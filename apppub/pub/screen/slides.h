// Transitions between dialogs, between folders and between the pages of a book. All three go
//
//     if (CQV_FolderSlide::Init(window, rect, backward)) {
//         Draw(CQV_FolderSlide::GetHDC());
//         CQV_FolderSlide::ReleaseHdcAndPlay();
//     }
//
// and share their process's one CQV_Slide. Rectangles are on the screen; playing blocks until the end.
#pragma once

#include "core/graphics/slide_types.h"

struct DIALOG_SLIDE_DATA {
    WORD dialogId = 0;
    RECT rect;
    SLIDE_ID slide = SLIDE_TYPE_NONE;
    SLIDE_DIR direction = SLIDE_DIR_NONE;
    WORD speed = 0;
    /// Going back plays the transition backwards.
    bool symmetric = false;
};

/// All programs share one stack of the open dialogs, which tells going in from going back. A null
/// rectangle is the whole screen.
class CQV_DialogSlide {
public:
    static constexpr int kNoTransition = -1;

    /// Records that a dialog opens, or returns to it if it is open. Gives the index of the record that
    /// describes the transition, and with it where in the new picture that starts.
    static int PushDialog(WORD id, const RECT* rect = nullptr, POINT* start = nullptr,
                          DIALOG_SLIDE_DATA* record = nullptr);
    /// The topmost record with that id, or kNoTransition.
    static int FindDialogInStack(WORD id);
    /// Pushes the dialog. False when there is no transition to play.
    [[nodiscard]] static bool Init(HWND window, WORD id, const RECT* rect = nullptr);
    /// Of the new picture.
    static HDC GetHDC();
    static void ReleaseHdcAndPlay(bool unInit = true, int dx = 0, int dy = 0);
    /// Changes the transition of the topmost dialog.
    static bool SetParam(SLIDE_ID slide, SLIDE_DIR direction, WORD speed, bool symmetric);
    /// For all programs.
    static void Disable(bool disable);
    static void UnInit();
};

class CQV_FolderSlide {
public:
    [[nodiscard]] static bool Init(HWND window, const RECT& rect, bool backward);
    static HDC GetHDC() { return CQV_DialogSlide::GetHDC(); }
    static void ReleaseHdcAndPlay() { CQV_DialogSlide::ReleaseHdcAndPlay(); }
};

class CQV_EBookSlide {
public:
    [[nodiscard]] static bool Init(HWND window, const RECT& rect, UINT speed, bool backward);
    static HDC GetHDC() { return CQV_DialogSlide::GetHDC(); }
    static void ReleaseHdcAndPlay() { CQV_DialogSlide::ReleaseHdcAndPlay(); }
};
