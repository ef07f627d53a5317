#include "commands/format_dialog_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/excp.h"
#include "engine/versions/versions.h"
#include "tests/support/scoped_env.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

using Items = std::vector<std::string>;

constexpr char kDate[] = "Date";
constexpr char kDay[] = "Day Name";
constexpr char kTime[] = "Time";
constexpr char kNon[] = "Non";

const std::array<std::string, 4> kAllTexts = {kDate, kDay, kTime, kNon};

struct ListCase {
  std::string own, other1, other2;
  Items items;
  int selected;
};

void ExpectList(const TimeElementList& list, const ListCase& c) {
  SCOPED_TRACE(c.own + " | " + c.other1 + " | " + c.other2);
  EXPECT_EQ(list.items, c.items);
  EXPECT_EQ(list.selected, c.selected);
}

TEST(FormatDialogTimeLists, OpeningOffersOwnValueThenNonThenFreeInReverse) {
  const ListCase cases[] = {
      {kTime, kNon, kNon, {kTime, kNon, kDay, kDate}, 0},
      {kDate, kDay, kTime, {kDate, kNon}, 0},
      {kDay, kDate, kTime, {kDay, kNon}, 0},
      {kDay, kNon, kNon, {kDay, kNon, kTime, kDate}, 0},
      {kDate, kNon, kTime, {kDate, kNon, kDay}, 0},
      {kNon, kDate, kNon, {kNon, kTime, kDay}, 0},
      {kNon, kDate, kDay, {kNon, kTime}, 0},
      {kNon, kNon, kNon, {kNon, kTime, kDay, kDate}, 0},
      // A hand-edited file: an unknown or absent value, or one another
      // list already holds, opens with nothing selected and reads "Non".
      {"", kDate, kTime, {kNon, kDay}, -1},
      {"Hour", kNon, kNon, {kNon, kTime, kDay, kDate}, -1},
      {kDate, kDate, kNon, {kNon, kTime, kDay}, -1},
  };
  for (const ListCase& c : cases) {
    const TimeElementList list = OpeningTimeList(c.own, c.other1, c.other2);
    ExpectList(list, c);
    if (c.selected < 0) {
      EXPECT_EQ(list.Text(), kNon);
    }
  }
}

TEST(FormatDialogTimeLists, DropDownOffersOnlyWhatNoOtherListHolds) {
  const ListCase cases[] = {
      // Both others "Non": no "Non" on offer, so one list keeps an element.
      {kDate, kNon, kNon, {kDate, kDay, kTime}, 0},
      {kDay, kNon, kNon, {kDate, kDay, kTime}, 1},
      {kTime, kNon, kNon, {kDate, kDay, kTime}, 2},
      {kNon, kNon, kNon, {kDate, kDay, kTime}, -1},
      // Own value first, the free ones in order, "Non" last.
      {kDay, kDate, kNon, {kDay, kTime, kNon}, 0},
      {kNon, kDate, kDay, {kTime, kNon}, 1},
      {kNon, kDate, kNon, {kDay, kTime, kNon}, 2},
      {kTime, kDay, kNon, {kTime, kDate, kNon}, 0},
      {kDate, kDay, kTime, {kDate, kNon}, 0},
      {kNon, kTime, kNon, {kDate, kDay, kNon}, 2},
  };
  for (const ListCase& c : cases)
    ExpectList(DroppedDownTimeList(c.own, c.other1, c.other2), c);
}

// The dialog as a person uses it: each list opened in turn shows what the
// others leave free.
TEST(FormatDialogTimeLists, ListsFollowEachOthersChoices) {
  CTimeElements time(TimeParts{{kDate, kDay, kNon}, false});
  time.DropDown(1);
  EXPECT_EQ(time.List(1).items, (Items{kDay, kTime, kNon}));
  time.DropDown(2);
  EXPECT_EQ(time.List(2).items, (Items{kTime, kNon}));

  time.Choose(2, 0);  // "Time" in the third list
  time.DropDown(1);
  EXPECT_EQ(time.List(1).items, (Items{kDay, kNon}));
  time.Choose(1, 1);  // "Non" in the second: "Day Name" is free again
  time.DropDown(0);
  EXPECT_EQ(time.List(0).items, (Items{kDate, kDay, kNon}));
  time.Choose(0, 1);
  EXPECT_EQ(time.Parts().parts,
            (std::array<std::string, 3>{kDay, kNon, kTime}));

  // Closing a list without choosing keeps its value.
  time.DropDown(2);
  time.Choose(2, 7);
  EXPECT_EQ(time.Parts().parts[2], kTime);
}

// From every opening the file can hold and through every sequence of
// openings and choices a person can make, no element is held twice, and
// after a choice at least one list names an element.
TEST(FormatDialogTimeLists, NoReachableStateRepeatsAnElementOrDropsThemAll) {
  using Texts = std::array<std::string, 3>;
  std::set<Texts> seen;
  std::vector<CTimeElements> pending;
  for (const std::string& a : kAllTexts)
    for (const std::string& b : kAllTexts)
      for (const std::string& c : kAllTexts) {
        const CTimeElements opened(TimeParts{{a, b, c}, false});
        const Texts texts = opened.Parts().parts;
        // An opening of a consistent file keeps it as it was.
        if ((a != b || a == kNon) && (a != c || a == kNon) &&
            (b != c || b == kNon)) {
          EXPECT_EQ(texts, (Texts{a, b, c}));
        }
        if (seen.insert(texts).second) pending.push_back(opened);
      }

  while (!pending.empty()) {
    const CTimeElements state = pending.back();
    pending.pop_back();
    for (int list = 0; list < CTimeElements::kListCount; ++list) {
      CTimeElements opened = state;
      opened.DropDown(list);
      const int offered = static_cast<int>(opened.List(list).items.size());
      for (int item = 0; item < offered; ++item) {
        CTimeElements chosen = opened;
        chosen.Choose(list, item);
        const Texts texts = chosen.Parts().parts;
        SCOPED_TRACE(texts[0] + " | " + texts[1] + " | " + texts[2]);
        for (int i = 0; i < 3; ++i)
          for (int j = i + 1; j < 3; ++j)
            if (texts[i] != kNon) {
              EXPECT_NE(texts[i], texts[j]);
            }
        EXPECT_FALSE(texts[0] == kNon && texts[1] == kNon && texts[2] == kNon);
        if (seen.insert(texts).second) pending.push_back(chosen);
      }
    }
  }
}

TEST(FormatDialogTimeFormat, ComposedFromTheListsInOrder) {
  struct Case {
    std::array<std::string, 3> parts;
    bool usa;
    std::string format;
  } const cases[] = {
      {{kDate, kDay, kTime}, false, "%d/%m/%Y  %A  %H:%M:%S  "},
      {{kDate, kDay, kTime}, true, "%m/%d/%Y  %A  %H:%M:%S  "},
      {{kTime, kNon, kDate}, false, "%H:%M:%S  %d/%m/%Y  "},
      {{kNon, kDay, kNon}, true, "%A  "},
      {{kNon, kNon, kNon}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(CTimeElements(TimeParts{c.parts, c.usa}).TimeFormat(), c.format);
  }
}

// The preview shows what a backup records: for every choice the dialog
// allows, its format is the operation time's.
TEST(FormatDialogTimeFormat, PreviewAgreesWithTheOperationTime) {
  for (const std::string& a : kAllTexts)
    for (const std::string& b : kAllTexts)
      for (const std::string& c : kAllTexts)
        for (const bool usa : {false, true}) {
          const TimeParts parts{{a, b, c}, usa};
          const CTimeElements time(parts);
          EXPECT_EQ(time.TimeFormat(), OperationTimeFormat(time.Parts()));
        }
}

TEST(FormatDialogTimeFormat, TestShowsTheLocalTimeAndUsaPutsTheMonthFirst) {
  const std::time_t christmas = 1261751400;  // Friday 25-12-2009 14:30 UTC
  const ScopedEnv zone("TZ", "UTC");
  CTimeElements time(TimeParts{{kDate, kDay, kTime}, false});
  EXPECT_EQ(time.Preview(christmas), "25/12/2009  Friday  14:30:00  ");
  time.ToggleUsa();
  EXPECT_TRUE(time.Usa());
  EXPECT_EQ(time.Preview(christmas), "12/25/2009  Friday  14:30:00  ");
  EXPECT_EQ(
      CTimeElements(TimeParts{{kNon, kNon, kNon}, false}).Preview(christmas),
      "");
}

TEST(FormatDialogTimeFormat, RestGivesTheDefaultsDayFirst) {
  CTimeElements time(TimeParts{{kTime, kNon, kDate}, true});
  time.DropDown(1);
  time.Choose(1, 0);
  time.Rest();
  EXPECT_FALSE(time.Usa());
  const Items expected[] = {{kDate, kNon}, {kDay, kNon}, {kTime, kNon}};
  for (int list = 0; list < 3; ++list) {
    EXPECT_EQ(time.List(list).items, expected[list]);
    EXPECT_EQ(time.List(list).selected, 0);
  }
  EXPECT_EQ(time.TimeFormat(), "%d/%m/%Y  %A  %H:%M:%S  ");
}

TEST(FormatDialogName, OfferedNameIsTheStoredOneElseTheTitle) {
  EXPECT_EQ(OfferedBackupName("Nightly", "Site"), "Nightly");
  EXPECT_EQ(OfferedBackupName("", "Site"), "Site");
}

TEST(FormatDialogName,
     CheckTrimsSpacesAndRefusesCharactersAVersionNameCannotHold) {
  auto* const edit = reinterpret_cast<WindowRef>(0x1117);
  struct Case {
    std::string typed;
    std::string trimmed;
    std::string refusal;  // the balloon's title; "" when accepted
  } const cases[] = {
      {"  My Site  ", "My Site", ""},
      {"   ", "", ""},
      {"Größe Сайт 站点", "Größe Сайт 站点", ""},
      {"a.b-c_(d)", "a.b-c_(d)", ""},
      {" a:b ", "a:b", "Unacceptable Character ' : '"},
      {"a\"b", "a\"b", "Unacceptable Character ' \" '"},
      {"a*b", "a*b", "Unacceptable Character ' * '"},
      {"a/b", "a/b", "Unacceptable Character ' / '"},
      {"a<b", "a<b", "Unacceptable Character ' < '"},
      {"a>b", "a>b", "Unacceptable Character ' > '"},
      {"a?b", "a?b", "Unacceptable Character ' ? '"},
      {"a|b", "a|b", "Unacceptable Character ' | '"},
      {"a;b", "a;b", "Unacceptable Character ' ; '"},
      // The colon is reported even after a ";": the semicolon comes last.
      {"a;b:c", "a;b:c", "Unacceptable Character ' : '"},
      {"a?b*c", "a?b*c", "Unacceptable Character ' ? '"},
      {"a\tb", "a\tb", "Unacceptable Character ' \t '"},
      {"a\nb", "a\nb", "Unacceptable Character ' \n '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string name = c.typed;
    try {
      CheckBackupName(name, edit);
      EXPECT_EQ(c.refusal, "");
    } catch (const CExcp& e) {
      EXPECT_EQ(e.m_nError, Error::ForbiddenCharacter);
      EXPECT_EQ(e.m_pControl, edit);
      EXPECT_EQ(e.m_strCaption, c.refusal);
    }
    EXPECT_EQ(name, c.trimmed);
  }
}

class FormatDialogOkTest : public ::testing::Test {
 protected:
  std::string Text() const { return m_tree.Read("Site/backupSettings.ini"); }

  TempTree m_tree{"Site/\n"};
  const CProjectSettings m_settings{m_tree.Path("Site")};
};

// A new project's file once OK stored the name: laid out line for line as
// the settings check expects.
TEST_F(FormatDialogOkTest, OkWritesTheNameAndTimeKeysInTheirPlaces) {
  ASSERT_TRUE(m_settings.WriteCreationValues());
  CTimeElements time(m_settings.Load().Time());
  std::string name = "  Site ";
  ASSERT_TRUE(ConfirmBackupFormat(m_settings, name, time, nullptr));
  EXPECT_EQ(name, "Site");
  EXPECT_EQ(Text(), SettingsText({.linkUnchanged = 1}));

  time.DropDown(2);
  time.Choose(2, 1);  // "Non"
  time.ToggleUsa();
  name = "My Site";
  ASSERT_TRUE(ConfirmBackupFormat(m_settings, name, time, nullptr));
  const CSettingsSnapshot stored = m_settings.Load();
  EXPECT_EQ(stored.BackupName(), "My Site");
  EXPECT_EQ(stored.Time().parts,
            (std::array<std::string, 3>{kDate, kDay, kNon}));
  EXPECT_TRUE(stored.Time().usa);
  // The next opening shows what was stored.
  const CTimeElements reopened(stored.Time());
  EXPECT_EQ(reopened.Parts().parts, stored.Time().parts);
  EXPECT_TRUE(reopened.Usa());
}

// Stored empty, a name is offered as the title next time.
TEST_F(FormatDialogOkTest, NameOfOnlySpacesIsStoredEmpty) {
  ASSERT_TRUE(m_settings.WriteCreationValues());
  std::string name = "    ";
  ASSERT_TRUE(ConfirmBackupFormat(
      m_settings, name, CTimeElements(m_settings.Load().Time()), nullptr));
  EXPECT_NE(Text().find("BaksName=\n"), std::string::npos);
  EXPECT_EQ(OfferedBackupName(m_settings.Load().BackupName(), "Site"), "Site");
}

// A refused name, and Rest or Test without OK, store nothing.
TEST_F(FormatDialogOkTest, NothingIsStoredWithoutAnAcceptedOk) {
  ASSERT_TRUE(m_settings.WriteCreationValues());
  const std::string before = Text();
  CTimeElements time(m_settings.Load().Time());
  time.ToggleUsa();
  time.Rest();
  (void)time.Preview(0);
  std::string name = "a;b";
  EXPECT_THROW((void)ConfirmBackupFormat(m_settings, name, time, nullptr),
               CExcp);
  EXPECT_EQ(Text(), before);
}

// A backup folder gone while the dialog was open: OK reports the failure.
TEST_F(FormatDialogOkTest, OkReportsAWriteThatDidNotLand) {
  const CProjectSettings gone(m_tree.Path("Gone"));
  std::string name = "Site";
  EXPECT_FALSE(ConfirmBackupFormat(
      gone, name, CTimeElements(TimeParts{{kDate, kDay, kTime}, false}),
      nullptr));
  EXPECT_FALSE(ConfirmBackupFormat(
      CProjectSettings(), name,
      CTimeElements(TimeParts{{kDate, kDay, kTime}, false}), nullptr));
}

}  // namespace
}  // namespace ostrel::testing
