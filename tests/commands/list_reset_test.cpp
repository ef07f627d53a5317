/*
 * Checks CleanSettings, RemoveSelections and the list reset on a RemovalBench, which opens a
 * registry of numbered projects with backups, scripts the person's answers and records each box
 * shown. The tests compare the registry text, list rows, active project and a snapshot of the
 * backup tree before and after, so each command is held to changing the registry and the list
 * while the backups stay as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "commands/project_removal.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"
#include "tests/commands/removal_fixture.h"

namespace ostrel {
namespace {

using testing::RemovalBench;
using testing::Shown;

TEST(CleanSettingsTest, DeletesOnlyTheRegistryAndEndsAtOnce) {
  RemovalBench bench;
  bench.OpenPlain(2, 1);
  const std::string backups = bench.m_tree.Describe("bak");
  bench.m_ui.Answer(Answer::Yes);

  CleanSettings(*bench.m_model);

  // Ostrel.ini must be gone as a file, not just emptied, while the backup tree matches the
  // snapshot taken before the command.
  EXPECT_FALSE(platform::PathExists(bench.m_tree.Path("Ostrel.ini")));
  EXPECT_EQ(bench.m_tree.Describe("bak"), backups);
  // Two boxes in all: the question that the scripted Yes answers, then the farewell, checked field
  // by field.
  const std::vector<Shown> shown = bench.m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Good By .. See you...");
  EXPECT_EQ(shown[1].caption, "Clean Settings...");
  EXPECT_EQ(shown[1].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[1].buttons, MessageButtons::Ok);
  // Not as the close box: the timers are not asked.
  EXPECT_EQ(bench.m_closes.m_requests, std::vector<bool>{false});
}

// The rows are removed while the list is walked, so the row after a removed
// one must not be skipped; the backups all stay.
TEST(RemoveSelectionsTest, KeepsTheBackupsAndRenumbersTheRest) {
  // Rows 0 to 3 hold P1 to P4. `selected` holds row indices and `kept` the titles left, in list
  // order. {1, 2} removes neighbours, so a walk that did not stay on the row after a removal would
  // skip P3.
  struct Case {
    std::vector<int> selected;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {{1, 2}, {"P1", "P4"}},
      {{2, 3}, {"P1", "P2"}},
      {{0, 3}, {"P2", "P3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    RemovalBench bench;
    bench.OpenPlain(4, 1);
    // P3 is made active so each case also shows whether removing the active project ends it: {1,
    // 2} and {2, 3} remove P3 and leave no project active, while {0, 3} keeps it.
    bench.Activate("P3");
    const std::string backups = bench.m_tree.Describe("bak");
    bench.Select(c.selected);
    bench.m_ui.Answer(Answer::Yes);

    bench.RemoveSelections();

    EXPECT_EQ(bench.m_tree.Describe("bak"), backups);
    EXPECT_EQ(bench.Registry(), bench.RegistryText(c.kept));
    EXPECT_EQ(bench.ListTitles(), c.kept);
    // The second remaining row is renumbered to "02" whatever it held before: with {0, 3} P3 goes
    // from "03" to "02", with {1, 2} P4 goes from "04".
    EXPECT_EQ(bench.m_model->m_list.Row(1).number, "02");
    EXPECT_FALSE(bench.m_model->m_list.HasSelectionMark());
    const bool p3Kept =
        std::find(c.kept.begin(), c.kept.end(), "P3") != c.kept.end();
    EXPECT_EQ(bench.m_model->m_active.Project().IsActive(), p3Kept);
    EXPECT_EQ(bench.m_ui.Count(), 1u);
  }
}

// A registry that does not take the new list is reported; the list shows
// what the registry holds, which is what the next start will find.
TEST(RemoveSelectionsTest, ARegistryThatIsNotWrittenIsReported) {
  RemovalBench bench;
  bench.OpenPlain(3, 1);
  bench.Select({1});
  bench.MakeRegistryUnwritable();
  bench.m_ui.Answer(Answer::Yes);

  bench.RemoveSelections();

  ASSERT_EQ(bench.m_ui.Count(), 2u);
  EXPECT_TRUE(
      RemovalBench::IsError(bench.m_ui.Last(), Error::SettingsNotWritten));
  EXPECT_EQ(bench.m_ui.Last().owner, bench.m_owner);
  EXPECT_EQ(bench.m_model->m_list.Count(), 0);
}

TEST(RemoveSelectionsTest, WithoutASelectionMarkShowsError5AndAsksNothing) {
  RemovalBench bench;
  bench.OpenPlain(2, 1);
  bench.Select({0});
  bench.m_model->m_list.SetSelectionMark(-1);
  const std::string registry = bench.Registry();

  bench.RemoveSelections();

  // One box only: the missing mark is reported before any question, so no answer is scripted, and
  // the registry and both rows stay as they were.
  ASSERT_EQ(bench.m_ui.Count(), 1u);
  EXPECT_TRUE(
      RemovalBench::IsError(bench.m_ui.Last(), Error::NoProjectSelected));
  EXPECT_EQ(bench.m_ui.Last().owner, bench.m_owner);
  EXPECT_EQ(bench.Registry(), registry);
  EXPECT_EQ(bench.m_model->m_list.Count(), 2);
}

// After a reset the registry is as a first start makes it, so the next
// project is number 1 again.
TEST(ResetProjectListTest, EmptiesTheRegistrySoTheNextProjectIsNumberOne) {
  RemovalBench bench;
  bench.OpenPlain(3, 1);
  bench.Activate("P1");
  // WithCleanup is set so that the reset can be seen returning the restore mode to NoVersion.
  bench.m_model->m_active.m_restoreMode = RestoreMode::WithCleanup;
  const std::string backups = bench.m_tree.Describe("bak");
  bench.m_ui.Answer(Answer::Yes);

  bench.ResetList();

  EXPECT_EQ(bench.Registry(), "");
  EXPECT_TRUE(bench.m_model->m_list.Empty());
  EXPECT_FALSE(bench.m_model->m_active.Project().IsActive());
  EXPECT_EQ(bench.m_model->m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(bench.m_tree.Describe("bak"), backups);

  // A project added after the reset: the row goes into the list first, then AddProject registers
  // it, and both number it first, as "01" and "Number=1".
  CMainModel& model = *bench.m_model;
  const std::string source = bench.m_tree.Path("src/New");
  const std::string backup = bench.m_tree.Path("bak/New");
  const int row =
      model.m_list.InsertProjectRow("New", "New", source + "/", backup + "/");
  EXPECT_TRUE(AddProject(*model.m_pRegistry, model.m_list, "New", source,
                         backup, std::nullopt));

  EXPECT_EQ(model.m_list.Row(row).number, "01");
  EXPECT_EQ(bench.Registry(),
            "[Project Index]\nNumber=1\n1=New\n[New]\n"
            "Name=New\nPath=" +
                source + "/\nBackup=" + backup + "/\nDelete=0\n");
}

}  // namespace
}  // namespace ostrel
