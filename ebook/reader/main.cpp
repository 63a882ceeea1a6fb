/*
 * Starts the reader and returns the result of its InitInstance.
 */
#include "ebook/reader/ebook_app.h"

int main()
{
    return CQV_EBookApp().InitInstance();
}
