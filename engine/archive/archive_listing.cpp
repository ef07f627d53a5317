// Reading 7-Zip's technical listing: blocks of "key = value" lines, one
// block an entry, a blank line after each.
#include "engine/archive/archive_listing.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "engine/archive/archiver.h"
#include "platform/process.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

using platform::EntryKind;

// The line that ends the archive's own description and begins its entries.
constexpr std::string_view kEntriesBegin = "----------";

// True only when the whole of `text` is a number that fits `Number`. An empty text, trailing
// characters or overflow give false, so "12a" or " 5" are rejected.
template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

// An ls-style mode such as "drwxr-xr-x": ten characters, a type letter, then nine permission
// letters or dashes.
bool IsModeText(std::string_view token) {
  if (token.size() != 10 ||
      std::string_view("-dlcbps").find(token[0]) == std::string_view::npos)
    return false;
  return token.substr(1).find_first_not_of("rwxsStT-") ==
         std::string_view::npos;
}

// Only the type letter counts: block, character, pipe and socket entries all become Other.
EntryKind KindOfMode(char type) {
  switch (type) {
    case 'd':
      return EntryKind::Folder;
    case 'l':
      return EntryKind::Link;
    case '-':
      return EntryKind::File;
    default:
      return EntryKind::Other;
  }
}

}  // namespace

// Walks the names between slashes. An empty name rejects "a//b", a trailing "a/" and the empty
// path. A leading "/" rejects absolute paths, and "." or ".." anywhere stops the path from
// climbing.
bool IsContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == ".." ||
        name.find('\0') != std::string_view::npos)
      return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::optional<std::pair<std::int64_t, std::int64_t>> ParseListingTime(
    std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS", then maybe "." and the fraction.
  constexpr std::size_t kWholeSeconds = 19;
  // The separators are checked before any digits are read, so the fixed offsets below stay within
  // the text.
  if (text.size() < kWholeSeconds || text[4] != '-' || text[7] != '-' ||
      text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int year = 0;
  unsigned month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
  if (!ReadNumber(text.substr(0, 4), year) ||
      !ReadNumber(text.substr(5, 2), month) ||
      !ReadNumber(text.substr(8, 2), day) ||
      !ReadNumber(text.substr(11, 2), hours) ||
      !ReadNumber(text.substr(14, 2), minutes) ||
      !ReadNumber(text.substr(17, 2), seconds))
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(month),
                                         std::chrono::day(day)};
  // Seconds up to 60 let a leap second through; date.ok() rejects days such as February 30.
  if (!date.ok() || hours > 23 || minutes > 59 || seconds > 60)
    return std::nullopt;
  std::int64_t step = 1'000'000'000;
  std::int64_t fraction = 0;
  if (text.size() > kWholeSeconds) {
    const std::string_view digits = text.substr(kWholeSeconds + 1);
    if (text[kWholeSeconds] != '.' || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos ||
        !ReadNumber(digits, fraction))
      return std::nullopt;
    // Each fraction digit divides the step by ten. ".1234567" leaves a step of 100 and turns
    // 1234567 into 123456700 ns.
    for (std::size_t i = 0; i < digits.size(); ++i) step /= 10;
    fraction *= step;
  }
  const std::int64_t days =
      std::chrono::sys_days(date).time_since_epoch().count();
  const std::int64_t wholeSeconds =
      days * 86'400 + hours * 3'600 + minutes * 60 + seconds;
  return std::make_pair(wholeSeconds * 1'000'000'000 + fraction, step);
}

CSevenZipListingReader::CSevenZipListingReader(ArchivedEntrySink sink)
    : m_sink(std::move(sink)) {}

void CSevenZipListingReader::Add(std::string_view output) {
  // Each complete line is handled at once; a piece without a final newline waits in
  // m_strPartialLine for the rest of its line.
  for (std::size_t end; (end = output.find('\n')) != std::string_view::npos;
       output.remove_prefix(end + 1)) {
    if (m_strPartialLine.empty()) {
      Line(output.substr(0, end));
    } else {
      m_strPartialLine.append(output.substr(0, end));
      Line(m_strPartialLine);
      m_strPartialLine.clear();
    }
  }
  m_strPartialLine.append(output);
}

void CSevenZipListingReader::End() {
  // A last line without its newline is still read. EndBlock hands on the final entry when no blank
  // line closed it.
  if (!m_strPartialLine.empty()) Line(m_strPartialLine);
  m_strPartialLine.clear();
  EndBlock();
}

void CSevenZipListingReader::Line(std::string_view line) {
  if (!m_bInEntries) {
    // Everything before the dashes is dropped; if the dashes never come, Readable stays false.
    m_bInEntries = line == kEntriesBegin;
    return;
  }
  if (line.empty()) {
    EndBlock();
    return;
  }
  // "key = value"; 7-Zip prints "key = " for an empty value.
  const std::size_t equals = line.find(" = ");
  // A line without " = " makes the whole listing unreadable, though reading goes on.
  if (equals == std::string_view::npos) {
    m_bReadable = false;
    return;
  }
  Field(line.substr(0, equals), line.substr(equals + 3));
}

void CSevenZipListingReader::Field(std::string_view key,
                                   std::string_view value) {
  if (key == "Path") {
    // A new Path closes any entry still open, so a block missing its blank line is not merged into
    // the next one.
    EndBlock();
    m_bInBlock = true;
    m_entry.path = value;
    return;
  }
  // Every entry's block begins with its path.
  if (!m_bInBlock) {
    m_bReadable = false;
    return;
  }
  if (key == "Size") {
    if (!value.empty() && !ReadNumber(value, m_entry.size)) m_bReadable = false;
  } else if (key == "Modified") {
    if (value.empty()) return;
    const auto time = ParseListingTime(value);
    if (!time) {
      m_bReadable = false;
      return;
    }
    m_entry.modifiedNanos = time->first;
    m_entry.timeStepNanos = time->second;
  } else if (key == "Folder") {
    m_bFolderFlag = value == "+";
  } else if (key == "Attributes") {
    // Windows' letters ("D" for a folder), then on Unix the mode as ls
    // shows it, whose first letter tells links from files.
    const std::size_t blank = value.find(' ');
    const std::string_view letters = value.substr(0, blank);
    const std::string_view mode = blank == std::string_view::npos
                                      ? std::string_view()
                                      : value.substr(blank + 1, 10);
    // A valid mode decides the kind outright; only without one does the D letter make a folder.
    m_bTypeFromMode = IsModeText(mode);
    if (m_bTypeFromMode) {
      m_entry.kind = KindOfMode(mode[0]);
    } else if (letters.find('D') != std::string_view::npos) {
      m_bFolderFlag = true;
    }
  }
}

void CSevenZipListingReader::EndBlock() {
  if (!m_bInBlock) return;
  // The Folder flag counts only when no mode set the kind, so a mode saying link or file wins over
  // it.
  if (!m_bTypeFromMode && m_bFolderFlag) m_entry.kind = EntryKind::Folder;
  if (IsContainedPath(m_entry.path)) {
    m_sink(std::move(m_entry));
  } else {
    ++m_nRejected;
  }
  m_entry = ArchivedEntry();
  m_bInBlock = false;
  m_bFolderFlag = false;
  m_bTypeFromMode = false;
}

ArchiveListing ListSevenZipArchive(const std::string& versionName,
                                   const std::string& backupFolder,
                                   const std::string& archiver,
                                   const ArchivedEntrySink& sink,
                                   const std::atomic<bool>* stop) {
  ArchiveListing listing;
  const ArchiverCommand command =
      ListCommand(versionName, backupFolder, archiver, kFormat7Zip);
  listing.untrustedPath = ArchiverTrustProblem(command.arguments.front());
  if (!listing.untrustedPath.empty()) return listing;
  // A null `stop` never stops. The same check goes to the process, so it can end the archiver
  // mid-listing.
  const auto stopRequested = [stop] { return stop != nullptr && stop->load(); };
  if (stopRequested()) {
    listing.stopped = true;
    return listing;
  }

  CSevenZipListingReader reader(sink);
  platform::WatchedProcess process;
  process.argv = command.arguments;
  process.workingFolder = command.workingFolder;
  process.onOutput = [&reader](std::string_view output) { reader.Add(output); };
  process.stopRequested = stopRequested;
  // The archiver prints local time and ParseListingTime reads it as UTC; UTC0 makes the two agree.
  process.environment = {"TZ=UTC0"};
  const platform::ProcessResult result = platform::RunWatchedProcess(process);
  listing.stopped = result.stopped;
  // Returning before End leaves read false, even though entries may already have reached the sink.
  if (!result.Started() || result.stopped || result.exitCode != 0)
    return listing;
  reader.End();
  listing.read = reader.Readable();
  listing.rejected = reader.Rejected();
  return listing;
}

}  // namespace ostrel
