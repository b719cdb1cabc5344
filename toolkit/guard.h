// The boundary between GTK's C callbacks and our C++ handlers.
#pragma once

#include <exception>
#include <utility>

namespace toolkit {

// Passes an exception caught at a C boundary to the application, which reports it once
// control is back in its own event loop.
void HandOverException(std::exception_ptr exception) noexcept;

// Runs a handler from a C callback; no exception unwinds into GTK or GLib.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    HandOverException(std::current_exception());
  }
}

}  // namespace toolkit
