// Three registered projects "A", "B", "C" (folders pa/, pb/, pc/ and backups
// ba/, bb/, bc/, each with sound settings files) over a model whose person
// is scripted; tests take folders away to make the cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commands/main_model.h"
#include "projects/project_registry.h"
#include "tests/projects/settings_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

class ExploreAndActivateTest : public ::testing::Test {
 protected:
  ExploreAndActivateTest()
      : m_model(m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()) {
    std::string registry = "[Project Index]\nNumber=3\n";
    std::string sections;
    for (const std::string name : {"a", "b", "c"}) {
      const std::string title(1, static_cast<char>(name[0] - 'a' + 'A'));
      registry += std::to_string(name[0] - 'a' + 1) + "=" + title + "\n";
      sections += "[" + title + "]\nName=p" + name + "\nPath=" + Project(name) +
                  "\nBackup=" + Backup(name) + "\nDelete=0\n";
      m_tree.Make("p" + name + "/\nb" + name + "/");
      m_tree.Write("b" + name + "/backupSettings.ini", kSettingsAfterFormat);
      m_tree.Write("b" + name + "/Exclusions.ini", kExclusionsSavedEmpty);
    }
    m_tree.Write("Ostrel.ini", registry + sections);
    LoadProjectList(*m_model.m_pRegistry, m_model.m_list);
  }

  WindowRef Owner() const {
    return reinterpret_cast<WindowRef>(std::uintptr_t{0x40});
  }
  std::string Project(const std::string& name) const {
    return m_tree.Path("p" + name) + "/";
  }
  std::string Backup(const std::string& name) const {
    return m_tree.Path("b" + name) + "/";
  }

  // Selects the rows as clicks with Ctrl would: the mark on the last one.
  void Select(std::initializer_list<int> rows) {
    for (int row = 0; row < m_model.m_list.Count(); ++row)
      m_model.m_list.SetSelected(row, false);
    for (int row : rows) {
      m_model.m_list.SetSelected(row, true);
      m_model.m_list.SetSelectionMark(row);
    }
  }

  // The paths handed to the desktop, in order.
  std::vector<std::string> Opened() const {
    std::vector<std::string> paths;
    for (const Shown& shown : m_ui.Record()) {
      if (shown.kind == ShownKind::Shell) paths.push_back(shown.text);
    }
    return paths;
  }

  TempTree m_tree;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CMainModel m_model;
};

}  // namespace ostrel::testing
