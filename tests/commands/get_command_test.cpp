// The Get Command lines: their exact text for an ordinary project, and,
// for a table of awkward names in both the program's path and the project
// folder, what the program really receives when the line is run where it
// is pasted: by sh -c, by make from a Makefile, by a CMake build.
#include "commands/get_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

const std::string kArgvEcho = OSTREL_TEST_HELPERS_DIR "/argv_echo";

TEST(GetCommandTest, LinesForAnOrdinaryProject) {
  struct Case {
    CommandForm form;
    const char* byNumber;
    const char* byPath;
  };
  // The program's path is quoted also when it holds no blank, and the
  // folder keeps its closing "/" inside the quotes.
  const Case cases[] = {
      {CommandForm::Shell, "'/usr/bin/ostrel' '#07'",
       "'/usr/bin/ostrel' '/home/ann/Game/'"},
      {CommandForm::CMake,
       "add_custom_target(backup_07 COMMAND [[/usr/bin/ostrel]] [[#07]] "
       "VERBATIM)",
       "add_custom_target(backup_Game COMMAND [[/usr/bin/ostrel]] "
       "[[/home/ann/Game/]] VERBATIM)"},
      {CommandForm::Makefile,
       ".PHONY: backup_07\nbackup_07:\n\t'/usr/bin/ostrel' '#07'",
       ".PHONY: backup_Game\nbackup_Game:\n\t'/usr/bin/ostrel' "
       "'/home/ann/Game/'"},
  };
  for (const Case& c : cases) {
    const CommandLines lines =
        ComposeCommandLines("/usr/bin/ostrel", "07", "/home/ann/Game/", c.form);
    EXPECT_EQ(lines.byNumber, c.byNumber);
    EXPECT_EQ(lines.byPath, c.byPath);
  }
}

TEST(GetCommandTest, QuotingAndNamesOfAwkwardText) {
  struct Case {
    const char* text;
    const char* shell;
    const char* cmake;  // as a bracket argument
    const char* target;
  };
  const Case cases[] = {
      {"it's", R"('it'\''s')", "[[it's]]", "backup_it_s"},
      {"''", R"(''\'''\''')", "[['']]", "backup___"},
      {"a]]b]", "'a]]b]'", "[=[a]]b]]=]", "backup_a__b_"},
      {"x]=]", "'x]=]'", "[==[x]=]]==]", "backup_x___"},
      {"/p/Spiel ö/", "'/p/Spiel ö/'", "[[/p/Spiel ö/]]", "backup_Spiel___"},
      {"", "''", "[[]]", "backup_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShellQuoted(c.text), c.shell);
    EXPECT_EQ(BackupTargetName(c.text), c.target);
    const std::string cmake =
        ComposeCommandLines("/p", "1", c.text, CommandForm::CMake).byPath;
    EXPECT_EQ(cmake, "add_custom_target(" + std::string(c.target) +
                         " COMMAND [[/p]] " + c.cmake + " VERBATIM)");
  }
}

// Names that a quoting fault lets the shell, make or CMake change.
const char* const kAwkwardNames[] = {
    "with blank",           "single'quote",  "double\"quote",
    "dollar $HOME ${X} $$", "back\\slash\\", "UTF-8 Grüße ü",
    "#hash ;semi `tick` *", "brack]]et]=]",
};

class GetCommandRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A stand-in for the program at "<name>/ostrel" that records its argv.
  std::string StandIn() {
    const std::string name = GetParam();
    m_tree.Make(name + "/\n");
    m_tree.Write(name + "/ostrel", "#!/bin/sh\nexec '" + kArgvEcho + "' '" +
                                       m_tree.Path("argv") + "' \"$@\"\n");
    EXPECT_EQ(chmod(m_tree.Path(name + "/ostrel").c_str(), 0755), 0);
    return m_tree.Path(name + "/ostrel");
  }
  std::string Folder() const {
    return "/projects/" + std::string(GetParam()) + "/";
  }

  // The arguments the stand-in received in its last run.
  std::vector<std::string> Received() const {
    std::vector<std::string> arguments;
    const std::string text = m_tree.Read("argv");
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\0', start);
      arguments.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return arguments;
  }

  // Runs `program` with `arguments` in the temporary folder; its status.
  std::optional<int> Run(const std::string& program,
                         const std::vector<std::string>& arguments) {
    m_tree.Write("argv", "");
    ChildProcess child(program, arguments, {},
                       m_tree.Path("out" + std::to_string(++m_nRuns)));
    const auto status = child.WaitForExit(kChildTimeout);
    EXPECT_EQ(status, 0) << child.Stderr();
    return status;
  }

  TempTree m_tree;
  int m_nRuns = 0;
};

TEST_P(GetCommandRunTest, ShellLinesPassTheArgumentsUnchanged) {
  const CommandLines lines =
      ComposeCommandLines(StandIn(), "07", Folder(), CommandForm::Shell);
  Run("/bin/sh", {"-c", lines.byNumber});
  EXPECT_EQ(Received(), std::vector<std::string>{"#07"});
  Run("/bin/sh", {"-c", lines.byPath});
  EXPECT_EQ(Received(), std::vector<std::string>{Folder()});
}

TEST_P(GetCommandRunTest, MakefileRulesPassTheArgumentsUnchanged) {
  const CommandLines lines =
      ComposeCommandLines(StandIn(), "07", Folder(), CommandForm::Makefile);
  // Both rules in one Makefile, as a person pastes them one after another.
  m_tree.Write("Makefile", lines.byNumber + "\n\n" + lines.byPath + "\n");
  const std::string makefile = m_tree.Path("Makefile");
  Run("/usr/bin/make", {"-s", "-f", makefile, "backup_07"});
  EXPECT_EQ(Received(), std::vector<std::string>{"#07"});
  Run("/usr/bin/make", {"-s", "-f", makefile, BackupTargetName(Folder())});
  EXPECT_EQ(Received(), std::vector<std::string>{Folder()});
}

TEST_P(GetCommandRunTest, CMakeTargetsPassTheArgumentsUnchanged) {
  if (access("/usr/bin/cmake", X_OK) != 0) GTEST_SKIP() << "no cmake";
  const CommandLines lines =
      ComposeCommandLines(StandIn(), "07", Folder(), CommandForm::CMake);
  m_tree.Write("src/CMakeLists.txt",
               "cmake_minimum_required(VERSION 3.16)\nproject(p NONE)\n" +
                   lines.byNumber + "\n" + lines.byPath + "\n");
  const std::string build = m_tree.Path("build");
  Run("/usr/bin/cmake",
      {"-S", m_tree.Path("src"), "-B", build, "-G", "Unix Makefiles"});
  Run("/usr/bin/cmake", {"--build", build, "--target", "backup_07"});
  EXPECT_EQ(Received(), std::vector<std::string>{"#07"});
  Run("/usr/bin/cmake",
      {"--build", build, "--target", BackupTargetName(Folder())});
  EXPECT_EQ(Received(), std::vector<std::string>{Folder()});
}

INSTANTIATE_TEST_SUITE_P(AwkwardNames, GetCommandRunTest,
                         ::testing::ValuesIn(kAwkwardNames));

}  // namespace
}  // namespace ostrel::testing
