#include "ui/help_window.h"

#include <wx/html/htmlwin.h>

#include "ostrel_generated/help_html.h"
#include "ui/dialog_template.h"
#include "ui/program_logo.h"

namespace ostrel {
namespace {

// The help window's frame: "Ostrel", 463 x 205 dialog units; no controls of
// its own, the page fills it.
const DialogTemplate& HelpWindowTemplate() {
  static const DialogTemplate help{
      .caption = "Ostrel",
      .cx = 463,
      .cy = 205,
      .controls = {},
  };
  return help;
}

}  // namespace

CHelpWindow::CHelpWindow()
    : wxFrame(nullptr, wxID_ANY,
              wxString::FromUTF8(HelpWindowTemplate().caption)) {
  SetIcons(ProgramIcons());
  // Sets the font the dialog units are measured in, and the client size.
  BuildDialogControls(this, HelpWindowTemplate());
  m_page = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                            wxHW_SCROLLBAR_AUTO);
  m_page->SetPage(wxString::FromUTF8(kHelpHtml));
}

CHelpWindowKeeper::~CHelpWindowKeeper() {
  if (m_window) m_window->Destroy();
}

CHelpWindow* CHelpWindowKeeper::Open() {
  if (m_window) m_window->Destroy();
  m_window = new CHelpWindow();
  m_window->Show();
  return m_window.get();
}

}  // namespace ostrel
