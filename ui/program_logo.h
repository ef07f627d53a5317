// The program's logo, one line drawing drawn at every size it is needed:
// the window's and the tray's icon, and the picture in the About box. It is
// built into the program, so no installed file has to be found.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

namespace ostrel {

// The logo at any size, rendered from its vector drawing on demand.
wxBitmapBundle ProgramLogo();

// The logo as window icons at the sizes desktops ask for (16 to 128 px),
// so the title bar, the task switcher and the dock each get a sharp one.
wxIconBundle ProgramIcons();

}  // namespace ostrel
