/*
 * Records each anchored control's rectangle and the parent's client size when constructed, then on
 * every Apply moves or stretches those rectangles by how far the client size has changed since.
 * Controls that are not found, or are not direct children of the parent, get no entry and are
 * never touched.
 */
#include "ui/anchored_layout.h"

#include <algorithm>

namespace ostrel {
namespace {

// One axis: a control anchored at both ends takes the change in length,
// one anchored at the far end alone moves by it.
void Follow(int& start, int& length, int change, bool nearEdge, bool farEdge) {
  if (nearEdge && farEdge) {
    // Clamped so a shrinking window cannot give a negative size: a width of 40 with a change of
    // -60 becomes 0, not -20.
    length = std::max(0, length + change);
  } else if (farEdge) {
    start += change;
  }
}

}  // namespace

CAnchoredLayout::CAnchoredLayout(wxWindow* parent,
                                 std::span<const ControlAnchor> anchors)
    : m_parent(parent), m_base(parent->GetClientSize()) {
  for (const ControlAnchor& anchor : anchors) {
    wxWindow* control = parent->FindWindow(anchor.id);
    if (control == nullptr || control->GetParent() != parent) continue;
    m_placed.push_back({control, control->GetRect(), anchor.edges});
  }
  // Largest area first; stable, so controls of equal area keep the order of `anchors`.
  std::stable_sort(
      m_placed.begin(), m_placed.end(), [](const Placed& a, const Placed& b) {
        return a.base.width * a.base.height > b.base.width * b.base.height;
      });
}

void CAnchoredLayout::Apply() {
  // Always measured from the construction size: 300x200 then, 340x180 now gives a change of (40,
  // -20).
  const wxSize change = m_parent->GetClientSize() - m_base;
  for (const Placed& placed : m_placed) {
    // The weak reference is null once the control has been destroyed, so a vanished control is
    // skipped.
    if (!placed.window) continue;
    wxRect rect = placed.base;
    Follow(rect.x, rect.width, change.x, placed.edges & anchor::Left,
           placed.edges & anchor::Right);
    Follow(rect.y, rect.height, change.y, placed.edges & anchor::Top,
           placed.edges & anchor::Bottom);
    placed.window->SetSize(rect);
  }
}

}  // namespace ostrel
