/*
 * Decides which DOS_DRIVES a program is started with. PlanDrives takes the user's map or the
 * defaults, tests it with OnSomeDrive, and adds a drive when the directory is not covered;
 * FormatDriveMap turns the result back into text. An empty Value with an empty Error means that
 * the environment can stay as it is.
 */
#include "tools/launcher/drive_setting.h"

namespace launcher {

namespace {

// The path lookup takes no map of its own, so the map to be tested is first installed as the
// current one with InitDrives; it stays installed after the call.
bool OnSomeDrive(const dos::DriveMap& map, const std::string& directory) {
  dos::InitDrives(map);
  return !dos::DosPathOfHost(directory).empty();
}

}  // namespace

std::optional<std::string> FormatDriveMap(const dos::DriveMap& map, std::string* error) {
  std::string out;
  for (const auto& [letter, root] : map) {
    const bool blankAtEnd = !root.empty() && (root.back() == ' ' || root.back() == '\t');
    // A comma separates entries, so a root containing one would be read back as two.
    if (root.empty() || root.front() != '/' || root.find(',') != std::string::npos || blankAtEnd) {
      if (error) {
        *error = "Das Verzeichnis „" + root + "“ lässt sich nicht in DOS_DRIVES eintragen " +
                 "(Kommas und Leerzeichen am Ende sind dort nicht möglich).";
      }
      return std::nullopt;
    }
    if (!out.empty()) out += ',';
    out += letter;
    out += '=';
    out += root;
  }
  return out;
}

DriveSetting PlanDrives(const DrivePlan& plan) {
  DriveSetting result;
  dos::DriveMap map = plan.Defaults;
  if (plan.UserSetting) {
    std::optional<dos::DriveMap> parsed = dos::ParseDriveMap(plan.UserSetting, &result.Error);
    if (!parsed) return result;
    map = std::move(*parsed);
  }
  // Defaults that the program does not apply by itself must be written out even if they already
  // cover the directory.
  const bool mustWrite = !plan.UserSetting && !plan.DefaultsImplicit;
  if (OnSomeDrive(map, plan.Directory)) {
    if (mustWrite) result.Value = FormatDriveMap(map, &result.Error);
    return result;
  }
  for (const char letter : plan.Letters) {
    // Letters in use are never reassigned: with C taken and "CDE" to try, the new drive becomes D.
    if (map.count(letter)) continue;
    map.emplace(letter, plan.Root);
    result.Value = FormatDriveMap(map, &result.Error);
    return result;
  }
  result.Error = "In DOS_DRIVES ist kein Laufwerksbuchstabe mehr frei für „" + plan.Directory + "“.";
  return result;
}

}  // namespace launcher
