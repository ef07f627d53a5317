/*
 * Tests the show-request channel between instances. WindowRequestListener::Start serves a Unix
 * socket named after a window under XDG_RUNTIME_DIR and calls a handler for each request.
 * RequestWindowShow, the instance_probe program and raw clients send requests to it. Each test
 * gets a fresh runtime folder and a ShowCounter, whose handler runs on the listener thread. The
 * tests wait on the counter or on the listener hanging up rather than sleeping. The cases cover
 * paths too long for a socket file, malformed text, silent clients, throwing handlers, stale
 * sockets and other users.
 */
#include "platform/window_request.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// The probe is a separate program, so these requests also come from another process.
const std::string kProbe = OSTREL_TEST_HELPERS_DIR "/instance_probe";

// Counts show requests as the listener thread delivers them.
class ShowCounter {
 public:
  // The returned function holds this, so the counter must outlive any listener using it. It does,
  // because listeners are locals of the test bodies and the counter belongs to the fixture.
  std::function<void()> Handler() {
    return [this] {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_nCount;
      // Wakes any WaitFor so it rechecks the count.
      m_changed.notify_all();
    };
  }
  // Waits until `count` requests came (a guard against hanging, not a timing).
  bool WaitFor(int count) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also covers counts reached before the wait began. The result is false if 15
    // seconds pass first.
    return m_changed.wait_for(lock, std::chrono::seconds(15),
                              [&] { return m_nCount >= count; });
  }
  int Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCount;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_nCount = 0;
};

// A client that speaks raw text to the socket.
int Connect(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and at most size-1 bytes are copied, so sun_path stays terminated and a
  // longer path is cut short.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends `text` and returns once the listener has hung up, that is, once it
// is done with the request. False when it cannot connect.
bool SendRaw(const std::string& path, const std::string& text) {
  const int fd = Connect(path);
  if (fd < 0) return false;
  // MSG_NOSIGNAL keeps a closed listener from raising SIGPIPE. Shutting down the write side lets
  // the listener see the end of the text.
  if (send(fd, text.data(), text.size(), MSG_NOSIGNAL) >= 0 &&
      shutdown(fd, SHUT_WR) == 0) {
    char byte;
    // Reading until recv gives 0 or an error waits for the listener to close its end.
    while (recv(fd, &byte, 1, 0) > 0) {
    }
  }
  close(fd);
  // True means the connection was made, whether or not the send succeeded.
  return true;
}

bool IsSocket(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

class WindowRequestTest : public ::testing::Test {
 protected:
  // The tree is declared before m_runtime, so the variable names a folder that already exists.
  TempTree m_tree{"run/"};
  ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_tree.Path("run")};
  ShowCounter m_shown;
};

// A runtime folder too deep for a socket file: the request goes through
// an abstract socket named after it, so a second start still raises the
// first window; another folder names another socket.
TEST_F(WindowRequestTest, ATooLongRuntimePathStillCarriesTheRequest) {
  // With the tree root in front, two 60-character names push the path past sun_path.
  const std::string deep =
      "run/" + std::string(60, 'a') + "/" + std::string(60, 'b');
  m_tree.Make(deep + "/\nrun/other/");
  ASSERT_EQ(chmod(m_tree.Path(deep).c_str(), 0700), 0);
  ScopedEnv runtime("XDG_RUNTIME_DIR", m_tree.Path(deep));
  // This makes sure the case really needs the long-path handling.
  ASSERT_GT(m_tree.Path(deep).size(), sizeof(sockaddr_un{}.sun_path));
  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(RequestWindowShow("Visual"));
  EXPECT_TRUE(m_shown.WaitFor(1));
  {
    ScopedEnv other("XDG_RUNTIME_DIR", m_tree.Path("run/other"));
    // Another runtime folder names another socket, which nobody listens on.
    EXPECT_FALSE(RequestWindowShow("Visual"));
  }
  listener.reset();
  // Once the listener is gone, its socket no longer answers.
  EXPECT_FALSE(RequestWindowShow("Visual"));
  // Only the one request from the deep folder arrived.
  EXPECT_EQ(m_shown.Count(), 1);
}

TEST_F(WindowRequestTest, ShowRequestsReachTheListener) {
  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  // The socket file is named <name>.sock inside the runtime folder.
  EXPECT_TRUE(IsSocket(m_tree.Path("run/Visual.sock")));

  EXPECT_TRUE(RequestWindowShow("Visual"));
  ASSERT_TRUE(m_shown.WaitFor(1));
  EXPECT_EQ(RunProcess({kProbe, "show", "Visual"}, {}).exitCode, 0);
  ASSERT_TRUE(m_shown.WaitFor(2));
  // A different name reaches no listener.
  EXPECT_FALSE(RequestWindowShow("Other"));
}

TEST_F(WindowRequestTest, NothingListensAfterTheListenerEnds) {
  EXPECT_FALSE(RequestWindowShow("Visual"));
  WindowRequestListener::Start("Visual", m_shown.Handler()).reset();
  // Ending the listener removes its socket file, leaving run empty.
  EXPECT_EQ(m_tree.Describe("run"), "");
  EXPECT_FALSE(RequestWindowShow("Visual"));
  // With nothing listening, the probe exits with 3 rather than the 0 it gives when a listener
  // answered.
  EXPECT_EQ(RunProcess({kProbe, "show", "Visual"}, {}).exitCode, 3);
  EXPECT_EQ(m_shown.Count(), 0);
}

TEST_F(WindowRequestTest, AnythingButAShowLineIsIgnored) {
  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  const std::string path = m_tree.Path("run/Visual.sock");
  // Covers a missing newline, uppercase, a leading space, trailing letters, show on a later line,
  // empty text and a long line.
  const std::string ignored[] = {
      "hello\n", "show",      "SHOW\n", " show\n",
      "shows\n", "x\nshow\n", "",       std::string(10000, 'x')};
  for (const std::string& text : ignored) {
    ASSERT_TRUE(SendRaw(path, text));
    // SendRaw returns only after the listener hung up, so the count is settled when read.
    EXPECT_EQ(m_shown.Count(), 0) << text;
  }
  // Text after a leading "show\n" does not stop the request from counting.
  EXPECT_TRUE(SendRaw(path, "show\nand more"));
  EXPECT_EQ(m_shown.Count(), 1);
}

TEST_F(WindowRequestTest, ASilentClientDoesNotHoldUpTheEnd) {
  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  const int silent = Connect(m_tree.Path("run/Visual.sock"));
  ASSERT_GE(silent, 0);
  // Ending the listener must not wait for a client that never sends anything.
  listener.reset();
  close(silent);
  EXPECT_FALSE(IsSocket(m_tree.Path("run/Visual.sock")));
}

TEST_F(WindowRequestTest, AThrowingHandlerDoesNotStopTheListener) {
  int calls = 0;
  auto listener = WindowRequestListener::Start("Visual", [&] {
    // The first request throws, so only the second can reach the counter.
    if (++calls == 1) throw std::runtime_error("first");
    m_shown.Handler()();
  });
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(RequestWindowShow("Visual"));
  EXPECT_TRUE(RequestWindowShow("Visual"));
  EXPECT_TRUE(m_shown.WaitFor(1));
}

TEST_F(WindowRequestTest, StaleSocketIsReplacedButOtherFilesAreNot) {
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = m_tree.Path("run/Visual.sock");
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address),
            0);
  // Binding creates the socket file and closing leaves it behind with nothing listening.
  close(stale);  // the socket file stays, as after a crash

  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(RequestWindowShow("Visual"));
  EXPECT_TRUE(m_shown.WaitFor(1));
  listener.reset();

  // A regular file now sits where the socket would go.
  m_tree.Make("run/Visual.sock=not a socket");
  EXPECT_EQ(WindowRequestListener::Start("Visual", m_shown.Handler()), nullptr);
  // Start refused and left the file's content as it was.
  EXPECT_EQ(m_tree.Read("run/Visual.sock"), "not a socket");
}

// Another user that reaches the socket (through a folder opened up by hand)
// is not obeyed.
TEST_F(WindowRequestTest, RequestsOfOtherUsersAreIgnored) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  auto listener = WindowRequestListener::Start("Visual", m_shown.Handler());
  ASSERT_NE(listener, nullptr);
  const std::string path = m_tree.Path("run/Visual.sock");
  // Mode 0711 lets the other user pass through the folders without listing them. The 0666 below
  // lets it connect to the socket.
  ASSERT_EQ(chmod(m_tree.Root().c_str(), 0711), 0);
  ASSERT_EQ(chmod(m_tree.Path("run").c_str(), 0711), 0);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child switches to group and user 65534. Exit code 2 marks that the switch failed.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(SendRaw(path, "show\n") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The other user did connect, so any refusal comes from the listener.
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not connect";

  // SendRaw waited for the hang-up, so the listener had finished with the request and did not
  // count it.
  EXPECT_EQ(m_shown.Count(), 0);

  EXPECT_TRUE(RequestWindowShow("Visual"));  // still listening to us
  EXPECT_TRUE(m_shown.WaitFor(1));
}

}  // namespace
}  // namespace ostrel::platform
