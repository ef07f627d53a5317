#include "app/window/window_modes.h"

#include <memory>
#include <thread>

#include "commands/command_line_backup.h"
#include "platform/interrupt.h"
#include "ui/gui_session.h"
#include "ui/gui_thread.h"
#include "ui/ostrel_dlg.h"
#include "ui/progress_dlg.h"
#include "ui/wx_ui.h"

namespace ostrel {

int RunMainWindow(CGuiSession& session, const std::string& iniPath,
                  ShowRequestRelay& relay) {
  // The window destroys itself when it closes; the loop then ends.
  auto* window = new COstrelDlg(iniPath);
  window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == window) CGuiSession::Quit();
  });
  window->Show();
  // Requests arrive on the listener's thread; the handler runs under the
  // relay's lock, so once it is cleared below none can touch the window.
  relay.SetHandler([window] {
    PostToGuiThread([ref = wxWeakRef<COstrelDlg>(window)] {
      if (ref) ref->ShowFromRequest();
    });
  });
  session.Run();
  relay.SetHandler({});
  return 0;
}

int RunCommandLineWithWindow(CGuiSession& session, const std::string& reference,
                             const std::string& iniPath) {
  WxUi ui;
  CProgressDlg progress(nullptr);
  // Ctrl-C in the terminal that started the run presses Stop.
  const std::unique_ptr<platform::InterruptWatch> watch =
      platform::WatchInterrupts([&progress] { progress.PressStop(); });
  int status = 0;
  // The driver's boxes and progress come back to this thread through the
  // event loop, so the driver runs beside it.
  std::thread driver([&] {
    CCommandLineBackup backup(ui, progress);
    backup.SetDeleteReplacedApart();
    status = backup.Run(reference, iniPath);
    CGuiSession::Quit();
  });
  session.Run();
  // The loop only ends early when the toolkit is torn down: let the driver
  // give up its waits instead of stranding the join.
  SetGuiClosing(true);
  driver.join();
  return status;
}

}  // namespace ostrel
