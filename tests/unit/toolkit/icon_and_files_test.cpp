// Icon groups as the program carries them, and the system file calls behind the seam.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "toolkit/component.h"
#include "toolkit/file_calls.h"
#include "toolkit/icon.h"

using namespace toolkit;

namespace {

// The GIF header is not an icon group, so loading it throws EComponentError; the same TIcon is
// then reused for the next two failures, and the final check shows that none of the three left an
// image behind.
TEST(IconTest, RejectsWhatIsNoIconGroup) {
  const guint8 notIcon[] = {'G', 'I', 'F', '8', '9', 'a'};
  TIcon icon;
  EXPECT_THROW(icon.LoadFromData(notIcon, sizeof notIcon), EComponentError);
  // A directory that promises an image beyond the end of the data.
  const guint8 truncated[] = {0, 0,  1, 0,    1, 0, 16, 16, 0, 0, 1,
                              0, 32, 0, 0x28, 0, 0, 0,  22, 0, 0, 0};
  EXPECT_THROW(icon.LoadFromData(truncated, sizeof truncated), EComponentError);
  // A resource name with no matching icon group fails the same way as bad data does.
  EXPECT_THROW(icon.LoadFromResourceName("NOSUCHICON"), EComponentError);
  EXPECT_TRUE(icon.Images().empty());
}

// mkstemp replaces the XXXXXX suffix in place and creates an empty file, so each test gets its own
// file; only the path is kept, and TearDown unlinks it.
class SystemFileCallsTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/file_calls_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path = pattern;
  }
  void TearDown() override { ::unlink(path.c_str()); }
  std::string path;
};

// The Fp calls hand back the plain system results: byte counts on success, 0 at end of file, and
// -1 on failure rather than an exception.
TEST_F(SystemFileCallsTest, GiveTheRawResults) {
  const std::int32_t writer = FpOpen(path.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(FpWrite(writer, "18", 2), 2);
  EXPECT_EQ(FpClose(writer), 0);

  const std::int32_t reader = FpOpen(path.c_str(), O_RDONLY);
  char byte = '?';
  EXPECT_EQ(FpRead(reader, &byte, 1), 1);
  EXPECT_EQ(byte, '1');
  EXPECT_EQ(FpRead(reader, &byte, 1), 1);
  EXPECT_EQ(FpRead(reader, &byte, 1), 0) << "end of file";
  EXPECT_EQ(byte, '8') << "a read of nothing leaves the buffer";
  EXPECT_EQ(FpWrite(reader, "in", 2), -1) << "read-only";
  EXPECT_EQ(FpClose(reader), 0);

  // Opening a path that cannot exist, and writing or closing descriptor -1, each give -1, so a
  // failed open can be passed to the next call without a check.
  EXPECT_EQ(FpOpen("/nonexistent/gpio/value", O_RDONLY), -1);
  EXPECT_EQ(FpWrite(-1, "18", 2), -1);
  EXPECT_EQ(FpClose(-1), -1);
}

// The handler is installed without SA_RESTART and the timer fires every 50 ms, so a 300 ms Sleep
// is interrupted about six times; the test passes only if Sleep goes on waiting for the rest of
// the time after each interruption.
TEST(SleepTest, ASignalDoesNotCutTheWaitShort) {
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: nanosleep returns EINTR
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  itimerval timer{};
  timer.it_value.tv_usec = 50000;
  timer.it_interval.tv_usec = 50000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);

  const auto start = std::chrono::steady_clock::now();
  Sleep(300);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  // The timer is stopped and the previous handler restored before the check, so a failed
  // expectation leaves no alarms firing into later tests.
  timer = {};
  setitimer(ITIMER_REAL, &timer, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
}

}  // namespace
