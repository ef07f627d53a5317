/*
 * Checks the file that remembers the main window: it sits beside the project list file, each write
 * replaces the whole earlier record, a damaged position or column list is dropped without losing
 * the other value, and a write into a folder that does not exist reports failure.
 */
#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

TEST(WindowPlacementTest, LivesBesideTheProjectList) {
  EXPECT_EQ(WindowPlacementPath("/home/u/.config/ostrel/Ostrel.ini"),
            "/home/u/.config/ostrel/Window.ini");
}

TEST(WindowPlacementTest, WhatIsWrittenReadsBackAndReplacesTheOld) {
  TempTree tree;
  const std::string path = tree.Path("Window.ini");
  ASSERT_TRUE(
      WriteWindowPlacement(path, {.rect = WindowRect{-20, 40, 1000, 500},
                                  .maximized = true,
                                  .columnWidths = {27, 67, 67, 150, 90}}));
  // This second write leaves maximized at its default and gives a single column, so reading back
  // false and {30} shows that nothing from the first write survives.
  ASSERT_TRUE(WriteWindowPlacement(
      path, {.rect = WindowRect{10, 20, 900, 400}, .columnWidths = {30}}));

  const WindowPlacement read = ReadWindowPlacement(path);
  ASSERT_TRUE(read.rect.has_value());
  EXPECT_EQ(read.rect->x, 10);
  EXPECT_EQ(read.rect->y, 20);
  EXPECT_EQ(read.rect->width, 900);
  EXPECT_EQ(read.rect->height, 400);
  EXPECT_FALSE(read.maximized);
  EXPECT_EQ(read.columnWidths, std::vector<int>{30});
}

// Each damaged value is forgotten on its own; the rest still counts.
TEST(WindowPlacementTest, DamagedValuesReadAsNothingRemembered) {
  struct Case {
    const char* text;
    bool hasRect;
    std::vector<int> columns;
  };
  // The rect needs all four values with a plain positive width, so a missing Height, "300x" or
  // Width=0 each drop it. The column list is dropped whole for an empty item, a negative value or
  // an eleven-digit value. "27,67" still reads both columns even though there is no rect.
  const Case cases[] = {
      {"", false, {}},
      {"[Main Window]\nLeft=1\nTop=2\nWidth=300\n", false, {}},
      {"[Main Window]\nLeft=1\nTop=2\nWidth=300x\nHeight=200\n", false, {}},
      {"[Main Window]\nLeft=1\nTop=2\nWidth=0\nHeight=200\n", false, {}},
      {"[Main Window]\nLeft=1\nTop=2\nWidth=300\nHeight=200\nColumns=5,,6\n",
       true,
       {}},
      {"[Main Window]\nColumns=5,-6\n", false, {}},
      {"[Main Window]\nColumns=99999999999\n", false, {}},
      {"[Main Window]\nColumns=27,67\n", false, {27, 67}},
  };
  for (const Case& c : cases) {
    TempTree tree;
    tree.Write("Window.ini", c.text);
    const WindowPlacement read = ReadWindowPlacement(tree.Path("Window.ini"));
    EXPECT_EQ(read.rect.has_value(), c.hasRect) << c.text;
    EXPECT_EQ(read.columnWidths, c.columns) << c.text;
  }
}

// Nothing creates "missing", so the file cannot be written there.
TEST(WindowPlacementTest, AWriteThatCannotLandSaysSo) {
  TempTree tree;
  EXPECT_FALSE(WriteWindowPlacement(tree.Path("missing/Window.ini"),
                                    {.rect = WindowRect{0, 0, 10, 10}}));
}

}  // namespace
}  // namespace ostrel
