#include "engine/archive/archiver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/silent_progress.h"
#include "engine/versions/make_archive.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "tests/engine/archive/standin_archiver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

std::string Quoted(const std::string& path) { return '"' + path + '"'; }

// The RAR stand-in lies in the source tree beside the other test support.
std::string RarStandInSource() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("/engine/")) + "/support/rar_standin.sh";
}

// The entry names of a folder, sorted, one a line.
std::string Names(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return "(unlistable)";
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& name : names) text += name + "\n";
  return text;
}

// Packs with the backup's own entry point, then unpacks with the extract
// command, so both command lines meet the real archiver.
class ArchiverRunTest : public TrustedTreeTest {
 protected:
  ArchiverRunTest() { m_tree.Make("bak/"); }

  std::string Bak() const { return m_tree.Path("bak") + "/"; }
  std::string Staging() const { return m_tree.Path("stage"); }
  std::string Project() const { return m_tree.Path("proj") + "/"; }

  // The staging folder packed as the version "V" of the backup folder.
  void Pack(const std::string& archiver, const std::string& format) {
    const std::string archive = Bak() + (format == "7-Zip" ? "V.7z" : "V.rar");
    CSilentProgress progress;
    EXPECT_EQ(
        PackStagingFolder(Staging(), archive, archiver, format, progress, {}),
        PackResult::Made);
  }

  // The stand-in installed as "rar" in a folder of its own.
  std::string InstallRar() {
    m_tree.Make("bin/");
    m_tree.Write("bin/rar", ReadSource(RarStandInSource()));
    EXPECT_EQ(chmod(m_tree.Path("bin/rar").c_str(), 0755), 0);
    return m_tree.Path("bin/rar");
  }

  // An ordinary project version, with what trips careless archivers: a
  // hidden file and folder, names that look like options or list files,
  // an empty folder and links inside the project.
  void MakeVersion() {
    m_tree.Make(
        "stage/a.txt=new\nstage/.hidden=h\nstage/.cfg/c=c\nstage/-dash=d\n"
        "stage/@at=at\nstage/empty/\nstage/sub/s.txt=s\n"
        "stage/ln -> a.txt\nstage/sub/ln -> s.txt");
  }
  // A project folder that the restore must update: a stale file, a file
  // the version does not know, and a file where the version has a link.
  void MakeStaleProject() {
    m_tree.Make("proj/a.txt=old\nproj/keep=k\nproj/ln=regular");
  }
  static constexpr char kRestored[] =
      "-dash=d\n.cfg/\n.cfg/c=c\n.hidden=h\n@at=at\na.txt=new\nempty/\n"
      "keep=k\nln -> a.txt\nsub/\nsub/ln -> s.txt\nsub/s.txt=s\n";

  static std::string ReadSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

std::string SevenZipOrEmpty() { return platform::FindOnPath("7zz"); }

#define REQUIRE_7ZZ(var)                     \
  const std::string var = SevenZipOrEmpty(); \
  if (var.empty()) GTEST_SKIP() << "7zz is not installed here"

// The whole staging folder goes into the archive; the extract command then
// updates a project folder in place.
TEST_F(ArchiverRunTest, SevenZipPacksVersionAndRestoresIt) {
  REQUIRE_7ZZ(sevenZip);
  MakeVersion();
  MakeStaleProject();

  Pack(Quoted(sevenZip), "7-Zip");
  EXPECT_EQ(Names(Bak()), "V.7z\n");

  const ArchiverRun run =
      RunArchiver(ExtractCommand("V", Bak(), Project(), sevenZip, "7-Zip"));
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(m_tree.Describe("proj"), kRestored);
}

// A link that points outside the project is packed as that link, never as
// the file it points to. (7zz's own extract command does not write links
// whose target climbs with ".."; the switch below tells it to, here only
// to read back what the archive holds.)
TEST_F(ArchiverRunTest, SevenZipPacksOutsideLinkAsLink) {
  REQUIRE_7ZZ(sevenZip);
  m_tree.Make("outside/secret=private\nstage/out -> ../outside/secret");

  Pack(sevenZip, "7-Zip");

  // Newer 7zz will not write such a link unless told to; older ones do
  // not know the switch and write it anyway.
  const std::string dest = m_tree.Path("dest") + "/";
  platform::ProcessResult result = platform::RunProcess(
      {sevenZip, "x", "-snld20", Bak() + "V.7z", "-o" + dest}, "",
      platform::ChildOutput::Discard);
  if (result.exitCode == 7)
    result = platform::RunProcess({sevenZip, "x", Bak() + "V.7z", "-o" + dest},
                                  "", platform::ChildOutput::Discard);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(m_tree.Describe("dest"), "out -> ../outside/secret\n");
}

// The stand-in speaks RAR's two command lines, found on PATH as "rar".
TEST_F(ArchiverRunTest, RarPacksVersionAndRestoresIt) {
  const std::string installed = InstallRar();
  const char* oldPath = std::getenv("PATH");
  ScopedEnv path("PATH", m_tree.Path("bin") + ":" + (oldPath ? oldPath : ""));
  const auto rar = FindArchiverOnPath("WinRAR");
  ASSERT_EQ(rar, installed);
  MakeVersion();
  MakeStaleProject();

  Pack(Quoted(*rar), "WinRAR");
  EXPECT_EQ(Names(Bak()), "V.rar\n");

  const ArchiverRun run = RunArchiver(
      ExtractCommand("V", Bak(), Project(), Quoted(*rar), "WinRAR"));
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(m_tree.Describe("proj"), kRestored);

  // The stand-in refuses what RAR would not be given, so a wrong command
  // cannot pass unnoticed.
  EXPECT_NE(RunArchiver({{*rar, "x", Bak() + "V.rar"}, "", Bak()}).exitCode, 0);
}

}  // namespace
}  // namespace ostrel::testing
