#include "commands/exclusion_dialog_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "engine/copy/filter.h"
#include "projects/project_settings.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

// A control reference only compared, never dereferenced.
WindowRef Field() { return reinterpret_cast<WindowRef>(std::uintptr_t{0x34}); }

// The error `run` throws, or nothing.
template <typename Run>
std::optional<CExcp> Thrown(Run run) {
  try {
    run();
  } catch (const CExcp& e) {
    return e;
  }
  return std::nullopt;
}

constexpr int kDebug = 0, kIdb = 1, kOld = 2, kUpgrade = 3, kExe = 4, kDll = 5;
constexpr char kDebugClick[] =
    ".suo\nvcproj.\n.pdb\n.idb\n.obj\n.dep\n.res\n.manifest\n.pch\n.pdb\n"
    ".ilk\nBuildLog.htm";
constexpr char kDebugLoaded[] =
    ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n"
    ".ilk\nBuildLog.htm";

// The number edit: what is left of the text and the error it raised.
TEST(ExclusionNumberCheckTest, LeavesDigitsAndNamesTheRefusedCharacter) {
  struct Case {
    const char* typed;
    const char* left;
    int error;  // -1: none
    const char* title;
  };
  const Case cases[] = {
      {"", "", -1, ""},
      {"0", "", -1, ""},  // a lone zero means no limit: the edit empties
      {"05", "5", -1, ""},
      {"00", "0", -1, ""},  // only one zero goes per change
      {"12", "12", -1, ""},
      {"10", "10", -1, ""},
      {"12a", "12", 18, "Unacceptable Character ' a '"},
      {"a", "", 18, "Unacceptable Character ' a '"},
      {"1-", "1", 18, "Unacceptable Character ' - '"},
      {"1 2", "12", 18, "Unacceptable Character '   '"},
      {"0x", "", 18, "Unacceptable Character ' x '"},
      // Only the first refused character goes; the next change finds the
      // other.
      {"1ab", "1b", 18, "Unacceptable Character ' a '"},
      // A letter of several bytes goes whole.
      {"1\xC3\xA9"
       "2",
       "12", 18, "Unacceptable Character ' \xC3\xA9 '"},
      {"\xE2\x82\xAC", "", 18, "Unacceptable Character ' \xE2\x82\xAC '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string text = c.typed;
    const std::optional<CExcp> e =
        Thrown([&] { CheckMaxBackups(text, Field()); });
    EXPECT_EQ(text, c.left);
    EXPECT_EQ(e ? ErrorNumber(e->m_nError) : -1, c.error);
    if (e) {
      EXPECT_EQ(e->m_strCaption, c.title);
      EXPECT_EQ(e->m_pControl, Field());
    }
  }
}

// The filter: the refused characters first, then the bars, in that order.
TEST(ExclusionFilterCheckTest, FirstBrokenRuleWins) {
  struct Case {
    const char* filter;
    int error;  // -1: accepted
    const char* title;
  };
  const Case cases[] = {
      {"", -1, ""},
      {".txt|Dialog|.dat", -1, ""},
      {"a:b;c d|e-f_g", -1, ""},  // colon, semicolon and spaces are fine
      {"|.txt", 14, ""},
      {"|", 14, ""},
      {".txt|", 15, ""},
      {"a||b", 16, ""},
      {"x||.txt", 16, ""},  // a first item of a single character
      {".a|b||c", 16, ""},
      {"a\\b", 17, "Unacceptable Character ' \\ '"},
      {"a/b", 17, "Unacceptable Character ' / '"},
      {"*.txt", 17, "Unacceptable Character ' * '"},
      {"a?", 17, "Unacceptable Character ' ? '"},
      {"<a>", 17, "Unacceptable Character ' < '"},
      {"a>", 17, "Unacceptable Character ' > '"},
      {"\"a\"", 17, "Unacceptable Character ' \" '"},
      // The character check runs before the bar checks, and names the
      // first refused character.
      {"|a?b*", 17, "Unacceptable Character ' ? '"},
      {"|a||b|", 14, ""},
      {"a||b|", 15, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    const std::optional<CExcp> e =
        Thrown([&] { CheckFilter(c.filter, Field()); });
    EXPECT_EQ(e ? ErrorNumber(e->m_nError) : -1, c.error);
    if (e) {
      EXPECT_EQ(e->m_strCaption, c.title);
      EXPECT_EQ(e->m_pControl, Field());
    }
  }
}

TEST(ExclusionPresetsTest, ClickTogglesAndCollectsInKeyOrder) {
  const auto& presets = ExclusionPresets();
  const char* keys[] = {"Debug", "IDB", "OLD", "Upgrade", "EXE", "DLL"};
  const int ids[] = {1030, 1031, 1035, 1036, 1032, 1033};
  for (int i = 0; i < kPresetCount; ++i) {
    EXPECT_STREQ(presets[i].key, keys[i]);
    EXPECT_EQ(presets[i].controlId, ids[i]);
  }
  EXPECT_STREQ(presets[kDebug].clickText, kDebugClick);
  EXPECT_STREQ(presets[kDebug].loadedText, kDebugLoaded);

  PresetTexts texts;
  TogglePreset(texts, kDll);
  TogglePreset(texts, kUpgrade);
  TogglePreset(texts, kDebug);
  EXPECT_EQ(CollectPresets(texts), std::string(kDebugClick) +
                                       "\n_UpgradeReport_Files\nUpgradeLog."
                                       "XML\n.dll");
  // A loaded text is emptied by a click, and the next click gives the click
  // text, not the loaded one.
  texts[kDebug] = kDebugLoaded;
  TogglePreset(texts, kDebug);
  EXPECT_EQ(texts[kDebug], "");
  TogglePreset(texts, kDebug);
  EXPECT_EQ(texts[kDebug], kDebugClick);
  EXPECT_EQ(CollectPresets(PresetTexts{}), "");
}

// The Linux page's boxes are told apart from every other control of the
// dialog by their ids, and store under keys of their own; a click gives the
// same text a stored "1" gives back.
TEST(ExclusionPresetsTest, LinuxPageHasItsOwnBoxesAndKeys) {
  const auto& linux = LinuxExclusionPresets();
  const char* keys[] = {"Objects", "Build", "Rust", "Python", "Node", "Caches"};
  std::set<int> ids = {1102, 1103, 1037, 1100, 1128, 1105, 1034, 1106, 1107};
  for (const ExclusionPreset& preset : ExclusionPresets())
    EXPECT_TRUE(ids.insert(preset.controlId).second) << preset.controlId;
  for (int i = 0; i < kLinuxPresetCount; ++i) {
    SCOPED_TRACE(linux[i].label);
    EXPECT_STREQ(linux[i].key, keys[i]);
    EXPECT_TRUE(ids.insert(linux[i].controlId).second);
    EXPECT_STREQ(linux[i].clickText, linux[i].loadedText);
    EXPECT_STRNE(linux[i].tip, "");
  }

  LinuxPresetTexts texts;
  TogglePreset(texts[5], linux[5]);
  TogglePreset(texts[2], linux[2]);
  EXPECT_EQ(CollectPresets(texts), "target\n.cache\n.clangd\n.ccache\n.swp");
  TogglePreset(texts[2], linux[2]);
  EXPECT_EQ(CollectPresets(texts), ".cache\n.clangd\n.ccache\n.swp");
}

// Every Linux term reaches the backup's filter as it stands (none refused
// as typed text would be, none dropped from the head), and catches what a
// developer means by it, no more.
TEST(ExclusionPresetsTest, LinuxTermsWorkInTheBackupFilter) {
  TempTree tree;
  tree.Make("bak/");
  const std::string backup = tree.Path("bak") + "/";
  ExclusionDialogValues values;
  std::vector<std::string> expected;
  for (int i = 0; i < kLinuxPresetCount; ++i) {
    const ExclusionPreset& preset = LinuxExclusionPresets()[i];
    TogglePreset(values.linuxPresets[i], preset);
    std::string terms = preset.clickText;
    for (std::size_t bar; (bar = terms.find('\n')) != std::string::npos;)
      terms[bar] = '|';
    EXPECT_NO_THROW(CheckFilter(terms, Field())) << preset.label;
    const std::string text = preset.clickText;
    for (std::size_t start = 0, end = 0; end != std::string::npos;
         start = end + 1) {
      end = text.find('\n', start);
      expected.push_back(text.substr(start, end - start));
    }
  }
  std::string lines;
  ASSERT_TRUE(SaveExclusionDialog(lines, backup, values, Field()));

  CFilter filter;
  ASSERT_TRUE(filter.Load(backup + "Exclusions.ini"));
  EXPECT_EQ(filter.Terms(), expected);
  const char* caught[] = {"main.o",
                          "libcore.a",
                          "libcore.so",
                          "libcore.la",
                          "pch.h.gch",
                          "build",
                          "cmake-build-debug",
                          "CMakeFiles",
                          "CMakeCache.txt",
                          "target",
                          "__pycache__",
                          "util.cpython-311.pyc",
                          ".pytest_cache",
                          ".venv",
                          ".tox",
                          "node_modules",
                          ".next",
                          ".parcel-cache",
                          ".cache",
                          ".clangd",
                          ".main.c.swp"};
  for (const char* name : caught)
    EXPECT_FALSE(filter.NoTermMatches(name)) << name << " is kept";
  const char* kept[] = {"main.c",    "build.rs", "builder",  "CMakeLists.txt",
                        "venv.py",   "targets",  "Makefile", "libcore.so.1",
                        "README.md", "src"};
  for (const char* name : kept)
    EXPECT_TRUE(filter.NoTermMatches(name)) << name << " is left out";
}

TEST(ExclusionModeTest, IncludeOffersRootAndLocksThePresets) {
  const ExclusionModeView include = ViewOfMode(true);
  EXPECT_TRUE(include.includeTicked);
  EXPECT_TRUE(include.rootShown);
  EXPECT_FALSE(include.presetsEnabled);
  const ExclusionModeView exclude = ViewOfMode(false);
  EXPECT_FALSE(exclude.includeTicked);
  EXPECT_FALSE(exclude.rootShown);
  EXPECT_TRUE(exclude.presetsEnabled);
}

TEST(ExclusionModeTest, ReportKindsAndSelections) {
  EXPECT_STREQ(kReportKinds[0], " No Report");
  EXPECT_STREQ(kReportKinds[1], " Last backup");
  EXPECT_STREQ(kReportKinds[2], " Incremantel Report");
  const int cases[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}};
  for (const auto& c : cases) EXPECT_EQ(ReportKindOfSelection(c[0]), c[1]);
}

// The dialog over a real backup folder: what OK writes and what the next
// opening shows.
class ExclusionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree.Make("bak/");
    ASSERT_TRUE(CProjectSettings(m_backup).WriteCreationValues());
    ASSERT_TRUE(CExclusionSettings(m_backup).WriteCreationValues());
  }

  std::string Exclusions() const { return m_tree.Read("bak/Exclusions.ini"); }

  bool Save(const ExclusionDialogValues& values) {
    return SaveExclusionDialog(m_lines, m_backup, values, Field());
  }

  TempTree m_tree;
  const std::string m_backup = m_tree.Path("bak") + "/";
  std::string m_lines = "before";
};

TEST_F(ExclusionDialogTest, OkWritesWhatTheChoicesSay) {
  struct Case {
    const char* name;
    ExclusionDialogValues values;
    ExclusionsFields file;
    std::string lines;  // m_lines afterwards: the head without its last end
  };
  ExclusionDialogValues empty;
  empty.result = false;
  ExclusionDialogValues dotted;
  dotted.filter = ".txt|Dialog|.dat";
  dotted.result = false;
  ExclusionDialogValues include;
  include.include = true;
  include.filter = "src";
  include.root = true;
  include.report = 2;
  include.presets[kExe] = ".exe";  // ignored in include mode
  TogglePreset(include.linuxPresets[0], LinuxExclusionPresets()[0]);
  ExclusionDialogValues hiddenRoot;
  hiddenRoot.root = true;  // hidden in exclude mode, stored all the same
  hiddenRoot.presets[kIdb] = ".ncb";
  hiddenRoot.presets[kDll] = ".dll";
  TogglePreset(hiddenRoot.linuxPresets[2], LinuxExclusionPresets()[2]);
  hiddenRoot.filter = "tmp";
  hiddenRoot.report = 1;

  const Case cases[] = {
      {"exclude, nothing set", empty, {}, "before"},
      {"dotted terms",
       dotted,
       {.head = ".txt\nDialog\n.dat\n", .terms = {"*.txt", "Dialog", "*.dat"}},
       ".txt\nDialog\n.dat"},
      {"include",
       include,
       {.head = "src\n",
        .presets = std::nullopt,
        .report = 2,
        .result = 1,
        .root = 1,
        .type = 1,
        .terms = {"src"},
        .linuxPresets = std::nullopt},
       "src"},
      {"exclude with presets and hidden root",
       hiddenRoot,
       {.head = ".ncb\n.dll\ntarget\ntmp\n",
        .presets = std::array<int, 6>{0, 1, 0, 0, 0, 1},
        .exist = 1,
        .report = 1,
        .result = 1,
        .root = 1,
        .terms = {"tmp"},
        .linuxPresets = std::array<int, 6>{0, 0, 1, 0, 0, 0}},
       ".ncb\n.dll\ntarget\ntmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_lines = "before";
    EXPECT_TRUE(Save(c.values));
    EXPECT_EQ(Exclusions(), ExclusionsText(c.file));
    EXPECT_EQ(m_lines, c.lines);
  }
}

TEST_F(ExclusionDialogTest, RefusedOkWritesNothing) {
  ExclusionDialogValues stored;
  stored.filter = "keep";
  stored.maxBackups = "3";
  ASSERT_TRUE(Save(stored));
  const std::string exclusions = Exclusions();
  const std::string settings = m_tree.Read("bak/backupSettings.ini");

  struct Case {
    bool include;
    const char* filter;
    int error;
  };
  const Case cases[] = {
      {true, "", 26},      {false, "|a", 14},   {false, "a|", 15},
      {false, "a||b", 16}, {false, "a\\b", 17}, {true, "a?", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ExclusionDialogValues values;
    values.include = c.include;
    values.filter = c.filter;
    values.maxBackups = "9";
    const std::string lines = m_lines;
    const std::optional<CExcp> e = Thrown([&] { Save(values); });
    ASSERT_TRUE(e);
    EXPECT_EQ(ErrorNumber(e->m_nError), c.error);
    EXPECT_EQ(e->m_pControl, Field());
    EXPECT_EQ(Exclusions(), exclusions);
    EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"), settings);
    EXPECT_EQ(m_lines, lines);
  }
}

// What one OK stores, the next opening shows: dotted terms lose their "*",
// a stored preset comes back with its loaded text, and the limit returns.
TEST_F(ExclusionDialogTest, OpeningShowsWhatOkStored) {
  ExclusionDialogValues saved;
  saved.filter = ".txt|Dialog|.dat";
  saved.maxBackups = "12";
  saved.report = 2;
  saved.result = false;
  saved.root = true;
  TogglePreset(saved.presets, kDebug);
  TogglePreset(saved.presets, kOld);
  TogglePreset(saved.linuxPresets[4], LinuxExclusionPresets()[4]);
  ASSERT_TRUE(Save(saved));

  const ExclusionDialogValues opened = LoadExclusionDialog(m_backup);
  EXPECT_FALSE(opened.include);
  EXPECT_EQ(opened.filter, ".txt|Dialog|.dat");
  EXPECT_EQ(opened.maxBackups, "12");
  EXPECT_EQ(opened.report, 2);
  EXPECT_FALSE(opened.result);
  EXPECT_TRUE(opened.root);
  PresetTexts expected;
  expected[kDebug] = kDebugLoaded;
  expected[kOld] = ".old";
  EXPECT_EQ(opened.presets, expected);
  LinuxPresetTexts expectedLinux;
  expectedLinux[4] = "node_modules\n.next\n.nuxt\n.parcel-cache";
  EXPECT_EQ(opened.linuxPresets, expectedLinux);

  // OK again without touching the boxes keeps the loaded text.
  ASSERT_TRUE(Save(opened));
  EXPECT_EQ(m_lines.substr(0, std::string(kDebugLoaded).size()), kDebugLoaded);
}

TEST_F(ExclusionDialogTest, IncludeProjectOpensInIncludeMode) {
  ExclusionDialogValues saved;
  saved.include = true;
  saved.filter = "src|docs";
  ASSERT_TRUE(Save(saved));

  const ExclusionDialogValues opened = LoadExclusionDialog(m_backup);
  EXPECT_TRUE(opened.include);
  EXPECT_EQ(opened.filter, "src|docs");
  EXPECT_EQ(opened.presets, PresetTexts{});
  EXPECT_EQ(opened.linuxPresets, LinuxPresetTexts{});
  const ExclusionModeView view = ViewOfMode(opened.include);
  EXPECT_TRUE(view.rootShown);
  EXPECT_FALSE(view.presetsEnabled);
}

// A report kind the list does not hold opens as " No Report", which is
// what the list shows and what OK then stores.
TEST_F(ExclusionDialogTest, UnknownReportKindOpensAsNoReport) {
  const int stored[][2] = {{1, 1}, {2, 2}, {3, 0}, {-1, 0}, {7, 0}};
  for (const auto& c : stored) {
    SCOPED_TRACE(c[0]);
    m_tree.Write("bak/Exclusions.ini", ExclusionsText({.report = c[0]}));
    EXPECT_EQ(LoadExclusionDialog(m_backup).report, c[1]);
  }
}

// "0" typed into the empty edit leaves it empty; OK stores no limit.
TEST_F(ExclusionDialogTest, EmptiedNumberStoresNoLimit) {
  ExclusionDialogValues values;
  values.maxBackups = "0";
  CheckMaxBackups(values.maxBackups, Field());
  ASSERT_EQ(values.maxBackups, "");
  ASSERT_TRUE(Save(values));
  EXPECT_EQ(CProjectSettings(m_backup).Load().VersionLimit(), 0);
  EXPECT_EQ(LoadExclusionDialog(m_backup).maxBackups, "0");
}

// Without "Exclusions.ini" the dialog opens with its defaults: "View
// Result" on, no report, an empty number edit, exclude mode, nothing
// ticked; OK as it stands stores exactly that.
TEST_F(ExclusionDialogTest, MissingFileOpensWithDefaults) {
  m_tree.Make("fresh/");
  const std::string fresh = m_tree.Path("fresh") + "/";
  ASSERT_TRUE(CProjectSettings(fresh).WriteCreationValues());
  const ExclusionDialogValues opened = LoadExclusionDialog(fresh);
  EXPECT_FALSE(opened.include);
  EXPECT_TRUE(opened.result);
  EXPECT_FALSE(opened.root);
  EXPECT_EQ(opened.report, 0);
  EXPECT_EQ(opened.maxBackups, "");
  EXPECT_EQ(opened.filter, "");
  EXPECT_EQ(opened.presets, PresetTexts{});
  EXPECT_EQ(opened.linuxPresets, LinuxPresetTexts{});

  ASSERT_TRUE(SaveExclusionDialog(m_lines, fresh, opened, Field()));
  EXPECT_EQ(m_tree.Read("fresh/Exclusions.ini"), ExclusionsText({.result = 1}));
}

}  // namespace
}  // namespace ostrel::testing
