// Keeps a window's controls where its template put them while the window
// grows or shrinks. Each control is anchored to the edges of its parent it
// keeps its distance from: anchored left and right it stretches with the
// width, right alone it moves with the right edge; top and bottom alike.
// A window smaller than its template shrinks the stretching controls the
// same way, so the anchored ones stay inside it.
//
// Controls are placed largest first, so a group box that carries its
// members along (CGroupControl) is placed before them and they end where
// the layout puts them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <span>
#include <vector>

namespace ostrel {

namespace anchor {
inline constexpr unsigned Left = 1u << 0;
inline constexpr unsigned Top = 1u << 1;
inline constexpr unsigned Right = 1u << 2;
inline constexpr unsigned Bottom = 1u << 3;
inline constexpr unsigned All = Left | Top | Right | Bottom;
}  // namespace anchor

struct ControlAnchor {
  int id;
  unsigned edges;
};

class CAnchoredLayout {
 public:
  // Takes the controls' rectangles now, and the parent's client size now,
  // as the layout the anchors keep. Controls missing from `anchors` stay
  // where they are.
  CAnchoredLayout(wxWindow* parent, std::span<const ControlAnchor> anchors);

  // Places the controls for the parent's client size now.
  void Apply();

 private:
  struct Placed {
    wxWeakRef<wxWindow> window;
    wxRect base;
    unsigned edges;
  };

  wxWindow* m_parent;
  wxSize m_base;
  std::vector<Placed> m_placed;
};

}  // namespace ostrel
