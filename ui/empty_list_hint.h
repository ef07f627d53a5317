// What an empty project list says on a first start: a few words on how a
// project gets into it, shown in the list's place until the first row
// exists. A list with rows shows as always.
#pragma once

#include <wx/string.h>

class wxListCtrl;
class wxPanel;
class wxStaticText;

namespace ostrel {

class CEmptyListHint {
 public:
  static const char kText[];

  // Makes the hint over `list`'s place in its parent, hidden. GUI thread.
  explicit CEmptyListHint(wxListCtrl* list);

  // Shows the hint instead of the list while `rowCount` is 0.
  void Update(int rowCount);

  // Takes the list's place and width again after the window moved it.
  void FollowList();

  bool Shown() const;
  // The text as shown: broken into lines that fit the list's width.
  wxString Text() const;

 private:
  int Margin() const;
  void WrapText();

  wxListCtrl* m_list;
  wxPanel* m_hint = nullptr;
  wxStaticText* m_text = nullptr;
};

}  // namespace ostrel
