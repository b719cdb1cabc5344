// The memo's lines over its text buffer, and the caret move as a posted task.
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/memo.h"

using namespace toolkit;

namespace {

// Each test owns one memo with no owner, made when the fixture is constructed; a test that deletes
// the memo itself sets it to null so that TearDown's delete does nothing.
class MemoTest : public testing::Test {
 protected:
  void SetUp() override { Application = &app; }
  void TearDown() override {
    delete memo;
    Application = nullptr;
  }
  std::string Buffer() {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(gtk_text_view_get_buffer(memo->View()), &start, &end);
    gchar* text = gtk_text_iter_get_text(&start, &end);
    std::string copy = text;
    g_free(text);
    return copy;
  }
  // Runs every pending GTK event without blocking, so posted tasks have run before the next check.
  static void Drain() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  TApplication app;
  TMemo* memo = new TMemo(nullptr);
};

// Each case starts from Clear, and Text ends every line with "\n": {"a","bc"} gives "a\nbc\n" with
// length 5, and no lines gives "" with length 0.
TEST_F(MemoTest, LinesAndTheirText) {
  struct Case {
    std::vector<std::string> added;
    std::string text;
  };
  for (const auto& c :
       {Case{{}, ""}, Case{{"a"}, "a\n"}, Case{{"a", "bc"}, "a\nbc\n"},
        Case{{"a", "", "c"}, "a\n\nc\n"}, Case{{"-1", "1: 0", "0"}, "-1\n1: 0\n0\n"}}) {
    memo->Lines().Clear();
    for (const auto& line : c.added) memo->Lines().Add(line);
    EXPECT_EQ(memo->Lines().Text(), c.text);
    EXPECT_EQ(memo->Lines().TextLength(), static_cast<int>(c.text.size()));
    EXPECT_EQ(memo->Lines().Count(), static_cast<int>(c.added.size()));
    for (std::size_t i = 0; i < c.added.size(); ++i)
      EXPECT_EQ(memo->Lines()[static_cast<int>(i)], c.added[i]);
  }
}

// "Grüße" plus its newline is 6 characters but 8 bytes in UTF-8, because ü and ß take two bytes
// each; TextLength reports 6.
TEST_F(MemoTest, LengthCountsCharactersNotBytes) {
  memo->Lines().Add("Grüße");
  EXPECT_EQ(memo->Lines().TextLength(), 6);
}

// What the buffer cannot hold as given still arrives, and the counts stay the buffer's.
TEST_F(MemoTest, LinesThatAreNoPlainTextStillArrive) {
  using namespace std::string_literals;
  // shown is the list of lines the buffer holds after one Add: an invalid byte or a NUL becomes
  // U+FFFD, and "\n", "\r", "\r\n" or U+2029 splits the added line in two.
  struct Case {
    std::string line;
    std::vector<std::string> shown;
  };
  for (const auto& c :
       {Case{"1: \x80"s, {"1: \uFFFD"}}, Case{"1: \0"s, {"1: \uFFFD"}}, Case{"1: \n"s, {"1: ", ""}},
        Case{"a\rb"s, {"a", "b"}}, Case{"a\r\nb"s, {"a", "b"}}, Case{"a\u2029b"s, {"a", "b"}}}) {
    memo->Lines().Assign({"before"});
    memo->Lines().Add(c.line);
    memo->Lines().Add("after");
    std::vector<std::string> expected{"before"};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    expected.push_back("after");

    ASSERT_EQ(memo->Lines().Count(), static_cast<int>(expected.size())) << c.line;
    const int length = memo->Lines().TextLength();
    // Flush pushes held-back lines into the buffer; the length must not change, and the buffer's
    // own line count must equal Count.
    memo->Lines().Flush();
    EXPECT_EQ(memo->Lines().TextLength(), length) << c.line;
    EXPECT_EQ(gtk_text_buffer_get_line_count(gtk_text_view_get_buffer(memo->View())),
              static_cast<int>(expected.size()))
        << c.line;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(memo->Lines()[static_cast<int>(i)], expected[i]) << c.line;
    const std::string text = memo->Lines().Text();
    // The length is in characters: U+FFFD is three bytes in Text but counts once.
    EXPECT_EQ(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())), length);

    // Assign goes through the same handling as Add.
    memo->Lines().Assign({c.line});
    EXPECT_EQ(memo->Lines().Count(), static_cast<int>(c.shown.size())) << c.line;
    EXPECT_EQ(memo->Lines()[0], c.shown[0]) << c.line;
  }
}

// Starting from a, b, c, d, Delete(index, count) removes count lines from index: (1, 2) drops b
// and c, giving "a\nd\n", and a count of 0 changes nothing.
TEST_F(MemoTest, DeletingRangesKeepsTheRestExact) {
  struct Case {
    int index, count;
    std::string text;
  };
  for (const auto& c : {Case{0, 1, "b\nc\nd\n"}, Case{1, 2, "a\nd\n"}, Case{2, 2, "a\nb\n"},
                        Case{3, 1, "a\nb\nc\n"}, Case{0, 4, ""}, Case{1, 0, "a\nb\nc\nd\n"}}) {
    memo->Lines().Assign({"a", "b", "c", "d"});
    memo->Lines().Delete(c.index, c.count);
    EXPECT_EQ(memo->Lines().Text(), c.text) << c.index << "+" << c.count;
    EXPECT_EQ(memo->Lines().TextLength(), static_cast<int>(c.text.size()));
  }
  // A range that runs past the last line, and an index equal to Count, both throw instead of being
  // cut short.
  EXPECT_THROW(memo->Lines().Delete(3, 2), EComponentError);
  EXPECT_THROW(memo->Lines()[4], EComponentError);
}

// SetSelStart records the position at once but posts the caret move as a task; two calls before
// the loop runs leave one move, to offset 5, inside the second line after "one\n".
TEST_F(MemoTest, CaretMovesInATaskPostedToTheLoop) {
  memo->Lines().Assign({"one", "two"});
  Drain();
  memo->SetSelStart(2);
  memo->SetSelStart(5);
  EXPECT_EQ(memo->SelStart(), 5) << "the position asked for, before the task has run";
  EXPECT_TRUE(gtk_events_pending());
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(memo->View());
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  EXPECT_EQ(gtk_text_iter_get_offset(&caret), 0) << "nothing moves until the loop runs";
  // ProcessUntil runs the loop until the predicate holds or two seconds pass, and returns whether
  // it held.
  ASSERT_TRUE(app.ProcessUntil([this] { return !memo->UpdatePending(); }, std::chrono::seconds(2)));
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  EXPECT_EQ(gtk_text_iter_get_offset(&caret), 5) << "the latest position wins";
  EXPECT_EQ(memo->SelStart(), 5);
}

// 31 lines are assigned, 100 are added (30 to 129), and two deletes remove 0 to 19 after the
// title, leaving 1 + 110 = 111 lines; the counter is connected after Assign.
TEST_F(MemoTest, AddedLinesReachTheBufferInOneEditAtTheNextUpdate) {
  std::vector<std::string> lines{"title"};
  for (int i = 0; i < 30; ++i) lines.push_back(std::to_string(i));
  memo->Lines().Assign(lines);
  int edits = 0;
  g_signal_connect_swapped(gtk_text_view_get_buffer(memo->View()), "changed",
                           G_CALLBACK(+[](int* count) { ++*count; }), &edits);
  std::string expected = "title\n";
  for (int i = 30; i < 130; ++i) memo->Lines().Add(std::to_string(i));
  memo->Lines().Delete(1, 10);  // the oldest results go, as the log trims itself
  memo->Lines().Delete(1, 10);
  for (int i = 20; i < 130; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(edits, 0) << "held back until the update";
  EXPECT_EQ(memo->Lines().Count(), 111) << "but counted at once";
  EXPECT_EQ(memo->Lines().TextLength(), static_cast<int>(expected.size()));
  ASSERT_TRUE(app.ProcessUntil([this] { return !memo->UpdatePending(); }, std::chrono::seconds(2)));
  EXPECT_EQ(edits, 2) << "one deletion and one insertion";
  EXPECT_EQ(memo->Lines().Text(), expected);
}

// Reads see the pending state: adding d and deleting a and b gives c, d; adding e and then
// deleting index 2 removes e again, so the text is back to "c\nd\n", 4 characters.
TEST_F(MemoTest, ReadingSeesHeldBackLinesAtOnce) {
  memo->Lines().Assign({"a", "b", "c"});
  memo->Lines().Add("d");
  memo->Lines().Delete(0, 2);
  EXPECT_EQ(memo->Lines().Text(), "c\nd\n");
  memo->Lines().Add("e");
  memo->Lines().Delete(2, 1);
  EXPECT_EQ(memo->Lines().Text(), "c\nd\n");
  EXPECT_EQ(memo->Lines().TextLength(), 4);
}

// With accepts_tab off, Tab moves the focus instead of inserting a tab character.
TEST_F(MemoTest, TabLeavesTheMemo) {
  EXPECT_FALSE(gtk_text_view_get_accepts_tab(memo->View()));
}

TEST_F(MemoTest, APendingCaretMoveDiesWithTheMemo) {
  memo->Lines().Add("x");
  // A caret move is left pending, and the memo is deleted before the loop runs it.
  memo->SetSelStart(1);
  delete memo;
  memo = nullptr;
  Drain();  // would touch the freed memo if the task outlived it
  SUCCEED();
}

}  // namespace
