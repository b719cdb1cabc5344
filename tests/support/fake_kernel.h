// Plays the kernel's sysfs GPIO files for in-process tests, through the file-call seam.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/file_calls.h"

namespace testing_support {

inline constexpr char kExport[] = "/sys/class/gpio/export";
inline constexpr char kUnexport[] = "/sys/class/gpio/unexport";
inline constexpr char kDirection[] = "/sys/class/gpio/gpio18/direction";
inline constexpr char kValue[] = "/sys/class/gpio/gpio18/value";

struct Call {
  std::string operation;  // open, read, write, close, sleep
  std::string path;       // the file the descriptor was opened on; "" for a bad one
  std::string data;       // bytes written or read
  long long result;
  long long clockMs;  // the fake clock when the call was made
  int flags = 0;
};

class FakeGpioKernel : public toolkit::FileCalls {
 public:
  FakeGpioKernel() : installed_(*this) {}

  // The line's state and the faults to play.
  bool exported = false;
  char level = '1';
  std::optional<std::string> valueContent;      // overrides the level when set: "" reads nothing
  std::set<std::string> unopenable;             // paths whose open fails
  std::optional<long long> readResult;          // forces the read's result (e.g. -1)
  std::optional<long long> closeResult;         // forces every close's result
  bool nextOpenGivesZero = false;               // the next open returns descriptor 0
  std::function<void(const Call&)> beforeCall;  // may throw, to play a platform failure

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int descriptor, void* buffer, size_t count) override;
  ssize_t Write(int descriptor, const void* buffer, size_t count) override;
  int Close(int descriptor) override;
  void SleepMilliseconds(unsigned milliseconds) override;

  const std::vector<Call>& Journal() const { return journal_; }
  std::vector<Call> CallsOn(const std::string& path) const;
  int CountOf(const std::string& operation, const std::string& path) const;
  void ClearJournal() { journal_.clear(); }
  int OpenDescriptors() const { return static_cast<int>(open_.size()); }

 private:
  bool Exists(const std::string& path) const;
  std::string PathOf(int descriptor) const;
  long long Record(Call call);

  toolkit::ScopedFileCalls installed_;
  std::vector<Call> journal_;
  std::vector<std::pair<int, std::string>> open_;
  int nextDescriptor_ = 10;
  long long clockMs_ = 0;
};

}  // namespace testing_support
