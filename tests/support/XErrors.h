#pragma once

/** Like a desktop application, keeps X protocol errors from ending the process: Xlib's
    default handler exits, and the framework installs a lenient one only in an application
    of its own. A test program meets such errors when two toolkits share one display, or
    when programs run side by side on one display and one asks about a window another has
    just closed. */
void keepXErrorsNonFatal();
