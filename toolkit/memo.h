// A multi-line text box and the list of lines it shows.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "controls.h"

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

// The memo's text seen as lines. The buffer holds the lines joined by line feeds; as a
// whole text every line, the last included, ends with one.
class TMemoLines {
 public:
  explicit TMemoLines(GtkTextBuffer* buffer) : buffer_(buffer) {}

  int Count() const;
  std::string operator[](int index) const;
  void Add(const std::string& line);
  // Removes `count` lines from `index` on, in one edit of the buffer.
  void Delete(int index, int count = 1);
  void Clear();
  void Assign(const std::vector<std::string>& lines);

  std::string Text() const;
  // The length of Text() in characters, found without building it.
  int TextLength() const;

 private:
  GtkTextBuffer* buffer_;
};

class TMemo : public TControl {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  const char* ClassName() const override { return "TMemo"; }

  TMemoLines& Lines() { return lines_; }

  // The caret as a character offset. Setting it moves the caret and scrolls its line to
  // the bottom edge of the view; both happen in a task posted to the event loop.
  int SelStart() const;
  void SetSelStart(int position);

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
  static gboolean CarryOutCaretMove(gpointer self);

  GtkTextView* view_;
  TMemoLines lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  int pendingSelStart_ = -1;
  guint caretTask_ = 0;
};

}  // namespace toolkit
