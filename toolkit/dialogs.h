// Modal dialogs: the program's message box and the application's error dialog.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace toolkit {

// Shows `text` in a modal box with one OK button; returns once the user acknowledges it.
void ShowMessage(const std::string& text);

enum class ErrorChoice { Ignore, End };
// The responses of the error dialog's two buttons.
inline constexpr gint kResponseIgnore = 1;
inline constexpr gint kResponseEnd = 2;

// Reports an error that escaped a handler and asks whether to go on or end the program.
ErrorChoice AskEndAfterError(const std::string& message);

}  // namespace toolkit
