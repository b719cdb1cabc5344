// The set-up and tear-down around a program's main: the toolkit, the application object.
#pragma once

namespace toolkit {

class Runtime {
 public:
  // Sets the locale, initialises GTK with the command line (which takes GTK's own
  // options out of it and connects to the display; without one the process ends with a
  // failure status), and creates the application object.
  Runtime(int& argc, char**& argv);
  // Frees the application object and the forms it owns.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
};

}  // namespace toolkit
