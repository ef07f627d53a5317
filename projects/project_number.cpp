/*
 * Turns a number into decimal text padded with leading zeros to a width chosen by the count.
 */
#include "projects/project_number.h"

namespace ostrel {

std::string FormatProjectNumber(int number, int count) {
  // Example: count 150 gives width 3, so number 7 becomes "007".
  const std::size_t width = count < 100 ? 2 : count < 1000 ? 3 : 4;
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace ostrel
