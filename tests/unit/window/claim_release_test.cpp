// Claiming GPIO 18 when the window first gets the focus, releasing it when it closes.
#include <fcntl.h>

#include <algorithm>
#include <stdexcept>

#include "support/dialogs.h"
#include "toolkit/dialogs.h"
#include "window_fixture.h"

using testing_support::FakeGpioKernel;
using testing_support::kDirection;
using testing_support::kExport;
using testing_support::kUnexport;

namespace {

// Compared in full, and its length is checked separately as 274 bytes.
const char kClaimMessage[] =
    "So far, you SHOULD see 2, 0, 2, 0 in the memo... I think. But I don't always, and the app "
    "still works, when I don't. When you acknowlege this message, the memo should fill rapidly "
    "with 0, 1:x pairs, where x is 1 if the input is high, 0 otherwise. Also the label will "
    "change.";

// One row of a table: a name for test output, a setup step for the fake kernel that runs before
// the focus, and the result lines the log should gain.
struct GroupCase {
  const char* name;
  std::function<void(FakeGpioKernel&)> arrange;
  std::vector<std::string> lines;
};
// Named in test output by the case, not by its bytes.
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class ClaimTable : public MainWindowTest, public testing::WithParamInterface<GroupCase> {};

// Each line is a call's return value: the write of "18" to export returns 2, its close 0, then the
// write of "in" to direction 2 and its close 0; a failed open makes the following write and close
// on -1 return -1 each.
const GroupCase kClaimCases[] = {
    {"full_claim", [](FakeGpioKernel&) {}, {"2", "0", "2", "0"}},
    {"left_exported", [](FakeGpioKernel& k) { k.exported = true; }, {"-1", "0", "2", "0"}},
    {"export_not_openable",
     [](FakeGpioKernel& k) { k.unopenable.insert(kExport); },
     {"-1", "-1", "-1", "-1"}},
    {"direction_not_openable",
     [](FakeGpioKernel& k) { k.unopenable.insert(kDirection); },
     {"2", "0", "-1", "-1"}},
};

// The name generator gives each instance its case name rather than an index.
INSTANTIATE_TEST_SUITE_P(Cases, ClaimTable, testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClaimTable, LogsFourResultsAndShowsTheMessage) {
  GetParam().arrange(kernel);
  std::vector<std::string> lastLinesWhileOpen;
  // While the single dialog is open, the callback copies the last four log lines (fewer if the log
  // is shorter), which shows that the results were logged before the message appeared.
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK, 1, [&] {
    const auto lines = LogLines();
    lastLinesWhileOpen.assign(lines.end() - std::min<long>(4, std::ssize(lines)), lines.end());
  });
  // The caret offset is recorded first, so the claim can be shown to leave it where it was.
  const int caret = Form().LogMemo->SelStart();

  FocusIn();

  EXPECT_EQ(NewLogLines(), GetParam().lines);
  EXPECT_EQ(lastLinesWhileOpen, GetParam().lines) << "the message comes after all four results";
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(answer.Seen()[0].text, kClaimMessage);
  EXPECT_EQ(answer.Seen()[0].text.size(), 274u);
  EXPECT_EQ(answer.Seen()[0].buttons.size(), 1u);
  EXPECT_TRUE(answer.Seen()[0].modal);
  EXPECT_EQ(Form().LogMemo->SelStart(), caret) << "the claim moves no caret";
  // Each descriptor the claim opened has been closed, in every case in the table, including the
  // failing ones.
  EXPECT_EQ(kernel.OpenDescriptors(), 0);
}

// The journal holds operation, path and data; open and close carry no data, hence the trailing
// space, and the sleep has no path, hence the double space.
TEST_F(MainWindowTest, ClaimWritesExportThenWaitsThenSetsTheDirection) {
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK);
  FocusIn();
  std::vector<std::string> calls;
  for (const auto& call : kernel.Journal())
    calls.push_back(call.operation + " " + call.path + " " + call.data);
  EXPECT_EQ(
      calls,
      (std::vector<std::string>{
          "open /sys/class/gpio/export ", "write /sys/class/gpio/export 18",
          "close /sys/class/gpio/export ", "sleep  2000", "open /sys/class/gpio/gpio18/direction ",
          "write /sys/class/gpio/gpio18/direction in", "close /sys/class/gpio/gpio18/direction "}));
  const auto exportCalls = kernel.CallsOn(kExport);
  const auto directionCalls = kernel.CallsOn(kDirection);
  ASSERT_FALSE(exportCalls.empty()) << "no call on the export file";
  ASSERT_FALSE(directionCalls.empty()) << "no call on the direction file";
  EXPECT_EQ(exportCalls.front().flags, O_WRONLY);
  EXPECT_EQ(directionCalls.front().flags, O_WRONLY);
  // The fake clock shows at least 2000 ms between the last export call and the first direction
  // call.
  EXPECT_GE(directionCalls.front().clockMs - exportCalls.back().clockMs, 2000);
  EXPECT_EQ(GRETURNCODE, 0);
}

// Later focus gains neither write to export again nor show the message again.
TEST_F(MainWindowTest, ClaimRunsOnceForTheFirstFocusOnly) {
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK);
  FocusIn();
  FocusOut();
  FocusIn();
  FocusOut();
  FocusIn();
  EXPECT_EQ(kernel.CountOf("write", kExport), 1);
  EXPECT_EQ(answer.Seen().size(), 1u);
}

// A first pass with GPIO 18 exported makes the label read High; the window is then moved and the
// check box shown, so the claim must reset position, caption, colour and visibility by the time
// its message is up.
TEST_F(MainWindowTest, ClaimRepeatsTheWindowSetUpAndKeepsTheColour) {
  kernel.exported = true;
  app->RunPass(false);
  ASSERT_EQ(Form().laStateOfInput18->Caption(), "High");
  Form().SetLeft(300);
  Form().GPIO18CheckBox->SetVisible(true);
  kernel.ClearJournal();
  kernel.exported = false;
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK, 1, [this] {
    EXPECT_EQ(Form().Left(), 10);
    EXPECT_EQ(Form().Top(), 10);
    EXPECT_EQ(Form().laStateOfInput18->Caption(), "State of input unknown");
    EXPECT_EQ(Form().laStateOfInput18->Font().Color(), clGreen);
    EXPECT_FALSE(Form().GPIO18CheckBox->Visible());
  });
  FocusIn();
  EXPECT_EQ(answer.Seen().size(), 1u);
}

TEST_F(MainWindowTest, NoPollRunsUntilTheMessageIsAcknowledged) {
  Form().Show();
  int pollsWhileOpen = -1;
  int firstSeen = -1;
  // On the first call it records the poll count; later calls measure how many polls ran since, so
  // 0 means no poll ran while the message was open.
  testing_support::DialogAnswerer answer(GTK_RESPONSE_OK, 10, [&] {
    if (firstSeen < 0) firstSeen = Polls();
    pollsWhileOpen = Polls() - firstSeen;
  });
  FocusIn();
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(pollsWhileOpen, 0);
  // Once acknowledged, the polls find the value file the claim made.
  ASSERT_TRUE(app->ProcessUntil([this] { return Polls() >= 3; }, std::chrono::seconds(5)));
  const auto lines = LogLines();
  EXPECT_EQ(lines.back(), "0");
  EXPECT_EQ(lines[lines.size() - 2], "1: 1");
  EXPECT_EQ(Form().laStateOfInput18->Caption(), "High");
}

TEST_F(MainWindowTest, AFailureInsideTheExportGroupStillClosesAndSkipsTheRest) {
  // The fake kernel throws on the write to export; the error is shown as a dialog, which is
  // answered with Ignore.
  kernel.beforeCall = [](const testing_support::Call& call) {
    if (call.operation == "write" && call.path == kExport) throw std::runtime_error("no memory");
  };
  testing_support::DialogAnswerer answer(kResponseIgnore);
  FocusIn();
  app->RunPass(false);
  EXPECT_EQ(kernel.CountOf("close", kExport), 1);
  EXPECT_EQ(kernel.CountOf("open", kDirection), 0);
  EXPECT_EQ(kernel.OpenDescriptors(), 0);
  ASSERT_EQ(answer.Seen().size(), 1u) << "only the error, no claim message";
  EXPECT_EQ(answer.Seen()[0].text, "no memory");
  ASSERT_GE(LogLines().size(), 2u) << "nothing logged";
  // LogLines()[0] is the log's title line, so index 1 holds the first result.
  EXPECT_EQ(LogLines()[1], "0") << "the close result is logged";
}

// --- the release ---

class ReleaseTable : public MainWindowTest, public testing::WithParamInterface<GroupCase> {};

// The release writes "18" to unexport: 2 when exported, -1 when not, and a failed open gives -1
// for both the write and the close.
const GroupCase kReleaseCases[] = {
    {"exported", [](FakeGpioKernel& k) { k.exported = true; }, {"2", "0"}},
    {"not_exported", [](FakeGpioKernel&) {}, {"-1", "0"}},
    {"unexport_not_openable",
     [](FakeGpioKernel& k) { k.unopenable.insert(kUnexport); },
     {"-1", "-1"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseTable, testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// RequestClose runs the release, logs its two results and ends the application; in every case GPIO
// 18 is left unexported.
TEST_P(ReleaseTable, LogsBothResultsAndEndsTheApplication) {
  GetParam().arrange(kernel);
  const int caret = Form().LogMemo->SelStart();
  RequestClose();
  EXPECT_EQ(NewLogLines(), GetParam().lines);
  EXPECT_FALSE(kernel.exported);
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(Form().LogMemo->SelStart(), caret) << "the release moves no caret";
  const auto unexportCalls = kernel.CallsOn(kUnexport);
  ASSERT_FALSE(unexportCalls.empty()) << "no call on the unexport file";
  EXPECT_EQ(unexportCalls.front().flags, O_WRONLY);
  EXPECT_EQ(kernel.OpenDescriptors(), 0);
}

// The first release unexports, so the second one's write fails with -1 while its close still
// returns 0.
TEST_F(MainWindowTest, TwoCloseRequestsReleaseTwice) {
  kernel.exported = true;
  RequestClose();
  RequestClose();
  EXPECT_EQ(NewLogLines(), (std::vector<std::string>{"2", "0", "-1", "0"}));
}

TEST_F(MainWindowTest, AWholeRunClaimsPollsReleasesAndEndsWithStatusZero) {
  // The window system's part, played from timers inside the loop: the first focus, then a
  // close request once the user has acknowledged the message and some polls have run.
  struct Script {
    MainWindowTest* test;
    // A single OK answer covers the one claim message of the whole run.
    testing_support::DialogAnswerer answer{GTK_RESPONSE_OK};
    bool focused = false;
    int pollsAtAcknowledge = -1;
  } script{this};
  using Self = std::remove_pointer_t<decltype(this)>;
  // The timer fires every 5 ms inside app->Run; its first tick gives the focus and returns once
  // the message is answered, and later ticks wait for 20 more polls before requesting the close
  // and removing themselves.
  const guint driver = g_timeout_add(
      5,
      [](gpointer data) -> gboolean {
        auto* script = static_cast<Script*>(data);
        // The captureless lambda cannot capture this, so the fixture is reached through the Script
        // pointer.
        auto* test = static_cast<Self*>(script->test);
        if (!script->focused) {
          script->focused = true;
          test->FocusIn();  // returns once the message is acknowledged
          script->pollsAtAcknowledge = test->Polls();
          return G_SOURCE_CONTINUE;
        }
        if (test->Polls() < script->pollsAtAcknowledge + 20) return G_SOURCE_CONTINUE;
        test->RequestClose();
        return G_SOURCE_REMOVE;
      },
      &script);

  app->Run();
  // The driver normally removes itself; the lookup finds nothing then, and the source is destroyed
  // only if Run ended some other way.
  if (GSource* left = g_main_context_find_source_by_id(nullptr, driver)) g_source_destroy(left);

  EXPECT_EQ(ExitCode, 0);
  ASSERT_EQ(script.answer.Seen().size(), 1u);
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  // The last two lines are the release's results, and the journal ending with the unexport close
  // shows that polling stopped before the release.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"2", "0"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "1: 1"), lines.end()) << "polls read the line";
  const auto& journal = kernel.Journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back().operation, "close");
  EXPECT_EQ(journal.back().path, kUnexport) << "no poll follows the release";
  EXPECT_FALSE(kernel.exported);
}

TEST_F(MainWindowTest, AWindowDestroyedFromOutsideEndsTheApplicationSafely) {
  kernel.exported = true;
  // A poll followed by one pass leaves log lines and a caret move still pending when the window is
  // destroyed.
  Poll();
  app->RunPass(false);  // lines and a caret move wait for the next screen update
  gtk_widget_destroy(GTK_WIDGET(Form().Window()));
  // Waiting until the memo has nothing pending shows that the pending work did not run on a
  // destroyed window.
  ASSERT_TRUE(app->ProcessUntil([this] { return !Form().LogMemo->UpdatePending(); },
                                std::chrono::seconds(2)));
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(LogLines().front(), "LogMemo") << "the log is still there to read";
  EXPECT_EQ(kernel.CountOf("open", kUnexport), 0) << "no close request, no release";
}

TEST_F(MainWindowTest, AFailureInTheReleaseKeepsTheWindowOpen) {
  kernel.exported = true;
  // The fake kernel throws on the write to unexport; the error dialog is answered with Ignore.
  kernel.beforeCall = [](const testing_support::Call& call) {
    if (call.operation == "write" && call.path == kUnexport) throw std::runtime_error("no memory");
  };
  testing_support::DialogAnswerer answer(kResponseIgnore);
  RequestClose();
  app->RunPass(false);
  // The write's result never arrives, so only the close result is logged, and the application is
  // not terminated.
  EXPECT_EQ(NewLogLines(), std::vector<std::string>{"0"}) << "the close is still made and logged";
  EXPECT_FALSE(app->Terminated());
  EXPECT_EQ(answer.Seen().size(), 1u);
}

}  // namespace
