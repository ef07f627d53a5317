// Dialogs as data: a dialog's caption, font and size, and the table of its
// controls, all in dialog units, as the dialogs' own descriptions give them.
//
// BuildDialogControls creates every row as a wx control with the row's
// numeric ID (event tables bind those IDs), in table order, which is also
// the tab order. Positions and sizes are converted with the dialog's own
// dialog units after its font is set, so the layout scales with the font.
// GTK would like taller controls than the templates give; the template
// geometry is kept (the controls still draw), except for up-down buttons,
// which GTK draws side by side and which get their best size instead, and
// one-line left-aligned labels whose text is wider in the desktop's font
// than their box: those take the room to their right, up to the next
// control of their row.
#pragma once

#include <span>
#include <string>

class wxFont;
class wxPoint;
class wxSize;
class wxWindow;

namespace ostrel {

enum class ControlKind {
  PushButton,
  DefPushButton,
  IconButton,  // a push button showing a glyph instead of a word
  CheckBox,
  CheckButton,  // check box drawn as a push button (a toggle)
  Radio,
  RadioButton,  // radio button drawn as a push button (a toggle)
  Edit,
  TextLeft,
  TextCentre,
  TextRight,
  GroupBox,
  BlackFrame,  // a rectangle drawn around other controls
  EtchedLine,  // a horizontal separator
  ListView,    // report-style list with columns
  ProgressBar,
  DropDownList,  // a choice among fixed lines
  UpDown,        // the small up/down arrows beside an edit
  TabControl,
  // A choice among fixed lines that tells when it opens: a read-only combo
  // box, since GTK's choice control sends no drop-down event. Its template
  // height is the open list's; the closed box takes the toolkit's height.
  DropDownCombo,
};

// Style flags of a control row; combine with |.
namespace ctl {
inline constexpr unsigned None = 0;
inline constexpr unsigned Hidden = 1u << 0;
inline constexpr unsigned Disabled = 1u << 1;
inline constexpr unsigned ReadOnly = 1u << 2;
inline constexpr unsigned MultiLine = 1u << 3;
inline constexpr unsigned Border = 1u << 4;       // sunken border
inline constexpr unsigned CentreText = 1u << 5;   // edit with centred text
inline constexpr unsigned Sorted = 1u << 6;       // drop-down list sorts
inline constexpr unsigned GroupStart = 1u << 7;   // first radio of a group
inline constexpr unsigned MultiSelect = 1u << 8;  // list view, many rows
}  // namespace ctl

struct ControlTemplate {
  int id = -1;  // -1: a control nobody addresses
  ControlKind kind = ControlKind::TextLeft;
  const char* text = "";  // UTF-8
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  unsigned flags = ctl::None;
};

struct DialogTemplate {
  std::string caption;  // UTF-8
  std::string fontFace = "MS Shell Dlg";
  int fontPoints = 8;
  int cx = 0;  // client size in dialog units
  int cy = 0;
  bool hasCaption = true;   // title bar with caption
  bool hasSysMenu = true;   // close box
  bool toolWindow = false;  // small caption
  std::span<const ControlTemplate> controls;
};

// The wx window style of a dialog made from the template: a title bar when
// it has a caption, a close box with the system menu, a small title bar for
// a tool window, and never a minimise or maximise box.
long TemplateDialogStyle(const DialogTemplate& dialogTemplate);

// The size templates are drawn for: their 8 points were the desktop's own
// font size where they were made.
inline constexpr int kTemplatePoints = 8;

// The desktop's font, scaled as a template's `points` are to its 8: one font
// for text and dialog units alike, which follows the person's choice of
// font and size.
wxFont DesktopFont(double points = kTemplatePoints);

// The font a template names: the Windows shell fonts become DesktopFont at
// the template's size; any other face is asked for by name at its size.
// A dialog built in a panel gives its top-level window the same font, since
// dialog units are measured there.
void ApplyTemplateFont(wxWindow* dialog, const DialogTemplate& dialogTemplate);

// Sets the dialog's font and client size and creates its controls as
// children of `dialog`. Returns nothing; find a control with FindWindow(id).
void BuildDialogControls(wxWindow* dialog,
                         const DialogTemplate& dialogTemplate);

// A template rectangle in pixels of `dialog`'s client area, converted with
// the dialog's dialog units (its font must be set already).
wxPoint TemplatePosition(wxWindow* dialog, int x, int y);
wxSize TemplateSize(wxWindow* dialog, int cx, int cy);

// Puts `replacement` where `original` was: same tab place, shown and
// enabled state; then destroys `original`. The replacement must already
// carry the original's ID, position and size. Used by the controls that
// take over a template's control (a link over a text, a group over a box).
void TakeControlPlace(wxWindow* replacement, wxWindow* original);

}  // namespace ostrel
