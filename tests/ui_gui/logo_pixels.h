// Whether a picture is the program's logo and not some other image: the
// logo's arrowhead, a solid triangle of its darkest colour, lies at a known
// spot of the square drawing, and its corners are left transparent.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

namespace ostrel::testing {

// Empty when `picture` shows the logo; otherwise what differs.
inline std::string LogoDifference(const wxBitmap& picture) {
  if (!picture.IsOk()) return "no picture";
  const wxImage image = picture.ConvertToImage();
  const int side = image.GetWidth();
  if (image.GetHeight() != side) return "not square";
  // The arrowhead's middle, in the drawing's 64-unit square.
  const int x = side * 263 / 640;
  const int y = side * 315 / 640;
  const int dark[] = {0x1d, 0x5c, 0x64};
  const int seen[] = {image.GetRed(x, y), image.GetGreen(x, y),
                      image.GetBlue(x, y)};
  for (int c = 0; c < 3; ++c) {
    if (std::abs(seen[c] - dark[c]) > 40) {
      return "arrowhead at " + std::to_string(x) + "," + std::to_string(y) +
             " is " + std::to_string(seen[0]) + "/" + std::to_string(seen[1]) +
             "/" + std::to_string(seen[2]);
    }
  }
  if (image.HasAlpha() && image.GetAlpha(x, y) < 200) return "arrowhead clear";
  if (!image.HasAlpha() || image.GetAlpha(0, 0) != 0 ||
      image.GetAlpha(side - 1, side - 1) != 0) {
    return "corners not transparent";
  }
  return "";
}

}  // namespace ostrel::testing
