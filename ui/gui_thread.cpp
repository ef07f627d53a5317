#include "ui/gui_thread.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <atomic>

namespace ostrel {

namespace {

// Read by waiting workers, written by the application: an atomic, kept here
// so the flag has one owner.
std::atomic<bool>& ClosingFlag() {
  static std::atomic<bool> closing{false};
  return closing;
}

}  // namespace

void SetGuiClosing(bool closing) { ClosingFlag().store(closing); }

bool GuiClosing() { return ClosingFlag().load(); }

namespace gui_thread_detail {

bool OnGuiThread() { return wxIsMainThread(); }

bool PostToGui(std::function<void()> call) {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (app == nullptr) return false;
  // CallAfter queues a copy of the functor; the shared call state inside it
  // keeps the promise alive even when the worker has given up.
  app->CallAfter(std::move(call));
  return true;
}

}  // namespace gui_thread_detail

}  // namespace ostrel
