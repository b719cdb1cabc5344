/*
 * A 5 ms GLib timeout scans the toplevel windows for a visible message dialog not yet marked
 * answered, and runs `whileOpen_` at each sighting. Once a dialog has been seen open `checksOpen_`
 * times, its text, secondary text, type, modality and button labels go into `seen_`, and it gets
 * the stored response. Because the timer belongs to the default context, it also fires inside a
 * dialog's nested loop. It keeps firing until the destructor removes it.
 */
#include "dialogs.h"

#include "toolkit/handles.h"

namespace testing_support {

DialogAnswerer::DialogAnswerer(gint response, int checksOpen, std::function<void()> whileOpen)
    : response_(response),
      checksOpen_(checksOpen),
      whileOpen_(std::move(whileOpen)),
      source_(g_timeout_add(5, Check, this)) {}

DialogAnswerer::~DialogAnswerer() {
  // `Check` receives `this`, so the source has to be gone before the object is.
  g_source_remove(source_);
}

gboolean DialogAnswerer::Check(gpointer data) {
  auto* self = static_cast<DialogAnswerer*>(data);
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* node = toplevels; node; node = node->next) {
    GtkWidget* window = GTK_WIDGET(node->data);
    if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_visible(window)) continue;
    if (g_object_get_data(G_OBJECT(window), "answered")) continue;
    if (self->whileOpen_) self->whileOpen_();
    // The counter is shared by all dialogs. Breaking here leaves the dialog for a later tick, so
    // each tick handles at most one dialog.
    if (++self->checksSoFar_ < self->checksOpen_) break;
    self->checksSoFar_ = 0;
    // Once a dialog is marked, it is skipped if it is still listed and visible after its response.
    g_object_set_data(G_OBJECT(window), "answered", GINT_TO_POINTER(1));
    SeenDialog seen;
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    g_object_get(window, "text", &text, "secondary-text", &secondary, "message-type", &seen.type,
                 nullptr);
    // These take ownership of the strings that `g_object_get` allocated.
    toolkit::GCharPtr ownedText(text), ownedSecondary(secondary);
    seen.text = text ? text : "";
    seen.secondaryText = secondary ? secondary : "";
    seen.modal = gtk_window_get_modal(GTK_WINDOW(window));
    GtkWidget* area = gtk_dialog_get_action_area(GTK_DIALOG(window));
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* button = buttons; button; button = button->next)
      if (GTK_IS_BUTTON(button->data))
        seen.buttons.push_back(gtk_button_get_label(GTK_BUTTON(button->data)));
    g_list_free(buttons);
    self->seen_.push_back(seen);
    gtk_dialog_response(GTK_DIALOG(window), self->response_);
    break;
  }
  g_list_free(toplevels);
  // Returning continue keeps the timer alive for dialogs that open later.
  return G_SOURCE_CONTINUE;
}

}  // namespace testing_support
