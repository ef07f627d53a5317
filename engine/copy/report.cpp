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

void PutPath(const Out& out, std::string_view path) {
  out(EscapedForReport(path));
  out("\n");
}

// One list of the result, wherever the walk kept it: in the result, or in
// its spool. False when a spooled list could not be read whole.
class CReportLists {
 public:
  using List = CPathSpool::List;

  explicit CReportLists(const WalkResult& result) : m_result(result) {}

  std::size_t Count(List list) const {
    return m_result.spool ? m_result.spool->Count(list) : Held(list).size();
  }
  bool Any(List list) const { return Count(list) != 0; }

  bool Put(List list, const Out& out) const {
    if (!m_result.spool) {
      for (const std::string& path : Held(list)) PutPath(out, path);
      return true;
    }
    return m_result.spool->ForEach(
        list, [&out](std::string_view path) { PutPath(out, path); });
  }

 private:
  const std::vector<std::string>& Held(List list) const {
    switch (list) {
      case List::IncludedFolders:
        return m_result.includedFolders;
      case List::IncludedFiles:
        return m_result.includedFiles;
      case List::ExcludedFolders:
        return m_result.excludedFolders;
      case List::ExcludedFiles:
        return m_result.excludedFiles;
      case List::FailedFolders:
        return m_result.failedFolders;
      case List::FailedFiles:
        return m_result.failedFiles;
      case List::SkippedFiles:
        return m_result.skippedFiles;
    }
    return m_result.skippedFiles;
  }

  const WalkResult& m_result;
};

// False when a spooled list could not be read whole: the text is then
// short of paths.
bool PutReport(const WalkResult& result, const Out& out) {
  using List = CPathSpool::List;
  const CReportLists lists(result);
  bool whole = true;
  const auto put = [&](List list) { whole = lists.Put(list, out) && whole; };
  if (!result.operationTime.empty()) {
    out("\nOperation Time : ");
    out(result.operationTime);
    out("\n");
  }
  if (lists.Any(List::IncludedFolders) || lists.Any(List::IncludedFiles)) {
    out(kIncludedHeader);
    PutCount(out, "Number of Folders", lists.Count(List::IncludedFolders));
    PutCountIfAny(out, "Number of Files", lists.Count(List::IncludedFiles));
    put(List::IncludedFolders);
    put(List::IncludedFiles);
  }
  // What could not be copied is said where it would have been listed, so a
  // backup never reads as complete when it is not.
  if (lists.Any(List::FailedFolders) || lists.Any(List::FailedFiles)) {
    out(kFailedHeader);
    PutCountIfAny(out, "Number of Folders", lists.Count(List::FailedFolders));
    PutCountIfAny(out, "Number of Files", lists.Count(List::FailedFiles));
    put(List::FailedFolders);
    put(List::FailedFiles);
  }
  // Copies that may mix old and new content are kept; this says which ones
  // not to trust.
  if (!result.changedFiles.empty()) {
    out(kChangedHeader);
    PutCount(out, "Number of Files", result.changedFiles.size());
    for (const std::string& path : result.changedFiles) PutPath(out, path);
  }
  // Sockets and devices hold no content a copy could keep.
  if (lists.Any(List::SkippedFiles)) {
    out(kSkippedHeader);
    PutCount(out, "Number of Files", lists.Count(List::SkippedFiles));
    put(List::SkippedFiles);
  }
  if (lists.Any(List::ExcludedFolders) || lists.Any(List::ExcludedFiles)) {
    out(kExcludedHeader);
    PutCountIfAny(out, "Number of Folders", lists.Count(List::ExcludedFolders));
    PutCountIfAny(out, "Number of Files", lists.Count(List::ExcludedFiles));
    put(List::ExcludedFolders);
    put(List::ExcludedFiles);
    out(kExcludedEnd);
  }
  return whole;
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
  (void)PutReport(result, [&text](std::string_view piece) { text += piece; });
  return text;
}

bool CReportWriter::Write(const WalkResult& result, const std::string& path,
                          bool append) {
  m_strPath = path;
  const auto fill = [&result](platform::CFileSink& sink) {
    const bool whole = PutReport(
        result, [&sink](std::string_view piece) { PutWithCrLf(sink, piece); });
    return whole ? std::error_code()
                 : std::make_error_code(std::errc::io_error);
  };
  // The backup folder is no place to write through a link: one there is
  // replaced by the report, whose old text goes with it.
  return !platform::StreamLockedFile(
      path,
      append ? platform::StreamMode::Append : platform::StreamMode::Replace,
      fill, platform::LinkRule::Replace);
}

}  // namespace ostrel
