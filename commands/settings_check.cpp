// The checks look for section headers as plain substrings of whole lines,
// the way the files have always been checked, so a file that a person edited
// by hand passes as long as its headers stand where they belong.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/text.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "projects/project_registry.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

constexpr char kReconfiguringCaption[] = "Reconfiguring...";
constexpr char kFolderDeletedQuestion[] =
    "The backup folder for this project was deleted by user!\n"
    "Do you want to create it and reconfigure this project";
constexpr char kFilesMissingQuestion[] =
    "The project's Setting files dose not found!\n"
    "Do you want to create them and reconfigure this project";
constexpr char kSettingsMismatchQuestion[] =
    "The project's Settings file dose not match!\n"
    "Do you want to recreate Setting files and reconfigure this project";
constexpr char kExclusionsMismatchQuestion[] =
    "The project's Exceptions file dose not match!\n"
    "Do you want to recreate Setting files and reconfigure this project";

// Where creation puts the headers of "backupSettings.ini", by line.
struct ExpectedHeader {
  std::size_t line;
  std::string_view text;
};
constexpr ExpectedHeader kSettingsHeaders[] = {{0, "[Restore Index]"},
                                               {2, "[Format]"},
                                               {6, "[Time]"},
                                               {11, "[Timer]"},
                                               {15, "[Number Of Backups]"}};

bool Contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// Lines the file lacks are no mismatch: an empty file passes.
bool SettingsLayoutMatches(std::string_view text) {
  const std::vector<std::string_view> lines = TextLines(text);
  for (const ExpectedHeader& header : kSettingsHeaders) {
    if (header.line >= lines.size()) break;
    if (!Contains(lines[header.line], header.text)) return false;
  }
  return true;
}

// The three headers in this order, each on the line of the one before or
// on a later one.
bool ExclusionsLayoutMatches(std::string_view text) {
  constexpr std::string_view kHeaders[] = {"[Exclusions]", "[Report]",
                                           "[Filter]"};
  std::size_t found = 0;
  for (const std::string_view line : TextLines(text)) {
    while (found < std::size(kHeaders) && Contains(line, kHeaders[found])) {
      ++found;
    }
    if (found == std::size(kHeaders)) return true;
  }
  return false;
}

// Whether recreating the files of `backupFolder` would replace what one of
// them holds now: creation empties the exclusions file and resets the
// format and the version counters of the settings file.
bool RecreationOverwrites(const std::string& backupFolder) {
  for (const std::string& path :
       {SettingsFilePath(backupFolder), ExclusionsFilePath(backupFolder)}) {
    std::string text;
    if (!platform::ReadTextFile(path, text) && !text.empty()) return true;
  }
  return false;
}

// Asks the question of a repair that recreates the files of
// `backupFolder`. A repair that would overwrite what they hold has No as
// its default button, so Enter keeps it; one that only creates what is
// missing keeps Yes.
bool AskToRecreate(const CommandContext& context, const char* question,
                   const std::string& backupFolder) {
  const MessageButtons buttons = RecreationOverwrites(backupFolder)
                                     ? MessageButtons::YesNoDefaultNo
                                     : MessageButtons::YesNo;
  return context.ui.MessageBox(context.owner, question, kReconfiguringCaption,
                               MessageIcon::Error, buttons) == Answer::Yes;
}

// Asks to reconfigure the project. Yes recreates both files of the
// active project; No fails with `error`.
void OfferRecreation(const CommandContext& context, CActiveProjectState& state,
                     const ActiveProject& active, const char* question,
                     Error error) {
  if (!AskToRecreate(context, question, active.m_strBackupPath)) {
    throw CExcp(error);
  }
  CreateSettingsFiles(context, state, active.m_strTitle,
                      active.m_strBackupPath);
}

}  // namespace

bool CheckBackupFolder(const CommandContext& context, CProfileFile& registry,
                       CActiveProjectState& active, const std::string& folder,
                       const std::string& title) {
  if (platform::IsDirectory(folder) &&
      registry.ReadInt(title, kProjectDeleteKey) != 1) {
    return true;
  }
  // A folder marked deleted may still hold the files.
  if (!AskToRecreate(context, kFolderDeletedQuestion, folder)) {
    throw CExcp(Error::BackupPathNotFound);
  }
  if (!platform::IsDirectory(folder)) (void)platform::CreateFolder(folder);
  if (!platform::IsDirectory(folder)) throw CExcp(Error::BackupPathNotFound);
  registry.WriteString(title, kProjectDeleteKey, "0");
  CreateSettingsFiles(context, active, title, folder);
  return false;
}

bool CheckSettingsFiles(const CommandContext& context,
                        CActiveProjectState& state) {
  const ActiveProject active = state.Project();
  // Without a backup folder the files would be looked for in the working
  // folder, and recreated there.
  if (active.m_strBackupPath.empty()) throw CExcp(Error::BackupPathNotFound);

  std::string text;
  if (platform::ReadTextFile(SettingsFilePath(active.m_strBackupPath), text)) {
    OfferRecreation(context, state, active, kFilesMissingQuestion,
                    Error::SettingsFilesNotFound);
    return false;
  }
  if (!SettingsLayoutMatches(text)) {
    OfferRecreation(context, state, active, kSettingsMismatchQuestion,
                    Error::SettingsFileMismatch);
    return false;
  }
  if (platform::ReadTextFile(ExclusionsFilePath(active.m_strBackupPath),
                             text)) {
    OfferRecreation(context, state, active, kFilesMissingQuestion,
                    Error::SettingsFilesNotFound);
    return false;
  }
  if (!ExclusionsLayoutMatches(text)) {
    OfferRecreation(context, state, active, kExclusionsMismatchQuestion,
                    Error::ExceptionsFileMismatch);
    return false;
  }
  return true;
}

}  // namespace ostrel
