/*
 * A panel laid over the project list's rectangle stands in for the list while it has no rows.
 * Update shows exactly one of the two. FollowList copies the list's rectangle onto the panel when
 * they differ and wraps the text again. WrapText wraps to the list's width less a margin on each
 * side.
 */
#include "ui/empty_list_hint.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace ostrel {

const char CEmptyListHint::kText[] =
    "No projects yet: New Project creates one, Manage > Add Existing "
    "Project adds a backup folder you already have, Project List > Import "
    "Projects List reads a list.";

CEmptyListHint::CEmptyListHint(wxListCtrl* list) : m_list(list) {
  // Looks like the empty list it stands for: its place, border and colours.
  m_hint = new wxPanel(list->GetParent(), wxID_ANY, list->GetPosition(),
                       list->GetSize(), wxBORDER_THEME);
  m_hint->SetBackgroundColour(list->GetBackgroundColour());
  m_text = new wxStaticText(m_hint, wxID_ANY, wxString::FromUTF8(kText));
  m_text->SetForegroundColour(
      wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The margin is two character widths of the list's font on every side. With 7-pixel characters
  // it is 14, so a 300-pixel list wraps at 272.
  sizer->Add(m_text, 0, wxALL, Margin());
  m_hint->SetSizer(sizer);
  WrapText();
  m_hint->Hide();
}

int CEmptyListHint::Margin() const { return m_list->GetCharWidth() * 2; }

// Wrapping breaks the label into lines: each width starts from the whole
// text again.
void CEmptyListHint::WrapText() {
  m_text->SetLabel(wxString::FromUTF8(kText));
  m_text->Wrap(m_list->GetSize().GetWidth() - 2 * Margin());
  m_hint->Layout();
}

void CEmptyListHint::FollowList() {
  // An unchanged rectangle returns early, so frequent calls cost nothing and do not rewrap.
  if (m_hint->GetRect() == m_list->GetRect()) return;
  m_hint->SetSize(m_list->GetRect());
  WrapText();
}

void CEmptyListHint::Update(int rowCount) {
  // Only a count of exactly 0 shows the hint; any other count shows the list.
  const bool empty = rowCount == 0;
  m_hint->Show(empty);
  m_list->Show(!empty);
}

bool CEmptyListHint::Shown() const { return m_hint->IsShown(); }

wxString CEmptyListHint::Text() const { return m_text->GetLabel(); }

}  // namespace ostrel
