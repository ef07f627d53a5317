// CanonicalPath: the kernel resolves the part that exists (realpath), so a
// ".." after a link goes to the link target's parent, as every system call
// would. The part that does not exist yet has no links, so text rules do.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/canonical_path.h"

namespace ostrel::platform {
namespace {

std::optional<std::string> WorkingFolder() {
  char* text = getcwd(nullptr, 0);  // any length
  if (!text) return std::nullopt;
  std::string folder(text);
  free(text);
  return folder;
}

std::optional<std::string> RealPath(const std::string& path) {
  char* text = realpath(path.c_str(), nullptr);
  if (!text) return std::nullopt;
  std::string resolved(text);
  free(text);
  return resolved;
}

// Takes the first component off `rest` and returns it.
std::string_view NextComponent(std::string_view& rest) {
  const std::size_t end = rest.find('/');
  const std::string_view component = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return component;
}

bool HasDotDot(std::string_view rest) {
  while (!rest.empty())
    if (NextComponent(rest) == "..") return true;
  return false;
}

// The resolved `base` followed by the components of `rest`: "." and empty
// ones dropped, ".." taking one off (never above the root).
std::string Join(std::string base, std::string_view rest) {
  while (!rest.empty()) {
    const std::string_view component = NextComponent(rest);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      base.erase(std::max<std::size_t>(base.rfind('/'), 1));
      continue;
    }
    if (base.size() > 1) base += '/';
    base += component;
  }
  return base;
}

// `absolute` with its longest existing prefix resolved and the rest joined
// to it by text. Once a component is missing every longer prefix fails too,
// so the prefixes are tried from the longest down.
std::string ResolveExistingPart(const std::string& absolute) {
  std::size_t end = absolute.size();
  std::optional<std::string> resolved = RealPath(absolute);
  while (!resolved && end > 0) {
    end = absolute.rfind('/', end - 1);
    resolved =
        RealPath(end == 0 ? std::string(1, '/') : absolute.substr(0, end));
  }
  const std::string rest = absolute.substr(end);
  // Even the root may be unreadable; it still is the root.
  std::string joined = Join(resolved.value_or(std::string(1, '/')), rest);
  // ".." in the missing part can lead back into folders that exist, and to
  // links there; the joined text has no ".." left, so this goes one deeper
  // at most.
  if (HasDotDot(rest)) return ResolveExistingPart(joined);
  return joined;
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return ResolveExistingPart(path);
  // Without a working folder (it was deleted) there is no absolute form;
  // the empty text matches no folder.
  const std::optional<std::string> working = WorkingFolder();
  if (!working) return {};
  return ResolveExistingPart(*working + "/" + path);
}

}  // namespace ostrel::platform
