// Reading 7-Zip's technical listing: crafted listings for what the reader
// must take and refuse, stand-in archivers for how the run ends, and real
// 7zz listings of archives our own pack made.
#include "engine/archive/archive_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/silent_progress.h"
#include "engine/versions/make_archive.h"
#include "platform/entry_stamp.h"
#include "platform/process.h"
#include "tests/engine/archive/standin_archiver.h"
#include "tests/support/scoped_env.h"

namespace ostrel::testing {
namespace {

using platform::EntryKind;

// What 7zz prints before the entries: its banner and the archive's own
// description, which has a "Path = " too.
const std::string kHeader =
    "\n7-Zip (z) 26.02 (x64) : Copyright (c) 1999-2026 Igor Pavlov\n"
    " 64-bit locale=C.UTF-8 Threads:2\n\n"
    "Scanning the drive for archives:\n1 file, 247 bytes (1 KiB)\n\n"
    "Listing archive: V.7z\n\n--\nPath = V.7z\nType = 7z\n"
    "Physical Size = 247\nSolid = +\nBlocks = 1\n\n----------\n";

// One entry's block as 7zz prints it.
std::string Block(const std::string& path, const std::string& size,
                  const std::string& modified, const std::string& attributes) {
  return "Path = " + path + "\nSize = " + size +
         "\nPacked Size = \nModified = " + modified +
         "\nAttributes = " + attributes +
         "\nCRC = \nEncrypted = -\nMethod = \nBlock = \n\n";
}

struct Read {
  std::vector<ArchivedEntry> entries;
  bool readable = false;
  long rejected = 0;
};

// The text handed to the reader in pieces of `piece` bytes (0: whole).
Read ReadListing(const std::string& text, std::size_t piece = 0) {
  Read read;
  CSevenZipListingReader reader(
      [&read](ArchivedEntry&& entry) { read.entries.push_back(entry); });
  if (piece == 0) piece = text.size();
  for (std::size_t at = 0; at < text.size(); at += piece)
    reader.Add(std::string_view(text).substr(at, piece));
  reader.End();
  read.readable = reader.Readable();
  read.rejected = reader.Rejected();
  return read;
}

constexpr std::int64_t kSecond = 1'000'000'000;
// 2026-12-13 17:39:57 UTC.
constexpr std::int64_t kSample = 1'797'183'597 * kSecond;

TEST(SevenZipListingReader, ReadsEveryEntryWhateverPiecesItComesIn) {
  const std::string text =
      kHeader +
      Block("src", "0", "2026-12-13 17:39:57.3486543", "D drwxr-xr-x") +
      Block("src/a b \xc3\xbc.txt", "3", "2026-12-13 17:39:57.0000001",
            "A -rw-r--r--") +
      Block("src/link", "13", "2026-12-13 17:39:57", "A lrwxrwxrwx") +
      Block("src/fifo", "0", "2026-12-13 17:39:57", "A prw-r--r--") +
      // Windows' letters alone: "D" tells a folder, else a file.
      Block("win", "0", "", "D") + Block("win/x = y", "7", "", "A") +
      // p7zip names folders in a line of their own.
      "Path = old\nFolder = +\nSize = \nModified = 2026-12-13 17:39:57\n"
      "Attributes = D_\n\n";
  struct Expected {
    std::string path;
    EntryKind kind;
    std::uint64_t size;
    std::optional<std::int64_t> modified;
    std::int64_t step;
  };
  const std::vector<Expected> expected = {
      {"src", EntryKind::Folder, 0, kSample + 348'654'300, 100},
      {"src/a b \xc3\xbc.txt", EntryKind::File, 3, kSample + 100, 100},
      {"src/link", EntryKind::Link, 13, kSample, kSecond},
      {"src/fifo", EntryKind::Other, 0, kSample, kSecond},
      {"win", EntryKind::Folder, 0, std::nullopt, kSecond},
      {"win/x = y", EntryKind::File, 7, std::nullopt, kSecond},
      {"old", EntryKind::Folder, 0, kSample, kSecond},
  };
  for (const std::size_t piece : {0, 1, 7, 64}) {
    SCOPED_TRACE(piece);
    const Read read = ReadListing(text, piece);
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.rejected, 0);
    ASSERT_EQ(read.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].path);
      EXPECT_EQ(read.entries[i].path, expected[i].path);
      EXPECT_EQ(read.entries[i].kind, expected[i].kind);
      EXPECT_EQ(read.entries[i].size, expected[i].size);
      EXPECT_EQ(read.entries[i].modifiedNanos, expected[i].modified);
      EXPECT_EQ(read.entries[i].timeStepNanos, expected[i].step);
    }
  }
}

// An archive may name any path; only one that stays below the folder it is
// unpacked into is handed on, the rest counted as rejected.
TEST(SevenZipListingReader, PathsThatCouldLeadOutsideAreRejected) {
  const struct {
    std::string path;
    bool handedOn;
  } cases[] = {
      {"../outside", false},
      {"a/../../outside", false},
      {"a/..", false},
      {"..", false},
      {"/etc/passwd", false},
      {"//etc/passwd", false},
      {"./a", false},
      {"a/./b", false},
      {"a//b", false},
      {"a/", false},
      {"", false},
      {"..a/b..", true},
      {"a/...", true},
      {"\xc3\xbc ber/ x", true},
      {"a\\..\\..\\b", true},  // a backslash is part of a name here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Read read =
        ReadListing(kHeader + Block(c.path, "1", "", "A -rw-r--r--") +
                    Block("kept", "1", "", "A -rw-r--r--"));
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.rejected, c.handedOn ? 0 : 1);
    ASSERT_EQ(read.entries.size(), c.handedOn ? 2u : 1u);
    EXPECT_EQ(read.entries.back().path, "kept");
    if (c.handedOn) EXPECT_EQ(read.entries.front().path, c.path);
  }
}

// Whatever the reader cannot make sense of makes the listing unreadable; it
// never fills in a guess.
TEST(SevenZipListingReader, WhatCannotBeReadIsNoListing) {
  const std::string good = Block("a", "1", "", "A -rw-r--r--");
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"no line of dashes", good},
      {"nothing at all", ""},
      {"a line that is no field", kHeader + good + "Path = b\nstray\n\n"},
      {"a name split by a line break",
       kHeader + Block("one\ntwo", "1", "", "A -rw-r--r--")},
      {"a size that is no number", kHeader + Block("a", "1x", "", "A")},
      {"a negative size", kHeader + Block("a", "-1", "", "A")},
      {"a time that is no time",
       kHeader + Block("a", "1", "2026-13-01 00:00:00", "A")},
      {"a field before any path", kHeader + "Size = 1\n\n" + good},
      {"an error after the entries", kHeader + good + "ERRORS:\nHeaders\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(ReadListing(c.text).readable);
  }
  // An archive with nothing in it is a listing all the same.
  EXPECT_TRUE(ReadListing(kHeader).readable);
}

TEST(SevenZipListingReader, TimesAreReadAsUtcAtThePrecisionPrinted) {
  const struct {
    const char* text;
    std::optional<std::int64_t> nanos;
    std::int64_t step;
  } cases[] = {
      {"1970-01-01 00:00:00", 0, kSecond},
      {"1969-12-31 23:59:59.9999999", -100, 100},
      {"2026-12-13 17:39:57.3486543", kSample + 348'654'300, 100},
      {"2026-12-13 17:39:57.5", kSample + kSecond / 2, kSecond / 10},
      {"2026-12-13 17:39:57.123456789", kSample + 123'456'789, 1},
      {"2024-02-29 00:00:00", 1'709'164'800 * kSecond, kSecond},
      {"2023-02-29 00:00:00", std::nullopt, 0},
      {"2026-12-13 24:00:00", std::nullopt, 0},
      {"2026-12-13 17:39:57.", std::nullopt, 0},
      {"2026-12-13 17:39:57.1234567890", std::nullopt, 0},
      {"2026-12-13 17:39:57,5", std::nullopt, 0},
      {"2026-12-13T17:39:57", std::nullopt, 0},
      {"2026-12-13 17:39", std::nullopt, 0},
      {"2026-12-13 17:39:5x", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto time = ParseListingTime(c.text);
    ASSERT_EQ(time.has_value(), c.nanos.has_value());
    if (!time) continue;
    EXPECT_EQ(time->first, *c.nanos);
    EXPECT_EQ(time->second, c.step);
  }
}

// ---- Runs -------------------------------------------------------------

class ArchiveListingRunTest : public TrustedTreeTest {
 protected:
  ArchiveListingRunTest() { m_tree.Make("bak/V.7z=not read by a stand-in\n"); }

  std::string Bak() const { return m_tree.Path("bak") + "/"; }

  ArchiveListing List(const std::string& archiver,
                      const std::atomic<bool>* stop = nullptr) {
    m_entries.clear();
    return ListSevenZipArchive(
        "V", Bak(), archiver,
        [this](ArchivedEntry&& entry) { m_entries.push_back(entry.path); },
        stop);
  }

  std::vector<std::string> m_entries;
};

// Only a run that ended with status 0 gives a listing; the archiver runs
// with TZ=UTC0 (the stand-in names its entry after it).
TEST_F(ArchiveListingRunTest, OnlyAWellEndedRunIsRead) {
  const ScopedEnv zone("TZ", "JST-9");
  const std::string listing =
      "printf -- '----------\\nPath = %s\\nSize = 1\\n\\n' \"$TZ\"";
  const struct {
    const char* label;
    std::string body;
    bool read;
  } cases[] = {
      {"ends well", listing, true},
      {"fails", listing + "; exit 2", false},
      {"killed", listing + "; kill -9 $$", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ArchiveListing result = List(Script("7zz", c.body));
    EXPECT_EQ(result.read, c.read);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(m_entries, std::vector<std::string>{"UTC0"});
  }
  EXPECT_FALSE(List(m_tree.Path("missing/7zz")).read);
}

// A program others could change is never run, as for every archiver run.
TEST_F(ArchiveListingRunTest, RefusesAnArchiverOthersCouldChange) {
  m_tree.Make("open/");
  ASSERT_EQ(chmod(m_tree.Path("open").c_str(), 0777), 0);
  const std::string archiver =
      Script("open/7zz", "touch '" + m_tree.Path("ran") +
                             "'; printf -- '----------\\nPath = a\\n\\n'");
  const ArchiveListing result = List('"' + archiver + '"');
  EXPECT_FALSE(result.read);
  EXPECT_EQ(result.untrustedPath, m_tree.Path("open"));
  EXPECT_FALSE(platform::PathExists(m_tree.Path("ran")));
  EXPECT_TRUE(m_entries.empty());
}

// A person who picks another version does not wait for the listing of this
// one: the stop ends the archiver (and all it started) at once.
TEST_F(ArchiveListingRunTest, StopEndsTheArchiverMidListing) {
  const std::string pidFile = m_tree.Path("pid");
  const std::string archiver =
      Script("7zz", "printf -- '----------\\nPath = first\\n\\n'; echo $$ > '" +
                        pidFile + "'; sleep 120; echo 'Path = late'");
  std::atomic<bool> stop{false};
  pid_t pid = 0;
  std::thread person([&] {
    pid = WaitForPidFile(pidFile, std::chrono::seconds(20));
    stop = true;
  });
  const ArchiveListing result = List(archiver, &stop);
  person.join();
  ASSERT_NE(pid, 0);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.read);
  // A killed process takes a moment to vanish.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (GroupAlive(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(GroupAlive(pid)) << "part of the archiver still runs";
  EXPECT_EQ(m_entries, std::vector<std::string>{"first"});

  // Raised before it starts, nothing runs.
  std::remove(pidFile.c_str());
  const ArchiveListing early = List(archiver, &stop);
  EXPECT_TRUE(early.stopped);
  EXPECT_FALSE(platform::PathExists(pidFile));
}

// A real archive of our own pack, listed by the real 7zz with another time
// zone of ours: every entry as the files were, times to 100 ns.
TEST_F(ArchiveListingRunTest, ListsWhatOurPackStoredWithUtcTimes) {
  const std::string sevenZip = platform::FindOnPath("7zz");
  if (sevenZip.empty()) GTEST_SKIP() << "7zz is not installed here";
  m_tree.Make(
      "stage/top.txt=top\n"
      "stage/sub/deeper/f=ff\n"
      "stage/empty/\n"
      "stage/a b \xc3\xbc\xc3\x9f.txt=blanks\n"
      "stage/sub/up -> ../top.txt\n");
  const timespec odd[2] = {{1'600'000'000, 123'456'789},
                           {1'600'000'000, 123'456'789}};
  ASSERT_EQ(utimensat(AT_FDCWD, m_tree.Path("stage/top.txt").c_str(), odd, 0),
            0);
  CSilentProgress progress;
  ASSERT_EQ(PackStagingFolder(m_tree.Path("stage"), Bak() + "R.7z",
                              '"' + sevenZip + '"', "7-Zip", progress, {}),
            PackResult::Made);
  const ScopedEnv zone("TZ", "JST-9");
  std::map<std::string, ArchivedEntry> listed;
  const ArchiveListing result = ListSevenZipArchive(
      "R", Bak(), '"' + sevenZip + '"',
      [&listed](ArchivedEntry&& entry) { listed[entry.path] = entry; });
  ASSERT_TRUE(result.read);
  EXPECT_EQ(result.rejected, 0);
  std::string paths;
  for (const auto& [path, entry] : listed) paths += path + "\n";
  EXPECT_EQ(paths,
            "a b \xc3\xbc\xc3\x9f.txt\nempty\nsub\nsub/deeper\n"
            "sub/deeper/f\nsub/up\ntop.txt\n");
  for (const auto& [path, entry] : listed) {
    SCOPED_TRACE(path);
    const auto stamp = platform::StampOf(m_tree.Path("stage/" + path));
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(entry.kind, stamp->kind);
    if (entry.kind == EntryKind::Folder) continue;
    EXPECT_EQ(entry.size, stamp->size);
    EXPECT_EQ(entry.timeStepNanos, 100);
    EXPECT_EQ(entry.modifiedNanos,
              stamp->modifiedNanos - stamp->modifiedNanos % 100);
  }
  EXPECT_EQ(listed["top.txt"].modifiedNanos,
            1'600'000'000 * kSecond + 123'456'700);
}

}  // namespace
}  // namespace ostrel::testing
