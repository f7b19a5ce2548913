#include "terminal_description.h"

// The terminfo library's header defines a macro for every capability name;
// it stays in this file, before nothing that could clash with them.
#include <curses.h>
#include <term.h>

#include <array>
#include <cstdint>

#include "keys.h"

namespace pc {
namespace {

// A string capability of the entry set up last; empty when it has none.
std::string Cap(const char* name) {
  const char* value = tigetstr(name);
  // (char*)-1 is how the library says the name is no string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// The keys a terminal may spell its own way, with what the PC calls them.
struct NamedKey {
  const char* capability;
  std::uint16_t code;
};
constexpr NamedKey NamedKeys[] = {
    {"kcuu1", key::Up},     {"kcud1", key::Down},   {"kcub1", key::Left},    {"kcuf1", key::Right},
    {"khome", key::Home},   {"kend", key::End},     {"kpp", key::PgUp},      {"knp", key::PgDn},
    {"kich1", key::Insert}, {"kdch1", key::Delete}, {"kcbt", key::ShiftTab}, {"kent", key::Enter},
    {"kf1", key::F1},       {"kf2", key::F2},       {"kf3", key::F3},        {"kf4", key::F4},
    {"kf5", key::F5},       {"kf6", key::F6},       {"kf7", key::F7},        {"kf8", key::F8},
    {"kf9", key::F9},       {"kf10", key::F10},     {"kf11", 0x8500},        {"kf12", 0x8600},
};

void ReadEntry(TerminalDescription& d) {
  d.cup = Cap("cup"), d.home = Cap("home"), d.hpa = Cap("hpa"), d.cuf = Cap("cuf"), d.cub = Cap("cub");
  d.csr = Cap("csr"), d.il = Cap("il"), d.il1 = Cap("il1"), d.dl = Cap("dl"), d.dl1 = Cap("dl1");
  d.ind = Cap("ind"), d.indn = Cap("indn"), d.ri = Cap("ri"), d.rin = Cap("rin");
  d.clear = Cap("clear"), d.el = Cap("el");
  d.sgr0 = Cap("sgr0"), d.bold = Cap("bold"), d.rev = Cap("rev"), d.smul = Cap("smul");
  d.setaf = Cap("setaf"), d.setab = Cap("setab"), d.setf = Cap("setf"), d.setb = Cap("setb");
  d.colors = tigetnum("colors");
  d.civis = Cap("civis"), d.cnorm = Cap("cnorm"), d.smcup = Cap("smcup"), d.rmcup = Cap("rmcup");
  d.smkx = Cap("smkx"), d.rmkx = Cap("rmkx"), d.bel = Cap("bel"), d.kmous = Cap("kmous");
  d.am = Flag("am"), d.xenl = Flag("xenl");
  for (const NamedKey& k : NamedKeys) {
    // Only the forms the decoder reads as one sequence (ESC [ and ESC O,
    // and Esc with a control character, as the Linux console's Shift+Tab);
    // a single byte (Backspace as ^H) or Esc with a character key stays
    // what it is.
    const std::string s = Cap(k.capability);
    const bool sequence = s.size() > 2 && s[0] == '\x1b' && (s[1] == '[' || s[1] == 'O');
    const bool escControl =
        s.size() == 2 && s[0] == '\x1b' && static_cast<unsigned char>(s[1]) < 0x20 && s[1] != '\x1b';
    if (sequence || escControl) d.keys.emplace_back(s, k.code);
  }
}

// What every ANSI terminal of today does, as this program always sent it.
TerminalDescription Ansi(std::string_view term) {
  TerminalDescription d;
  d.term = std::string(term);
  d.builtIn = true;
  d.cup = "\x1b[%i%p1%d;%p2%dH", d.home = "\x1b[H", d.hpa = "\x1b[%i%p1%dG";
  d.cuf = "\x1b[%p1%dC", d.cub = "\x1b[%p1%dD";
  d.csr = "\x1b[%i%p1%d;%p2%dr", d.il = "\x1b[%p1%dL", d.il1 = "\x1b[L", d.dl = "\x1b[%p1%dM",
  d.dl1 = "\x1b[M";
  d.ind = "\n", d.ri = "\x1bM";
  d.clear = "\x1b[2J", d.el = "\x1b[K";
  d.sgr0 = "\x1b[0m", d.bold = "\x1b[1m", d.rev = "\x1b[7m", d.smul = "\x1b[4m";
  d.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  d.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
  d.colors = 16;
  d.civis = "\x1b[?25l", d.cnorm = "\x1b[?25h", d.smcup = "\x1b[?1049h", d.rmcup = "\x1b[?1049l";
  d.bel = "\a", d.kmous = "\x1b[M";
  d.am = d.xenl = true;
  return d;
}

// The VT100: addressing, a scroll region, no colours, no line insertion.
TerminalDescription Vt100(std::string_view term) {
  TerminalDescription d;
  d.term = std::string(term);
  d.builtIn = true;
  d.cup = "\x1b[%i%p1%d;%p2%dH", d.home = "\x1b[H", d.cuf = "\x1b[%p1%dC", d.cub = "\x1b[%p1%dD";
  d.csr = "\x1b[%i%p1%d;%p2%dr", d.ind = "\n", d.ri = "\x1bM";
  d.clear = "\x1b[H\x1b[J", d.el = "\x1b[K";
  d.sgr0 = "\x1b[m", d.bold = "\x1b[1m", d.rev = "\x1b[7m", d.smul = "\x1b[4m";
  d.smkx = "\x1b[?1h\x1b=", d.rmkx = "\x1b[?1l\x1b>", d.bel = "\a";
  d.am = d.xenl = true;
  return d;
}

}  // namespace

std::string ExpandCapability(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  const bool parameters = capability.find('%') != std::string::npos;
  const char* expanded = parameters ? tiparm(capability.c_str(), p1, p2) : capability.c_str();
  std::string out = expanded ? expanded : "";
  for (std::size_t at = out.find("$<"); at != std::string::npos; at = out.find("$<", at)) {
    const std::size_t end = out.find('>', at);
    if (end == std::string::npos) break;
    out.erase(at, end + 1 - at);
  }
  return out;
}

std::optional<TerminalDescription> TerminfoDescription(const std::string& term) {
  int status = 0;
  // No file descriptor: the size comes from the console, not from here.
  if (term.empty() || setupterm(term.c_str(), -1, &status) != 0) return std::nullopt;
  TerminalDescription d;
  d.term = term;
  ReadEntry(d);
  del_curterm(cur_term);
  return d;
}

std::optional<TerminalDescription> BuiltInDescription(std::string_view term) {
  static constexpr std::array<std::string_view, 14> AnsiFamilies = {
      "xterm",   "screen",    "tmux",  "rxvt", "linux", "vte",   "gnome",
      "konsole", "alacritty", "kitty", "foot", "st-",   "putty", "wezterm"};
  if (term == "st") return Ansi(term);
  for (const std::string_view family : AnsiFamilies)
    if (term.starts_with(family)) return Ansi(term);
  if (term.starts_with("vt1") || term.starts_with("vt2") || term.starts_with("vt3") ||
      term.starts_with("vt4"))
    return Vt100(term);
  return std::nullopt;
}

TerminalDescription DescribeTerminal(const char* term, std::string_view programName) {
  const std::string program(programName);
  const std::string name = term ? term : "";
  if (name.empty())
    throw UnusableTerminal("TERM ist nicht gesetzt, daher weiß " + program +
                           " nicht, wie es den Bildschirm ansteuern soll; bitte starten Sie " + program +
                           " in einem Terminalfenster oder setzen Sie TERM (etwa TERM=xterm-256color).");
  std::optional<TerminalDescription> d = TerminfoDescription(name);
  if (!d) d = BuiltInDescription(name);
  if (!d)
    throw UnusableTerminal("Das Terminal TERM=" + name +
                           " ist unbekannt (kein Eintrag in terminfo); bitte setzen Sie TERM auf die Art "
                           "Ihres Terminals (etwa TERM=xterm-256color) und starten Sie " +
                           program + " erneut.");
  if (!d->canAddressCursor())
    throw UnusableTerminal("Das Terminal TERM=" + name + " kann den Cursor nicht setzen, " + program +
                           " braucht das; bitte starten Sie " + program +
                           " in einem Terminalfenster mit passendem TERM (etwa TERM=xterm-256color).");
  return *d;
}

}  // namespace pc
