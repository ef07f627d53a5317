// A static text that behaves as a hyperlink.
//
// Attach takes over a text control of a dialog (by its ID): the link sits in
// the text's place with the same ID, text, alignment and tab place, draws
// its text underlined in `m_crText`, shows the hand cursor, and opens when
// clicked (left button released) or when it has the focus and Space is
// pressed. Opening tries `m_strTarget`, then the shown text, then the text a
// `TextLookup` gives for the control's ID, each only when not empty; the
// first that opens turns the link `s_crVisited`. When none opens the link
// beeps and keeps its colour.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
// Kept in this order: the generic text needs its base declared first.
// clang-format off
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
// clang-format on

#include <functional>
#include <string>

namespace ostrel {

class CStaticLink : public wxGenericStaticText {
 public:
  // Hands a target to the desktop; false when it cannot be opened.
  using Opener = std::function<bool(const std::string& target)>;
  // The program's own text for a control ID, or empty.
  using TextLookup = std::function<std::string(int id)>;

  CStaticLink();

  // Takes over the text control `id` of `dialog`. False (nothing changed)
  // when there is no such control or it is not a static text.
  bool Attach(int id, wxWindow* dialog);

  // Replaces the desktop opener (tests, never a real browser) and the beep.
  void SetOpener(Opener opener) { m_opener = std::move(opener); }
  void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
  void SetTextLookup(TextLookup lookup) { m_lookup = std::move(lookup); }

  // Tries the targets in order; true when one opened.
  bool Open();

  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

  std::string m_strTarget;       // what opening opens; empty at first
  wxColour m_crText{0, 0, 255};  // the link's colour, blue at first
  static wxColour s_crVisited;   // every opened link's colour (purple)

 private:
  void UseLinkLook();
  bool TryOpen(const std::string& target) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);

  wxFont m_fontUnderline;  // underlined copy of the font, made on first use
  Opener m_opener;
  TextLookup m_lookup;
  std::function<void()> m_beep;
};

}  // namespace ostrel
