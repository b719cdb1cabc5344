/*
 * Keeps a sunk reference to the widget and follows its destroy signal, so release destroys it only
 * if GTK has not already and always drops the reference.
 */
#include "widget_handle.h"

namespace toolkit {

WidgetHandle::WidgetHandle(GtkWidget* widget) : widget_(widget) {
  g_object_ref_sink(widget_);
  destroyHandler_ = g_signal_connect(widget_, "destroy", G_CALLBACK(OnDestroy), this);
}

WidgetHandle::~WidgetHandle() {
  // GTK drops a destroyed widget's handlers itself.
  if (alive_) {
    g_signal_handler_disconnect(widget_, destroyHandler_);
    gtk_widget_destroy(widget_);
  }
  g_object_unref(widget_);
}

void WidgetHandle::OnDestroy(GtkWidget*, gpointer self) {
  static_cast<WidgetHandle*>(self)->alive_ = false;
}

}  // namespace toolkit
