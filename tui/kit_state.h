#pragma once
// The toolkit's one global state and the helpers its operation files share.
// Nothing outside tui/ includes this header.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console.h"
#include "pc/event.h"
#include "pc/screen.h"
#include "tui/colors.h"
#include "tui/help_history.h"
#include "tui/kit.h"

namespace tui::detail {

// A rectangle in 1-based screen positions.
struct Rect {
  int row = 0, col = 0, height = 0, width = 0;
  bool contains(int r, int c) const { return r >= row && r < row + height && c >= col && c < col + width; }
};

enum class ControlKind { Button, InputLine, ListField, Area };

struct Control {
  ControlKind kind = ControlKind::Button;
  int row = 0, col = 0;       // window-relative: the button, field, list or area
  int height = 1, width = 0;  // of that part
  std::string caption;        // button caption or label, with its '^'
  int labelRow = 0, labelCol = 0;
  bool hasLabel = false;
  bool enabled = true;

  // Input line: the caller's variable and the blank-padded edit buffer.
  std::string* variable = nullptr;
  std::string buffer;
  int cursor = 0;
  bool edited = false;

  // List field: the entries shown (1 up to the first empty one), the
  // caller's selection and the first entry in view.
  std::vector<std::string> entries;
  int* selection = nullptr;
  int top = 1;
  int textWidth = 0;
};

// A window or a panel: both sit on one stack, the last one on top.
struct Window {
  bool panel = false;
  int row = 1, col = 1, height = 1, width = 1;  // frame corner and size
  int frame = 0;
  int shadow = 0;
  int attr = color::WindowText;       // colour of later text inside
  int frameAttr = color::WindowText;  // colour of the frame line (panels: their attr)
  std::string title;
  int* rowOut = nullptr;  // the caller's position variables, kept up to date
  int* colOut = nullptr;

  // The screen below, including the shadow cells.
  Rect savedRect;
  std::vector<pc::Cell> saved;

  // Dialog controls, numbered from 1 in creation order.
  std::vector<Control> controls;
  int focus = 0;     // index into controls, -1 when there are none
  int activate = 0;  // control number chosen by a poll, run at once
  bool prepared = false;
  std::vector<std::string> snapshot;

  bool handles = false;  // panel drag handle and close box

  // The reading place the window names (KIT_WinReadAt, relative), 0 for its
  // focused control's; and the one before it opened, given back when it closes.
  int readRow = 0, readCol = 0;
  int readRowBefore = -1, readColBefore = -1;
};

enum class RecordPart { Plain, Track, ArrowBack, ArrowForward };

// A window record: a rectangle the mouse can hit. Scroll bars are three
// records each (track, back arrow, forward arrow); the track's number is the
// bar's number.
struct Record {
  Rect rect;
  std::uint16_t key = 0;
  RecordPart part = RecordPart::Plain;
  int bar = 0;  // number of the bar's track record, for all three parts
  bool horizontal = false;
  int length = 0;  // track cells
  int percent = 0;
  int owner = 0;  // window depth when defined: moves with that window
};

struct Menu {
  std::string title;  // with '^'
  int col = 0;        // screen column of the title text
  std::vector<std::string> items;
};

struct MenuHotkeyEntry {
  std::uint16_t key = 0;
  int menu = 0, flag = 0, item = 0;
};

// What the last mouse click hit, for the scroll-bar and pointer queries.
struct MouseState {
  int row = 1, col = 1;  // pointer position, 1-based
  bool buttonDown = false;
  Rect hitRect;  // element the last press hit
  bool hitAny = false;
  int clickPercent = 0;
  int visible = 0;  // show/hide bookkeeping
};

struct KitState {
  pc::Console* console = nullptr;
  pc::Clock* clock = nullptr;
  pc::Speaker* speaker = nullptr;
  pc::Screen screen;

  std::vector<Window> windows;
  std::deque<pc::Event> pending;  // events read ahead and given back
  std::uint16_t lastKey = 0;
  pc::Event lastEvent{};
  bool haveLastEvent = false;
  MouseState mouse;
  std::vector<Record> records;
  // Typing inserts until Insert switches to overwriting; the mode holds for
  // every input line, as on the PC keyboard.
  bool insertMode = true;

  MenuSettings menuSettings;
  std::string menuTitle;
  std::vector<Menu> menus;
  std::vector<MenuHotkeyEntry> menuHotkeys;
  int menuCurrent = 0;  // index of the highlighted title

  DialogColors dialog{};
  HelpColors help{};
  // The help's way back lasts from one call of the help to the next.
  HelpHistory helpHistory;
};

KitState& Kit();

// ---- Events ---------------------------------------------------------------

// Every wait for input: status line drawn, screen presented, next event.
pc::Event WaitEvent();
// An event if one is there now, else none (the screen is presented first).
std::optional<pc::Event> PollEvent();
// Gives events back to be read again, in their order, before new ones.
void GiveBack(const std::vector<pc::Event>& events);
void DrawStatusLine();

// ---- Drawing ----------------------------------------------------------------

void SetCell(int row, int col, std::uint8_t ch, int attr);  // 1-based; attr < 0 keeps the colour
void SetAttr(int row, int col, int attr);
void WriteText(int row, int col, std::string_view text, int attr);  // attr < 0 keeps colours
// Text with '^' before the hot letter: the marker is dropped and the letter
// drawn in hotAttr. Returns the number of cells drawn.
int WriteHotText(int row, int col, std::string_view text, int attr, int hotAttr);
std::string StripHot(std::string_view text);
// The hot letter in upper case, 0 when the text has none.
unsigned char HotLetter(std::string_view text);
unsigned char UpperCase(unsigned char c);
void DrawFrame(int row, int col, int height, int width, int frame, int attr);
void DrawShadow(int row, int col, int height, int width, int shadow);
int ShadowWidth(int shadow);
std::vector<pc::Cell> SaveRect(const Rect& rect);
void RestoreRect(const Rect& rect, const std::vector<pc::Cell>& cells);
// Attribute of a hot letter on a background of attr.
int HotOn(int attr, int hotAttr);

// ---- Windows ----------------------------------------------------------------

Window* TopWindow();
// The screen rectangle a window saves: the window and its shadow.
Rect CoverRect(int row, int col, int height, int width, int shadow);
void PushWindow(Window window);
void CloseTop();
// Moves the top window with its contents (clamped to the screen), its records
// too, and writes the new position to the caller's variables.
void MoveTopWindow(int row, int col);
// Follows a drag that started with press on the top window, until the button
// is released. Returns whether the window moved.
bool FollowDrag(const pc::MouseEvent& press);
// Whether a 1-based screen position lies on the top window's drag line.
bool OnDragLine(const Window& window, int row, int col);
bool OnCloseBox(const Window& window, int row, int col);

// ---- Dialog controls ----------------------------------------------------------

Rect ControlRect(const Window& window, const Control& control);
Rect LabelRect(const Window& window, const Control& control);
void DrawControl(const Window& window, const Control& control, bool focused);
void DrawControls(const Window& window);
// Index of the next (step +1) or previous (step -1) control that can take the
// focus, wrapping around; from itself when no other can.
int NextFocus(const Window& window, int from, int step);
// Index of the enabled control whose hot letter is letter, or -1.
int ControlByHotLetter(const Window& window, unsigned char letter);
// Index of the enabled control under a screen position, or -1.
int ControlAt(const Window& window, int row, int col);
// The hot letter that an Alt key code or a typed key stands for, 0 if none.
unsigned char AltLetterOf(std::uint16_t key);

// Input line editing (input_line.cpp).
void LoadInputLine(Control& control);
void StoreInputLine(Control& control, bool left);
enum class EditResult { Handled, LeaveForward, LeaveBack, NotMine };
EditResult EditInputLine(Control& control, std::uint16_t key);
void PlaceInputCursor(const Window& window, const Control& control);
void ClickInputLine(const Window& window, Control& control, int col);

// List field (list_field.cpp).
void ScrollToChoice(Control& control);  // the chosen entry in view
EditResult EditListField(Control& control, std::uint16_t key);
void ClickListField(const Window& window, Control& control, int row, int col);
void DrawListField(const Window& window, const Control& control, bool focused);

// ---- Scroll bars --------------------------------------------------------------

void DrawScrollBar(int row, int col, int length, bool horizontal, int percent, int attr);
int ThumbOffset(int length, int percent);
int PercentAt(int length, int offset);

}  // namespace tui::detail
