// The application object and its event loop.
#pragma once

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "component.h"
#include "form.h"
#include "icon.h"
#include "layout.h"

namespace toolkit {

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  // Clears the terminated state and loads the application icon "MAINICON".
  void Initialize();

  // Creates a form from its class's layout, owned by the application. `reference` holds
  // the form before its layout is loaded and is cleared again if creation fails. The
  // first form created becomes the main form.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto* form = new Form(this);  // owned by the application from here on
    reference = form;
    try {
      LoadLayout(*form, Form::ClassInfo);
      form->DoCreate();
    } catch (...) {
      reference = nullptr;
      delete form;
      throw;
    }
    if (!mainForm_) {
      mainForm_ = form;
      form->CreateHandle(icon_);
    }
  }

  // Shows the main form and runs the event loop until the application is terminated.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return mainForm_; }
  const TIcon& Icon() const { return icon_; }
  bool ShowMainForm = true;
  // On: an exception that escapes a handler is reported in the error dialog and the loop
  // goes on. Off: it leaves Run.
  bool CaptureExceptions = true;

  // One pass of the loop: every pending event, then the idle step, then (when the idle
  // handlers are done and `wait` is set) a wait for the next event.
  void RunPass(bool wait = true);
  // Passes without waiting, until `condition` holds or `timeout` runs out; for tests and
  // anything else that must drive the loop from outside.
  bool ProcessUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

  // The idle step's handlers, keyed by the object that hooked them.
  void AddIdleHandler(const void* key, std::function<void(bool& Done)> handler);
  void RemoveIdleHandler(const void* key);

  // An exception caught at a C callback, reported when control is back in the loop.
  void QueueException(std::exception_ptr exception) noexcept;
  // Shows the error dialog; ending there terminates with exit code 1.
  void ShowException(std::exception_ptr exception);

  // Raises OnActivate when the focused form changes to `form`.
  void FormFocused(TForm* form);

 private:
  void HandlePendingEvents();
  bool IdleStep();
  void RethrowQueued();

  TForm* mainForm_ = nullptr;
  TForm* focusedForm_ = nullptr;
  TIcon icon_;
  bool terminated_ = false;
  std::vector<std::pair<const void*, std::function<void(bool&)>>> idleHandlers_;
  std::deque<std::exception_ptr> queued_;
};

// The one application object of the process.
extern TApplication* Application;

// The status the process exits with: 0, or 1 when the user ends the program after an error.
extern int ExitCode;

}  // namespace toolkit
