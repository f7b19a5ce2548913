/*
 * Checks which drive map the launcher hands to the DOS programs so that the directory they need
 * lies on some drive. A plan combines the user's own setting, the default drives, the directory to
 * reach, the root to map if it is not covered, and the letters that may be used. PlanDrives
 * answers with an error, with a new map, or with no value when the setting can stay as it is.
 * FormatDriveMap is tested on its own for directories that cannot be written into such a map.
 */
#include "tools/launcher/drive_setting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class DriveSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexikant_drives_XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(Home() + "/.local/share/lexikant");
    fs::create_directories(root_ + "/floppy");
    fs::create_directories(root_ + "/other");
    fs::create_directories(root_ + "/disk");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Home() const { return root_ + "/home"; }
  std::string Share() const { return Home() + "/.local/share"; }
  std::string Mine() const { return Share() + "/lexikant"; }

  // A null user stands for a setting that is not there. The directory lies below the home
  // directory, so the default C: already covers it.
  launcher::DrivePlan TrainerPlan(const char* user,
                                  std::string_view letters = "CDEFGHIJKLMNOPQRSTUVWXYZ") const {
    launcher::DrivePlan plan;
    plan.UserSetting = user;
    plan.Defaults = {{'C', Home()}, {'D', "/"}};
    plan.DefaultsImplicit = true;
    plan.Directory = Mine();
    plan.Root = Share();
    plan.Letters = letters;
    return plan;
  }

  std::string root_;
};

TEST_F(DriveSettingTest, TheUsersMapIsKeptWhenItCoversTheDirectoryAndExtendedWhenNot) {
  const std::string floppy = "A=" + root_ + "/floppy";
  const std::string other = "C=" + root_ + "/other";
  const std::string covering = floppy + ",C=" + Home();
  // An added drive maps Share(), the plan's root, and not the lexikant directory below it. Letters
  // are tried from C: the floppy map leaves C: free, the other map pushes the new drive to D:.
  struct Case {
    const char* user;
    std::optional<std::string> expected;
  } cases[] = {
      {nullptr, std::nullopt},           // the programs' own default has C: = home
      {covering.c_str(), std::nullopt},  // the user's own map already holds it
      {floppy.c_str(), floppy + ",C=" + Share()},
      {other.c_str(), other + ",D=" + Share()},  // C: is taken, the next letter serves
  };
  for (const Case& c : cases) {
    const launcher::DriveSetting setting = launcher::PlanDrives(TrainerPlan(c.user));
    EXPECT_EQ(setting.Error, "") << (c.user ? c.user : "unset");
    EXPECT_EQ(setting.Value, c.expected) << (c.user ? c.user : "unset");
  }
}

TEST_F(DriveSettingTest, AMalformedMapOrNoFreeLetterIsAnErrorAndChangesNothing) {
  const std::string other = "C=" + root_ + "/other";
  // The first setting has no '=' and directory; the second takes C:, the one letter the plan
  // allows.
  for (const launcher::DrivePlan& plan : {TrainerPlan("C"), TrainerPlan(other.c_str(), "C")}) {
    const launcher::DriveSetting setting = launcher::PlanDrives(plan);
    EXPECT_FALSE(setting.Error.empty());
    EXPECT_FALSE(setting.Value.has_value());
  }
}

TEST_F(DriveSettingTest, TheInstallersMapIsAlwaysWrittenOut) {
  // DefaultsImplicit is not set here, so the defaults are written out even though they cover the
  // directory.
  launcher::DrivePlan plan;
  plan.Defaults = {{'A', root_ + "/disk"}, {'C', Home()}};
  plan.Directory = root_ + "/disk";
  plan.Root = plan.Directory;
  plan.Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(launcher::PlanDrives(plan).Value, "A=" + root_ + "/disk,C=" + Home());

  const std::string user = "C=" + Home();
  plan.UserSetting = user.c_str();
  // The new drive gets the first free letter, A:, and stands before the user's C: entry.
  EXPECT_EQ(launcher::PlanDrives(plan).Value, "A=" + root_ + "/disk," + user);
}

TEST(DriveMapFormat, DirectoriesTheVariableCannotHoldAreRefused) {
  std::string error;
  EXPECT_EQ(launcher::FormatDriveMap({{'C', "/home/ann"}, {'D', "/"}}, &error), "C=/home/ann,D=/");
  // A comma separates entries, a blank at the end is refused while one inside a name is fine, and
  // a root must be an absolute path.
  for (const char* root : {"/home/a,b", "/home/ann ", "home"}) {
    error.clear();
    EXPECT_FALSE(launcher::FormatDriveMap({{'C', root}}, &error)) << root;
    EXPECT_NE(error, "") << root;
  }
  EXPECT_EQ(launcher::FormatDriveMap({{'C', "/home/a b"}}, &error), "C=/home/a b");
}

}  // namespace
