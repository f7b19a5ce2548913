#pragma once
// What a terminal can do and how it wants to be told: the capability
// strings of its terminfo entry, or of the program's own small table for a
// few well-known families when the system has no entry for them. Strings
// keep their parameters unexpanded, as terminfo spells them.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

struct TerminalDescription {
  std::string term;  // the TERM it was looked up for
  // From the program's own table rather than the system's terminfo: its
  // colours go out as one combined sequence, as every such terminal takes.
  bool builtIn = false;

  std::string cup, home, hpa, cuf, cub;                   // cursor moves
  std::string csr, il, il1, dl, dl1, ind, indn, ri, rin;  // moving rows
  std::string clear, el;
  std::string sgr0, bold, rev, smul, setaf, setab, setf, setb;
  int colors = -1;
  std::string civis, cnorm, smcup, rmcup, smkx, rmkx, bel;
  std::string kmous;  // the terminal reports the mouse
  bool am = false, xenl = false;
  // The keys the entry names, as the terminal sends them, with the PC key
  // code each stands for.
  std::vector<std::pair<std::string, std::uint16_t>> keys;

  bool canAddressCursor() const { return !cup.empty(); }
  bool hasColours() const {
    return colors >= 8 && ((!setaf.empty() && !setab.empty()) || (!setf.empty() && !setb.empty()));
  }
  // Rows can be moved inside a scroll region, by deleting and inserting
  // lines or by scrolling at its edges.
  bool canScrollRegion() const {
    return !csr.empty() && (((!dl.empty() || !dl1.empty()) && (!il.empty() || !il1.empty())) ||
                            ((!ind.empty() || !indn.empty()) && (!ri.empty() || !rin.empty())));
  }
};

// A capability with its parameters filled in and padding delays ("$<5>")
// left out: terminals of today need none, and a pad written as text would
// show up on the screen.
std::string ExpandCapability(const std::string& capability, int p1 = 0, int p2 = 0);

// The entry of `term` in the system's terminfo database; empty when there is
// none (or no database).
std::optional<TerminalDescription> TerminfoDescription(const std::string& term);

// The program's own table: the ANSI terminals of today (xterm and its kin,
// screen, tmux, the Linux console) and the VT100; empty for any other name.
std::optional<TerminalDescription> BuiltInDescription(std::string_view term);

// The terminal can show no screen: it cannot put the cursor where it
// wants, or nobody knows what it is. what() is the German line for the user.
class UnusableTerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description for `term` (TERM's value, null when unset): terminfo
// first, then the program's own table. Throws UnusableTerminal, naming TERM
// and `programName`, when neither gives a terminal that can address the
// cursor.
TerminalDescription DescribeTerminal(const char* term, std::string_view programName);

}  // namespace pc
