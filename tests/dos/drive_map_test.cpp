/*
 * Checks how a setting such as "C=/a,D=/b" becomes a map from drive letters to host directories,
 * and how that map takes effect. ParseDriveMap reports a bad value through an empty result and an
 * error text, whereas InitDrivesFromEnvironment ends the process, which is why that case is a
 * death test.
 */
#include <gtest/gtest.h>

#include "dos/drives.h"
#include "temp_tree.h"

namespace {

TEST(DriveMap, ParsesLettersOfEitherCaseAndNormalisesRoots) {
  std::string error;
  // Covers the tolerated variations: a lower-case letter, a blank after a comma and a trailing
  // slash, which is dropped except where the slash is the whole path.
  const auto map = dos::ParseDriveMap("a=/media/floppy/, C=/home/ann,D=/", &error);
  ASSERT_TRUE(map.has_value()) << error;
  const dos::DriveMap expected{{'A', "/media/floppy"}, {'C', "/home/ann"}, {'D', "/"}};
  EXPECT_EQ(*map, expected);
}

TEST(DriveMap, RefusesMalformedValuesWithAGermanMessage) {
  const char* const cases[] = {
      "",            // nothing at all
      "   ",         //
      "C",           // no path
      "C=",          //
      "C=home/ann",  // relative path
      "1=/x",        // not a letter
      "Ä=/x",        //
      "CD=/x",       // two letters
      "C:/x",        // wrong separator
      "C=/a,C=/b",   // same drive twice
      "c=/a,C=/b",   //
      "C=/a,,D=/b",  // empty entry
      "C=/a,",       //
  };
  for (const char* setting : cases) {
    std::string error;
    EXPECT_FALSE(dos::ParseDriveMap(setting, &error).has_value()) << "\"" << setting << "\"";
    EXPECT_NE(error.find("DOS_DRIVES"), std::string::npos) << "\"" << setting << "\": " << error;
  }
}

TEST(DriveMap, DefaultIsHomeAsCAndRootAsD) {
  dostest::ScopedEnv home("HOME", "/home/someone/");
  const dos::DriveMap expected{{'C', "/home/someone"}, {'D', "/"}};
  EXPECT_EQ(dos::DefaultDriveMap(), expected);
}

TEST(DriveMapDeathTest, MalformedEnvironmentEndsWithStatusTwo) {
  // The block runs in a child process, so its setenv stays there. Exit status 0 would mean that
  // the call had returned.
  EXPECT_EXIT(
      {
        ::setenv("DOS_DRIVES", "C=relative/path", 1);
        dos::InitDrivesFromEnvironment("INSTALL");
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "INSTALL: DOS_DRIVES.*absolut");
}

TEST(DriveMap, EnvironmentReplacesTheWholeMap) {
  dostest::ScopedEnv drives("DOS_DRIVES", "B=/tmp");
  dos::InitDrivesFromEnvironment();
  const dos::DriveMap expected{{'B', "/tmp"}};
  EXPECT_EQ(dos::CurrentDriveMap(), expected);
  // The count runs from A up to the highest mapped letter, so B alone gives 2 although A is not
  // mapped.
  EXPECT_EQ(dos::LogicalDriveCount(), 2);
  EXPECT_FALSE(dos::DriveExists('C'));
}

}  // namespace
