/*
 * Plays a transition from what is on the screen to a picture that the caller draws. The three Init
 * functions choose the transition's parameters and pass them to Prepare, which copies the screen
 * as the old picture; the caller then draws the new one and plays. For dialogs, the choice depends
 * on a stack in shared memory: an unknown id opens a record, a known one pops those above it.
 * Folders and books leave that stack alone.
 */
#include "apppub/pub/screen/slides.h"

#include "apppub/pub/pub.h"
#include "core/graphics/slide.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/kernel/shared_memory.h"

namespace {

struct DialogStack {
    // The records below `count` are the open dialogs, the first opened at the bottom.
    int count = 0;
    bool disabled = false;
    std::array<DIALOG_SLIDE_DATA, 20> records;
};

DialogStack& Stack()
{
    static auto& stack = qv::Shared<DialogStack>("QV_AppPub.dialogs", qv::SharedLifetime::WhileHeld);
    return stack;
}

CQV_Slide& Slide()
{
    static CQV_Slide slide;
    return slide;
}

WORD Calibrated(UINT speed)
{
    return static_cast<WORD>(g_pCoreUI->SLIDE.SPEED_CLBR + speed);
}

DIALOG_SLIDE_DATA ChosenTransition(WORD id, const RECT& rect)
{
    const auto [slide, direction, speed, symmetric] = g_PubSetting.DIALOG_SLIDE_PARAM;
    return {
        id, rect, static_cast<SLIDE_ID>(slide), static_cast<SLIDE_DIR>(direction), Calibrated(speed), symmetric != 0};
}

/// The pictures cover `area`; the transition plays in its own rectangle, from `start` within them.
bool Prepare(HWND window, const RECT& area, const DIALOG_SLIDE_DATA& transition, POINT start = {})
{
    // SLIDE_TYPE_RANDOM is tested by itself because it need not lie below SLIDE_TYPE_COUNT.
    const bool known = transition.slide < SLIDE_TYPE_COUNT || transition.slide == SLIDE_TYPE_RANDOM;
    if (window == 0 || !known || !Slide().Init(window, area.Width(), area.Height(), SURFACE_RGB565_NVT))
        return false;
    const RECT& range = transition.rect;
    // The old picture is taken from the display, so this must run before the caller shows anything
    // new.
    Slide().CopyDC(SLIDE_PICTURE_OLD, qv::DisplayDC(), area.left, area.top);
    Slide().SetParam(transition.slide, transition.direction, transition.speed);
    Slide().SetRange(range.left, range.top, range.Width(), range.Height(), start.x, start.y);
    return true;
}

int Open(WORD id, const RECT& rect)
{
    DialogStack& stack = Stack();
    // With 20 dialogs open, a further one is not recorded and gets no transition.
    if (stack.count == std::ssize(stack.records)) {
        qv::Log("DialogSlideInit::DialogStack overflowed, maximum number is: %d!\r\n", stack.records.size());
        return CQV_DialogSlide::kNoTransition;
    }
    const int index = stack.count++;
    qv::Log("DialogSlideInit:: New dialog %d pushed, Current dlg num: %d!\r\n", id, stack.count);
    stack.records[index] = ChosenTransition(id, rect);
    // The first dialog is recorded but has nothing to come from, hence no transition.
    return index > 0 ? index : CQV_DialogSlide::kNoTransition;
}

/// The record just above the dialog stays readable, and describes the way back.
int ReturnTo(int index)
{
    DialogStack& stack = Stack();
    // How many dialogs are being left; 0 means that the dialog is already on top and nothing
    // plays.
    const int above = stack.count - 1 - index;
    for (; stack.count > index + 1; --stack.count)
        qv::Log("DialogSlideInit:: Dialog %d poped, Current dlg num: %d!\r\n", stack.records[stack.count - 1].dialogId,
                stack.count - 1);
    if (above == 0)
        return CQV_DialogSlide::kNoTransition;

    // Popping only lowers `count`, so this record is intact until the next Open overwrites it.
    // After leaving several dialogs at once, the way back covers the rectangle of the one returned
    // to; after leaving one, it keeps that one's own.
    DIALOG_SLIDE_DATA& left = stack.records[index + 1];
    if (above > 1)
        left.rect = stack.records[index].rect;
    if (left.symmetric)
        CQV_Slide::GetSymSlideParam(left.slide, left.direction, left.slide, left.direction);
    return index + 1;
}

} // namespace

int CQV_DialogSlide::FindDialogInStack(WORD id)
{
    int index = Stack().count - 1;
    while (index >= 0 && Stack().records[index].dialogId != id)
        --index;
    return index;
}

// When there is no transition, `start` and `record` are left untouched.
int CQV_DialogSlide::PushDialog(WORD id, const RECT* rect, POINT* start, DIALOG_SLIDE_DATA* record)
{
    const RECT area = rect ? *rect : g_PubUI.LCD.RECT;
    const int known = FindDialogInStack(id);
    const int index = known == kNoTransition ? Open(id, area) : ReturnTo(known);
    if (index == kNoTransition)
        return index;
    // On opening, both rectangles are the same and this is (0, 0). On going back from a panel at
    // (100, 50) to a full screen it is (100, 50).
    if (start)
        *start = Stack().records[index].rect.TopLeft() - area.TopLeft();
    if (record)
        *record = Stack().records[index];
    return index;
}

bool CQV_DialogSlide::Init(HWND window, WORD id, const RECT* rect)
{
    POINT start;
    DIALOG_SLIDE_DATA transition;
    // PushDialog comes first in the condition so that the stack stays right even while transitions
    // are disabled.
    return PushDialog(id, rect, &start, &transition) != kNoTransition && !Stack().disabled
           && Prepare(window, rect ? *rect : g_PubUI.LCD.RECT, transition, start);
}

HDC CQV_DialogSlide::GetHDC()
{
    return Slide().GetHDC(SLIDE_PICTURE_NEW);
}

void CQV_DialogSlide::ReleaseHdcAndPlay(bool unInit, int dx, int dy)
{
    Slide().MovePosition(dx, dy);
    Slide().Play();
    // The pictures must last until playing ends, so the wait precedes UnInit. A caller that passes
    // false for `unInit` has to call UnInit later.
    Slide().WaitForStop();
    if (unInit)
        UnInit();
}

bool CQV_DialogSlide::SetParam(SLIDE_ID slide, SLIDE_DIR direction, WORD speed, bool symmetric)
{
    if (Stack().count == 0)
        return false;
    // The record is changed as well as the slide, so that leaving this dialog later reverses the
    // new transition.
    DIALOG_SLIDE_DATA& top = Stack().records[Stack().count - 1];
    top = {top.dialogId, top.rect, slide, direction, Calibrated(speed), symmetric};
    Slide().SetParam(slide, direction, top.speed);
    return true;
}

void CQV_DialogSlide::Disable(bool disable)
{
    Stack().disabled = disable;
}

void CQV_DialogSlide::UnInit()
{
    Slide().UnInit();
}

bool CQV_FolderSlide::Init(HWND window, const RECT& rect, bool backward)
{
    // Speed comes from the dialogs' setting; the folders have only a slide and a direction of
    // their own, the latter indexed by 0 for forward and 1 for backward.
    DIALOG_SLIDE_DATA transition = ChosenTransition(0, rect);
    transition.slide = static_cast<SLIDE_ID>(g_PubSetting.FOLDER_SLIDE_ID);
    transition.direction = static_cast<SLIDE_DIR>(g_PubSetting.FOLDER_SLIDE_DIR[backward]);
    return Prepare(window, rect, transition);
}

bool CQV_EBookSlide::Init(HWND window, const RECT& rect, UINT speed, bool backward)
{
    const SLIDE_DIR direction = backward ? SLIDE_DIR_FROM_TOP : SLIDE_DIR_FROM_BOTTOM;
    return Prepare(window, rect,
                   {.rect = rect, .slide = SLIDE_TYPE_PUSH, .direction = direction, .speed = Calibrated(speed)});
}
