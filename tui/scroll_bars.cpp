// Scroll bars: an arrow, a track with its thumb, an arrow. Each bar is three
// window records, so the mouse can tell the arrows from the track.
#include <algorithm>

#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

constexpr std::uint8_t TrackChar = 0xB0;  // ░
constexpr std::uint8_t ThumbChar = 0xFE;  // ■
constexpr std::uint8_t UpArrow = 0x18, DownArrow = 0x19, RightArrow = 0x1A, LeftArrow = 0x1B;
constexpr int MaxRecords = 100;

// Gives null for 0, for a number out of range and for a record that is no track. The pointer holds
// only until records grows or shrinks.
Record* Track(int bar) {
  KitState& kit = Kit();
  if (bar < 1 || bar > static_cast<int>(kit.records.size())) return nullptr;
  Record& r = kit.records[static_cast<std::size_t>(bar - 1)];
  return r.part == RecordPart::Track ? &r : nullptr;
}

}  // namespace

namespace detail {

// Rounds to the nearest cell: length 10 at 50 percent gives (450 + 50) / 100 = 5, and 100 percent
// gives the last cell, 9.
int ThumbOffset(int length, int percent) {
  if (length <= 1) return 0;
  return (std::clamp(percent, 0, 100) * (length - 1) + 50) / 100;
}

// The way back from a clicked cell, rounded down: offset 5 of length 10 gives 500 / 9 = 55, which
// ThumbOffset turns into 5 again.
int PercentAt(int length, int offset) {
  if (length <= 1) return 0;
  return std::clamp(offset * 100 / (length - 1), 0, 100);
}

// length is the track alone; with its arrows the bar takes length + 2 cells.
void DrawScrollBar(int row, int col, int length, bool horizontal, int percent, int attr) {
  const int dr = horizontal ? 0 : 1;
  const int dc = horizontal ? 1 : 0;
  SetCell(row, col, horizontal ? LeftArrow : UpArrow, attr);
  const int thumb = ThumbOffset(length, percent);
  for (int i = 0; i < length; ++i)
    SetCell(row + dr * (i + 1), col + dc * (i + 1), i == thumb ? ThumbChar : TrackChar, attr);
  SetCell(row + dr * (length + 1), col + dc * (length + 1), horizontal ? RightArrow : DownArrow, attr);
}

}  // namespace detail

int KIT_WinDefine(int row, int col, int height, int width, std::uint16_t key) {
  KitState& kit = Kit();
  if (static_cast<int>(kit.records.size()) >= MaxRecords) return 0;
  Record r;
  r.rect = Rect{row, col, height, width};
  r.key = key;
  // The stack depth ties the record to the top window: MoveTopWindow shifts it along, and
  // KIT_CloseWindowsTo removes it.
  r.owner = static_cast<int>(kit.windows.size());
  kit.records.push_back(r);
  return static_cast<int>(kit.records.size());
}

// Takes the newest n records off, so whoever defined records last must drop first. Older numbers
// stay valid.
void KIT_WinDrop(int n) {
  KitState& kit = Kit();
  const std::size_t drop = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(kit.records.size())));
  kit.records.resize(kit.records.size() - drop);
}

int KIT_ScrollBar(int row, int col, int length, int horizontal) {
  KitState& kit = Kit();
  // All three records or none, so a bar never lacks an arrow.
  if (static_cast<int>(kit.records.size()) + 3 > MaxRecords) return 0;
  length = std::max(1, length);
  const bool across = horizontal != 0;
  const int bar = static_cast<int>(kit.records.size()) + 1;
  const int owner = static_cast<int>(kit.windows.size());
  Record track;
  track.rect = across ? Rect{row, col + 1, 1, length} : Rect{row + 1, col, length, 1};
  track.part = RecordPart::Track;
  Record back;
  back.rect = Rect{row, col, 1, 1};
  back.part = RecordPart::ArrowBack;
  Record forward;
  forward.rect = across ? Rect{row, col + length + 1, 1, 1} : Rect{row + length + 1, col, 1, 1};
  forward.part = RecordPart::ArrowForward;
  // The track must go in first, because bar was worked out as the next record's number. With 4
  // records present the track is 5 and the arrows 6 and 7, and a click on any of them reports 5.
  for (Record* r : {&track, &back, &forward}) {
    r->bar = bar;
    r->horizontal = across;
    r->length = length;
    r->owner = owner;
    kit.records.push_back(*r);
  }
  DrawScrollBar(row, col, length, across, 0, -1);
  return bar;
}

void KIT_ScrollSet(int bar, int percent) {
  Record* track = Track(bar);
  if (!track) return;
  track->percent = std::clamp(percent, 0, 100);
  // The back arrow lies one cell before the track. Starting from the stored rect keeps the bar in
  // place after its window was dragged.
  const int row = track->horizontal ? track->rect.row : track->rect.row - 1;
  const int col = track->horizontal ? track->rect.col - 1 : track->rect.col;
  DrawScrollBar(row, col, track->length, track->horizontal, track->percent, -1);
}

}  // namespace tui
