// Stands in for the window program: prints "window program" and then every
// argument it was given, argv[0] first, one a line, and exits 0. A test
// that finds these lines knows which arguments the command program handed
// over, and that it handed over at all.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("window program");
  for (int i = 0; i < argc; ++i) std::puts(argv[i]);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
