/*
 * Hands the user over to the DOS installer, run on the installed disk files. Unless help or
 * version is asked for, the command plans a drive mapping from DOS_DRIVES and its own defaults,
 * changes into the disk directory and exports the planned mapping. Directory and environment both
 * outlast the exec in StartProgram, so they must be set before it. A step that fails earlier
 * returns ExitStartFailed and starts nothing.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tools/launcher/commands.h"
#include "tools/launcher/drive_setting.h"
#include "tools/launcher/places.h"
#include "tools/launcher/user_installation.h"

namespace launcher {

namespace {

constexpr const char* Command = "lexikant-install";
constexpr std::string_view DiskLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

void PrintHelp() {
  std::cout << "Aufruf: lexikant-install\n"
               "        lexikant-install --help | --version\n"
               "\n"
               "Startet das Installationsprogramm INSTALL.EXE auf den installierten\n"
               "Originaldateien in\n"
               "  "
            << InstalledDiskDirectory()
            << "\n"
               "Dieses Verzeichnis ist Laufwerk A:, Ihr Heimatverzeichnis Laufwerk C:.\n"
               "Ist DOS_DRIVES gesetzt, gilt diese Zuordnung; liegen die Originaldateien\n"
               "dort auf keinem Laufwerk, kommt das erste freie ab A: für sie hinzu.\n"
               "\n"
               "Für die gewohnte Arbeit genügt der Befehl lexikant: Er richtet Ihnen\n"
               "Lexikant ohne Dialog ein. Eine mit INSTALL eingerichtete Kopie entfernen\n"
               "Sie mit ./INSTALL.EXE - in deren Verzeichnis.\n"
               "\n"
               "Rückgabewert: der von INSTALL.EXE; 2, wenn das Programm nicht startet.\n";
}

}  // namespace

int RunLexikantInstall(const std::vector<std::string>& args) {
  // Help and version count only as the sole argument: `--help x` falls through to the refusal
  // below.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    PrintHelp();
    return EXIT_SUCCESS;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "lexikant-install " << LEXIKANT_VERSION << "\n";
    return EXIT_SUCCESS;
  }
  // Passing "-" on would uninstall, and the uninstall deletes the files of
  // the directory it runs in: here the installed disk itself.
  if (!args.empty()) {
    std::cerr << Command << ": nimmt keine Argumente an; Hilfe mit: " << Command << " --help\n";
    return ExitStartFailed;
  }

  const std::string disk = InstalledDiskDirectory();
  DrivePlan plan;
  plan.UserSetting = std::getenv("DOS_DRIVES");
  plan.Defaults = {{'A', disk}};
  // Without a known home directory the defaults hold A: alone.
  if (const std::optional<std::string> home = HomeDirectory()) plan.Defaults.emplace('C', *home);
  plan.Directory = disk;
  plan.Root = disk;
  plan.Letters = DiskLetters;
  const DriveSetting drives = PlanDrives(plan);
  if (!drives.Error.empty()) {
    std::cerr << Command << ": " << drives.Error << "\n";
    return ExitStartFailed;
  }
  // The installer looks for the shipped files in the directory it starts in.
  if (::chdir(disk.c_str()) != 0) {
    std::cerr << Command << ": " << disk << ": " << GermanCause(errno) << "\n";
    return ExitStartFailed;
  }
  // With no Value the inherited environment stays as it is; otherwise the 1 makes setenv overwrite
  // the DOS_DRIVES read above, so this has to follow the planning.
  if (drives.Value) ::setenv("DOS_DRIVES", drives.Value->c_str(), 1);
  // Comes back only when the start failed; otherwise the installer's exit status becomes the
  // command's.
  return StartProgram(Command, disk + "/" + InstallerFile, {});
}

}  // namespace launcher
