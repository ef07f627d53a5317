// Where a top-level window may go on the screens there are today: a
// remembered place counts only while its title bar is still on a screen
// (screens are unplugged and resolutions change between runs), and a
// window never reaches past the work area of the screen it is on.
#pragma once

#include <wx/gdicmn.h>

namespace ostrel {

// True when the strip a person grabs to move the window (the top of
// `frame`, a little in from its left edge) lies on one of the screens.
bool TitleBarOnScreen(const wxRect& frame);

// The work area (the screen less panels and docks) of the screen showing
// most of `frame`, else of the first screen.
wxRect WorkAreaFor(const wxRect& frame);

// `frame` made no larger than `area` and moved as little as it takes to lie
// inside it.
wxRect FitInto(wxRect frame, const wxRect& area);

}  // namespace ostrel
