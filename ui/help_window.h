// The help window: the program's help page in a resizable top-level window
// captioned "Ostrel", shown by wx's own HTML window from the page built
// into the program. It belongs to no other window (the desktop is its
// parent), so it stays open beside the main window and is not hidden with
// it.
//
// CHelpWindowKeeper holds the one help window of its owner (the main
// window): each Open closes the window it showed before and shows a fresh
// one, so at most one help window exists; the keeper's end closes the last.
// A window the person closed is forgotten, never closed twice.
//
// GUI thread only.
#pragma once

#include <wx/frame.h>
#include <wx/weakref.h>

class wxHtmlWindow;

namespace ostrel {

class CHelpWindow : public wxFrame {
 public:
  CHelpWindow();

  wxHtmlWindow* Page() const { return m_page; }

 private:
  wxHtmlWindow* m_page;
};

class CHelpWindowKeeper {
 public:
  CHelpWindowKeeper() = default;
  CHelpWindowKeeper(const CHelpWindowKeeper&) = delete;
  CHelpWindowKeeper& operator=(const CHelpWindowKeeper&) = delete;
  ~CHelpWindowKeeper();

  // Closes the help window shown before, if it is still open, and shows a
  // new one, which it returns.
  CHelpWindow* Open();
  // The window the last Open showed while it is open, else null.
  CHelpWindow* Current() const { return m_window.get(); }

 private:
  wxWeakRef<CHelpWindow> m_window;
};

}  // namespace ostrel
