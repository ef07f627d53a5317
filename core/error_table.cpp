// The table is indexed by error number; the texts are kept exactly as the
// system has always shown them, trailing blanks and spelling included.
#include "core/error_table.h"

#include <array>

namespace ostrel {
namespace {

// One row a number, each text whole on its lines, as the person reads it.
// clang-format off
constexpr std::array<ErrorInfo, kLastError - kFirstError + 1> kErrors{{
    /*  0 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #1 Project title can't be empty! "},
    /*  1 */ {ErrorDisplay::Balloon, MessageIcon::Error, nullptr,
              "Error #1 You can't use any of the following characters:   ;  / : * ? \" < > |"},
    /*  2 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #2 Project path dosen't exist! "},
    /*  3 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #3 Backup path dosen't exist!"},
    /*  4 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #4 Project path can't be same as Backup path!"},
    /*  5 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Selection...",
              "Error #5 Please select a project to open!"},
    /*  6 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #6 error while deleting temporary folder."},
    /*  7 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #7 Project path not found!"},
    /*  8 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Fatal Error...",
              "Error #8 Backup path not found!"},
    /*  9 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #9 Creating backup directory!"},
    /* 10 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #10\n"
              "Fatal error The backup folder for this project was deleted by user!\n"
              "To fix this issue run the program on it's visual interface and create a backup."},
    /* 11 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Selection Error...",
              "Error #11 Please select a backup"},
    /* 12 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Restore...",
              "Error #12 Fatal error while deleting the content of the Project Folder.\n"
              "Restore is terminated!\n"
              "Close all applications and try agin."},
    /* 13 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Restore...",
              "Error #13 Backup directory not found!\n"},
    /* 14 */ {ErrorDisplay::Balloon, MessageIcon::Error, "Backup Exclusion...",
              "Error #14 '|' can't be at the start of filter!"},
    /* 15 */ {ErrorDisplay::Balloon, MessageIcon::Error, "Backup Exclusion...",
              "Error #15 '|' can't be at the end of filter!"},
    /* 16 */ {ErrorDisplay::Balloon, MessageIcon::Error, "Backup Exclusion...",
              "Error #16 You can't input \"||\" !"},
    /* 17 */ {ErrorDisplay::Balloon, MessageIcon::Error, nullptr,
              "Error #17 You can only type:   ABC abc 123 . - _ |"},
    /* 18 */ {ErrorDisplay::Balloon, MessageIcon::Error, nullptr,
              "Error #18 You can only type a number here."},
    /* 19 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #19 Project number not found!"},
    /* 20 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #20 Backup indexs file not found!"},
    /* 21 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #21 Fatal error file not found!"},
    /* 22 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #22 Incorrect parameters.\n"
              "Can't find Project number or Project path!"},
    /* 23 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #23 Fatal error while copying the files."},
    /* 24 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #24 Fatal error while compressing the files, Mostly compressor not found or not compatable."},
    /* 25 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #3 Backup path can't be over the network!"},
    /* 26 */ {ErrorDisplay::Balloon, MessageIcon::Error, "Backup Exclusion...",
              "Error #26 With Include you must input any thing."},
    /* 27 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #27 Fatal error while coping the files.\n"
              "Backup is terminated!"},
    /* 28 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Restore...",
              "Error #28 Fatal error while coping the files.\n"
              "Restore is terminated!"},
    /* 29 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Open...",
              "Error #29 Fatal error main backup path does not exist!"},
    /* 30 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Open...",
              "Error #30 Fatal error dead project.\n"
              "Both project folder and backup folder does not exist!"},
    /* 31 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Deleting...",
              "Error #31 Fatal error while deleting backup folder.\n"
              "Backup folder can't be deleted try to delete it manually!"},
    /* 32 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Fatal Error...",
              "Error #32 Fatal error project's Setting files dose not found!"},
    /* 33 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Fatal Error...",
              "Error #33 Fatal error the Settings file dose not match!"},
    /* 34 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Fatal Error...",
              "Error #34 Fatal error the Exceptions file dose not match!"},
    /* 35 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, nullptr,
              "Error #35 Multi selection is not allowed."},
    /* 36 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "New Project",
              "Error #36 Backup path already use!"},
    /* 37 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Operation stopped",
              "Error #37 Operation is stopped by user!"},
    /* 38 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Restore",
              "Error #38 Selected backup dose not exists!"},
    /* 39 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Fatal Error...",
              "Error #39 Fatal error while copying backup folders!"},
    /* 40 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Move",
              "Error #40 New path cannot be same or contained in the old one!"},
    /* 41 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Move",
              "Error #41 New path cannot be same or contained in the project folder!"},
    /* 42 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Change Project Path",
              "Error #42 Project path can't be same as Backup path!"},
    // One section per title, no title that names the main backup folder or
    // its parent, and no backup folder that a backup would copy into itself.
    /* 43 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #43 A project with this title already exists!"},
    /* 44 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #44 Project title can't be \".\" or \"..\"!"},
    /* 45 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #45 Project path and Backup path can't be inside each other!"},
    // A new project's backup folder must not take over one that holds files.
    /* 46 */ {ErrorDisplay::Balloon, MessageIcon::Error, "New Project...",
              "Error #46 A folder with this title already exists in the backup path!"},
    // A backup whose backup folder could not take the new version (full,
    // over quota, read-only, failing, or an index that cannot be written)
    // ends without changing anything there.
    /* 47 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Backup...",
              "Error #47 The backup folder is full or cannot be written!\nNothing was backed up; every earlier version is kept."},
    /* 48 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Backup...",
              "Error #48 Another backup of this project is running!\nTry again when it has finished."},
    /* 49 */ {ErrorDisplay::MessageBox, MessageIcon::Warning, "Backup...",
              "Error #49 The backup is kept, but its report could not be written!"},
    // Settings that did not land (the project list, a project's settings
    // files) are never taken for stored.
    /* 50 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Settings...",
              "Error #50 The settings could not be saved!\nThe folder that holds them is full, read-only or failing."},
    // The desktop's opener missing or failing is said, with the path and
    // why, never passed over in silence.
    /* 51 */ {ErrorDisplay::MessageBox, MessageIcon::Error, "Open...",
              "Error #51 The folder or file could not be opened:"},
}};
// clang-format on

}  // namespace

// Looks up the row for `error`, or returns null when its number falls outside the table. A row
// that is found can still have a null caption, as rows 1, 17, 18 and 35 do, so a caller reading
// the caption must allow for that as well as for a null result.
const ErrorInfo* FindError(Error error) {
  // The table is keyed by this number, not by the enum value itself, so both ends of the range
  // check and the index use the same numbering.
  const int number = ErrorNumber(error);
  // Both ends are checked before any index is formed, so a number below kFirstError can never
  // reach the unsigned cast and turn into a huge index. kErrors holds exactly kLastError -
  // kFirstError + 1 rows, so these are the only numbers that land inside it.
  if (number < kFirstError || number > kLastError) return nullptr;
  // Shifting by kFirstError turns the number into a position in the array. For example, when
  // kFirstError is 0, as the row labels count, number 11 reads row 11, "Please select a backup",
  // with caption "Selection Error...". The pointer refers to constant storage that lives for the
  // whole program.
  return &kErrors[static_cast<std::size_t>(number - kFirstError)];
}

}  // namespace ostrel
