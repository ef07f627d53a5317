/*
 * Exercises the process launcher from the outside: sh -c scripts look at their own /proc entries
 * and write what they find into a TempTree, and each test compares those files with what the
 * caller expects. RunProcess is checked for exit and signal statuses, exact argv passing, the
 * working folder, start failures, PATH lookup, and a clean start: stdin from /dev/null, none of
 * the caller's other descriptors, and SIGPIPE not ignored. RunWatchedProcess is then checked for
 * the same clean start, plus its own process group, stdout streamed to onOutput, link checks on
 * the working folder and environment overrides.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// The argument test expects this helper to take an output path first and write every later
// argument to that file, each followed by a NUL.
const std::string kArgvEcho = OSTREL_TEST_HELPERS_DIR "/argv_echo";

// Runs a script through sh -c, so each case can state the child's behaviour in one line. By
// default there is no working folder and output is inherited.
ProcessResult RunShell(const std::string& script,
                       const std::string& folder = {},
                       ChildOutput output = ChildOutput::Inherit) {
  return RunProcess({"sh", "-c", script}, folder, output);
}

// Keeps only the pieces that end in a NUL, so a trailing piece without one is dropped. For
// example, "a\0\0b\0" gives {"a", "", "b"}, which lets an empty argument survive the trip.
std::vector<std::string> SplitAtNul(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\0', start)) != std::string::npos;
       start = end + 1)
    parts.push_back(text.substr(start, end - start));
  return parts;
}

// ASSERT inside a void helper only leaves the helper, so a failed chmod ends this call but not the
// calling test.
void MakeExecutable(const TempTree& tree, const std::string& name,
                    const std::string& content) {
  tree.Write(name, content);
  ASSERT_EQ(chmod(tree.Path(name).c_str(), 0755), 0);
}

TEST(ProcessRun, ReportsExitCodesAndSignals) {
  // A child ended by signal n must report 128 + n. For example, kill -KILL $$ ends the shell
  // itself with SIGKILL (9), which gives 137.
  const struct {
    const char* script;
    int exitCode;
  } cases[] = {
      {"exit 0", 0},
      {"exit 3", 3},
      {"exit 255", 255},
      {"kill -KILL $$", 128 + SIGKILL},
      {"kill -TERM $$", 128 + SIGTERM},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunShell(c.script);
    EXPECT_TRUE(result.Started()) << c.script;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.script;
  }
}

TEST(ProcessRun, ArgumentsArriveExactlyAsGiven) {
  TempTree tree;
  // Each argument holds something a shell would change: blanks, quotes, $, *, ;, |, backslashes,
  // backticks, an empty string, non-ASCII bytes and a newline. Getting them back byte for byte
  // shows that no shell stood between the caller and exec.
  const std::vector<std::string> arguments = {
      "a b", "\"quoted\"",  "it's", "",     "$HOME", "*",          "semi;colon",
      "a|b", "back\\slash", "-x",   "`id`", "ünï",   "line\nbreak"};
  std::vector<std::string> argv = {kArgvEcho, tree.Path("out")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());

  const ProcessResult result = RunProcess(argv, {});
  ASSERT_TRUE(result.Started()) << result.startError.message();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(SplitAtNul(tree.Read("out")), arguments);
}

TEST(ProcessRun, RunsInTheWorkingFolder) {
  TempTree tree("work/");
  // pwd -P resolves links, so the result is compared with realpath of the folder. The temporary
  // root may itself sit behind a link.
  ASSERT_EQ(RunShell("pwd -P > here", tree.Path("work")).exitCode, 0);
  char* real = realpath(tree.Path("work").c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(tree.Read("work/here"), std::string(real) + "\n");
  free(real);
}

TEST(ProcessRun, WhatCannotStartIsAStartError) {
  // The cases, in order, are: an empty argv, an unknown name, a missing path, a file without
  // execute bits, a folder, and a valid program whose working folder is missing. Each must count
  // as not started, with exitCode -1.
  TempTree tree("plain=not a program\nfolder/");
  const struct {
    std::vector<std::string> argv;
    std::string folder;
  } cases[] = {
      {{}, {}},
      {{"no-such-program-for-ostrel"}, {}},
      {{tree.Path("missing")}, {}},
      {{tree.Path("plain")}, {}},
      {{tree.Path("folder")}, {}},
      {{kArgvEcho, tree.Path("out")}, tree.Path("no-such-folder")},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunProcess(c.argv, c.folder);
    EXPECT_FALSE(result.Started()) << (c.argv.empty() ? "" : c.argv[0]);
    EXPECT_EQ(result.exitCode, -1);
  }
  // The tree is unchanged afterwards, which shows that the echo helper never ran in the missing
  // folder, because it would have written "out".
  EXPECT_EQ(tree.Describe(), "folder/\nplain=not a program\n");
}

TEST(ProcessRun, SearchesPathForANameWithoutSlash) {
  // first/tool lacks execute bits and first/other is a folder, so the search must pass over both
  // and take the entries in second, even though first comes earlier on PATH.
  TempTree tree("first/tool=not executable\nfirst/other/");
  MakeExecutable(tree, "second/tool", "#!/bin/sh\nexit 7\n");
  MakeExecutable(tree, "second/other", "#!/bin/sh\nexit 8\n");
  const ScopedEnv path("PATH", tree.Path("first") + ":" + tree.Path("second") +
                                   ":/bin:/usr/bin");

  EXPECT_EQ(FindOnPath("tool"), tree.Path("second/tool"));
  EXPECT_EQ(FindOnPath("other"),
            tree.Path("second/other"));  // a folder is no program
  EXPECT_EQ(FindOnPath("absent-tool"), "");
  EXPECT_EQ(FindOnPath(""), "");
  // A name containing a slash is not searched for. It comes back as given when it names an
  // executable, and as "" otherwise.
  EXPECT_EQ(FindOnPath(tree.Path("second/tool")), tree.Path("second/tool"));
  EXPECT_EQ(FindOnPath(tree.Path("first/tool")), "");
  // RunProcess uses the same search, so "tool" runs second/tool, which exits 7.
  EXPECT_EQ(RunProcess({"tool"}, {}).exitCode, 7);
}

TEST(ProcessRun, StdinIsDevNull) {
  TempTree tree;
  // cat reads stdin to its end. With /dev/null it ends at once and writes nothing, while an
  // inherited terminal or pipe could block it or feed it data.
  ASSERT_EQ(
      RunShell("x=$(readlink /proc/$$/fd/0); echo \"$x\" > in; cat > read",
               tree.Root())
          .exitCode,
      0);
  EXPECT_EQ(tree.Read("in"), "/dev/null\n");
  EXPECT_EQ(tree.Read("read"), "");
}

TEST(ProcessRun, OutputIsInheritedOrDiscarded) {
  TempTree tree;
  // Read into a variable first: the shell's own descriptors are the ones
  // to see, not those of a redirected command.
  const std::string script =
      "x=$(readlink /proc/$$/fd/1 /proc/$$/fd/2); echo \"$x\" > out";
  ASSERT_EQ(RunShell(script, tree.Root(), ChildOutput::Discard).exitCode, 0);
  EXPECT_EQ(tree.Read("out"), "/dev/null\n/dev/null\n");

  ASSERT_EQ(RunShell(script, tree.Root(), ChildOutput::Inherit).exitCode, 0);
  // The buffers are zero-filled and readlink gets one byte less than their size, because readlink
  // writes no terminating NUL.
  char ours[2][4096] = {};
  ASSERT_GT(readlink("/proc/self/fd/1", ours[0], sizeof ours[0] - 1), 0);
  ASSERT_GT(readlink("/proc/self/fd/2", ours[1], sizeof ours[1] - 1), 0);
  EXPECT_EQ(tree.Read("out"), std::string(ours[0]) + "\n" + ours[1] + "\n");
}

// Our lock files and sockets must not live on in a child that outlasts us.
TEST(ProcessRun, ChildGetsNoneOfOurOtherDescriptors) {
  TempTree tree("file=x");
  const int fd = open(tree.Path("file").c_str(), O_RDONLY);  // no O_CLOEXEC
  ASSERT_GE(fd, 0);
  // dup2 puts the descriptor at the fixed number 57, which the script can test by name. The
  // original is closed, so only 57 is open.
  const int high = dup2(fd, 57);
  close(fd);
  ASSERT_EQ(high, 57);
  const ProcessResult result = RunShell("test -e /proc/$$/fd/57");
  close(high);
  // test -e exits 1 only when /proc/$$/fd/57 is absent in the child. An exit of 0 would mean the
  // descriptor was inherited.
  EXPECT_EQ(result.exitCode, 1);
}

// Reads the hexadecimal SigIgn mask from /proc/<pid>/status, where bit n-1 stands for signal n. If
// the line is missing, the test fails and the result is 0.
std::uint64_t IgnoredSignals(const std::string& status) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("SigIgn:", 0) == 0)
      return std::stoull(line.substr(7), nullptr, 16);
  ADD_FAILURE() << "no SigIgn line";
  return 0;
}

TEST(ProcessRun, ChildStartsWithDefaultSignalHandling) {
  TempTree tree;
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  // An ignored disposition survives exec, so a launcher that does not reset SIGPIPE would hand it
  // on to the child.
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &old), 0);
  const ProcessResult result =
      RunShell("cat /proc/$$/status > status", tree.Root());
  // The old handler is restored before any ASSERT, so a failing assertion cannot leave SIGPIPE
  // ignored for later tests.
  sigaction(SIGPIPE, &old, nullptr);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(
      IgnoredSignals(tree.Read("status")) & (std::uint64_t(1) << (SIGPIPE - 1)),
      0u);
}

// ---- Watched runs -----------------------------------------------------

ProcessResult RunWatched(const std::string& script, std::string& output,
                         const std::string& folder = {},
                         bool folderNotALink = false) {
  WatchedProcess process;
  process.argv = {"sh", "-c", script};
  process.workingFolder = folder;
  process.folderNotALink = folderNotALink;
  // onOutput may be called several times with parts of the stream, so each piece is appended
  // rather than assigned.
  process.onOutput = [&output](std::string_view piece) { output += piece; };
  return RunWatchedProcess(process);
}

// The child leads a process group of its own, so Stop can reach whatever it
// starts; stdout comes to us whole, stderr goes nowhere.
TEST(WatchedRun, OwnGroupAndStdoutOnly) {
  std::string output;
  // The script prints its pid, then field 5 of /proc/$$/stat (its process group), then writes
  // noise to stderr and 100000 'x' bytes with no newline, and exits with 4.
  const ProcessResult result = RunWatched(
      "echo $$; cut -d' ' -f5 /proc/$$/stat; echo noise >&2; "
      "head -c 100000 /dev/zero | tr '\\0' x; exit 4",
      output);
  ASSERT_TRUE(result.Started()) << result.startError.message();
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_FALSE(result.stopped);
  std::istringstream lines(output);
  std::string pid, group, rest;
  ASSERT_TRUE(std::getline(lines, pid) && std::getline(lines, group));
  // A pid equal to its process group means that the child leads a group of its own.
  EXPECT_EQ(pid, group);
  std::getline(lines, rest);
  // The third line must hold exactly the x's. Any "noise" would show that stderr had reached
  // onOutput.
  EXPECT_EQ(rest, std::string(100000, 'x'));
}

// What RunProcess promises holds here too: stdin from /dev/null, none of
// our descriptors (not our end of the pipe, nor the working folder's
// descriptor, nor a file opened without close-on-exec), no signal ignored.
TEST(WatchedRun, ChildStartsClean) {
  TempTree tree("work/\nfile=x");
  const int fd = open(tree.Path("file").c_str(), O_RDONLY);  // no O_CLOEXEC
  ASSERT_GE(fd, 0);
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &old), 0);
  std::string output;
  // Only the shell's own descriptors beyond 2 may show (dash keeps one).
  const ProcessResult result = RunWatched(
      "readlink /proc/$$/fd/0; grep SigIgn /proc/$$/status; "
      "for f in /proc/$$/fd/*; do case $f in */[012]) ;; *) readlink $f || :;; "
      "esac; done",
      output, tree.Path("work"));
  // Both the handler and the file are put back before the ASSERT below, so a failure cannot leave
  // them behind.
  sigaction(SIGPIPE, &old, nullptr);
  close(fd);
  ASSERT_EQ(result.exitCode, 0);
  std::istringstream lines(output);
  std::string in, ignored;
  std::getline(lines, in);
  std::getline(lines, ignored);
  EXPECT_EQ(in, "/dev/null");
  EXPECT_EQ(IgnoredSignals(ignored) & (std::uint64_t(1) << (SIGPIPE - 1)), 0u);
  // Any other descriptor line must be neither a pipe nor a path under the tree root, which holds
  // both the working folder and the opened file.
  for (std::string other; std::getline(lines, other);) {
    EXPECT_EQ(other.find("pipe:"), std::string::npos) << other;
    EXPECT_EQ(other.find(tree.Root()), std::string::npos) << other;
  }
}

// A working folder that is a link is refused only where the caller says
// its name must be the folder itself.
TEST(WatchedRun, WorkingFolderAndLinks) {
  TempTree tree("real/\nlinked -> real");
  const struct {
    std::string folder;
    bool notALink;
    bool starts;
  } cases[] = {
      {tree.Path("real"), true, true},
      {tree.Path("linked"), false, true},
      {tree.Path("linked"), true, false},
      {tree.Path("missing"), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::string output;
    const ProcessResult result =
        RunWatched("pwd -P", output, c.folder, c.notALink);
    EXPECT_EQ(result.Started(), c.starts);
    if (c.starts) {
      EXPECT_EQ(output, tree.Path("real") + "\n");
    }
  }
  std::string output;
  // Aggregate initialisation puts the real folder's path in the first member and leaves every
  // other member empty or false. Such a run must not start.
  EXPECT_FALSE(
      RunWatchedProcess({{tree.Path("real")}, {}, false, {}, {}}).Started());
}

// The entries given replace ours of exactly that name and add the new ones;
// the rest of our environment comes along unchanged.
TEST(WatchedRun, EnvironmentEntriesOverOurs) {
  const ScopedEnv zone("TZ", "Asia/Tokyo");
  // TZONE begins with "TZ", so replacing by prefix would wrongly change it. OSTREL_KEPT's value
  // holds "=", so splitting at the wrong "=" would garble it.
  const ScopedEnv longer("TZONE", "ours");
  const ScopedEnv kept("OSTREL_KEPT", "a=b");
  WatchedProcess process;
  process.argv = {"sh", "-c",
                  "env | grep -E '^(TZ|TZONE|OSTREL_[A-Z]+)=' | sort"};
  // OSTREL_NEW has an empty value and must still be added as a new entry.
  process.environment = {"TZ=UTC0", "OSTREL_NEW="};
  std::string output;
  process.onOutput = [&output](std::string_view piece) { output += piece; };
  ASSERT_EQ(RunWatchedProcess(process).exitCode, 0);
  // The script sorts its output, so the order of entries in the environment does not matter.
  EXPECT_EQ(output, "OSTREL_KEPT=a=b\nOSTREL_NEW=\nTZ=UTC0\nTZONE=ours\n");
}

}  // namespace
}  // namespace ostrel::platform
