#include "ui/balloon.h"

#include <wx/textwrapper.h>
#include <wx/tooltip.h>
#include <wx/window.h>

namespace ostrel {
namespace {

// Collects wxTextWrapper's lines into one text.
class CTipWrapper : public wxTextWrapper {
 public:
  wxString Wrap(wxWindow* control, const wxString& text, int width) {
    wxTextWrapper::Wrap(control, text, width);
    return m_text;
  }

 protected:
  void OnOutputLine(const wxString& line) override { m_text += line; }
  void OnNewLine() override { m_text += '\n'; }

 private:
  wxString m_text;
};

}  // namespace

CBalloon::CBalloon() {
  // Tips show for inactive windows too, as the dialogs expect.
  wxToolTip::Enable(true);
}

bool CBalloon::AddTool(wxWindow* control, const wxString& text) {
  if (control == nullptr || text.empty()) return false;
  control->SetToolTip(WrapTip(control, text));
  return true;
}

wxString CBalloon::WrapTip(wxWindow* control, const wxString& text) {
  return CTipWrapper().Wrap(control, text, kMaxTipWidth);
}

}  // namespace ostrel
