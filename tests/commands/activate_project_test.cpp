/*
 * Tests activating the project selected in the explore-and-activate fixture's list. Success fills
 * the active project from the list and the registry and shows nothing, missing folders end in
 * numbered errors, and a later activation replaces an earlier one.
 */
#include "commands/activate_project.h"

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

using ActivateProjectTest = ExploreAndActivateTest;

// Runs activation and turns a thrown CExcp into its number with ErrorNumber, returning 0 when
// nothing is thrown, so each case can compare a single integer.
int ActivateError(CMainModel& model) {
  try {
    ActivateSelectedProject(model.Context(), model.m_list, *model.m_pRegistry,
                            model.m_active);
  } catch (const CExcp& e) {
    return ErrorNumber(e.m_nError);
  }
  return 0;
}

// Row 1 in the fixture is project "02", titled "B", with folders Project("b") and Backup("b"), and
// its format name is "Folders".
TEST_F(ActivateProjectTest, OpensTheProjectWithItsSettings) {
  Select({1});
  ActivateSelectedProject(m_model.Context(), m_model.m_list,
                          *m_model.m_pRegistry, m_model.m_active);
  const ActiveProject active = m_model.m_active.Project();
  EXPECT_EQ(active.m_strNumber, "02");
  EXPECT_EQ(active.m_strTitle, "B");
  EXPECT_EQ(active.m_strProjectPath, Project("b"));
  EXPECT_EQ(active.m_strBackupPath, Backup("b"));
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "Folders");
  EXPECT_EQ(m_ui.Count(), 0u);
}

// Only a project whose two folders are both gone is dead; a missing backup
// folder alone is offered for recreation, and a refusal leaves nothing
// active.
TEST_F(ActivateProjectTest, MissingFoldersAreErrors30Or8) {
  // With both pb and bb removed the result is 30 and nothing is asked; with only bb removed the
  // question comes first, and the scripted No makes it 8.
  const struct {
    std::vector<std::string> removed;
    int error;
    bool asked;
  } cases[] = {{{"pb", "bb"}, 30, false}, {{"bb"}, 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    for (const std::string& folder : c.removed)
      std::filesystem::remove_all(m_tree.Path(folder));
    Select({1});
    if (c.asked) m_ui.Answer(Answer::No);
    EXPECT_EQ(ActivateError(m_model), c.error);
    EXPECT_FALSE(m_model.m_active.Project().IsActive());
    EXPECT_EQ(m_ui.Count() == 1 && m_ui.Last().text == kFolderDeletedQuestion,
              c.asked);
    // Recreates both folders so the next case starts from the fixture's original state.
    m_tree.Make("pb/\nbb/");
  }
}

// The last activation wins: the one before is forgotten with its version.
TEST_F(ActivateProjectTest, AnotherProjectReplacesTheActiveOne) {
  Select({0});
  ActivateSelectedProject(m_model.Context(), m_model.m_list,
                          *m_model.m_pRegistry, m_model.m_active);
  Select({2});
  ActivateSelectedProject(m_model.Context(), m_model.m_list,
                          *m_model.m_pRegistry, m_model.m_active);
  EXPECT_EQ(m_model.m_active.Project().m_strTitle, "C");
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
}

}  // namespace
}  // namespace ostrel
