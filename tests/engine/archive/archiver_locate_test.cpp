/*
 * Tests how the archiver program for a backup format is found. FindArchiverOnPath searches PATH
 * for the format's program names in a fixed order, and the fixture points PATH at a temporary
 * folder of fake scripts. LocateArchiver takes a program found on PATH without asking anything.
 * Otherwise it asks through a ScriptedUi whether to search by hand, then shows a file picker and
 * refuses a picked file that cannot run. The parameterized suite repeats these manual steps for
 * 7-Zip and WinRAR, each with its own question, caption and filter text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/archive/archiver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

// The tests only check that every dialog carries this value as its owner.
WindowRef const kOwner = reinterpret_cast<WindowRef>(0x10);

// PATH holds only a folder of fake programs, so what is installed on this
// machine plays no part.
class ArchiverLocateTest : public ::testing::Test {
 protected:
  // m_tree is declared before m_path, so it exists when this initializer calls m_tree.Path. PATH
  // already names bin/ before the body creates that folder.
  ArchiverLocateTest() : m_path("PATH", m_tree.Path("bin")) {
    m_tree.Make("bin/");
  }
  // A 0644 mode gives a file that is present but has no execute bit.
  void Install(const std::string& name, mode_t mode = 0755) {
    m_tree.Write("bin/" + name, "#!/bin/sh\n");
    ASSERT_EQ(chmod(m_tree.Path("bin/" + name).c_str(), mode), 0);
  }
  std::string Bin(const std::string& name) const {
    return m_tree.Path("bin/" + name);
  }

  TempTree m_tree;
  ScopedEnv m_path;
};

TEST_F(ArchiverLocateTest, FindsTheFirstProgramOfTheFormat) {
  struct Case {
    const char* label;
    std::vector<std::string> installed;
    std::vector<std::string> notExecutable;
    std::string format;
    std::optional<std::string> found;  // a name in bin/
  };
  // The expected order is 7zz, then 7z, then 7za, skipping any that cannot run. WinRAR takes only
  // rar, so neither unrar nor 7zz counts for it. Folders has no program at all.
  const Case cases[] = {
      {"all three", {"7za", "7z", "7zz"}, {}, "7-Zip", "7zz"},
      {"7z before 7za", {"7za", "7z"}, {}, "7-Zip", "7z"},
      {"7za alone", {"7za"}, {}, "7-Zip", "7za"},
      {"skips a file that cannot run", {"7za"}, {"7zz"}, "7-Zip", "7za"},
      {"rar", {"rar", "7zz"}, {}, "WinRAR", "rar"},
      {"no RAR: 7-Zip is not one",
       {"7zz", "unrar"},
       {},
       "WinRAR",
       std::nullopt},
      {"none", {}, {}, "7-Zip", std::nullopt},
      {"Folders", {"7zz", "rar"}, {}, "Folders", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& name : c.installed) Install(name);
    for (const auto& name : c.notExecutable) Install(name, 0644);
    const std::optional<std::string> found = FindArchiverOnPath(c.format);
    if (c.found)
      EXPECT_EQ(found, Bin(*c.found));
    else
      EXPECT_EQ(found, std::nullopt);
    // Each case clears its files, otherwise the 7zz from "all three" would still win in "7za
    // alone".
    for (const auto& name : c.installed) std::remove(Bin(name).c_str());
    for (const auto& name : c.notExecutable) std::remove(Bin(name).c_str());
  }
}

// Found on PATH: nothing is asked. A format without archiver: nothing is
// asked either.
TEST_F(ArchiverLocateTest, AsksNothingWhenThereIsNothingToAsk) {
  Install("7zz");
  ScriptedUi ui;
  EXPECT_EQ(LocateArchiver("7-Zip", ui, kOwner), Bin("7zz"));
  EXPECT_EQ(LocateArchiver("Folders", ui, kOwner), std::nullopt);
  // A count of zero shows that neither call showed a dialog.
  EXPECT_EQ(ui.Count(), 0u);
}

struct ManualCase {
  std::string format;
  std::string question;
  std::string caption;
  std::string filter;
};

class ArchiverManualSearchTest
    : public ArchiverLocateTest,
      public ::testing::WithParamInterface<ManualCase> {
 protected:
  // Every manual search starts with this Yes/No question, owned by kOwner.
  void ExpectQuestion(const Shown& shown) const {
    EXPECT_EQ(shown.kind, ShownKind::MessageBox);
    EXPECT_EQ(shown.text, GetParam().question);
    EXPECT_EQ(shown.caption, GetParam().caption);
    EXPECT_EQ(shown.icon, MessageIcon::Question);
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown.owner, kOwner);
  }
};

TEST_P(ArchiverManualSearchTest, DeclinedAsksNoMore) {
  ScriptedUi ui;
  // With one scripted No, a count of 1 shows that no picker followed the refusal.
  ui.Answer(Answer::No);
  EXPECT_EQ(LocateArchiver(GetParam().format, ui, kOwner), std::nullopt);
  ASSERT_EQ(ui.Count(), 1u);
  ExpectQuestion(ui.Last());
  EXPECT_TRUE(ui.ScriptUsed());
}

TEST_P(ArchiverManualSearchTest, PickerCancelledGivesNone) {
  ScriptedUi ui;
  ui.Answer(Answer::Yes);
  // A picker that returns nothing stands for a cancel, so only the question and the picker are
  // shown, with no warning.
  ui.Pick(std::nullopt);
  EXPECT_EQ(LocateArchiver(GetParam().format, ui, kOwner), std::nullopt);
  EXPECT_EQ(ui.Count(), 2u);
  EXPECT_TRUE(ui.ScriptUsed());
}

TEST_P(ArchiverManualSearchTest, PickedFileIsTheArchiver) {
  Install("program");
  ScriptedUi ui;
  ui.Answer(Answer::Yes);
  ui.Pick(Bin("program"));
  EXPECT_EQ(LocateArchiver(GetParam().format, ui, kOwner), Bin("program"));
  const std::vector<Shown> shown = ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  ExpectQuestion(shown[0]);
  EXPECT_EQ(shown[1].kind, ShownKind::FilePicker);
  EXPECT_EQ(shown[1].owner, kOwner);
  const FilePickerRequest& request = shown[1].fileRequest;
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, GetParam().caption);
  // The picker opens in /usr/bin whatever PATH holds. It is an open dialog that needs an existing
  // file and shows hidden ones.
  EXPECT_EQ(request.folder, "/usr/bin");
  EXPECT_EQ(request.defaultName, "");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.filter, GetParam().filter);
  EXPECT_TRUE(request.mustExist);
  EXPECT_TRUE(request.showHidden);
  EXPECT_FALSE(request.confirmOverwrite);
}

// A picked file that is no program, or none at all, is said and not taken.
TEST_P(ArchiverManualSearchTest, PickedFileThatCannotRunIsRefused) {
  Install("notes.txt", 0644);
  // One pick has no execute bit and the other does not exist. Both end with a third dialog, a
  // warning that the scripted Ok closes, and no archiver is returned.
  for (const std::string& picked : {Bin("notes.txt"), Bin("gone")}) {
    SCOPED_TRACE(picked);
    ScriptedUi ui;
    ui.Answer(Answer::Yes);
    ui.Pick(picked);
    ui.Answer(Answer::Ok);
    EXPECT_EQ(LocateArchiver(GetParam().format, ui, kOwner), std::nullopt);
    ASSERT_EQ(ui.Count(), 3u);
    EXPECT_EQ(ui.Last().text,
              "This file is not a program that can be run:\n" + picked);
    EXPECT_EQ(ui.Last().caption, GetParam().caption);
    EXPECT_EQ(ui.Last().icon, MessageIcon::Warning);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ArchiverManualSearchTest,
    ::testing::Values(
        ManualCase{"7-Zip",
                   "Can't find 7-Zip path do you want to find it manually?",
                   "Find 7-Zip...", "7zz, 7z or 7za|7zz;7z;7za|All files|*||"},
        ManualCase{"WinRAR",
                   "Can't find WinRAR path do you want to find it manually?",
                   "Find WinRAR...", "rar|rar|All files|*||"}),
    [](const auto& info) {
      // The generated names must be made of letters and digits only, so "7-Zip" cannot serve as a
      // test name as it stands.
      return info.param.format == "7-Zip" ? "SevenZip" : "WinRar";
    });

}  // namespace
}  // namespace ostrel::testing
