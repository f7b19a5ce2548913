// The renderer: the bytes a frame costs and the time it takes to work them
// out, for a full repaint of a busy screen, one changed cell, and a page of
// full-width text moved by one line.
#include <benchmark/benchmark.h>

#include <random>

#include "pc/terminal_renderer.h"

namespace {

pc::Screen BusyScreen() {
  pc::Screen s;
  std::mt19937 rng(3);
  for (int row = 0; row < pc::ScreenRows; ++row)
    for (int col = 0; col < pc::ScreenCols; ++col)
      s.set(row, col,
            pc::Cell{static_cast<std::uint8_t>(rng()),
                     static_cast<std::uint8_t>(rng() % 8 == 0 ? rng() : 0x17)});
  return s;
}

// A framed full-screen text showing lines first + 1 to first + 23.
pc::Screen TextPage(int first) {
  pc::Screen s;
  s.fill(0, 0, 25, 80, pc::Cell{' ', 0x30});
  for (int row = 1; row < 24; ++row) {
    const int n = first + row;
    std::string line = "Zeile " + std::to_string(n) + ": ";
    for (int k = 0; k < 30 + n % 40; ++k) line += static_cast<char>('a' + (n * 7 + k * 3) % 26);
    s.set(row, 0, pc::Cell{0xB3, 0x31});
    s.write(row, 2, line, 0x30);
    s.set(row, 79, pc::Cell{0xB0, 0x31});
  }
  s.write(24, 0, " Esc-Beenden", 0x70);
  return s;
}

void Report(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_RenderFullRepaint(benchmark::State& state) {
  pc::TerminalRenderer renderer;
  const pc::Screen busy = BusyScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.invalidate();
    bytes += renderer.frame(busy).size();
  }
  Report(state, bytes);
}

void BM_RenderOneCell(benchmark::State& state) {
  pc::TerminalRenderer renderer;
  pc::Screen s = BusyScreen();
  renderer.frame(s);
  std::size_t bytes = 0;
  std::uint8_t ch = 'a';
  for (auto _ : state) {
    s.set(12, 40, pc::Cell{ch++, 0x1E});
    bytes += renderer.frame(s).size();
  }
  Report(state, bytes);
}

void BM_RenderOneLineScroll(benchmark::State& state) {
  pc::TerminalRenderer renderer;
  const pc::Screen pages[] = {TextPage(0), TextPage(1)};
  renderer.frame(pages[0]);
  std::size_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    bytes += renderer.frame(pages[next]).size();
    next = 1 - next;
  }
  Report(state, bytes);
}

BENCHMARK(BM_RenderFullRepaint);
BENCHMARK(BM_RenderOneCell);
BENCHMARK(BM_RenderOneLineScroll);

}  // namespace
