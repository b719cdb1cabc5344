// The POSIX file and time calls the program makes, behind one seam that tests replace.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace toolkit {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int descriptor, void* buffer, size_t count) = 0;
  virtual ssize_t Write(int descriptor, const void* buffer, size_t count) = 0;
  virtual int Close(int descriptor) = 0;
  virtual void SleepMilliseconds(unsigned milliseconds) = 0;
};

// The calls in use: the system's own unless a ScopedFileCalls stands in.
FileCalls& CurrentFileCalls();

// Puts other calls in place for its lifetime (tests play the kernel with it).
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(FileCalls& calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  FileCalls* previous_;
};

// The calls as the program writes them; each returns the raw result, -1 on failure.
std::int32_t FpOpen(const char* path, int flags, mode_t mode = 0666);
std::int32_t FpRead(std::int32_t descriptor, char* buffer, std::int32_t count);
std::int32_t FpWrite(std::int32_t descriptor, const char* buffer, std::int32_t count);
std::int32_t FpClose(std::int32_t descriptor);
// Blocks the calling thread; a signal does not cut the wait short.
void Sleep(unsigned milliseconds);

}  // namespace toolkit
