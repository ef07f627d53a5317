// A fresh temporary folder for one test, removed with everything in it when
// the test ends, and file trees made in it from a compact description:
//
//   "src/"                 a folder (parents are made as needed)
//   "src/a.txt=hello"      a file with that content ("src/b.txt" alone: empty)
//   "src/ln -> a.txt"      a symbolic link with that target
//
// one entry per line. Describe() gives a tree back in the same form, sorted,
// every line ended by a line break, so a test compares whole trees in one
// assertion. In file contents, "\n", "\r" and "\\" stand for a line feed, a
// carriage return and a backslash.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::testing {

class TempTree {
 public:
  TempTree();
  explicit TempTree(std::string_view description);
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return m_strRoot; }
  // Root() + "/" + relative.
  std::string Path(std::string_view relative) const;

  // Makes the described entries below Root().
  void Make(std::string_view description) const;
  // The tree below Root() + "/" + relative (all of it when empty).
  std::string Describe(std::string_view relative = {}) const;

  std::string Read(std::string_view relative) const;
  void Write(std::string_view relative, std::string_view content) const;

 private:
  std::string m_strRoot;
};

}  // namespace ostrel::testing
