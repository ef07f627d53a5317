/*
 * Compares OperatingSystemName with uname's sysname and release joined by a space. It then checks
 * HasDisplay over combinations of DISPLAY, WAYLAND_DISPLAY and OSTREL_NO_GUI, where a null entry
 * leaves the variable unset.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "tests/support/scoped_env.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;

TEST(SystemInfo, NamesTheKernelAndItsRelease) {
  utsname info{};
  ASSERT_EQ(uname(&info), 0);
  EXPECT_EQ(OperatingSystemName(),
            std::string(info.sysname) + " " + info.release);
}

TEST(SystemInfo, DisplayNeedsAServerAndNoOptOut) {
  const struct {
    const char* display;
    const char* wayland;
    const char* noGui;
    bool expected;
  } cases[] = {
      {":0", nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, nullptr, false}, {"", "", nullptr, false},
      {":0", nullptr, "1", false},        {nullptr, "wayland-0", "1", false},
      {":0", nullptr, "0", true},         {":0", nullptr, "", true},
  };
  // Per the table, either display variable enables the display when it is non-empty. OSTREL_NO_GUI
  // blocks it at "1", while "0" or "" leave it on.
  for (const auto& c : cases) {
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    const ScopedEnv noGui("OSTREL_NO_GUI", c.noGui);
    // Unset variables print as "-" so a failing case can be told apart.
    EXPECT_EQ(HasDisplay(), c.expected)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-")
        << " " << (c.noGui ? c.noGui : "-");
  }
}

}  // namespace
}  // namespace ostrel::platform
