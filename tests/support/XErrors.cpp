/*
 * Installs an Xlib error handler that ignores every X protocol error.
 */
#include "XErrors.h"
#include <X11/Xlib.h>

void keepXErrorsNonFatal()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });
}
