/*
 * Tests how project dialog fields are confirmed, first TrimProjectTitle alone and then
 * ConfirmProjectFields against a temporary folder tree and a list that already holds one project,
 * "Existing", whose backup folder is Used/Site. Each case builds ProjectFields with "@" paths made
 * real by P and runs Confirm, which catches the thrown error. It then checks the error number, the
 * control the error names (looked up from a Field by Control) and the caption. A refused case must
 * leave the folders as typed. An accepted case comes back with the title trimmed, the final slash
 * dropped and, for a new project, the title added to the backup folder.
 */
#include "projects/project_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/excp.h"
#include "tests/support/error_printing.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// With kNew the backup field names a parent folder and the project's own folder is that parent
// plus the title, as the accepted cases show ("@/Backups" becomes "@/Backups/Site"); with kAdd the
// backup field is the folder itself.
constexpr auto kNew = ProjectDialogKind::NewProject;
constexpr auto kAdd = ProjectDialogKind::AddExisting;

// None is for refusals that point at no control, such as error 36; Control maps it to nullptr.
enum class Field { None, Title, Project, Backup };

class ProjectFieldsTest : public ::testing::Test {
 protected:
  // Each tree entry serves a rule: Backups/Taken holds a file and Backups/Plain is a file, so a
  // new folder of either name is refused, while Backups/Empty may be taken; UsedLink and ProjLink
  // reach Used/Site and proj under another spelling.
  ProjectFieldsTest()
      : m_tree(R"(
          proj/a.txt=x
          proj/sub/
          Backups/Taken/backupSettings.ini=[Restore Index]
          Backups/Empty/
          Backups/Plain=a file, not a folder
          Backups/Inside/work.txt=x
          Used/Site/
          UsedLink -> Used/Site
          ProjLink -> proj
          file=x
        )") {
    // A listed project whose title and backup folder are taken.
    m_list.InsertProjectRow("Existing", "old", P("@/old/"), P("@/Used/Site/"));
  }

  // "@" stands for the tree's root.
  std::string P(std::string path) const {
    // Only the first "@" is replaced, so "/@/Backups" keeps its extra leading slash in front of
    // the root and gives the network form refused with error 25.
    const std::size_t at = path.find('@');
    if (at != std::string::npos) path.replace(at, 1, m_tree.Root());
    return path;
  }

  // The control to expect in an error, so a case can name it by Field and compare it with the
  // m_pControl the error carries.
  WindowRef Control(Field field) const {
    switch (field) {
      case Field::Title:
        return m_controls.title;
      case Field::Project:
        return m_controls.project;
      case Field::Backup:
        return m_controls.backup;
      case Field::None:
        break;
    }
    return nullptr;
  }

  // The thrown error, or none when every check passed.
  std::optional<CExcp> Confirm(ProjectDialogKind kind, ProjectFields& fields) {
    // ConfirmProjectFields reports a refusal only by throwing; fields goes by reference, so the
    // caller also sees what the confirm rewrote or left alone.
    try {
      ConfirmProjectFields(kind, fields, m_list, m_controls);
    } catch (const CExcp& e) {
      return e;
    }
    return std::nullopt;
  }

  TempTree m_tree;
  CProjectList m_list;
  // Distinct refs that only need to compare; nothing looks inside them.
  int m_fields[3] = {};
  // Each control gets the address of its own array element, so the three refs differ from each
  // other and from nullptr.
  ProjectFieldControls m_controls{reinterpret_cast<WindowRef>(&m_fields[0]),
                                  reinterpret_cast<WindowRef>(&m_fields[1]),
                                  reinterpret_cast<WindowRef>(&m_fields[2])};
};

// Only spaces are trimmed: the tab in "\tSite " stays, and the field checks later refuse that
// title with error 1.
TEST(TrimProjectTitle, TakesOnlySpacesFromBothEnds) {
  EXPECT_EQ(TrimProjectTitle("  Site  "), "Site");
  EXPECT_EQ(TrimProjectTitle("My Site"), "My Site");
  EXPECT_EQ(TrimProjectTitle("   "), "");
  EXPECT_EQ(TrimProjectTitle(""), "");
  EXPECT_EQ(TrimProjectTitle("\tSite "), "\tSite");
}

// Every refusal with its field and caption. Several rows break two rules at
// once, so the first rule in the dialog's order must be the one reported.
TEST_F(ProjectFieldsTest, RefusalsNameTheFieldInTheDialogsOrder) {
  struct Case {
    const char* what;
    ProjectDialogKind kind;
    const char* title;
    const char* project;
    const char* backup;
    int error;
    Field field;
    const char* caption;  // error 1 only
  };
  // Rows that break two rules show which one wins: a blank title beats missing folders, and a
  // backup already in use (36, no control) beats a missing project. "a;b|c" names '|' although ';'
  // comes first in the text, so the characters are tried in a fixed order. With kNew, "SITE" under
  // "@/used/" is refused as in use because it matches the listed Used/Site/ when letter case is
  // ignored. "Inside" under "@/Backups" makes a new folder equal to the project and gets 45, not
  // 4. Error 46 points at the title because the title names the new folder.
  const Case cases[] = {
      {"blank title", kNew, "   ", "@/nope", "@/nope", 0, Field::Title, ""},
      {"empty title", kAdd, "", "@/proj", "@/Backups", 0, Field::Title, ""},
      {"question mark", kNew, "a?b", "@/proj", "@/Backups", 1, Field::Title,
       "Unacceptable Character ' ? '"},
      {"first listed char wins over semicolon", kNew, "a;b|c", "@/proj",
       "@/Backups", 1, Field::Title, "Unacceptable Character ' | '"},
      {"semicolon", kNew, "a;b", "@/proj", "@/Backups", 1, Field::Title,
       "Unacceptable Character ' ; '"},
      {"slash", kAdd, "a/b", "@/proj", "@/Backups", 1, Field::Title,
       "Unacceptable Character ' / '"},
      {"tab is not trimmed and refused", kNew, "\tSite", "@/proj", "@/Backups",
       1, Field::Title, "Unacceptable Character ' \t '"},
      {"line feed", kNew, "Si\nte", "@/proj", "@/Backups", 1, Field::Title,
       "Unacceptable Character ' \n '"},
      {"delete char", kNew, "Site\x7F", "@/proj", "@/Backups", 1, Field::Title,
       "Unacceptable Character ' \x7F '"},
      {"dot", kNew, ".", "@/proj", "@/Backups", 44, Field::Title, ""},
      {"dot dot, trimmed", kNew, " .. ", "@/proj", "@/Backups", 44,
       Field::Title, ""},
      {"listed title in other case", kAdd, "EXISTING", "@/proj",
       "@/Backups/Taken", 43, Field::Title, ""},
      {"backup in use, other case", kAdd, "Site", "@/proj", "@/USED/site", 36,
       Field::None, ""},
      {"backup in use, derived from title", kNew, "SITE", "@/proj", "@/used/",
       36, Field::None, ""},
      {"backup in use through a link", kAdd, "Site", "@/proj", "@/UsedLink/",
       36, Field::None, ""},
      {"in use wins over missing project", kAdd, "Site", "@/nope",
       "@/Used/Site", 36, Field::None, ""},
      {"missing project", kNew, "Site", "@/nope", "@/nope", 2, Field::Project,
       ""},
      {"project is a file", kAdd, "Site", "@/file", "@/Backups", 2,
       Field::Project, ""},
      {"missing backup", kNew, "Site", "@/proj", "@/nope", 3, Field::Backup,
       ""},
      {"network form", kAdd, "Site", "@/proj", "/@/Backups", 25, Field::Backup,
       ""},
      {"same text", kAdd, "Site", "@/proj", "@/proj", 4, Field::Backup, ""},
      {"same folder, other spelling", kNew, "Site", "@/proj/", "@/proj/sub/..",
       4, Field::Backup, ""},
      {"same folder through a link", kAdd, "Site", "@/ProjLink", "@/proj", 4,
       Field::Backup, ""},
      {"backup inside project", kAdd, "Site", "@/proj", "@/proj/sub", 45,
       Field::Backup, ""},
      {"project inside backup", kAdd, "Site", "@/proj/sub", "@/ProjLink", 45,
       Field::Backup, ""},
      {"new backup folder inside project", kNew, "Bk", "@/proj", "@/proj/sub",
       45, Field::Backup, ""},
      {"project is the new backup folder", kNew, "Inside", "@/Backups/Inside",
       "@/Backups", 45, Field::Backup, ""},
      {"new backup folder holds files", kNew, "Taken", "@/proj", "@/Backups/",
       46, Field::Title, ""},
      {"new backup folder name is a file", kNew, "Plain", "@/proj", "@/Backups",
       46, Field::Title, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectFields fields{c.title, P(c.project), P(c.backup)};
    const std::optional<CExcp> e = Confirm(c.kind, fields);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(ErrorNumber(e->m_nError), c.error);
    // For Field::None this expects nullptr, the value Control returns for it.
    EXPECT_EQ(e->m_pControl, Control(c.field));
    EXPECT_EQ(e->m_strCaption, c.caption);
    // The folders stay as entered, so the person can correct them.
    EXPECT_EQ(fields.projectPath, P(c.project));
    EXPECT_EQ(fields.backupPath, P(c.backup));
  }
}

TEST_F(ProjectFieldsTest, EachRefusedCharacterIsNamedInTheCaption) {
  // Each of the nine refused printable characters is put in the middle of the title, and the
  // caption must name it between "' " and " '".
  for (char c : std::string("\"*/:<>?|;")) {
    ProjectFields fields{std::string("Si") + c + "te", P("@/proj"),
                         P("@/Backups")};
    const std::optional<CExcp> e = Confirm(kNew, fields);
    ASSERT_TRUE(e.has_value()) << c;
    EXPECT_EQ(e->m_nError, Error::ForbiddenCharacter) << c;
    EXPECT_EQ(e->m_strCaption,
              std::string("Unacceptable Character ' ") + c + " '");
  }
}

TEST_F(ProjectFieldsTest, TitleStaysTrimmedWhenALaterCheckFails) {
  // The title is trimmed in place before the folder checks run, so the fields hold "My Site" even
  // though the project check then fails.
  ProjectFields fields{"  My Site  ", P("@/nope"), P("@/Backups")};
  const std::optional<CExcp> e = Confirm(kNew, fields);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->m_nError, Error::ProjectPathDoesNotExist);
  EXPECT_EQ(fields.title, "My Site");
}

TEST_F(ProjectFieldsTest, ConfirmedFoldersLoseTheirFinalSlash) {
  struct Case {
    const char* what;
    ProjectDialogKind kind;
    const char* title;
    const char* project;
    const char* backup;
    const char* title_after;
    const char* project_after;
    const char* backup_after;
  };
  // Accepted cases: an empty folder named after the title may become the new backup folder, unlike
  // Taken or Plain. "@/projX" is not taken to be inside "@/proj", so a shared text prefix alone is
  // not nesting.
  const Case cases[] = {
      {"new project in the main backup folder", kNew, "  Site  ", "@/proj/",
       "@/Backups/", "Site", "@/proj", "@/Backups/Site"},
      {"main backup folder without slash", kNew, "Site", "@/proj", "@/Backups",
       "Site", "@/proj", "@/Backups/Site"},
      {"letters outside ASCII", kNew, "Caf\u00e9 \u03a9", "@/proj", "@/Backups",
       "Caf\u00e9 \u03a9", "@/proj", "@/Backups/Caf\u00e9 \u03a9"},
      {"an empty folder of that name may be taken", kNew, "Empty", "@/proj",
       "@/Backups", "Empty", "@/proj", "@/Backups/Empty"},
      {"existing backup folder with its files", kAdd, "Site", "@/proj/",
       "@/Backups/Taken/", "Site", "@/proj", "@/Backups/Taken"},
      {"sibling folders with a shared prefix", kAdd, "Site", "@/proj",
       "@/projX", "Site", "@/proj", "@/projX"},
  };
  // projX is needed only by the shared-prefix case.
  m_tree.Make("projX/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectFields fields{c.title, P(c.project), P(c.backup)};
    const std::optional<CExcp> e = Confirm(c.kind, fields);
    // The streamed message is built only when the assertion fails, that is when e holds an error,
    // so the dereference always has a value.
    ASSERT_FALSE(e.has_value()) << ErrorNumber(e->m_nError);
    EXPECT_EQ(fields.title, c.title_after);
    EXPECT_EQ(fields.projectPath, P(c.project_after));
    EXPECT_EQ(fields.backupPath, P(c.backup_after));
  }
}

}  // namespace
}  // namespace ostrel
