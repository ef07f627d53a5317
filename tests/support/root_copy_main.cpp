// Runs CopyTree on "/" inside a chroot jail, so a test sees the walk of a
// root folder without touching the machine's own. Arguments: the jail, the
// exclusions file (read before entering the jail), the destination as seen
// inside the jail. Prints the result and the six lists.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/copy/xcopy.h"
#include "tests/support/scripted_ui.h"

namespace {

void PrintList(const char* caption, const std::vector<std::string>& paths) {
  std::printf("[%s]\n", caption);
  for (const std::string& path : paths) std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: root_copy JAIL EXCLUSIONS DESTINATION\n");
    return 2;
  }
  ostrel::CXCopy engine;
  if (!engine.LoadFilter(argv[2])) return 3;
  if (chroot(argv[1]) != 0 || chdir("/") != 0) {
    std::perror("chroot");
    return 4;
  }
  ostrel::testing::ScriptedProgress progress;
  const int result =
      engine.CopyTree("/", argv[3], progress, ostrel::FS_RECURSE);
  const ostrel::WalkResult& lists = engine.Result();
  std::printf("result %d\n", result);
  PrintList("included folders", lists.includedFolders);
  PrintList("included files", lists.includedFiles);
  PrintList("excluded folders", lists.excludedFolders);
  PrintList("excluded files", lists.excludedFiles);
  PrintList("failed folders", lists.failedFolders);
  PrintList("failed files", lists.failedFiles);
  std::fflush(stdout);
  // The leak check at exit needs /proc, which the jail does not have.
  _exit(0);
}
