// How the window layer names its windows to a Ui: a WindowRef is the
// wxWindow's own address, opaque to every layer below ui/.
#pragma once

#include "core/ui.h"

class wxWindow;

namespace ostrel {

inline WindowRef ToRef(wxWindow* window) {
  return reinterpret_cast<WindowRef>(window);
}

inline wxWindow* FromRef(WindowRef ref) {
  return reinterpret_cast<wxWindow*>(ref);
}

}  // namespace ostrel
