/*
 * Checks the error table through FindError and ErrorNumber: which numbers have a row, the exact
 * text and caption of sample rows, that each Error name reaches the row its words belong to, that
 * each text starts with the number it should print, and which rows are balloons, warning boxes or
 * rows without a caption. Row and NumbersWhere turn plain ints into lookups so the tests can walk
 * the whole range from kFirstError to kLastError. Every test but the first dereferences Row(n) in
 * that range without a null check, so they rely on the first test's claim that each number there
 * has a row.
 */
#include "core/error_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace ostrel {
namespace {

// The table's entry by plain number, as the person reads it.
const ErrorInfo* Row(int number) {
  // The cast lets the tests ask for numbers that no enumerator names, such as -1 or INT_MAX, to
  // see that FindError answers null for them.
  return FindError(static_cast<Error>(number));
}

// Collects every row number for which pick holds; it dereferences Row(n) without checking, so each
// number in the range must have a row.
std::set<int> NumbersWhere(bool (*pick)(const ErrorInfo&)) {
  std::set<int> numbers;
  for (int n = kFirstError; n <= kLastError; ++n) {
    if (pick(*Row(n))) numbers.insert(n);
  }
  return numbers;
}

// ASSERT rather than EXPECT: one missing row or text stops the test at that number.
TEST(ErrorTable, CoversExactlyZeroToFiftyOne) {
  for (int n = 0; n <= 51; ++n) {
    const ErrorInfo* info = Row(n);
    ASSERT_NE(info, nullptr) << n;
    ASSERT_NE(info->text, nullptr) << n;
  }
  // The ends of int check that the lookup compares against its range on both sides instead of
  // indexing with whatever it is given.
  for (int n : {-1, 52, INT_MIN, INT_MAX}) EXPECT_EQ(Row(n), nullptr) << n;
}

TEST(ErrorTable, TextsAreKeptVerbatim) {
  struct Case {
    int error;
    const char* caption;  // null: taken from the caller
    const char* text;
  };
  // Texts keep their trailing blanks, line breaks and spelling exactly. Rows 0 and 25 print "#1"
  // and "#3", not their own numbers.
  const Case cases[] = {
      {0, "New Project...", "Error #1 Project title can't be empty! "},
      {1, nullptr,
       "Error #1 You can't use any of the following characters:   ;  / : * ? "
       "\" < > |"},
      {2, "New Project...", "Error #2 Project path dosen't exist! "},
      {10, "Backup...",
       "Error #10\nFatal error The backup folder for this project was deleted "
       "by user!\nTo fix this issue run the program on it's visual interface "
       "and create a backup."},
      {13, "Restore...", "Error #13 Backup directory not found!\n"},
      {16, "Backup Exclusion...", "Error #16 You can't input \"||\" !"},
      {17, nullptr, "Error #17 You can only type:   ABC abc 123 . - _ |"},
      {25, "New Project...", "Error #3 Backup path can't be over the network!"},
      {35, nullptr, "Error #35 Multi selection is not allowed."},
      {42, "Change Project Path",
       "Error #42 Project path can't be same as Backup path!"},
      {44, "New Project...",
       "Error #44 Project title can't be \".\" or \"..\"!"},
      {46, "New Project...",
       "Error #46 A folder with this title already exists in the backup path!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ErrorInfo* info = Row(c.error);
    ASSERT_NE(info, nullptr);
    // Compared as std::string, so the content is checked, not the pointer.
    EXPECT_EQ(std::string(info->text), c.text);
    // A row without a caption must give null rather than some text, because null is what leaves
    // the caption to the caller.
    if (c.caption == nullptr) {
      EXPECT_EQ(info->caption, nullptr);
    } else {
      // ASSERT first, since building a std::string from a null pointer cannot be done.
      ASSERT_NE(info->caption, nullptr);
      EXPECT_EQ(std::string(info->caption), c.caption);
    }
  }
}

// Every name leads to the row whose words it stands for: a name given the
// wrong number would show the person another error's text.
TEST(ErrorTable, EachNameFindsTheRowItDescribes) {
  struct Case {
    Error error;
    const char* words;  // a part of the row's text that only it has
  };
  const Case cases[] = {
      {Error::TitleEmpty, "title can't be empty"},
      {Error::ForbiddenCharacter, "following characters"},
      {Error::ProjectPathDoesNotExist, "Project path dosen't exist"},
      {Error::BackupPathDoesNotExist, "Backup path dosen't exist"},
      {Error::ProjectPathSameAsBackupPath, "#4 Project path can't be same"},
      {Error::NoProjectSelected, "select a project"},
      {Error::DeletingTemporaryFolder, "deleting temporary folder"},
      {Error::ProjectPathNotFound, "Project path not found"},
      {Error::BackupPathNotFound, "#8 Backup path not found"},
      {Error::CreatingBackupDirectory, "Creating backup directory"},
      {Error::BackupFolderDeletedByUser, "was deleted by user"},
      {Error::NoBackupSelected, "select a backup"},
      {Error::DeletingProjectFolderContent, "content of the Project Folder"},
      {Error::BackupDirectoryNotFound, "Backup directory not found"},
      {Error::BarAtFilterStart, "at the start of filter"},
      {Error::BarAtFilterEnd, "at the end of filter"},
      {Error::DoubleBarInFilter, "\"||\""},
      {Error::FilterCharactersOnly, "ABC abc 123"},
      {Error::NumberOnly, "type a number"},
      {Error::ProjectNumberNotFound, "Project number not found"},
      {Error::BackupIndexFileNotFound, "indexs file not found"},
      {Error::FileNotFound, "Fatal error file not found"},
      {Error::IncorrectParameters, "Incorrect parameters"},
      {Error::CopyingFiles, "#23 Fatal error while copying the files"},
      {Error::CompressingFiles, "compressing the files"},
      {Error::BackupPathOverNetwork, "over the network"},
      {Error::IncludeFilterEmpty, "With Include"},
      {Error::CopyingFilesBackupTerminated, "Backup is terminated"},
      {Error::CopyingFilesRestoreTerminated, "coping the files.\nRestore"},
      {Error::MainBackupPathDoesNotExist, "main backup path"},
      {Error::DeadProject, "dead project"},
      {Error::DeletingBackupFolder, "deleting backup folder"},
      {Error::SettingsFilesNotFound, "Setting files dose not found"},
      {Error::SettingsFileMismatch, "Settings file dose not match"},
      {Error::ExceptionsFileMismatch, "Exceptions file dose not match"},
      {Error::MultiSelectionNotAllowed, "Multi selection"},
      {Error::BackupPathAlreadyInUse, "already use"},
      {Error::StoppedByUser, "stopped by user"},
      {Error::SelectedBackupDoesNotExist, "Selected backup dose not exists"},
      {Error::CopyingBackupFolders, "copying backup folders"},
      {Error::NewPathInOldOne, "contained in the old one"},
      {Error::NewPathInProjectFolder, "contained in the project folder"},
      {Error::ChangedProjectPathSameAsBackupPath,
       "#42 Project path can't be same"},
      {Error::TitleAlreadyExists, "A project with this title"},
      {Error::TitleIsDotOrDotDot, "can't be \".\" or \"..\""},
      {Error::PathsInsideEachOther, "inside each other"},
      {Error::TitleFolderExistsInBackupPath, "exists in the backup path"},
      {Error::BackupFolderFailing, "full or cannot be written"},
      {Error::ProjectBusy, "Another backup of this project"},
      {Error::ReportNotWritten, "report could not be written"},
      {Error::SettingsNotWritten, "The settings could not be saved"},
      {Error::NotOpenedByDesktop, "could not be opened"},
  };
  // Gathers the number behind each listed name for the count check at the end.
  std::set<int> named;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    named.insert(ErrorNumber(c.error));
    const ErrorInfo* info = FindError(c.error);
    ASSERT_NE(info, nullptr);
    // The failure message prints the row's number and full text, so a name sent to the wrong row
    // shows where it went.
    EXPECT_NE(std::string(info->text).find(c.words), std::string::npos)
        << ErrorNumber(c.error) << ": " << info->text;
    // The words belong to this row alone.
    for (int n = kFirstError; n <= kLastError; ++n) {
      if (n == ErrorNumber(c.error)) continue;
      EXPECT_EQ(std::string(Row(n)->text).find(c.words), std::string::npos)
          << "also in " << n;
    }
  }
  // Each name's number already had a row (the ASSERT above), so a set as large as the whole range
  // means the names reach every row and no two names share a number.
  EXPECT_EQ(named.size(), std::size_t(kLastError - kFirstError + 1));
}

// Each text prints its own number, except the two that have always printed
// another one; a slipped row in the table shows up here.
TEST(ErrorTable, PrintedNumbersMatchExceptZeroAndTwentyFive) {
  // A row that slipped by one would print its neighbour's number and fail here.
  for (int n = kFirstError; n <= kLastError; ++n) {
    const std::string text = Row(n)->text;
    // Example: n = 25 expects "Error #3", n = 0 expects "Error #1", and n = 13 expects "Error
    // #13".
    const int printed = n == 0 ? 1 : n == 25 ? 3 : n;
    const std::string prefix = "Error #" + std::to_string(printed);
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << n << ": " << text;
    // The character after the prefix must be a blank or a line break. Otherwise "Error #1" would
    // also match a text starting "Error #10". A text that is only the prefix reads the terminating
    // '\0' here and fails.
    const char after = text[prefix.size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << n << ": " << text;
  }
}

// Each set is compared whole, so a row added to or dropped from a kind fails the test.
TEST(ErrorTable, DisplayKindsIconsAndCallerCaptions) {
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              return i.display == ErrorDisplay::Balloon;
            }),
            (std::set<int>{0, 1, 2, 3, 4, 14, 15, 16, 17, 18, 25, 26, 43, 44,
                           45, 46}));
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              return i.display == ErrorDisplay::MessageBox &&
                     i.icon == MessageIcon::Warning;
            }),
            (std::set<int>{35, 36, 37, 38, 40, 41, 42, 48, 49}));
  // Everything else is an error icon: balloons always, boxes otherwise.
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              // Rows without a warning icon in either kind must carry the error icon.
              return i.icon != MessageIcon::Error &&
                     i.icon != MessageIcon::Warning;
            }),
            std::set<int>{});
  // These four are the rows whose caption ShowError takes from the exception or the caller: three
  // balloons and the warning box 35.
  EXPECT_EQ(
      NumbersWhere([](const ErrorInfo& i) { return i.caption == nullptr; }),
      (std::set<int>{1, 17, 18, 35}));
}

}  // namespace
}  // namespace ostrel
