/*
 * Checks the in-memory profile text with tables of cases. Each ReadCase parses a text and looks up
 * one value, both through ProfileText::Get and through a ProfileTextReader built from the parsed
 * text, and the two must agree. Each EditCase parses a text, applies one Set or delete, then
 * compares Serialize() and Changed() with the expected text. Refused cases check that IsWritable
 * and Set reject the same input and leave the text unchanged. Round trips check that a written
 * value reads the same before and after Serialize and Parse.
 */
#include "platform/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrel::platform {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  // nullopt means that no such key exists, which is distinct from a key with an empty value.
  std::optional<std::string> expected;
};

TEST(ProfileTextRead, FindsValuesAsTheFilesAreWritten) {
  // Together the cases set the rules. Only ASCII letters compare regardless of case. Blanks are
  // trimmed from both the line and the query. One surrounding pair of quotes is dropped. A key
  // ends at the first "=", and a header name ends at the last "]", or at the end of the line. The
  // first of duplicate keys or sections wins, and a later duplicate section is ignored, not
  // merged. Lines before the first header belong to no section. LF, CR and CRLF all end lines, and
  // a leading byte-order mark is dropped.
  const std::vector<ReadCase> cases = {
      {"case of names ignored", "[Project]\nName=x\n", "PROJECT", "name", "x"},
      {"only ASCII case folded", "[\xC3\x89t\xC3\xA9]\nk=1\n",
       "\xC3\xA9t\xC3\xA9", "k", std::nullopt},
      {"blanks trimmed", "  [ Sec ]  \n\t Key \t=  value  \n", "Sec", "Key",
       "value"},
      {"query trimmed too", "[Sec]\nKey=v\n", " Sec ", " Key ", "v"},
      {"quotes removed", "[S]\nk=\"  v  \"\n", "S", "k", "  v  "},
      {"one pair of quotes only", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
      {"lone quote kept", "[S]\nk=\"v\n", "S", "k", "\"v"},
      {"empty value", "[S]\nk=\n", "S", "k", ""},
      {"blank value", "[S]\nk=   \n", "S", "k", ""},
      {"value holds =", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"key ends at first =", "[S]\na=b=c\n", "S", "a", "b=c"},
      {"line without = is no key", "[S]\nk\n", "S", "k", std::nullopt},
      {"absent key", "[S]\nk=1\n", "S", "j", std::nullopt},
      {"absent section", "[S]\nk=1\n", "T", "k", std::nullopt},
      {"empty file", "", "S", "k", std::nullopt},
      {"head line is no key", "k=1\n[S]\n", "S", "k", std::nullopt},
      {"name up to the last ]", "[a]b]\nk=1\n", "a]b", "k", "1"},
      {"text after ] ignored", "[a] note\nk=1\n", "a", "k", "1"},
      {"header without ]", "[open\nk=1\n", "open", "k", "1"},
      {"indented header", "   [S]\nk=1\n", "S", "k", "1"},
      {"key of the next section not ours", "[A]\n[B]\nk=1\n", "A", "k",
       std::nullopt},
      {"first duplicate key", "[S]\nk=1\nK=2\n", "S", "k", "1"},
      {"first duplicate section only", "[S]\nk=1\n[s]\nj=2\n", "S", "j",
       std::nullopt},
      {"duplicate after others", "[S]\nk=1\n[T]\nj=3\n[ s ]\nj=2\n", "S", "j",
       std::nullopt},
      {"section between duplicates", "[S]\nk=1\n[T]\nj=3\n[s]\nj=2\n", "T", "j",
       "3"},
      {"last of many sections", "[A]\nk=1\n[B]\nk=2\n[C]\nk=3\n", "c", "K",
       "3"},
      {"empty section name", "[]\nk=1\n", "", "k", "1"},
      {"CRLF", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2"},
      {"CRLF value has no CR", "[S]\r\nk=1\r\n", "S", "k", "1"},
      {"lone CR", "[S]\rk=1\rj=2", "S", "j", "2"},
      {"CR CR LF is two line ends", "[S]\r\r\nk=1\r\n", "S", "k", "1"},
      {"byte-order mark dropped", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "1"},
      {"no line end at the end", "[S]\nk=1", "S", "k", "1"},
      {"NUL inside a value", "[S]\nk=a\0b\n"s, "S", "k", "a\0b"s},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ProfileText::Parse(c.text).Get(c.section, c.key), c.expected)
        << c.name;
    // The reader finds its sections once, up front: it must agree with the
    // text on every rule above.
    EXPECT_EQ(
        ProfileTextReader(ProfileText::Parse(c.text)).Get(c.section, c.key),
        c.expected)
        << c.name << " (reader)";
  }
}

enum class Op { Set, DeleteKey, DeleteSection };

struct EditCase {
  const char* name;
  std::string before;
  Op op;
  std::string section;
  std::string key;
  std::string value;
  std::string after;  // the serialization; `before` when nothing changes
};

// Only Set returns a result, and it must succeed for every edit case. The delete results are not
// checked.
void Apply(ProfileText& text, const EditCase& c) {
  switch (c.op) {
    case Op::Set:
      EXPECT_TRUE(text.Set(c.section, c.key, c.value)) << c.name;
      break;
    case Op::DeleteKey:
      text.DeleteKey(c.section, c.key);
      break;
    case Op::DeleteSection:
      text.DeleteSection(c.section);
      break;
  }
}

void CheckEdits(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    ProfileText text = ProfileText::Parse(c.before);
    Apply(text, c);
    EXPECT_EQ(text.Serialize(), c.after) << c.name;
    // Changed() must be true exactly when the serialized text differs. A no-op, such as an
    // unchanged value or an absent key, must report no change.
    EXPECT_EQ(text.Changed(), c.after != c.before) << c.name;
  }
}

TEST(ProfileTextWrite, ReplacesInPlaceKeepingTheFilesSpelling) {
  // A replaced line is written as key=value. It keeps the key's stored spelling but loses the
  // blanks and quotes around it. A value that would read back the same as the existing line leaves
  // that line as it stood.
  CheckEdits({
      {"other lines untouched", "[Sec]\nKey=old\nOther=1\n", Op::Set, "SEC",
       "KEY", "new", "[Sec]\nKey=new\nOther=1\n"},
      {"blanks around = dropped", "[S]\n  Key = old  \n", Op::Set, "s", "key",
       "new", "[S]\nKey=new\n"},
      {"quoted value replaced", "[S]\nk=\"old\"\n", Op::Set, "S", "k", "new",
       "[S]\nk=new\n"},
      {"empty value", "[S]\nk=1\n", Op::Set, "S", "k", "", "[S]\nk=\n"},
      {"unchanged value", "[S]\n k = \"v\" \n", Op::Set, "s", "K", "v",
       "[S]\n k = \"v\" \n"},
      {"unchanged value that reads trimmed", "[S]\nk= v\n", Op::Set, "S", "k",
       " v", "[S]\nk= v\n"},
      {"first duplicate key", "[S]\nk=1\nk=2\n", Op::Set, "S", "k", "9",
       "[S]\nk=9\nk=2\n"},
      {"first duplicate section", "[S]\nk=1\n[S]\nk=3\n", Op::Set, "S", "k",
       "9", "[S]\nk=9\n[S]\nk=3\n"},
      {"missing last line end kept", "[S]\nk=1", Op::Set, "S", "k", "2",
       "[S]\nk=2"},
  });
}

TEST(ProfileTextWrite, AddsANewKeyAtTheEndOfItsSection) {
  // A new key goes after the last non-blank line of its section, so blank lines before the next
  // header stay where they are. A "; note" line counts as non-blank.
  CheckEdits({
      {"before the next header", "[A]\nx=1\n[B]\ny=2\n", Op::Set, "A", "z", "3",
       "[A]\nx=1\nz=3\n[B]\ny=2\n"},
      {"blank lines stay before the next header", "[A]\nx=1\n\n\n[B]\n",
       Op::Set, "A", "z", "3", "[A]\nx=1\nz=3\n\n\n[B]\n"},
      {"after the last non-blank line", "[A]\nx=1\n; note\n \n[B]\n", Op::Set,
       "A", "z", "3", "[A]\nx=1\n; note\nz=3\n \n[B]\n"},
      {"into a bare header", "[A]\n[B]\n", Op::Set, "A", "k", "v",
       "[A]\nk=v\n[B]\n"},
      {"last section gets a line end", "[A]\nx=1", Op::Set, "A", "k", "v",
       "[A]\nx=1\nk=v\n"},
      {"last section, blank lines after it", "[A]\nx=1\n\n", Op::Set, "A", "k",
       "v", "[A]\nx=1\nk=v\n\n"},
      {"key name trimmed", "[A]\n", Op::Set, "A", " k ", "v", "[A]\nk=v\n"},
      {"a key of the same name in a later section is another key",
       "[A]\n[B]\nk=1\n", Op::Set, "A", "k", "2", "[A]\nk=2\n[B]\nk=1\n"},
  });
}

TEST(ProfileTextWrite, AddsANewSectionAtTheEndOfTheFile) {
  // A new section goes at the end, after a line end is added if one is missing. A CRLF file is
  // written back with LF throughout, and a leading byte-order mark is not kept.
  CheckEdits({
      {"after the last line", "[A]\nx=1\n", Op::Set, "B", "k", "v",
       "[A]\nx=1\n[B]\nk=v\n"},
      {"line end added first", "[A]\nx=1", Op::Set, "B", "k", "v",
       "[A]\nx=1\n[B]\nk=v\n"},
      {"no blank line added, none removed", "[A]\n\n", Op::Set, "B", "k", "v",
       "[A]\n\n[B]\nk=v\n"},
      {"empty file", "", Op::Set, "B", "k", "v", "[B]\nk=v\n"},
      {"names trimmed", "", Op::Set, " B ", "k", "v", "[B]\nk=v\n"},
      {"name holding ]", "", Op::Set, "a]b", "k", "v", "[a]b]\nk=v\n"},
      {"CRLF file is written with LF", "[A]\r\nx=1\r\n", Op::Set, "B", "k", "v",
       "[A]\nx=1\n[B]\nk=v\n"},
      {"byte-order mark dropped", "\xEF\xBB\xBF[A]\n", Op::Set, "A", "k", "v",
       "[A]\nk=v\n"},
  });
}

TEST(ProfileTextDelete, RemovesKeysAndSectionsOnly) {
  // Deleting a section removes its header and every line up to the next header, including blank
  // and comment lines. Deleting the last key leaves the bare header.
  CheckEdits({
      {"key line removed", "[S]\na=1\nb=2\n", Op::DeleteKey, "s", "A", "",
       "[S]\nb=2\n"},
      {"last key leaves the bare header", "[S]\na=1\n[T]\n", Op::DeleteKey, "S",
       "a", "", "[S]\n[T]\n"},
      {"last line keeps the line end before it", "[S]\na=1\nb=2", Op::DeleteKey,
       "S", "b", "", "[S]\na=1\n"},
      {"first duplicate key", "[S]\na=1\na=2\n", Op::DeleteKey, "S", "a", "",
       "[S]\na=2\n"},
      {"absent key", "[S]\na=1\n", Op::DeleteKey, "S", "b", "", "[S]\na=1\n"},
      {"key of absent section", "[S]\na=1\n", Op::DeleteKey, "T", "a", "",
       "[S]\na=1\n"},
      {"section with all its lines", "[A]\na=1\n\n; c\n[B]\nb=2\n",
       Op::DeleteSection, "a", "", "", "[B]\nb=2\n"},
      {"last section", "[A]\na=1\n[B]\nb=2", Op::DeleteSection, "B", "", "",
       "[A]\na=1\n"},
      {"only section", "[A]\na=1\n", Op::DeleteSection, "A", "", "", ""},
      {"first duplicate section", "[A]\na=1\n[B]\n[A]\na=2\n",
       Op::DeleteSection, "A", "", "", "[B]\n[A]\na=2\n"},
      {"absent section", "[A]\na=1\n", Op::DeleteSection, "B", "", "",
       "[A]\na=1\n"},
  });
}

// The filter lines of Exclusions.ini stand before its first header.
TEST(ProfileTextHeadLines, SurviveEveryWriteAndDeletion) {
  // The head holds k=1 before any header, so it shows that such a line belongs to no section: Set
  // adds a new k, and DeleteKey leaves the head alone.
  const std::string head = ".obj\nDebug\n*.ncb\nk=1\n";
  CheckEdits({
      {"new key", head + "[Exclusions]\nx=1\n", Op::Set, "Exclusions", "k", "2",
       head + "[Exclusions]\nx=1\nk=2\n"},
      {"replaced key", head + "[Exclusions]\nk=1\n", Op::Set, "Exclusions", "k",
       "2", head + "[Exclusions]\nk=2\n"},
      {"new section", head, Op::Set, "Exclusions", "k", "2",
       head + "[Exclusions]\nk=2\n"},
      {"new section after a head without line end", ".obj\nDebug", Op::Set,
       "Exclusions", "k", "2", ".obj\nDebug\n[Exclusions]\nk=2\n"},
      {"deleted key", head + "[Exclusions]\nk=1\n", Op::DeleteKey, "Exclusions",
       "k", "", head + "[Exclusions]\n"},
      {"deleted section", head + "[Exclusions]\nk=1\n", Op::DeleteSection,
       "Exclusions", "", "", head},
      {"head key is not deleted", head + "[Exclusions]\n", Op::DeleteKey,
       "Exclusions", "k", "", head + "[Exclusions]\n"},
  });
}

struct Refused {
  const char* name;
  std::string section;
  std::string key;
  std::string value;
};

TEST(ProfileTextWrite, RefusesTextThatWouldAddLinesOrNotReadBack) {
  // A write is refused if CR, LF or NUL appear anywhere. It is also refused for a key holding "="
  // or starting with "[" after blanks, and for an empty or blank key or section.
  const std::vector<Refused> refused = {
      {"LF in value", "S", "k", "a\nb"},
      {"CR in value", "S", "k", "a\rb"},
      {"NUL in value", "S", "k", "a\0b"s},
      {"value holding a header", "S", "k", "x\n[T]\ny=1"},
      {"LF in key", "S", "k\nj", "v"},
      {"CR in section", "S\rT", "k", "v"},
      {"LF in section", "S\n", "k", "v"},
      {"NUL in section", "S\0"s, "k", "v"},
      {"key holding =", "S", "a=b", "v"},
      {"key opening a header", "S", "[k", "v"},
      {"key opening a header after blanks", "S", "  [k", "v"},
      {"empty key", "S", "", "v"},
      {"blank key", "S", " \t", "v"},
      {"empty section", "", "k", "v"},
      {"blank section", "  ", "k", "v"},
  };
  const std::string before = "head\n[S]\nk=1\n";
  for (const Refused& r : refused) {
    EXPECT_FALSE(ProfileText::IsWritable(r.section, r.key, r.value)) << r.name;
    ProfileText text = ProfileText::Parse(before);
    EXPECT_FALSE(text.Set(r.section, r.key, r.value)) << r.name;
    // A refused Set must leave the text unchanged and unmarked, so no later write follows.
    EXPECT_FALSE(text.Changed()) << r.name;
    EXPECT_EQ(text.Serialize(), before) << r.name;
  }
}

// Values with blanks or quotes around them are accepted although they read
// back trimmed: that is how these files have always behaved.
TEST(ProfileTextWrite, WrittenValuesReadBackThroughTheText) {
  struct RoundTrip {
    std::string section, key, value, read;
  };
  const std::string unicode =
      "\xC3\xBCnic\xC3\xB8"
      "de \xE2\x82\xAC";
  // Section names holding "]" or starting with "[" read back. A value starting with "[" comes
  // after "k=", so it is no header. Padded and quoted values come back trimmed and unquoted.
  const std::vector<RoundTrip> cases = {
      {"S", "k", "plain", "plain"},
      {"S", "k", "", ""},
      {"S", "k", "a=b", "a=b"},
      {"S", "k", "inner  blanks", "inner  blanks"},
      {"S", "k", "/home/me/Projects/Ostrel", "/home/me/Projects/Ostrel"},
      {"S", "k", unicode, unicode},
      {"a]b", "k", "v", "v"},
      {"[S", "k", "v", "v"},
      {"S", "key with]bracket", "v", "v"},
      {"S", "k", "[not a header]", "[not a header]"},
      {"S", "k", "  padded  ", "padded"},
      {"S", "k", "\"quoted\"", "quoted"},
  };
  for (const RoundTrip& c : cases) {
    // The head line and [Other] stay in the text, so each case also shows that Set leaves other
    // content readable.
    ProfileText text = ProfileText::Parse("head\n[Other]\nk=0\n");
    ASSERT_TRUE(text.Set(c.section, c.key, c.value)) << c.value;
    EXPECT_EQ(text.Get(c.section, c.key), c.read) << c.value;
    const ProfileText again = ProfileText::Parse(text.Serialize());
    EXPECT_EQ(again.Get(c.section, c.key), c.read) << c.value;
    EXPECT_EQ(again.Get("Other", "k"), "0") << c.value;
  }
}

// A line that opens with a byte-order mark is no header; when it becomes the
// first line, the text must not read back differently.
TEST(ProfileTextSerialize, ALeadingByteOrderMarkLineReadsBackAsItStands) {
  ProfileText text = ProfileText::Parse("[A]\n\xEF\xBB\xBF[S]\nk=v\n");
  text.DeleteSection("A");
  // In the text as parsed, the marked line is no header, so S/k is not found.
  ASSERT_EQ(text.Get("S", "k"), std::nullopt);
  const std::string written = text.Serialize();
  // Parse drops a byte-order mark at the very start of a text. If Serialize wrote the line first
  // as it stands, it would read back as a header, and S/k would appear.
  EXPECT_EQ(ProfileText::Parse(written).Get("S", "k"), std::nullopt);
  // Parsing the written text and serializing it again must give the same bytes.
  EXPECT_EQ(ProfileText::Parse(written).Serialize(), written);
}

}  // namespace
}  // namespace ostrel::platform
