#pragma once
// Moving about a help file as the help window does, without the window: the
// page shown, its links, the cursor line, the lines in view and the way back.
// Nothing here draws or reads keys; a move that cannot read its page says so
// and leaves everything as it was, and the window shows the message.
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/help_file.h"
#include "tui/help_history.h"
#include "tui/help_layout.h"

namespace tui {

class HelpNavigator {
 public:
  // rows and width: the text area of the window the pages are shown in. The
  // history is shared with later calls and outlives the navigator.
  HelpNavigator(const HelpFile& file, std::string_view helpFile, HelpHistory& history, int rows, int width);

  // The page of a topic, or for ".." the place left last in this file; false
  // when there is nothing that can be shown.
  bool Start(std::string_view topic);

  // ---- Pages: false when the page cannot be read ----
  bool GoTo(std::int64_t at);  // the place left goes to the history
  bool Follow(int link);       // no link: nothing happens
  bool Contents();             // the contents page, when the file has one
  bool Index();                // the index page, when the file has one
  bool Following();            // the page after this one, when there is one
  // The newest place in the history that can still be shown.
  void Back();
  // The place on screen, for ".." next time the help comes up.
  void Remember();

  bool HasContents() const { return file_.header().contentsPageAt != 0; }
  bool HasIndex() const { return file_.header().indexPageAt != 0; }
  bool HasFollowing() const { return file_.FollowingPage(page_).has_value(); }
  bool HasHistory() const { return history_.Has(fileKey_); }

  // ---- The cursor and the links ----
  // Keeps the cursor line on the page and in view.
  void Fit();
  // The cursor down (lines > 0) or up, the text with it when scroll is set;
  // the first link on the new line is chosen.
  void MoveCursor(int lines, bool scroll);
  // The next link forwards or backwards from the chosen one, or from the
  // cursor line when none is chosen; round the page at its ends.
  void StepLink(int step);
  // Typed letters choose the next link whose topic starts with them.
  void Type(char c);
  void ForgetTyped() { typed_.clear(); }
  // The text scrolled to a percentage of its length, the cursor on its top.
  void ScrollTo(int percent);
  // A click on a line and column of the text: a link there is followed,
  // anywhere else the cursor goes to the line. False as for Follow.
  bool ClickAt(int line, int col);
  // A window of another size: the page laid out again, the chosen link kept.
  void Resize(int rows, int width);

  // ---- What is shown ----
  const HelpPage& page() const { return page_; }
  const HelpLayout& layout() const { return layout_; }
  const HelpPlace& place() const { return place_; }
  int Rows() const { return rows_; }
  int LineCount() const { return static_cast<int>(layout_.lines.size()); }
  int LinkCount() const { return static_cast<int>(layout_.links.size()); }
  int MaxTop() const;

 private:
  bool Load(std::int64_t at);
  void Layout();
  HelpPlace FirstPlace() const;
  int FirstLinkOn(int line) const;
  void Choose(int link);
  bool Starts(int link) const;
  int Search(bool includeCurrent) const;

  const HelpFile& file_;
  std::string fileKey_;
  HelpHistory& history_;
  int rows_;
  int width_;
  HelpPage page_;
  HelpLayout layout_;
  HelpPlace place_;
  std::string typed_;
};

}  // namespace tui
