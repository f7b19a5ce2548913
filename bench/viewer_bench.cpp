// A step of the scrolling viewer in the read-me's full-screen size: one Down
// key that moves the text by a line, drawn and turned into terminal bytes.
#include <benchmark/benchmark.h>

#include <deque>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/keys.h"
#include "pc/speaker.h"
#include "pc/terminal_renderer.h"
#include "tui/kit.h"
#include "tui/line_store.h"
#include "tui/text_viewer.h"

namespace {

// Presents through the real renderer and counts what it would send.
class RenderingConsole : public pc::Console {
 public:
  void present(const pc::Screen& screen) override { bytes += renderer.frame(screen).size(); }
  std::optional<pc::Event> readEvent(int) override {
    if (keys.empty()) return pc::Event::Key(pc::key::Esc);
    const pc::Event event = keys.front();
    keys.pop_front();
    return event;
  }

  pc::TerminalRenderer renderer;
  std::deque<pc::Event> keys;
  std::size_t bytes = 0;
};

void BM_ViewerStepFullScreen(benchmark::State& state) {
  constexpr int Steps = 200;
  constexpr int FullHeight = 24, FullWidth = 80;  // the read-me's full-screen frame
  constexpr int TextRows = FullHeight - 2;
  constexpr int TextAttr = 0x30;
  tui::LineStore lines;
  for (int n = 0; n < 1000; ++n) {
    std::string line = "Zeile " + std::to_string(n) + ": ";
    for (int k = 0; k < 20 + n % 50; ++k) line += static_cast<char>('a' + (n * 7 + k * 3) % 26);
    lines.push_back(line);
  }
  RenderingConsole console;
  pc::FixedClock clock;
  pc::RecordingSpeaker speaker;
  tui::KIT_Init(console, clock, speaker);
  const tui::ViewerStyle style{tui::ViewerStyle::Kind::Installer, {}};
  // Down keys up to the bottom row of the text first; from there every
  // Down scrolls the text by a line.
  const auto run = [&](int downs) {
    console.keys.assign(static_cast<std::size_t>(downs), pc::Event::Key(pc::key::Down));
    int row = 1, col = 1;
    const std::size_t start = console.bytes;
    tui::TextViewer(row, col, FullHeight, FullWidth, lines, TextAttr, style);
    return console.bytes - start;
  };
  const std::size_t toBottom = run(TextRows - 1);
  const std::size_t withSteps = run(TextRows - 1 + Steps);
  for (auto _ : state) benchmark::DoNotOptimize(run(TextRows - 1 + Steps));
  state.SetItemsProcessed(state.iterations() * (TextRows - 1 + Steps));
  state.counters["bytes_per_scroll_step"] = static_cast<double>(withSteps - toBottom) / Steps;
}

BENCHMARK(BM_ViewerStepFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
