#include "pc/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "pc/keys.h"

namespace {

using pc::TerminalConsole;

// What the console sends to take the terminal and what it sends to give it back.
constexpr std::string_view TakeOver = "\x1b[?1049h\x1b[?1036s\x1b[?1036h\x1b[?1002h\x1b[?1006h\x1b[?25l";
constexpr std::string_view GiveBack = "\x1b[0m\x1b[?25h\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1049l";

// A child process on a pseudo terminal of its own, as a program in a
// terminal window. The test plays the terminal: it reads what the child
// sends, answers the attributes request, and types.
class PtyChild {
 public:
  explicit PtyChild(const std::function<int()>& body) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    const std::string slave = ptsname(master_);
    resize(25, 80);
    tcgetattr(master_, &initial_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(slave.c_str(), O_RDWR);
      ioctl(fd, TIOCSCTTY, 0);
      int code = 99;
      try {
        code = body();
      } catch (...) {
        code = 98;
      }
      _exit(code);
    }
  }
  ~PtyChild() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }

  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads until `text` has appeared after what was already seen. False on timeout.
  bool waitFor(std::string_view text, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (output.find(text, seen_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      pump(20);
    }
    seen_ = output.find(text, seen_) + text.size();
    return true;
  }

  // Waits for the child to end, reading its last output. Returns the status.
  int wait() {
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      pump(10);
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        pump(10);
        return status;
      }
    }
    return -1;
  }

  termios lineSettings() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  const termios& initial() const { return initial_; }
  pid_t pid() const { return pid_; }

  std::string output;

 private:
  void pump(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buf[8192];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) {
      // The child has closed its side: nothing to read until it ends.
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return;
    }
    output.append(buf, static_cast<std::size_t>(n));
    // Answer each attributes request like a terminal would.
    for (std::size_t at = output.find("\x1b[c", answered_); at != std::string::npos;
         at = output.find("\x1b[c", at + 1)) {
      type("\x1b[?62;22c");
      answered_ = at + 1;
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios initial_{};
  std::size_t seen_ = 0, answered_ = 0;
};

bool SameLineSettings(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag;
}

pc::Screen Greeting() {
  pc::Screen s;
  s.clear(0x17);
  s.write(12, 30, "Hallo \x84\xC9", 0x70);
  return s;
}

// Each key typed makes the child send its code back as text.
int EchoKeys(TerminalConsole& console, int count) {
  for (int i = 0; i < count; ++i) {
    const auto e = console.readEvent(5000);
    if (!e) return 2;
    char buf[32];
    std::snprintf(buf, sizeof buf, "<%04X>", e->isKey() ? e->key : 0xFFFF);
    console.writeRaw(buf);
  }
  return 0;
}

TEST(TerminalConsole, TakesTheTerminalReadsKeysAndGivesEverythingBack) {
  PtyChild child([] {
    TerminalConsole console({});
    console.present(Greeting());
    if (EchoKeys(console, 4) != 0) return 2;
    console.restore();
    console.restore();  // a second restore sends nothing
    return 0;
  });
  ASSERT_TRUE(child.waitFor(TakeOver));
  ASSERT_TRUE(child.waitFor("Hallo ä╔"));
  EXPECT_FALSE(SameLineSettings(child.lineSettings(), child.initial()));  // raw now
  child.type("\x1bOP");
  ASSERT_TRUE(child.waitFor("<3B00>"));
  child.type("\x1b");  // Esc alone, told apart by time
  ASSERT_TRUE(child.waitFor("<011B>"));
  child.type("\x1b[");  // a sequence in two reads
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  child.type("A\xc3\xbc");
  ASSERT_TRUE(child.waitFor("<4800><0081>"));
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(child.waitFor(std::string(GiveBack) + "\x1b[c"));
  EXPECT_EQ(child.output.find(GiveBack, child.output.find(GiveBack) + 1), std::string::npos)
      << "restored twice";
  EXPECT_TRUE(SameLineSettings(child.lineSettings(), child.initial()));
}

// Whether more input is there, without waiting: keys still at the terminal
// and keys already read but not handed out both count.
TEST(TerminalConsole, TellsWhetherInputIsWaiting) {
  PtyChild child([] {
    TerminalConsole console({});
    console.present(Greeting());
    console.writeRaw(console.inputWaiting() ? "<waiting>" : "<idle>");
    for (int i = 0; i < 500 && !console.inputWaiting(); ++i) usleep(10000);
    console.writeRaw("<arrived>");
    if (!console.readEvent(1000)) return 2;
    console.writeRaw(console.inputWaiting() ? "<more>" : "<none>");
    if (!console.readEvent(1000)) return 3;
    console.writeRaw(console.inputWaiting() ? "<more>" : "<none>");
    console.restore();
    return 0;
  });
  ASSERT_TRUE(child.waitFor("<idle>"));
  child.type("ab");
  ASSERT_TRUE(child.waitFor("<arrived><more><none>"));
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalConsole, SuspendHandsTheTerminalOverAndResumeRepaints) {
  // The child stays suspended until the parent has seen the terminal given
  // back, however slowly either runs.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  PtyChild child([&go] {
    close(go[1]);
    TerminalConsole console({});
    console.present(Greeting());
    console.suspend();
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) return 3;
    console.resume();
    // A program that polls without waiting still gets the key.
    for (int i = 0; i < 1000; ++i) {
      if (const auto e = console.readEvent(0)) {
        console.writeRaw(e->key == 0x2D78 ? "<polled x>" : "<wrong key>");
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 2;
  });
  close(go[0]);
  ASSERT_TRUE(child.waitFor("Hallo"));
  ASSERT_TRUE(child.waitFor(GiveBack));
  // The line settings follow the last bytes; wait for them, within bounds.
  bool restored = false;
  for (int i = 0; i < 500 && !restored; ++i) {
    restored = SameLineSettings(child.lineSettings(), child.initial());
    if (!restored) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(restored);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  ASSERT_TRUE(child.waitFor(TakeOver));
  ASSERT_TRUE(child.waitFor("Hallo"));  // everything again, not just changes
  child.type("x");
  ASSERT_TRUE(child.waitFor("<polled x>"));
  EXPECT_EQ(WEXITSTATUS(child.wait()), 0);
}

// Every signal that would end the program by default, whether the program
// has a use for it or not.
TEST(TerminalConsole, TerminatingSignalRestoresAndEndsByThatSignal) {
  for (const int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGVTALRM, SIGRTMIN + 1, SIGXCPU, SIGSYS}) {
    PtyChild child([] {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      TerminalConsole console({});
      console.present(Greeting());
      console.readEvent(-1);
      return 3;  // the signal never ends the wait
    });
    ASSERT_TRUE(child.waitFor("Hallo"));
    kill(child.pid(), sig);
    const int status = child.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(child.waitFor(GiveBack)) << sig;
    EXPECT_TRUE(SameLineSettings(child.lineSettings(), child.initial())) << sig;
  }
}

// A reader that goes away is a failed write for the program to report; the
// program goes on and gives the terminal back at its end.
TEST(TerminalConsole, ABrokenPipeIsAWriteErrorNotTheEnd) {
  PtyChild child([] {
    TerminalConsole console({});
    console.present(Greeting());
    int ends[2];
    if (pipe(ends) != 0) return 2;
    close(ends[0]);
    const bool broken = write(ends[1], "x", 1) < 0 && errno == EPIPE;
    console.writeRaw(broken ? "<EPIPE>" : "<written>");
    return 0;
  });
  ASSERT_TRUE(child.waitFor("Hallo"));
  ASSERT_TRUE(child.waitFor("<EPIPE>"));
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(child.waitFor(GiveBack));
  EXPECT_TRUE(SameLineSettings(child.lineSettings(), child.initial()));
}

// A real fault, not a raised signal. The undefined-behaviour checker would
// stop the program at the store before it faults, so it is told to let this
// one through; the address checker leaves the fault to the handler.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

TEST(TerminalConsole, CrashRestoresTheTerminalInTheHandler) {
  PtyChild child([] {
    TerminalConsole console({});
    console.present(Greeting());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WriteThroughNull();
    return 3;
  });
  ASSERT_TRUE(child.waitFor("Hallo"));
  const int status = child.wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(child.waitFor(GiveBack));
  EXPECT_TRUE(SameLineSettings(child.lineSettings(), child.initial()));
}

TEST(TerminalConsole, TooSmallWindowShowsANoticeUntilItIsLargeEnough) {
  PtyChild child([] {
    TerminalConsole console({.programName = "INSTALL"});
    console.present(Greeting());
    return EchoKeys(console, 1);
  });
  ASSERT_TRUE(child.waitFor("Hallo"));
  child.resize(20, 70);
  // The notice names the program that waits and says what to do.
  ASSERT_TRUE(child.waitFor("INSTALL: Das Fenster ist zu klein, nötig sind mindestens 80 x 25 Zeichen."));
  ASSERT_TRUE(child.waitFor("Bitte vergrößern Sie das Fenster oder beenden Sie mit Esc."));
  child.type("x");  // typed blind: dropped
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  child.resize(30, 100);
  ASSERT_TRUE(child.waitFor("Hallo"));
  child.type("y");
  ASSERT_TRUE(child.waitFor("<1579>"));
  EXPECT_EQ(child.output.find("<2D78>"), std::string::npos);
  EXPECT_EQ(WEXITSTATUS(child.wait()), 0);
}

// A common default of 80 x 24: Esc, Ctrl+C or q end the program from the
// notice with status 2 and the terminal given back.
TEST(TerminalConsole, TooSmallWindowEndsWithEscCtrlCOrQ) {
  for (const std::string_view key : {"\x1b", "\x03", "q"}) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    PtyChild child([] {
      TerminalConsole console({.programName = "Lexikant"});
      console.present(Greeting());
      return console.readEvent(8000) ? 4 : 5;  // never 2 but by the notice's keys
    });
    child.resize(24, 80);
    ASSERT_TRUE(child.waitFor("Lexikant: Das Fenster ist zu klein"));
    child.type(key);
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_TRUE(child.waitFor(GiveBack));
    EXPECT_TRUE(SameLineSettings(child.lineSettings(), child.initial()));
  }
}

// Without a controlling terminal the console refuses with a message that
// names the program the user started and says what to do.
TEST(TerminalConsole, WithoutATerminalTheMessageNamesTheProgram) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ends[0]);
    setsid();  // a new session has no controlling terminal
    std::string message = "no exception";
    try {
      TerminalConsole console({.programName = "INSTALL"});
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    [[maybe_unused]] const ssize_t n = write(ends[1], message.data(), message.size());
    _exit(0);
  }
  close(ends[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(message, "Kein Terminal gefunden. Bitte starten Sie INSTALL in einem Terminalfenster.");
}

}  // namespace
