#pragma once
// The toolkit's own colours, and the two screens both programs share. Each is
// a text-mode attribute: the background in the high nibble, the foreground in
// the low one.
namespace tui::color {

// The desktop behind the menu bar and the dialogs, under its pattern 0xB1:
// light grey on blue.
constexpr int Desktop = 0x17;
// The plain screen a program leaves behind and a DOS shell runs on: light
// grey on black.
constexpr int PlainScreen = 0x07;

// A window's text and frame until KIT_SetColor: black on light grey.
constexpr int WindowText = 0x70;
// The shadow a window casts: dark grey on black over the characters it falls
// on.
constexpr int Shadow = 0x08;
// The hot letter of the focused button, on the button's own background:
// yellow.
constexpr int FocusHotForeground = 0x0E;
// The mark in a message box: white on red for an error, on green for a
// question, on blue for information.
constexpr int ErrorMark = 0x4F;
constexpr int QuestionMark = 0x2F;
constexpr int InformationMark = 0x1F;

// The menu bar as MenuSettings starts it.
constexpr int MenuBar = 0x70;        // the bar and its titles: black on light grey
constexpr int MenuTitle = 0x47;      // the program title at its left end: light grey on red
constexpr int MenuHot = 0x74;        // a hot letter: red on light grey
constexpr int MenuSelected = 0x0F;   // the chosen title or item: white on black
constexpr int PullDownFrame = 0x78;  // dark grey on light grey

}  // namespace tui::color
