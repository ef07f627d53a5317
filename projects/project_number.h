// The number text of a project (and of a version in a list): the decimal
// number padded with zeros to 2 digits below 100 items, 3 below 1000, else
// 4. The list views sort on this text, so its width decides their order.
#pragma once

#include <string>

namespace ostrel {

// A number already as wide as the width stays; a wider one is never cut.
std::string FormatProjectNumber(int number, int count);

}  // namespace ostrel
