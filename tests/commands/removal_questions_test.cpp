// Every removal asks first; any answer but Yes ends it with nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/project_removal.h"
#include "tests/commands/removal_fixture.h"

namespace ostrel {
namespace {

using testing::kNoPauses;
using testing::RemovalBench;
using testing::Shown;

// Each case runs one removal command after the scripted Ui is set to answer No. It then checks
// that exactly one question appeared, with the expected text, caption, icon, buttons and owner,
// and that nothing the command could touch has changed.
TEST(RemovalQuestionTest, AnythingButYesChangesNothing) {
  struct Case {
    const char* text;
    const char* caption;
    std::function<void(RemovalBench&)> run;
  };
  const Case cases[] = {
      {"Are you sure you want to delete selected projects from the list, "
       "and delete their backups?",
       "Delete Selected Projects...",
       [](RemovalBench& bench) { EXPECT_TRUE(bench.DeleteSelections()); }},
      {"Are you sure you want to delete all setting and backup folders then "
       "close?",
       "Delete All...",
       [](RemovalBench& bench) {
         // A declined question is still expected to give true here, as DeleteSelections does in
         // the first case.
         EXPECT_TRUE(DeleteAllProjects(*bench.m_model, kNoPauses));
       }},
      {"Are you sure you want to clean all settings?", "Clean Settings...",
       [](RemovalBench& bench) { CleanSettings(*bench.m_model); }},
      {"Are you sure you want to remove selected projects from project list, "
       "with out there backup folders?",
       "Remove Selected Projects...",
       [](RemovalBench& bench) { bench.RemoveSelections(); }},
      {"Are you sure you want to reset project list?", "Reset Project List...",
       [](RemovalBench& bench) { bench.ResetList(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // A new bench for each case, so one command's effects cannot reach the next.
    RemovalBench bench;
    bench.OpenPlain(3, 1);
    bench.Activate("P2");
    // The mode, the active P2 and the selected row are set away from their defaults, so a command
    // that reset any of them before asking would fail the checks below.
    bench.m_model->m_active.m_restoreMode = RestoreMode::WithoutCleanup;
    bench.Select({1});
    // Snapshots taken before the command, compared after it.
    const std::string tree = bench.m_tree.Describe();
    const auto rows = bench.m_model->m_list.Rows();
    bench.m_ui.Answer(Answer::No);

    c.run(bench);

    // Exactly one box: after No, no further message, error included, may follow.
    ASSERT_EQ(bench.m_ui.Count(), 1u);
    const Shown question = bench.m_ui.Last();
    EXPECT_EQ(question.text, c.text);
    EXPECT_EQ(question.caption, c.caption);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(question.owner, bench.m_owner);

    EXPECT_EQ(bench.m_tree.Describe(), tree);
    EXPECT_EQ(bench.m_model->m_list.Rows(), rows);
    EXPECT_EQ(bench.m_model->m_list.SelectionMark(), 1);
    EXPECT_EQ(bench.m_model->m_active.Project().m_strTitle, "P2");
    EXPECT_EQ(bench.m_model->m_active.m_restoreMode,
              RestoreMode::WithoutCleanup);
    // No close request and no progress setup show that no work started after the No.
    EXPECT_TRUE(bench.m_closes.m_requests.empty());
    EXPECT_TRUE(bench.m_progress.Recorder().Setups().empty());
  }
}

}  // namespace
}  // namespace ostrel
