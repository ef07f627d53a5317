// The backup report: what one filtered walk did, as text, and the report
// file it goes to.
//
// The text holds the operation time, then the included and the failed
// folders and files, the files that changed while they were copied, the
// files never copied (sockets, devices) and the excluded folders and files,
// each kind under its header with its counts and a path a line; a kind with
// nothing in it has no section. Paths are escaped as report_escape.h says.
// The file keeps the CR LF line ends its readers expect, and a link in its
// place is replaced by the file, never written through.
#pragma once

#include <string>

#include "engine/copy/walk_result.h"

namespace ostrel {

// The text the report adds for `result`, with "\n" line ends.
std::string ReportText(const WalkResult& result);

class CReportWriter {
 public:
  // Writes the text of `result` to the file: in place of what it held
  // (append false), or after it (append true; after a link was replaced the
  // file holds the new text alone). False when the file could not be
  // written, whatever the reason; a failed append leaves the file as it
  // was. The file is never read.
  bool Write(const WalkResult& result, const std::string& path, bool append);
  // The file of the last Write, written or not.
  const std::string& GetPath() const { return m_strPath; }

 private:
  std::string m_strPath;
};

}  // namespace ostrel
