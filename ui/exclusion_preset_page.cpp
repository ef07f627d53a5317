/*
 * Builds one tab page of preset checkboxes from a page template and ties each box to the text at
 * the same index in `texts`. A click calls TogglePreset on that text and then ShowTexts, so a
 * box's tick always follows whether its text is empty. EnablePresets reaches every box through the
 * group control attached to the page's hidden group box.
 */
#include "ui/exclusion_preset_page.h"

#include <wx/checkbox.h>

#include <cstddef>

#include "ui/group_control.h"

namespace ostrel {

CExclusionPresetPage::CExclusionPresetPage(
    wxWindow* tabs, const DialogTemplate& pageTemplate, int groupId,
    std::span<const ExclusionPreset> presets, std::span<std::string> texts)
    : wxPanel(tabs, wxID_ANY),
      m_presets(presets),
      m_texts(texts),
      m_group(new CGroupControl) {
  BuildDialogControls(this, pageTemplate);
  // Needs the group box that BuildDialogControls has just made, so it must come after that call.
  m_group->Attach(groupId, this);
  for (std::size_t i = 0; i < m_presets.size(); ++i) {
    const ExclusionPreset& preset = m_presets[i];
    m_balloon.AddTool(FindWindow(preset.controlId),
                      wxString::FromUTF8(preset.tip));
    // The box has toggled itself already; the text decides, and the box is
    // set from it again.
    Bind(
        wxEVT_CHECKBOX,
        [this, i](wxCommandEvent&) {
          TogglePreset(m_texts[i], m_presets[i]);
          ShowTexts();
        },
        preset.controlId);
  }
  ShowTexts();
}

void CExclusionPresetPage::ShowTexts() {
  for (std::size_t i = 0; i < m_presets.size(); ++i) {
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(m_presets[i].controlId));
    // A preset whose id has no box on this page is skipped.
    if (box != nullptr) box->SetValue(!m_texts[i].empty());
  }
}

void CExclusionPresetPage::EnablePresets(bool enable) {
  m_group->Enable(enable);
}

}  // namespace ostrel
