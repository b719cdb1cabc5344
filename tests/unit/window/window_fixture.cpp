/*
 * Gives each test a fresh application with its main form, and ways to drive the loop, read the log
 * and send window-system events. Poll runs one pass that does not wait and then Drain handles the
 * events that pass posted, so a test sees the poll's full effect before it checks anything.
 * NewLogLines remembers how many lines it has already returned, so each call returns only the
 * lines added since the previous one.
 */
#include "window_fixture.h"

#include "toolkit/layout.h"

void MainWindowTest::SetUp() {
  app = std::make_unique<TApplication>();
  // The form code reaches the application through this global, so it must point at the new object
  // before the form is created.
  Application = app.get();
  ExitCode = 0;
  RequireDerivedFormResource = true;
  app->Initialize();
  app->CreateForm(KVT517f1);
  ASSERT_NE(KVT517f1, nullptr);
  // Marks the lines written while the form was created as seen, so a test's first NewLogLines
  // returns only the lines its own actions added.
  NewLogLines();
}

void MainWindowTest::TearDown() {
  // Frees the forms and their idle hooks while the globals still point at live objects; only then
  // are the globals cleared.
  app.reset();
  Application = nullptr;
  KVT517f1 = nullptr;
  ExitCode = 0;
  Drain();
}

std::vector<std::string> MainWindowTest::LogLines() {
  std::vector<std::string> lines;
  TMemoLines& log = Form().LogMemo->Lines();
  for (int i = 0; i < log.Count(); ++i) lines.push_back(log[i]);
  return lines;
}

std::vector<std::string> MainWindowTest::NewLogLines() {
  std::vector<std::string> lines = LogLines();
  std::vector<std::string> added(
      lines.begin() + static_cast<long>(std::min(seenLines_, lines.size())), lines.end());
  seenLines_ = lines.size();
  return added;
}

void MainWindowTest::Drain() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void MainWindowTest::Poll() {
  app->RunPass(false);
  Drain();
}

void MainWindowTest::SendFocus(bool in) {
  GtkWidget* window = GTK_WIDGET(Form().Window());
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  // gdk_event_free drops the event's reference to its window, so the event takes a reference of
  // its own here.
  event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->focus_change.send_event = TRUE;
  event->focus_change.in = in;
  gtk_widget_event(window, event);
  gdk_event_free(event);
}

void MainWindowTest::FocusIn() {
  SendFocus(true);
}
void MainWindowTest::FocusOut() {
  SendFocus(false);
}

void MainWindowTest::RequestClose() {
  GtkWidget* window = GTK_WIDGET(Form().Window());
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

GdkColor MainWindowTest::LabelColour() {
  GtkWidget* label = Form().laStateOfInput18->Handle();
  return gtk_widget_get_style(label)->fg[GTK_STATE_NORMAL];
}

GdkColor MainWindowTest::DefaultLabelColour() {
  // The theme's plain label colour comes from a throwaway realized label, which is compared with a
  // label whose colour was reset.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* label = gtk_label_new("x");
  gtk_container_add(GTK_CONTAINER(window), label);
  gtk_widget_realize(label);
  GdkColor colour = gtk_widget_get_style(label)->fg[GTK_STATE_NORMAL];
  gtk_widget_destroy(window);
  return colour;
}
