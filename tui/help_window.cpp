// The help window: draws the page the navigator stands on, with its buttons
// and scroll bar, and turns keys and clicks into the navigator's moves.
#include "tui/help_window.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/help_file.h"
#include "tui/help_navigation.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;
namespace key = pc::key;

namespace {

struct WindowSize {
  int height, width;
};
// F5 switches between these; the first one is where every call starts.
constexpr std::array<WindowSize, 2> Sizes{{{20, 64}, {24, 80}}};
constexpr int FrameKind = 2;
// Window-relative layout: the page title under the top frame line, the text
// below it with one blank column on either side, the buttons above the
// bottom frame line, the scroll bar in the right frame line.
constexpr int TitleRow = 1;
constexpr int TextTop = 2;
constexpr int TextLeft = 2;
constexpr int RowsBelowText = 2;
constexpr int ButtonGap = 2;

int TextRows(const WindowSize& size) { return size.height - TextTop - RowsBelowText; }
int TextWidth(const WindowSize& size) { return size.width - 2 * TextLeft; }

struct Button {
  std::string caption;  // with the hot-key marker
  std::uint16_t key;    // the key it stands for
};

const std::array<Button, 5>& Buttons() {
  static const std::array<Button, 5> buttons{{
      {" ^Inhalt ", key::F1},
      {" In^dex ", key::F2},
      {" ^Zurück "_cp, key::AltF1},
      {" ^Weiter ", key::F10},
      {" ^Schließen "_cp, key::Esc},
  }};
  return buttons;
}

const std::string& HelpStatusText() {
  static const std::string text =
      " ^Esc^-Schließen  ^F1^-Inhalt  ^F2^-Index  ^F10^-Weiter  ^Alt+F1^-Zurück  ^F5^-Größe"_cp;
  return text;
}

// What the caller had before the help came up: its hint, its cursor, its
// last key and mouse hit. The caller goes on as if the help had not been
// there; an error that leaves the help leaves them as the help had them, as
// it leaves the window for whoever catches it to close.
class CallerGuard {
 public:
  CallerGuard()
      : status_(StatusText),
        cursor_(KIT_Screen().cursor),
        key_(Kit().lastKey),
        mouseHit_(MouseHit),
        errors_(std::uncaught_exceptions()) {}
  CallerGuard(const CallerGuard&) = delete;
  CallerGuard& operator=(const CallerGuard&) = delete;
  ~CallerGuard() {
    if (std::uncaught_exceptions() > errors_) return;
    StatusText = status_;
    KIT_Screen().cursor = cursor_;
    Kit().lastKey = key_;
    MouseHit = mouseHit_;
  }

 private:
  std::string status_;
  pc::Cursor cursor_;
  std::uint16_t key_;
  int mouseHit_;
  int errors_;
};

void Invalid() { KIT_MsgBox("Ungültige Hilfe-Datei"_cp, "", '!'); }

// A move whose page could not be read leaves the page as it was, with the
// message.
void Check(bool shown) {
  if (!shown) Invalid();
}

class HelpWindow {
 public:
  HelpWindow(const HelpFile& file, std::string_view helpFile)
      : nav_(file, helpFile, Kit().helpHistory, TextRows(Sizes.front()), TextWidth(Sizes.front())) {}
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  // Nothing is undone when an error or the end of a test script leaves the
  // window: like every window, it stays until whoever catches closes it.
  ~HelpWindow() = default;

  bool Start(std::string_view topic) { return nav_.Start(topic); }

  void Run() {
    StatusText = HelpStatusText();
    Open();
    for (;;) {
      nav_.Fit();
      Draw();
      const std::uint16_t code = KIT_WaitKey(-1);
      const int hit = KIT_ScrollHit();
      const bool stay = hit != 0 ? Mouse(code, hit) : Key(code);
      if (!stay) {
        // The page left on screen is the one ".." brings back next time.
        nav_.Remember();
        Close();
        return;
      }
    }
  }

 private:
  const WindowSize& Size() const { return Sizes[static_cast<std::size_t>(size_)]; }

  // ---- The window ----

  void Open() {
    row_ = col_ = 0;  // centred
    KIT_WinOpen(row_, col_, Size().height, Size().width, " Hilfe ", FrameKind);
    const int top = row_ + TextTop;
    const int left = col_ + TextLeft;
    const int rows = TextRows(Size());
    records_ = 0;
    const auto count = [this](int number, int records) {
      if (number != 0) records_ += records;
      return number;
    };
    textRecord_ = count(KIT_WinDefine(top, left, rows, TextWidth(Size()), 0), 1);
    bar_ = count(KIT_ScrollBar(top, col_ + Size().width - 1, rows - 2, 0), 3);
    buttons_.clear();
    int col = col_ + TextLeft;
    const int buttonRow = row_ + Size().height - RowsBelowText;
    for (const Button& button : Buttons()) {
      const int width = static_cast<int>(StripHot(button.caption).size());
      count(KIT_WinDefine(buttonRow, col, 1, width, button.key), 1);
      buttons_.push_back(col - col_);
      col += width + ButtonGap;
    }
  }

  void Close() {
    KIT_WinDrop(records_);
    records_ = 0;
    KIT_WinClose();
  }

  void Resize() {
    Close();
    size_ = (size_ + 1) % static_cast<int>(Sizes.size());
    nav_.Resize(TextRows(Size()), TextWidth(Size()));
    Open();
  }

  bool Enabled(std::uint16_t code) const {
    if (code == key::F1) return nav_.HasContents();
    if (code == key::F2) return nav_.HasIndex();
    if (code == key::F10) return nav_.HasFollowing();
    if (code == key::AltF1) return nav_.HasHistory();
    return true;
  }

  // ---- Drawing ----

  void Draw() {
    const HelpColors& colors = KIT_HelpColors();
    const int height = Size().height;
    const int width = Size().width;
    row_ = KIT_WinRow();
    col_ = KIT_WinCol();
    for (int r = 1; r < height - 1; ++r)
      WriteText(row_ + r, col_ + 1, std::string(width - 2, ' '), colors.text);
    DrawFrame(row_, col_, height, width, FrameKind, colors.frame);
    const std::string frameTitle = " Hilfe ";
    WriteText(row_, col_ + (width - static_cast<int>(frameTitle.size())) / 2, frameTitle, colors.title);
    const HelpPage& page = nav_.page();
    if (page.hasTitle) {
      const std::string title =
          (" " + page.title + " ").substr(0, static_cast<std::size_t>(TextWidth(Size())));
      WriteText(row_ + TitleRow, col_ + (width - static_cast<int>(title.size())) / 2, title, colors.title);
    }
    DrawText(colors);
    KIT_ScrollSet(bar_, nav_.MaxTop() == 0 ? 0 : 100 * nav_.place().top / nav_.MaxTop());
    DrawButtons(colors);

    const HelpPlace& place = nav_.place();
    int cursorCol = TextLeft;
    if (place.link >= 0) {
      const HelpLink& link = nav_.layout().links[static_cast<std::size_t>(place.link)];
      cursorCol += std::min(link.col, TextWidth(Size()) - 1);
    }
    KIT_CursorAt(row_ + TextTop + place.cursor - place.top, col_ + cursorCol);
  }

  // The lines in view, the links among them in their colours.
  void DrawText(const HelpColors& colors) {
    const HelpLayout& layout = nav_.layout();
    const HelpPlace& place = nav_.place();
    const int textWidth = TextWidth(Size());
    for (int i = 0; i < nav_.Rows() && place.top + i < nav_.LineCount(); ++i) {
      const std::string& line =
          layout.lines[static_cast<std::size_t>(place.top) + static_cast<std::size_t>(i)];
      KIT_PutMid(row_ + TextTop + i, col_ + TextLeft, line, 1, textWidth, colors.text);
    }
    for (int n = 0; n < nav_.LinkCount(); ++n) {
      const HelpLink& link = layout.links[static_cast<std::size_t>(n)];
      const int r = link.line - place.top;
      if (r < 0 || r >= nav_.Rows()) continue;
      const int from = std::min(link.col, textWidth);
      const int to = std::min(link.col + link.length, textWidth);
      for (int c = from; c < to; ++c) {
        SetAttr(row_ + TextTop + r, col_ + TextLeft + c, n == place.link ? colors.linkFocus : colors.link);
      }
    }
  }

  // A button that has nowhere to go is shown as plain text.
  void DrawButtons(const HelpColors& colors) {
    const int buttonRow = row_ + Size().height - RowsBelowText;
    for (std::size_t i = 0; i < Buttons().size(); ++i) {
      const Button& button = Buttons()[i];
      if (Enabled(button.key)) {
        WriteHotText(buttonRow, col_ + buttons_[i], button.caption, colors.button,
                     HotOn(colors.button, colors.buttonHot));
      } else {
        WriteText(buttonRow, col_ + buttons_[i], StripHot(button.caption), colors.text);
      }
    }
  }

  // ---- Input: false when the window is to close ----

  bool Key(std::uint16_t code) {
    const unsigned char typed = static_cast<unsigned char>(code & 0xFF);
    if (typed >= 0x20 && typed != 0x7F) {
      nav_.Type(static_cast<char>(typed));
      return true;
    }
    nav_.ForgetTyped();
    if (const char letter = key::AltLetter(code)) {
      for (const Button& button : Buttons())
        if (HotLetter(button.caption) == static_cast<unsigned char>(letter)) return Key(button.key);
      return true;
    }
    const int rows = nav_.Rows();
    const int lines = nav_.LineCount();
    switch (code) {
      case key::Esc: return false;
      case key::Enter: Check(nav_.Follow(nav_.place().link)); break;
      case key::F1: Check(nav_.Contents()); break;
      case key::F2: Check(nav_.Index()); break;
      case key::F10: Check(nav_.Following()); break;
      case key::AltF1: nav_.Back(); break;
      case key::F5: Resize(); break;
      case key::Tab:
      case key::Right: nav_.StepLink(1); break;
      case key::ShiftTab:
      case key::Left: nav_.StepLink(-1); break;
      case key::Up: nav_.MoveCursor(-1, false); break;
      case key::Down: nav_.MoveCursor(1, false); break;
      case key::PgUp: nav_.MoveCursor(-rows, true); break;
      case key::PgDn: nav_.MoveCursor(rows, true); break;
      case key::Home:
      case key::CtrlHome:
      case key::CtrlPgUp: nav_.MoveCursor(-lines, true); break;
      case key::End:
      case key::CtrlEnd:
      case key::CtrlPgDn: nav_.MoveCursor(lines, true); break;
      default: break;
    }
    return true;
  }

  bool Mouse(std::uint16_t code, int hit) {
    nav_.ForgetTyped();
    if (hit == bar_) {
      if (code == key::Up || code == key::Down) {
        nav_.MoveCursor(code == key::Up ? -1 : 1, true);
      } else {
        nav_.ScrollTo(KIT_ScrollClickPos());
      }
      return true;
    }
    if (hit == textRecord_) {
      int r = 0, c = 0;
      KIT_MousePos(r, c);
      Check(nav_.ClickAt(nav_.place().top + r - (row_ + TextTop), c - (col_ + TextLeft)));
      return true;
    }
    if (code != 0) return Key(code);  // a button, or a close box
    // A press on the top frame line drags the window.
    const KitState& kit = Kit();
    if (!kit.haveLastEvent || !kit.lastEvent.isMouse() || !TopWindow()) return true;
    const pc::MouseEvent press = kit.lastEvent.mouse;
    if (OnDragLine(*TopWindow(), press.row + 1, press.col + 1)) FollowDrag(press);
    return true;
  }

  HelpNavigator nav_;
  int size_ = 0;
  int row_ = 0, col_ = 0;  // the window's frame corner, kept up to date by drags
  int records_ = 0;
  int textRecord_ = 0;
  int bar_ = 0;
  std::vector<int> buttons_;  // window-relative columns of the buttons
};

}  // namespace

void ResetHelpHistory() { Kit().helpHistory.Clear(); }

void KIT_Help(std::string_view helpFile, std::string_view topic) {
  std::unique_ptr<HelpSource> source;
  try {
    source = OpenHelpFileSource(helpFile);
  } catch (const dos::RuntimeError&) {
    // A missing help file is not worth ending the program over.
    KIT_MsgBox("Hilfe-Datei nicht gefunden"_cp, helpFile, '!');
    return;
  }
  auto file = HelpFile::Open(std::move(source));
  if (!file) {
    Invalid();
    return;
  }
  HelpWindow window(*file, helpFile);
  if (!window.Start(topic)) {
    Invalid();
    return;
  }
  const CallerGuard caller;
  window.Run();
}

}  // namespace tui
