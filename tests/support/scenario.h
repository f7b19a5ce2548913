#pragma once
// A scenario: toolkit code driven on a scripted console, with a fixed clock
// and a speaker that records its tones. Queue the input first, then run the
// code; when it waits for more input than was queued it throws
// pc::ScriptExhausted, which run() catches.
//
//   #include "support/scenario.h"
//
//   TEST(Search, FindsNothing) {
//     test::Scenario s;                         // tui::KIT_Init is done
//     s.type("xyz");
//     s.press(pc::key::Enter);
//     s.click(12, 30);                          // 1-based row, column
//     EXPECT_TRUE(s.run([] { trainer::Search(); }));  // true: it waits for more
//     EXPECT_TRUE(s.contains("Suchbegriff nicht gefunden !"_cp)) << s.dump();
//     EXPECT_EQ(s.text(3, 2, 13), "Suchbegriff:"_cp);
//     EXPECT_EQ(s.attr(14, 30), 0x2F);
//   }
//
// text, attr, row, contains and dump read the toolkit's screen as it stands
// now; console.frames holds every frame that was presented.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/scripted_console.h"
#include "pc/speaker.h"

namespace test {

struct Scenario {
  Scenario();

  pc::ScriptedConsole console;
  pc::FixedClock clock;
  pc::RecordingSpeaker speaker;

  // Screen text (cp437) at a 1-based position, len cells long.
  std::string text(int row, int col, int len) const;
  int attr(int row, int col) const;
  std::string row(int r) const;  // all 80 cells of a row
  bool contains(std::string_view cp437) const;
  // The 25 rows as UTF-8 with row numbers, for failure messages.
  std::string dump() const;

  void press(std::uint16_t key) { console.key(key); }
  void alt(char letter) { console.key(pc::key::Alt(letter)); }
  void type(std::string_view cp437) { console.type(cp437); }
  void typeUtf8(std::string_view utf8) { console.typeUtf8(utf8); }
  void click(int row, int col) { console.click(row, col); }
  // Press at one cell, move to another, let go there.
  void drag(int fromRow, int fromCol, int toRow, int toCol);

  // Runs code; true when it stopped because the queued input ran out.
  bool run(const std::function<void()>& code);
};

}  // namespace test
