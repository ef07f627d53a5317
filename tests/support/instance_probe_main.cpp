// instance_probe lock <name>: exits 0 when it could take the instance lock,
//                             3 when another process holds it.
// instance_probe show <name>: exits 0 when a listener took the show request,
//                             3 when none listens.
#include <cstring>

#include "platform/instance_lock.h"
#include "platform/window_request.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "lock") == 0)
    return ostrel::platform::InstanceLock::Acquire(argv[2]) ? 0 : 3;
  if (std::strcmp(argv[1], "show") == 0)
    return ostrel::platform::RequestWindowShow(argv[2]) ? 0 : 3;
  return 2;
}
