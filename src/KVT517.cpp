// Shows the level of GPIO 18 live in a window.
#include "KVT517U1.h"
#include "toolkit/application.h"
#include "toolkit/runtime.h"

int main(int argc, char* argv[]) {
  toolkit::Runtime runtime(argc, argv);
  RequireDerivedFormResource = true;
  Application->Initialize();
  Application->CreateForm(KVT517f1);
  Application->Run();
  return ExitCode;
}
