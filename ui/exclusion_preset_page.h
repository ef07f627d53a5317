// One page of preset boxes in the Backup Exclusion dialog's tab control.
//
// Each box stands for one preset and is ticked exactly when the preset's
// text is not empty. A click on a box toggles the text (TogglePreset: an
// empty text takes the click text, any other is emptied), so a preset that
// was loaded on keeps its loaded text until the person clicks it. The texts
// are the dialog's own, held in `texts`, which must outlive the page.
#pragma once

#include <wx/panel.h>

#include <span>
#include <string>

#include "commands/exclusion_dialog_rules.h"
#include "ui/balloon.h"
#include "ui/dialog_template.h"

namespace ostrel {

class CGroupControl;

class CExclusionPresetPage : public wxPanel {
 public:
  // Builds the page from `pageTemplate` as a child of `tabs`, with one box
  // per preset (ids and labels from `presets`, tips too) and the hidden
  // group box `groupId` around them. `texts` runs parallel to `presets`.
  CExclusionPresetPage(wxWindow* tabs, const DialogTemplate& pageTemplate,
                       int groupId, std::span<const ExclusionPreset> presets,
                       std::span<std::string> texts);

  // Ticks the boxes whose texts are not empty, unticks the others.
  void ShowTexts();
  // Enables or disables every box of the page together.
  void EnablePresets(bool enable);

 private:
  std::span<const ExclusionPreset> m_presets;
  std::span<std::string> m_texts;
  CGroupControl* m_group;
  CBalloon m_balloon;
};

}  // namespace ostrel
