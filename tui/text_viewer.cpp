// The scrolling viewer: a text cursor over a list of lines, moved with the
// keys, the scroll bars and the mouse. It returns on the first key it does
// not handle itself, so the caller decides what that key means.
#include "tui/text_viewer.h"

#include <algorithm>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/kit.h"

namespace tui {

namespace {

namespace k = pc::key;

constexpr int TabWidth = 8;
constexpr int MaxCol = 255;
// The vertical bar is a little shorter than the text, the horizontal one sits
// in the bottom frame line and ends four columns before the right corner.
constexpr int VerticalBarShortening = 3;
constexpr int HorizontalBarLength = 15;
constexpr int HorizontalBarFromRight = 19;
constexpr int Percent = 100;

class Viewer {
 public:
  Viewer(int& row, int& col, int height, int width, LineView lines, int attr, const ViewerStyle& style)
      : row_(row), col_(col), height_(height), width_(width), lines_(lines), attr_(attr), style_(style) {
    maxLine_ = ComputeMaxLine();
    Layout();
    DefineRecords();
  }

  // Records and the text cursor go back however the viewer is left, also
  // when a help call below it fails, so the toolkit never runs out of records.
  ~Viewer() {
    DropRecords();
    KIT_CursorHide();
  }

  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  int Run() {
    for (;;) {
      KeepInBounds();
      SetThumbs();
      Draw();
      if (!Step()) return curLine_;
    }
  }

 private:
  bool Installer() const { return style_.kind == ViewerStyle::Kind::Installer; }
  int UpperBound() const { return static_cast<int>(lines_.size()) - 1; }

  std::string LineAt(int index) const {
    if (index < 0 || index > UpperBound()) return {};
    return lines_[static_cast<std::size_t>(index)];
  }

  // One below the last line with text, so the cursor can stand just under
  // it, but never so far that the view would show the entry at the upper
  // bound.
  int ComputeMaxLine() const {
    int usedLines = -1;
    for (int i = UpperBound(); i >= 0; --i) {
      if (!lines_.lineEmpty(static_cast<std::size_t>(i))) {
        usedLines = i + 1;
        break;
      }
    }
    return std::max(0, std::min(usedLines, UpperBound() - visibleRows()));
  }

  int visibleRows() const { return std::max(1, height_ - 2); }
  int visibleCols() const { return std::max(1, width_ - 4); }

  void Layout() {
    textTop_ = row_ + 1;
    textLeft_ = col_ + 2;
  }

  void DefineRecords() {
    verticalBar_ =
        KIT_ScrollBar(textTop_, textLeft_ + visibleCols() + 1, visibleRows() - VerticalBarShortening, 0);
    horizontalBar_ =
        KIT_ScrollBar(textTop_ + visibleRows(), textLeft_ + visibleCols() - HorizontalBarFromRight,
                      HorizontalBarLength, -1);
    textRecord_ = KIT_WinDefine(textTop_, textLeft_, visibleRows(), visibleCols(), 0);
    // A full record table gives 0; only what was granted is given back.
    records_ = (verticalBar_ != 0 ? 3 : 0) + (horizontalBar_ != 0 ? 3 : 0) + (textRecord_ != 0 ? 1 : 0);
  }

  void DropRecords() {
    KIT_WinDrop(records_);
    records_ = 0;
  }

  int LineLen() const { return static_cast<int>(KIT_ExpandTabs(LineAt(curLine_), TabWidth).size()) + 1; }

  void KeepInBounds() {
    curLine_ = std::clamp(curLine_, 0, maxLine_);
    topLine_ = std::max(topLine_, 0);
    if (curLine_ < topLine_) topLine_ = curLine_;
    if (curLine_ - topLine_ >= visibleRows()) topLine_ = curLine_ - visibleRows() + 1;

    curCol_ = std::clamp(curCol_, 0, MaxCol);
    leftCol_ = std::max(leftCol_, 0);
    if (curCol_ < leftCol_) leftCol_ = curCol_;
    if (curCol_ - leftCol_ >= visibleCols()) leftCol_ = curCol_ - visibleCols() + 1;
  }

  void SetThumbs() {
    // With nothing to scroll the thumb rests at the top.
    const int vertical = maxLine_ > 0 ? Percent * curLine_ / maxLine_ : 0;
    KIT_ScrollSet(verticalBar_, std::min(Percent, vertical));
    KIT_ScrollSet(horizontalBar_, std::min(Percent, Percent * curCol_ / LineLen()));
  }

  void Draw() {
    for (int i = 0; i < visibleRows(); ++i)
      KIT_PutMid(textTop_ + i, textLeft_, KIT_ExpandTabs(LineAt(topLine_ + i), TabWidth), leftCol_ + 1,
                 visibleCols(), attr_);
    if (Installer()) {
      const std::string indicator =
          "┤"_cp + std::to_string(curLine_ + 1) + ":" + std::to_string(curCol_ + 1) + "├────────"_cp;
      KIT_PutText(textTop_ + visibleRows(), textLeft_ + 1, indicator);
    }
    KIT_CursorAt(textTop_ + curLine_ - topLine_, textLeft_ + curCol_ - leftCol_);
  }

  // One key or mouse event; false when the viewer ends.
  bool Step() {
    const std::uint16_t key = KIT_WaitKey(-1);
    const bool fromMouse = KIT_ScrollHit() != 0;

    if (!Installer()) {
      // Inside a dialog: Esc, Tab, a drag of the window or another control
      // chosen belong to the dialog.
      if (KIT_DialogPoll() != 0) return false;
    } else if (fromMouse && KIT_DragWindow(row_, col_) != 0) {
      // The panel moved; the text area and its records follow it.
      DropRecords();
      Layout();
      DefineRecords();
      return true;
    }

    const int step = fromMouse ? 1 : 0;
    switch (key) {
      case k::Up:
        --curLine_;
        topLine_ -= step;
        return true;
      case k::Down:
        ++curLine_;
        topLine_ += step;
        return true;
      case k::Left:
        --curCol_;
        leftCol_ -= step;
        return true;
      case k::Right:
        ++curCol_;
        leftCol_ += step;
        return true;
      case k::PgUp: curLine_ -= visibleRows(); return true;
      case k::PgDn:
        curLine_ += visibleRows();
        topLine_ += visibleRows();
        return true;
      case k::CtrlPgUp: curLine_ = 0; return true;
      case k::CtrlPgDn: curLine_ = maxLine_; return true;
      case k::Home: curCol_ = 0; return true;
      case k::End:
        curCol_ = LineLen() - 1;
        leftCol_ = 0;
        return true;
      case k::Esc:
        // The installer's close box counts only when the button comes up on it.
        if (Installer() && fromMouse) return !KIT_MouseStillOnHit();
        return false;
      case k::F1:
        if (Installer()) return false;
        if (style_.onHelp) style_.onHelp();
        return true;
      default: break;
    }
    if (!fromMouse) return false;
    return Click();
  }

  bool Click() {
    const int hit = KIT_ScrollHit();
    if (verticalBar_ != 0 && hit == verticalBar_) {
      curLine_ = maxLine_ * KIT_ScrollClickPos() / Percent;
    } else if (horizontalBar_ != 0 && hit == horizontalBar_) {
      curCol_ = LineLen() * KIT_ScrollClickPos() / Percent;
    } else if (textRecord_ != 0 && hit == textRecord_) {
      int mouseRow = 0, mouseCol = 0;
      KIT_MousePos(mouseRow, mouseCol);
      curLine_ = topLine_ + mouseRow - textTop_;
      curCol_ = leftCol_ + mouseCol - textLeft_;
    } else {
      return Installer();
    }
    return true;
  }

  int& row_;
  int& col_;
  const int height_;
  const int width_;
  const LineView lines_;
  const int attr_;
  const ViewerStyle& style_;

  int textTop_ = 0, textLeft_ = 0;
  int maxLine_ = 0;
  int verticalBar_ = 0, horizontalBar_ = 0, textRecord_ = 0, records_ = 0;
  int curLine_ = 0, topLine_ = 0, curCol_ = 0, leftCol_ = 0;
};

}  // namespace

int TextViewer(int& row, int& col, int height, int width, LineView lines, int attr,
               const ViewerStyle& style) {
  Viewer viewer(row, col, height, width, lines, attr, style);
  return viewer.Run();
}

}  // namespace tui
