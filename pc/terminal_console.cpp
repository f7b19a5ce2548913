#include "terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace pc {
namespace {

// What the signal handlers may touch: plain flags and fixed buffers.
volatile sig_atomic_t g_armed = 0;       // terminal taken over: a crash restores it
volatile sig_atomic_t g_handedOver = 0;  // a child has the terminal: Ctrl+C is its own
volatile sig_atomic_t g_terminateSignal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
int g_ttyFd = -1;
int g_pipe[2] = {-1, -1};
struct termios g_saved {};
char g_emergency[256];
std::size_t g_emergencyLength = 0;

TerminalConsole* g_instance = nullptr;

// Every signal whose default action ends the program and that can be caught
// is one of these, so no way out leaves the terminal raw. The asynchronous
// ones end the program from the main loop; the ones raised by what the
// program itself just did end it in the handler.
constexpr int TerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT,  SIGQUIT,   SIGALRM, SIGUSR1,
                                      SIGUSR2, SIGIO,  SIGPROF, SIGVTALRM, SIGPWR,  SIGSTKFLT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP, SIGXCPU, SIGXFSZ};
constexpr int NoticeSignals[] = {SIGWINCH, SIGCONT};
struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

// A crash by stack overflow still needs a stack to restore the terminal on.
alignas(16) char g_altStack[64 * 1024];

constexpr int MinRows = ScreenRows, MinCols = ScreenCols;
// The notice names the program, so the user knows which one is waiting.
std::string TooSmallNotice(const std::string& programName) {
  return programName +
         ": Das Fenster ist zu klein, nötig sind mindestens 80 x 25 Zeichen.\r\n"
         "Bitte vergrößern Sie das Fenster oder beenden Sie mit Esc.";
}
// The keys that end the program from the notice: Esc, Ctrl+C and q, by the
// character they carry, whatever the scan code.
bool QuitsTooSmall(const Event& e) {
  if (!e.isKey()) return false;
  const unsigned character = e.key & 0xFFu;
  return character == 0x1B || character == 0x03 || character == 'q' || character == 'Q';
}
constexpr std::string_view ResetAndClear = "\x1b[0m\x1b[2J\x1b[H";
// Asking for the terminal's attributes after mouse reporting is off: its
// answer comes after every report it sent before, so once the answer is in,
// nothing is left to leak into the shell.
constexpr std::string_view AttributesRequest = "\x1b[c";
constexpr int DrainLimitMs = 500;

void OnSignal(int sig) {
  const int savedErrno = errno;
  if ((sig == SIGINT || sig == SIGQUIT) && g_handedOver) {
    errno = savedErrno;
    return;
  }
  if (sig == SIGWINCH)
    g_resized = 1;
  else if (sig == SIGCONT)
    g_continued = 1;
  else
    g_terminateSignal = sig;
  const char wake = 0;
  [[maybe_unused]] const ssize_t n = write(g_pipe[1], &wake, 1);
  errno = savedErrno;
}

// Emergency restore: one fixed string and the saved line settings, both
// async-signal-safe; then the signal again with its default action.
void OnCrash(int sig) {
  if (g_armed) {
    g_armed = 0;
    [[maybe_unused]] const ssize_t n = write(g_ttyFd, g_emergency, g_emergencyLength);
    tcsetattr(g_ttyFd, TCSAFLUSH, &g_saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

// A reader that has gone away (a printer pipe, a closed standard output) is a
// failed write the caller reports, not the end of the program. A handler
// rather than SIG_IGN, so that a program started from here gets the default.
void OnBrokenPipe(int) {}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  // A signal ignored by whoever started us (nohup) stays ignored.
  if (old.sa_handler == SIG_IGN && handler == OnSignal) return;
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, &g_previous[sig]);
  g_installed[sig] = true;
}

void InstallHandlers() {
  stack_t ss{};
  ss.ss_sp = g_altStack;
  ss.ss_size = sizeof g_altStack;
  sigaltstack(&ss, nullptr);
  for (int sig : TerminatingSignals) Install(sig, OnSignal, SA_RESTART);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, OnSignal, SA_RESTART);
  for (int sig : NoticeSignals) Install(sig, OnSignal, SA_RESTART);
  Install(SIGPIPE, OnBrokenPipe, SA_RESTART);
  for (int sig : CrashSignals) Install(sig, OnCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
}

void UninstallHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!g_installed[sig]) continue;
    sigaction(sig, &g_previous[sig], nullptr);
    g_installed[sig] = false;
  }
}

void RestoreAtExit() {
  if (g_instance) g_instance->restore();
}

KeyDecoder::Millis NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// True once `input` holds the answer to the attributes request.
bool HasAttributesAnswer(std::string_view input) {
  for (std::size_t at = input.find("\x1b[?"); at != std::string_view::npos;
       at = input.find("\x1b[?", at + 1)) {
    std::size_t i = at + 3;
    while (i < input.size() && ((input[i] >= '0' && input[i] <= '9') || input[i] == ';')) ++i;
    if (i < input.size() && input[i] == 'c') return true;
  }
  return false;
}

}  // namespace

TerminalConsole::TerminalConsole(TerminalOptions options)
    : terminal_(std::move(options.terminal)),
      renderer_(terminal_, options.monochrome),
      programName_(std::move(options.programName)) {
  for (const auto& [sequence, code] : terminal_.keys) decoder_.addKey(sequence, code);
  if (g_instance) throw std::logic_error("only one terminal console at a time");
  fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0 || tcgetattr(fd_, &g_saved) != 0) {
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("Kein Terminal gefunden. Bitte starten Sie " + programName_ +
                             " in einem Terminalfenster.");
  }
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    close(fd_);
    throw std::runtime_error("Das Terminal kann nicht eingerichtet werden.");
  }
  g_ttyFd = fd_;
  g_instance = this;
  g_terminateSignal = 0;
  g_resized = 0;
  g_continued = 0;
  InstallHandlers();
  static const bool atExitRegistered = std::atexit(RestoreAtExit) == 0;
  (void)atExitRegistered;
  acquire();
  repaint();  // the notice at once when the window starts too small
}

TerminalConsole::~TerminalConsole() {
  restore();
  UninstallHandlers();
  g_instance = nullptr;
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  close(fd_);
  g_ttyFd = -1;
}

void TerminalConsole::acquire() {
  if (active_) return;
  undo_.clear();
  std::string on;
  const auto mode = [&](std::string_view set, std::string_view off, bool mouse = false) {
    on += set;
    undo_.push_back(Undo{std::string(off), false, mouse});
  };

  struct termios raw = g_saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSADRAIN, &raw);
  undo_.push_back(Undo{{}, true, false});

  const auto cap = [](const std::string& c) { return ExpandCapability(c); };
  // Without a screen of its own the program's last frame is cleared away.
  if (terminal_.smcup.empty()) mode("", cap(terminal_.clear));
  mode(cap(terminal_.smcup), cap(terminal_.rmcup));  // alternate screen
  mode(cap(terminal_.smkx), cap(terminal_.rmkx));    // keypad keys as the entry names them
  if (!terminal_.kmous.empty()) {
    mode("\x1b[?1036s\x1b[?1036h", "\x1b[?1036r");  // Alt as an Esc prefix, old setting saved
    mode("\x1b[?1002h\x1b[?1006h", "\x1b[?1006l\x1b[?1002l", true);  // mouse with drag, SGR reports
  }
  mode(cap(terminal_.civis), cap(terminal_.cnorm));  // cursor hidden
  mode("", cap(terminal_.sgr0));                     // colours back to the terminal's own

  // The same undo, ready for a crash handler that may not build anything.
  std::string emergency;
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) emergency += it->off;
  g_emergencyLength = std::min(emergency.size(), sizeof g_emergency);
  std::memcpy(g_emergency, emergency.data(), g_emergencyLength);

  g_handedOver = 0;
  active_ = true;
  g_armed = 1;
  writeAll(on);
  renderer_.invalidate();
  tooSmall_ = false;
  checkSize();
}

// Takes every mode back, last set first.
void TerminalConsole::release() {
  if (!active_) return;
  g_armed = 0;
  active_ = false;
  std::string off;
  bool mouse = false;
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (!it->termios) {
      off += it->off;
      mouse = mouse || it->mouse;
      continue;
    }
    if (mouse) off += AttributesRequest;
    writeAll(off);
    off.clear();
    if (mouse) drainInput();
    tcsetattr(fd_, TCSAFLUSH, &g_saved);
  }
  writeAll(off);
  undo_.clear();
  events_.clear();
  decoder_.clear();
}

// Reads and drops what the terminal still sends until it has answered the
// attributes request (or gives no answer in time).
void TerminalConsole::drainInput() {
  tcdrain(fd_);
  std::string input;
  const auto end = NowMs() + DrainLimitMs;
  for (;;) {
    const auto left = end - NowMs();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char buf[512];
    const ssize_t r = read(fd_, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    input.append(buf, static_cast<std::size_t>(r));
    if (HasAttributesAnswer(input)) break;
    if (input.size() > 4096) input.erase(0, input.size() - 64);
  }
}

void TerminalConsole::restore() { release(); }

// The child starts on a cleared screen, as it would on the PC, where it took
// over the screen the program had just cleared; the user's earlier shell
// output must not show up around it.
void TerminalConsole::suspend() {
  release();
  writeAll("\x1b[H\x1b[2J");
  g_handedOver = 1;
}

void TerminalConsole::resume() {
  g_handedOver = 0;
  handleSignals();
  acquire();
  repaint();
}

void TerminalConsole::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; a hangup follows
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalConsole::writeRaw(std::string_view bytes) {
  if (active_) writeAll(bytes);
}

void TerminalConsole::checkSize() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) {
    rows_ = MinRows;  // size unknown: assume the screen fits
    cols_ = MinCols;
  } else {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  }
  renderer_.setTerminalRows(rows_);
  tooSmall_ = rows_ < MinRows || cols_ < MinCols;
}

void TerminalConsole::repaint() {
  if (!active_) return;
  renderer_.invalidate();
  if (tooSmall_) {
    // Keys typed at a screen nobody can see would act blindly.
    events_.clear();
    writeAll(std::string(ResetAndClear) + TooSmallNotice(programName_));
  } else if (haveFrame_) {
    writeAll(renderer_.frame(last_));
  }
}

void TerminalConsole::handleSignals() {
  char buf[64];
  while (read(g_pipe[0], buf, sizeof buf) > 0) {
  }
  if (const int sig = g_terminateSignal; sig != 0) {
    if (g_handedOver) return;  // acted on when the child has finished
    terminateBy(sig);
  }
  if (g_continued) {
    // Stopped and continued from outside: whoever had the terminal in
    // between may have changed it.
    g_continued = 0;
    if (active_) {
      release();
      acquire();
      repaint();
    }
  }
  if (g_resized) {
    g_resized = 0;
    if (active_) {
      checkSize();
      repaint();
    }
  }
}

void TerminalConsole::terminateBy(int sig) {
  release();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void TerminalConsole::present(const Screen& screen) {
  last_ = screen;
  haveFrame_ = true;
  if (!active_) {
    resume();  // taken back after a restore whose exec failed
    return;
  }
  handleSignals();
  if (!tooSmall_) writeAll(renderer_.frame(screen));
}

void TerminalConsole::feed(std::string_view bytes) { take(decoder_.feed(bytes, NowMs())); }

// Keys typed at a screen nobody can see would act blindly, so under the
// notice they are dropped; only the keys that end the program count there.
void TerminalConsole::take(const std::vector<Event>& events) {
  if (!tooSmall_) {
    events_.insert(events_.end(), events.begin(), events.end());
    return;
  }
  if (std::any_of(events.begin(), events.end(), QuitsTooSmall)) quitTooSmall();
}

// Ends the program from the notice with status 2, the terminal given back
// first and the reason left on standard error.
void TerminalConsole::quitTooSmall() {
  release();
  const std::string line = programName_ + ": beendet, das Fenster war kleiner als 80 x 25 Zeichen.\n";
  std::fflush(nullptr);
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  _exit(2);
}

std::optional<Event> TerminalConsole::readEvent(int timeoutMs) {
  if (!active_) resume();
  const auto deadline = NowMs() + (timeoutMs < 0 ? 0 : timeoutMs);
  // Even with no time to wait the terminal is looked at once, so a program
  // that polls with a zero timeout still gets its keys.
  bool looked = false;
  for (;;) {
    handleSignals();
    // A sequence begun is finished (or timed out) before any key goes out,
    // so its rest is never read long after as loose keys.
    if (!events_.empty() && !decoder_.pending()) {
      const Event e = events_.front();
      events_.pop_front();
      return e;
    }
    const auto now = NowMs();
    int wait = -1;
    if (decoder_.pending()) {
      wait = decoder_.waitMs(now);
    } else if (timeoutMs >= 0) {
      if (now >= deadline && looked) return std::nullopt;
      wait = static_cast<int>(std::max<KeyDecoder::Millis>(0, deadline - now));
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {g_pipe[0], POLLIN, 0}};
    const int n = poll(fds, 2, wait);
    looked = true;
    if (n < 0) {
      if (errno == EINTR) continue;
      finishAfterHangup();
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[4096];
      const ssize_t r = read(fd_, buf, sizeof buf);
      if (r > 0)
        feed(std::string_view(buf, static_cast<std::size_t>(r)));
      else if (r == 0 || (errno != EINTR && errno != EAGAIN))
        finishAfterHangup();
    } else if (n == 0 && decoder_.pending()) {
      take(decoder_.expire(NowMs()));
    }
  }
}

bool TerminalConsole::inputWaiting() {
  if (!active_) return false;
  if (!events_.empty() || decoder_.pending()) return true;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// The terminal went away: end as a hangup would.
void TerminalConsole::finishAfterHangup() { terminateBy(SIGHUP); }

std::unique_ptr<TerminalConsole> OpenTerminalConsole(std::string_view programName) {
  TerminalOptions options;
  options.programName = std::string(programName);
  options.terminal = DescribeTerminal(std::getenv("TERM"), programName);
  if (options.terminal.builtIn) {
    // Said before the screen is taken, so it stands there afterwards.
    std::fprintf(stderr,
                 "%s: terminfo hat keinen Eintrag für TERM=%s; es gilt die eingebaute Beschreibung.\n",
                 options.programName.c_str(), options.terminal.term.c_str());
  }
  options.monochrome = WantsMonochrome(std::getenv("NO_COLOR"), options.terminal);
  return std::make_unique<TerminalConsole>(options);
}

}  // namespace pc
