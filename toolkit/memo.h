// A multi-line text box and the list of lines it shows.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "controls.h"
#include "memo_lines.h"

namespace toolkit {

enum TScrollStyle {
  ssNone,
  ssHorizontal,
  ssVertical,
  ssBoth,
  ssAutoHorizontal,
  ssAutoVertical,
  ssAutoBoth
};

class TMemo : public TControl {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  const char* ClassName() const override { return "TMemo"; }

  TMemoLines& Lines() { return lines_; }

  // The caret as a character offset. Setting it moves the caret and scrolls its line to
  // the bottom edge of the view: a task posted to the event loop carries it out, with
  // the lines added meanwhile, at the next screen update.
  int SelStart() const;
  void SetSelStart(int position);
  // Whether added lines or a caret move still wait for the next screen update.
  bool UpdatePending() const { return updateTimer_ != 0 || caretTaskPosted_; }

  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  GtkWidget* FocusWidget() const override { return GTK_WIDGET(view_); }
  GtkTextView* View() const { return view_; }

  void SetStored(const std::string& property, const LayoutValue& value) override;

 private:
  // The screen is updated at most once a frame, however fast lines come.
  static constexpr gint64 kFrameMicroseconds = 16667;

  void ScheduleUpdate();
  void Update();
  static gboolean OnUpdateTimer(gpointer self);
  static gboolean OnCaretTask(gpointer self);
  static gboolean OnUserInput(GtkWidget*, GdkEvent*, gpointer self);

  GtkTextView* view_;
  TMemoLines lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  int pendingSelStart_ = -1;
  // Posting the caret task reuses one source instead of making one per move.
  GSource* caretTask_;
  bool caretTaskPosted_ = false;
  guint updateTimer_ = 0;
  gint64 lastUpdate_ = 0;
};

}  // namespace toolkit
