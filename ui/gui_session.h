// The wx side of the process: starts the toolkit on the main thread, runs its
// event loop, and shuts it down again. Start-up asks for it before it
// decides how to speak to the person, so that a display that cannot be
// opened leaves the terminal face in charge instead of ending the process.
#pragma once

namespace ostrel {

class CGuiSession {
 public:
  CGuiSession() = default;
  ~CGuiSession();  // ends the toolkit when Start succeeded
  CGuiSession(const CGuiSession&) = delete;
  CGuiSession& operator=(const CGuiSession&) = delete;

  // Opens the display; false (with the toolkit's own complaint on stderr)
  // when there is none. The program's arguments are not given to the
  // toolkit, so no reference text is ever taken for a toolkit option.
  bool Start(const char* programName);
  bool Started() const { return m_bStarted; }

  // Runs the event loop until Quit; the loop also ends by itself when the
  // last top-level window is destroyed. Returns at once without a display.
  void Run();
  // From any thread: ends the running loop.
  static void Quit();

 private:
  bool m_bStarted = false;
};

}  // namespace ostrel
