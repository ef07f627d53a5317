// Path rules as text. A path keeps the person's spelling; these helpers only
// add or take away the separator where the stored forms want one, and pick
// out components. The separator is "/".
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// `path` with one "/" added unless it already ends with one ("" gives "/").
std::string WithTrailingSlash(std::string_view path);
// `path` with one final "/" taken away, if it has one ("/" gives "").
std::string_view WithoutTrailingSlash(std::string_view path);
// `path` with every final "/" taken away; the root stays "/".
std::string_view WithoutTrailingSlashes(std::string_view path);

// The text after the last "/" (all of it when there is none).
std::string_view LastComponent(std::string_view path);
// The text up to and including the last "/" (empty when there is none).
std::string_view UpToLastSlash(std::string_view path);

// True for a name that can stand for exactly one entry inside a folder:
// not empty, no "/" and no NUL, and neither "." nor "..". Names read from
// settings files pass this check before a path is built from them.
bool IsSingleComponent(std::string_view name);

// An absolute path with "." and empty components dropped and ".." applied
// lexically, without a trailing "/" (the root stays "/"). A relative path is
// returned unchanged.
std::string NormalisePathText(std::string_view path);

// Whether `inner` is `outer` or lies below it, for two normalised absolute
// paths: "/a/b" is inside "/a", "/ab" is not.
bool IsSameOrInside(std::string_view inner, std::string_view outer);

}  // namespace ostrel
