/*
 * Builds the Thanks box from its shared template and fills its two labels with fixed text wrapped
 * to their template widths. It makes OK the only way out: the OK button, Escape and the close
 * request all end the dialog the same way.
 */
#include "ui/thanks_dialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "ui/about_dialog_template.h"

namespace ostrel {
namespace {

namespace id = thanks_id;

constexpr char kBegunText[] =
    "Work on Ostrel began in December 2026, and its version 0.3 was "
    "finished the same month.";

constexpr char kThanksText[] =
    "Thanks to the teacher who showed us why every working state of a "
    "program deserves a copy, to the friend who tried each early version "
    "and told us what broke, and to the programming sites whose answers "
    "helped along the way.";

// A label's text wrapped to its template box: GTK does not wrap by itself.
void SetWrappedText(wxWindow* dialog, int control, const char* text) {
  // The label is assumed to exist and to be a static text; its width comes from the template via
  // BuildDialogControls.
  auto* label = static_cast<wxStaticText*>(dialog->FindWindow(control));
  label->SetLabel(wxString::FromUTF8(text));
  // Wrap reflows the text already in the label, which is why the label is set first.
  label->Wrap(label->GetSize().x);
}

}  // namespace

CThanksDlg::CThanksDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY,
               wxString::FromUTF8(ThanksDialogTemplate().caption),
               wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(ThanksDialogTemplate())) {
  BuildDialogControls(this, ThanksDialogTemplate());
  SetWrappedText(this, id::kBegun, kBegunText);
  SetWrappedText(this, id::kThanks, kThanksText);

  // Escape and the close request press OK.
  SetAffirmativeId(id::kOk);
  // Escape and the close request emulate a click on this button, so they reach the handler below.
  SetEscapeId(id::kOk);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, id::kOk);
  // Focus starts on OK so that Space presses it at once.
  FindWindow(id::kOk)->SetFocus();
  CentreOnParent();
}

}  // namespace ostrel
