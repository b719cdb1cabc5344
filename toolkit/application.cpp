#include "application.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <thread>

#include "application_properties.h"
#include "controls.h"
#include "dialogs.h"
#include "guard.h"
#include "memo.h"
#include "resources.h"

namespace toolkit {

TApplication* Application = nullptr;
int ExitCode = 0;

void HandOverException(std::exception_ptr exception) noexcept {
  if (Application) Application->QueueException(std::move(exception));
}

namespace {

template <class Kind>
void RegisterKind(const char* name) {
  RegisterComponentClass(name, [](TComponent* owner) -> TComponent* { return new Kind(owner); });
}

void RegisterStandardKinds() {
  static const bool registered = [] {
    RegisterKind<TLabel>("TLabel");
    RegisterKind<TCheckBox>("TCheckBox");
    RegisterKind<TEdit>("TEdit");
    RegisterKind<TMemo>("TMemo");
    RegisterKind<TApplicationProperties>("TApplicationProperties");
    return true;
  }();
  (void)registered;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  RegisterStandardKinds();
}

TApplication::~TApplication() {
  // Forms first: their components unhook themselves from this object as they go.
  DestroyComponents();
}

void TApplication::Initialize() {
  terminated_ = false;
  // A program without an icon of its own simply has none.
  if (FindResource("MAINICON")) icon_.LoadFromResourceName("MAINICON");
}

void TApplication::Run() {
  if (mainForm_ && ShowMainForm) mainForm_->Show();
  while (!terminated_) RunPass();
}

void TApplication::RunPass(bool wait) {
  try {
    HandlePendingEvents();
    if (terminated_) return;
    if (IdleStep() && wait && !terminated_) {
      g_main_context_iteration(nullptr, TRUE);
      RethrowQueued();
    }
  } catch (...) {
    if (!CaptureExceptions) throw;
    ShowException(std::current_exception());
  }
}

bool TApplication::ProcessUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    RunPass(false);
    if (!gtk_events_pending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// One iteration per event, plus one that finds nothing: asking first whether something
// is pending would cost a second look at every source each time.
void TApplication::HandlePendingEvents() {
  while (g_main_context_iteration(nullptr, FALSE)) RethrowQueued();
  RethrowQueued();
}

bool TApplication::IdleStep() {
  bool done = true;
  // A copy: a handler may hook or unhook others; one unhooked meanwhile is not called.
  const auto handlers = idleHandlers_;
  for (const auto& [key, handler] : handlers) {
    const auto stillHooked = [key = key](const auto& entry) { return entry.first == key; };
    if (std::any_of(idleHandlers_.begin(), idleHandlers_.end(), stillHooked)) handler(done);
  }
  return done;
}

void TApplication::AddIdleHandler(const void* key, std::function<void(bool&)> handler) {
  RemoveIdleHandler(key);
  idleHandlers_.emplace_back(key, std::move(handler));
}

void TApplication::RemoveIdleHandler(const void* key) {
  idleHandlers_.erase(std::remove_if(idleHandlers_.begin(), idleHandlers_.end(),
                                     [key](const auto& entry) { return entry.first == key; }),
                      idleHandlers_.end());
}

void TApplication::QueueException(std::exception_ptr exception) noexcept {
  try {
    queued_.push_back(std::move(exception));
  } catch (...) {
    // Out of memory while recording a failure: nothing better is left to do.
  }
}

void TApplication::RethrowQueued() {
  if (queued_.empty()) return;
  std::exception_ptr first = queued_.front();
  queued_.pop_front();
  std::rethrow_exception(first);
}

void TApplication::ShowException(std::exception_ptr exception) {
  std::string message = "Unknown error";
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
  }
  if (AskEndAfterError(message) == ErrorChoice::End) {
    ExitCode = 1;
    Terminate();
  }
}

void TApplication::FormFocused(TForm* form) {
  if (form == focusedForm_) return;
  focusedForm_ = form;
  form->DoActivate();
}

}  // namespace toolkit
