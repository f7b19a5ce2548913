// Pages, links, cursor and history of the help, apart from its window.
#include "tui/help_navigation.h"

#include <algorithm>

#include "tui/help_format.h"

namespace tui {

namespace {

// Moves through a help file by changing two kinds of state: the page with its layout, and the
// place, which holds the cursor line, top line and chosen link. Page moves go through Load, which
// replaces page and layout only after a successful read; the caller then sets the place. Cursor,
// link and typing moves change only the place and may leave the cursor out of view, so Fit has to
// run before drawing. A link is an index into the current layout, with -1 for none.
constexpr std::string_view BackTopic = "..";

}  // namespace

// The file and the history are held by reference, so both must outlive the navigator.
HelpNavigator::HelpNavigator(const HelpFile& file, std::string_view helpFile, HelpHistory& history, int rows,
                             int width)
    : file_(file), fileKey_(HelpFileKey(helpFile)), history_(history), rows_(rows), width_(width) {}

bool HelpNavigator::Start(std::string_view topic) {
  if (help::TopicKey(topic) == BackTopic) {
    // Only one remembered place is tried here; if there is none or its page cannot be read, the
    // topic is looked up like any other.
    if (auto back = history_.Take(fileKey_, std::nullopt)) {
      if (Load(back->page)) {
        place_ = *back;
        return true;
      }
    }
  }
  if (!Load(file_.PageOf(topic))) return false;
  place_ = FirstPlace();
  return true;
}

bool HelpNavigator::Load(std::int64_t at) {
  auto page = file_.ReadPage(at, HelpLineLimit(file_.header().maxPageLines, rows_));
  if (!page) return false;
  page_ = std::move(*page);
  Layout();
  return true;
}

void HelpNavigator::Layout() {
  layout_ = LayoutHelpPage(page_.lines, width_, HelpLineLimit(file_.header().maxPageLines, rows_));
}

// A page is entered on its first link when that link is in view at once.
HelpPlace HelpNavigator::FirstPlace() const {
  HelpPlace place;
  place.page = page_.at;
  if (!layout_.links.empty() && layout_.links.front().line < rows_) {
    place.link = 0;
    place.cursor = layout_.links.front().line;
  }
  return place;
}

// ---- Pages ----

bool HelpNavigator::GoTo(std::int64_t at) {
  if (!Load(at)) return false;
  // Load has not touched place_, so this still stores the place being left, and a failed read
  // stores nothing.
  Remember();
  place_ = FirstPlace();
  return true;
}

bool HelpNavigator::Follow(int link) {
  // True although nothing moved, so Enter without a chosen link brings up no error message.
  if (link < 0 || link >= LinkCount()) return true;
  return GoTo(file_.PageOf(layout_.links[static_cast<std::size_t>(link)].topic));
}

bool HelpNavigator::Contents() { return !HasContents() || GoTo(file_.header().contentsPageAt); }

bool HelpNavigator::Index() { return !HasIndex() || GoTo(file_.header().indexPageAt); }

bool HelpNavigator::Following() {
  const auto next = file_.FollowingPage(page_);
  return !next || GoTo(*next);
}

// Entries whose pages cannot be read are passed over; when none is left, page and place stay as
// they are.
void HelpNavigator::Back() {
  // Coming back to the page already on screen would look like nothing.
  while (auto back = history_.Take(fileKey_, place_.page)) {
    if (Load(back->page)) {
      place_ = *back;
      return;
    }
  }
}

void HelpNavigator::Remember() { history_.Remember(fileKey_, place_); }

// ---- The cursor and the links ----

int HelpNavigator::MaxTop() const { return std::max(0, LineCount() - rows_); }

void HelpNavigator::Fit() {
  const int last = std::max(0, LineCount() - 1);
  place_.cursor = std::clamp(place_.cursor, 0, last);
  if (place_.link >= LinkCount()) place_.link = -1;
  if (place_.cursor < place_.top) place_.top = place_.cursor;
  // With 16 rows, top 0 and cursor 20, top becomes 5, which puts the cursor on the last visible
  // row.
  if (place_.cursor >= place_.top + rows_) place_.top = place_.cursor - rows_ + 1;
  place_.top = std::clamp(place_.top, 0, MaxTop());
}

int HelpNavigator::FirstLinkOn(int line) const {
  for (int n = 0; n < LinkCount(); ++n)
    if (layout_.links[static_cast<std::size_t>(n)].line == line) return n;
  return -1;
}

void HelpNavigator::MoveCursor(int lines, bool scroll) {
  place_.cursor = std::clamp(place_.cursor + lines, 0, std::max(0, LineCount() - 1));
  if (scroll) place_.top = std::clamp(place_.top + lines, 0, MaxTop());
  place_.link = FirstLinkOn(place_.cursor);
}

void HelpNavigator::Choose(int link) {
  place_.link = link;
  if (link >= 0) place_.cursor = layout_.links[static_cast<std::size_t>(link)].line;
}

void HelpNavigator::StepLink(int step) {
  if (LinkCount() == 0) return;
  int link = place_.link;
  if (link < 0) {
    const auto lineOf = [this](int n) { return layout_.links[static_cast<std::size_t>(n)].line; };
    link = step > 0 ? 0 : LinkCount() - 1;
    while (step > 0 && link < LinkCount() && lineOf(link) < place_.cursor) ++link;
    while (step < 0 && link >= 0 && lineOf(link) > place_.cursor) --link;
    // A search that ran off either end wraps here: with 3 links, 3 becomes 0 and -1 becomes 2.
    link = (link + LinkCount()) % LinkCount();
  } else {
    link = (link + step + LinkCount()) % LinkCount();
  }
  Choose(link);
}

bool HelpNavigator::Starts(int link) const {
  const std::string& topic = layout_.links[static_cast<std::size_t>(link)].topic;
  if (topic.size() < typed_.size()) return false;
  for (std::size_t i = 0; i < typed_.size(); ++i)
    if (help::UpperCaseByte(topic[i]) != help::UpperCaseByte(typed_[i])) return false;
  return true;
}

int HelpNavigator::Search(bool includeCurrent) const {
  // Without the current link the search starts one past it, so that link is tried last.
  const int from = place_.link < 0 ? 0 : place_.link + (includeCurrent ? 0 : 1);
  for (int i = 0; i < LinkCount(); ++i) {
    const int n = (from + i) % LinkCount();
    if (Starts(n)) return n;
  }
  return -1;
}

void HelpNavigator::Type(char c) {
  if (LinkCount() == 0) return;
  typed_ += c;
  // Another letter narrows the search from the link chosen; a letter that
  // fits none starts a new search of its own.
  int found = Search(typed_.size() > 1 && place_.link >= 0);
  if (found < 0) {
    // Typing the same letter again steps through its links: "aa" fits none, so "a" is searched
    // from the next link on.
    typed_.assign(1, c);
    found = Search(false);
  }
  if (found < 0) {
    typed_.clear();
    return;
  }
  Choose(found);
}

void HelpNavigator::ScrollTo(int percent) {
  place_.top = MaxTop() * percent / 100;
  place_.cursor = place_.top;
  place_.link = FirstLinkOn(place_.cursor);
}

bool HelpNavigator::ClickAt(int line, int col) {
  if (line >= LineCount()) return true;
  for (int n = 0; n < LinkCount(); ++n) {
    const HelpLink& link = layout_.links[static_cast<std::size_t>(n)];
    if (link.line == line && col >= link.col && col < link.col + link.length) {
      // Chosen before following, so the place remembered carries this link and Back returns to it.
      Choose(n);
      return Follow(n);
    }
  }
  place_.cursor = line;
  place_.link = -1;
  return true;
}

void HelpNavigator::Resize(int rows, int width) {
  rows_ = rows;
  width_ = width;
  Layout();
  // The link keeps its index in the new layout, but its line may differ, so the cursor follows it;
  // top is left to Fit.
  if (place_.link >= LinkCount()) place_.link = -1;
  if (place_.link >= 0) place_.cursor = layout_.links[static_cast<std::size_t>(place_.link)].line;
}

}  // namespace tui
