#include "runtime.h"

#include <gtk/gtk.h>

#include "application.h"

namespace toolkit {

Runtime::Runtime(int& argc, char**& argv) {
  gtk_set_locale();
  gtk_init(&argc, &argv);
  Application = new TApplication();  // the process-wide object, freed by ~Runtime
}

Runtime::~Runtime() {
  delete Application;
  Application = nullptr;
}

}  // namespace toolkit
