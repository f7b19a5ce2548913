#include "dos/files.h"
#include "dos/runtime_error.h"
#include "installer/colors.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/keys.h"
#include "tui/kit.h"
#include "tui/text_viewer.h"

namespace installer {

namespace {

void ReadReadMe() {
  auto& lines = State().ReadMeLines;
  Attempt([&] {
    dos::TextReader file(UpperCase(ReadMeFile));
    std::string line;
    std::size_t i = 0;
    while (file.readLine(line)) {
      if (i >= lines.size()) throw dos::RuntimeError(dos::err::SubscriptOutOfRange, "READ.ME");
      lines[i++] = line;
    }
  });
}

}  // namespace

void ShowReadMe() {
  InstallState& state = State();
  ReadReadMe();
  // The viewer never shows the entry at the upper end of its list; one empty
  // entry more lets the 501st line of a full read-me be seen too.
  tui::LineStore shown;
  for (const std::string& line : state.ReadMeLines) shown.push_back(line);
  shown.push_back("");
  SetStatus(" ^Esc^-Beenden");
  const tui::ViewerStyle style{tui::ViewerStyle::Kind::Installer, {}};
  for (;;) {
    ViewerGeometry& g = state.ReadMeFullScreenInUse ? state.ReadMeFullScreen : state.ReadMeWindowed;
    tui::KIT_PanelOpen(g.row, g.col, g.height, g.width, color::ReadMePanel, 1, g.shadow);
    tui::KIT_PanelHandles();
    tui::KIT_PanelTitle(2, "READ.ME", color::ReadMeTitle);
    tui::TextViewer(g.row, g.col, g.height, g.width, shown, color::ReadMeText, style);
    tui::KIT_PanelClose();
    const std::uint16_t key = tui::KIT_LastKey();
    if (key == pc::key::Esc) return;
    if (key == pc::key::F5) state.ReadMeFullScreenInUse = !state.ReadMeFullScreenInUse;
  }
}

}  // namespace installer
