#include "runtime.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "application.h"

namespace toolkit {

namespace {

// An error that escapes main (a broken layout, say) is reported in a line, not as an abort.
[[noreturn]] void ReportUncaught() {
  try {
    if (std::current_exception()) std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", g_get_prgname() ? g_get_prgname() : "error", error.what());
  } catch (...) {
  }
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

Runtime::Runtime(int& argc, char**& argv) {
  std::set_terminate(ReportUncaught);
  gtk_set_locale();
  gtk_init(&argc, &argv);
  Application = new TApplication();  // the process-wide object, freed by ~Runtime
}

Runtime::~Runtime() {
  delete Application;
  Application = nullptr;
}

}  // namespace toolkit
