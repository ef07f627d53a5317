// What the display sends a top-level window, handed to GTK as it comes:
// GTK's own handling then decides what reaches the window and its controls,
// as it does for the person's close box and keys.
#pragma once

#include <gdk/gdk.h>
#include <wx/toplevel.h>

namespace ostrel::testing {

// The window manager's close (the close box, or `wmctrl -c`).
void PressCloseBox(wxTopLevelWindow& window);

// A key (GDK_KEY_…) pressed and released while `window` is the active one.
void TypeKey(wxTopLevelWindow& window, guint keyval);

}  // namespace ostrel::testing
