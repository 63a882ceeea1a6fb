// Plays a transition on the screen from an old picture to a new one:
//
//     slide.Init(window, width, height);
//     slide.CopyDC(SLIDE_PICTURE_OLD, qv::DisplayDC());
//     Draw(slide.GetHDC(SLIDE_PICTURE_NEW));
//     slide.SetParam(SLIDE_TYPE_PUSH, SLIDE_DIR_FROM_RIGHT, speed);
//     slide.Play();
//     slide.WaitForStop();
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/slide_types.h"
#include "core/util/worker.h"

#include <span>

enum SLIDE_PICTURE { SLIDE_PICTURE_OLD, SLIDE_PICTURE_NEW };

class CQV_Slide {
public:
    static constexpr WORD kNotListed = 0xFFFF;

    ~CQV_Slide() { UnInit(); }

    // Makes the pictures, or keeps them when window and size are the same. The range becomes all of
    // them, at the screen's top left corner.
    [[nodiscard]] bool Init(HWND window, int width, int height, UINT mode = SURFACE_RGB565);
    // Ends a running transition and destroys the pictures.
    void UnInit();

    CQV_DDrawHDC& GetDDrawHDC(SLIDE_PICTURE which) { return m_pictures[which]; }
    HDC GetHDC(SLIDE_PICTURE which) const { return m_pictures[which].GetHdc(); }
    // Fills a picture from (x, y) of a device context.
    bool CopyDC(SLIDE_PICTURE which, HDC from, int x = 0, int y = 0);

    // Speeds 0, 1 and 2 take 150, 200 and 250 ms, and so on. False for an unknown effect, which
    // changes nothing, and for a direction that the effect lacks, for which it takes its first.
    bool SetParam(SLIDE_ID id, SLIDE_DIR direction, int speed);
    // Plays the part of the pictures at (sourceX, sourceY) at (x, y) of the screen. A width or height
    // of 0 is the pictures' own.
    void SetRange(int x, int y, int width = 0, int height = 0, int sourceX = 0, int sourceY = 0);
    void MovePosition(int dx, int dy);

    // Starts the transition on a worker. However it ends, it leaves the new picture on the screen.
    bool Play();
    void WaitForStop(DWORD timeoutMs = qv::kStopTimeoutMs);

    // The transition that looks like this one played backwards.
    static bool GetSymSlideParam(SLIDE_ID id, SLIDE_DIR direction, SLIDE_ID& symId, SLIDE_DIR& symDirection);
    // The effects that users are offered, among which SLIDE_TYPE_RANDOM picks.
    static std::span<const SLIDE_ID> GetSlideIdList();
    // Empty for what is not one of the twelve effects.
    static std::span<const SLIDE_DIR> GetSlideDirList(SLIDE_ID id);
    // The places in those lists, or kNotListed.
    static WORD CheckSlideID(SLIDE_ID id);
    static WORD CheckSlideDir(SLIDE_ID id, SLIDE_DIR direction);

private:
    struct Settings {
        SLIDE_ID id = SLIDE_TYPE_FADE;
        SLIDE_DIR direction = SLIDE_DIR_IN;
        int speed = 0;
        POINT position{};
        RECT source{};
    };

    void PlayFrames(const Settings& settings);

    CQV_DDrawHDC m_pictures[2];
    CQV_DDrawHDC m_frame;
    Settings m_settings;
    qv::Worker m_worker;
};
