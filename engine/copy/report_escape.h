// How the report writes a path: as one line of valid UTF-8, whatever bytes
// the name holds, so that no name can end a line, start a new one or make
// the file unreadable as text.
//
// - A backslash is doubled: "\\".
// - A control character (0x00-0x1F, 0x7F) is "\n", "\r", "\t" or "\xHH".
// - A byte that is not part of a valid UTF-8 sequence (a stray continuation
//   byte, a cut sequence, an overlong form, a surrogate, a value above
//   U+10FFFF) is "\xHH"; each byte of a bad sequence is escaped on its own.
// - Everything else, valid multi-byte UTF-8 included, stays as it is.
//
// Because a real backslash is always doubled, a "\" followed by anything but
// a second "\" is always an escape: the text reads back to the bytes of the
// name, and a name that only looks escaped cannot be taken for one that is.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

std::string EscapedForReport(std::string_view path);

}  // namespace ostrel
