// Runs a full-screen program on a pseudo-terminal of 80 x 25 cells and
// measures what a user at a terminal would notice: the time from start until
// the first full frame is out, the bytes the program sends in answer to a
// burst of keys, and its peak resident memory. Two programs given with --vs
// run in turn, A B A B ..., so a drifting machine hits both alike.
//
//   pty_probe [options] --until MARK -- PROGRAM [ARG ...]
//     --until MARK   the first frame is complete once the output holds MARK
//     --keys BYTES   sent at once after the first frame and a quiet spell;
//                    may be given more than once (each burst waits for the
//                    screen to settle); \e \r \t \n and \xHH are understood
//     --repeat N     repeat the last --keys burst N times in one write
//     --vs-until MARK --vs-keys BYTES --vs-repeat N   the same for B
//     --vs 'PROGRAM ARG ...'   a second program (split at blanks)
//     --runs N       counted runs of each (default 9), after one warm-up
//     --quiet MS     how long without output counts as settled (default 300)
//     --dir DIR      working directory of the programs
//
// The program's answer-back request (ESC [ c) is answered like a terminal
// would, so a program that waits for it at its end is not held up.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
  std::vector<std::string> argv;
  std::string until;
  std::vector<std::string> bursts;
};

struct Result {
  double firstFrameMs = -1;
  std::size_t firstFrameBytes = 0;
  std::vector<std::size_t> burstBytes;
  long maxRssKb = 0;
};

std::string Unescape(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 == in.size()) {
      out += in[i];
      continue;
    }
    const char c = in[++i];
    if (c == 'e')
      out += '\x1b';
    else if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 't')
      out += '\t';
    else if (c == 'x' && i + 2 < in.size()) {
      out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Answer(int fd, const std::string& seen, std::size_t& answered) {
  for (std::size_t at = seen.find("\x1b[c", answered); at != std::string::npos;
       at = seen.find("\x1b[c", at + 1)) {
    [[maybe_unused]] ssize_t n = write(fd, "\x1b[?62;22c", 9);
    answered = at + 3;
  }
}

// Reads until `done` says so or until `timeoutMs` passes; returns false on
// time out or end of output.
template <typename Done>
bool ReadUntil(int fd, std::string& seen, std::size_t& answered, int timeoutMs, Done done) {
  const auto start = Clock::now();
  char buf[65536];
  for (;;) {
    if (done()) return true;
    const int left = timeoutMs - static_cast<int>(MsSince(start));
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r <= 0) return false;
    seen.append(buf, static_cast<std::size_t>(r));
    Answer(fd, seen, answered);
  }
}

// Reads until nothing arrives for quietMs; returns the bytes read.
std::size_t ReadUntilQuiet(int fd, std::string& seen, std::size_t& answered, int quietMs) {
  const std::size_t before = seen.size();
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, quietMs);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r <= 0) break;
    seen.append(buf, static_cast<std::size_t>(r));
    Answer(fd, seen, answered);
  }
  return seen.size() - before;
}

Result RunOnce(const Program& program, const std::string& dir, int quietMs) {
  Result result;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const std::string& a : program.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  std::string seen;
  std::size_t answered = 0;
  if (ReadUntil(master, seen, answered, 10000,
                [&] { return seen.find(program.until) != std::string::npos; })) {
    result.firstFrameMs = MsSince(start);
    result.firstFrameBytes = seen.size();
  }
  ReadUntilQuiet(master, seen, answered, quietMs);
  for (const std::string& burst : program.bursts) {
    std::size_t off = 0;
    while (off < burst.size()) {
      const ssize_t n = write(master, burst.data() + off, burst.size() - off);
      if (n <= 0) break;
      off += static_cast<std::size_t>(n);
    }
    result.burstBytes.push_back(ReadUntilQuiet(master, seen, answered, quietMs));
  }
  kill(pid, SIGTERM);
  ReadUntilQuiet(master, seen, answered, 200);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.maxRssKb = usage.ru_maxrss;
  close(master);
  return result;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void Report(const char* name, const Program& p, const std::vector<Result>& runs) {
  std::vector<double> ff, rss;
  std::vector<std::vector<double>> bursts(p.bursts.size());
  for (const Result& r : runs) {
    ff.push_back(r.firstFrameMs);
    rss.push_back(static_cast<double>(r.maxRssKb));
    for (std::size_t i = 0; i < r.burstBytes.size() && i < bursts.size(); ++i)
      bursts[i].push_back(static_cast<double>(r.burstBytes[i]));
  }
  std::string command;
  for (const std::string& a : p.argv) command += (command.empty() ? "" : " ") + a;
  std::printf("%s: %s\n", name, command.c_str());
  std::printf("  first frame ms: median %.2f  min %.2f  max %.2f\n", Median(ff),
              *std::min_element(ff.begin(), ff.end()), *std::max_element(ff.begin(), ff.end()));
  for (std::size_t i = 0; i < bursts.size(); ++i)
    std::printf("  burst %zu bytes: median %.0f\n", i + 1, Median(bursts[i]));
  std::printf("  peak resident KiB: median %.0f\n", Median(rss));
}

}  // namespace

int main(int argc, char** argv) {
  Program a, b;
  bool haveB = false;
  int runs = 9, quietMs = 300;
  std::string dir;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pty_probe: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--until")
      a.until = Unescape(next());
    else if (arg == "--keys")
      a.bursts.push_back(Unescape(next()));
    else if (arg == "--repeat" && !a.bursts.empty()) {
      const int n = std::stoi(next());
      const std::string one = a.bursts.back();
      for (int k = 1; k < n; ++k) a.bursts.back() += one;
    } else if (arg == "--vs") {
      b.argv = SplitWords(next());
      haveB = true;
    } else if (arg == "--vs-until")
      b.until = Unescape(next());
    else if (arg == "--vs-keys")
      b.bursts.push_back(Unescape(next()));
    else if (arg == "--vs-repeat" && !b.bursts.empty()) {
      const int n = std::stoi(next());
      const std::string one = b.bursts.back();
      for (int k = 1; k < n; ++k) b.bursts.back() += one;
    } else if (arg == "--runs")
      runs = std::max(1, std::stoi(next()));
    else if (arg == "--quiet")
      quietMs = std::max(10, std::stoi(next()));
    else if (arg == "--dir")
      dir = next();
    else {
      std::fprintf(stderr, "pty_probe: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  for (; i < argc; ++i) a.argv.push_back(argv[i]);
  if (a.argv.empty() || a.until.empty() || (haveB && (b.argv.empty() || b.until.empty()))) {
    std::fprintf(stderr, "usage: pty_probe [options] --until MARK -- PROGRAM [ARG ...]\n");
    return 2;
  }
  RunOnce(a, dir, quietMs);  // warm-up: caches filled for both alike
  if (haveB) RunOnce(b, dir, quietMs);
  std::vector<Result> ra, rb;
  std::vector<double> ratios;
  for (int k = 0; k < runs; ++k) {
    ra.push_back(RunOnce(a, dir, quietMs));
    if (haveB) {
      rb.push_back(RunOnce(b, dir, quietMs));
      if (ra.back().firstFrameMs > 0 && rb.back().firstFrameMs > 0)
        ratios.push_back(ra.back().firstFrameMs / rb.back().firstFrameMs);
    }
  }
  std::printf("runs: %d each, pseudo-terminal 80 x 25\n", runs);
  Report("A", a, ra);
  if (haveB) {
    Report("B", b, rb);
    std::printf("first frame A/B: median of pairwise ratios %.2f\n", Median(ratios));
    for (std::size_t k = 0; k < a.bursts.size() && k < b.bursts.size(); ++k) {
      std::vector<double> ba, bb;
      for (const Result& r : ra) ba.push_back(static_cast<double>(r.burstBytes.at(k)));
      for (const Result& r : rb) bb.push_back(static_cast<double>(r.burstBytes.at(k)));
      std::printf("burst %zu bytes A/B: %.3f\n", k + 1, Median(ba) / std::max(1.0, Median(bb)));
    }
    std::printf("peak resident A/B: %.2f\n", Median([&] {
                                               std::vector<double> v;
                                               for (auto& r : ra) v.push_back(r.maxRssKb);
                                               return v;
                                             }()) /
                                                 Median([&] {
                                                   std::vector<double> v;
                                                   for (auto& r : rb) v.push_back(r.maxRssKb);
                                                   return v;
                                                 }()));
  }
  return 0;
}
