// Reads take no lock: writers replace the file whole, so a read sees one
// complete version. Writes go through ModifyLockedFile, one edit of the
// parsed text each (a single key, or several changes made together), and
// leave the file alone when the edit changes nothing.
#include <functional>

#include "platform/locked_file.h"
#include "platform/profile.h"
#include "platform/profile_text.h"
#include "platform/text_file.h"

namespace ostrel::platform {
namespace {

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// As much of the value as a buffer of `bufferSize` bytes holds beside its
// terminator, without a character cut in two.
std::string CutToBuffer(std::string value, std::size_t bufferSize) {
  const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
  if (value.size() <= room) return value;
  std::size_t cut = room;
  // A UTF-8 sequence is at most 4 bytes: at most 3 continuation bytes back.
  for (int back = 0; back < 3 && cut > 0 && IsUtf8Continuation(value[cut]);
       ++back) {
    --cut;
  }
  value.resize(cut);
  return value;
}

// A refused edit is no write: the file stays as it was (a file created for
// it goes again) and the call fails.
bool EditProfile(const std::string& path, IfMissing ifMissing, LinkRule links,
                 const ProfileTextEdit& edit) {
  bool accepted = true;
  const auto apply = [&](const std::string& old) -> std::optional<std::string> {
    ProfileText text = ProfileText::Parse(old);
    accepted = edit(text);
    if (!accepted || !text.Changed()) return std::nullopt;
    return text.Serialize();
  };
  return !ModifyLockedFile(path, apply, ifMissing, links) && accepted;
}

// A file that cannot be read is an empty one, as for single reads.
ProfileText ReadProfileText(const std::string& path) {
  std::string content;
  if (ReadTextFile(path, content)) content.clear();
  return ProfileText::Parse(content);
}

}  // namespace

ProfileSnapshot::ProfileSnapshot(const std::string& path)
    : m_text(ReadProfileText(path)) {}

std::string GetProfileString(const std::string& path, std::string_view section,
                             std::string_view key, std::size_t bufferSize) {
  return ProfileSnapshot(path).Get(section, key, bufferSize);
}

std::string ProfileSnapshot::Get(std::string_view section, std::string_view key,
                                 std::size_t bufferSize) const {
  auto value = m_text.Get(section, key);
  return value ? CutToBuffer(std::move(*value), bufferSize) : std::string();
}

bool WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value,
                        LinkRule links) {
  // Checked before the file is opened, so a refused write creates nothing.
  if (!ProfileText::IsWritable(section, key, value)) return false;
  return EditProfile(path, IfMissing::Create, links, [&](ProfileText& text) {
    return text.Set(section, key, value);
  });
}

bool DeleteProfileKey(const std::string& path, std::string_view section,
                      std::string_view key, LinkRule links) {
  return EditProfile(path, IfMissing::Skip, links, [&](ProfileText& text) {
    text.DeleteKey(section, key);
    return true;
  });
}

bool DeleteProfileSection(const std::string& path, std::string_view section,
                          LinkRule links) {
  return EditProfile(path, IfMissing::Skip, links, [&](ProfileText& text) {
    text.DeleteSection(section);
    return true;
  });
}

bool EditProfileText(const std::string& path, const ProfileTextEdit& edit,
                     LinkRule links) {
  return EditProfile(path, IfMissing::Create, links, edit);
}

}  // namespace ostrel::platform
