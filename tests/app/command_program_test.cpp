// The command program and the window program it hands over to: a run
// without a display loads no GUI library, a run with one replaces the
// process with the window program found where the installation puts it,
// and a missing or broken window program leaves the command line working.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/command_line_fixture.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CommandProgramTest : public CommandLineTest {
 protected:
  // Copies the built command program to `relative` (a copy, not a link:
  // the program looks for its window program beside its own file).
  std::string PlaceCommandProgram(const std::string& relative) {
    return PlaceCopy(std::string(OSTREL_BINARY_DIR) + "/ostrel", relative);
  }
  std::string PlaceWindowStandIn(const std::string& relative) {
    return PlaceCopy(std::string(OSTREL_TEST_HELPERS_DIR) + "/window_stand_in",
                     relative);
  }

  // Runs `program` with a display named but no server behind it: only the
  // window program could tell, and here it is a stand-in or missing.
  RunResult RunWithDisplay(const std::string& program,
                           const std::vector<std::string>& arguments,
                           std::string* printed = nullptr) {
    ChildProcess child(
        program, arguments,
        Environment({{"OSTREL_NO_GUI", std::nullopt},
                     {"DISPLAY", ":99"},
                     {"PATH", m_tree.Path("path")}}),
        m_tree.Path("out/display" + std::to_string(++m_nDisplayRuns)));
    RunResult result{child.WaitForExit(kChildTimeout), child.Stderr()};
    if (printed != nullptr) *printed = child.Stdout();
    return result;
  }

 private:
  std::string PlaceCopy(const std::string& from, const std::string& relative) {
    const fs::path to = m_tree.Path(relative);
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all);
    return to.string();
  }

  int m_nDisplayRuns = 0;
};

// The dynamic loader lists every library it maps, at start-up and when
// loaded later, into LD_DEBUG_OUTPUT.<pid>.
TEST_F(CommandProgramTest, RunsWithoutADisplayLoadNoGuiLibrary) {
  AddProject({.title = "Site"});
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    EnvironmentChanges environment;
    int status;
    std::size_t versions;  // in the backup folder afterwards
  };
  const std::vector<Case> cases = {
      {"backup, OSTREL_NO_GUI=1 with a display named",
       {"#1"},
       {{"DISPLAY", ":99"}, {"WAYLAND_DISPLAY", "wayland-9"}},
       0,
       1},
      {"backup, no display", {"#1"}, {{"OSTREL_NO_GUI", std::nullopt}}, 0, 2},
      {"window, no display", {}, {{"OSTREL_NO_GUI", std::nullopt}}, 69, 2},
      {"--version with a display named",
       {"--version"},
       {{"OSTREL_NO_GUI", std::nullopt}, {"DISPLAY", ":99"}},
       0,
       2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = m_tree.Path("out/libs" + std::to_string(++n));
    EnvironmentChanges environment = c.environment;
    environment["LD_DEBUG"] = "libs";
    environment["LD_DEBUG_OUTPUT"] = log;
    const RunResult run = Run(c.arguments, environment);
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    EXPECT_EQ(VersionEntries("Site").size(), c.versions);

    std::string libraries;
    for (const auto& entry : fs::directory_iterator(m_tree.Path("out"))) {
      if (entry.path().string().starts_with(log + ".")) {
        libraries += ReadAll(entry.path());
      }
    }
    // The loader did report: without this a lost log would pass.
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* gui : {"libwx_", "libgtk", "libgdk", "libX11"}) {
      EXPECT_EQ(libraries.find(gui), std::string::npos)
          << gui << " was loaded:\n"
          << libraries;
    }
  }
}

TEST_F(CommandProgramTest, WithADisplayHandsEverythingToTheWindowProgram) {
  AddProject({.title = "Site"});
  struct Layout {
    const char* name;
    const char* command;
    const char* window;
  };
  const Layout layouts[] = {
      {"build tree", "build/ostrel", "build/ostrel-window"},
      {"installed", "usr/bin/ostrel", "usr/libexec/ostrel/ostrel-window"},
  };
  const std::vector<std::vector<std::string>> argumentLists = {
      {}, {"#1"}, {"/home/me/My", "Game"}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string command = PlaceCommandProgram(layout.command);
    PlaceWindowStandIn(layout.window);
    for (const std::vector<std::string>& arguments : argumentLists) {
      std::string printed;
      const RunResult run = RunWithDisplay(command, arguments, &printed);
      EXPECT_EQ(run.status, 0) << run.stderrText;
      // The same arguments, argv[0] included: the window still calls
      // itself by the name it was run as.
      std::string expected = "window program\n" + command + "\n";
      for (const std::string& argument : arguments) expected += argument + "\n";
      EXPECT_EQ(printed, expected);
    }
  }
  // Nothing was backed up by the command program itself.
  EXPECT_TRUE(VersionEntries("Site").empty());
}

// Whatever keeps the window program from taking over, a command-line run
// backs up on the terminal and a window start says why and exits 69. One
// on PATH is never taken for it.
TEST_F(CommandProgramTest, WithoutAWindowProgramTheCommandLineStillWorks) {
  AddProject({.title = "Site"});
  struct Case {
    const char* name;
    const char* file;  // placed as the window program, or none
    const char* content;
    fs::perms mode;
    const char* told;
  };
  const Case cases[] = {
      {"missing", nullptr, "", fs::perms::none, "is missing"},
      {"not executable", "c1/ostrel-window", "#!/bin/sh\n",
       fs::perms::owner_read | fs::perms::owner_write, "is missing"},
      {"not a program", "c2/ostrel-window", "no program here\n",
       fs::perms::owner_all, "could not be started"},
  };
  // Would print "window program" if it were ever run.
  PlaceWindowStandIn("path/ostrel-window");
  std::size_t versions = 0;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string command =
        PlaceCommandProgram("c" + std::to_string(n++) + "/ostrel");
    if (c.file != nullptr) {
      m_tree.Write(c.file, c.content);
      fs::permissions(m_tree.Path(c.file), c.mode);
    }

    std::string printed;
    const RunResult backup = RunWithDisplay(command, {"#1"}, &printed);
    EXPECT_EQ(backup.status, 0) << backup.stderrText;
    EXPECT_EQ(VersionEntries("Site").size(), ++versions);
    EXPECT_NE(backup.stderrText.find(c.told), std::string::npos)
        << backup.stderrText;
    EXPECT_EQ(printed.find("window program\n"), std::string::npos);

    const RunResult window = RunWithDisplay(command, {}, &printed);
    EXPECT_EQ(window.status, 69);
    EXPECT_NE(window.stderrText.find("ostrel: the window program"),
              std::string::npos)
        << window.stderrText;
    EXPECT_NE(window.stderrText.find(c.told), std::string::npos)
        << window.stderrText;
    EXPECT_EQ(printed.find("window program\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace ostrel::testing
