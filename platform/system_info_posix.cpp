#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

#include "platform/system_info.h"

namespace ostrel::platform {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] != '\0';
}

}  // namespace

std::string OperatingSystemName() {
  utsname info{};
  if (uname(&info) != 0 || info.sysname[0] == '\0') return {};
  return std::string(info.sysname) + " " + info.release;
}

bool HasDisplay() {
  const char* noGui = std::getenv("OSTREL_NO_GUI");
  if (noGui && std::strcmp(noGui, "1") == 0) return false;
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace ostrel::platform
