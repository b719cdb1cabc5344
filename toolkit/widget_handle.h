// Ownership of one GTK widget by the C++ object that wraps it.
#pragma once

#include <gtk/gtk.h>

namespace toolkit {

// Holds a sunk reference so the widget stays valid even after GTK destroys it with its
// parent window; destroys it on release unless GTK already did.
class WidgetHandle {
 public:
  explicit WidgetHandle(GtkWidget* widget);
  ~WidgetHandle();
  WidgetHandle(const WidgetHandle&) = delete;
  WidgetHandle& operator=(const WidgetHandle&) = delete;

  GtkWidget* get() const { return widget_; }
  bool Alive() const { return alive_; }

 private:
  static void OnDestroy(GtkWidget*, gpointer self);

  GtkWidget* widget_;
  gulong destroyHandler_;
  bool alive_ = true;
};

}  // namespace toolkit
