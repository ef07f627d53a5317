/*
 * Checks the commands that open the selected rows' project or backup folders on the desktop, using
 * the three-project fixture. Each test sets up a selection, removes a folder when needed, then
 * compares the paths handed to the desktop and the error number thrown.
 */
#include "commands/explore_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/excp.h"
#include "tests/commands/explore_and_activate_fixture.h"

namespace ostrel {
namespace {

using testing::ExploreAndActivateTest;
using testing::kFolderDeletedQuestion;

// Returns the number of the CExcp the command throws, or 0 if it returns normally; any other
// exception type passes through.
int ErrorOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const CExcp& e) {
    return ErrorNumber(e.m_nError);
  }
  return 0;
}

using ExploreCommandsTest = ExploreAndActivateTest;

// The rows are opened in list order up to the first missing folder; the
// rows after it are not visited.
TEST_F(ExploreCommandsTest, ExploreProjectStopsAtTheFirstMissingFolder) {
  // Row 1's project folder is gone, so row 0 opens and the command throws on row 1 before reaching
  // row 2.
  std::filesystem::remove_all(m_tree.Path("pb"));
  Select({0, 1, 2});
  EXPECT_EQ(ErrorOf([&] {
              ExploreSelectedProjects(m_model.Context(), m_model.m_list);
            }),
            7);
  EXPECT_EQ(Opened(), std::vector<std::string>{Project("a")});
}

// A click on empty space clears the mark: the rows still shown selected do
// not count until one is selected again.
TEST_F(ExploreCommandsTest, WithoutASelectionMarkNothingOpens) {
  Select({0, 1});
  // The rows keep their selected flags; only the mark is cleared.
  m_model.m_list.SetSelectionMark(-1);
  EXPECT_EQ(ErrorOf([&] {
              ExploreSelectedProjects(m_model.Context(), m_model.m_list);
            }),
            5);
  EXPECT_EQ(ErrorOf([&] {
              ExploreSelectedBackups(m_model.Context(), m_model.m_list,
                                     *m_model.m_pRegistry, m_model.m_active);
            }),
            5);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(ExploreCommandsTest, ExploreBackupOffersToRecreateAMissingFolder) {
  std::filesystem::remove_all(m_tree.Path("bb"));
  Select({0, 1, 2});
  // Declining the recreation leaves "bb" absent and gives error 8.
  m_ui.Answer(Answer::No);
  EXPECT_EQ(ErrorOf([&] {
              ExploreSelectedBackups(m_model.Context(), m_model.m_list,
                                     *m_model.m_pRegistry, m_model.m_active);
            }),
            8);
  EXPECT_EQ(Opened(), std::vector<std::string>{Backup("a")});
  EXPECT_EQ(m_ui.Last().text, kFolderDeletedQuestion);
  EXPECT_FALSE(std::filesystem::exists(m_tree.Path("bb")));
}

TEST_F(ExploreCommandsTest, ExploreOpensEverySelectedFolderInListOrder) {
  // Rows are given out of order to show that opening follows list order, not click order.
  Select({2, 0});
  ExploreSelectedProjects(m_model.Context(), m_model.m_list);
  ExploreSelectedBackups(m_model.Context(), m_model.m_list,
                         *m_model.m_pRegistry, m_model.m_active);
  EXPECT_EQ(Opened(), (std::vector<std::string>{Project("a"), Project("c"),
                                                Backup("a"), Backup("c")}));
}

}  // namespace
}  // namespace ostrel
