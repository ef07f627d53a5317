/*
 * Drives ConsoleUi with temporary files in place of its input and output, each separately declared
 * a terminal or not, and checks the text it writes. Covered are message boxes and questions, the
 * pickers, notes for requests a console cannot carry out, and progress. Progress is shown once and
 * closed once, with file lines, steps or a large file's amount set in between. At a terminal it is
 * redrawn in place with "\r" and closed by the clear "\x1b[K"; in a log it becomes a few plain
 * lines and a summary. Tests that hang on timing bound their counts by the elapsed time.
 */
#include "ui/console/console_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pseudo_terminal.h"
#include "ui/console/console_text.h"

namespace ostrel {
namespace {

using Clock = std::chrono::steady_clock;

// A ConsoleUi on temporary files that play the terminal or the log.
class Console {
 public:
  // The input is written and rewound before ConsoleUi is made, so the UI reads from its start and
  // an InputRead() of 0 means nothing was consumed.
  Console(std::string input, bool inputIsTerminal, bool outputIsTerminal)
      : m_pInput(std::tmpfile()), m_pOutput(std::tmpfile()) {
    std::fputs(input.c_str(), m_pInput);
    std::rewind(m_pInput);
    m_pUi = std::make_unique<ConsoleUi>(m_pInput, m_pOutput, inputIsTerminal,
                                        outputIsTerminal);
  }
  // The UI is destroyed first, since it holds both FILE pointers.
  ~Console() {
    m_pUi.reset();
    std::fclose(m_pInput);
    std::fclose(m_pOutput);
  }

  ConsoleUi& Ui() { return *m_pUi; }
  long InputRead() { return std::ftell(m_pInput); }
  // Reads everything written so far from the start, then seeks back to the end, so the UI's later
  // writes append and a later call sees them too.
  std::string Output() {
    std::fflush(m_pOutput);
    const long end = std::ftell(m_pOutput);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(m_pOutput);
    const std::size_t got = std::fread(text.data(), 1, text.size(), m_pOutput);
    text.resize(got);
    std::fseek(m_pOutput, 0, SEEK_END);
    return text;
  }

 private:
  std::FILE* m_pInput;
  std::FILE* m_pOutput;
  std::unique_ptr<ConsoleUi> m_pUi;
};

// Counts matches that do not overlap: each search resumes after the previous match, so "aaaa"
// holds "aa" twice, not three times.
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// The progress lines drawn in place: what stands between a "\r" and the
// clear-to-end-of-line that closes it (a bare clear is not a line).
std::vector<std::string> DrawnLines(const std::string& output) {
  // Each "\r" pairs with the first clear after it, and a bare "\r\x1b[K" is skipped;
  // "\rA\x1b[K\r\x1b[Kmsg" gives {"A"}.
  std::vector<std::string> lines;
  for (std::size_t at = output.find('\r'); at != std::string::npos;
       at = output.find('\r', at + 1)) {
    const std::size_t end = output.find("\x1b[K", at);
    if (end != std::string::npos && end > at + 1) {
      lines.push_back(output.substr(at + 1, end - at - 1));
    }
  }
  return lines;
}

// Shows a backup's progress with its file line.
void ShowBackup(Console& console) {
  // No detail and no stop button, only the file line; callers close it themselves.
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.showFile = true;
  console.Ui().ShowProgress(setup);
}

TEST(ConsoleUiTest, OkBoxPrintsCaptionAndEveryLineWithoutReading) {
  // The input is a terminal and holds an answer, yet an OK box must not consume it.
  Console console("y\n", true, false);
  EXPECT_EQ(console.Ui().MessageBox(nullptr, "Error 20:\nRegistry missing.",
                                    "Backup...", MessageIcon::Error,
                                    MessageButtons::Ok),
            Answer::Ok);
  // The Error icon adds "(error)" to the caption, and each message line is indented by two spaces.
  EXPECT_EQ(console.Output(),
            "ostrel: Backup... (error)\n  Error 20:\n  Registry missing.\n");
  EXPECT_EQ(console.InputRead(), 0);
}

TEST(ConsoleUiTest, QuestionWithoutTerminalTakesTheSafeAnswerAtOnce) {
  const struct {
    MessageButtons buttons;
    Answer answer;
    const char* note;
  } cases[] = {
      {MessageButtons::YesNo, Answer::No, "Answered No"},
      {MessageButtons::YesNoDefaultNo, Answer::No, "Answered No"},
      {MessageButtons::OkCancel, Answer::Cancel, "Cancelled"},
  };
  for (const auto& c : cases) {
    // A fresh console for each case: the input holds "y" but is not a terminal, so nothing may be
    // read and the answer must be No or Cancel.
    Console console("y\n", false, false);
    EXPECT_EQ(console.Ui().MessageBox(nullptr, "Overwrite?", "Restore...",
                                      MessageIcon::Question, c.buttons),
              c.answer);
    EXPECT_EQ(console.InputRead(), 0);
    const std::string output = console.Output();
    EXPECT_EQ(output.rfind("ostrel: Restore...\n  Overwrite?\n", 0), 0u)
        << output;
    // The log is told which answer was taken.
    EXPECT_NE(output.find(c.note), std::string::npos) << output;
  }
}

TEST(ConsoleUiTest, QuestionAtTerminalTakesOnlyYesAsYes) {
  const struct {
    const char* input;
    MessageButtons buttons;
    Answer answer;
  } cases[] = {
      {"y\n", MessageButtons::YesNo, Answer::Yes},
      {"Yes\n", MessageButtons::YesNo, Answer::Yes},
      {" y \r\n", MessageButtons::YesNo, Answer::Yes},
      {"n\n", MessageButtons::YesNo, Answer::No},
      {"\n", MessageButtons::YesNo, Answer::No},
      {"yep\n", MessageButtons::YesNo, Answer::No},
      {"", MessageButtons::YesNo, Answer::No},
      {"y\n", MessageButtons::YesNoDefaultNo, Answer::Yes},
      {"\n", MessageButtons::YesNoDefaultNo, Answer::No},
      {"y\n", MessageButtons::OkCancel, Answer::Ok},
      {"", MessageButtons::OkCancel, Answer::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Both ends are terminals here, so the answer comes from the typed input.
    Console console(c.input, true, true);
    EXPECT_EQ(console.Ui().MessageBox(nullptr, "Delete it?", "Delete...",
                                      MessageIcon::Question, c.buttons),
              c.answer);
    const std::string output = console.Output();
    // The prompt reads "[y/N]" for every button set; for OkCancel a yes gives Ok. The cases show
    // that case, surrounding spaces and "\r" are ignored, that only "y" or "yes" counts, and that
    // an empty line or the end of input gives No or Cancel.
    EXPECT_EQ(output.rfind("ostrel: Delete...\n  Delete it? [y/N] ", 0), 0u)
        << output;
  }
}

TEST(ConsoleUiTest, PickersReadATypedPathAtATerminalOnly) {
  const struct {
    const char* input;
    bool terminal;
    std::optional<std::string> path;
  } cases[] = {
      {"/work/my site\n", true, "/work/my site"},
      {"\n", true, std::nullopt},
      {"", true, std::nullopt},
      {"/work/site\n", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Each picker gets its own console, since the first would consume the typed line.
    Console folders(c.input, c.terminal, false);
    EXPECT_EQ(folders.Ui().PickFolder(nullptr, "Choose the project folder", ""),
              c.path);
    Console files(c.input, c.terminal, false);
    FilePickerRequest request;
    request.title = "Import";
    EXPECT_EQ(files.Ui().PickFile(nullptr, request), c.path);
    // Without a terminal the picker gives up before reading anything.
    if (!c.terminal) {
      EXPECT_EQ(files.InputRead(), 0);
    }
  }
}

TEST(ConsoleUiTest, BalloonAndShellRequestsArePrinted) {
  Console console("", false, false);
  // There is no balloon to hand back; the title and text are printed on one line, and closing
  // prints nothing.
  EXPECT_EQ(console.Ui().ShowBalloonTip(nullptr, nullptr, "Title", "Bad name."),
            nullptr);
  console.Ui().CloseBalloonTip(nullptr);
  // Explore prints the folder's path instead of opening it.
  console.Ui().OpenWithShell("/work/backup/", ShellVerb::Explore);
  EXPECT_EQ(console.Output(),
            "ostrel: Title: Bad name.\n"
            "ostrel: folder to open: /work/backup/\n");
}

TEST(ConsoleUiTest, ProjectDialogIsCancelledWithANoteAndReadsNothing) {
  // The input is a terminal holding "yes", yet the dialog is refused without reading it, and the
  // note names the dialog and the project.
  Console console("yes\n", true, false);
  EXPECT_FALSE(console.Ui().RunProjectDialog(
      nullptr, ProjectDialog::BackupExclusion, {"Site", "/b/Site/"}));
  EXPECT_EQ(console.Output(),
            "ostrel: Backup Exclusion of Site can only be set in the window; "
            "it stays as it is.\n");
  EXPECT_EQ(console.InputRead(), 0);
}

TEST(ConsoleUiTest, EscapeSequencesNeverReachTheTerminal) {
  Console console("", false, true);
  // Both the caption's line feed and the message's escape byte must come out as "?".
  console.Ui().MessageBox(nullptr, "bad\x1b[2Jname", "Cap\ntion",
                          MessageIcon::None, MessageButtons::Ok);
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.showFile = true;
  console.Ui().ShowProgress(setup);
  // This file line carries an escape sequence ended by a bell character.
  console.Ui().SetFileLine("/p/\x1b]0;owned\x07.txt");
  console.Ui().CloseProgress();
  const std::string output = console.Output();
  EXPECT_NE(output.find("ostrel: Cap?tion\n  bad?[2Jname\n"), std::string::npos)
      << output;
  // The only escape sequences are the console's own clear-to-end-of-line.
  EXPECT_EQ(CountOf(output, "\x1b"), CountOf(output, "\x1b[K"));
  EXPECT_EQ(output.find('\x07'), std::string::npos);
}

TEST(ConsoleUiTest, ProgressInALogWritesAFewLinesNotOnePerFile) {
  Console console("", false, false);
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.detail = "My Project";
  setup.showFile = true;
  setup.stopAllowed = true;
  const auto start = Clock::now();
  console.Ui().ShowProgress(setup);
  // Ten thousand file lines in a log must not each write a line.
  for (int i = 0; i < 10000; ++i) {
    console.Ui().SetFileLine("/work/site/file" + std::to_string(i) + ".txt");
  }
  console.Ui().CloseProgress();
  // Whole elapsed seconds bound the line breaks below: two for show and close, one per four
  // seconds, and one spare, so a 9-second run allows 2 + 2 + 1 = 5.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
  const std::string output = console.Output();
  // A log gets no "\r", since nothing is redrawn there.
  EXPECT_EQ(output.find('\r'), std::string::npos);
  // The opening line joins the event and the detail.
  EXPECT_EQ(output.rfind("ostrel: Backing up: My Project\n", 0), 0u) << output;
  const std::string last = "ostrel: Backing up: ended after 10000 files.\n";
  ASSERT_GE(output.size(), last.size());
  EXPECT_EQ(output.substr(output.size() - last.size()), last) << output;
  // Show and close, and a line per few seconds at most in between.
  EXPECT_LE(CountOf(output, "\n"),
            2u + static_cast<std::size_t>(seconds.count()) / 4 + 1)
      << output;
}

TEST(ConsoleUiTest, ProgressAtTerminalRedrawsInPlaceAndClearsBeforeAMessage) {
  // Only the output is a terminal: progress is drawn in place, and the OK box reads nothing
  // anyway.
  Console console("", false, true);
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.showFile = true;
  const auto start = Clock::now();
  console.Ui().ShowProgress(setup);
  for (int i = 0; i < 5000; ++i) {
    console.Ui().SetFileLine("/work/site/file" + std::to_string(i) + ".txt");
  }
  // Taken before the message, so that only progress redraws are counted.
  const std::string beforeMessage = console.Output();
  console.Ui().MessageBox(nullptr, "Look.", "Note", MessageIcon::None,
                          MessageButtons::Ok);
  console.Ui().SetFileLine("/work/site/last.txt");
  console.Ui().CloseProgress();
  const auto elapsed = Clock::now() - start;
  const std::string output = console.Output();

  const std::vector<std::string> lines = DrawnLines(beforeMessage);
  ASSERT_FALSE(lines.empty()) << output;
  EXPECT_EQ(lines.front(), "Backing up...");  // drawn as soon as it shows
  // About 20 redraws a second, however fast the files come.
  const auto allowed = elapsed / std::chrono::milliseconds(50) + 2;
  // allowed is the number of whole 50 ms periods plus two, so a 230 ms run allows 4 + 2 = 6 drawn
  // lines, however many of the 5000 calls came in.
  EXPECT_LE(static_cast<long>(lines.size()), static_cast<long>(allowed));
  // The message first takes the progress line off with "\r\x1b[K". The line redrawn right after it
  // still shows 5000 files and file4999, because last.txt is only set later.
  EXPECT_NE(output.find("\r\x1b[Kostrel: Note\n  Look.\n"), std::string::npos)
      << output;
  // After the message the line is back, and at the end it gives way to the
  // summary.
  EXPECT_NE(output.find("  Look.\n\rBacking up: 5000 files  /work/site/file4999"
                        ".txt\x1b[K"),
            std::string::npos)
      << output;
  // The summary counts 5001 files, last.txt included, and clears the line before it.
  const std::string last =
      "\r\x1b[Kostrel: Backing up: ended after 5001 files.\n";
  ASSERT_GE(output.size(), last.size());
  EXPECT_EQ(output.substr(output.size() - last.size()), last) << output;
}

// The engine ends every folder with an empty file line: it names no file,
// so it neither counts nor takes the last file off the line.
TEST(ConsoleUiTest, EmptyFileLineCountsNothingAndKeepsTheLastFile) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "log");
    // Only the output changes between the two runs; the input is never a terminal.
    Console console("", false, terminal);
    ShowBackup(console);
    // Empty lines come before, between and after the two named files.
    console.Ui().SetFileLine("");  // an empty first folder
    console.Ui().SetFileLine("a.txt");
    console.Ui().SetFileLine("b.txt");
    console.Ui().SetFileLine("");
    console.Ui().SetFileLine("");
    console.Ui().MessageBox(nullptr, "x", "y", MessageIcon::None,
                            MessageButtons::Ok);  // forces a redraw
    console.Ui().CloseProgress();
    const std::string output = console.Output();
    if (terminal) {
      const std::vector<std::string> lines = DrawnLines(output);
      ASSERT_FALSE(lines.empty()) << output;
      // Only the two named files are counted, and b.txt is still shown after the two empty lines
      // that followed it.
      EXPECT_EQ(lines.back(), "Backing up: 2 files  b.txt") << output;
    }
    EXPECT_NE(output.find("ostrel: Backing up: ended after 2 files.\n"),
              std::string::npos)
        << output;
  }
}

TEST(ConsoleUiTest, LongFileLineIsCutFromTheLeftBetweenCharacters) {
  // The output is declared a terminal although it is a plain file; the expected line below is
  // exactly 100 columns wide.
  Console console("", false, true);
  ProgressSetup setup;
  setup.event = "Restoring";
  setup.showFile = true;
  std::string path = "/";
  // The path takes 1 + 150 + 8 = 159 columns, and each é takes two bytes.
  for (int i = 0; i < 150; ++i) path += "\xC3\xA9";  // é
  path += "/end.txt";
  console.Ui().ShowProgress(setup);
  console.Ui().SetFileLine(path);
  console.Ui().MessageBox(nullptr, "x", "y", MessageIcon::None,
                          MessageButtons::Ok);  // forces a redraw
  const std::vector<std::string> lines = DrawnLines(console.Output());
  ASSERT_FALSE(lines.empty());
  const std::string& line = lines.back();
  // After the 19-column prefix "Restoring: 1 file  ", 81 columns remain: "..." and the path's last
  // 78 columns, which are 70 é and "/end.txt".
  EXPECT_EQ(CountColumns(line), 100u) << line;
  EXPECT_EQ(line.rfind("Restoring: 1 file  ...", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 8), "/end.txt");
  // cut is the first byte after the dots, and it must begin a whole é, not fall on its second
  // byte.
  const std::size_t cut = line.find("...") + 3;
  EXPECT_EQ(line.substr(cut, 2), "\xC3\xA9") << line;  // no half character
}

// A line wider than the terminal would wrap, and "\r" could no longer take
// the cursor back to its start.
TEST(ConsoleUiTest, ProgressLineStaysNarrowerThanTheTerminal) {
  // The drawn lines are held to 39 columns, one less than the 40 given to PseudoTerminal.
  testing::PseudoTerminal terminal(40);
  std::FILE* input = std::tmpfile();
  ConsoleUi ui(input, terminal.Stream(), false, true);
  ProgressSetup setup;
  setup.event = "Backing up a project with a very long event text";
  setup.showFile = true;
  ui.ShowProgress(setup);
  ui.SetFileLine("/home/someone/projects/site/src/deep/folder/end.txt");
  ui.MessageBox(nullptr, "x", "y", MessageIcon::None,
                MessageButtons::Ok);  // forces a redraw
  const std::vector<std::string> lines = DrawnLines(terminal.Drain());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_LE(CountColumns(line), 39u) << line;
  }
  // The last drawn line ends with the count: no part of the path comes after it.
  EXPECT_EQ(lines.back().substr(lines.back().size() - 6), "1 file")
      << lines.back();
  std::fclose(input);
}

TEST(ConsoleUiTest, SteppedProgressAlwaysDrawsItsLastStep) {
  Console console("", false, true);
  ProgressSetup setup;
  setup.event = "Deleting";
  setup.marquee = false;
  // Not a marquee but a bar of three steps, drawn as "step N of 3".
  setup.range = 3;
  console.Ui().ShowProgress(setup);
  for (int i = 0; i < 3; ++i) console.Ui().StepBar();
  const std::vector<std::string> lines = DrawnLines(console.Output());
  ASSERT_FALSE(lines.empty());
  // The three steps come quickly, one after another, yet the last one is still drawn.
  EXPECT_EQ(lines.back(), "Deleting: step 3 of 3");
  console.Ui().CloseProgress();
  // Stepped progress ends "at step", not "after N files".
  EXPECT_NE(console.Output().find("ostrel: Deleting: ended at step 3 of 3.\n"),
            std::string::npos);
}

TEST(ConsoleUiTest, StopRunsOnStopOnceRaisesTheFlagAndCloseResetsIt) {
  Console console("", false, false);
  int onStopCalls = 0;
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.stopAllowed = true;
  setup.onStop = [&] { ++onStopCalls; };
  console.Ui().ShowProgress(setup);
  console.Ui().SetFileLine("/a");
  EXPECT_FALSE(console.Ui().StopRequested());
  console.Ui().RequestStop();
  // The second request finds the flag already raised and does not call onStop again.
  console.Ui().RequestStop();
  EXPECT_TRUE(console.Ui().StopRequested());
  EXPECT_EQ(onStopCalls, 1);
  console.Ui().CloseProgress();
  // CloseProgress lowers the flag, so the next progress starts without a stop.
  EXPECT_FALSE(console.Ui().StopRequested());
  EXPECT_NE(
      console.Output().find("ostrel: Backing up: stopped after 1 file.\n"),
      std::string::npos)
      << console.Output();
}

// Whether some drawn line, within `wait`, is `line`.
bool DrawsLine(Console& console, const std::string& line,
               Clock::duration wait = std::chrono::seconds(5)) {
  // The redraws here come from the console on its own, not in answer to a call, so the output is
  // polled every 10 ms; do/while checks at least once even when the wait is zero.
  const auto until = Clock::now() + wait;
  do {
    for (const std::string& drawn : DrawnLines(console.Output()))
      if (drawn == line) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < until);
  return false;
}

// A large file may copy for minutes with no other call: the line keeps
// showing it and how far it is, on its own, then goes back to the names.
// A log gets none of it.
TEST(ConsoleUiTest, LargeFileCopyShowsHowFarItIsWithoutFurtherCalls) {
  constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
  // 2^30 × 21 / 10 = 2,254,857,830 bytes, printed as 2.1 GB.
  const std::uint64_t total = (std::uint64_t(1) << 30) * 21 / 10;
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "log");
    Console console("", false, terminal);
    ShowBackup(console);
    // a.txt is the one counted file, and the line goes back to it once the large copy ends.
    console.Ui().SetFileLine("a.txt");
    // Handed over when its copy had already run a while.
    auto amount = std::make_shared<CFileAmount>(
        "big.iso", total, Clock::now() - std::chrono::seconds(2));
    // 412 MiB of 2150.4 MiB is 19.2 percent, shown as 19%.
    amount->Add(412 * kMiB);
    console.Ui().SetLargeFile(amount);
    if (terminal) {
      EXPECT_TRUE(DrawsLine(console,
                            "Backing up: 1 file  big.iso  412 MB of 2.1 GB "
                            "(19%)"))
          << console.Output();
      // The total is now 1124 MiB: 1.1 GB and 52.3 percent, shown as 52%.
      amount->Add(712 * kMiB);
      EXPECT_TRUE(DrawsLine(console,
                            "Backing up: 1 file  big.iso  1.1 GB of 2.1 GB "
                            "(52%)"))
          << console.Output();
      // Counted before End() so the check below can see that redraws stop afterwards.
      const std::size_t linesBefore = DrawnLines(console.Output()).size();
      amount->End();
      // big.iso never counted as a file, so the line shows "1 file" again.
      ASSERT_TRUE(DrawsLine(console, "Backing up: 1 file  a.txt"))
          << console.Output();
      // Once the copy ended the line rests.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const std::vector<std::string> lines = DrawnLines(console.Output());
      EXPECT_EQ(lines.back(), "Backing up: 1 file  a.txt");
      // In the 200 ms after it ends, at most four more lines may be drawn.
      EXPECT_LE(lines.size(), linesBefore + 4);
    } else {
      // In a log, too, the copy ends before the progress closes.
      amount->End();
    }
    console.Ui().CloseProgress();
    if (!terminal) {
      // The large file's name never reaches the log.
      EXPECT_EQ(console.Output().find("big.iso"), std::string::npos)
          << console.Output();
    }
  }
}

}  // namespace
}  // namespace ostrel
