#pragma once

// What screen readers see beyond Qt's own widgets: the program's windows as frames (the dialogs are
// dialogs already), a command picture as a button with a press action named by its caption or tool tip,
// and a picture that only shows something as a graphic described by the text drawn in it.
// Installed once, before the first window exists.
void installAccessibility();
