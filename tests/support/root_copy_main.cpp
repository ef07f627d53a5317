// Runs CopyTree on "/" inside a chroot jail, so a test sees the walk of a
// root folder without touching the machine's own. Arguments: the jail, the
// exclusions file (read before entering the jail), the destination as seen
// inside the jail. Prints the result and the six lists.
#include <unistd.h>

#include <cstdio>

#include "engine/copy/xcopy.h"
#include "tests/support/scripted_ui.h"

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
  std::printf(
      "result %d\n[included folders]\n%s[included files]\n%s"
      "[excluded folders]\n%s[excluded files]\n%s[failed folders]\n%s"
      "[failed files]\n%s",
      result, engine.m_strIncludedFolders.c_str(),
      engine.m_strIncludedFiles.c_str(), engine.m_strExcludedFolders.c_str(),
      engine.m_strExcludedFiles.c_str(), engine.m_strFailedFolders.c_str(),
      engine.m_strFailedFiles.c_str());
  std::fflush(stdout);
  // The leak check at exit needs /proc, which the jail does not have.
  _exit(0);
}
