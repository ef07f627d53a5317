// The fixed table of error numbers 0 to 51: how each is shown and with which
// words. The texts of 0 to 46 are the system's own and are kept as they
// stand, spelling and printed numbers included (error 25 prints "#3"); 47
// to 50 were added for failures the first table folded into others.
#pragma once

#include "core/ui.h"

namespace ostrel {

// Every number of the table, named after its text. The number itself is what
// the person reads in the text and what a command-line run exits with, so
// an enumerator never changes its value.
enum class Error : int {
  TitleEmpty = 0,
  ForbiddenCharacter = 1,
  ProjectPathDoesNotExist = 2,
  BackupPathDoesNotExist = 3,
  ProjectPathSameAsBackupPath = 4,
  NoProjectSelected = 5,
  DeletingTemporaryFolder = 6,
  ProjectPathNotFound = 7,
  BackupPathNotFound = 8,
  CreatingBackupDirectory = 9,
  BackupFolderDeletedByUser = 10,
  NoBackupSelected = 11,
  DeletingProjectFolderContent = 12,
  BackupDirectoryNotFound = 13,
  BarAtFilterStart = 14,
  BarAtFilterEnd = 15,
  DoubleBarInFilter = 16,
  FilterCharactersOnly = 17,
  NumberOnly = 18,
  ProjectNumberNotFound = 19,
  BackupIndexFileNotFound = 20,
  FileNotFound = 21,
  IncorrectParameters = 22,
  CopyingFiles = 23,
  CompressingFiles = 24,
  BackupPathOverNetwork = 25,
  IncludeFilterEmpty = 26,
  CopyingFilesBackupTerminated = 27,
  CopyingFilesRestoreTerminated = 28,
  MainBackupPathDoesNotExist = 29,
  DeadProject = 30,
  DeletingBackupFolder = 31,
  SettingsFilesNotFound = 32,
  SettingsFileMismatch = 33,
  ExceptionsFileMismatch = 34,
  MultiSelectionNotAllowed = 35,
  BackupPathAlreadyInUse = 36,
  StoppedByUser = 37,
  SelectedBackupDoesNotExist = 38,
  CopyingBackupFolders = 39,
  NewPathInOldOne = 40,
  NewPathInProjectFolder = 41,
  ChangedProjectPathSameAsBackupPath = 42,
  TitleAlreadyExists = 43,
  TitleIsDotOrDotDot = 44,
  PathsInsideEachOther = 45,
  TitleFolderExistsInBackupPath = 46,
  BackupFolderFailing = 47,
  ProjectBusy = 48,
  ReportNotWritten = 49,
  SettingsNotWritten = 50,
  NotOpenedByDesktop = 51,
};

// The number as the person reads it; a command-line run exits with it.
constexpr int ErrorNumber(Error error) { return static_cast<int>(error); }

inline constexpr int kFirstError = ErrorNumber(Error::TitleEmpty);
inline constexpr int kLastError = ErrorNumber(Error::NotOpenedByDesktop);

enum class ErrorDisplay { MessageBox, Balloon };

struct ErrorInfo {
  ErrorDisplay display;
  MessageIcon icon;     // the box's icon; balloons always show the error icon
  const char* caption;  // box caption or balloon title; null: the caption
                        // argument of ShowError takes its place
  const char* text;
};

// The entry for `error`, or null for a value outside 0 to 51 (one cast from
// a number that the table does not have).
const ErrorInfo* FindError(Error error);

}  // namespace ostrel
