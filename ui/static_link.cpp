/*
 * Builds a hyperlink that replaces a dialog's static text. Attach copies the text's label, font,
 * place and horizontal alignment into this control, then routes painting, clicks, Space and focus
 * changes to its own handlers. Open tries a chain of candidate targets through the replaceable
 * opener and recolours the link once one of them opens.
 */
#include "ui/static_link.h"

#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/utils.h>

#include "platform/shell.h"
#include "ui/dialog_template.h"

namespace ostrel {

// Shared by every link. Open copies it into m_crText, so changing it only affects links opened
// afterwards.
wxColour CStaticLink::s_crVisited{0x80, 0x00, 0x80};

CStaticLink::CStaticLink()
    : m_opener([](const std::string& target) {
        // Success means the desktop reports that it handed the target on. Any other result makes
        // Open fall through to the next target.
        return platform::OpenWithDesktop(target) ==
               platform::DesktopOpen::Handed;
      }),
      m_beep([] { wxBell(); }) {}

bool CStaticLink::Attach(int id, wxWindow* dialog) {
  auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(id));
  // A link that already has a window of its own (Create has run) is not attached a second time.
  if (text == nullptr || GetHandle() != nullptr) return false;
  // Only the horizontal alignment bits carry over. wxST_NO_AUTORESIZE keeps the copied size when
  // the label changes.
  const long alignment =
      text->GetWindowStyle() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL);
  Create(dialog, id, text->GetLabel(), text->GetPosition(), text->GetSize(),
         alignment | wxST_NO_AUTORESIZE);
  SetFont(text->GetFont());
  TakeControlPlace(this, text);
  UseLinkLook();
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_PAINT, &CStaticLink::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CStaticLink::OnLeftUp, this);
  Bind(wxEVT_CHAR, &CStaticLink::OnChar, this);
  Bind(wxEVT_SET_FOCUS, &CStaticLink::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CStaticLink::OnFocus, this);
  return true;
}

void CStaticLink::UseLinkLook() {
  // The underlined font is derived once from the font in use at the first call, so a later SetFont
  // does not change it.
  if (!m_fontUnderline.IsOk()) {
    m_fontUnderline = GetFont().Underlined();
  }
  SetFont(m_fontUnderline);
  SetForegroundColour(m_crText);
}

bool CStaticLink::TryOpen(const std::string& target) const {
  return !target.empty() && m_opener && m_opener(target);
}

bool CStaticLink::Open() {
  // Short-circuit order: the explicit target, then the label as UTF-8, then the lookup's text.
  // TryOpen skips an empty target and a missing opener, so if the label opens, the lookup is never
  // asked.
  const bool opened = TryOpen(m_strTarget) ||
                      TryOpen(GetLabel().utf8_string()) ||
                      (m_lookup && TryOpen(m_lookup(GetId())));
  if (!opened) {
    if (m_beep) m_beep();
    return false;
  }
  m_crText = s_crVisited;
  SetForegroundColour(m_crText);
  // OnPaint reads m_crText itself, so a repaint is needed to show the new colour.
  Refresh();
  return true;
}

void CStaticLink::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Falls back to the plain font when UseLinkLook has not run, that is, before Attach.
  dc.SetFont(m_fontUnderline.IsOk() ? m_fontUnderline : GetFont());
  dc.SetTextForeground(m_crText);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const long alignment =
      GetWindowStyle() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL);
  const wxRect client = GetClientRect();
  wxRect textRect;
  // textRect receives the rectangle the label actually covers, which the focus mark below uses.
  dc.DrawLabel(GetLabel(), wxNullBitmap, client, alignment | wxALIGN_TOP, -1,
               &textRect);
  if (!HasFocus()) return;
  // Plain left-aligned text gets a rectangle one pixel around its text;
  // other alignments mark the whole control.
  wxRect focus = alignment == 0 ? textRect.Inflate(1) : client;
  // Clipped so that text touching an edge keeps its inflated rectangle inside the control.
  focus.Intersect(client);
  wxRendererNative::Get().DrawFocusRect(this, dc, focus);
}

void CStaticLink::OnLeftUp(wxMouseEvent& event) {
  Open();
  event.Skip();
}

void CStaticLink::OnChar(wxKeyEvent& event) {
  // Space opens the link and is consumed; every other key goes on, so Tab still moves the focus.
  if (event.GetKeyCode() == WXK_SPACE) {
    Open();
    return;
  }
  event.Skip();
}

void CStaticLink::OnFocus(wxFocusEvent& event) {
  // Both gaining and losing focus repaint, so OnPaint adds or drops the focus rectangle.
  Refresh();
  event.Skip();
}

}  // namespace ostrel
