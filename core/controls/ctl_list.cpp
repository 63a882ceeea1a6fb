/*
 * Moves the focus through a list of controls and offers them messages in list order. Nothing is
 * remembered between calls: the focused index is read from the controls themselves.
 * CTLLST_MoveFocus joins the others together: it finds the focused control, searches for the next
 * one that can take the focus, and has CTLLST_ChangeFocus take it from the one and give it to the
 * other.
 */
#include "core/controls/ctl.h"

#include "core/util/log.h"
#include "platform/window/message.h"

namespace {

bool TakesFocus(const CQV_CtnControl* control)
{
    return control && control->IsValid() && !control->IsFocusDisabled();
}

} // namespace

int CTLLST_ChangeFocus(int oldIndex, int newIndex, const qv::ControlList& controls, bool redraw)
{
    const int count = controls.Count();
    if (oldIndex == newIndex || count == 0)
        return oldIndex;
    // The count stands for no focus, so there are count + 1 values to go round. With three
    // controls, -1 and 3 both mean none, and 4 becomes 0.
    newIndex = newIndex < 0 ? count : newIndex % (count + 1);
    if (oldIndex >= 0 && oldIndex < count && controls[oldIndex])
        controls[oldIndex]->Focused(false, redraw);
    // The new index is returned even if this control refuses the focus; a caller that must be sure
    // can ask CTLLST_GetFocID.
    if (newIndex < count && controls[newIndex] && !controls[newIndex]->IsFocused())
        controls[newIndex]->Focused(true, redraw);
    return newIndex;
}

bool CTLLST_GetNextFocusEnabledCtl(int& index, int start, bool forward, const qv::ControlList& controls)
{
    const int count = controls.Count();
    if (count == 0) {
        qv::Log("CTLLST_GetNextFocusEnabledCtl::Wrong parameter!\r\n");
        return false;
    }
    // A start past the end becomes 0, which is how a forward move from the last control comes to
    // the first. From no focus, a backward start of -1 also becomes 0, and the search begins with
    // the last.
    start = start < 0 || start >= count ? 0 : start;
    for (int distance = 0; distance < count; ++distance) {
        // Adding `count` keeps the backward index from going negative. With four controls and
        // start 1, the order is 0, 3, 2 and last 1 itself.
        const int candidate = (forward ? start + distance : start + count - 1 - distance) % count;
        if (TakesFocus(controls[candidate])) {
            index = candidate;
            return true;
        }
    }
    return false;
}

bool CTLLST_MoveFocus(const qv::ControlList& controls, bool forward, bool wrap, bool redraw)
{
    const int current = CTLLST_GetFocID(controls);
    int next = current;
    // Finding the current control again means that no other can take the focus.
    if (!CTLLST_GetNextFocusEnabledCtl(next, forward ? current + 1 : current, forward, controls) || next == current)
        return false;
    // A forward move that lands on a lower index, or a backward one on a higher, has wrapped. From
    // no focus there is nothing to wrap past.
    if (!wrap && current >= 0 && forward != (next > current))
        return false;
    CTLLST_ChangeFocus(current, next, controls, redraw);
    return true;
}

int CTLLST_GetFocID(const qv::ControlList& controls)
{
    for (int index = 0; index < controls.Count(); ++index) {
        if (controls[index] && controls[index]->IsFocused())
            return index;
    }
    return -1;
}

bool CTLLST_PreTranslateMessage(const qv::ControlList& controls, MSG& msg)
{
    for (CQV_CtnControl* control : controls) {
        if (!control || !control->PreTranslateMessage(msg))
            continue;
        // If the touched control did not become focused, the others keep what they have.
        if (msg.message == WM_LBUTTONDOWN && control->IsFocused()) {
            for (CQV_CtnControl* other : controls) {
                if (other && other != control)
                    other->Focused(/*focus=*/false, /*redraw=*/true);
            }
        }
        return true;
    }
    return false;
}
