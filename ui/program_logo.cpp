#include "ui/program_logo.h"

#include "ostrel_generated/logo_svg.h"

namespace ostrel {

wxBitmapBundle ProgramLogo() {
  // The drawing's own size; the bundle renders any other size from it.
  return wxBitmapBundle::FromSVG(kLogoSvg, wxSize(64, 64));
}

wxIconBundle ProgramIcons() {
  const wxBitmapBundle logo = ProgramLogo();
  wxIconBundle icons;
  for (int side : {16, 24, 32, 48, 64, 128}) {
    icons.AddIcon(logo.GetIcon(wxSize(side, side)));
  }
  return icons;
}

}  // namespace ostrel
