#pragma once

/** Interns the window-manager atoms on the current X display; false without a display. */
bool internWindowManagerAtoms();
