#pragma once
// The installer's colours, one name for each place it colours; the desktop
// and the plain screen are those of both programs (tui/colors.h). Each is a
// text-mode attribute: the background in the high nibble, the foreground in
// the low one.
namespace installer::color {

// The dialogs: their text, and the white band of the banded windows
// (welcome, final menu, uninstall).
constexpr int DialogText = 0x70;  // black on light grey
constexpr int Band = 0xF0;        // black on white

// The copy panel with its two bars.
constexpr int CopyPanel = 0x70;       // black on light grey
constexpr int CopyPanelTitle = 0x57;  // light grey on magenta
constexpr int FileBar = 0xF0;         // the current file: black on white
constexpr int TotalBar = 0x28;        // the whole installation: dark grey on green

// The READ.ME viewer.
constexpr int ReadMePanel = 0x31;  // blue on cyan
constexpr int ReadMeTitle = 0x3F;  // white on cyan
constexpr int ReadMeText = 0x30;   // black on cyan

}  // namespace installer::color
