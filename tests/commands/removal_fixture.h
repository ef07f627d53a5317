// A registry of a few projects for the removal commands: each project has a
// backup folder "bak/<title>/" with its two settings files and the versions
// its "backupSettings.ini" lists, and the model is loaded from the registry
// as the window loads it at start.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/main_model.h"
#include "commands/project_removal.h"
#include "core/error_table.h"
#include "core/progress.h"
#include "projects/project_registry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

inline constexpr DeletionPauses kNoPauses{std::chrono::milliseconds(0),
                                          std::chrono::milliseconds(0)};

// The lines of a Describe() text that lie in one of these top folders.
inline std::string OnlyFolders(const std::string& described,
                               const std::vector<std::string>& folders) {
  std::string kept;
  std::size_t start = 0;
  while (start < described.size()) {
    const std::size_t end = described.find('\n', start);
    const std::string line = described.substr(start, end - start + 1);
    for (const std::string& folder : folders)
      if (line.rfind(folder + "/", 0) == 0) kept += line;
    start = end + 1;
  }
  return kept;
}

// A ScriptedProgress that presses Stop once the whole command has made a
// given number of steps, so a test stops a deletion between two versions.
class StopAfterSteps : public Progress {
 public:
  void StopAt(int steps) { m_nStopAt = steps; }

  void ShowProgress(const ProgressSetup& setup) override {
    m_recorder.ShowProgress(setup);
  }
  void SetFileLine(const std::string& path) override {
    m_recorder.SetFileLine(path);
  }
  void StepBar() override {
    m_recorder.StepBar();
    if (m_recorder.Steps() == m_nStopAt) m_recorder.PressStop();
  }
  bool StopRequested() const override { return m_recorder.StopRequested(); }
  void CloseProgress() override { m_recorder.CloseProgress(); }

  const ScriptedProgress& Recorder() const { return m_recorder; }

 private:
  ScriptedProgress m_recorder;
  int m_nStopAt = -1;
};

class CloseRecorder : public MainModelObserver {
 public:
  void OnCloseRequested(bool asCloseBox) override {
    m_requests.push_back(asCloseBox);
  }
  std::vector<bool> m_requests;
};

struct FixtureProject {
  std::string title;
  std::vector<std::string> versions;  // the names the index lists
  std::string format = "Folders";
};

// One world per test or table case: a temporary tree, the scripted Ui and
// Progress, and the model once Open has loaded it.
class RemovalBench {
 public:
  // The folder of a project's backups, as the registry stores it.
  std::string BackupPath(const std::string& title) const {
    return m_tree.Path("bak/" + title) + "/";
  }

  // Makes the project's backup folder with its settings files and, for
  // each listed name, the version itself (a folder with a file, or an
  // archive file with the format's ending).
  void MakeProject(const FixtureProject& project) {
    const std::string folder = "bak/" + project.title + "/";
    std::string settings =
        "[Format]\nAppName=" + project.format +
        "\n[Backup Index]\nNumber=" + std::to_string(project.versions.size()) +
        "\n";
    for (std::size_t i = 0; i < project.versions.size(); ++i) {
      const std::string& name = project.versions[i];
      settings += std::to_string(i + 1) + "=" + name + "\n";
      if (project.format == "Folders")
        m_tree.Make(folder + name + "/data.txt=" + name);
      else
        m_tree.Write(folder + name + Ending(project.format), name);
    }
    m_tree.Write(folder + "backupSettings.ini", settings);
    m_tree.Write(folder + "Exclusions.ini", "*.obj\n[Exclusions]\nExist=1\n");
  }

  // The registry as a rewrite leaves it for these projects, in this order.
  std::string RegistryText(const std::vector<std::string>& titles) const {
    std::string text =
        "[Project Index]\nNumber=" + std::to_string(titles.size()) +
        "\nMBakDir=" + m_tree.Path("bak") + "/\n";
    for (std::size_t i = 0; i < titles.size(); ++i)
      text += std::to_string(i + 1) + "=" + titles[i] + "\n";
    for (const std::string& title : titles) {
      text += "[" + title + "]\nName=" + title +
              "\nPath=" + m_tree.Path("src/" + title) +
              "/\nBackup=" + BackupPath(title) + "\nDelete=0\n";
    }
    return text;
  }

  // Makes the projects, writes the registry naming them and loads the
  // model from it.
  void Open(const std::vector<FixtureProject>& projects) {
    std::vector<std::string> titles;
    for (const FixtureProject& project : projects) {
      MakeProject(project);
      titles.push_back(project.title);
    }
    m_tree.Write("Ostrel.ini", RegistryText(titles));
    m_model = std::make_unique<CMainModel>(m_tree.Path("Ostrel.ini"), m_ui,
                                           m_progress, m_owner);
    m_model->SetObserver(&m_closes);
    LoadProjectList(*m_model->m_pRegistry, m_model->m_list);
  }

  // Projects "P1" to "P<count>", each listing versions "v1" to "v<versions>".
  void OpenPlain(int count, int versions) {
    std::vector<FixtureProject> projects;
    for (int p = 1; p <= count; ++p) {
      FixtureProject project{"P" + std::to_string(p), {}};
      for (int v = 1; v <= versions; ++v)
        project.versions.push_back("v" + std::to_string(v));
      projects.push_back(project);
    }
    Open(projects);
  }

  // Selects the rows as a click and Ctrl+clicks would, the mark on the last.
  void Select(const std::vector<int>& rows) {
    for (int row : rows) m_model->m_list.SetSelected(row, true);
    if (!rows.empty()) m_model->m_list.SetSelectionMark(rows.back());
  }

  void Activate(const std::string& title) {
    m_model->m_active.SetProject(
        {"01", title, m_tree.Path("src/" + title) + "/", BackupPath(title)});
  }

  // The commands that take the model's parts, given them as the window
  // gives them.
  bool CanDelete() {
    return CanDeleteSelections(m_model->Context(), m_model->m_list);
  }
  bool DeleteSelections() {
    return DeleteSelectedProjects(m_model->Context(), m_model->m_list,
                                  *m_model->m_pRegistry, m_model->m_active,
                                  kNoPauses);
  }
  void RemoveSelections() {
    RemoveSelectedProjects(m_model->Context(), m_model->m_list,
                           *m_model->m_pRegistry, m_model->m_active);
  }
  void ResetList() {
    ResetProjectList(m_model->Context(), m_model->m_list, *m_model->m_pRegistry,
                     m_model->m_active);
  }

  std::vector<std::string> ListTitles() const {
    std::vector<std::string> titles;
    for (const ProjectRow& row : m_model->m_list.Rows())
      titles.push_back(row.title);
    return titles;
  }

  std::string Registry() const { return m_tree.Read("Ostrel.ini"); }
  // A folder takes the registry's place: nothing can replace it any more,
  // and it reads as an empty registry.
  void MakeRegistryUnwritable() const {
    std::filesystem::remove(m_tree.Path("Ostrel.ini"));
    m_tree.Make("Ostrel.ini/");
  }

  static bool IsError(const Shown& shown, Error error) {
    return shown.kind == ShownKind::MessageBox &&
           shown.text == FindError(error)->text;
  }
  bool ErrorShown(Error error) const {
    for (const Shown& shown : m_ui.Record())
      if (IsError(shown, error)) return true;
    return false;
  }

  static std::string Ending(const std::string& format) {
    if (format == "7-Zip") return ".7z";
    if (format == "WinRAR") return ".rar";
    return format;
  }

  TempTree m_tree;
  ScriptedUi m_ui;
  StopAfterSteps m_progress;
  CloseRecorder m_closes;
  int m_window = 0;
  WindowRef m_owner = reinterpret_cast<WindowRef>(&m_window);
  std::unique_ptr<CMainModel> m_model;
};

}  // namespace ostrel::testing
