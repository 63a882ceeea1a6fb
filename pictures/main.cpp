/*
 * Runs the browser on a temporary object that lives until its exit code is returned.
 */
#include "pictures/picbrw_app.h"

int main()
{
    return CQV_PicBrowserApp().InitInstance();
}
