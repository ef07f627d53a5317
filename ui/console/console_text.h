// Text shaping for the terminal: what may reach it, how wide it is, and how a
// long path is cut to fit one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// `text` with control characters (escape sequences from a file name, say)
// turned into '?', so nothing printed can move the cursor or recolour the
// terminal. Line breaks stay; a "\r\n" becomes "\n".
std::string PrintableText(std::string_view text);
// The same for a text that must stay on one line: line breaks become '?' too.
std::string PrintableLine(std::string_view text);

// The lines of `text`, split at '\n'; an empty text is one empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The columns `text` takes: one per UTF-8 character.
std::size_t CountColumns(std::string_view text);

// `text` when it fits in `columns`; otherwise "..." and as much of its end as
// fits, cut between whole UTF-8 characters.
std::string ShortenFromLeft(std::string_view text, std::size_t columns);

}  // namespace ostrel
