// A group box that carries the controls drawn inside it.
//
// Attach takes over a group box of a dialog (by its ID), keeping its ID,
// place, label, tab place, and shown and enabled state. From then on,
// enabling or disabling the group, showing or hiding it, and moving it apply
// to every sibling control whose rectangle lies wholly inside the group's
// rectangle (a control that only overlaps its edge is left alone). Members
// are found afresh each time among the parent's children, in child order.
#pragma once

#include <wx/statbox.h>

#include <vector>

namespace ostrel {

class CGroupControl : public wxStaticBox {
 public:
  CGroupControl() = default;

  // Takes over the group box `id` of `dialog`. False (nothing changed) when
  // there is no such control or it is not a group box.
  bool Attach(int id, wxWindow* dialog);

  // The sibling controls now lying wholly inside the group's rectangle.
  std::vector<wxWindow*> Members() const;

  bool Enable(bool enable = true) override;
  bool Show(bool show = true) override;

 protected:
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

 private:
  bool m_attached = false;  // members follow only once the group has taken over
};

}  // namespace ostrel
