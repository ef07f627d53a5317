// The report is streamed to the file under its lock, a path at a time, so
// its size costs no memory: a replaced report is written beside the old one
// and renamed over it, an appended one is added at the file's end (cut back
// should a write fail), and the old text is never read. Paths are escaped
// (see report_escape.h), so each stays on its line and the file stays valid
// UTF-8 whatever the names hold.
#include "engine/copy/report.h"

#include <functional>
#include <string_view>
#include <vector>

#include "engine/copy/report_escape.h"
#include "platform/file_sink.h"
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

// Where the text goes, a piece at a time, with "\n" line ends.
using Out = std::function<void(std::string_view)>;

void PutCount(const Out& out, std::string_view caption, std::size_t count) {
  out(caption);
  out(" : ");
  out(std::to_string(count));
  out("\n");
}

void PutCountIfAny(const Out& out, std::string_view caption,
                   std::size_t count) {
  if (count != 0) PutCount(out, caption, count);
}

void PutPaths(const Out& out, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    out(EscapedForReport(path));
    out("\n");
  }
}

void PutReport(const WalkResult& result, const Out& out) {
  if (!result.operationTime.empty()) {
    out("\nOperation Time : ");
    out(result.operationTime);
    out("\n");
  }
  if (!result.includedFolders.empty() || !result.includedFiles.empty()) {
    out(kIncludedHeader);
    PutCount(out, "Number of Folders", result.includedFolders.size());
    PutCountIfAny(out, "Number of Files", result.includedFiles.size());
    PutPaths(out, result.includedFolders);
    PutPaths(out, result.includedFiles);
  }
  // What could not be copied is said where it would have been listed, so a
  // backup never reads as complete when it is not.
  if (!result.failedFolders.empty() || !result.failedFiles.empty()) {
    out(kFailedHeader);
    PutCountIfAny(out, "Number of Folders", result.failedFolders.size());
    PutCountIfAny(out, "Number of Files", result.failedFiles.size());
    PutPaths(out, result.failedFolders);
    PutPaths(out, result.failedFiles);
  }
  // Copies that may mix old and new content are kept; this says which ones
  // not to trust.
  if (!result.changedFiles.empty()) {
    out(kChangedHeader);
    PutCount(out, "Number of Files", result.changedFiles.size());
    PutPaths(out, result.changedFiles);
  }
  // Sockets and devices hold no content a copy could keep.
  if (!result.skippedFiles.empty()) {
    out(kSkippedHeader);
    PutCount(out, "Number of Files", result.skippedFiles.size());
    PutPaths(out, result.skippedFiles);
  }
  if (!result.excludedFolders.empty() || !result.excludedFiles.empty()) {
    out(kExcludedHeader);
    PutCountIfAny(out, "Number of Folders", result.excludedFolders.size());
    PutCountIfAny(out, "Number of Files", result.excludedFiles.size());
    PutPaths(out, result.excludedFolders);
    PutPaths(out, result.excludedFiles);
    out(kExcludedEnd);
  }
}

// The file keeps the CR LF line ends its readers expect.
void PutWithCrLf(platform::CFileSink& sink, std::string_view text) {
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    sink.Write(text.substr(0, end));
    sink.Write("\r\n");
    text.remove_prefix(end + 1);
  }
  sink.Write(text);
}

}  // namespace

std::string ReportText(const WalkResult& result) {
  std::string text;
  PutReport(result, [&text](std::string_view piece) { text += piece; });
  return text;
}

bool CReportWriter::Write(const WalkResult& result, const std::string& path,
                          bool append) {
  m_strPath = path;
  const auto fill = [&result](platform::CFileSink& sink) {
    PutReport(result,
              [&sink](std::string_view piece) { PutWithCrLf(sink, piece); });
    return std::error_code();
  };
  // The backup folder is no place to write through a link: one there is
  // replaced by the report, whose old text goes with it.
  return !platform::StreamLockedFile(
      path,
      append ? platform::StreamMode::Append : platform::StreamMode::Replace,
      fill, platform::LinkRule::Replace);
}

}  // namespace ostrel
