#include "commands/hot_backup.h"

#include <string>
#include <vector>

#include "commands/command_line_backup.h"
#include "core/excp.h"
#include "core/show_error.h"

namespace ostrel {
namespace {

// The numbers are taken before the first backup: a row that another command
// inserts meanwhile is not part of this sequence.
std::vector<std::string> SelectedNumbers(const CProjectList& list) {
  std::vector<std::string> numbers;
  for (int row : list.SelectedRows()) numbers.push_back(list.Row(row).number);
  return numbers;
}

}  // namespace

int HotBackup(const CommandContext& context, const CProjectList& list,
              const std::string& registryPath, std::atomic<HotMode>& hotMode) {
  int started = 0;
  if (!list.HasSelectionMark()) {
    hotMode = HotMode::None;
    CExcp failure(Error::NoProjectSelected);
    ShowError(context.ui, context.owner, failure, "");
    return started;
  }
  CCommandLineBackup driver(context.ui, context.progress);
  driver.SetHot([&hotMode] { hotMode = HotMode::None; });
  for (const std::string& number : SelectedNumbers(list)) {
    if (hotMode == HotMode::None) break;
    ++started;
    (void)driver.Run("#" + number, registryPath);
  }
  hotMode = HotMode::None;
  return started;
}

}  // namespace ostrel
