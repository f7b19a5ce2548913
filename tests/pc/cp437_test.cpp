/*
 * Checks conversion between Unicode and code page 437 in both directions, for literals, single
 * characters and whole strings, including the offset reported when a string cannot be converted.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, LiteralTurnsGermanLettersAndFramesIntoSingleBytes) {
  // The expected string is split because e is a hex digit: written together, \xE1e would be read
  // as one escape.
  EXPECT_EQ("Schließen"_cp,
            "Schlie\xE1"
            "en");
  EXPECT_EQ("äöüÄÖÜ"_cp, "\x84\x94\x81\x8E\x99\x9A");
  EXPECT_EQ("╔═╗▒■"_cp, "\xC9\xCD\xBB\xB1\xFE");
  EXPECT_EQ("a\r\n\f"_cp, "a\r\n\f");
}

TEST(Cp437, EveryByteHasAGlyphThatMapsBack) {
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = pc::Cp437Glyphs[b];
    if (b < 0x20 || b == 0x7F) {
      EXPECT_GE(glyph, 0x80u) << b;  // controls have glyphs
    }
    // Bytes below 0x20 only need some mapping back, not their own value; 0x7F must return itself.
    const auto back = pc::UnicodeToCp437(glyph);
    ASSERT_TRUE(back.has_value()) << b;
    if (b >= 0x20) {
      EXPECT_EQ(*back, b);
    }
  }
  EXPECT_EQ(pc::Cp437Glyphs[0x01], U'☺');
  EXPECT_EQ(pc::Cp437Glyphs[0x7F], U'⌂');
  EXPECT_EQ(pc::Cp437Glyphs[0xE1], U'ß');
}

TEST(Cp437, RuntimeConversionRefusesMissingCharactersAndNamesTheOffset) {
  std::size_t bad = 0;
  EXPECT_EQ(pc::Utf8ToCp437("Straße"),
            "Stra\xE1"
            "e");
  EXPECT_FALSE(pc::Utf8ToCp437("ab€", &bad).has_value());
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(pc::Utf8ToCp437("a\xC3", &bad).has_value());  // cut sequence
  EXPECT_EQ(pc::Cp437ToUtf8Glyphs("\x01\x84"), "☺ä");
  EXPECT_EQ(pc::Cp437ToUtf8Text("\x84\r\n\f"), "ä\r\n\f");
}

}  // namespace
