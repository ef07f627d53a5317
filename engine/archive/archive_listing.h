// What a 7-Zip archive holds, read from the archiver's technical listing
// without unpacking anything: each entry's path, kind, size and
// modification time.
//
// The listing is outside input: an archive may name any path. A path that
// is absolute, empty, holds "." or ".." or an empty name is never handed
// on; it is counted as rejected, so a caller can say its picture is not
// whole instead of looking outside the folder the archive belongs to.
// Whatever cannot be read (a line that is no "key = value", a size or time
// that is no number) makes the listing unreadable: no guess is made.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"

namespace ostrel {

struct ArchivedEntry {
  std::string path;  // relative, names joined by "/"
  platform::EntryKind kind = platform::EntryKind::File;
  std::uint64_t size = 0;  // a link's: its target text's
  // Since the epoch in UTC, cut to the listing's precision; none when the
  // archive keeps no time for the entry.
  std::optional<std::int64_t> modifiedNanos;
  // The precision the time was printed with: 100 for 7 decimals (7z keeps
  // 100 ns units), 1'000'000'000 for whole seconds.
  std::int64_t timeStepNanos = 1'000'000'000;
};

using ArchivedEntrySink = std::function<void(ArchivedEntry&& entry)>;

// Reads `7z l -slt` output piece by piece as the archiver prints it,
// keeping only the line and the entry being read, and hands each entry on
// as soon as its block ends. Everything up to the line of dashes that ends
// the archive's own description is skipped. The printed times are read as
// UTC: the archiver must run with TZ=UTC0, as it prints local time.
class CSevenZipListingReader {
 public:
  explicit CSevenZipListingReader(ArchivedEntrySink sink);

  void Add(std::string_view output);
  // The output has ended: the last block is handed on.
  void End();

  // Every line was read and the entries began (an archive's listing always
  // has its line of dashes, even when it holds nothing).
  bool Readable() const { return m_bReadable && m_bInEntries; }
  long Rejected() const { return m_nRejected; }

 private:
  void Line(std::string_view line);
  void Field(std::string_view key, std::string_view value);
  void EndBlock();

  ArchivedEntrySink m_sink;
  std::string m_strPartialLine;
  ArchivedEntry m_entry;
  bool m_bInBlock = false;
  bool m_bInEntries = false;
  bool m_bReadable = true;
  bool m_bFolderFlag = false;  // "Folder = +", p7zip's way to say it
  bool m_bTypeFromMode = false;
  long m_nRejected = 0;
};

// Whether a path from a listing may be looked up below a folder: relative,
// and made of names other than "", "." and "..".
bool IsContainedPath(std::string_view path);

// "2024-07-01 12:00:00.1234567" (the fraction optional, up to 9 digits) as
// nanoseconds since the epoch in UTC, and the step its digits give; none
// when it is not such a time.
std::optional<std::pair<std::int64_t, std::int64_t>> ParseListingTime(
    std::string_view text);

struct ArchiveListing {
  // The archiver ran and ended with status 0, and every line was read.
  bool read = false;
  long rejected = 0;          // entries whose path was not handed on
  bool stopped = false;       // `stop` ended the archiver
  std::string untrustedPath;  // why the archiver was not run, when refused
};

// Runs the 7-Zip list command (ListCommand in engine/archive/archiver.h) on
// the version's archive with TZ=UTC0 and hands every entry to `sink` as it
// comes. Refuses an archiver that ArchiverTrustProblem finds fault with, as
// every run of one does. `stop`, when given, ends the archiver as soon as
// it is raised (looked at about every 100 ms). What was handed on before a
// listing turned out unread is no picture of the archive.
ArchiveListing ListSevenZipArchive(const std::string& versionName,
                                   const std::string& backupFolder,
                                   const std::string& archiver,
                                   const ArchivedEntrySink& sink,
                                   const std::atomic<bool>* stop = nullptr);

}  // namespace ostrel
