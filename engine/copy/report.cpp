// The report is written whole, by an atomic replace under the file's lock:
// an appended report is the old content plus the new text, so a crash or a
// second backup writing at the same time never leaves half a report or
// loses one. Paths are escaped (see report_escape.h), so each stays on its
// line and the file stays valid UTF-8 whatever the names hold.
#include "engine/copy/report.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/copy/report_escape.h"
#include "platform/locked_file.h"

namespace ostrel {
namespace {

constexpr std::string_view kIncludedHeader =
    "\n---------------------------[ Included ]---------------------------\n";
constexpr std::string_view kFailedHeader =
    "----------------------------[ Failed ]----------------------------\n";
constexpr std::string_view kChangedHeader =
    "---------------------[ Changed While Copied ]---------------------\n";
constexpr std::string_view kSkippedHeader =
    "-------------------------[ Never Copied ]-------------------------\n";
constexpr std::string_view kExcludedHeader =
    "---------------------------[ Excluded ]---------------------------\n";
constexpr std::string_view kExcludedEnd =
    "=================================================================="
    "\n\n\n\n";

void AppendCount(std::string& text, std::string_view caption,
                 std::size_t count) {
  text += caption;
  text += " : ";
  text += std::to_string(count);
  text += '\n';
}

void AppendCountIfAny(std::string& text, std::string_view caption,
                      std::size_t count) {
  if (count != 0) AppendCount(text, caption, count);
}

void AppendPaths(std::string& text, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    text += EscapedForReport(path);
    text += '\n';
  }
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

std::string ReportText(const WalkResult& result) {
  std::string text;
  if (!result.operationTime.empty())
    text += "\nOperation Time : " + result.operationTime + "\n";
  if (!result.includedFolders.empty() || !result.includedFiles.empty()) {
    text += kIncludedHeader;
    AppendCount(text, "Number of Folders", result.includedFolders.size());
    AppendCountIfAny(text, "Number of Files", result.includedFiles.size());
    AppendPaths(text, result.includedFolders);
    AppendPaths(text, result.includedFiles);
  }
  // What could not be copied is said where it would have been listed, so a
  // backup never reads as complete when it is not.
  if (!result.failedFolders.empty() || !result.failedFiles.empty()) {
    text += kFailedHeader;
    AppendCountIfAny(text, "Number of Folders", result.failedFolders.size());
    AppendCountIfAny(text, "Number of Files", result.failedFiles.size());
    AppendPaths(text, result.failedFolders);
    AppendPaths(text, result.failedFiles);
  }
  // Copies that may mix old and new content are kept; this says which ones
  // not to trust.
  if (!result.changedFiles.empty()) {
    text += kChangedHeader;
    AppendCount(text, "Number of Files", result.changedFiles.size());
    AppendPaths(text, result.changedFiles);
  }
  // Sockets and devices hold no content a copy could keep.
  if (!result.skippedFiles.empty()) {
    text += kSkippedHeader;
    AppendCount(text, "Number of Files", result.skippedFiles.size());
    AppendPaths(text, result.skippedFiles);
  }
  if (!result.excludedFolders.empty() || !result.excludedFiles.empty()) {
    text += kExcludedHeader;
    AppendCountIfAny(text, "Number of Folders", result.excludedFolders.size());
    AppendCountIfAny(text, "Number of Files", result.excludedFiles.size());
    AppendPaths(text, result.excludedFolders);
    AppendPaths(text, result.excludedFiles);
    text += kExcludedEnd;
  }
  return text;
}

bool CReportWriter::Write(const WalkResult& result, const std::string& path,
                          bool append) {
  m_strPath = path;
  const std::string added = ReportText(result);
  m_strReported += added;
  // Appending adds this backup's text only: what this writer wrote before
  // is in the file already.
  const std::string written = WithCrLf(append ? added : m_strReported);
  const auto edit = [&](const std::string& old) -> std::optional<std::string> {
    return append ? old + written : written;
  };
  // The backup folder is no place to write through a link: one there is
  // replaced by the report, whose old text goes with it.
  return !platform::ModifyLockedFile(path, edit, platform::IfMissing::Create,
                                     platform::LinkRule::Replace);
}

}  // namespace ostrel
