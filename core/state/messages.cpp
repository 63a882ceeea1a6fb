/*
 * Sorts window messages into keys and pen input by their code alone; the pen arrives as
 * left-button mouse messages, and other codes give false.
 */
#include "core/state/messages.h"

#include "platform/window/message.h"

bool PUB_IsKeyMessage(const MSG& message)
{
    return message.message == WM_KEYDOWN || message.message == WM_KEYUP;
}

bool PUB_IsTouchMessage(const MSG& message)
{
    return message.message == WM_LBUTTONDOWN || message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP;
}

bool PUB_IsUserMessage(const MSG& message)
{
    return PUB_IsKeyMessage(message) || PUB_IsTouchMessage(message);
}
