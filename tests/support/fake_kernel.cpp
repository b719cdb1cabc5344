/*
 * Each file call first works out its result from the fake line's state and the fault fields, then
 * passes through `Record`. `Record` stamps the fake clock, lets `beforeCall` throw, and appends
 * the call to the journal. Only after `Record` returns does a call change state: the descriptor
 * table, `exported`, or the caller's buffer. A throwing `beforeCall` therefore leaves the state as
 * it was and the call unjournaled. Export and unexport always exist, while direction and value
 * exist only while exported.
 */
#include "fake_kernel.h"

#include <algorithm>

namespace testing_support {

bool FakeGpioKernel::Exists(const std::string& path) const {
  if (path == kExport || path == kUnexport) return true;
  return exported && (path == kDirection || path == kValue);
}

// An unknown descriptor maps to "", and no path check below matches it, so reads and writes on it
// give -1.
std::string FakeGpioKernel::PathOf(int descriptor) const {
  for (const auto& [open, path] : open_)
    if (open == descriptor) return path;
  return "";
}

// If `beforeCall` throws, the call is not journaled and its caller makes no state change.
long long FakeGpioKernel::Record(Call call) {
  call.clockMs = clockMs_;
  if (beforeCall) beforeCall(call);
  journal_.push_back(call);
  return call.result;
}

int FakeGpioKernel::Open(const char* path, int flags, mode_t) {
  int descriptor = -1;
  if (Exists(path) && !unopenable.count(path)) {
    // Handing out 0 does not advance `nextDescriptor_`, and the flag lasts for one successful open
    // only.
    descriptor = nextOpenGivesZero ? 0 : nextDescriptor_++;
    nextOpenGivesZero = false;
  }
  const auto result = Record({"open", path, "", descriptor, 0, flags});
  // Only successful opens are registered, descriptor 0 included.
  if (result >= 0) open_.emplace_back(descriptor, path);
  return static_cast<int>(result);
}

ssize_t FakeGpioKernel::Read(int descriptor, void* buffer, size_t count) {
  const std::string path = PathOf(descriptor);
  long long result = -1;
  std::string data;
  // A read returns at most one byte, whatever `count` is. For example, level '0' gives the content
  // "0\n", so the data is "0" and the result is 1. A `valueContent` of "" gives 0, as at end of
  // file.
  if (path == kValue && count > 0) {
    const std::string content = valueContent.value_or(std::string(1, level) + "\n");
    if (!content.empty()) {
      data = content.substr(0, 1);
      result = 1;
    } else {
      result = 0;
    }
  }
  // A forced result also drops the data, so the journal shows no bytes read.
  if (readResult) {
    result = *readResult;
    data.clear();
  }
  result = Record({"read", path, data, result, 0});
  if (result > 0) static_cast<char*>(buffer)[0] = data[0];
  return static_cast<ssize_t>(result);
}

ssize_t FakeGpioKernel::Write(int descriptor, const void* buffer, size_t count) {
  const std::string path = PathOf(descriptor);
  const std::string data(static_cast<const char*>(buffer), count);
  long long result = -1;
  // The bytes must be exactly "18", with no line feed. Exporting twice fails, and so does
  // unexporting a line that was never exported.
  if (path == kExport && data == "18" && !exported) {
    result = 2;
  } else if (path == kUnexport && data == "18" && exported) {
    result = 2;
  } else if (path == kDirection && (data == "in" || data == "out")) {
    result = 2;
  }
  result = Record({"write", path, data, result, 0});
  // `exported` changes only after `Record` returns, so a thrown `beforeCall` leaves it unchanged.
  if (result == 2 && path == kExport) exported = true;
  if (result == 2 && path == kUnexport) exported = false;
  return static_cast<ssize_t>(result);
}

int FakeGpioKernel::Close(int descriptor) {
  const std::string path = PathOf(descriptor);
  long long result = path.empty() ? -1 : 0;
  if (closeResult) result = *closeResult;
  result = Record({"close", path, "", result, 0});
  // The entry is removed even when the close result is forced to fail, so `OpenDescriptors` still
  // drops.
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [descriptor](const auto& entry) { return entry.first == descriptor; }),
              open_.end());
  return static_cast<int>(result);
}

// Nothing blocks here: only the fake clock advances. The journal entry carries the clock from
// before the sleep.
void FakeGpioKernel::SleepMilliseconds(unsigned milliseconds) {
  Record({"sleep", "", std::to_string(milliseconds), 0, 0});
  clockMs_ += milliseconds;
}

std::vector<Call> FakeGpioKernel::CallsOn(const std::string& path) const {
  std::vector<Call> calls;
  std::copy_if(journal_.begin(), journal_.end(), std::back_inserter(calls),
               [&path](const Call& call) { return call.path == path; });
  return calls;
}

int FakeGpioKernel::CountOf(const std::string& operation, const std::string& path) const {
  return static_cast<int>(std::count_if(journal_.begin(), journal_.end(), [&](const Call& call) {
    return call.operation == operation && call.path == path;
  }));
}

}  // namespace testing_support
