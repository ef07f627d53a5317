// Finding an archiver's program: on PATH, else by the person's own choice.
#include <optional>
#include <string>
#include <vector>

#include "engine/archive/archiver.h"
#include "platform/canonical_path.h"
#include "platform/process.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

std::vector<std::string> Candidates(const std::string& format) {
  if (format == kFormat7Zip) return {"7zz", "7z", "7za"};
  if (format == kFormatWinRar) return {"rar"};
  return {};
}

// A relative PATH entry ("", ".", "bin") names a folder of the working
// folder of today; the stored path must not depend on it. Only the folder is
// resolved: the program's own name is kept, as a link may pick the
// program's behaviour by it.
std::string Absolute(const std::string& found) {
  if (found.front() == '/') return found;
  const std::size_t slash = found.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : found.substr(0, slash);
  std::string absolute = platform::CanonicalPath(folder);
  if (absolute.back() != '/') absolute += '/';
  return absolute + found.substr(slash + 1);
}

struct ManualSearch {
  const char* question;
  const char* caption;
  const char* filter;
};

// The programs go by their own names here, without an ending; a copy of
// another name (a version's own build) can still be chosen under "All
// files".
std::optional<ManualSearch> ManualSearchOf(const std::string& format) {
  if (format == kFormat7Zip)
    return ManualSearch{
        "Can't find 7-Zip path do you want to find it manually?",
        "Find 7-Zip...", "7zz, 7z or 7za|7zz;7z;7za|All files|*||"};
  if (format == kFormatWinRar)
    return ManualSearch{
        "Can't find WinRAR path do you want to find it manually?",
        "Find WinRAR...", "rar|rar|All files|*||"};
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindArchiverOnPath(const std::string& format) {
  for (const std::string& program : Candidates(format)) {
    const std::string found = platform::FindOnPath(program);
    if (!found.empty()) return Absolute(found);
  }
  return std::nullopt;
}

std::optional<std::string> LocateArchiver(const std::string& format, Ui& ui,
                                          WindowRef owner) {
  const std::optional<ManualSearch> search = ManualSearchOf(format);
  if (!search) return std::nullopt;
  if (std::optional<std::string> found = FindArchiverOnPath(format))
    return found;
  if (!ui.AskYesNo(owner, search->question, search->caption,
                   MessageIcon::Question))
    return std::nullopt;
  FilePickerRequest request;
  request.save = false;
  request.title = search->caption;
  // Where the system's programs are installed.
  request.folder = "/usr/bin";
  request.filter = search->filter;
  request.mustExist = true;
  request.showHidden = true;
  std::optional<std::string> picked = ui.PickFile(owner, request);
  // A file that cannot be run would only fail every backup later.
  if (picked && platform::FindOnPath(*picked).empty()) {
    ui.MessageBox(owner,
                  "This file is not a program that can be run:\n" + *picked,
                  search->caption, MessageIcon::Warning, MessageButtons::Ok);
    return std::nullopt;
  }
  return picked;
}

// FindOnPath takes a path with "/" as it is and checks that it is an
// executable file; a bare name it looks up on PATH, as the run would.
bool ArchiverAvailable(const std::string& archiver) {
  return !platform::FindOnPath(ArchiverProgramPath(archiver)).empty();
}

}  // namespace ostrel
