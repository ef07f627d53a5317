// CProjectList: the project list as the main window shows it, kept as a
// model so every command works (and is tested) without a window.
//
// Rows have the five columns of the list view and stay sorted by the text
// of column 0, the way a sorted list view places an inserted row: a row goes
// after every row whose number text is not greater than its own. So "100"
// lands between "10" and "11" until the list is loaded again.
//
// Beside the rows the model keeps the selected rows, the selection mark (the
// row of the last selection by mouse or keyboard; a click on empty space
// clears it while rows may stay selected) and the two counters of loading and
// appending. All members may be called from any thread; observers are told
// of each change after it is made, on the thread that made it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace ostrel {

enum ProjectColumn {
  kColumnNumber = 0,   // "#": the number text
  kColumnTitle = 1,    // "Project Title"
  kColumnFolder = 2,   // "Project Folder": the project folder's own name
  kColumnPath = 3,     // "Project Path", ending with "/"
  kColumnBackup = 4,   // "Backup Path", ending with "/"
  kColumnCount = 5
};

struct ProjectRow {
  std::string number;
  std::string title;
  std::string folder;
  std::string projectPath;
  std::string backupPath;

  bool operator==(const ProjectRow&) const = default;
};

struct ProjectListChange {
  enum Kind {
    Reset,     // every row may differ (emptied, loaded)
    Inserted,  // a row now stands at `row`; the rows from there moved down
    Removed,   // the row at `row` is gone; the rows below moved up
    Updated,   // the cells of `row` changed
    Selection  // the selected rows or the selection mark changed
  };
  Kind kind;
  int row = -1;
};

class ProjectListObserver {
 public:
  virtual ~ProjectListObserver() = default;
  virtual void OnProjectListChanged(const ProjectListChange& change) = 0;
};

class CProjectList {
 public:
  CProjectList() = default;
  CProjectList(const CProjectList&) = delete;
  CProjectList& operator=(const CProjectList&) = delete;

  // One observer at a time (the window's list view); null removes it.
  void SetObserver(ProjectListObserver* observer);

  int Count() const;
  bool Empty() const { return Count() == 0; }
  // A copy of the row; an index out of range gives an empty row.
  ProjectRow Row(int index) const;
  std::vector<ProjectRow> Rows() const;

  // Inserts at the sorted place and returns the row's index.
  int InsertRow(const ProjectRow& row);
  // Numbers a new row with m_nNextNumber, padded for m_nProjectCount, inserts
  // it and counts m_nNextNumber on. Returns the row's index.
  int InsertProjectRow(const std::string& title, const std::string& folder,
                       const std::string& projectPath,
                       const std::string& backupPath);
  void RemoveRow(int index);
  void RemoveAll();
  void UpdateRow(int index, const ProjectRow& row);

  // Selection, as the list view's mouse and keyboard make it.
  void SetSelected(int index, bool selected);
  bool IsSelected(int index) const;
  std::vector<int> SelectedRows() const;
  // Selects `index` alone and puts the mark on it: a plain click on a row.
  void SelectOnly(int index);
  void SetSelectionMark(int index);  // -1 clears it
  int SelectionMark() const;         // -1 when there is none
  bool HasSelectionMark() const { return SelectionMark() >= 0; }

  // The one selected row. Scans in order and throws CExcp 35 at a second
  // selected row, CExcp 5 when none is selected.
  int SingleSelection() const;

  // Whether any row's backup path equals `path`, letters compared without
  // regard to case.
  bool IsBackupPathInUse(const std::string& path) const;

  int NextNumber() const;
  void SetNextNumber(int number);
  int ProjectCount() const;
  void SetProjectCount(int count);

 private:
  void Notify(ProjectListChange change) const;

  mutable std::mutex m_mutex;
  std::vector<ProjectRow> m_rows;
  std::vector<bool> m_selected;  // parallel to m_rows
  int m_nSelectionMark = -1;
  int m_nNextNumber = 1;
  int m_nProjectCount = 0;
  ProjectListObserver* m_pObserver = nullptr;
};

}  // namespace ostrel
