#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/archiver.h"

namespace ostrel::testing {
namespace {

using Arguments = std::vector<std::string>;

const std::string kName = "Site(00001);25-12-2009;14-30";

struct CommandCase {
  const char* label;
  std::string archiver;
  std::string format;
  Arguments arguments;
  std::string text;
  std::string workingFolder;
};

// The text keeps the archiver as given (the window's quoted copy or the
// bare stored path); what runs never has the quotes, and a path with a
// blank stays one argument.
TEST(ArchiverCommandTest, TextAndArgumentsOfEachExtractCommand) {
  const std::string archive7z = "/b/" + kName + ".7z";
  const std::string archiveRar = "/b/" + kName + ".rar";
  const CommandCase cases[] = {
      {"7-Zip, quoted",
       "\"/opt/my tools/7zz\"",
       "7-Zip",
       {"/opt/my tools/7zz", "x", "-aoa", archive7z, "-o/my proj/"},
       "\"/opt/my tools/7zz\" x -aoa \"" + archive7z + "\" -o\"/my proj/\"",
       "/b/"},
      {"7-Zip, bare",
       "/usr/bin/7zz",
       "7-Zip",
       {"/usr/bin/7zz", "x", "-aoa", archive7z, "-o/my proj/"},
       "/usr/bin/7zz x -aoa \"" + archive7z + "\" -o\"/my proj/\"",
       "/b/"},
      {"WinRAR, quoted",
       "\"/usr/bin/rar\"",
       "WinRAR",
       {"/usr/bin/rar", "X", "-o+", archiveRar, "/my proj/"},
       "\"/usr/bin/rar\" X -o+ \"" + archiveRar + "\" \"/my proj/\"",
       "/b/"},
      {"WinRAR, bare",
       "/usr/bin/rar",
       "WinRAR",
       {"/usr/bin/rar", "X", "-o+", archiveRar, "/my proj/"},
       "/usr/bin/rar X -o+ \"" + archiveRar + "\" \"/my proj/\"",
       "/b/"},
      // Only one pair of surrounding quotes is the window's; a lone quote
      // is part of the path.
      {"lone quote kept",
       "\"/usr/bin/7zz",
       "7-Zip",
       {"\"/usr/bin/7zz", "x", "-aoa", archive7z, "-o/my proj/"},
       "\"/usr/bin/7zz x -aoa \"" + archive7z + "\" -o\"/my proj/\"",
       "/b/"},
      {"Folders", "/usr/bin/7zz", "Folders", {}, "", ""},
      {"unknown", "/usr/bin/rar", "winrar", {}, "", ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ArchiverCommand command =
        ExtractCommand(kName, "/b/", "/my proj/", c.archiver, c.format);
    EXPECT_EQ(command.arguments, c.arguments);
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.workingFolder, c.workingFolder);
  }
}

// The restore unpacks into a fresh folder of its own: 7-Zip gets -snld20
// there, so links that climb with ".." come back, and the folder without a
// final "/"; RAR's command is its extract command into that folder.
TEST(ArchiverCommandTest, StagingExtractCommandOfEachFormat) {
  const std::string archive7z = "/b/" + kName + ".7z";
  const std::string archiveRar = "/b/" + kName + ".rar";
  const struct {
    const char* label;
    std::string archiver;
    std::string format;
    Arguments arguments;
    std::string text;
    std::string workingFolder;
  } cases[] = {
      {"7-Zip, quoted",
       "\"/opt/my tools/7zz\"",
       "7-Zip",
       {"/opt/my tools/7zz", "x", "-snld20", "-aoa", archive7z,
        "-o/b/.stage x"},
       "\"/opt/my tools/7zz\" x -snld20 -aoa \"" + archive7z +
           "\" -o\"/b/.stage x\"",
       "/b/"},
      {"7-Zip, bare",
       "/usr/bin/7zz",
       "7-Zip",
       {"/usr/bin/7zz", "x", "-snld20", "-aoa", archive7z, "-o/b/.stage x"},
       "/usr/bin/7zz x -snld20 -aoa \"" + archive7z + "\" -o\"/b/.stage x\"",
       "/b/"},
      {"WinRAR, quoted",
       "\"/usr/bin/rar\"",
       "WinRAR",
       {"/usr/bin/rar", "X", "-o+", archiveRar, "/b/.stage x/"},
       "\"/usr/bin/rar\" X -o+ \"" + archiveRar + "\" \"/b/.stage x/\"",
       "/b/"},
      {"Folders", "/usr/bin/7zz", "Folders", {}, "", ""},
      {"unknown", "/usr/bin/7zz", "7z", {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ArchiverCommand command = StagingExtractCommand(
        kName, "/b/", "/b/.stage x", c.archiver, c.format);
    EXPECT_EQ(command.arguments, c.arguments);
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.workingFolder, c.workingFolder);
  }
}

// Only 7-Zip's listing is read; it runs in the backup folder like the
// extract command and names the archive as one argument.
TEST(ArchiverCommandTest, ListCommandOfEachFormat) {
  const std::string archive7z = "/my b/" + kName + ".7z";
  const CommandCase cases[] = {
      {"7-Zip",
       "\"/usr/bin/7zz\"",
       "7-Zip",
       {"/usr/bin/7zz", "l", "-slt", archive7z},
       "\"/usr/bin/7zz\" l -slt \"" + archive7z + "\"",
       "/my b/"},
      {"WinRAR", "/usr/bin/rar", "WinRAR", {}, "", ""},
      {"Folders", "/usr/bin/7zz", "Folders", {}, "", ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ArchiverCommand command =
        ListCommand(kName, "/my b/", c.archiver, c.format);
    EXPECT_EQ(command.arguments, c.arguments);
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.workingFolder, c.workingFolder);
  }
}

// The pack works in the staging folder itself, which must be no link there;
// 7-Zip keeps links as links and prints its percentage for the bar.
TEST(ArchiverCommandTest, PackCommandOfEachFormat) {
  const std::string archive = "/b/.pack x";
  const struct {
    const char* label;
    std::string archiver;
    std::string format;
    Arguments arguments;
    std::string text;
  } cases[] = {
      {"7-Zip",
       "\"/opt/my tools/7zz\"",
       "7-Zip",
       {"/opt/my tools/7zz", "a", "-snl", "-bsp1", archive + ".7z"},
       "\"/opt/my tools/7zz\" a -snl -bsp1 \"" + archive + ".7z\""},
      {"WinRAR",
       "/usr/bin/rar",
       "WinRAR",
       {"/usr/bin/rar", "a", "-r", archive + ".rar"},
       "/usr/bin/rar a -r \"" + archive + ".rar\""},
      {"Folders", "/usr/bin/7zz", "Folders", {}, ""},
      {"unknown", "/usr/bin/7zz", "7-zip", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string ending = c.format == "7-Zip" ? ".7z" : ".rar";
    const ArchiverCommand command =
        PackCommand(c.archiver, c.format, "/b/.stage", archive + ending);
    EXPECT_EQ(command.arguments, c.arguments);
    EXPECT_EQ(command.text, c.text);
    if (!c.arguments.empty()) {
      EXPECT_EQ(command.workingFolder, "/b/.stage");
      EXPECT_TRUE(command.folderNotALink);
    }
  }
}

// Quotes and shell characters inside the folders reach the archiver as they
// are: nothing is ever read by a shell.
TEST(ArchiverCommandTest, ShellCharactersStayInsideTheirArgument) {
  const ArchiverCommand command = ExtractCommand(
      "v;rm -rf ~", "/b\" $(x)/", "/p `y`/", "/usr/bin/7zz", "7-Zip");
  EXPECT_EQ(command.arguments,
            (Arguments{"/usr/bin/7zz", "x", "-aoa", "/b\" $(x)/v;rm -rf ~.7z",
                       "-o/p `y`/"}));
  EXPECT_EQ(command.workingFolder, "/b\" $(x)/");
}

}  // namespace
}  // namespace ostrel::testing
