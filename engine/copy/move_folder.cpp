// MoveFolder: one rename per entry, so a subtree that is missing at the
// target moves in a single system call whatever its size. What is at the
// target is looked at without following links, and rename never follows
// one at either end, so nothing is ever written through a link there.
//
// A rename the system refuses although a copy could still do the job
// (another file system; a folder that may not be left or given a new
// parent) falls back to the copy engine, then deletes the source entry.
#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "platform/open_folder.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::FolderEntry;

// What the target path holds, as far as moving onto it goes.
enum class Target {
  Missing,
  Replaceable,  // a file, a link (to anything) or another non-folder
  Folder        // a real folder, not a link to one
};

Target LookAt(const std::string& path) {
  if (platform::IsLink(path)) return Target::Replaceable;
  if (platform::IsDirectory(path)) return Target::Folder;
  return platform::PathExists(path) ? Target::Replaceable : Target::Missing;
}

// Fifos and the like fail as they do in the copy, so both give one result.
bool Fits(EntryKind kind, Target target) {
  if (kind == EntryKind::Folder) return target == Target::Missing;
  return kind != EntryKind::Other && target != Target::Folder;
}

// The refusals that say nothing against a copy. Moving a folder to a new
// parent needs write permission on the folder itself (its ".." changes),
// and a sticky folder keeps others' files from being renamed over; the
// copy needs neither.
bool CopyMayStandIn(const std::error_code& error) {
  return error == std::errc::cross_device_link ||
         error == std::errc::permission_denied ||
         error == std::errc::operation_not_permitted;
}

class CFolderMove {
 public:
  explicit CFolderMove(Progress& progress) : m_progress(progress) {}

  // False when Stop came.
  bool MoveEntries(const std::string& source, const std::string& destination,
                   const std::vector<FolderEntry>& entries);
  int Failures() const { return m_nFailures; }
  // Counts the failure when giving a filled folder its times failed.
  void KeepTimes(std::error_code error);

 private:
  bool MoveEntry(const FolderEntry& entry, const std::string& source,
                 const std::string& target);
  bool Merge(const std::string& source, const std::string& target);
  bool Rename(const std::string& source, const std::string& target,
              EntryKind kind);
  bool CopyFolderAcross(const std::string& source, const std::string& target);
  void CopyFileAcross(const std::string& source, const std::string& target);
  void Moved(const std::string& target) { m_progress.SetFileLine(target); }

  Progress& m_progress;
  int m_nFailures = 0;
};

bool CFolderMove::MoveEntries(const std::string& source,
                              const std::string& destination,
                              const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries) {
    if (m_progress.StopRequested()) return false;
    if (!MoveEntry(entry, source + "/" + entry.name,
                   destination + "/" + entry.name))
      return false;
  }
  return true;
}

bool CFolderMove::MoveEntry(const FolderEntry& entry, const std::string& source,
                            const std::string& target) {
  const Target there = LookAt(target);
  if (entry.kind == EntryKind::Folder && there == Target::Folder)
    return Merge(source, target);
  if (!Fits(entry.kind, there)) {
    ++m_nFailures;
    return true;
  }
  return Rename(source, target, entry.kind);
}

// A folder emptied by the merge goes, so what stays in the source is
// exactly what could not be moved. The target then takes the source's
// times, read before anything moved out of it.
bool CFolderMove::Merge(const std::string& source, const std::string& target) {
  platform::FolderStamp stamp;
  std::vector<FolderEntry> entries;
  if (platform::StampOfFolder(source, stamp) ||
      platform::ListFolder(source, entries)) {
    ++m_nFailures;
    return true;
  }
  if (!MoveEntries(source, target, entries)) return false;
  platform::RemoveFolder(source);
  KeepTimes(platform::SetFolderTimes(target, stamp));
  return true;
}

// A folder not ours keeps its own times, and the move still counts, as a
// copy's does; a failing disk is a failure.
void CFolderMove::KeepTimes(std::error_code error) {
  if (platform::IsStorageFailure(error)) ++m_nFailures;
}

bool CFolderMove::Rename(const std::string& source, const std::string& target,
                         EntryKind kind) {
  const std::error_code error = platform::RenameEntry(source, target);
  if (!error) {
    Moved(target);
    return true;
  }
  if (!CopyMayStandIn(error)) {
    ++m_nFailures;
    return true;
  }
  if (kind == EntryKind::Folder) return CopyFolderAcross(source, target);
  CopyFileAcross(source, target);
  return true;
}

// Into a folder of its own making, as the target was free. The source goes
// only after a whole copy; once it is there, a source that cannot be
// deleted is no failure of the move (the staging folder it comes from is
// removed afterwards anyway).
bool CFolderMove::CopyFolderAcross(const std::string& source,
                                   const std::string& target) {
  if (platform::CreateFolder(target)) {
    ++m_nFailures;
    return true;
  }
  int failed = 0;
  const int result = CopyFolder(source, target, m_progress, &failed);
  if (result == kCopyStopped) return false;
  if (result != kCopyDone || failed > 0) {
    m_nFailures += std::max(failed, 1);
    return true;
  }
  DeleteTree(source, DeleteScope::Folder);
  Moved(target);
  return true;
}

// CopyFile replaces a file or link at the target (the link as the link) and
// copies a link as a link.
void CFolderMove::CopyFileAcross(const std::string& source,
                                 const std::string& target) {
  if (platform::CopyFile(source, target)) {
    ++m_nFailures;
    return;
  }
  platform::DeleteFile(source);
  Moved(target);
}

std::string Trimmed(const std::string& path) {
  return std::string(WithoutTrailingSlash(path));
}

}  // namespace

int MoveFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures) {
  if (failures) *failures = 0;
  // The two folders named are opened as roots, following a link there, as
  // the copy opens them.
  std::unique_ptr<platform::COpenFolder> from;
  std::vector<FolderEntry> entries;
  if (!platform::IsDirectory(source) ||
      platform::COpenFolder::OpenRoot(source, from) ||
      platform::ListFolder(source, entries))
    return kCopyNotDone;
  CFolderMove move(progress);
  const bool completed =
      move.MoveEntries(Trimmed(source), Trimmed(destination), entries);
  if (completed) {
    std::unique_ptr<platform::COpenFolder> into;
    std::error_code error = platform::COpenFolder::OpenRoot(destination, into);
    if (!error) error = into->ApplyTimes(from->Stamp());
    move.KeepTimes(error);
  }
  if (failures) *failures = move.Failures();
  return completed ? kCopyDone : kCopyStopped;
}

}  // namespace ostrel
