// Every key of the file's sections is named here and nowhere else; the
// writes of one call share one CProfileFile::Edit, in the order the keys
// are first written.
#include "projects/exclusion_settings.h"

#include <algorithm>
#include <cstddef>

#include "platform/profile_text.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

// A link planted at a settings file's place is never written through: the
// write fails and the backup with it, before anything is lost.
constexpr platform::LinkRule kNoLinks = platform::LinkRule::Refuse;

constexpr char kExclusionsSection[] = "Exclusions";
// The presets' keys in "Exclusions", in the order their lines are written.
constexpr const char* kPresetKeys[kPresetCount] = {"Debug",   "IDB", "OLD",
                                                   "Upgrade", "EXE", "DLL"};
constexpr char kExistKey[] = "Exist";
constexpr char kReportSection[] = "Report";
constexpr char kReportTypeKey[] = "Type";
constexpr char kFilterSection[] = "Filter";  // and "1" on, the typed terms
constexpr char kResultKey[] = "Result";
constexpr char kRootKey[] = "Root";
constexpr char kFilterTypeKey[] = "Type";
constexpr char kTermCountKey[] = "NumberOf";
// Written after "Filter", so files from before it keep the line layout the
// settings check reads, and files with it pass that check unchanged.
constexpr char kLinuxSection[] = "Linux Presets";
constexpr const char* kLinuxPresetKeys[kLinuxPresetCount] = {
    "Objects", "Build", "Rust", "Python", "Node", "Caches"};

// The presets' keys of a new file; "EXE", "DLL" and "Exist" come with the
// first save of the Backup Exclusion dialog.
constexpr int kPresetsAtCreation = 4;

bool AnyPresetOn(const ExclusionChoices& choices) {
  const auto on = [](const std::string& terms) { return !terms.empty(); };
  return std::any_of(choices.presets.begin(), choices.presets.end(), on) ||
         std::any_of(choices.linuxPresets.begin(), choices.linuxPresets.end(),
                     on);
}

// The typed terms again, for the dialog to show next time.
void WriteTypedTerms(CProfileEdit& edit, const std::string& filter) {
  const auto bars = std::count(filter.begin(), filter.end(), '|');
  edit.WriteInt(kFilterSection, kTermCountKey, static_cast<int>(bars) + 1);
  std::size_t start = 0;
  for (int key = 1;; ++key) {
    const std::size_t bar = filter.find('|', start);
    const std::string term = filter.substr(start, bar - start);
    const std::string stored = term.starts_with('.') ? "*" + term : term;
    if (platform::ProfileText::IsWritable(kFilterSection, std::to_string(key),
                                          stored)) {
      edit.WriteIndexed(kFilterSection, key, stored);
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

}  // namespace

std::array<bool, kPresetCount> CExclusionsSnapshot::Presets() const {
  std::array<bool, kPresetCount> on{};
  for (int i = 0; i < kPresetCount; ++i)
    on[i] = m_values.ReadInt(kExclusionsSection, kPresetKeys[i]) != 0;
  return on;
}

std::array<bool, kLinuxPresetCount> CExclusionsSnapshot::LinuxPresets() const {
  std::array<bool, kLinuxPresetCount> on{};
  for (int i = 0; i < kLinuxPresetCount; ++i)
    on[i] = m_values.ReadInt(kLinuxSection, kLinuxPresetKeys[i]) != 0;
  return on;
}

int CExclusionsSnapshot::ReportType() const {
  return m_values.ReadInt(kReportSection, kReportTypeKey);
}

bool CExclusionsSnapshot::ViewResult() const {
  return m_values.ReadInt(kFilterSection, kResultKey) != 0;
}

bool CExclusionsSnapshot::OnRoot() const {
  return m_values.ReadInt(kFilterSection, kRootKey) != 0;
}

bool CExclusionsSnapshot::IncludeMode() const {
  return m_values.ReadInt(kFilterSection, kFilterTypeKey) != 0;
}

int CExclusionsSnapshot::TermCount() const {
  return m_values.ReadInt(kFilterSection, kTermCountKey);
}

std::string CExclusionsSnapshot::Term(int index) const {
  std::string term = m_values.ReadIndexed(kFilterSection, index);
  if (term.starts_with('*')) term.erase(0, 1);
  return term;
}

CExclusionSettings::CExclusionSettings(const std::string& backupFolder)
    : m_strPath(backupFolder.empty() ? std::string()
                                     : ExclusionsFilePath(backupFolder)) {}

CExclusionsSnapshot CExclusionSettings::Load() const {
  return CExclusionsSnapshot(CProfileFile(m_strPath).Snapshot());
}

void CExclusionSettings::Empty() const {
  if (m_strPath.empty()) return;
  CProfileFile file(m_strPath, kNoLinks);
  file.Create(m_strPath, /*hidden=*/true, /*recreate=*/true);
}

bool CExclusionSettings::WriteCreationValues() const {
  if (m_strPath.empty()) return false;
  return CProfileFile(m_strPath, kNoLinks).Edit([](CProfileEdit& edit) {
    for (int i = 0; i < kPresetsAtCreation; ++i)
      edit.WriteString(kExclusionsSection, kPresetKeys[i], "0");
  });
}

bool CExclusionSettings::WriteChoices(const ExclusionChoices& choices) const {
  if (m_strPath.empty()) return false;
  return CProfileFile(m_strPath, kNoLinks).Edit([&choices](CProfileEdit& edit) {
    if (!choices.include) {
      for (int i = 0; i < kPresetCount; ++i) {
        edit.WriteString(kExclusionsSection, kPresetKeys[i],
                         choices.presets[i].empty() ? "0" : "1");
      }
    }
    const bool presetsUsed = !choices.include && AnyPresetOn(choices);
    edit.WriteInt(kExclusionsSection, kExistKey, presetsUsed ? 1 : 0);
    edit.WriteInt(kReportSection, kReportTypeKey, choices.report);
    edit.WriteInt(kFilterSection, kResultKey, choices.result ? 1 : 0);
    edit.WriteInt(kFilterSection, kRootKey, choices.root ? 1 : 0);
    edit.WriteInt(kFilterSection, kFilterTypeKey, choices.include ? 1 : 0);
    if (!choices.filter.empty()) WriteTypedTerms(edit, choices.filter);
    if (!choices.include) {
      for (int i = 0; i < kLinuxPresetCount; ++i) {
        edit.WriteString(kLinuxSection, kLinuxPresetKeys[i],
                         choices.linuxPresets[i].empty() ? "0" : "1");
      }
    }
  });
}

}  // namespace ostrel
