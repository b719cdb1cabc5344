/*
 * Shows a memo's lines in a GTK text view inside a scrolled window and paces screen updates.
 * Held-back lines call ScheduleUpdate, whose one-shot timeout runs Update at most once a frame to
 * flush them and then place any pending caret. A caret move is stored in pendingSelStart_ and
 * posted through one reusable custom source. Key and button presses run Update at once.
 */
#include "memo.h"

#include "guard.h"
#include "handles.h"
#include "layout.h"

namespace toolkit {

// --- TMemo ---

namespace {

// A task that can be posted again and again without allocating a source each time, and
// without waking the loop through a pipe: the loop looks at the flag whenever it
// prepares to wait.
struct TaskSource {
  // Must stay first: g_source_new allocates sizeof(TaskSource) and the callbacks cast the GSource
  // pointer back.
  GSource source;
  bool posted;
};

// In prepare, a posted task makes the loop poll with a zero timeout instead of sleeping; -1 lets
// it wait for other events.
GSourceFuncs kTaskFuncs = {
    [](GSource* source, gint* timeout) -> gboolean {
      const bool posted = reinterpret_cast<TaskSource*>(source)->posted;
      *timeout = posted ? 0 : -1;
      return posted;
    },
    [](GSource* source) -> gboolean { return reinterpret_cast<TaskSource*>(source)->posted; },
    [](GSource* source, GSourceFunc callback, gpointer data) -> gboolean {
      // Cleared before the callback, so a move posted from inside it is kept; continuing keeps the
      // source attached for reuse.
      reinterpret_cast<TaskSource*>(source)->posted = false;
      return callback ? callback(data) : G_SOURCE_CONTINUE;
    },
    nullptr,
    nullptr,
    nullptr};

}  // namespace

// view_ is declared before lines_, so it exists when lines_ takes its buffer.
TMemo::TMemo(TComponent* owner)
    : TControl(owner, gtk_scrolled_window_new(nullptr, nullptr)),
      view_(GTK_TEXT_VIEW(gtk_text_view_new())),
      lines_(gtk_text_view_get_buffer(view_), [this] { ScheduleUpdate(); }),
      caretTask_(g_source_new(&kTaskFuncs, sizeof(TaskSource))) {
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Handle()), GTK_SHADOW_IN);
  g_object_ref_sink(view_);  // ours until the memo goes, even if GTK destroys it first
  gtk_container_add(GTK_CONTAINER(Handle()), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
  // Tab moves the focus on, as in any dialog, instead of typing a tab.
  gtk_text_view_set_accepts_tab(view_, FALSE);
  // Whatever the user does to the text happens after the lines held back are in it.
  for (const char* signal : {"key-press-event", "button-press-event"})
    g_signal_connect(view_, signal, G_CALLBACK(OnUserInput), this);
  reinterpret_cast<TaskSource*>(caretTask_)->posted = false;
  g_source_set_callback(caretTask_, OnCaretTask, this, nullptr);
  g_source_attach(caretTask_, nullptr);
  SetScrollBars(ssNone);
  SetWordWrap(true);
}

TMemo::~TMemo() {
  // Both sources carry this memo as data, so they are removed before anything else; the timer must
  // not fire afterwards.
  g_source_destroy(caretTask_);
  g_source_unref(caretTask_);
  if (updateTimer_) g_source_remove(updateTimer_);
  g_object_unref(view_);
}

int TMemo::SelStart() const {
  // A move not yet carried out is reported, so reading right after SetSelStart gives the value
  // set.
  if (pendingSelStart_ >= 0) return pendingSelStart_;
  GtkTextBuffer* buffer = lines_.Buffer();
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  return gtk_text_iter_get_offset(&caret);
}

void TMemo::SetSelStart(int position) {
  pendingSelStart_ = position < 0 ? 0 : position;
  caretTaskPosted_ = true;
  reinterpret_cast<TaskSource*>(caretTask_)->posted = true;
}

gboolean TMemo::OnCaretTask(gpointer self) {
  auto* memo = static_cast<TMemo*>(self);
  memo->caretTaskPosted_ = false;
  // The caret waits for the paced update, so it lands after the lines held back.
  Guarded([memo] { memo->ScheduleUpdate(); });
  return G_SOURCE_CONTINUE;
}

void TMemo::ScheduleUpdate() {
  if (updateTimer_) return;
  const gint64 sinceLast = g_get_monotonic_time() - lastUpdate_;
  // In microseconds, rounded down to milliseconds: 5000 µs since the last update gives 11667, so
  // an 11 ms timeout; 16667 or more gives 0.
  const gint64 wait = sinceLast >= kFrameMicroseconds ? 0 : kFrameMicroseconds - sinceLast;
  updateTimer_ = g_timeout_add(static_cast<guint>(wait / 1000), OnUpdateTimer, this);
}

gboolean TMemo::OnUpdateTimer(gpointer self) {
  auto* memo = static_cast<TMemo*>(self);
  // Cleared first so that a request made during Update schedules a new timer.
  memo->updateTimer_ = 0;
  Guarded([memo] { memo->Update(); });
  return G_SOURCE_REMOVE;
}

void TMemo::Update() {
  lastUpdate_ = g_get_monotonic_time();
  // Lines go in before the caret is placed, so its offset can reach text added this frame; an
  // offset past the end places it at the end.
  lines_.Flush();
  // A view that GTK destroyed with its window has nothing left to scroll.
  if (pendingSelStart_ < 0 || !HandleAlive()) return;
  GtkTextBuffer* buffer = lines_.Buffer();
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_offset(buffer, &caret, pendingSelStart_);
  pendingSelStart_ = -1;
  gtk_text_buffer_place_cursor(buffer, &caret);
  gtk_text_view_scroll_to_mark(view_, gtk_text_buffer_get_insert(buffer), 0.0, TRUE, 0.0, 1.0);
}

gboolean TMemo::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  Guarded([self] { static_cast<TMemo*>(self)->Update(); });
  return FALSE;
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  scrollBars_ = scrollBars;
  // For ssAutoVertical, horizontal is NEVER and vertical AUTOMATIC; ssBoth makes both ALWAYS.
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
    // The names follow TScrollStyle's order, so the index is the enum value.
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
