// How versions and their operation times are named. Only text is made
// here, from values the caller read.
#include <string>
#include <string_view>

#include "engine/versions/versions.h"
#include "platform/clock.h"

namespace ostrel {
namespace {

constexpr std::size_t kNumberDigits = 5;
constexpr char kNonPart[] = "Non";

// Every occurrence of `from` in `text` by `to`, left to right; text put in
// is never searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string FormatVersionNumber(int number) {
  // Through long long, so the lowest int has a magnitude too.
  const long long value = number;
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < kNumberDigits)
    digits.insert(0, kNumberDigits - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string VersionName(const std::string& base, int number, std::time_t when) {
  return base + "(" + FormatVersionNumber(number) + ");" +
         platform::FormatLocalTime("%d-%m-%Y;%H-%M", when);
}

std::string OperationTimeFormat(const TimeParts& time) {
  std::string format;
  for (const std::string& part : time.parts) {
    if (part != kNonPart) format += part + "  ";
  }
  // Each replacement runs over the whole text in this order, as the Backup
  // Format dialog's preview does, so both show the same format.
  ReplaceAll(format, "Date", time.usa ? "%m/%d/%Y" : "%d/%m/%Y");
  ReplaceAll(format, "Day Name", "%A");
  ReplaceAll(format, "Time", "%H:%M:%S");
  return format;
}

}  // namespace ostrel
