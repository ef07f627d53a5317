#include "app/ostrel_app.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/system_info.h"
#include "platform/user_paths.h"

namespace ostrel {

namespace {

// The running window may have taken its lock a moment ago and not be
// listening yet (two quick starts from a launcher): ask again for a short
// while before giving up, and then say so.
void AskRunningWindowToShow() {
  constexpr int kTries = 10;
  for (int i = 0; i < kTries; ++i) {
    if (platform::RequestWindowShow(kWindowLockName)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::fputs(
      "ostrel: Ostrel is running already, but its window could not be asked "
      "to show itself.\n",
      stderr);
}

}  // namespace

COstrelApp::COstrelApp(Ui& ui, ModeHandlers handlers)
    : m_ui(ui), m_handlers(std::move(handlers)) {}

int COstrelApp::Run(const std::vector<std::string>& arguments) {
  if (!CheckOS()) return kExitFatal;
  // Only whether there are arguments decides; the driver reads the text.
  if (arguments.empty()) return RunWindowMode();
  return RunCommandLineMode(JoinArguments(arguments));
}

std::string COstrelApp::JoinArguments(
    const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += arguments[i];
  }
  return text;
}

bool COstrelApp::CheckOS() {
  std::string folder;
  if (!platform::OperatingSystemName().empty()) {
    folder = platform::UserConfigFolder();
  }
  if (folder.empty()) {
    m_ui.MessageBox(nullptr, "Fatal Error: OS Check.", "Error...",
                    MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  m_strIniPath = folder + "/Ostrel.ini";
  return true;
}

bool COstrelApp::CheckInstance(bool commandLine) {
  if (commandLine) {
    m_pInstanceLock = platform::InstanceLock::Acquire(kCommandLockName);
    if (!m_pInstanceLock) {
      m_ui.MessageBox(nullptr, "Ostrel console mode is already running!",
                      "Ostrel Console", MessageIcon::Warning,
                      MessageButtons::Ok);
      return false;
    }
    return true;
  }
  m_pInstanceLock = platform::InstanceLock::Acquire(kWindowLockName);
  if (!m_pInstanceLock) {
    AskRunningWindowToShow();
    return false;
  }
  // Without a socket the window still runs; later starts then end silently.
  m_pShowListener = platform::WindowRequestListener::Start(
      kWindowLockName, [this] { m_showRelay.Deliver(); });
  return true;
}

int COstrelApp::RunCommandLineMode(const std::string& reference) {
  if (!CheckInstance(true)) return kExitAlreadyRunning;
  const int status = m_handlers.runCommandLine(reference, m_strIniPath);
  m_pInstanceLock.reset();
  return status;
}

int COstrelApp::RunWindowMode() {
  if (!CheckInstance(false)) return 0;
  const int status = m_handlers.runWindow(m_strIniPath, m_showRelay);
  // The window is gone: no request may reach its handler any more.
  m_pShowListener.reset();
  m_showRelay.SetHandler({});
  m_pInstanceLock.reset();
  return status;
}

}  // namespace ostrel
