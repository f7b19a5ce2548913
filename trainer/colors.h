#pragma once
// The trainer's colours, one name for each place it colours; the desktop and
// the plain screen are those of both programs (tui/colors.h). Each is a
// text-mode attribute: the background in the high nibble, the foreground in
// the low one.
namespace trainer::color {

// The menu bar.
constexpr int MenuBar = 0x70;        // the bar and its titles: black on light grey
constexpr int MenuTitle = 0x47;      // "Lexikant 2.2" at its left end: light grey on red
constexpr int MenuHot = 0x74;        // hot letters, in the bar and the pull-downs: red on light grey
constexpr int MenuSelected = 0x0F;   // the chosen title or item: white on black
constexpr int PullDownFrame = 0x78;  // dark grey on light grey
constexpr int PullDownItem = 0x70;   // the items of a pull-down: black on light grey

// The dialogs: their text, and the white band that holds the pair in
// "Lernen" and "Abfragen".
constexpr int DialogText = 0x70;  // black on light grey
constexpr int Band = 0xF0;        // black on white

// The quiz's score bar: the known share on its track.
constexpr int ScoreBarTrack = 0x70;  // black on light grey
constexpr int ScoreBar = 0xF0;       // black on white

// The typed quiz: the characters of an answer that differ from the solution.
constexpr int AnswerMark = 0x4F;  // white on red

// The status line a feature writes while it works ("Bitte warten...").
constexpr int StatusLine = 0x70;  // black on light grey
constexpr int StatusHot = 0x74;   // red on light grey

// The list window's box and its lines.
constexpr int ListFrame = 0x31;  // blue on cyan
constexpr int ListText = 0x30;   // black on cyan

}  // namespace trainer::color
