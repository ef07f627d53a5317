// Where a list control's rows take their clicks.
#pragma once

class wxListCtrl;
class wxWindow;

namespace ostrel {

// GTK's list control draws its rows in a child window below the header
// window; mouse clicks go to that child, which is the taller of the two.
// The control itself when it has no children.
wxWindow* ListRowsWindow(wxListCtrl* control);

}  // namespace ostrel
