#pragma once

/** Like a desktop host, keeps X protocol errors from ending the process (Xlib's default
    handler exits; here two toolkits share one display). */
void keepXErrorsNonFatal();
