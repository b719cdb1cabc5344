#include "memo.h"

#include "guard.h"
#include "handles.h"
#include "layout.h"

namespace toolkit {

// --- TMemoLines ---

namespace {

GtkTextIter LineStart(GtkTextBuffer* buffer, int index) {
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_line(buffer, &iter, index);
  return iter;
}

}  // namespace

int TMemoLines::Count() const {
  if (gtk_text_buffer_get_char_count(buffer_) == 0) return 0;
  return gtk_text_buffer_get_line_count(buffer_);
}

std::string TMemoLines::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EComponentError("Line index out of range");
  GtkTextIter start = LineStart(buffer_, index);
  GtkTextIter end = start;
  if (!gtk_text_iter_ends_line(&end)) gtk_text_iter_forward_to_line_end(&end);
  GCharPtr text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
  return text.get();
}

void TMemoLines::Add(const std::string& line) {
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer_, &end);
  const std::string text = Count() == 0 ? line : "\n" + line;
  gtk_text_buffer_insert(buffer_, &end, text.data(), static_cast<gint>(text.size()));
}

void TMemoLines::Delete(int index, int count) {
  const int lines = Count();
  if (index < 0 || count < 0 || index + count > lines)
    throw EComponentError("Line index out of range");
  if (count == 0) return;
  GtkTextIter start = LineStart(buffer_, index);
  GtkTextIter end;
  if (index + count < lines) {
    end = LineStart(buffer_, index + count);
  } else {
    // The last line has no line feed of its own: take the one before the range instead.
    gtk_text_buffer_get_end_iter(buffer_, &end);
    if (index > 0) gtk_text_iter_backward_char(&start);
  }
  gtk_text_buffer_delete(buffer_, &start, &end);
}

void TMemoLines::Clear() {
  gtk_text_buffer_set_text(buffer_, "", 0);
}

void TMemoLines::Assign(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  gtk_text_buffer_set_text(buffer_, text.data(), static_cast<gint>(text.size()));
  // A memo filled as a whole shows its text from the top, the caret at the start.
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer_, &start);
  gtk_text_buffer_place_cursor(buffer_, &start);
}

std::string TMemoLines::Text() const {
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer_, &start, &end);
  GCharPtr text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
  std::string whole = text.get();
  if (Count() > 0) whole += '\n';
  return whole;
}

int TMemoLines::TextLength() const {
  const int characters = gtk_text_buffer_get_char_count(buffer_);
  return characters == 0 ? 0 : characters + 1;
}

// --- TMemo ---

TMemo::TMemo(TComponent* owner)
    : TControl(owner, gtk_scrolled_window_new(nullptr, nullptr)),
      view_(GTK_TEXT_VIEW(gtk_text_view_new())),
      lines_(gtk_text_view_get_buffer(view_)) {
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Handle()), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(Handle()), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
  // Tab moves the focus on, as in any dialog, instead of typing a tab.
  gtk_text_view_set_accepts_tab(view_, FALSE);
  SetScrollBars(ssNone);
  SetWordWrap(true);
}

TMemo::~TMemo() {
  if (caretTask_) g_source_remove(caretTask_);
}

int TMemo::SelStart() const {
  if (pendingSelStart_ >= 0) return pendingSelStart_;
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view_);
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  return gtk_text_iter_get_offset(&caret);
}

void TMemo::SetSelStart(int position) {
  pendingSelStart_ = position < 0 ? 0 : position;
  if (!caretTask_) caretTask_ = g_idle_add(CarryOutCaretMove, this);
}

gboolean TMemo::CarryOutCaretMove(gpointer self) {
  auto* memo = static_cast<TMemo*>(self);
  memo->caretTask_ = 0;
  Guarded([memo] {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(memo->view_);
    GtkTextIter caret;
    gtk_text_buffer_get_iter_at_offset(buffer, &caret, memo->pendingSelStart_);
    memo->pendingSelStart_ = -1;
    gtk_text_buffer_place_cursor(buffer, &caret);
    gtk_text_view_scroll_to_mark(memo->view_, gtk_text_buffer_get_insert(buffer), 0.0, TRUE, 0.0,
                                 1.0);
  });
  return G_SOURCE_REMOVE;
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  scrollBars_ = scrollBars;
  const auto policy = [scrollBars](TScrollStyle always, TScrollStyle automatic) {
    if (scrollBars == always || scrollBars == ssBoth) return GTK_POLICY_ALWAYS;
    if (scrollBars == automatic || scrollBars == ssAutoBoth) return GTK_POLICY_AUTOMATIC;
    return GTK_POLICY_NEVER;
  };
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Handle()),
                                 policy(ssHorizontal, ssAutoHorizontal),
                                 policy(ssVertical, ssAutoVertical));
}

void TMemo::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  gtk_text_view_set_wrap_mode(view_, wordWrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
}

bool TMemo::ReadOnly() const {
  return !gtk_text_view_get_editable(view_);
}

void TMemo::SetReadOnly(bool readOnly) {
  gtk_text_view_set_editable(view_, !readOnly);
}

void TMemo::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Lines") {
    lines_.Assign(value.AsLines());
  } else if (property == "ScrollBars") {
    SetScrollBars(static_cast<TScrollStyle>(
        value.AsChoice({"ssNone", "ssHorizontal", "ssVertical", "ssBoth", "ssAutoHorizontal",
                        "ssAutoVertical", "ssAutoBoth"})));
  } else if (property == "WordWrap") {
    SetWordWrap(value.AsBool());
  } else if (property == "ReadOnly") {
    SetReadOnly(value.AsBool());
  } else {
    TControl::SetStored(property, value);
  }
}

}  // namespace toolkit
