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
  const int margin = list->GetCharWidth() * 2;
  m_text->Wrap(list->GetSize().GetWidth() - 2 * margin);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_text, 0, wxALL, margin);
  m_hint->SetSizer(sizer);
  m_hint->Layout();
  m_hint->Hide();
}

void CEmptyListHint::Update(int rowCount) {
  const bool empty = rowCount == 0;
  m_hint->Show(empty);
  m_list->Show(!empty);
}

bool CEmptyListHint::Shown() const { return m_hint->IsShown(); }

wxString CEmptyListHint::Text() const { return m_text->GetLabel(); }

}  // namespace ostrel
