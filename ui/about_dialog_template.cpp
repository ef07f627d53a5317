/*
 * Dialog layouts for the About and Thanks boxes, in dialog units, each a caption-less template
 * holding a fixed control table. Each accessor builds its template once as a function-local static
 * and returns a reference that stays valid for the rest of the program. Controls with id -1 are
 * only drawn decoration, frames and an etched line. The About box's blank version and author
 * labels get their text from CAboutDlg.
 */
#include "ui/about_dialog_template.h"

namespace ostrel {
namespace {

using K = ControlKind;

// The author line is wider than its row's 79 units once it names the
// developers, so it takes the text block's width.
const ControlTemplate kAboutControls[] = {
    {about_id::kOk, K::DefPushButton, "OK", 220, 90, 60, 14},
    {about_id::kThanks, K::PushButton, "Thanks for", 7, 90, 60, 14},
    {about_id::kVersion, K::TextLeft, "", 136, 18, 132, 8},
    {about_id::kAuthor, K::TextLeft, "", 136, 31, 132, 8},
    {about_id::kMailLabel, K::TextLeft, "eMail:", 136, 42, 20, 8, ctl::Hidden},
    {about_id::kMail, K::TextLeft, "", 158, 41, 71, 8, ctl::Hidden},
    {about_id::kHomeLabel, K::TextLeft, "Home Page:", 136, 52, 40, 8,
     ctl::Hidden},
    {about_id::kHome, K::TextLeft, "", 178, 52, 57, 8, ctl::Hidden},
    {-1, K::EtchedLine, "", 138, 68, 130, 1},
    {-1, K::BlackFrame, "", 129, 13, 146, 70},
    {-1, K::BlackFrame, "", 0, 0, 287, 111},
};

// Same 288 by 111 box and OK button place as the About table.
const ControlTemplate kThanksControls[] = {
    {thanks_id::kOk, K::DefPushButton, "OK", 220, 90, 60, 14},
    {thanks_id::kBegun, K::TextLeft, "", 11, 11, 257, 18},
    {thanks_id::kThanks, K::TextLeft, "", 7, 43, 157, 58},
    {-1, K::BlackFrame, "", 0, 0, 287, 111},
};

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
  // Built on the first call; later calls return this same object.
  static const DialogTemplate about{
      .caption = "About Ostrel",
      .cx = 288,
      .cy = 111,
      .hasCaption = false,
      .hasSysMenu = false,
      .controls = kAboutControls,
  };
  return about;
}

const DialogTemplate& ThanksDialogTemplate() {
  static const DialogTemplate thanks{
      .caption = "Thanks",
      .cx = 288,
      .cy = 111,
      .hasCaption = false,
      .hasSysMenu = false,
      .controls = kThanksControls,
  };
  return thanks;
}

}  // namespace ostrel
