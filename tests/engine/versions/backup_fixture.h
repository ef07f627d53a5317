// What the backup tests share: a registry of three projects of which only
// the third, "Site", has folders ("work/" and "bak/"); its settings files as
// text, with the options each test sets; a window model with "Site" active;
// and readers for the version index and the backup folder.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/main_model.h"
#include "commands/settings_commands.h"
#include "core/excp.h"
#include "tests/engine/versions/versions_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// "backupSettings.ini" of "Site": base name "Site", the given format,
// archiver and limit, nothing backed up yet; `index` is added at its end.
inline std::string SiteSettings(int limit,
                                const std::string& format = "Folders",
                                const std::string& archiver = "non",
                                const std::string& index = "") {
  return SettingsText(
      {.format = format, .archiver = archiver, .limit = limit, .tail = index});
}

struct ExclusionOptions {
  std::string head = "Debug\n.obj";  // the filter lines
  int report = 0;                    // Report Type
  int result = 0;                    // Filter Result ("View Result")
  int root = 0;                      // Filter Root ("On Root")
  int type = 0;                      // Filter Type: 0 exclude, 1 include
};

inline std::string SiteExclusions(const ExclusionOptions& o) {
  return ExclusionsText({.head = o.head + "\n",
                         .exist = 1,
                         .report = o.report,
                         .result = o.result,
                         .root = o.root,
                         .type = o.type});
}

// Whether `text` has the form of `pattern`, where "9" stands for a digit.
inline bool HasForm(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

// `text` with the date and time of every version name left out:
// "Site(00004);25-12-2009;14-30" becomes "Site(00004)".
inline std::string WithoutTime(const std::string& text) {
  constexpr std::string_view kStamp = ";99-99-9999;99-99";
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (HasForm(std::string_view(text).substr(at, kStamp.size()), kStamp)) {
      at += kStamp.size();
      continue;
    }
    out += text[at++];
  }
  return out;
}

class BackupTest : public ::testing::Test {
 protected:
  BackupTest() {
    m_tree.Make(
        "work/main.cpp=int main() {}\nwork/sub/util.cpp=u\n"
        "work/sub/notes.txt=n\nwork/readme.txt=r\nwork/Debug/main.obj=o\n"
        "bak/");
    m_tree.Write("Ostrel.ini", Registry(0));
    m_tree.Write("bak/backupSettings.ini", SiteSettings(0));
    m_tree.Write("bak/Exclusions.ini", SiteExclusions({}));
    m_model.m_active.SetProject({"03", "Site", Work(), Bak()});
    OpenSettingsFiles(m_model.m_active);
  }

  // A window reference that only the scripted Ui sees; never dereferenced.
  static WindowRef Owner() {
    return reinterpret_cast<WindowRef>(std::uintptr_t{0x40});
  }

  std::string Work() const { return m_tree.Path("work") + "/"; }
  std::string Bak() const { return m_tree.Path("bak") + "/"; }

  std::string Registry(int siteDelete) const {
    return "[Project Index]\nNumber=3\nMBakDir=" + m_tree.Root() +
           "/\n1=Alpha\n2=Beta\n3=Site\n"
           "[Alpha]\nName=alpha\nPath=" +
           m_tree.Path("alpha") + "/\nBackup=" + m_tree.Path("abak") +
           "/\nDelete=0\n"
           "[Beta]\nName=beta\nPath=" +
           m_tree.Path("beta") + "/\nBackup=" + m_tree.Path("bbak") +
           "/\nDelete=0\n"
           "[Site]\nName=work\nPath=" +
           Work() + "\nBackup=" + Bak() +
           "\nDelete=" + std::to_string(siteDelete) + "\n";
  }

  void SetSettings(const std::string& text) {
    m_tree.Write("bak/backupSettings.ini", text);
    OpenSettingsFiles(m_model.m_active);
  }
  void SetExclusions(const ExclusionOptions& options) {
    m_tree.Write("bak/Exclusions.ini", SiteExclusions(options));
  }

  std::string SettingsText() const {
    return m_tree.Read("bak/backupSettings.ini");
  }
  // "Number Of Backups" and "Backup Index", times left out of the names.
  std::string Index() const {
    const std::string text = SettingsText();
    return WithoutTime(SectionLines(text, "Number Of Backups") + "--\n" +
                       SectionLines(text, "Backup Index"));
  }
  // The backup folder's entries other than the settings files and report.
  std::string Versions() const {
    std::string names;
    for (const std::string& line : Lines(EntriesOf(Bak()))) {
      if (line == "backupSettings.ini" || line == "Exclusions.ini" ||
          line == "BakReport.log")
        continue;
      names += line + "\n";
    }
    return WithoutTime(names);
  }
  // The one version folder's tree.
  std::string VersionTree(int number) const {
    for (const std::string& line : Lines(EntriesOf(Bak()))) {
      if (WithoutTime(line) == "Site(0000" + std::to_string(number) + ")/")
        return m_tree.Describe("bak/" + line.substr(0, line.size() - 1));
    }
    return "(no such version)";
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  // The message boxes shown, as "caption|text" lines.
  std::string Boxes() const {
    std::string boxes;
    for (const Shown& item : m_ui.Record())
      if (item.kind == ShownKind::MessageBox)
        boxes += item.caption + "|" + item.text + "\n";
    return boxes;
  }

  TempTree m_tree;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CMainModel m_model{m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()};
};

}  // namespace ostrel::testing
