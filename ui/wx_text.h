// Text between the layers below ui/, which keep UTF-8 in std::string, and
// wx's own strings. (A narrow literal handed to wxString directly is read
// in the locale's encoding, which turns anything outside ASCII to nothing.)
#pragma once

#include <wx/string.h>

#include <string>

namespace ostrel {

inline wxString FromUtf8(const std::string& text) {
  return wxString::FromUTF8(text.data(), text.size());
}

inline std::string Utf8(const wxString& text) {
  return std::string(text.utf8_str());
}

}  // namespace ostrel
