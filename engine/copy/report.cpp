// The report is written whole, by an atomic replace under the file's lock:
// an appended report is the old content plus the new text, so a crash or a
// second backup writing at the same time never leaves half a report or
// loses one. Paths are written as the file system gives them (UTF-8 here).
#include <optional>
#include <string>
#include <string_view>

#include "engine/copy/file_system.h"
#include "platform/locked_file.h"

namespace ostrel {
namespace {

constexpr std::string_view kIncludedHeader =
    "\n---------------------------[ Included ]---------------------------\n";
constexpr std::string_view kFailedHeader =
    "----------------------------[ Failed ]----------------------------\n";
constexpr std::string_view kExcludedHeader =
    "---------------------------[ Excluded ]---------------------------\n";
constexpr std::string_view kExcludedEnd =
    "=================================================================="
    "\n\n\n\n";

void AppendCount(std::string& text, std::string_view caption, int count) {
  text += caption;
  text += " : ";
  text += std::to_string(count);
  text += '\n';
}

void AppendCountIfAny(std::string& text, std::string_view caption, int count) {
  if (count != 0) AppendCount(text, caption, count);
}

// The file keeps the CR LF line ends its readers expect.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string CFileSystem::ReportText() const {
  std::string text;
  if (!m_strOperationTime.empty())
    text += "\nOperation Time : " + m_strOperationTime + "\n";
  if (m_nIncludedFolders >= 1 || m_nIncludedFiles >= 1) {
    text += kIncludedHeader;
    AppendCount(text, "Number of Folders", m_nIncludedFolders);
    AppendCountIfAny(text, "Number of Files", m_nIncludedFiles);
    text += m_strIncludedFolders;
    text += m_strIncludedFiles;
  }
  // What could not be copied is said where it would have been listed, so a
  // backup never reads as complete when it is not.
  if (m_nFailedFolders >= 1 || m_nFailedFiles >= 1) {
    text += kFailedHeader;
    AppendCountIfAny(text, "Number of Folders", m_nFailedFolders);
    AppendCountIfAny(text, "Number of Files", m_nFailedFiles);
    text += m_strFailedFolders;
    text += m_strFailedFiles;
  }
  if (m_nExcludedFolders >= 1 || m_nExcludedFiles >= 1) {
    text += kExcludedHeader;
    AppendCountIfAny(text, "Number of Folders", m_nExcludedFolders);
    AppendCountIfAny(text, "Number of Files", m_nExcludedFiles);
    text += m_strExcludedFolders;
    text += m_strExcludedFiles;
    text += kExcludedEnd;
  }
  return text;
}

bool CFileSystem::WriteReport(const std::string& path, bool append) {
  m_strReportPath = path;
  const std::string added = ReportText();
  m_strReport += added;
  // Appending adds this backup's text only: what the engine wrote before is
  // in the file already.
  const std::string written = WithCrLf(append ? added : m_strReport);
  const auto edit = [&](const std::string& old) -> std::optional<std::string> {
    return append ? old + written : written;
  };
  return !platform::ModifyLockedFile(path, edit);
}

}  // namespace ostrel
