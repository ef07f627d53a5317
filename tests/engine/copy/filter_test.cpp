/*
 * Checks CFilter, which loads exclusion terms from the head of a file and tells whether a name, or
 * some entry of a folder, matches one. Load is checked for where the head ends, every line end, a
 * leading byte-order mark, paths that cannot be read, and a second file adding its terms.
 * NoTermMatches is checked for extension terms against whole-name terms, and for folding only a to
 * z. ContainsMatch is checked for how deep it looks. ReferenceNoTermMatches restates the matching
 * rule term by term, so one test can compare it with the filter for each term alone and for all
 * terms together.
 */
#include "engine/copy/filter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// Puts terms one per line with no trailing line end, so callers add "\n" before a section line
// themselves.
std::string Joined(const std::vector<std::string>& terms) {
  std::string text;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (i > 0) text += '\n';
    text += terms[i];
  }
  return text;
}

// The matching rule stated plainly, term by term in file order; the engine's
// lookup must always agree with it.
std::string UpperAToZ(std::string_view text) {
  // Only bytes a to z change, by subtracting 32: 'q' (113) becomes 'Q' (81). Every other byte,
  // those above 127 included, stays as it is.
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return upper;
}

bool ReferenceNoTermMatches(const std::vector<std::string>& terms,
                            std::string_view name) {
  const std::string upperName = UpperAToZ(name);
  // The extension runs from the last dot on, dot included: "A.B.TXT" gives ".TXT". A name without
  // a dot keeps the whole name, which no extension term can equal, since those start with a dot.
  const std::size_t dot = upperName.rfind('.');
  const std::string ext =
      dot == std::string::npos ? upperName : upperName.substr(dot);
  for (const std::string& raw : terms) {
    const std::string term = UpperAToZ(raw);
    // An extension term starts with a dot and holds no other dot. ".txt" and "." are extension
    // terms. ".tar.gz" and ".." are not, and must equal the whole name.
    const bool extensionTerm = !term.empty() && term[0] == '.' &&
                               term.find('.', 1) == std::string::npos;
    // The first term that matches decides the answer.
    if (extensionTerm ? term == ext : term == upperName) return false;
  }
  return true;
}

// --- Load -------------------------------------------------------------------

TEST(FilterLoad, TakesEveryLineBeforeTheFirstLineOpeningWithABracket) {
  struct Case {
    const char* content;
    std::vector<std::string> terms;
  };
  // The head ends at the first line that starts with '['. An empty file, or one that opens with a
  // section, still yields one empty term.
  const Case cases[] = {
      {"", {""}},
      {"[Report]\nType=1\n", {""}},
      {"\n[Report]\nType=1\n", {""}},
      {".obj\nDebug\n[Report]\nType=1\n", {".obj", "Debug"}},
      {".obj\nDebug\n[Report]\nType=1\n[More]\nx\n", {".obj", "Debug"}},
      // No section at all: every line is a term, up to the end.
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\n\nb\n[R]\n", {"a", "", "b"}},
      // Every kind of line end, mixed too.
      {"a\r\nb\r\n[R]\r\nType=1\r\n", {"a", "b"}},
      {"a\rb\r[R]\r", {"a", "b"}},
      {"a\n\r\nb\r\rc", {"a", "", "b", "", "c"}},
      // Only a bracket in the very first place ends the head.
      {" [x\n\t[y\nz[\n[R]\n", {" [x", "\t[y", "z["}},
      // A byte-order mark is no part of the first line.
      {"\xEF\xBB\xBF[Report]\nType=1\n", {""}},
      {"\xEF\xBB\xBF.obj\n[Report]\n", {".obj"}},
  };
  for (const Case& c : cases) {
    TempTree tree;
    tree.Write("Exclusions.ini", c.content);
    CFilter filter;
    ASSERT_TRUE(filter.Load(tree.Path("Exclusions.ini"))) << c.content;
    EXPECT_EQ(filter.Terms(), c.terms) << c.content;
    EXPECT_EQ(filter.TermCount(), static_cast<int>(c.terms.size()))
        << c.content;
  }
}

TEST(FilterLoad, AFileThatCannotBeReadLeavesNoTerms) {
  TempTree tree("folder/\nfile=x");
  // A missing file, a folder and a path under a file all fail to load and leave no terms, so every
  // name passes.
  for (const char* relative : {"missing", "folder", "file/below"}) {
    CFilter filter;
    EXPECT_FALSE(filter.Load(tree.Path(relative))) << relative;
    EXPECT_TRUE(filter.Terms().empty()) << relative;
    EXPECT_EQ(filter.TermCount(), 0) << relative;
    EXPECT_TRUE(filter.NoTermMatches("file")) << relative;
  }
}

TEST(FilterLoad, ASecondFileAddsItsTerms) {
  TempTree tree;
  tree.Write("one", ".obj\n[R]\n");
  tree.Write("two", "Debug");
  CFilter filter;
  ASSERT_TRUE(filter.Load(tree.Path("one")));
  ASSERT_TRUE(filter.Load(tree.Path("two")));
  EXPECT_EQ(filter.Terms(), (std::vector<std::string>{".obj", "Debug"}));
  EXPECT_EQ(filter.TermCount(), 2);
  // ".obj" from the first file and "Debug" from the second both match, the latter regardless of
  // case.
  EXPECT_FALSE(filter.NoTermMatches("a.obj"));
  EXPECT_FALSE(filter.NoTermMatches("debug"));
}

// --- NoTermMatches ----------------------------------------------------------

TEST(FilterMatch, WithoutTermsNothingMatches) {
  const CFilter filter;
  for (const char* name : {"", ".", "a.txt", "README"})
    EXPECT_TRUE(filter.NoTermMatches(name)) << name;
}

TEST(FilterMatch, ExtensionAndWholeNameTerms) {
  struct Case {
    const char* term;
    const char* name;
    bool matches;
  };
  // An empty term matches no name, not even an empty one.
  const Case cases[] = {
      {".txt", "readme.TXT", true},
      {".txt", "a.b.txt", true},
      {".txt", "txt", false},
      {".txt", "a.txt.bak", false},
      {".txt", ".txt", true},
      {".txt", "a.txtx", false},
      {"txt", "txt", true},
      {"txt", "notes.txt", false},
      {"Dialog", "dialog", true},
      {"Dialog", "Dialog.h", false},
      {"readme", "README", true},
      {"readme", "ReadMe", true},
      {".tar.gz", ".tar.gz", true},
      {".tar.gz", "x.tar.gz", false},
      {".tar.gz", ".TAR.GZ", true},
      {".", "name.", true},
      {".", "name", false},
      {".", ".", true},
      {"", "", false},
      {"", "a", false},
      {"a.", "a.", true},
      {"a.", "b.", false},
      // Only a to z fold; neighbours of the letters and other bytes must be
      // equal as they stand.
      {"x{", "X[", false},
      {"{x}", "{X}", true},
      {"@", "`", false},
      {"\xC3\xA4.txt", "\xC3\x84.txt", false},
      {"\xC3\xA4.txt", "\xC3\xA4.TXT", true},
      {"\xE4", "\xC4", false},
      {".\xE4", "a.\xE4", true},
  };
  for (const Case& c : cases) {
    TempTree tree;
    tree.Write("Exclusions.ini", std::string(c.term) + "\n[Report]\n");
    CFilter filter;
    ASSERT_TRUE(filter.Load(tree.Path("Exclusions.ini")));
    EXPECT_EQ(!filter.NoTermMatches(c.name), c.matches)
        << "term '" << c.term << "', name '" << c.name << "'";
  }
}

TEST(FilterMatch, LookupAgreesWithTheTermByTermRule) {
  const std::vector<std::string> allTerms = {
      ".txt", ".",      ".tar.gz", "readme", "txt",     "a.b.txt",
      "",     "README", ".GZ",     "Dialog", ".\xE4",   "\xC3\xA4",
      "..",   ".a.",    "x.",      ".Txt",   "{dialog}"};
  // Names of entries, so never empty.
  const std::vector<std::string> names = {
      "a",        ".",         "..",       "txt",       "a.txt",    "readme",
      "README",   "ReadMe.md", "a.b.txt",  "a.txt.bak", ".tar.gz",  "b.tar.gz",
      "x.gz",     "x.",        "X.",       "dialog",    "DIALOG.h", "{DIALOG}",
      "[DIALOG]", "\xC3\xA4",  "\xC3\x84", "f.\xE4",    "f.\xC4",   ".txt",
      "..txt",    "a.",        "noext",    "TXT",       "a..",      ".a."};
  // Each term alone, then all of them together.
  std::vector<std::vector<std::string>> termSets;
  // Each term is tried alone, then all together. Names are never empty, because the reference
  // would match an empty term to an empty name where the filter does not.
  for (const std::string& term : allTerms) termSets.push_back({term});
  termSets.push_back(allTerms);
  for (const auto& terms : termSets) {
    TempTree tree;
    tree.Write("Exclusions.ini", Joined(terms) + "\n[Report]\nType=1\n");
    CFilter filter;
    ASSERT_TRUE(filter.Load(tree.Path("Exclusions.ini")));
    for (const std::string& name : names) {
      EXPECT_EQ(filter.NoTermMatches(name), ReferenceNoTermMatches(terms, name))
          << "terms '" << Joined(terms) << "', name '" << name << "'";
    }
  }
}

// --- ContainsMatch ----------------------------------------------------------

TEST(FilterContainsMatch, LooksOneLevelDownAndIntoFoldersOnlyWhenAsked) {
  struct Case {
    const char* tree;  // below "top/"; the term is "Dialog"
    bool descend;
    bool expected;
  };
  // Only the folder's own entries, and with descend the entries of its subfolders, are compared by
  // name.
  const Case cases[] = {
      {"top/dialog=1", false, true},
      {"top/dialog=1", true, true},
      {"top/DIALOG/", false, false},
      {"top/DIALOG/", true, true},
      {"top/other=1\ntop/sub/", true, false},
      {"top/", true, false},
      // Two levels down is not seen.
      {"top/sub/dialog=1", true, false},
      {"top/sub/Dialog/", true, false},
      // A link is tested by its own name, like a file, and never entered.
      {"elsewhere/\ntop/dialog -> ../elsewhere", false, true},
      {"elsewhere/dialog=1\ntop/link -> ../elsewhere", true, false},
      {"top/dialog -> nowhere", false, true},
  };
  for (const Case& c : cases) {
    TempTree tree(c.tree);
    tree.Write("Exclusions.ini", "Dialog\n[Report]\n");
    CFilter filter;
    ASSERT_TRUE(filter.Load(tree.Path("Exclusions.ini")));
    EXPECT_EQ(filter.ContainsMatch(tree.Path("top"), c.descend), c.expected)
        << c.tree << (c.descend ? " (descend)" : "");
  }
}

TEST(FilterContainsMatch, AFolderThatCannotBeListedHoldsNoMatch) {
  // The term is "file", so a ContainsMatch that listed the given path's parent would find a match;
  // false shows the path itself was used.
  TempTree tree("file=1\nExclusions.ini=file\n");
  CFilter filter;
  ASSERT_TRUE(filter.Load(tree.Path("Exclusions.ini")));
  EXPECT_FALSE(filter.ContainsMatch(tree.Path("missing"), true));
  EXPECT_FALSE(filter.ContainsMatch(tree.Path("file"), true));
}

}  // namespace
}  // namespace ostrel
