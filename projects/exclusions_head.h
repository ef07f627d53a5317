// The filter lines at the head of "Exclusions.ini": one term a line, before
// the first section header, where the backup engine reads the filter.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// `text` as head lines: every line end ("\n", "\r\n" or "\r") becomes "\n",
// and a line whose first non-blank character is "[" is left out, since it
// would read as a section header and cut the filter and the file's sections.
std::string HeadLines(std::string_view text);

// Starts "Exclusions.ini" in `backupFolder` afresh with `lines` (already
// HeadLines) as its whole content: the old file is deleted (a link goes as a
// link, its target is kept), the folder is made (one level) when it is not a
// directory, then the new file is written; a link still in its place is
// refused, never written through. Failures are not reported here:
// the caller checks the folder, and the settings check finds a bad file.
void StartExclusionsFile(const std::string& backupFolder,
                         const std::string& lines);

}  // namespace ostrel
