#pragma once
// The text-mode toolkit: every screen, window, dialog, menu, message-box,
// panel, scroll-bar and mouse operation the two programs call. Positions are
// 1-based screen positions (row, column) unless a window is named; inside a
// window they are relative to its frame corner (frame = row 0, column 0).
// Strings are code page 437.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/screen.h"
#include "pc/speaker.h"
#include "tui/colors.h"

namespace tui {

// ---- Set-up -----------------------------------------------------------------

// Binds the toolkit to its devices and resets all of its state (windows,
// controls, menus, colour sets, records). Tests call it once per scenario.
void KIT_Init(pc::Console& console, pc::Clock& clock, pc::Speaker& speaker);
pc::Screen& KIT_Screen();  // the screen the toolkit draws on
void KIT_Refresh();        // presents the screen now
pc::Clock& KIT_Clock();
pc::Console& KIT_Console();

// The bottom-row hint shown while a dialog or the menu bar waits for input.
extern std::string StatusText;
extern int StatusLineOn;

// ---- Screen operations ------------------------------------------------------

void KIT_Desktop(int attr);
void KIT_ColorScheme(int n);
void KIT_HelpScheme(int n);
void KIT_StatusLine(int row, std::string_view text, int attr, int hotattr);  // row 0 = bottom
void KIT_FillAttr(int row, int col, int height, int width, int attr);
void KIT_Box(int row, int col, int height, int width, int attr, int frame, int shadow, int fill);
void KIT_PutText(int row, int col, std::string_view text);
void KIT_PutMid(int row, int col, std::string_view text, int start, int width, int attr);
std::string KIT_ExpandTabs(std::string_view text, int tabWidth);
// Whole screen blank in attr, cursor home (the programs' "clear screen").
void KIT_ClearScreen(int attr);
// The text cursor: shown at a screen position, or hidden.
void KIT_CursorAt(int row, int col);
void KIT_CursorHide();
// Where a screen reader should read (the caret goes there after each frame,
// shown or not): a screen position, or a place in the top window, relative
// as KIT_WinPutText counts, that stands before its focused control until the
// window closes or names another (0, 0 gives the place back to the control).
void KIT_ReadAt(int row, int col);
void KIT_WinReadAt(int row, int col);

// Colours of the dialog set chosen by KIT_ColorScheme, for code that draws
// inside a window by itself.
struct DialogColors {
  int frame, title, text, button, buttonFocus, buttonHot, disabled, input, inputFocus, listSelect;
  int frameStyle;  // DlgFrameStyle
};
const DialogColors& KIT_DialogColors();

// Colours of the help window set chosen by KIT_HelpScheme.
struct HelpColors {
  int frame, title, text, link, linkFocus, button, buttonFocus, buttonHot;
};
const HelpColors& KIT_HelpColors();

// ---- Windows and dialogs ----------------------------------------------------

// frame 0: borderless, the top row is the title bar; 2: double line; any
// other value: single line. row and col (0 = centred) get the position used,
// and again after every drag of the window by its top row, so they must live
// until the window is closed; so must the variables bound to its controls.
void KIT_WinOpen(int& row, int& col, int height, int width, std::string_view title, int frame);
void KIT_SetColor(int attr);
void KIT_Text(int row, int col, std::string_view text);
void KIT_TextCenter(int row, std::string_view text);
// Text in a dialog's band: the characters only, so the band keeps its
// colours, at (row, col) of the open window where it stands now (the user may
// have dragged it).
void KIT_WinPutText(int row, int col, std::string_view text);
// The controls are numbered from 1 in the order they are added; each builder
// returns the number of its control (0 with no window open), the number that
// KIT_DialogRun reports and KIT_Enable and KIT_DefaultButton take.
int KIT_Button(int row, int col, std::string_view caption);
int KIT_InputLine(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int width,
                  std::string& variable);
int KIT_ListField(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int rows,
                  const std::vector<std::string>& list, int& selection, int flag);
int KIT_Area(int row, int col, std::string_view caption, int height, int width);
void KIT_Enable(int n, int state);
void KIT_DefaultButton(int n);
void KIT_DialogPrep();
// The copy KIT_DialogPrep took of the open dialog's input lines, in control
// order (empty before KIT_DialogPrep and after KIT_WinClose).
const std::vector<std::string>& KIT_DialogSnapshot();
int KIT_DialogRun();
std::uint16_t KIT_LastKey();
void KIT_WinClose();
// Screen position of the open window's frame corner (1-based).
int KIT_WinRow();
int KIT_WinCol();

// Windows and panels open right now; after a feature was abandoned by an
// error the main loop closes what it left open down to a remembered depth.
int KIT_WindowDepth();
void KIT_CloseWindowsTo(int depth);

// "!" error, "?" question, "i" information. The result is the number of the
// button chosen: for "!" and "i" 1 OK, 2 Hilfe; for "?" 1 Ja, 2 Nein,
// 3 Hilfe. Esc counts as OK (as Nein for "?"), F1 as Hilfe.
int KIT_MsgBox(std::string_view line1, std::string_view line2, char type);
// The longest line the box shows whole: it grows to the screen's width, with
// its mark before the lines and a margin after them.
constexpr int KIT_MsgBoxLineWidth = pc::ScreenCols - 10;

// ---- Panels -----------------------------------------------------------------

void KIT_PanelOpen(int row, int col, int height, int width, int attr, int frame, int shadow);
void KIT_PanelHandles();
void KIT_PanelTitle(int position, std::string_view text, int attr);
int KIT_DragWindow(int& row, int& col);
void KIT_PanelClose();

// ---- Menu bar ---------------------------------------------------------------

struct MenuSettings {
  int row = 1;
  int barAttr = color::MenuBar;
  int titleAttr = color::MenuTitle;  // the program title at the left end
  int menuAttr = color::MenuBar;
  int menuHotAttr = color::MenuHot;
  int menuSelectAttr = color::MenuSelected;
  int spacing = 4;
  int frame = 1;
  int frameAttr = color::PullDownFrame;
  int itemAttr = color::MenuBar;
  int itemHotAttr = color::MenuHot;
  int itemSelectAttr = color::MenuSelected;
  int shadow = 0;
  int top = 1, left = 1, bottom = 24, right = 80;  // area a pull-down stays inside
};
MenuSettings& KIT_MenuSettings();
void KIT_MenuBarInit(std::string_view title);
void KIT_MenuAdd(std::string_view title, std::string_view items);
void KIT_MenuHotkey(std::uint16_t key, int menu, int flag, int item);
void KIT_MenuRun();
extern int MenuSelMenu;
extern int MenuSelItemArr[2];  // element 1 holds the chosen item

// ---- Help ---------------------------------------------------------------------

// Shows a topic of a help file (DOS path) in the window titled " Hilfe ".
void KIT_Help(std::string_view helpFile, std::string_view topic);

// ---- Window records, scroll bars, mouse --------------------------------------

// Records are numbered from 1 in order of definition; a scroll bar takes
// three of them (track, back arrow, forward arrow) and is numbered by its
// track. Records defined while a window or panel is on top move with it.
int KIT_WinDefine(int row, int col, int height, int width, std::uint16_t key);
void KIT_WinDrop(int n);
int KIT_ScrollBar(int row, int col, int length, int horizontal);
void KIT_ScrollSet(int bar, int percent);
int KIT_ScrollHit();
int KIT_ScrollClickPos();
// Number of the record or bar the last mouse event hit, -1 for a mouse event
// that hit none, 0 after a key.
extern int MouseHit;
void KIT_MousePos(int& row, int& col);
// Whether the pointer is still on the element the last click hit.
bool KIT_MouseStillOnHit();
void KIT_MouseShow();
void KIT_MouseHide();
// flag 0 returns 0 at once when nothing is there; any other value waits. A
// click returns the key of what it hit: a record's key, an arrow's cursor
// key, Esc for a panel's close box, 0 otherwise.
std::uint16_t KIT_WaitKey(int flag);
// Acts on the event KIT_WaitKey returned last, for the dialog on top.
int KIT_DialogPoll();

// ---- Sound and time ---------------------------------------------------------

void KIT_Tone(int hertz, double ticks);
void KIT_Pause(double ticks);
// The toolkit's own refusal: a field that cannot take what was typed.
inline constexpr pc::Tone ErrorTone{880, 1.0};
void KIT_ErrorTone();

// ---- System queries ---------------------------------------------------------

std::string KIT_ExeDir();  // with trailing backslash
std::string KIT_ExePath();

}  // namespace tui
