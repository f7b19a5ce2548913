/*
 * Checks how characters that code page 437 lacks are spelled with ones it has. Spell runs text
 * through the decoding and appending calls, and the first test compares its result byte for byte
 * with known spellings. The second goes through the table itself, entry by entry, for its order,
 * its contents and the lookup.
 */
#include "pc/plain_equivalents.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace {

// Each character of `utf8` spelled in cp437; "?" marks one with no spelling.
std::string Spell(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  // DecodeUtf8 moves pos past the character it reads; the loop has no other step. A character may
  // add nothing and still not be None: the soft hyphen in "Trennstrich" vanishes without a "?".
  while (pos < utf8.size()) {
    if (pc::AppendCp437(pc::cp437_detail::DecodeUtf8(utf8, pos), out) == pc::Cp437Spelling::None) out += '?';
  }
  return out;
}

struct Spelled {
  const char* typed;
  std::string cp437;
};

TEST(PlainEquivalents, TypographicCharactersAndForeignLettersGetTheirPlainForm) {
  const Spelled cases[] = {
      {"„Haus“ “x” ‟y″", "\"Haus\" \"x\" \"y\""},
      {"«Haus»",
       "\xAE"
       "Haus\xAF"},  // code page 437 has these
      {"‚a‘ ’b′ geht´s", "'a' 'b' geht's"},
      {"a–b—c‒d−e", "a-b-c-d-e"},
      {"und so…", "und so..."},
      {"10\u2009000\u202F€ 5\u00A0m", "10 000 EUR 5\xFFm"},  // U+00A0 is byte 0xFF
      {"Œuvre œuf", "Oeuvre oeuf"},
      {"ÀÈÊÎÔÁÍÓÚ ãõ", "AEEIOAIOU ao"},
      {"ąęłńśźż ĄĘŁŃŚŹŻ", "aelnszz AELNSZZ"},
      {"čřšžů ČŘŠŽŮ", "crszu CRSZU"},
      {"øØđĐıſ ẞ", "oOdDis SS"},
      {"ǟ ǻ ế", "\x84 \x86 \x88"},  // only the mark code page 437 lacks goes
      {"ﬁ ĳ Ǆ", "fi ij DZ"},
      {"Trenn\u00ADstrich", "Trennstrich"},
      {"äöüß éàç ñ", "\x84\x94\x81\xE1 \x82\x85\x87 \xA4"},  // kept as they are
      {"Ж中😀", "???"},
  };
  for (const Spelled& c : cases) EXPECT_EQ(Spell(c.typed), c.cp437) << c.typed;
}

TEST(PlainEquivalents, TableIsSortedAndOnlyWritesLackingCharactersWithOnesThatExist) {
  const auto table = pc::PlainEquivalents();
  ASSERT_GT(table.size(), 400u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const pc::PlainEquivalent& e = table[i];
    SCOPED_TRACE(static_cast<unsigned>(e.character));
    if (i > 0) {
      // Strictly less, so a character listed twice fails as well.
      EXPECT_LT(table[i - 1].character, e.character);
    }
    EXPECT_FALSE(pc::UnicodeToCp437(e.character).has_value()) << "code page 437 has it already";
    const auto plain = pc::Utf8ToCp437(e.text);
    // ASSERT, because the next line dereferences plain.
    ASSERT_TRUE(plain.has_value());
    for (unsigned char b : *plain) EXPECT_GE(b, 0x20) << "no control byte in an equivalent";
    EXPECT_EQ(pc::PlainEquivalentOf(e.character), e.text);
  }
  EXPECT_FALSE(pc::PlainEquivalentOf(U'a').has_value());
}

}  // namespace
