// The help window: one page of a help file at a time, its links to follow,
// the contents and index pages, the following page and the way back.
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>

#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/help_file.h"
#include "tui/help_format.h"
#include "tui/help_layout.h"
#include "tui/help_window.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;
namespace key = pc::key;

namespace {

constexpr std::string_view BackTopic = "..";
constexpr std::size_t HistoryLength = 10;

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

// Where the reader stood on a page: what Alt+F1 brings back.
struct Place {
  std::int64_t page = 0;
  int top = 0;     // first line shown
  int cursor = 0;  // the cursor line
  int link = -1;   // the chosen link, -1 for none
};

struct Visit {
  std::string file;
  Place place;
};

std::deque<Visit>& History() {
  static std::deque<Visit> history;
  return history;
}

// The same file may be named in different case; DOS does not tell them apart.
std::string FileKey(std::string_view helpFile) {
  std::string key(helpFile);
  for (char& c : key) c = help::UpperCaseByte(c);
  return key;
}

class HelpWindow {
 public:
  HelpWindow(HelpFile& file, std::string fileKey) : file_(file), fileKey_(std::move(fileKey)) {}
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  // Nothing is undone when an error or the end of a test script leaves the
  // window: like every window, it stays until whoever catches closes it.
  ~HelpWindow() = default;

  // The page of a topic, or for ".." the page shown before; false when there
  // is nothing that can be shown.
  bool Start(std::string_view topic) {
    savedStatus_ = StatusText;
    savedCursor_ = KIT_Screen().cursor;
    savedKey_ = Kit().lastKey;
    savedMouseHit_ = MouseHit;
    if (help::TopicKey(topic) == BackTopic) {
      if (auto back = TakeFromHistory()) {
        if (Load(back->page)) {
          place_ = *back;
          return true;
        }
      }
    }
    if (!Load(file_.PageOf(topic))) return false;
    place_ = FirstPlace(page_.at);
    return true;
  }

  void Run() {
    StatusText = HelpStatusText();
    Open();
    for (;;) {
      Fit();
      Draw();
      const std::uint16_t code = KIT_WaitKey(-1);
      const int hit = KIT_ScrollHit();
      const bool stay = hit != 0 ? Mouse(code, hit) : Key(code);
      if (!stay) {
        // The page left on screen is the one ".." brings back next time.
        Remember();
        Close();
        // The caller goes on as if the help had not been there: its key, its
        // hint and its cursor.
        StatusText = savedStatus_;
        KIT_Screen().cursor = savedCursor_;
        Kit().lastKey = savedKey_;
        MouseHit = savedMouseHit_;
        return;
      }
    }
  }

 private:
  const WindowSize& Size() const { return Sizes[static_cast<std::size_t>(size_)]; }
  int Rows() const { return TextRows(Size()); }
  int LineCount() const { return static_cast<int>(layout_.lines.size()); }
  int LinkCount() const { return static_cast<int>(layout_.links.size()); }

  bool Load(std::int64_t at) {
    const int limit = HelpLineLimit(file_.header().maxPageLines, Rows());
    auto page = file_.ReadPage(at, limit);
    if (!page) return false;
    page_ = std::move(*page);
    Layout();
    return true;
  }

  void Layout() {
    layout_ = LayoutHelpPage(page_.lines, TextWidth(Size()), HelpLineLimit(file_.header().maxPageLines, Rows()));
  }

  // A page is entered on its first link when that link is in view at once.
  Place FirstPlace(std::int64_t at) const {
    Place place;
    place.page = at;
    if (!layout_.links.empty() && layout_.links.front().line < Rows()) {
      place.link = 0;
      place.cursor = layout_.links.front().line;
    }
    return place;
  }

  // ---- History ----

  void Remember() {
    auto& history = History();
    history.push_back({fileKey_, place_});
    while (history.size() > HistoryLength) history.pop_front();
  }

  std::optional<Place> TakeFromHistory() {
    auto& history = History();
    for (auto it = history.end(); it != history.begin();) {
      --it;
      if (it->file != fileKey_) continue;
      const Place place = it->place;
      history.erase(it);
      // Coming back to the page already on screen would look like nothing.
      if (open_ && place.page == place_.page) return TakeFromHistory();
      return place;
    }
    return std::nullopt;
  }

  bool HasHistory() const {
    return std::any_of(History().begin(), History().end(), [&](const Visit& v) { return v.file == fileKey_; });
  }

  // ---- Moving between pages ----

  void GoTo(std::int64_t at) {
    const Place left = place_;
    if (!Load(at)) {
      Invalid();
      return;
    }
    place_ = left;
    Remember();
    place_ = FirstPlace(page_.at);
  }

  void Back() {
    const Place current = place_;
    while (auto back = TakeFromHistory()) {
      if (Load(back->page)) {
        place_ = *back;
        return;
      }
    }
    place_ = current;
  }

  void Invalid() { KIT_MsgBox("Ungültige Hilfe-Datei"_cp, "", '!'); }

  // ---- The window ----

  void Open() {
    row_ = col_ = 0;  // centred
    KIT_WinOpen(row_, col_, Size().height, Size().width, " Hilfe ", FrameKind);
    open_ = true;
    const int top = row_ + TextTop;
    const int left = col_ + TextLeft;
    records_ = 0;
    const auto count = [this](int number, int records) {
      if (number != 0) records_ += records;
      return number;
    };
    textRecord_ = count(KIT_WinDefine(top, left, Rows(), TextWidth(Size()), 0), 1);
    bar_ = count(KIT_ScrollBar(top, col_ + Size().width - 1, Rows() - 2, 0), 3);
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
    open_ = false;
  }

  void Resize() {
    Close();
    size_ = (size_ + 1) % static_cast<int>(Sizes.size());
    Layout();
    Open();
    if (place_.link >= LinkCount()) place_.link = -1;
    if (place_.link >= 0) place_.cursor = layout_.links[static_cast<std::size_t>(place_.link)].line;
  }

  // Keeps the cursor line on the page and in view.
  void Fit() {
    const int last = std::max(0, LineCount() - 1);
    place_.cursor = std::clamp(place_.cursor, 0, last);
    if (place_.link >= LinkCount()) place_.link = -1;
    if (place_.cursor < place_.top) place_.top = place_.cursor;
    if (place_.cursor >= place_.top + Rows()) place_.top = place_.cursor - Rows() + 1;
    place_.top = std::clamp(place_.top, 0, MaxTop());
  }

  int MaxTop() const { return std::max(0, LineCount() - Rows()); }

  bool Enabled(std::uint16_t code) const {
    if (code == key::F1) return file_.header().contentsPageAt != 0;
    if (code == key::F2) return file_.header().indexPageAt != 0;
    if (code == key::F10) return file_.FollowingPage(page_).has_value();
    if (code == key::AltF1) return HasHistory();
    return true;
  }

  void Draw() {
    const HelpColors& colors = KIT_HelpColors();
    const int height = Size().height;
    const int width = Size().width;
    row_ = KIT_WinRow();
    col_ = KIT_WinCol();
    for (int r = 1; r < height - 1; ++r) WriteText(row_ + r, col_ + 1, std::string(width - 2, ' '), colors.text);
    DrawFrame(row_, col_, height, width, FrameKind, colors.frame);
    const std::string frameTitle = " Hilfe ";
    WriteText(row_, col_ + (width - static_cast<int>(frameTitle.size())) / 2, frameTitle, colors.title);
    if (page_.hasTitle) {
      const std::string title = (" " + page_.title + " ").substr(0, static_cast<std::size_t>(TextWidth(Size())));
      WriteText(row_ + TitleRow, col_ + (width - static_cast<int>(title.size())) / 2, title, colors.title);
    }

    const int textWidth = TextWidth(Size());
    for (int i = 0; i < Rows() && place_.top + i < LineCount(); ++i) {
      const std::string& line = layout_.lines[static_cast<std::size_t>(place_.top + i)];
      KIT_PutMid(row_ + TextTop + i, col_ + TextLeft, line, 1, textWidth, colors.text);
    }
    for (int n = 0; n < LinkCount(); ++n) {
      const HelpLink& link = layout_.links[static_cast<std::size_t>(n)];
      const int r = link.line - place_.top;
      if (r < 0 || r >= Rows()) continue;
      const int from = std::min(link.col, textWidth);
      const int to = std::min(link.col + link.length, textWidth);
      for (int c = from; c < to; ++c) {
        SetAttr(row_ + TextTop + r, col_ + TextLeft + c, n == place_.link ? colors.linkFocus : colors.link);
      }
    }
    KIT_ScrollSet(bar_, MaxTop() == 0 ? 0 : 100 * place_.top / MaxTop());

    const int buttonRow = row_ + height - RowsBelowText;
    for (std::size_t i = 0; i < Buttons().size(); ++i) {
      const Button& button = Buttons()[i];
      if (Enabled(button.key)) {
        WriteHotText(buttonRow, col_ + buttons_[i], button.caption, colors.button,
                     HotOn(colors.button, colors.buttonHot));
      } else {
        WriteText(buttonRow, col_ + buttons_[i], StripHot(button.caption), colors.text);
      }
    }

    int cursorCol = TextLeft;
    if (place_.link >= 0) cursorCol += std::min(layout_.links[static_cast<std::size_t>(place_.link)].col, textWidth - 1);
    KIT_CursorAt(row_ + TextTop + place_.cursor - place_.top, col_ + cursorCol);
  }

  // ---- Input ----

  int FirstLinkOn(int line) const {
    for (int n = 0; n < LinkCount(); ++n)
      if (layout_.links[static_cast<std::size_t>(n)].line == line) return n;
    return -1;
  }

  void MoveCursor(int lines, bool scroll) {
    place_.cursor = std::clamp(place_.cursor + lines, 0, std::max(0, LineCount() - 1));
    if (scroll) place_.top = std::clamp(place_.top + lines, 0, MaxTop());
    place_.link = FirstLinkOn(place_.cursor);
  }

  void Choose(int link) {
    place_.link = link;
    if (link >= 0) place_.cursor = layout_.links[static_cast<std::size_t>(link)].line;
  }

  // The next link forwards or backwards from the chosen one, or from the
  // cursor line when none is chosen; round the page at its ends.
  void StepLink(int step) {
    if (LinkCount() == 0) return;
    int link = place_.link;
    if (link < 0) {
      link = step > 0 ? 0 : LinkCount() - 1;
      while (step > 0 && link < LinkCount() && layout_.links[static_cast<std::size_t>(link)].line < place_.cursor) ++link;
      while (step < 0 && link >= 0 && layout_.links[static_cast<std::size_t>(link)].line > place_.cursor) --link;
      link = (link + LinkCount()) % LinkCount();
    } else {
      link = (link + step + LinkCount()) % LinkCount();
    }
    Choose(link);
  }

  // Typed letters choose the next link that starts with them.
  void TypeToLink(char c) {
    const auto starts = [this](int n) {
      const std::string& topic = layout_.links[static_cast<std::size_t>(n)].topic;
      if (topic.size() < typed_.size()) return false;
      for (std::size_t i = 0; i < typed_.size(); ++i)
        if (help::UpperCaseByte(topic[i]) != help::UpperCaseByte(typed_[i])) return false;
      return true;
    };
    const auto search = [&](bool includeCurrent) {
      const int from = place_.link < 0 ? 0 : place_.link + (includeCurrent ? 0 : 1);
      for (int i = 0; i < LinkCount(); ++i) {
        const int n = (from + i) % LinkCount();
        if (starts(n)) return n;
      }
      return -1;
    };
    if (LinkCount() == 0) return;
    typed_ += c;
    int found = search(typed_.size() > 1 && place_.link >= 0);
    if (found < 0) {
      typed_.assign(1, c);
      found = search(false);
    }
    if (found < 0) {
      typed_.clear();
      return;
    }
    Choose(found);
  }

  void Follow(int link) {
    if (link < 0 || link >= LinkCount()) return;
    GoTo(file_.PageOf(layout_.links[static_cast<std::size_t>(link)].topic));
  }

  // False when the window is to close.
  bool Key(std::uint16_t code) {
    const unsigned char typed = static_cast<unsigned char>(code & 0xFF);
    if (typed >= 0x20 && typed != 0x7F) {
      TypeToLink(static_cast<char>(typed));
      return true;
    }
    typed_.clear();
    if (const char letter = key::AltLetter(code)) {
      for (const Button& button : Buttons())
        if (HotLetter(button.caption) == static_cast<unsigned char>(letter)) return Key(button.key);
      return true;
    }
    switch (code) {
      case key::Esc: return false;
      case key::Enter: Follow(place_.link); break;
      case key::F1:
        if (Enabled(code)) GoTo(file_.header().contentsPageAt);
        break;
      case key::F2:
        if (Enabled(code)) GoTo(file_.header().indexPageAt);
        break;
      case key::F10:
        if (const auto next = file_.FollowingPage(page_)) GoTo(*next);
        break;
      case key::AltF1: Back(); break;
      case key::F5: Resize(); break;
      case key::Tab:
      case key::Right: StepLink(1); break;
      case key::ShiftTab:
      case key::Left: StepLink(-1); break;
      case key::Up: MoveCursor(-1, false); break;
      case key::Down: MoveCursor(1, false); break;
      case key::PgUp: MoveCursor(-Rows(), true); break;
      case key::PgDn: MoveCursor(Rows(), true); break;
      case key::Home:
      case key::CtrlHome:
      case key::CtrlPgUp: MoveCursor(-LineCount(), true); break;
      case key::End:
      case key::CtrlEnd:
      case key::CtrlPgDn: MoveCursor(LineCount(), true); break;
      default: break;
    }
    return true;
  }

  bool Mouse(std::uint16_t code, int hit) {
    typed_.clear();
    if (hit == bar_) {
      if (code == key::Up || code == key::Down) {
        MoveCursor(code == key::Up ? -1 : 1, true);
      } else {
        place_.top = MaxTop() * KIT_ScrollClickPos() / 100;
        place_.cursor = place_.top;
        place_.link = FirstLinkOn(place_.cursor);
      }
      return true;
    }
    if (hit == textRecord_) {
      int r = 0, c = 0;
      KIT_MousePos(r, c);
      const int line = place_.top + r - (row_ + TextTop);
      const int col = c - (col_ + TextLeft);
      if (line >= LineCount()) return true;
      for (int n = 0; n < LinkCount(); ++n) {
        const HelpLink& link = layout_.links[static_cast<std::size_t>(n)];
        if (link.line == line && col >= link.col && col < link.col + link.length) {
          Choose(n);
          Follow(n);
          return true;
        }
      }
      place_.cursor = line;
      place_.link = -1;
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

  HelpFile& file_;
  std::string fileKey_;
  HelpPage page_;
  HelpLayout layout_;
  Place place_;
  std::string typed_;

  int size_ = 0;
  int row_ = 0, col_ = 0;  // the window's frame corner, kept up to date by drags
  bool open_ = false;
  int records_ = 0;
  int textRecord_ = 0;
  int bar_ = 0;
  std::vector<int> buttons_;  // window-relative columns of the buttons

  std::string savedStatus_;
  pc::Cursor savedCursor_;
  std::uint16_t savedKey_ = 0;
  int savedMouseHit_ = 0;
};

}  // namespace

void ResetHelpHistory() { History().clear(); }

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
    KIT_MsgBox("Ungültige Hilfe-Datei"_cp, "", '!');
    return;
  }
  HelpWindow window(*file, FileKey(helpFile));
  if (!window.Start(topic)) {
    KIT_MsgBox("Ungültige Hilfe-Datei"_cp, "", '!');
    return;
  }
  window.Run();
}

}  // namespace tui
