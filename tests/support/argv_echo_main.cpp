// argv_echo <file> [arguments...]: writes each argument after <file> to
// <file>, each ended by a NUL byte, so tests see exactly what arrived.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 2;
  for (int i = 2; i < argc; ++i)
    std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
  return std::fclose(out) == 0 ? 0 : 2;
}
