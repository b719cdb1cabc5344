// The application's loop: events, the idle step, waiting, and escaped exceptions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/dialogs.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/guard.h"

using namespace toolkit;

namespace {

// Each test installs its own `TApplication` as the global `Application` and resets `ExitCode`.
// `TearDown` then drains any pending GTK events, so leftovers are not delivered during the next
// test.
class EventLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    Application = &app;
    ExitCode = 0;
    app.Initialize();
  }
  void TearDown() override {
    Application = nullptr;
    ExitCode = 0;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }
  TApplication app;
};

// Each handler sees `done` as true on entry. After the second handler is removed by its key, the
// next pass adds only one more entry, for three in all.
TEST_F(EventLoopTest, IdleStepPresetsDoneAndCallsEveryHandler) {
  std::vector<std::string> calls;
  app.AddIdleHandler(&calls,
                     [&](bool& done) { calls.push_back(done ? "first:true" : "first:false"); });
  int key;
  app.AddIdleHandler(&key,
                     [&](bool& done) { calls.push_back(done ? "second:true" : "second:false"); });
  app.RunPass(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:true", "second:true"}));
  app.RemoveIdleHandler(&key);
  app.RunPass(false);
  EXPECT_EQ(calls.size(), 3u);
}

// The first handler unhooks the second during the same step, and the second must not run.
TEST_F(EventLoopTest, AHandlerUnhookedDuringTheStepIsNotCalled) {
  int second = 0;
  int key;
  app.AddIdleHandler(&app, [&](bool&) { app.RemoveIdleHandler(&key); });
  app.AddIdleHandler(&key, [&](bool&) { ++second; });
  app.RunPass(false);
  EXPECT_EQ(second, 0);
}

TEST_F(EventLoopTest, WaitsForTheNextEventWhenIdleHandlersAreDone) {
  int steps = 0;
  app.AddIdleHandler(&steps, [&](bool&) { ++steps; });
  g_timeout_add(
      100, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
  const auto start = std::chrono::steady_clock::now();
  // The idle step runs once before the wait. It does not run again after the timer wakes the loop,
  // so `steps` stays at 1.
  app.RunPass();  // nothing pending: the idle step, then a wait for the timer
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_EQ(steps, 1);
}

TEST_F(EventLoopTest, ModalDialogsRunNoIdleStep) {
  int steps = 0;
  app.AddIdleHandler(&steps, [&](bool&) { ++steps; });
  // Ten checks 5 ms apart keep the dialog open for about 50 ms of its nested loop. Any idle step
  // run in that time would show up in `steps`.
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK, 10);
  ShowMessage("hello");
  EXPECT_EQ(steps, 0);
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(answer.Seen()[0].text, "hello");
  EXPECT_EQ(answer.Seen()[0].buttons.size(), 1u);
}

TEST_F(EventLoopTest, AnExceptionFromACallbackSkipsTheRestOfThePass) {
  int steps = 0;
  app.AddIdleHandler(&steps, [&](bool&) { ++steps; });
  g_idle_add(
      [](gpointer) -> gboolean {
        HandOverException(std::make_exception_ptr(std::runtime_error("from a callback")));
        return G_SOURCE_REMOVE;
      },
      nullptr);
  // The exception reaches the user as a message dialog showing its text. Answering it with
  // `kResponseIgnore` must leave the application running.
  testing_support::DialogAnswerer answer(kResponseIgnore);
  app.RunPass(false);
  EXPECT_EQ(steps, 0) << "no idle step in the pass the exception cut short";
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(answer.Seen()[0].text, "from a callback");
  app.RunPass(false);
  EXPECT_EQ(steps, 1) << "the next pass goes on as usual";
  EXPECT_FALSE(app.Terminated());
}

TEST_F(EventLoopTest, WithoutCaptureAnExceptionLeavesRun) {
  // With capture turned off, the exception from the idle handler propagates out of `Run` itself.
  app.CaptureExceptions = false;
  app.AddIdleHandler(&app, [](bool&) { throw std::logic_error("uncaught"); });
  EXPECT_THROW(app.Run(), std::logic_error);
}

TEST_F(EventLoopTest, TerminateStopsRunBeforeAnotherIdleStep) {
  int steps = 0;
  app.AddIdleHandler(&steps, [&](bool& done) {
    done = false;  // more to do: the loop must not wait for an event
    // The third step terminates the application. `Run` must return before a fourth step, and
    // `ExitCode` stays 0.
    if (++steps == 3) app.Terminate();
  });
  app.Run();
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ExitCode, 0);
}

}  // namespace
