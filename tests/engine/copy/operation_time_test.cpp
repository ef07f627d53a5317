#include "engine/copy/operation_time.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/copy/xcopy.h"
#include "platform/clock.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

TEST(OperationTime, StaysWithin127BytesAndWholeCharacters) {
  // Formats without conversions come back as they are, cut.
  struct Case {
    std::string format;
    std::size_t size;
  };
  const std::string twoBytes = "\xC3\xA9";  // one character, two bytes
  const Case cases[] = {
      {"", 0},
      {"Non", 3},
      {std::string(127, 'x'), 127},
      {std::string(300, 'x'), 127},
      // Cut before a character that would not fit whole.
      {std::string(1, 'x') +
           [&] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += twoBytes;
             return s;
           }(),
       127},
      {[&] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += twoBytes;
         return s;
       }(),
       126},
  };
  for (const Case& c : cases) {
    const std::string time = FormatOperationTime(c.format, platform::Now());
    EXPECT_EQ(time.size(), c.size) << c.format;
    EXPECT_EQ(time, c.format.substr(0, c.size)) << c.format;
  }
}

// The walk stamps the time in the engine's format: the default one until
// another is set.
TEST(OperationTime, AWalkStampsItInTheDefaultFormatOrTheOneSet) {
  TempTree tree("project/sub/a=1\ndst/");
  TempTree config;
  CXCopy engine;
  testing::LoadHead(engine, config, "");
  testing::ScriptedProgress progress;
  const auto copy = [&] {
    return engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                           FS_RECURSE);
  };
  ASSERT_EQ(copy(), kCopyDone);
  const std::string time = engine.Result().operationTime;
  // "25/12/2009  Friday  14:30:05": the day name in English whatever the
  // locale.
  ASSERT_GE(time.size(), 26u) << time;
  EXPECT_EQ(time[2], '/');
  EXPECT_EQ(time[5], '/');
  EXPECT_EQ(time.substr(10, 2), "  ");
  EXPECT_NE(time.find("day  "), std::string::npos) << time;
  EXPECT_EQ(time[time.size() - 3], ':');

  engine.SetTimeFormat("%Y");
  ASSERT_EQ(copy(), kCopyDone);
  EXPECT_EQ(engine.Result().operationTime.size(), 4u);
}

}  // namespace
}  // namespace ostrel
