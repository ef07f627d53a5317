// Small text helpers shared by the profile files and the code that reads
// their values. Blanks are the space and the tab.
#pragma once

#include <string_view>
#include <vector>

namespace ostrel {

// The leading decimal integer of `text`: blanks skipped, an optional sign,
// then digits up to the first non-digit. No digits gives 0; a number beyond
// the int range gives INT_MIN or INT_MAX.
int ParseLeadingInt(std::string_view text);

// Equal but for the letter case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

// `text` without its leading and trailing blanks.
std::string_view Trim(std::string_view text);

// The lines of `text` without their ends: "\n", "\r\n" and a lone "\r" end
// a line; a last line without an end counts, a final line end adds no
// empty line.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace ostrel
