// The pack and extract commands of the two archivers, as text and as the
// argument vector that actually runs.
#include <string>
#include <vector>

#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Arguments and text are built from the same words so they cannot drift
// apart: `words` follow the program, and a word marked quoted shows in
// double quotes in the text.
struct Word {
  std::string value;
  std::string shownPrefix;  // shown before the quotes ("-o" + "\"P\"")
  bool quoted = false;
};

ArchiverCommand Build(const std::string& archiver,
                      const std::vector<Word>& words,
                      const std::string& workingFolder) {
  ArchiverCommand command;
  command.arguments.push_back(ArchiverProgramPath(archiver));
  command.text = archiver;
  for (const Word& word : words) {
    command.arguments.push_back(word.shownPrefix + word.value);
    command.text += ' ';
    command.text += word.shownPrefix;
    command.text += word.quoted ? Quoted(word.value) : word.value;
  }
  command.workingFolder = workingFolder;
  return command;
}

Word Plain(const std::string& value) { return {value, "", false}; }
Word InQuotes(const std::string& value, const std::string& prefix = "") {
  return {value, prefix, true};
}

}  // namespace

// The window keeps the path in one pair of double quotes; the program to
// run is what lies between them.
std::string ArchiverProgramPath(const std::string& archiver) {
  if (archiver.size() >= 2 && archiver.front() == '"' && archiver.back() == '"')
    return archiver.substr(1, archiver.size() - 2);
  return archiver;
}

bool IsArchiveFormat(const std::string& format) {
  return format == kFormat7Zip || format == kFormatWinRar;
}

// 7-Zip gets -snl: without it 7zz packs what a link points to, and the
// staging folder holds the project's links as links, some of them pointing
// outside the project. With no file names both archivers pack the whole
// working folder, hidden entries and empty folders included.
ArchiverCommand PackCommand(const std::string& archiver,
                            const std::string& format,
                            const std::string& stagingFolder,
                            const std::string& archivePath) {
  ArchiverCommand command;
  if (format == kFormat7Zip)
    command = Build(
        archiver,
        {Plain("a"), Plain("-snl"), Plain("-bsp1"), InQuotes(archivePath)},
        stagingFolder);
  if (format == kFormatWinRar)
    command = Build(archiver, {Plain("a"), Plain("-r"), InQuotes(archivePath)},
                    stagingFolder);
  command.folderNotALink = true;
  return command;
}

ArchiverCommand ExtractCommand(const std::string& versionName,
                               const std::string& backupFolder,
                               const std::string& projectFolder,
                               const std::string& archiver,
                               const std::string& format) {
  const std::string archive = backupFolder + versionName;
  if (format == kFormat7Zip)
    return Build(archiver,
                 {Plain("x"), Plain("-aoa"), InQuotes(archive + ".7z"),
                  InQuotes(projectFolder, "-o")},
                 backupFolder);
  if (format == kFormatWinRar)
    return Build(archiver,
                 {Plain("X"), Plain("-o+"), InQuotes(archive + ".rar"),
                  InQuotes(projectFolder)},
                 backupFolder);
  return {};
}

// 7-Zip gets the staging folder without a final "/": it writes a link to an
// absolute path as a link below exactly that text, which RestoreAbsoluteLinks
// then takes off again. RAR takes its destination as a folder with "/".
ArchiverCommand StagingExtractCommand(const std::string& versionName,
                                      const std::string& backupFolder,
                                      const std::string& stagingFolder,
                                      const std::string& archiver,
                                      const std::string& format) {
  const std::string archive = backupFolder + versionName;
  if (format == kFormat7Zip) {
    std::vector<Word> words = {Plain("x"), Plain("-aoa"),
                               InQuotes(archive + ".7z"),
                               InQuotes(stagingFolder, "-o")};
    if (TakesSnld20(archiver))
      words.insert(words.begin() + 1, Plain("-snld20"));
    return Build(archiver, words, backupFolder);
  }
  if (format == kFormatWinRar)
    return ExtractCommand(versionName, backupFolder,
                          std::string(WithTrailingSlash(stagingFolder)),
                          archiver, format);
  return {};
}

ArchiverCommand ListCommand(const std::string& versionName,
                            const std::string& backupFolder,
                            const std::string& archiver,
                            const std::string& format) {
  if (format != kFormat7Zip) return {};
  return Build(
      archiver,
      {Plain("l"), Plain("-slt"), InQuotes(backupFolder + versionName + ".7z")},
      backupFolder);
}

}  // namespace ostrel
