#include "commands/hot_backup.h"

#include <string>
#include <vector>

#include "core/excp.h"
#include "core/show_error.h"
#include "commands/command_line_backup.h"

namespace ostrel {
namespace {

constexpr int kNoSelection = 5;

// The numbers are taken before the first backup: a row that another command
// inserts meanwhile is not part of this sequence.
std::vector<std::string> SelectedNumbers(const CProjectList& list) {
  std::vector<std::string> numbers;
  for (int row : list.SelectedRows()) numbers.push_back(list.Row(row).number);
  return numbers;
}

}  // namespace

int HotBackup(CMainModel& model) {
  int started = 0;
  if (!model.m_list.HasSelectionMark()) {
    model.m_nHotMode = -1;
    CExcp failure(kNoSelection);
    ShowError(model.m_ui, model.m_pOwner, failure, "");
    return started;
  }
  CCommandLineBackup driver(model.m_ui, model.m_progress, model.m_pOwner);
  driver.SetHot([&model] { model.m_nHotMode = -1; });
  for (const std::string& number : SelectedNumbers(model.m_list)) {
    if (model.m_nHotMode == -1) break;
    ++started;
    (void)driver.Run("#" + number, model.m_strIniPath);
  }
  model.m_nHotMode = -1;
  return started;
}

}  // namespace ostrel
