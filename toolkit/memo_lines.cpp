#include "memo_lines.h"

#include "component.h"
#include "handles.h"

namespace toolkit {

namespace {

GtkTextIter LineStart(GtkTextBuffer* buffer, int index) {
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_line(buffer, &iter, index);
  return iter;
}

// The buffer takes only UTF-8 and ends a line at each of its line separators: a memo line
// becomes valid text (U+FFFD for what is not), and one line per separator it holds, so
// that the counts kept here stay those of the buffer and nothing is refused.
std::vector<std::string> AsBufferLines(const std::string& line) {
  const auto size = static_cast<gssize>(line.size());
  const char* text = line.data();
  GCharPtr repaired;
  if (!g_utf8_validate(text, size, nullptr)) {
    repaired.reset(g_utf8_make_valid(text, size));
    text = repaired.get();
  }
  std::vector<std::string> lines;
  for (;;) {
    gint end = 0, next = 0;
    pango_find_paragraph_boundary(text, -1, &end, &next);
    lines.emplace_back(text, static_cast<std::size_t>(end));
    if (next == end) return lines;
    text += next;
  }
}

void CheckRange(int index, int count, int lines) {
  if (index < 0 || count < 0 || index + count > lines)
    throw EComponentError("Line index out of range");
}

}  // namespace

int TMemoLines::BufferLines() const {
  if (gtk_text_buffer_get_char_count(buffer_) == 0) return 0;
  return gtk_text_buffer_get_line_count(buffer_);
}

int TMemoLines::CharactersBefore(int bufferLine) const {
  if (bufferLine >= gtk_text_buffer_get_line_count(buffer_))
    return gtk_text_buffer_get_char_count(buffer_);
  GtkTextIter start = LineStart(buffer_, bufferLine);
  return gtk_text_iter_get_offset(&start);
}

std::string TMemoLines::operator[](int index) const {
  CheckRange(index, 1, Count());
  Flush();
  GtkTextIter start = LineStart(buffer_, index);
  GtkTextIter end = start;
  if (!gtk_text_iter_ends_line(&end)) gtk_text_iter_forward_to_line_end(&end);
  GCharPtr text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
  return text.get();
}

void TMemoLines::Add(const std::string& line) {
  // The usual line, plain text without a separator, goes in as it is.
  const bool plain = line.find_first_of("\r\n\xE2") == std::string::npos &&
                     g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr);
  if (plain) return AddBufferLine(line);
  for (const auto& bufferLine : AsBufferLines(line)) AddBufferLine(bufferLine);
}

void TMemoLines::AddBufferLine(const std::string& line) {
  const bool first = Count() == 0;
  if (!first) added_ += '\n';
  added_ += line;
  addedCharacters_ +=
      static_cast<int>(g_utf8_strlen(line.data(), static_cast<gssize>(line.size()))) +
      (first ? 0 : 1);
  ++addedLines_;
  scheduleUpdate_();
}

void TMemoLines::Delete(int index, int count) {
  CheckRange(index, count, Count());
  if (count == 0) return;
  // Held back too when the range lies in the buffer's part, continues the range already
  // held back, and leaves a line of the buffer after it (so no line feed moves).
  const bool continuesHeldBack = deletedLines_ == 0 || index == deletedFrom_;
  const int first = index + deletedLines_;
  if (continuesHeldBack && first + count < BufferLines()) {
    deletedCharacters_ += CharactersBefore(first + count) - CharactersBefore(first);
    deletedFrom_ = index;
    deletedLines_ += count;
    scheduleUpdate_();
    return;
  }
  Flush();
  GtkTextIter start = LineStart(buffer_, index);
  GtkTextIter end;
  if (index + count < BufferLines()) {
    end = LineStart(buffer_, index + count);
  } else {
    // The last line has no line feed of its own: take the one before the range instead.
    gtk_text_buffer_get_end_iter(buffer_, &end);
    if (index > 0) gtk_text_iter_backward_char(&start);
  }
  gtk_text_buffer_delete(buffer_, &start, &end);
}

void TMemoLines::Clear() {
  Assign({});
}

void TMemoLines::Assign(const std::vector<std::string>& lines) {
  added_.clear();
  addedLines_ = addedCharacters_ = deletedLines_ = deletedCharacters_ = 0;
  std::string text;
  bool first = true;
  for (const auto& line : lines) {
    for (const auto& bufferLine : AsBufferLines(line)) {
      text += (first ? "" : "\n") + bufferLine;
      first = false;
    }
  }
  gtk_text_buffer_set_text(buffer_, text.data(), static_cast<gint>(text.size()));
  // A memo filled as a whole shows its text from the top, the caret at the start.
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer_, &start);
  gtk_text_buffer_place_cursor(buffer_, &start);
}

std::string TMemoLines::Text() const {
  Flush();
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer_, &start, &end);
  GCharPtr text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
  std::string whole = text.get();
  if (Count() > 0) whole += '\n';
  return whole;
}

int TMemoLines::TextLength() const {
  const int characters =
      gtk_text_buffer_get_char_count(buffer_) - deletedCharacters_ + addedCharacters_;
  return characters == 0 && Count() == 0 ? 0 : characters + 1;
}

void TMemoLines::Flush() const {
  if (deletedLines_ > 0) {
    GtkTextIter start = LineStart(buffer_, deletedFrom_);
    GtkTextIter end = LineStart(buffer_, deletedFrom_ + deletedLines_);
    deletedLines_ = deletedCharacters_ = 0;
    gtk_text_buffer_delete(buffer_, &start, &end);
  }
  if (addedLines_ > 0) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer_, &end);
    const std::string text = std::move(added_);
    added_.clear();
    addedLines_ = addedCharacters_ = 0;
    gtk_text_buffer_insert(buffer_, &end, text.data(), static_cast<gint>(text.size()));
  }
}

}  // namespace toolkit
