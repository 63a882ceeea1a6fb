/*
 * Hands control to RunCamera and returns its result as the exit code.
 */
#include "camera/camera_app.h"

int main()
{
    return RunCamera();
}
