#pragma once
// The console on a real terminal: raw keyboard, alternate screen, mouse
// reporting, and a terminal that is put back the way it was on every way
// out, signals and crashes included.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "key_decoder.h"
#include "terminal_renderer.h"

namespace pc {

struct TerminalOptions {
  // What the terminal understands; an ANSI terminal unless told otherwise.
  TerminalDescription terminal = *BuiltInDescription("xterm");
  bool monochrome = false;
  // The program's name as the user knows it ("Lexikant", "INSTALL"); the
  // notices name it.
  std::string programName;
};

class TerminalConsole : public Console {
 public:
  // Opens the controlling terminal and takes it over. Throws
  // std::runtime_error with a German message when there is no terminal.
  // Only one may exist at a time.
  explicit TerminalConsole(TerminalOptions options);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void present(const Screen& screen) override;
  std::optional<Event> readEvent(int timeoutMs) override;
  bool inputWaiting() override;
  void suspend() override;
  void resume() override;
  void restore() override;

  // Bytes sent to the terminal as they are (the bell and its pitch). Nothing
  // is sent while the terminal is handed over.
  void writeRaw(std::string_view bytes);

 private:
  // A mode set on the terminal and how to take it back.
  struct Undo {
    std::string off;
    bool termios = false;  // the saved line settings rather than a sequence
    bool mouse = false;    // reports may still be on their way afterwards
  };

  void acquire();
  void release();
  void handleSignals();
  void checkSize();
  void repaint();
  void showTooSmall();
  void writeAll(std::string_view bytes);
  void feed(std::string_view bytes);
  void take(const std::vector<Event>& events);
  [[noreturn]] void quitTooSmall();
  void drainInput();
  [[noreturn]] void terminateBy(int sig);
  [[noreturn]] void finishAfterHangup();

  int fd_ = -1;
  std::vector<Undo> undo_;
  bool active_ = false;
  bool tooSmall_ = false;
  int rows_ = 0, cols_ = 0;
  TerminalDescription terminal_;
  TerminalRenderer renderer_;
  KeyDecoder decoder_;
  std::deque<Event> events_;
  Screen last_;
  bool haveFrame_ = false;
  std::string programName_;
};

// For a program's main(): the console on the controlling terminal as TERM's
// description has it, coloured unless NO_COLOR is set or the terminal has no
// colours; its notices name `programName`. Throws UnusableTerminal before
// anything is sent when the terminal cannot show a screen.
std::unique_ptr<TerminalConsole> OpenTerminalConsole(std::string_view programName);

}  // namespace pc
