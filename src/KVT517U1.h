// The main window: shows the level of GPIO 18 and logs every call made on its files.
#pragma once

#include <cstdint>

#include "toolkit/application_properties.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

using namespace toolkit;

class TKVT517f1 : public TForm {
 public:
  using TForm::TForm;
  static const FormClass ClassInfo;

  TApplicationProperties* ApplicationProperties1 = nullptr;
  TEdit* Edit1 = nullptr;
  TCheckBox* GPIO18CheckBox = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* laStateOfInput18 = nullptr;
  TMemo* LogMemo = nullptr;
  TMemo* Memo1 = nullptr;

  void ApplicationProperties1Idle(TObject* Sender, bool& Done);
  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& CloseAction);
  void FormCreate(TObject* Sender);

 private:
  void PlaceWindow();
  void LogResult(std::int32_t result);
  void AddLogLine(const std::string& line);
  void MoveCaretToNewestLine();
  void ShowLevel(char level);
  void ShowLevelUnknown();
  void WriteAndClose(const char* path, const char* bytes);
};

extern TKVT517f1* KVT517f1;

inline constexpr char PIN_18[] = "18";
inline constexpr char IN_DIRECTION[] = "in";

// The result of the most recent read, write or close on a GPIO file.
extern std::int32_t GRETURNCODE;
