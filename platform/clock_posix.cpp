#include <locale.h>
#include <time.h>

#include "platform/clock.h"

namespace ostrel::platform {
namespace {

// Made once and never changed, so threads share it without setlocale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return locale;
}

}  // namespace

std::string FormatLocalTime(const std::string& format, std::time_t when) {
  tzset();  // follow TZ as it is now, as localtime() would
  tm local{};
  if (!localtime_r(&when, &local)) return {};
  // A trailing blank makes every result non-empty, so 0 from strftime means
  // only "buffer too small".
  const std::string marked = format + " ";
  std::string text(marked.size() * 4 + 64, '\0');
  while (text.size() <= (std::size_t(1) << 20)) {
    const std::size_t length =
        strftime_l(text.data(), text.size(), marked.c_str(), &local, CLocale());
    if (length > 0) {
      text.resize(length - 1);
      return text;
    }
    text.assign(text.size() * 2, '\0');
  }
  return {};
}

std::time_t Now() { return std::time(nullptr); }

}  // namespace ostrel::platform
