// The copy engine's base: the filter of one backup, the four lists and
// their counts, the report built from them, and the tree helpers every
// backup and restore uses.
//
// A filter term is one line of the head of Exclusions.ini. A term that
// begins with "." and holds no other "." matches an extension ("." and
// all after the name's last "."), any other term the whole name; only the
// letters a to z are compared without regard to case. An empty term
// matches nothing. Matching costs the same however many terms there are.
//
// Symbolic links are entries of their own everywhere here: copied as
// links, deleted as links, never entered.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ostrel {

// Walk flags of CopyTree.
inline constexpr int FS_RECURSE = 1;           // descend into subfolders
inline constexpr int FS_INCLUDE = 0x40000000;  // copy only what matches

// Results of the copies.
inline constexpr int kCopyDone = 1;
inline constexpr int kCopyStopped = -1;
inline constexpr int kCopyNotDone = 0;

class CFileSystem {
 public:
  virtual ~CFileSystem() = default;

  // Reads the terms: every line of the file before the first line that
  // begins with "[" (an empty head is one empty term). False when the file
  // cannot be read; the term list then stays empty.
  bool LoadFilter(const std::string& exclusionsPath);
  // True when no term matches `name` (a file or folder's own name).
  bool NoTermMatches(std::string_view name) const;
  // True when a term matches a file directly inside `folder`, or, with
  // `descend`, a subfolder directly inside it. False when it cannot be
  // listed.
  bool ContainsMatch(const std::string& folder, bool descend) const;
  int TermCount() const { return m_nTermCount; }

  // Deletes everything inside `folder`, and the folder itself unless
  // `keepFolder`. True when every deletion succeeded; false as well when
  // `folder` is not a folder. A link is deleted, never followed; a link
  // given as `folder` is not a folder.
  static bool DeleteTree(const std::string& folder, bool keepFolder);
  // Removes the empty subfolders of `folder` (and, with `descend`, of the
  // subfolders that are not empty), in one pass: a folder emptied by it
  // stays. False when `folder` cannot be listed or an empty subfolder
  // cannot be removed.
  static bool PruneEmptyFolders(const std::string& folder, bool descend);

  // The operation time: the local time formatted with the time format
  // (strftime, "C" locale), stamped when a folder's walk starts.
  void SetTimeFormat(const std::string& format) { m_strTimeFormat = format; }
  void StampOperationTime();
  const std::string& GetOperationTime() const { return m_strOperationTime; }

  // The report of this backup: its text is added to m_strReport and the
  // file is replaced (append false) or added to (append true). Line feeds
  // are written as CR LF. False when the file could not be written.
  bool WriteReport(const std::string& path, bool append);
  const std::string& GetReportPath() const { return m_strReportPath; }
  // The text WriteReport adds for this backup, with "\n" line ends.
  std::string ReportText() const;

  // What the last walk did: full source paths, each ended by "\n", in walk
  // order (each folder before its contents). A file or folder that could
  // not be copied is listed as failed, not as included.
  std::string m_strIncludedFiles;
  std::string m_strExcludedFiles;
  std::string m_strIncludedFolders;
  std::string m_strExcludedFolders;
  std::string m_strFailedFiles;
  std::string m_strFailedFolders;
  int m_nIncludedFiles = 0;
  int m_nExcludedFiles = 0;
  int m_nIncludedFolders = 0;
  int m_nExcludedFolders = 0;
  int m_nFailedFiles = 0;
  int m_nFailedFolders = 0;

 protected:
  std::string m_strFilterText;  // the head lines joined by "\n"
  std::vector<std::string> m_terms;
  int m_nTermCount = 0;
  int m_nFlags = 0;
  std::string m_strTimeFormat = "%d/%m/%Y  %A  %H:%M:%S";
  std::string m_strOperationTime;
  std::string m_strReport;
  std::string m_strReportPath;

 private:
  // The terms upper-cased (a to z), split by kind, for matching by lookup.
  std::unordered_set<std::string> m_nameTerms;
  std::unordered_set<std::string> m_extensionTerms;
};

}  // namespace ostrel
