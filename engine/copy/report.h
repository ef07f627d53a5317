// The backup report: what one filtered walk did, as text, and the report
// file it goes to.
//
// The text holds the operation time, then the included, the failed and the
// excluded folders and files, each kind under its header with its counts
// and a path a line; a kind with nothing in it has no section. The file
// keeps the CR LF line ends its readers expect.
#pragma once

#include <string>

#include "engine/copy/walk_result.h"

namespace ostrel {

// The text the report adds for `result`, with "\n" line ends.
std::string ReportText(const WalkResult& result);

class CReportWriter {
 public:
  // Adds the text of `result` to what this writer has reported and writes
  // the file: replaced by everything reported so far (append false), or
  // added to with the new text alone (append true). False when the file
  // could not be written.
  bool Write(const WalkResult& result, const std::string& path, bool append);
  // The file of the last Write, written or not.
  const std::string& GetPath() const { return m_strPath; }

 private:
  std::string m_strReported;  // every text added, with "\n" line ends
  std::string m_strPath;
};

}  // namespace ostrel
