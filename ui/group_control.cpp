#include "ui/group_control.h"

#include "ui/dialog_template.h"

namespace ostrel {

bool CGroupControl::Attach(int id, wxWindow* dialog) {
  auto* box = dynamic_cast<wxStaticBox*>(dialog->FindWindow(id));
  if (box == nullptr || box == this || GetHandle() != nullptr) return false;
  Create(dialog, id, box->GetLabel(), box->GetPosition(), box->GetSize(),
         box->GetWindowStyle());
  // Taking the old box's state must not yet touch the members.
  TakeControlPlace(this, box);
  m_attached = true;
  return true;
}

std::vector<wxWindow*> CGroupControl::Members() const {
  std::vector<wxWindow*> members;
  wxWindow* parent = GetParent();
  if (parent == nullptr) return members;
  const wxRect area = GetRect();
  for (wxWindow* child : parent->GetChildren()) {
    // Owned dialogs are children too, but never part of a group.
    if (child == this || child->IsTopLevel()) continue;
    if (area.Contains(child->GetRect())) members.push_back(child);
  }
  return members;
}

// Always applied, even when the group's own state does not change, so the
// members end up matching the group whatever was done to them singly.
bool CGroupControl::Enable(bool enable) {
  const bool changed = wxStaticBox::Enable(enable);
  if (m_attached) {
    for (wxWindow* member : Members()) member->Enable(enable);
  }
  return changed;
}

bool CGroupControl::Show(bool show) {
  const bool changed = wxStaticBox::Show(show);
  if (m_attached) {
    for (wxWindow* member : Members()) member->Show(show);
  }
  return changed;
}

void CGroupControl::DoSetSize(int x, int y, int width, int height,
                              int sizeFlags) {
  // Members are those inside the old rectangle; they follow the move.
  const wxPoint before = GetPosition();
  const std::vector<wxWindow*> members =
      m_attached ? Members() : std::vector<wxWindow*>{};
  wxStaticBox::DoSetSize(x, y, width, height, sizeFlags);
  const wxPoint offset = GetPosition() - before;
  if (offset == wxPoint(0, 0)) return;
  for (wxWindow* member : members) member->Move(member->GetPosition() + offset);
  Refresh();
}

}  // namespace ostrel
