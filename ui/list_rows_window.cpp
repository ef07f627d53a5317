/*
 * Returns the tallest child of a list control as its row window, or the control itself when
 * childless.
 */
#include "ui/list_rows_window.h"

#include <wx/listctrl.h>

namespace ostrel {

wxWindow* ListRowsWindow(wxListCtrl* control) {
  wxWindow* rows = control;
  int height = -1;
  for (wxWindow* child : control->GetChildren()) {
    if (child->GetSize().y > height) {
      height = child->GetSize().y;
      rows = child;
    }
  }
  return rows;
}

}  // namespace ostrel
