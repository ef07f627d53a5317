// The clipboard's text as another program would paste it, and a text put
// there first, for tests of commands that copy.
#pragma once

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <string>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel::testing {

inline std::string ClipboardText() {
  wxClipboardLocker open;
  if (!open) return "<clipboard not open>";
  wxTextDataObject text;
  if (!wxTheClipboard->GetData(text)) return "<no text>";
  return Utf8(text.GetText());
}

inline void SetClipboardText(const std::string& text) {
  wxClipboardLocker open;
  ASSERT_FALSE(!open);
  ASSERT_TRUE(
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text))));
}

}  // namespace ostrel::testing
