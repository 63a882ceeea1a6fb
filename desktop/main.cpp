// The desktop: the home screen, the hub for the device's events, and the starter of every program.
#include "apppub/pub/library.h"
#include "desktop/main_ui.h"

int main()
{
    const qv::AppPubLibrary library;
    return library && LoadDesktopUi() ? EXIT_SUCCESS : EXIT_FAILURE;
}
