// Any bytes as a profile file, one edit derived from the input, and the
// properties every edit must keep: the lines before the first header stay,
// a written value reads back, other keys keep their values, and the written
// text reads back as the same text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_text.h"

namespace {

using ostrel::platform::ProfileText;
using ostrel::platform::ProfileTextReader;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// What reading gives for a value as written.
std::string AsRead(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The name as the file matches it: trimmed, ASCII letters folded.
std::string Folded(std::string_view name) {
  std::string folded(Trim(name));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The serialized text before its first header line (lines end with "\n").
std::string_view Head(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::string_view rest = text.substr(start);
    const std::string_view line = rest.substr(0, rest.find('\n'));
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') break;
    start += line.size() + 1;
  }
  return text.substr(0, std::min(start, text.size()));
}

// A name taken from one of the text's lines, so edits hit what is there.
std::string NameFromLine(std::string_view text, std::size_t index,
                         bool section) {
  for (std::size_t i = 0; i < index && !text.empty(); ++i) {
    const std::size_t end = text.find('\n');
    text = end == std::string_view::npos ? std::string_view()
                                         : text.substr(end + 1);
  }
  std::string_view line = text.substr(0, text.find('\n'));
  if (section) {
    const std::size_t open = line.find('[');
    const std::size_t close = line.rfind(']');
    if (open == std::string_view::npos) return std::string(line);
    return std::string(
        line.substr(open + 1, close == std::string_view::npos || close < open
                                  ? std::string_view::npos
                                  : close - open - 1));
  }
  return std::string(line.substr(0, line.find('=')));
}

std::string PickName(FuzzedDataProvider& input, std::string_view text,
                     bool section) {
  if (input.ConsumeBool()) {
    return NameFromLine(text, input.ConsumeIntegralInRange<std::size_t>(0, 15),
                        section);
  }
  return input.ConsumeRandomLengthString(40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int op = input.ConsumeIntegralInRange(0, 2);
  const std::string text = input.ConsumeRandomLengthString(4096);
  const std::string section = PickName(input, text, true);
  const std::string key = PickName(input, text, false);
  const std::string value = input.ConsumeRandomLengthString(64);
  const std::string otherSection = PickName(input, text, true);
  const std::string otherKey = PickName(input, text, false);

  const ProfileText parsed = ProfileText::Parse(text);
  const std::string original = parsed.Serialize();
  Check(ProfileText::Parse(original).Serialize() == original);
  const bool sameKey = Folded(section) == Folded(otherSection) &&
                       Folded(key) == Folded(otherKey);
  const bool sameSection = Folded(section) == Folded(otherSection);
  const auto otherBefore = parsed.Get(otherSection, otherKey);
  // The reader that large files are read through finds what the text finds.
  Check(ProfileTextReader(parsed).Get(otherSection, otherKey) == otherBefore);

  ProfileText edited = parsed;
  if (op == 0) {
    const bool written = edited.Set(section, key, value);
    Check(written == ProfileText::IsWritable(section, key, value));
    if (written) {
      const auto read = edited.Get(section, key);
      Check(read == value || read == AsRead(value));
      if (AsRead(value) == value) Check(read == value);
    }
  } else if (op == 1) {
    const bool present = parsed.Get(section, key).has_value();
    edited.DeleteKey(section, key);
    Check(edited.Changed() == present);
  } else {
    edited.DeleteSection(section);
    if (parsed.Get(section, key)) Check(edited.Changed());
  }

  const std::string written = edited.Serialize();
  Check(edited.Changed() == (written != original));
  Check(written.starts_with(Head(original)));
  const bool untouched = op == 2 ? !sameSection : !sameKey;
  if (untouched) Check(edited.Get(otherSection, otherKey) == otherBefore);

  const ProfileText reread = ProfileText::Parse(written);
  Check(reread.Serialize() == written);
  Check(reread.Get(section, key) == edited.Get(section, key));
  Check(reread.Get(otherSection, otherKey) ==
        edited.Get(otherSection, otherKey));
  return 0;
}
