// The idle poll of the value file: its log lines, the caret, and the level shown.
#include <fcntl.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "support/dialogs.h"
#include "toolkit/dialogs.h"
#include "window_fixture.h"

using testing_support::FakeGpioKernel;
using testing_support::kValue;

namespace {

// The three label states a case can expect; the switch in the test maps each one to a caption and
// a font colour.
enum class Shown { Low, High, Unknown };

// One table row. `arrange` changes the fake kernel after the pin is marked exported. `lines` is
// what the poll must append to the log, and its last entry is also the expected GRETURNCODE.
struct PollCase {
  const char* name;
  std::function<void(FakeGpioKernel&)> arrange;
  std::vector<std::string> lines;
  Shown shown;
};
// Named in test output by the case, not by its bytes.
void PrintTo(const PollCase& c, std::ostream* os) {
  *os << c.name;
}

class PollTable : public MainWindowTest, public testing::WithParamInterface<PollCase> {};

// A successful read logs "count: byte" and then the close result. A failed open logs only "-1".
// Any first byte other than '0' shows High, as the "x" row shows, and an empty or failed read
// shows Unknown.
const PollCase kPollCases[] = {
    {"low", [](FakeGpioKernel& k) { k.level = '0'; }, {"1: 0", "0"}, Shown::Low},
    {"high", [](FakeGpioKernel& k) { k.level = '1'; }, {"1: 1", "0"}, Shown::High},
    {"other_first_byte",
     [](FakeGpioKernel& k) { k.valueContent = "x\n"; },
     {"1: x", "0"},
     Shown::High},
    {"first_byte_not_text",
     [](FakeGpioKernel& k) { k.valueContent = "\x80\n"; },
     {"1: \uFFFD", "0"},
     Shown::High},
    {"empty_read", [](FakeGpioKernel& k) { k.valueContent = ""; }, {"0: 1", "0"}, Shown::Unknown},
    {"failed_read", [](FakeGpioKernel& k) { k.readResult = -1; }, {"-1: 1", "0"}, Shown::Unknown},
    {"not_exported", [](FakeGpioKernel& k) { k.exported = false; }, {"-1"}, Shown::Unknown},
    {"no_access", [](FakeGpioKernel& k) { k.unopenable.insert(kValue); }, {"-1"}, Shown::Unknown},
    {"descriptor_zero",
     [](FakeGpioKernel& k) {
       // Descriptor 0 is a valid result from open, so the poll must still read it and close it.
       k.nextOpenGivesZero = true;
       k.level = '0';
     },
     {"1: 0", "0"},
     Shown::Low},
    {"failed_close",
     [](FakeGpioKernel& k) {
       k.level = '1';
       // The close fails after a good read: the level is still shown, and only the last line and
       // the return code carry -1.
       k.closeResult = -1;
     },
     {"1: 1", "-1"},
     Shown::High},
};

// Each instance is named after its case, so a failure names the row instead of printing its bytes.
INSTANTIATE_TEST_SUITE_P(Cases, PollTable, testing::ValuesIn(kPollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PollTable, LogsReadAndCloseAndShowsTheLevel) {
  const PollCase& c = GetParam();
  // Set before `arrange` so that the not_exported row can undo it.
  kernel.exported = true;
  c.arrange(kernel);

  Poll();

  EXPECT_EQ(NewLogLines(), c.lines);
  // The return code matches the last line read as a number: "0" gives 0 and "-1" gives -1.
  EXPECT_EQ(GRETURNCODE, std::stoi(c.lines.back()));
  TLabel& label = *Form().laStateOfInput18;
  switch (c.shown) {
    case Shown::Low:
      EXPECT_EQ(label.Caption(), "Low");
      EXPECT_EQ(label.Font().Color(), clGray);
      // Rgb scales each 8-bit channel by 257 into GDK's 16-bit range, so 128 becomes 32896.
      EXPECT_TRUE(SameColour(LabelColour(), Rgb(128, 128, 128)));
      break;
    case Shown::High:
      EXPECT_EQ(label.Caption(), "High");
      EXPECT_EQ(label.Font().Color(), clGreen);
      EXPECT_TRUE(SameColour(LabelColour(), Rgb(0, 128, 0)));
      break;
    case Shown::Unknown:
      EXPECT_EQ(label.Caption(), "State of input unknown");
      EXPECT_EQ(label.Font().Color(), clDefault);
      EXPECT_TRUE(SameColour(LabelColour(), DefaultLabelColour()));
      break;
  }
  // The caret stands at the end of the newest line, one before the end of the text.
  TMemo& log = *Form().LogMemo;
  // The log text ends with a line break, so TextLength() - 1 is the end of the newest line.
  EXPECT_EQ(log.SelStart(), log.Lines().TextLength() - 1);
  const std::string text = log.Lines().Text();
  // TextLength must count characters, not bytes. The two counts differ only once a non-ASCII
  // character is in the log, as in the first_byte_not_text row.
  EXPECT_EQ(log.Lines().TextLength(), g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
  EXPECT_EQ(kernel.OpenDescriptors(), 0) << "every descriptor opened is closed";
}

// Exactly three kernel calls, in this order: a read-only open of the value file, one read, and a
// close of the same path.
TEST_F(MainWindowTest, PollOpensTheValueFileReadOnlyAndReadsOneByte) {
  kernel.exported = true;
  Poll();
  ASSERT_EQ(kernel.Journal().size(), 3u);
  EXPECT_EQ(kernel.Journal()[0].operation, "open");
  EXPECT_EQ(kernel.Journal()[0].path, kValue);
  EXPECT_EQ(kernel.Journal()[0].flags, O_RDONLY);
  EXPECT_EQ(kernel.Journal()[1].operation, "read");
  EXPECT_EQ(kernel.Journal()[2].operation, "close");
  EXPECT_EQ(kernel.Journal()[2].path, kValue);
}

TEST_F(MainWindowTest, AFailedPollClearsALevelShownBefore) {
  kernel.exported = true;
  kernel.level = '0';
  Poll();
  ASSERT_EQ(Form().laStateOfInput18->Caption(), "Low");
  kernel.exported = false;
  Poll();
  EXPECT_EQ(Form().laStateOfInput18->Caption(), "State of input unknown");
  EXPECT_TRUE(SameColour(LabelColour(), DefaultLabelColour()));
}

TEST_F(MainWindowTest, LabelFollowsTheInputAcrossPolls) {
  kernel.exported = true;
  // The run covers a change of level, an unchanged level ('0' twice) and a change back.
  for (char level : {'1', '0', '0', '1', '0'}) {
    kernel.level = level;
    Poll();
    EXPECT_EQ(Form().laStateOfInput18->Caption(), level == '0' ? "Low" : "High");
  }
  EXPECT_EQ(NewLogLines(), (std::vector<std::string>{"1: 1", "0", "1: 0", "0", "1: 0", "0", "1: 1",
                                                     "0", "1: 0", "0"}));
}

TEST_F(MainWindowTest, PollsBeforeTheExportLogOnlyTheFailedClose) {
  // No export happens, so every open fails and each poll adds one "-1" after the title line
  // "LogMemo".
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"LogMemo", "-1", "-1", "-1"}));
  EXPECT_EQ(Form().laStateOfInput18->Caption(), "State of input unknown");
}

TEST_F(MainWindowTest, NewestLineIsScrolledIntoViewAtTheBottom) {
  kernel.exported = true;
  testing_support::DialogAnswerer acknowledge(GTK_RESPONSE_OK);  // should the window get the focus
  Form().Show();
  Drain();
  // 200 polls add 400 lines, enough to overflow the view, which the check of upper against page
  // size below requires.
  for (int i = 0; i < 200; ++i) Poll();
  // No more polls: let the view take the lines and settle.
  while (Form().LogMemo->UpdatePending()) gtk_main_iteration_do(TRUE);
  Drain();
  GtkAdjustment* vertical =
      gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(Form().LogMemo->Handle()));
  const double bottom = gtk_adjustment_get_value(vertical) + gtk_adjustment_get_page_size(vertical);
  EXPECT_GT(gtk_adjustment_get_upper(vertical), gtk_adjustment_get_page_size(vertical));
  // The bottom of the visible page must be within one pixel of the end of the content.
  EXPECT_NEAR(bottom, gtk_adjustment_get_upper(vertical), 1.0);

  GtkTextBuffer* buffer = gtk_text_view_get_buffer(Form().LogMemo->View());
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  EXPECT_TRUE(gtk_text_iter_is_end(&caret)) << "the buffer's end is the end of the newest line";
}

TEST_F(MainWindowTest, EachPollPostsWorkSoTheLoopDoesNotWait) {
  kernel.exported = true;
  // No Drain follows, so a pending event shows that the pass posted work to the loop instead of
  // finishing it inline.
  app->RunPass(false);
  EXPECT_TRUE(gtk_events_pending()) << "the caret move is a task waiting in the loop";
}

TEST_F(MainWindowTest, LogKeepsItsTitleAndTheNewestResultsInOrder) {
  kernel.exported = true;
  std::vector<std::string> expected;
  const auto pollUntil = [&](int polls) {
    // Each poll adds two expected lines, so half the size is the number of polls already run.
    // After pollUntil(5000), pollUntil(5001) runs one more poll.
    for (int i = static_cast<int>(expected.size()) / 2; i < polls; ++i) {
      // The level cycles with a period of seven: i = 0 and i = 7 both give '0'.
      kernel.level = "0110100"[i % 7];
      app->RunPass(false);
      expected.push_back(std::string("1: ") + kernel.level);
      expected.push_back("0");
    }
    Drain();
  };
  // The title and the newest `kept` results, in the order of the polls.
  const auto expectKept = [&](std::size_t kept) {
    const std::vector<std::string> lines = LogLines();
    // An ASSERT inside the lambda ends only the lambda, not the test.
    ASSERT_EQ(lines.size(), 1 + kept);
    EXPECT_EQ(lines.front(), "LogMemo");
    EXPECT_TRUE(std::equal(lines.begin() + 1, lines.end(), expected.end() - kept));
  };

  pollUntil(5000);  // exactly 10,000 results: all of them kept
  expectKept(10000);
  pollUntil(5001);  // the next result goes past the bound: the oldest 1,000 go at once
  // 5001 polls give 10,002 results, past the bound of 10,000; dropping the oldest 1,000 leaves
  // 9,002.
  expectKept(9002);
  pollUntil(5600);  // 11,200 results in all
  const std::vector<std::string> lines = LogLines();
  // After 5600 polls only bounds are checked: between 9,000 and 10,000 results, plus the title.
  ASSERT_GE(lines.size(), 9001u);
  EXPECT_LE(lines.size(), 10001u);
  EXPECT_EQ(lines.front(), "LogMemo");
  EXPECT_TRUE(std::equal(lines.begin() + 1, lines.end(), expected.end() - (lines.size() - 1)))
      << "the lines kept are the newest, in the order of the polls";
  TMemo& log = *Form().LogMemo;
  const std::string text = log.Lines().Text();
  EXPECT_EQ(log.Lines().TextLength(), g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
  EXPECT_EQ(log.SelStart(), log.Lines().TextLength() - 1);
}

// --- an exception inside the poll ---

class PollFailure : public MainWindowTest {
 protected:
  // Every read throws while failReads is set, so the exception starts in the middle of the poll,
  // after the open.
  void ArrangeFailingRead() {
    kernel.exported = true;
    kernel.beforeCall = [this](const testing_support::Call& call) {
      if (call.operation == "read" && failReads) throw std::runtime_error("read went wrong");
    };
  }
  // Cleared by a test so that later reads succeed.
  bool failReads = true;
};

TEST_F(PollFailure, CleanUpRunsAndTheErrorIsReported) {
  ArrangeFailingRead();
  testing_support::DialogAnswerer answer(kResponseIgnore);
  Poll();
  // The read threw, so no "count: byte" line is written, but the close still runs and logs its 0.
  EXPECT_EQ(NewLogLines(), std::vector<std::string>{"0"}) << "the close is logged";
  EXPECT_EQ(kernel.OpenDescriptors(), 0);
  TMemo& log = *Form().LogMemo;
  EXPECT_EQ(log.SelStart(), log.Lines().TextLength() - 1);
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(answer.Seen()[0].text, "read went wrong");
  EXPECT_EQ(answer.Seen()[0].type, GTK_MESSAGE_ERROR);
  // Two buttons, one for Ignore and one for End.
  EXPECT_EQ(answer.Seen()[0].buttons.size(), 2u);
  EXPECT_TRUE(answer.Seen()[0].modal);
}

TEST_F(PollFailure, IgnoringGoesOnPolling) {
  ArrangeFailingRead();
  testing_support::DialogAnswerer answer(kResponseIgnore);
  Poll();
  failReads = false;
  const int before = Polls();
  // Runs passes until three more opens of the value file have happened, for at most five seconds.
  EXPECT_TRUE(app->ProcessUntil([&] { return Polls() >= before + 3; }, std::chrono::seconds(5)));
  EXPECT_FALSE(app->Terminated());
  EXPECT_EQ(ExitCode, 0);
}

TEST_F(PollFailure, NoPollRunsWhileTheErrorDialogIsOpen) {
  ArrangeFailingRead();
  int pollsWhileOpen = -1;
  int firstSeen = -1;
  // The callback counts the value-file opens that happen after its first call; a count of 0 shows
  // that no idle step ran while the dialog was open.
  testing_support::DialogAnswerer answer(kResponseIgnore, 10, [&] {
    if (firstSeen < 0) firstSeen = Polls();
    pollsWhileOpen = Polls() - firstSeen;
  });
  Poll();
  ASSERT_EQ(answer.Seen().size(), 1u);
  EXPECT_EQ(pollsWhileOpen, 0);
}

TEST_F(PollFailure, EndingFromTheDialogLeavesRunWithStatusOneAndNoRelease) {
  ArrangeFailingRead();
  testing_support::DialogAnswerer answer(kResponseEnd);
  // Run shows the form and loops; the first poll's read throws, and answering End sets ExitCode to
  // 1 and terminates the loop.
  app->Run();
  EXPECT_EQ(ExitCode, 1);
  EXPECT_EQ(std::count_if(answer.Seen().begin(), answer.Seen().end(),
                          [](const auto& seen) { return seen.type == GTK_MESSAGE_ERROR; }),
            1);
  // Ending from the dialog leaves without opening the unexport file.
  EXPECT_EQ(kernel.CountOf("open", testing_support::kUnexport), 0);
}

}  // namespace
