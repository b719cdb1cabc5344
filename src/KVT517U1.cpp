#include "KVT517U1.h"

#include <fcntl.h>

#include <string>

#include "toolkit/dialogs.h"
#include "toolkit/file_calls.h"

TKVT517f1* KVT517f1 = nullptr;
std::int32_t GRETURNCODE = 0;

namespace {

constexpr char EXPORT_PATH[] = "/sys/class/gpio/export";
constexpr char UNEXPORT_PATH[] = "/sys/class/gpio/unexport";
constexpr char DIRECTION_PATH[] = "/sys/class/gpio/gpio18/direction";
constexpr char VALUE_PATH[] = "/sys/class/gpio/gpio18/value";

constexpr char STATE_UNKNOWN[] = "State of input unknown";

// The log keeps its title line and the newest results; the oldest go a chunk at a time
// so that trimming stays rare.
constexpr int LOG_RESULT_LINES = 10000;
constexpr int LOG_TRIM_CHUNK = 1000;

// How long the kernel and the device manager get to set up the line's files.
constexpr unsigned EXPORT_SETTLE_MS = 2000;

constexpr char CLAIM_MESSAGE[] =
    "So far, you SHOULD see 2, 0, 2, 0 in the memo... I think. But I don't always, and the app "
    "still works, when I don't. When you acknowlege this message, the memo should fill rapidly "
    "with 0, 1:x pairs, where x is 1 if the input is high, 0 otherwise. Also the label will "
    "change.";

}  // namespace

const FormClass TKVT517f1::ClassInfo =
    Publish<TKVT517f1>("TKVT517f1")
        .Field("ApplicationProperties1", &TKVT517f1::ApplicationProperties1)
        .Field("Edit1", &TKVT517f1::Edit1)
        .Field("GPIO18CheckBox", &TKVT517f1::GPIO18CheckBox)
        .Field("Label1", &TKVT517f1::Label1)
        .Field("laStateOfInput18", &TKVT517f1::laStateOfInput18)
        .Field("LogMemo", &TKVT517f1::LogMemo)
        .Field("Memo1", &TKVT517f1::Memo1)
        .Method("ApplicationProperties1Idle", &TKVT517f1::ApplicationProperties1Idle)
        .Method("FormActivate", &TKVT517f1::FormActivate)
        .Method("FormClose", &TKVT517f1::FormClose)
        .Method("FormCreate", &TKVT517f1::FormCreate);

void TKVT517f1::FormCreate(TObject* /*Sender*/) {
  PlaceWindow();
}

void TKVT517f1::PlaceWindow() {
  SetTop(10);
  SetLeft(10);
  laStateOfInput18->SetCaption(STATE_UNKNOWN);
  GPIO18CheckBox->SetVisible(false);
}

// One poll of the input: open the value file afresh, read its first byte, show it, and
// close it again, logging the result of every read and close.
void TKVT517f1::ApplicationProperties1Idle(TObject* /*Sender*/, bool& /*Done*/) {
  char buttonStatus = '1';
  const std::int32_t descriptor = FpOpen(VALUE_PATH, O_RDONLY);
  try {
    // 0 is a valid descriptor too: a launcher may start us with standard input closed.
    if (descriptor >= 0) {
      GRETURNCODE = FpRead(descriptor, &buttonStatus, 1);
      AddLogLine(std::to_string(GRETURNCODE) + ": " + buttonStatus);
      MoveCaretToNewestLine();
      if (GRETURNCODE == 1)
        ShowLevel(buttonStatus);
      else
        ShowLevelUnknown();
    } else {
      ShowLevelUnknown();
    }
  } catch (...) {
    LogResult(FpClose(descriptor));
    MoveCaretToNewestLine();
    throw;
  }
  LogResult(FpClose(descriptor));
  MoveCaretToNewestLine();
}

void TKVT517f1::FormActivate(TObject* /*Sender*/) {
  PlaceWindow();
  WriteAndClose(EXPORT_PATH, PIN_18);
  // After the export, not before its write: the line's files appear during that write,
  // and their permissions are set a moment later.
  Sleep(EXPORT_SETTLE_MS);
  WriteAndClose(DIRECTION_PATH, IN_DIRECTION);
  ShowMessage(CLAIM_MESSAGE);
}

void TKVT517f1::FormClose(TObject* /*Sender*/, TCloseAction& /*CloseAction*/) {
  WriteAndClose(UNEXPORT_PATH, PIN_18);
}

// Opens `path`, writes the two bytes, and closes it whatever the open and write gave;
// the close is made and logged even when logging the write failed.
void TKVT517f1::WriteAndClose(const char* path, const char* bytes) {
  const std::int32_t descriptor = FpOpen(path, O_WRONLY);
  try {
    LogResult(FpWrite(descriptor, bytes, 2));
  } catch (...) {
    LogResult(FpClose(descriptor));
    throw;
  }
  LogResult(FpClose(descriptor));
}

void TKVT517f1::LogResult(std::int32_t result) {
  GRETURNCODE = result;
  AddLogLine(std::to_string(GRETURNCODE));
}

void TKVT517f1::AddLogLine(const std::string& line) {
  TMemoLines& lines = LogMemo->Lines();
  lines.Add(line);
  if (lines.Count() > 1 + LOG_RESULT_LINES) lines.Delete(1, LOG_TRIM_CHUNK);
}

// The text ends with the newest line's line feed: the caret goes just before it.
void TKVT517f1::MoveCaretToNewestLine() {
  LogMemo->SetSelStart(LogMemo->Lines().TextLength() - 1);
}

void TKVT517f1::ShowLevel(char level) {
  if (level == '0') {
    laStateOfInput18->Font().SetColor(clGray);
    laStateOfInput18->SetCaption("Low");
  } else {
    laStateOfInput18->Font().SetColor(clGreen);
    laStateOfInput18->SetCaption("High");
  }
}

void TKVT517f1::ShowLevelUnknown() {
  laStateOfInput18->Font().SetColor(clDefault);
  laStateOfInput18->SetCaption(STATE_UNKNOWN);
}
