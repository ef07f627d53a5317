#include "ui/console/console_ui.h"

#include <string_view>
#include <utility>

#include "core/text.h"
#include "platform/terminal.h"
#include "ui/console/console_text.h"

namespace ostrel {

namespace {

constexpr std::string_view kPrefix = "ostrel: ";
constexpr std::string_view kIndent = "  ";
constexpr std::string_view kClearLine = "\r\x1b[K";
// The progress line's width where the terminal does not say.
constexpr std::size_t kLineColumns = 100;
// About 20 redraws a second look live and cost nothing.
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
// A log gets a sign of life now and then, never a line per file.
constexpr auto kLogInterval = std::chrono::seconds(5);

void Put(std::FILE* output, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), output);
  std::fflush(output);
}

std::string_view IconWord(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Warning:
      return "warning";
    default:
      return {};
  }
}

// "ostrel: <caption> (warning)" with the text's lines indented below it; no
// line end after the last line.
std::string FormatMessage(const std::string& text, const std::string& caption,
                          MessageIcon icon) {
  std::string out(kPrefix);
  out += PrintableLine(caption);
  if (!IconWord(icon).empty()) {
    out += " (" + std::string(IconWord(icon)) + ")";
  }
  const std::string printable = PrintableText(text);
  for (const std::string_view line : SplitLines(printable)) {
    out += '\n';
    if (!line.empty()) out += std::string(kIndent) + std::string(line);
  }
  return out;
}

std::string NobodyToAnswer(std::string_view what) {
  return std::string(kIndent) + std::string(what) +
         ": nobody can answer here (input is not a terminal).\n";
}

// One line typed by the person, without its line end; none at end of input.
std::optional<std::string> ReadLineFrom(std::FILE* input) {
  std::string line;
  char buffer[256];
  bool any = false;
  while (std::fgets(buffer, sizeof buffer, input)) {
    any = true;
    line += buffer;
    if (line.back() == '\n') break;
  }
  if (!any) return std::nullopt;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.pop_back();
  }
  return line;
}

// A picker at the terminal: a typed path, an empty line cancels. Without a
// terminal to type at, cancelled at once.
std::optional<std::string> AskForPath(std::FILE* input, std::FILE* output,
                                      bool inputIsTerminal,
                                      const std::string& prompt,
                                      std::string_view label) {
  const std::string header =
      std::string(kPrefix) + PrintableLine(prompt) + "\n";
  if (!inputIsTerminal) {
    Put(output, header + NobodyToAnswer("Cancelled"));
    return std::nullopt;
  }
  Put(output, header + std::string(kIndent) + std::string(label) +
                  " (empty line: cancel): ");
  std::optional<std::string> path = ReadLineFrom(input);
  if (!path) {
    Put(output, "\n");  // end of input left the line open
    return std::nullopt;
  }
  if (path->empty()) return std::nullopt;
  return path;
}

bool IsYes(std::string_view reply) {
  const std::string_view answer = Trim(reply);
  return EqualsNoCase(answer, "y") || EqualsNoCase(answer, "yes");
}

std::string CountText(long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

bool IsStepped(const ProgressSetup& setup) {
  return !setup.marquee && setup.range > 0;
}

// What the operation has got to: "step 3 of 7", "1234 files", or nothing.
std::string Position(const ProgressSetup& setup, int step, long files) {
  if (IsStepped(setup)) {
    return "step " + std::to_string(step) + " of " +
           std::to_string(setup.range);
  }
  return files > 0 ? CountText(files, "file", "files") : std::string();
}

}  // namespace

ConsoleUi::ConsoleUi()
    : ConsoleUi(stdin, stderr, platform::IsTerminal(stdin),
                platform::IsTerminal(stderr)) {}

ConsoleUi::ConsoleUi(std::FILE* input, std::FILE* output, bool inputIsTerminal,
                     bool outputIsTerminal)
    : m_pInput(input),
      m_pOutput(output),
      m_bInputIsTerminal(inputIsTerminal),
      m_bOutputIsTerminal(outputIsTerminal) {}

ConsoleUi::~ConsoleUi() {
  {
    std::lock_guard lock(m_mutex);
    m_bClosing = true;
  }
  m_tickerWake.notify_all();
  if (m_ticker.joinable()) m_ticker.join();
}

Answer ConsoleUi::MessageBox(WindowRef, const std::string& text,
                             const std::string& caption, MessageIcon icon,
                             MessageButtons buttons) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  const std::string message = FormatMessage(text, caption, icon);
  Answer answer = Answer::Ok;
  if (buttons == MessageButtons::Ok) {
    Put(m_pOutput, message + "\n");
  } else {
    // Every question here defaults to No (or Cancel): "[y/N]" says so, and
    // an empty reply or no reader at all never proceeds.
    const bool yesNo = buttons != MessageButtons::OkCancel;
    const Answer yes = yesNo ? Answer::Yes : Answer::Ok;
    const Answer no = yesNo ? Answer::No : Answer::Cancel;
    if (m_bInputIsTerminal) {
      Put(m_pOutput, message + " [y/N] ");
      const std::optional<std::string> reply = ReadLine();
      if (!reply) Put(m_pOutput, "\n");  // end of input left the line open
      answer = reply && IsYes(*reply) ? yes : no;
    } else {
      Put(m_pOutput,
          message + "\n" + NobodyToAnswer(yesNo ? "Answered No" : "Cancelled"));
      answer = no;
    }
  }
  if (m_bShown) DrawProgressLine(true);
  return answer;
}

BalloonRef ConsoleUi::ShowBalloonTip(WindowRef, WindowRef,
                                     const std::string& title,
                                     const std::string& text) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  std::string out(kPrefix);
  out.append(PrintableLine(title)).append(": ");
  const std::string printable = PrintableText(text);
  const std::vector<std::string_view> lines = SplitLines(printable);
  out.append(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    out.append("\n").append(kIndent).append(lines[i]);
  }
  Put(m_pOutput, out + "\n");
  if (m_bShown) DrawProgressLine(true);
  return nullptr;
}

void ConsoleUi::CloseBalloonTip(BalloonRef) {}

std::optional<std::string> ConsoleUi::PickFolder(WindowRef,
                                                 const std::string& prompt,
                                                 const std::string&) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  std::optional<std::string> path =
      AskForPath(m_pInput, m_pOutput, m_bInputIsTerminal, prompt, "Folder");
  if (m_bShown) DrawProgressLine(true);
  return path;
}

std::optional<std::string> ConsoleUi::PickFile(
    WindowRef, const FilePickerRequest& request) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  std::optional<std::string> path = AskForPath(
      m_pInput, m_pOutput, m_bInputIsTerminal, request.title, "File");
  if (m_bShown) DrawProgressLine(true);
  return path;
}

// A run from a terminal may have no desktop to hand the path to, so the
// person is shown where to look instead.
void ConsoleUi::OpenWithShell(const std::string& path, ShellVerb verb) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  Put(m_pOutput, std::string(kPrefix) +
                     (verb == ShellVerb::Explore ? "folder" : "file") +
                     " to open: " + PrintableLine(path) + "\n");
  if (m_bShown) DrawProgressLine(true);
}

bool ConsoleUi::RunProjectDialog(WindowRef /*owner*/, ProjectDialog dialog,
                                 const ProjectDialogTarget& target) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  Put(m_pOutput, std::string(kPrefix) + ProjectDialogName(dialog) + " of " +
                     PrintableLine(target.title) +
                     " can only be set in the window; it stays as it is.\n");
  if (m_bShown) DrawProgressLine(true);
  return false;
}

void ConsoleUi::ShowProgress(const ProgressSetup& setup) {
  std::lock_guard lock(m_mutex);
  ClearProgressLine();
  m_setup = setup;
  m_bShown = true;
  m_nStep = 0;
  m_nFiles = 0;
  m_strFile.clear();
  m_largeFile.reset();
  std::string out = std::string(kPrefix) + PrintableLine(setup.event);
  if (!setup.detail.empty()) out += ": " + PrintableLine(setup.detail);
  Put(m_pOutput, out + "\n");
  m_lastDraw = std::chrono::steady_clock::now();
  if (m_bOutputIsTerminal) DrawProgressLine(true);
}

// The engine clears the line with an empty path at the end of every
// folder: that is no file, and the last file stays on show.
void ConsoleUi::SetFileLine(const std::string& path) {
  if (path.empty()) return;
  std::lock_guard lock(m_mutex);
  if (!m_bShown) return;
  ++m_nFiles;
  m_strFile = path;
  DrawProgressLine(false);
}

// Only a line rewritten in place shows the file; a log has no use for it.
void ConsoleUi::SetLargeFile(std::shared_ptr<const CFileAmount> amount) {
  std::lock_guard lock(m_mutex);
  if (!m_bShown || !m_bOutputIsTerminal || !m_setup.showFile) return;
  m_largeFile = std::move(amount);
  DrawProgressLine(false);
  if (m_bTicking) return;
  // A ticker that cleared m_bTicking takes the lock no more, so it is
  // joined here without waiting on us.
  if (m_ticker.joinable()) m_ticker.join();
  m_bTicking = true;
  m_ticker = std::thread([this] { Tick(); });
}

// Redraws the line while a large file copies, and once more when it ends,
// so the line goes back to the latest name.
void ConsoleUi::Tick() {
  std::unique_lock lock(m_mutex);
  while (!m_bClosing && LargeFileRunning()) {
    m_tickerWake.wait_for(lock, kRedrawInterval);
    if (!m_bClosing && m_bShown) DrawProgressLine(false);
  }
  if (!m_bClosing && m_bShown) DrawProgressLine(true);
  m_bTicking = false;
}

bool ConsoleUi::LargeFileRunning() {
  if (m_largeFile && m_largeFile->Ended()) m_largeFile.reset();
  return m_bShown && m_largeFile != nullptr;
}

// The large file under way, else the latest name.
std::string ConsoleUi::FileText() {
  if (!LargeFileRunning()) return m_strFile;
  return FileAmountText(*m_largeFile, std::chrono::steady_clock::now());
}

void ConsoleUi::StepBar() {
  std::lock_guard lock(m_mutex);
  if (!m_bShown) return;
  ++m_nStep;
  DrawProgressLine(IsStepped(m_setup) && m_nStep >= m_setup.range);
}

bool ConsoleUi::StopRequested() const { return m_bStop.load(); }

void ConsoleUi::CloseProgress() {
  std::lock_guard lock(m_mutex);
  if (m_bShown) {
    ClearProgressLine();
    std::string out = std::string(kPrefix) + PrintableLine(m_setup.event) +
                      (m_bStop.load() ? ": stopped" : ": ended");
    const std::string position = Position(m_setup, m_nStep, m_nFiles);
    if (!position.empty()) {
      out += (IsStepped(m_setup) ? " at " : " after ") + position;
    }
    Put(m_pOutput, out + ".\n");
    m_bShown = false;
  }
  m_largeFile.reset();        // the ticker ends at its next turn
  m_setup = ProgressSetup();  // drops what onStop holds
  m_bStop = false;
}

void ConsoleUi::RequestStop() {
  std::function<void()> onStop;
  {
    std::lock_guard lock(m_mutex);
    onStop = std::exchange(m_setup.onStop, {});  // runs once
  }
  if (onStop) onStop();
  m_bStop = true;
}

std::optional<std::string> ConsoleUi::ReadLine() {
  return ReadLineFrom(m_pInput);
}

void ConsoleUi::ClearProgressLine() {
  if (!m_bLineDrawn) return;
  Put(m_pOutput, kClearLine);
  m_bLineDrawn = false;
}

// One column less than the terminal has, so the cursor never wraps.
std::size_t ConsoleUi::LineColumns() const {
  const std::size_t columns = platform::TerminalColumns(m_pOutput);
  return columns > 1 ? columns - 1 : kLineColumns;
}

// On a terminal: the one line rewritten in place, throttled unless forced.
// In a log: a plain line now and then, whatever `force` says.
void ConsoleUi::DrawProgressLine(bool force) {
  const auto now = std::chrono::steady_clock::now();
  const std::string event = PrintableLine(m_setup.event);
  const std::string position = Position(m_setup, m_nStep, m_nFiles);
  if (!m_bOutputIsTerminal) {
    if (now - m_lastDraw < kLogInterval) return;
    m_lastDraw = now;
    if (!position.empty()) {
      Put(m_pOutput, std::string(kPrefix) + event + ": " + position + "\n");
    }
    return;
  }
  if (!force && now - m_lastDraw < kRedrawInterval) return;
  m_lastDraw = now;
  const std::size_t columns = LineColumns();
  std::string line = event + (position.empty() ? "..." : ": " + position);
  const std::size_t used = CountColumns(line) + 2;  // two blanks before a file
  const std::string file = m_setup.showFile ? FileText() : std::string();
  if (!file.empty() && used < columns) {
    line += "  " + ShortenFromLeft(PrintableLine(file), columns - used);
  }
  // A line that wrapped could no longer be rewritten in place.
  if (CountColumns(line) > columns) line = ShortenFromLeft(line, columns);
  Put(m_pOutput, "\r" + line + "\x1b[K");
  m_bLineDrawn = true;
}

}  // namespace ostrel
