// A fresh application with the main window created from its layout, the fake kernel in
// place of the GPIO files.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "KVT517U1.h"
#include "support/fake_kernel.h"
#include "toolkit/application.h"

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TKVT517f1& Form() { return *KVT517f1; }
  std::vector<std::string> LogLines();
  // The lines appended to the log since the last call (or since creation).
  std::vector<std::string> NewLogLines();
  // Handles every pending event without running the idle step.
  static void Drain();
  // One idle step of the loop, as the loop makes it, then the events it caused.
  void Poll();
  // Delivers the window-system's focus-in to the main window.
  void FocusIn();
  void FocusOut();
  // Delivers a close request to the main window.
  void RequestClose();
  int Polls() { return kernel.CountOf("open", testing_support::kValue); }
  // The label's text colour as GTK draws it.
  GdkColor LabelColour();
  static GdkColor DefaultLabelColour();

  testing_support::FakeGpioKernel kernel;
  std::unique_ptr<TApplication> app;

 private:
  void SendFocus(bool in);
  std::size_t seenLines_ = 0;
};

inline bool SameColour(const GdkColor& a, const GdkColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline GdkColor Rgb(int red, int green, int blue) {
  return GdkColor{0, static_cast<guint16>(red * 257), static_cast<guint16>(green * 257),
                  static_cast<guint16>(blue * 257)};
}
