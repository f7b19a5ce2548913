// Start-up, the choice of mode, the welcome dialog and the error handler.
#include <gtest/gtest.h>

#include "dos/runtime_error.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

// The signal that goes with a message or question. Tests compare the whole list of tones, so a
// missing signal fails them and so does a second one.
const std::vector<pc::Tone> Beep{{750, 0.4}, {600, 0.3}};

TEST(InstallStartUp, ModeFollowsTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool uninstall;
  };
  // Uninstalling needs exactly one argument that is "-" once leading blanks are dropped. A
  // trailing blank, a second dash or a second argument falls back to installing, the mode that
  // deletes nothing.
  const Case cases[] = {
      {{}, false},     {{"-"}, true},   {{"  -"}, true},     {{"-x"}, false},
      {{"--"}, false}, {{"- "}, false}, {{"-", "-"}, false},
  };
  for (const Case& c : cases) {
    InstallerScenario s;
    // No keys are queued, so the run stops at the first dialog, whose title tells the mode.
    ASSERT_TRUE(s.runInstaller(c.args));
    const std::string arg = c.args.empty() ? "(none)" : "\"" + c.args[0] + "\"";
    EXPECT_EQ(s.contains("Wilkommen bei Lexikant-Uninstall"), c.uninstall) << arg << s.dump();
    EXPECT_EQ(s.contains("Wilkommen bei Lexikant-Install"), !c.uninstall) << arg << s.dump();
  }
}

TEST(InstallStartUp, MissingListedFileEndsInBothModes) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    InstallerScenario s;
    fs::remove(s.host("c/DISK/LX.HLP"));
    // Confirms the message about the missing files; the program then ends without another
    // question.
    s.press(k::Enter);
    EXPECT_FALSE(s.runInstaller(args));
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.anyFrameContains("Es sind nicht alle Originaldateien vorhanden!"));
    EXPECT_TRUE(s.anyFrameContains("Lexikant-Install verabschiedet sich..."));
    EXPECT_FALSE(s.anyFrameContains("Wilkommen bei"));
    // One signal for the whole run: the farewell adds none.
    EXPECT_EQ(s.speaker.tones, Beep);
    // Nothing was deleted in uninstall mode.
    EXPECT_TRUE(fs::exists(s.host("c/DISK/READ.ME")));
    EXPECT_EQ(s.text(12, 1, 80), std::string(80, ' ')) << "the screen is cleared at the end";
  }
}

TEST(InstallWelcome, CancelQuestionNeinShowsTheWelcomeAgainJaEnds) {
  InstallerScenario s;
  s.press(k::Esc);
  // Esc means "Nein" in the question, although it was also Esc that brought the question up.
  s.press(k::Esc);  // "Nein"
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.anyFrameContains("Lexikant wurde noch nicht vollständig eingerichtet."_cp));
  EXPECT_TRUE(s.anyFrameContains("Soll Lexikant-Install trotzdem abgebrochen werden?"));
  EXPECT_TRUE(s.contains("Wilkommen bei Lexikant-Install")) << s.dump();
  EXPECT_FALSE(s.contains("Frage"));
  EXPECT_EQ(s.speaker.tones, Beep);

  InstallerScenario t;
  t.press(k::Tab);  // "Abbrechen"
  t.press(k::Enter);
  // "Ja" has the focus when the question opens, so Enter alone confirms. Leaving by choice gives
  // status 0, whereas missing files give 1.
  t.press(k::Enter);  // "Ja"
  EXPECT_FALSE(t.runInstaller());
  EXPECT_EQ(t.status, 0);
  EXPECT_FALSE(fs::exists(t.host("c/LEXIKANT")));
}

// Where each code leads: the handler returns for a repeat or throws the
// continuation that the flow catches at its landing place.
TEST(InstallErrorHandler, EveryCodeHasItsMessageAndContinuation) {
  // Repeat stands for a plain return of the handler, after which the caller tries the failed
  // operation again; the others stand for one exception type each.
  enum class Next { Repeat, FinalMenu, DriveDetection, DriveDialog, End };
  struct Case {
    int code;
    installer::Phase phase;
    std::uint16_t answer;
    Next next;
    std::string line1, line2;
  };
  using P = installer::Phase;
  const std::string printer = "Machen Sie Ihren Drucker bereit !";
  // Code, phase and answer together decide where it goes on. Codes 27 and 57 share one question,
  // in which Enter repeats and other keys, such as Esc or F1, mean no. That no leads to the final
  // menu only if the phase is already FinalMenu. Code 70 leads back to the drives, except while
  // uninstalling, where it ends the program.
  const Case cases[] = {
      {57, P::FinalMenu, k::Enter, Next::Repeat, printer, " Weitermachen ? "},
      {27, P::FinalMenu, k::Enter, Next::Repeat, printer, " Weitermachen ? "},
      {57, P::FinalMenu, k::Esc, Next::FinalMenu, printer, " Weitermachen ? "},
      {27, P::FinalMenu, k::F1, Next::FinalMenu, printer, " Weitermachen ? "},
      // While copying "Nein" must not lead to a final menu that reports a
      // complete installation.
      {57, P::Installing, k::Esc, Next::DriveDetection, printer, " Weitermachen ? "},
      {70, P::Installing, k::Enter, Next::DriveDetection, "Zugriff verweigert",
       "Vermutlich ist das Laufwerk schreibgeschützt!"_cp},
      {70, P::FinalMenu, k::Enter, Next::DriveDetection, "Zugriff verweigert",
       "Vermutlich ist das Laufwerk schreibgeschützt!"_cp},
      {71, P::Installing, k::Enter, Next::DriveDialog, "Laufwerk B: nicht OK !",
       "Bitte machen Sie das Laufwerk bereit."},
      {53, P::Installing, k::Enter, Next::End, "Unbekannter Fehler  53 aufgetreten",
       "Lexikant-Install wird abgebrochen!"},
      {9, P::FinalMenu, k::Enter, Next::End, "Unbekannter Fehler  9 aufgetreten",
       "Lexikant-Install wird abgebrochen!"},
      {70, P::Uninstalling, k::Enter, Next::End, "Zugriff verweigert",
       "Vermutlich ist das Laufwerk schreibgeschützt!"_cp},
  };
  for (const Case& c : cases) {
    InstallerScenario s;
    // The state is global and would carry phase and drive over from the case before.
    installer::State() = installer::InstallState{};
    installer::State().phase = c.phase;
    // Differs from the C: that the drive dialog focuses, so the message for code 71 can name B:
    // only by reading the state.
    installer::State().TargetDrive = "B:";
    s.press(c.answer);
    // Keeps this value if the handler returns, as no catch block then runs.
    Next next = Next::Repeat;
    const bool waits = s.run([&] {
      // The exceptions are caught inside the callback, so run() sees it finish normally whichever
      // continuation was thrown.
      try {
        installer::InstallErrorHandler(dos::RuntimeError(c.code));
      } catch (const installer::BackToFinalMenu&) {
        next = Next::FinalMenu;
      } catch (const installer::BackToDriveDetection&) {
        next = Next::DriveDetection;
      } catch (const installer::BackToDriveDialog&) {
        next = Next::DriveDialog;
      } catch (const installer::ProgramEnded&) {
        next = Next::End;
      }
    });
    const std::string label = "code " + std::to_string(c.code) + " answer " + std::to_string(c.answer);
    // A single answer must be enough: true would mean that the handler still waits for a key.
    EXPECT_FALSE(waits) << label;
    EXPECT_EQ(next, c.next) << label;
    EXPECT_TRUE(s.anyFrameContains(c.line1)) << label;
    EXPECT_TRUE(s.anyFrameContains(c.line2)) << label;
    EXPECT_EQ(s.speaker.tones, Beep) << label;
  }
}

}  // namespace
}  // namespace installer_test
