// An archiver named in a settings file runs as the person: one that another
// user could change, or swap through a folder on its way, is never run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/excp.h"
#include "core/show_error.h"
#include "engine/archive/archiver.h"
#include "engine/versions/make_archive.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "tests/engine/archive/standin_archiver.h"
#include "tests/support/scripted_ui.h"

namespace ostrel::testing {
namespace {

class ArchiverTrustTest : public TrustedTreeTest {
 protected:
  // A stand-in that leaves a mark when it runs.
  std::string Marking(const std::string& name) {
    m_tree.Make(name.substr(0, name.rfind('/') + 1));
    return Script(name, "touch '" + m_tree.Path("ran") + "'");
  }
  void Mode(const std::string& relative, mode_t mode) {
    ASSERT_EQ(chmod(m_tree.Path(relative).c_str(), mode), 0) << relative;
  }
};

TEST_F(ArchiverTrustTest, NamesWhatOthersCouldChange) {
  const struct {
    const char* label;
    const char* program;  // below the tree
    const char* opened;   // made writable for others; null: none
    mode_t mode;
    const char* problem;  // below the tree; "" when trusted
  } cases[] = {
      {"a program of ours", "ok/7zz", nullptr, 0, ""},
      {"a program all can write", "w/7zz", "w/7zz", 0666, "w/7zz"},
      {"a program its group can write", "g/7zz", "g/7zz", 0775, "g/7zz"},
      {"in a folder all can write", "open/bin/7zz", "open", 0777, "open"},
      // Only an entry's owner may swap it in a sticky folder.
      {"ours, in a sticky folder like /tmp", "sticky/7zz", "sticky", 01777, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string program = Marking(c.program);
    if (c.opened) Mode(c.opened, c.mode);
    const std::string expected =
        *c.problem ? m_tree.Path(c.problem) : std::string();
    EXPECT_EQ(ArchiverTrustProblem(program), expected);
    EXPECT_EQ(ArchiverTrustProblem('"' + program + '"'), expected);
  }
}

// A link is judged by where it leads as well as where it lies.
TEST_F(ArchiverTrustTest, LinkLeadingIntoAFolderOthersCanWrite) {
  Marking("open/7zz");
  Mode("open", 0777);
  m_tree.Make("bin/7zz -> ../open/7zz");
  EXPECT_EQ(ArchiverTrustProblem(m_tree.Path("bin/7zz")), m_tree.Path("open"));
}

TEST_F(ArchiverTrustTest, OwnerMustBeUsOrRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  const std::string program = Marking("theirs/7zz");
  ASSERT_EQ(chown(program.c_str(), 65534, 65534), 0);
  EXPECT_EQ(ArchiverTrustProblem(program), program);
}

TEST_F(ArchiverTrustTest, SystemPlacesAndTmp) {
  if (!platform::FindOnPath("/usr/bin/7zz").empty()) {
    EXPECT_EQ(ArchiverTrustProblem("/usr/bin/7zz"), "");
  }
  EXPECT_EQ(ArchiverTrustProblem("/bin/sh"), "");
  // A folder of our own inside /tmp stays ours: /tmp's sticky bit keeps
  // others from swapping it. Opened to all, it is theirs too.
  const ScopedEnv tmp("TMPDIR", "/tmp");
  TempTree inTmp;
  inTmp.Write("7zz", "#!/bin/sh\n");
  ASSERT_EQ(chmod(inTmp.Path("7zz").c_str(), 0755), 0);
  EXPECT_EQ(ArchiverTrustProblem(inTmp.Path("7zz")), "");
  ASSERT_EQ(chmod(inTmp.Root().c_str(), 0777), 0);
  EXPECT_EQ(ArchiverTrustProblem(inTmp.Path("7zz")), inTmp.Root());
}

// Refused before anything runs: error 24, whose message names the path.
TEST_F(ArchiverTrustTest, UntrustedArchiverIsNeverRun) {
  const std::string program = Marking("open/7zz");
  Mode("open", 0777);
  m_tree.Make("bak/.stage/a=a");

  const ArchiverRun run = RunArchiver({{program}, program, m_tree.Root()});
  EXPECT_FALSE(run.started);
  EXPECT_EQ(run.untrustedPath, m_tree.Path("open"));

  ScriptedProgress progress;
  try {
    PackStagingFolder(m_tree.Path("bak/.stage"), m_tree.Path("bak/.V.7z"),
                      program, "7-Zip", progress, {});
    ADD_FAILURE() << "packed with an untrusted archiver";
  } catch (CExcp& e) {
    EXPECT_EQ(ErrorNumber(e.m_nError), 24);
    ScriptedUi ui;
    ShowError(ui, nullptr, e, "Backup...");
    EXPECT_EQ(ui.Last().text,
              "Error #24 Fatal error while compressing the files, Mostly "
              "compressor not found or not compatable.\nNot run, as other "
              "users can change " +
                  m_tree.Path("open"));
  }
  EXPECT_FALSE(platform::PathExists(m_tree.Path("ran")));
  EXPECT_EQ(m_tree.Describe("bak"), ".stage/\n.stage/a=a\n");
}

}  // namespace
}  // namespace ostrel::testing
