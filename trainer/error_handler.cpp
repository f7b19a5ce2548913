// The trainer's one handler for runtime errors: a German message box with
// the code's help topic, then the code's fixed continuation.
#include "trainer/error_handler.h"

#include <string>

#include "pc/cp437.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

enum class Continuation {
  EndProgram,      // ShutDown, without the exit question and the form feed
  PrinterBranch,   // learn goes on, list printing asks whether to go on
  CloseAndResume,  // the editor's window goes, then the next pass of the menu
  SkipStatement,   // the run goes on with the statement after the failed one
  Resume,          // the next pass of the menu; the main loop clears up
};

struct ErrorRow {
  int code;
  std::string line1;
  std::string line2;  // empty: AbortText
  const char* topic;
  Continuation continuation;
};

const std::string PrinterFixHint = "Bitte beheben Sie den Fehler";

ErrorRow RowFor(int code) {
  static const ErrorRow rows[] = {
      {dos::err::OutOfMemory, "Nicht genügend Speicher vorhanden"_cp, {}, "7", Continuation::EndProgram},
      {dos::err::DeviceFault, "Ihr Drucker ist nicht bereit", PrinterFixHint, "25",
       Continuation::PrinterBranch},
      {dos::err::OutOfPaper, "Ihr Drucker hat kein Papier mehr", PrinterFixHint, "27",
       Continuation::PrinterBranch},
      {dos::err::DeviceIoError, "Ihr Drucker ist nicht bereit", PrinterFixHint, "57",
       Continuation::PrinterBranch},
      {dos::err::DiskFull, "Der Datenträger ist voll"_cp, "Die Funktion Editieren wird abgebrochen", "61",
       Continuation::CloseAndResume},
      {dos::err::DeviceUnavailable, "Kein Drucker vorhanden", "Pech gehabt!", "68",
       Continuation::SkipStatement},
      {dos::err::PermissionDenied, "Dateizugriff verweigert", " ", "70", Continuation::Resume},
      {dos::err::DiskNotReady, "Laufwerk nicht bereit", "Beheben Sie den Fehler", "71", Continuation::Resume},
      {dos::err::DiskMediaError, "Speichermedium defekt", {}, "72", Continuation::EndProgram},
  };
  for (const ErrorRow& row : rows) {
    if (row.code == code) return row;
  }
  return {code, "Unbekannter Fehler aufgetreten", "Fehlercode " + vocab::NumberText(code), "000",
          Continuation::EndProgram};
}

// Second line of the messages of the codes that end the program.
const std::string AbortText = "Lexikant wird abgebrochen";

// Signal, message box and, on Hilfe, the topic once; the box is not shown again.
ErrorRow ShowErrorMessage(int code) {
  Chime();
  ErrorRow row = RowFor(code);
  MsgResult =
      static_cast<std::int16_t>(tui::KIT_MsgBox(row.line1, row.line2.empty() ? AbortText : row.line2, '!'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, row.topic);
  return row;
}

// A printer failure leaves the page unfinished: no form feed at the end.
void EnterPrinterBranch() {
  LearnPrintPending = 0;
  tui::StatusLineOn = -1;
}

// Asked while the list is being printed; true for Ja.
bool ContinuePrinting() {
  for (;;) {
    MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox("Soll jetzt weiter gedruckt werden ?", "", '?'));
    if (MsgResult != 3) return MsgResult == 1;
    tui::KIT_Help(MessageHelpFile, "listdruck");
  }
}

}  // namespace

void HandleRuntimeError(const dos::RuntimeError& error) {
  const ErrorRow row = ShowErrorMessage(error.code());
  switch (row.continuation) {
    case Continuation::EndProgram: ShutDown(ErrorEndStatus);
    case Continuation::SkipStatement: return;
    case Continuation::CloseAndResume:
      if (tui::KIT_WindowDepth() > 0) tui::KIT_WinClose();
      throw ResumeMainLoop{};
    case Continuation::PrinterBranch:
      // Printing goes through PrinterStatement; a printer code that reaches
      // this point has no print run to go back to, so the feature is given up.
      EnterPrinterBranch();
      throw ResumeMainLoop{};
    case Continuation::Resume: throw ResumeMainLoop{};
  }
  throw ResumeMainLoop{};
}

void PrinterStatement(const std::function<void()>& statement) {
  for (;;) {
    try {
      statement();
      return;
    } catch (const dos::RuntimeError& error) {
      if (RowFor(error.code()).continuation != Continuation::PrinterBranch) {
        HandleRuntimeError(error);
        return;
      }
      ShowErrorMessage(error.code());
      EnterPrinterBranch();
      // Only the list asks; learn mode goes back to its loop with the same
      // pair on screen, and any other print run (the page eject at the end)
      // is given up.
      if (State().ActiveFeature == vocab::ListFeature && ContinuePrinting()) continue;
      throw PrintAbandoned{};
    }
  }
}

}  // namespace trainer
