// A library loaded ahead of the C library (LD_PRELOAD) that counts the calls
// a process makes to change the file system or to write data, and at a
// chosen call either fails it as a full disk would or ends the process as a
// crash would. scripts/fault-injection.sh drives a backup through it.
//
// Controlled by the environment, read once at load:
//   OSTREL_FAULT_ENOSPC_AT=N  call N fails with ENOSPC where that call can
//                             fail so (a write, a creation, a rename, a
//                             flush); from N on every call that needs new
//                             space fails too (data written, an entry
//                             made), while removals and attribute changes
//                             still work: the disk is full.
//   OSTREL_FAULT_KILL_AT=N    before call N the process sends itself
//                             SIGKILL. With OSTREL_FAULT_KILL_SESSION=1 it
//                             kills its own process group and that of its
//                             session's leader instead: when the program
//                             leads a session (setsid), the program and an
//                             archiver it started in a group of its own die
//                             together, as on a power cut.
//   OSTREL_FAULT_COUNT_FILE=F at exit the count so far is written to F as
//                             decimal text (to choose the range of N).
//   OSTREL_FAULT_STATE=F      the counter lives in this file, shared by the
//                             process and the programs it starts (which
//                             inherit the preload), so N numbers the calls
//                             of the whole run; without it each process
//                             counts alone.
//   OSTREL_FAULT_LOG=F        the call a fault hits is appended to F: its
//                             number, the fault, the function and its path.
//   OSTREL_FAULT_PATHS=P:Q    only calls on paths or descriptors under
//                             these absolute folders count (and fail); a
//                             descriptor is judged by what /proc/self/fd
//                             names. Without it every call counts, also the
//                             progress lines written to stderr.
// Calls that glibc makes to itself (fopen's open, remove's unlink) never
// reach a preloaded library, so the functions a program reaches through
// them are wrapped here as well (mkstemp, mkostemp, mkdtemp).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

// How a counted call behaves on a full disk.
enum CallKind {
  kCountOnly,  // frees space or changes attributes: never fails
  kMayFail,    // fails with ENOSPC when it is call N, works after it
  kAllocates,  // needs new space: fails at call N and every call after it
};

#define MAX_PREFIXES 8

static struct {
  atomic_int ready;
  long enospcAt;
  long killAt;
  bool killSession;
  const char* countFile;
  _Atomic long* counter;
  _Atomic long ownCounter;
  int nPrefixes;
  char prefixes[MAX_PREFIXES][PATH_MAX];
} g_fault;

// The next definition of `name` after this library: the C library's. The
// statement expression and the cast from dlsym are GNU C, said so here.
#define REAL(name)                                                  \
  __extension__({                                                   \
    static __typeof__(name)* real_;                                 \
    if (!real_) real_ = (__typeof__(name)*)dlsym(RTLD_NEXT, #name); \
    real_;                                                          \
  })

static long NumberFromEnvironment(const char* name) {
  const char* text = getenv(name);
  return text ? strtol(text, NULL, 10) : 0;
}

static void ReadPrefixes(void) {
  const char* list = getenv("OSTREL_FAULT_PATHS");
  while (list && *list && g_fault.nPrefixes < MAX_PREFIXES) {
    const char* end = strchr(list, ':');
    size_t length = end ? (size_t)(end - list) : strlen(list);
    while (length > 1 && list[length - 1] == '/') --length;
    if (length > 0 && length < PATH_MAX) {
      memcpy(g_fault.prefixes[g_fault.nPrefixes], list, length);
      g_fault.prefixes[g_fault.nPrefixes++][length] = '\0';
    }
    list = end ? end + 1 : NULL;
  }
}

// Maps the shared counter; the first process of a run makes the file.
static _Atomic long* SharedCounter(void) {
  const char* path = getenv("OSTREL_FAULT_STATE");
  if (!path || !*path) return NULL;
  int fd = REAL(open)(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return NULL;
  struct stat info;
  if (fstat(fd, &info) != 0 || (info.st_size < (off_t)sizeof(long) &&
                                REAL(ftruncate)(fd, sizeof(long)) != 0)) {
    close(fd);
    return NULL;
  }
  void* map =
      mmap(NULL, sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return map == MAP_FAILED ? NULL : (_Atomic long*)map;
}

__attribute__((constructor)) static void Init(void) {
  if (atomic_load(&g_fault.ready)) return;
  g_fault.enospcAt = NumberFromEnvironment("OSTREL_FAULT_ENOSPC_AT");
  g_fault.killAt = NumberFromEnvironment("OSTREL_FAULT_KILL_AT");
  g_fault.killSession = NumberFromEnvironment("OSTREL_FAULT_KILL_SESSION") != 0;
  g_fault.countFile = getenv("OSTREL_FAULT_COUNT_FILE");
  ReadPrefixes();
  g_fault.counter = SharedCounter();
  if (!g_fault.counter) g_fault.counter = &g_fault.ownCounter;
  atomic_store(&g_fault.ready, 1);
}

__attribute__((destructor)) static void WriteCount(void) {
  if (!g_fault.countFile || !*g_fault.countFile) return;
  char text[32];
  int length =
      snprintf(text, sizeof text, "%ld\n", atomic_load(g_fault.counter));
  int fd = REAL(open)(g_fault.countFile,
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // A short count would mislead the script: it reads a missing or partial
  // file as a failed measurement.
  if (REAL(write)(fd, text, (size_t)length) != length) {
    REAL(ftruncate)(fd, 0);
  }
  close(fd);
}

// ---- What lies in the watched folders ---------------------------------

static bool UnderPrefix(const char* path) {
  for (int i = 0; i < g_fault.nPrefixes; ++i) {
    const char* prefix = g_fault.prefixes[i];
    size_t length = strlen(prefix);
    if (strncmp(path, prefix, length) == 0 &&
        (path[length] == '/' || path[length] == '\0'))
      return true;
  }
  return false;
}

static bool FolderOfDescriptor(int fd, char* out, size_t size) {
  if (fd == AT_FDCWD) return getcwd(out, size) != NULL;
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, out, size - 1);
  if (length < 0) return false;
  out[length] = '\0';
  return true;
}

// The path a descriptor or a (folder, name) pair stands for, in `out`.
static bool PathOfFd(int fd, char* out) {
  return FolderOfDescriptor(fd, out, PATH_MAX);
}

static bool PathOf(int dirFd, const char* path, char* out) {
  if (!path) return false;
  if (path[0] == '/') {
    snprintf(out, 2 * PATH_MAX, "%s", path);
    return true;
  }
  if (!FolderOfDescriptor(dirFd, out, PATH_MAX)) return false;
  size_t length = strlen(out);
  snprintf(out + length, 2 * PATH_MAX - length, "/%s", path);
  return true;
}

static bool Watched(const char* path) {
  return g_fault.nPrefixes == 0 || UnderPrefix(path);
}

// ---- The decision ---------------------------------------------------------

// Names the call a fault hits in OSTREL_FAULT_LOG, so that a broken check
// can be traced to the step of the backup it interrupted.
static void LogFault(long n, const char* what, const char* call,
                     const char* path) {
  const char* log = getenv("OSTREL_FAULT_LOG");
  if (!log || !*log) return;
  char line[3 * PATH_MAX];
  int length =
      snprintf(line, sizeof line, "%ld %s %s %s\n", n, what, call, path);
  if (length < 0 || length >= (int)sizeof line) length = (int)sizeof line - 1;
  int fd = REAL(open)(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (REAL(write)(fd, line, (size_t)length) != length) REAL(ftruncate)(fd, 0);
  close(fd);
}

// Counts one call and says how it fails: 0 to make it, else the error.
static int Count(enum CallKind kind, const char* call, const char* path) {
  Init();
  long n = atomic_fetch_add(g_fault.counter, 1) + 1;
  if (g_fault.killAt > 0 && n == g_fault.killAt) {
    LogFault(n, "KILL", call, path);
    if (g_fault.killSession) {
      kill(-getsid(0), SIGKILL);
      kill(0, SIGKILL);
    }
    kill(getpid(), SIGKILL);
  }
  if (g_fault.enospcAt <= 0 || n < g_fault.enospcAt) return 0;
  if (n == g_fault.enospcAt) {
    // The disk counts as full from here on, even when this call is one
    // that frees space and so goes through.
    LogFault(n, kind == kCountOnly ? "ENOSPC-from" : "ENOSPC", call, path);
    return kind == kCountOnly ? 0 : ENOSPC;
  }
  return kind == kAllocates ? ENOSPC : 0;
}

static int CountFd(const char* call, int fd, enum CallKind kind) {
  char path[2 * PATH_MAX];
  if (!PathOfFd(fd, path))
    return g_fault.nPrefixes ? 0 : Count(kind, call, "?");
  return Watched(path) ? Count(kind, call, path) : 0;
}

static int CountPath(const char* call, int dirFd, const char* name,
                     enum CallKind kind) {
  char path[2 * PATH_MAX];
  if (!PathOf(dirFd, name, path)) return 0;
  return Watched(path) ? Count(kind, call, path) : 0;
}

// An open that may make a file: making one needs space, opening an existing
// one for writing can still be refused at call N.
static int CountOpen(const char* call, int dirFd, const char* name, int flags) {
  char path[2 * PATH_MAX];
  if (!(flags & O_CREAT) || !PathOf(dirFd, name, path) || !Watched(path))
    return 0;
  struct stat info;
  bool exists = fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
  return Count(exists && !(flags & O_EXCL) ? kMayFail : kAllocates, call, path);
}

// A new folder or link: it needs space, but where the name is taken the
// system answers EEXIST before it looks for space, and so does the shim.
static int CountEntry(const char* call, int dirFd, const char* name) {
  struct stat info;
  bool taken = fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
  return CountPath(call, dirFd, name, taken ? kCountOnly : kAllocates);
}

#define FAIL_WITH(error, value) \
  do {                          \
    errno = (error);            \
    return (value);             \
  } while (0)

// ---- Data written -----------------------------------------------------------

ssize_t write(int fd, const void* data, size_t size) {
  int error = CountFd(__func__, fd, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(write)(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  int error = CountFd(__func__, fd, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  int error = CountFd(__func__, fd, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(pwrite64)(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  int error = CountFd(__func__, fd, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(writev)(fd, parts, count);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset,
                        size_t size, unsigned int flags) {
  int error = CountFd(__func__, out, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(copy_file_range)(in, inOffset, out, outOffset, size, flags);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t size) {
  int error = CountFd(__func__, out, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(sendfile)(out, in, offset, size);
}

ssize_t sendfile64(int out, int in, off64_t* offset, size_t size) {
  int error = CountFd(__func__, out, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(sendfile64)(out, in, offset, size);
}

// Only a clone of file data counts; every other request passes untouched.
int ioctl(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (request == FICLONE || request == FICLONERANGE) {
    int error = CountFd(__func__, fd, kAllocates);
    if (error) FAIL_WITH(error, -1);
  }
  return REAL(ioctl)(fd, request, argument);
}

int fsync(int fd) {
  int error = CountFd(__func__, fd, kMayFail);
  if (error) FAIL_WITH(error, -1);
  return REAL(fsync)(fd);
}

int fdatasync(int fd) {
  int error = CountFd(__func__, fd, kMayFail);
  if (error) FAIL_WITH(error, -1);
  return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t length) {
  CountFd(__func__, fd, kCountOnly);
  return REAL(ftruncate)(fd, length);
}

// ---- Files opened or made -------------------------------------------------

static mode_t ModeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | __O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
}

#define DEFINE_OPEN(name)                                   \
  int name(const char* path, int flags, ...) {              \
    va_list arguments;                                      \
    va_start(arguments, flags);                             \
    mode_t mode = ModeArgument(flags, arguments);           \
    va_end(arguments);                                      \
    int error = CountOpen(__func__, AT_FDCWD, path, flags); \
    if (error) FAIL_WITH(error, -1);                        \
    return REAL(name)(path, flags, mode);                   \
  }
DEFINE_OPEN(open)
DEFINE_OPEN(open64)

#define DEFINE_OPENAT(name)                               \
  int name(int dirFd, const char* path, int flags, ...) { \
    va_list arguments;                                    \
    va_start(arguments, flags);                           \
    mode_t mode = ModeArgument(flags, arguments);         \
    va_end(arguments);                                    \
    int error = CountOpen(__func__, dirFd, path, flags);  \
    if (error) FAIL_WITH(error, -1);                      \
    return REAL(name)(dirFd, path, flags, mode);          \
  }
DEFINE_OPENAT(openat)
DEFINE_OPENAT(openat64)

int creat(const char* path, mode_t mode) {
  int error = CountOpen(__func__, AT_FDCWD, path, O_CREAT);
  if (error) FAIL_WITH(error, -1);
  return REAL(creat)(path, mode);
}

int mkstemp(char* pattern) {
  int error = CountPath(__func__, AT_FDCWD, pattern, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(mkstemp)(pattern);
}

int mkostemp(char* pattern, int flags) {
  int error = CountPath(__func__, AT_FDCWD, pattern, kAllocates);
  if (error) FAIL_WITH(error, -1);
  return REAL(mkostemp)(pattern, flags);
}

char* mkdtemp(char* pattern) {
  int error = CountPath(__func__, AT_FDCWD, pattern, kAllocates);
  if (error) FAIL_WITH(error, NULL);
  return REAL(mkdtemp)(pattern);
}

// ---- Entries made, moved and removed ---------------------------------------

int mkdir(const char* path, mode_t mode) {
  int error = CountEntry(__func__, AT_FDCWD, path);
  if (error) FAIL_WITH(error, -1);
  return REAL(mkdir)(path, mode);
}

int mkdirat(int dirFd, const char* path, mode_t mode) {
  int error = CountEntry(__func__, dirFd, path);
  if (error) FAIL_WITH(error, -1);
  return REAL(mkdirat)(dirFd, path, mode);
}

int symlink(const char* target, const char* path) {
  int error = CountEntry(__func__, AT_FDCWD, path);
  if (error) FAIL_WITH(error, -1);
  return REAL(symlink)(target, path);
}

int symlinkat(const char* target, int dirFd, const char* path) {
  int error = CountEntry(__func__, dirFd, path);
  if (error) FAIL_WITH(error, -1);
  return REAL(symlinkat)(target, dirFd, path);
}

// A rename counts when either end is watched: moving a version out of the
// backup folder changes it as much as moving one in.
static int CountRename(const char* call, int fromFd, const char* from, int toFd,
                       const char* to) {
  char fromPath[2 * PATH_MAX], toPath[2 * PATH_MAX];
  bool fromWatched = PathOf(fromFd, from, fromPath) && Watched(fromPath);
  bool toWatched = PathOf(toFd, to, toPath) && Watched(toPath);
  if (!fromWatched && !toWatched) return 0;
  return Count(kMayFail, call, fromWatched ? fromPath : toPath);
}

int rename(const char* from, const char* to) {
  int error = CountRename(__func__, AT_FDCWD, from, AT_FDCWD, to);
  if (error) FAIL_WITH(error, -1);
  return REAL(rename)(from, to);
}

int renameat(int fromFd, const char* from, int toFd, const char* to) {
  int error = CountRename(__func__, fromFd, from, toFd, to);
  if (error) FAIL_WITH(error, -1);
  return REAL(renameat)(fromFd, from, toFd, to);
}

int renameat2(int fromFd, const char* from, int toFd, const char* to,
              unsigned int flags) {
  int error = CountRename(__func__, fromFd, from, toFd, to);
  if (error) FAIL_WITH(error, -1);
  return REAL(renameat2)(fromFd, from, toFd, to, flags);
}

int unlink(const char* path) {
  CountPath(__func__, AT_FDCWD, path, kCountOnly);
  return REAL(unlink)(path);
}

int unlinkat(int dirFd, const char* path, int flags) {
  CountPath(__func__, dirFd, path, kCountOnly);
  return REAL(unlinkat)(dirFd, path, flags);
}

int rmdir(const char* path) {
  CountPath(__func__, AT_FDCWD, path, kCountOnly);
  return REAL(rmdir)(path);
}

// ---- Attributes -------------------------------------------------------------

int chmod(const char* path, mode_t mode) {
  CountPath(__func__, AT_FDCWD, path, kCountOnly);
  return REAL(chmod)(path, mode);
}

int fchmod(int fd, mode_t mode) {
  CountFd(__func__, fd, kCountOnly);
  return REAL(fchmod)(fd, mode);
}

int fchmodat(int dirFd, const char* path, mode_t mode, int flags) {
  CountPath(__func__, dirFd, path, kCountOnly);
  return REAL(fchmodat)(dirFd, path, mode, flags);
}

int utimensat(int dirFd, const char* path, const struct timespec times[2],
              int flags) {
  CountPath(__func__, dirFd, path, kCountOnly);
  return REAL(utimensat)(dirFd, path, times, flags);
}

int futimens(int fd, const struct timespec times[2]) {
  CountFd(__func__, fd, kCountOnly);
  return REAL(futimens)(fd, times);
}
