// The project list's wx view: a report list control that mirrors a
// CProjectList (rows, selection, selection mark) and feeds the person's
// selections back into it.
//
// Model changes may come on any thread. On the GUI thread a single row
// change is applied at once; from a worker (or while a resync is pending)
// the view is brought in line with a whole resync on the GUI thread, so a
// burst of changes costs one repaint. The person's clicks update the model's
// selected rows and selection mark; a click on empty space clears the mark
// and leaves the selection as wx leaves it. The two path columns share the
// width the others leave, and a cell too narrow for its text shows all of it
// in a tip while the mouse rests on it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "projects/project_list.h"

class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxWindow;

namespace ostrel {

class CProjectListView : public ProjectListObserver {
 public:
  struct Handlers {
    std::function<void()> onActivate;     // a double click or Enter on a row
    std::function<void()> onContextMenu;  // right click with a mark set
    std::function<void(int)> onRowCount;  // the number of rows shown changed
  };

  // Sets up the five columns of `control` and starts to follow `list`.
  // Both must outlive the view. GUI thread.
  CProjectListView(wxListCtrl* control, CProjectList& list, Handlers handlers);
  ~CProjectListView() override;
  CProjectListView(const CProjectListView&) = delete;
  CProjectListView& operator=(const CProjectListView&) = delete;

  void OnProjectListChanged(const ProjectListChange& change) override;

  // Makes the control show the model exactly. GUI thread.
  void Resync();

  // The five columns' widths in dialog units, to remember between runs, and
  // the same given back (the path columns then share the free width in the
  // given proportion). A list of another length is ignored.
  std::vector<int> ColumnWidths() const;
  void SetColumnWidths(const std::vector<int>& widths);

 private:
  void SetUpColumns();
  void FitPathColumns();
  int Pixels(int dialogUnits) const;
  void Bind();
  bool ApplyAtOnce(const ProjectListChange& change);
  void ShowRow(int index, bool insert);
  void ShowSelection();
  void ReadSelection(int markedRow);
  void OnSelectionEvent(wxListEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  // The column at `x` of the rows window, or -1 beside the last one.
  int ColumnAt(wxWindow* rows, int x) const;
  int HitRow(wxMouseEvent& event) const;

  wxListCtrl* m_control;
  CProjectList& m_list;
  Handlers m_handlers;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::atomic<bool> m_resyncPending{false};
  bool m_showing = false;  // GUI thread: the view is being set by the model
  int m_shownRows = -1;    // GUI thread: the last count told to onRowCount
};

}  // namespace ostrel
