// Answers the modal dialogs a test's code opens, from inside their own nested loops.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct SeenDialog {
  std::string text;
  std::string secondaryText;
  GtkMessageType type;
  std::vector<std::string> buttons;
  bool modal;
};

// While it lives, every message dialog that appears is recorded and answered with
// `response` once it has been seen open `checksOpen` times, 5 ms apart; `whileOpen` runs
// at each of those checks, inside the dialog's own nested loop.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(gint response, int checksOpen = 1, std::function<void()> whileOpen = {});
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  const std::vector<SeenDialog>& Seen() const { return seen_; }

 private:
  static gboolean Check(gpointer self);

  gint response_;
  int checksOpen_;
  int checksSoFar_ = 0;
  std::function<void()> whileOpen_;
  std::vector<SeenDialog> seen_;
  guint source_;
};

}  // namespace testing_support
