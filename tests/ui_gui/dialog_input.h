// What a person's typing and clicks make in a dialog, sent to its controls
// as the toolkit sends them: the control changes first, then tells.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel::testing {

// A command event of `type` from `control`, carrying `value`.
inline void SendCommand(wxWindow* control, wxEventType type, int value = 0) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  control->GetEventHandler()->ProcessEvent(event);
}

inline void PressButton(wxWindow& dialog, int button) {
  wxWindow* control = dialog.FindWindow(button);
  ASSERT_NE(control, nullptr) << "no button " << button;
  SendCommand(control, wxEVT_BUTTON);
}

// The field takes the text and tells so with wxEVT_TEXT.
inline void TypeInto(wxWindow& dialog, int field, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(field));
  ASSERT_NE(edit, nullptr) << "no field " << field;
  edit->SetValue(wxString::FromUTF8(text));
}

inline std::string FieldText(wxWindow& dialog, int field) {
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(field));
  return edit != nullptr ? Utf8(edit->GetValue()) : std::string();
}

inline void ToggleCheckBox(wxWindow& dialog, int box) {
  auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindow(box));
  ASSERT_NE(check, nullptr) << "no box " << box;
  check->SetValue(!check->GetValue());
  SendCommand(check, wxEVT_CHECKBOX, check->GetValue() ? 1 : 0);
}

// A left click reaching `control`.
inline void ClickOn(wxWindow* control) {
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(down);
}

}  // namespace ostrel::testing
