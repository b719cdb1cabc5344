// Test entry for GTK tests: GTK is initialised once per process; without a display every
// test is skipped with the reason, and GTK or GLib warnings fail the test that caused them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace {

bool displayAvailable = false;

class GtkEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!displayAvailable) GTEST_SKIP() << "no X display (set DISPLAY, e.g. run under Xvfb)";
  }
};

void FailOnWarning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  ADD_FAILURE() << (domain ? domain : "")
                << ((level & G_LOG_LEVEL_CRITICAL) ? " critical: " : " warning: ") << message;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  displayAvailable = gtk_init_check(&argc, &argv);
  if (displayAvailable) {
    // Without a window manager the focus follows the pointer: keep it away from the
    // windows tests open, so that only the tests themselves give the focus.
    GdkScreen* screen = gdk_screen_get_default();
    gdk_display_warp_pointer(gdk_display_get_default(), screen, gdk_screen_get_width(screen) - 1,
                             gdk_screen_get_height(screen) - 1);
    gdk_flush();
  }
  g_log_set_default_handler(
      [](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
        if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
          FailOnWarning(domain, level, message, data);
        else
          g_log_default_handler(domain, level, message, data);
      },
      nullptr);
  testing::AddGlobalTestEnvironment(new GtkEnvironment);  // gtest takes ownership
  return RUN_ALL_TESTS();
}
