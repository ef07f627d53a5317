#include "engine/archive/archiver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/excp.h"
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

int ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const CExcp& e) {
    return ErrorNumber(e.m_nError);
  }
  return 0;
}

class ArchiverRunTest : public TrustedTreeTest {
 protected:
  std::string Bak() const { return m_tree.Path("bak") + "/"; }
  std::string Version() const { return m_tree.Path("bak/V") + "/"; }
  std::string Project() const { return m_tree.Path("proj") + "/"; }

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
        "bak/V/a.txt=new\nbak/V/.hidden=h\nbak/V/.cfg/c=c\nbak/V/-dash=d\n"
        "bak/V/@at=at\nbak/V/empty/\nbak/V/sub/s.txt=s\n"
        "bak/V/ln -> a.txt\nbak/V/sub/ln -> s.txt");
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

// The whole working folder goes into the archive and the version folder
// goes; the extract command then updates a project folder in place.
TEST_F(ArchiverRunTest, SevenZipPacksVersionAndRestoresIt) {
  REQUIRE_7ZZ(sevenZip);
  MakeVersion();
  MakeStaleProject();

  MakeArchive(Version(), "V", Bak(), Quoted(sevenZip), "7-Zip");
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
  m_tree.Make("outside/secret=private\nbak/V/out -> ../../outside/secret");

  MakeArchive(Version(), "V", Bak(), sevenZip, "7-Zip");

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
  EXPECT_EQ(m_tree.Describe("dest"), "out -> ../../outside/secret\n");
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

  MakeArchive(Version(), "V", Bak(), Quoted(*rar), "WinRAR");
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

// An archiver that cannot run: error 24 and no trace of the backup.
TEST_F(ArchiverRunTest, ArchiverThatCannotStartFailsAndCleansUp) {
  const std::string fine = Script("fine", "printf x > \"$3\"");
  struct Case {
    const char* label;
    std::string archiver;
    std::string format;
  };
  const Case cases[] = {
      {"missing 7-Zip", "/nonexistent/7zz", "7-Zip"},
      {"missing RAR, quoted", Quoted("/nonexistent/rar"), "WinRAR"},
      {"no path", "", "7-Zip"},
      {"a folder as program", m_tree.Root(), "7-Zip"},
      {"format without archiver", fine, "Folders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeVersion();
    EXPECT_EQ(ErrorOf([&] {
                MakeArchive(Version(), "V", Bak(), c.archiver, c.format);
              }),
              24);
    EXPECT_EQ(Names(Bak()), "");
  }
}

// An archiver that ends badly leaves no archive, whole or partial, and no
// version folder. 7-Zip's status 1 (a file skipped) is a failure as well:
// the version would silently lack that file.
TEST_F(ArchiverRunTest, FailedArchiverLeavesNothing) {
  struct Case {
    const char* label;
    std::string body;
  };
  const Case cases[] = {
      {"fatal status after a partial archive", "printf part > \"$3\"; exit 2"},
      {"warning status", "printf whole > \"$3\"; exit 1"},
      {"success without an archive", "exit 0"},
      {"killed", "printf part > \"$3\"; kill -9 $$"},
  };
  for (const char* format : {"7-Zip", "WinRAR"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format) + ": " + c.label);
      const std::string archiver = Script("archiver", c.body);
      MakeVersion();
      EXPECT_EQ(ErrorOf([&] {
                  MakeArchive(Version(), "V", Bak(), archiver, format);
                }),
                24);
      EXPECT_EQ(Names(Bak()), "");
    }
  }
}

// The real 7zz, with the backup folder's place taken by a file.
TEST_F(ArchiverRunTest, SevenZipThatCannotWriteFails) {
  REQUIRE_7ZZ(sevenZip);
  m_tree.Make("ver/a.txt=a\nnotdir=file");
  EXPECT_EQ(ErrorOf([&] {
              MakeArchive(m_tree.Path("ver") + "/", "V",
                          m_tree.Path("notdir") + "/", sevenZip, "7-Zip");
            }),
            24);
  EXPECT_EQ(m_tree.Describe(), "notdir=file\n");
}

// The archivers add to an archive that is there already; one of the same
// name (even a dangling link) is refused before anything runs and left
// exactly as it was.
TEST_F(ArchiverRunTest, ExistingArchiveIsRefusedAndUntouched) {
  const std::string adder = Script("adder", "printf added >> \"$3\"");
  struct Case {
    const char* label;
    std::string format;
    std::string archive;
    std::string existing;  // its entry as Make takes it, below bak/
  };
  const Case cases[] = {
      {"7-Zip archive", "7-Zip", "V.7z", "V.7z=mine"},
      {"RAR archive", "WinRAR", "V.rar", "V.rar=mine"},
      {"dangling link", "7-Zip", "V.7z", "V.7z -> gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeVersion();
    m_tree.Make("bak/" + c.existing);
    EXPECT_EQ(
        ErrorOf([&] { MakeArchive(Version(), "V", Bak(), adder, c.format); }),
        24);
    EXPECT_EQ(m_tree.Describe("bak"), c.existing + "\n");
    platform::DeleteFile(Bak() + c.archive);
  }
}

}  // namespace
}  // namespace ostrel::testing
