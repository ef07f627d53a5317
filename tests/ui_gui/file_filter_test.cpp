/*
 * Tests two file-dialog helpers: WildcardFromFilter drops only a stored filter's closing double
 * bar, and WithDefaultExtension adds an extension, given with or without its dot, only when the
 * last path part has none.
 */
#include "ui/file_filter.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(FileFilter, StoredFiltersLoseOnlyTheirClosingBars) {
  EXPECT_EQ(WildcardFromFilter("Informations files (*.ini)|*.ini||"),
            "Informations files (*.ini)|*.ini");
  EXPECT_EQ(WildcardFromFilter("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
            "A (*.a)|*.a|B (*.b;*.c)|*.b;*.c");
  // A filter without closing bars, and an empty one, come back unchanged.
  EXPECT_EQ(WildcardFromFilter("All|*"), "All|*");
  EXPECT_EQ(WildcardFromFilter(""), "");
}

TEST(FileFilter, DefaultExtensionOnlyForNamesWithoutOne) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"/home/a/list", "ini", "/home/a/list.ini"},
      {"/home/a/list", ".ini", "/home/a/list.ini"},
      {"/home/a/list.txt", "ini", "/home/a/list.txt"},
      {"/home/a.d/list", "ini", "/home/a.d/list.ini"},
      {"/home/a/.hidden", "ini", "/home/a/.hidden.ini"},
      {"/home/a/list", "", "/home/a/list"},
  };
  // A dot in a folder name or a leading dot, as in .hidden, is not an extension, so both paths
  // gain .ini.
  for (const Case& c : cases) {
    EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.expected)
        << c.path << " + " << c.extension;
  }
}

}  // namespace
}  // namespace ostrel
