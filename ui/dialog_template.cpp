#include "ui/dialog_template.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/window.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ostrel {
namespace {

// The faces Windows maps to its shell font; here they all mean "the
// desktop's own sans face".
bool IsShellFace(const std::string& face) {
  return face.empty() || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" ||
         face == "MS Sans Serif";
}

long BorderStyle(unsigned flags) {
  return (flags & ctl::Border) ? wxBORDER_SUNKEN : wxBORDER_NONE;
}

long TextAlignment(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextCentre:
      return wxALIGN_CENTRE_HORIZONTAL;
    case ControlKind::TextRight:
      return wxALIGN_RIGHT;
    default:
      return wxALIGN_LEFT;
  }
}

long EditStyle(unsigned flags) {
  long style = (flags & ctl::Border) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  if (flags & ctl::ReadOnly) style |= wxTE_READONLY;
  if (flags & ctl::MultiLine) style |= wxTE_MULTILINE;
  if (flags & ctl::CentreText) style |= wxTE_CENTRE;
  return style;
}

// Buttons this narrow carry one glyph; the toolkit's usual padding would
// leave no room to draw it.
constexpr int kGlyphButtonWidth = 16;

// GTK draws a check box or radio no smaller than its indicator and label,
// and warns at each layout otherwise; the templates' 10 units are a little
// less at small fonts, and a label may be a few pixels wider than on the
// system the templates were drawn for. Such a control grows about its own
// middle, and to the right.
wxWindow* AtLeastBestSize(wxWindow* control) {
  const wxRect place = control->GetRect();
  const wxSize best = control->GetBestSize();
  const int height = std::max(place.height, best.y);
  control->SetSize(place.x, place.y - (height - place.height) / 2,
                   std::max(place.width, best.x), height);
  return control;
}

wxWindow* CreateButtonLike(wxWindow* parent, const ControlTemplate& row,
                           const wxString& text, const wxPoint& pos,
                           const wxSize& size) {
  switch (row.kind) {
    case ControlKind::DefPushButton: {
      auto* button = new wxButton(parent, row.id, text, pos, size);
      button->SetDefault();
      return button;
    }
    case ControlKind::CheckBox:
      return AtLeastBestSize(new wxCheckBox(parent, row.id, text, pos, size));
    case ControlKind::CheckButton:
    case ControlKind::RadioButton:
      return new wxToggleButton(parent, row.id, text, pos, size);
    case ControlKind::Radio:
      return AtLeastBestSize(
          new wxRadioButton(parent, row.id, text, pos, size,
                            (row.flags & ctl::GroupStart) ? wxRB_GROUP : 0));
    default:
      return new wxButton(parent, row.id, text, pos, size,
                          row.cx < kGlyphButtonWidth ? wxBU_EXACTFIT : 0);
  }
}

wxWindow* CreateOther(wxWindow* parent, const ControlTemplate& row,
                      const wxString& text, const wxPoint& pos,
                      const wxSize& size) {
  switch (row.kind) {
    case ControlKind::Edit:
      return new wxTextCtrl(parent, row.id, text, pos, size,
                            EditStyle(row.flags));
    case ControlKind::TextLeft:
    case ControlKind::TextCentre:
    case ControlKind::TextRight:
      // No auto-resize: the text keeps the template's box and alignment.
      return new wxStaticText(parent, row.id, text, pos, size,
                              TextAlignment(row.kind) | wxST_NO_AUTORESIZE |
                                  BorderStyle(row.flags));
    case ControlKind::GroupBox:
    case ControlKind::BlackFrame:
      // A frame without a label: GTK's frame has no window of its own, so it
      // never takes clicks from the controls drawn inside it.
      return new wxStaticBox(parent, row.id, text, pos, size);
    case ControlKind::EtchedLine:
      return new wxStaticLine(parent, row.id, pos, size, wxLI_HORIZONTAL);
    case ControlKind::ListView:
      return new wxListCtrl(
          parent, row.id, pos, size,
          wxLC_REPORT | wxBORDER_SUNKEN |
              ((row.flags & ctl::MultiSelect) ? 0 : wxLC_SINGLE_SEL));
    case ControlKind::ProgressBar:
      return new wxGauge(parent, row.id, 100, pos, size, wxGA_HORIZONTAL);
    case ControlKind::DropDownList: {
      // The template's height is the opened list's; closed, the control
      // takes the toolkit's own height.
      auto* choice =
          new wxChoice(parent, row.id, pos, wxSize(size.x, -1), 0, nullptr,
                       (row.flags & ctl::Sorted) ? wxCB_SORT : 0);
      choice->SetSize(size.x, choice->GetBestSize().y);
      return choice;
    }
    case ControlKind::DropDownCombo: {
      auto* combo = new wxComboBox(
          parent, row.id, wxString(), pos, wxSize(size.x, -1), 0, nullptr,
          wxCB_READONLY | ((row.flags & ctl::Sorted) ? wxCB_SORT : 0));
      combo->SetSize(size.x, combo->GetBestSize().y);
      return combo;
    }
    case ControlKind::UpDown: {
      // At template size GTK clips its side-by-side [-][+] buttons.
      auto* spin =
          new wxSpinButton(parent, row.id, pos, wxDefaultSize, wxSP_VERTICAL);
      spin->SetSize(spin->GetBestSize());
      return spin;
    }
    case ControlKind::TabControl:
      return new wxNotebook(parent, row.id, pos, size);
    default:
      return CreateButtonLike(parent, row, text, pos, size);
  }
}

// Whether `other` shares some of `label`'s height and starts to its right.
bool StandsRightOf(const wxRect& other, const wxRect& label) {
  return other.x > label.x && other.y < label.GetBottom() &&
         other.GetBottom() > label.y;
}

// A label is drawn in the desktop's font, which may be wider for its size
// than the font the template was drawn for: one whose text does not fit
// its box takes the room its row leaves to the right, up to the next
// control (or the dialog's edge), rather than be cut or wrapped.
void FitLabelToItsText(wxWindow* dialog, wxWindow* label) {
  const wxRect box = label->GetRect();
  const int needed = label->GetTextExtent(label->GetLabel()).x;
  if (needed <= box.width) return;
  const int gap = TemplateSize(dialog, 2, 0).x;
  int limit = dialog->GetClientSize().x - gap;
  for (wxWindow* other : dialog->GetChildren()) {
    if (other == label || other->IsTopLevel()) continue;
    if (StandsRightOf(other->GetRect(), box))
      limit = std::min(limit, other->GetRect().x - gap);
  }
  label->SetSize(box.x, box.y,
                 std::max(box.width, std::min(needed, limit - box.x)),
                 box.height);
}

}  // namespace

long TemplateDialogStyle(const DialogTemplate& dialogTemplate) {
  if (!dialogTemplate.hasCaption) return wxBORDER_SIMPLE;
  long style = wxCAPTION;
  if (dialogTemplate.hasSysMenu) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (dialogTemplate.toolWindow) style |= wxFRAME_TOOL_WINDOW;
  return style;
}

wxFont DesktopFont(double points) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetFractionalPointSize(font.GetFractionalPointSize() * points /
                              kTemplatePoints);
  return font;
}

// Dialog units come from the top-level window's font, so a panel's template
// is laid out in its window's font: both get the same one.
void ApplyTemplateFont(wxWindow* dialog, const DialogTemplate& dialogTemplate) {
  wxFont font = DesktopFont(dialogTemplate.fontPoints);
  if (!IsShellFace(dialogTemplate.fontFace)) {
    font.SetFaceName(wxString::FromUTF8(dialogTemplate.fontFace));
    font.SetPointSize(dialogTemplate.fontPoints);
  }
  dialog->SetFont(font);
  wxWindow* topLevel = wxGetTopLevelParent(dialog);
  if (topLevel != nullptr && topLevel != dialog) topLevel->SetFont(font);
}

wxPoint TemplatePosition(wxWindow* dialog, int x, int y) {
  return dialog->ConvertDialogToPixels(wxPoint(x, y));
}

wxSize TemplateSize(wxWindow* dialog, int cx, int cy) {
  return dialog->ConvertDialogToPixels(wxSize(cx, cy));
}

void BuildDialogControls(wxWindow* dialog,
                         const DialogTemplate& dialogTemplate) {
  ApplyTemplateFont(dialog, dialogTemplate);
  if (!dialogTemplate.caption.empty()) {
    dialog->SetLabel(wxString::FromUTF8(dialogTemplate.caption));
  }
  dialog->SetClientSize(
      TemplateSize(dialog, dialogTemplate.cx, dialogTemplate.cy));
  std::vector<wxWindow*> labels;
  for (const ControlTemplate& row : dialogTemplate.controls) {
    wxWindow* control = CreateOther(dialog, row, wxString::FromUTF8(row.text),
                                    TemplatePosition(dialog, row.x, row.y),
                                    TemplateSize(dialog, row.cx, row.cy));
    if (row.flags & ctl::Hidden) control->Hide();
    if (row.flags & ctl::Disabled) control->Disable();
    const bool oneLine =
        std::string_view(row.text).find('\n') == std::string_view::npos;
    if (row.kind == ControlKind::TextLeft && oneLine) labels.push_back(control);
  }
  for (wxWindow* label : labels) FitLabelToItsText(dialog, label);
}

void TakeControlPlace(wxWindow* replacement, wxWindow* original) {
  replacement->MoveAfterInTabOrder(original);
  replacement->Show(original->IsShown());
  replacement->Enable(original->IsThisEnabled());
  original->Destroy();
}

}  // namespace ostrel
