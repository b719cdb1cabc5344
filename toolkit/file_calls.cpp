/*
 * Routes the program's file and sleep calls through one shared pointer to a FileCalls object. It
 * starts at the real POSIX calls, and a ScopedFileCalls swaps in other calls for its lifetime,
 * putting the previous pointer back when it ends.
 */
#include "file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace toolkit {

namespace {

class SystemFileCalls final : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  ssize_t Read(int descriptor, void* buffer, size_t count) override {
    return ::read(descriptor, buffer, count);
  }
  ssize_t Write(int descriptor, const void* buffer, size_t count) override {
    return ::write(descriptor, buffer, count);
  }
  int Close(int descriptor) override { return ::close(descriptor); }
  void SleepMilliseconds(unsigned milliseconds) override {
    // Splits the wait into seconds and nanoseconds, e.g. 1500 ms gives 1 s and 500000000 ns.
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the time still left into the same struct, so after EINTR the loop sleeps
    // only the remainder.
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
  }
};

SystemFileCalls systemCalls;
FileCalls* current = &systemCalls;

}  // namespace

FileCalls& CurrentFileCalls() {
  return *current;
}

// Keeping the previous pointer lets scopes nest; each must end in reverse order of creation for
// the chain to unwind correctly.
ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : previous_(current) {
  current = &calls;
}
ScopedFileCalls::~ScopedFileCalls() {
  current = previous_;
}

std::int32_t FpOpen(const char* path, int flags, mode_t mode) {
  return current->Open(path, flags, mode);
}

std::int32_t FpRead(std::int32_t descriptor, char* buffer, std::int32_t count) {
  return static_cast<std::int32_t>(current->Read(descriptor, buffer, static_cast<size_t>(count)));
}

std::int32_t FpWrite(std::int32_t descriptor, const char* buffer, std::int32_t count) {
  return static_cast<std::int32_t>(current->Write(descriptor, buffer, static_cast<size_t>(count)));
}

std::int32_t FpClose(std::int32_t descriptor) {
  return current->Close(descriptor);
}

void Sleep(unsigned milliseconds) {
  current->SleepMilliseconds(milliseconds);
}

}  // namespace toolkit
