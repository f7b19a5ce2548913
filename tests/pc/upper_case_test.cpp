#include "pc/upper_case.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace {

TEST(UpperCase, FoldsAsciiAndTheSevenAccentedLettersOnly) {
  EXPECT_EQ(pc::UpperCase437("abc xyz äöüéñåç"_cp), "ABC XYZ ÄÖÜÉÑÅÇ"_cp);
  // Letters without an upper-case twin in the code page, and the upper-case
  // ones themselves, stay as they are.
  EXPECT_EQ(pc::UpperCase437("ßæáÄ09{"_cp), "ßæáÄ09{"_cp);
}

}  // namespace
