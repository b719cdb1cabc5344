/*
 * Builds the program's two modal GTK dialogs, each parented to the main form's window when one
 * exists. Both go through one helper that makes the dialog modal, blocks in gtk_dialog_run until a
 * response, and destroys the dialog before handing back the response code.
 */
#include "dialogs.h"

#include "application.h"

namespace toolkit {

namespace {

// Null before an Application or its main form exists, so early dialogs open without a parent
// window.
GtkWindow* MainWindow() {
  return Application && Application->MainForm() ? Application->MainForm()->Window() : nullptr;
}

gint RunModal(GtkWidget* dialog) {
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  // The dialog is destroyed here, so callers get only the response code.
  gtk_widget_destroy(dialog);
  return response;
}

}  // namespace

void ShowMessage(const std::string& text) {
  GtkWidget* dialog = gtk_message_dialog_new(MainWindow(), GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK, "%s", text.c_str());
  // Titled after the program, as message boxes are.
  if (const gchar* program = g_get_prgname()) gtk_window_set_title(GTK_WINDOW(dialog), program);
  RunModal(dialog);
}

ErrorChoice AskEndAfterError(const std::string& message) {
  GtkWidget* dialog = gtk_message_dialog_new(MainWindow(), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Error");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "Ignore it and go on, or end the program now.");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Ignore", kResponseIgnore, "_End program",
                         kResponseEnd, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kResponseIgnore);
  // Any response but End, including closing the dialog by Escape or the window manager, counts as
  // Ignore.
  return RunModal(dialog) == kResponseEnd ? ErrorChoice::End : ErrorChoice::Ignore;
}

}  // namespace toolkit
