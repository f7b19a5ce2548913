#include "plain_equivalents.h"

#include <algorithm>

#include "cp437.h"

namespace pc {

namespace {

// Letters lose only the accents code page 437 lacks, so a letter with two
// marks keeps the one it can (a with ring and acute becomes the a with ring).
// Letters made with a stroke or hook read as their plain letter, ligatures as
// their letters. The no-break space U+00A0 is not here: code page 437 has it
// as byte 0xFF.
// clang-format off
constexpr PlainEquivalent Table[] = {
    {U'\u00AD', ""},  // soft hyphen
    {U'´', "'"},  // acute accent
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'È', "E"}, {U'Ê', "E"},
    {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"}, {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"},
    {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"},
    {U'×', "x"},  // multiplication sign
    {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ý', "Y"}, {U'Þ', "Th"},
    {U'ã', "a"}, {U'ð', "d"}, {U'õ', "o"}, {U'ø', "o"}, {U'ý', "y"}, {U'þ', "th"},
    {U'Ā', "A"}, {U'ā', "a"}, {U'Ă', "A"}, {U'ă', "a"}, {U'Ą', "A"}, {U'ą', "a"},
    {U'Ć', "C"}, {U'ć', "c"}, {U'Ĉ', "C"}, {U'ĉ', "c"}, {U'Ċ', "C"}, {U'ċ', "c"},
    {U'Č', "C"}, {U'č', "c"}, {U'Ď', "D"}, {U'ď', "d"}, {U'Đ', "D"}, {U'đ', "d"},
    {U'Ē', "E"}, {U'ē', "e"}, {U'Ĕ', "E"}, {U'ĕ', "e"}, {U'Ė', "E"}, {U'ė', "e"},
    {U'Ę', "E"}, {U'ę', "e"}, {U'Ě', "E"}, {U'ě', "e"}, {U'Ĝ', "G"}, {U'ĝ', "g"},
    {U'Ğ', "G"}, {U'ğ', "g"}, {U'Ġ', "G"}, {U'ġ', "g"}, {U'Ģ', "G"}, {U'ģ', "g"},
    {U'Ĥ', "H"}, {U'ĥ', "h"}, {U'Ħ', "H"}, {U'ħ', "h"}, {U'Ĩ', "I"}, {U'ĩ', "i"},
    {U'Ī', "I"}, {U'ī', "i"}, {U'Ĭ', "I"}, {U'ĭ', "i"}, {U'Į', "I"}, {U'į', "i"},
    {U'İ', "I"}, {U'ı', "i"}, {U'Ĳ', "IJ"}, {U'ĳ', "ij"}, {U'Ĵ', "J"}, {U'ĵ', "j"},
    {U'Ķ', "K"}, {U'ķ', "k"}, {U'ĸ', "k"}, {U'Ĺ', "L"}, {U'ĺ', "l"}, {U'Ļ', "L"},
    {U'ļ', "l"}, {U'Ľ', "L"}, {U'ľ', "l"}, {U'Ŀ', "L·"}, {U'ŀ', "l·"}, {U'Ł', "L"},
    {U'ł', "l"}, {U'Ń', "N"}, {U'ń', "n"}, {U'Ņ', "N"}, {U'ņ', "n"}, {U'Ň', "N"},
    {U'ň', "n"}, {U'ŉ', "'n"}, {U'Ō', "O"}, {U'ō', "o"}, {U'Ŏ', "O"}, {U'ŏ', "o"},
    {U'Ő', "O"}, {U'ő', "o"}, {U'Œ', "Oe"}, {U'œ', "oe"}, {U'Ŕ', "R"}, {U'ŕ', "r"},
    {U'Ŗ', "R"}, {U'ŗ', "r"}, {U'Ř', "R"}, {U'ř', "r"}, {U'Ś', "S"}, {U'ś', "s"},
    {U'Ŝ', "S"}, {U'ŝ', "s"}, {U'Ş', "S"}, {U'ş', "s"}, {U'Š', "S"}, {U'š', "s"},
    {U'Ţ', "T"}, {U'ţ', "t"}, {U'Ť', "T"}, {U'ť', "t"}, {U'Ŧ', "T"}, {U'ŧ', "t"},
    {U'Ũ', "U"}, {U'ũ', "u"}, {U'Ū', "U"}, {U'ū', "u"}, {U'Ŭ', "U"}, {U'ŭ', "u"},
    {U'Ů', "U"}, {U'ů', "u"}, {U'Ű', "U"}, {U'ű', "u"}, {U'Ų', "U"}, {U'ų', "u"},
    {U'Ŵ', "W"}, {U'ŵ', "w"}, {U'Ŷ', "Y"}, {U'ŷ', "y"}, {U'Ÿ', "Y"}, {U'Ź', "Z"},
    {U'ź', "z"}, {U'Ż', "Z"}, {U'ż', "z"}, {U'Ž', "Z"}, {U'ž', "z"}, {U'ſ', "s"},
    {U'ƀ', "b"}, {U'Ɓ', "B"}, {U'Ƃ', "B"}, {U'ƃ', "b"}, {U'Ƈ', "C"}, {U'ƈ', "c"},
    {U'Ɗ', "D"}, {U'Ƌ', "D"}, {U'ƌ', "d"}, {U'Ƒ', "F"}, {U'Ɠ', "G"}, {U'Ɨ', "I"},
    {U'Ƙ', "K"}, {U'ƙ', "k"}, {U'ƚ', "l"}, {U'Ɲ', "N"}, {U'ƞ', "n"}, {U'Ɵ', "O"},
    {U'Ơ', "O"}, {U'ơ', "o"}, {U'Ƥ', "P"}, {U'ƥ', "p"}, {U'ƫ', "t"}, {U'Ƭ', "T"},
    {U'ƭ', "t"}, {U'Ʈ', "T"}, {U'Ư', "U"}, {U'ư', "u"}, {U'Ʋ', "V"}, {U'Ƴ', "Y"},
    {U'ƴ', "y"}, {U'Ƶ', "Z"}, {U'ƶ', "z"}, {U'Ǆ', "DZ"}, {U'ǅ', "Dz"}, {U'ǆ', "dz"},
    {U'Ǉ', "LJ"}, {U'ǈ', "Lj"}, {U'ǉ', "lj"}, {U'Ǌ', "NJ"}, {U'ǋ', "Nj"}, {U'ǌ', "nj"},
    {U'Ǎ', "A"}, {U'ǎ', "a"}, {U'Ǐ', "I"}, {U'ǐ', "i"}, {U'Ǒ', "O"}, {U'ǒ', "o"},
    {U'Ǔ', "U"}, {U'ǔ', "u"}, {U'Ǖ', "Ü"}, {U'ǖ', "ü"}, {U'Ǘ', "Ü"}, {U'ǘ', "ü"},
    {U'Ǚ', "Ü"}, {U'ǚ', "ü"}, {U'Ǜ', "Ü"}, {U'ǜ', "ü"}, {U'Ǟ', "Ä"}, {U'ǟ', "ä"},
    {U'Ǡ', "A"}, {U'ǡ', "a"}, {U'Ǣ', "Æ"}, {U'ǣ', "æ"}, {U'Ǥ', "G"}, {U'ǥ', "g"},
    {U'Ǧ', "G"}, {U'ǧ', "g"}, {U'Ǩ', "K"}, {U'ǩ', "k"}, {U'Ǫ', "O"}, {U'ǫ', "o"},
    {U'Ǭ', "O"}, {U'ǭ', "o"}, {U'ǰ', "j"}, {U'Ǳ', "DZ"}, {U'ǲ', "Dz"}, {U'ǳ', "dz"},
    {U'Ǵ', "G"}, {U'ǵ', "g"}, {U'Ǹ', "N"}, {U'ǹ', "n"}, {U'Ǻ', "Å"}, {U'ǻ', "å"},
    {U'Ǽ', "Æ"}, {U'ǽ', "æ"}, {U'Ȁ', "A"}, {U'ȁ', "a"}, {U'Ȃ', "A"}, {U'ȃ', "a"},
    {U'Ȅ', "E"}, {U'ȅ', "e"}, {U'Ȇ', "E"}, {U'ȇ', "e"}, {U'Ȉ', "I"}, {U'ȉ', "i"},
    {U'Ȋ', "I"}, {U'ȋ', "i"}, {U'Ȍ', "O"}, {U'ȍ', "o"}, {U'Ȏ', "O"}, {U'ȏ', "o"},
    {U'Ȑ', "R"}, {U'ȑ', "r"}, {U'Ȓ', "R"}, {U'ȓ', "r"}, {U'Ȕ', "U"}, {U'ȕ', "u"},
    {U'Ȗ', "U"}, {U'ȗ', "u"}, {U'Ș', "S"}, {U'ș', "s"}, {U'Ț', "T"}, {U'ț', "t"},
    {U'Ȟ', "H"}, {U'ȟ', "h"}, {U'ȡ', "d"}, {U'Ȧ', "A"}, {U'ȧ', "a"}, {U'Ȩ', "E"},
    {U'ȩ', "e"}, {U'Ȫ', "Ö"}, {U'ȫ', "ö"}, {U'Ȭ', "O"}, {U'ȭ', "o"}, {U'Ȯ', "O"},
    {U'ȯ', "o"}, {U'Ȱ', "O"}, {U'ȱ', "o"}, {U'Ȳ', "Y"}, {U'ȳ', "y"}, {U'ȴ', "l"},
    {U'ȵ', "n"}, {U'ȶ', "t"}, {U'ȷ', "j"}, {U'Ⱥ', "A"}, {U'Ȼ', "C"}, {U'ȼ', "c"},
    {U'Ƚ', "L"}, {U'Ⱦ', "T"}, {U'ȿ', "s"}, {U'ɀ', "z"}, {U'Ƀ', "B"}, {U'Ʉ', "U"},
    {U'Ɇ', "E"}, {U'ɇ', "e"}, {U'Ɉ', "J"}, {U'ɉ', "j"}, {U'Ɋ', "Q"}, {U'ɋ', "q"},
    {U'Ɍ', "R"}, {U'ɍ', "r"}, {U'Ɏ', "Y"}, {U'ɏ', "y"},
    {U'ʼ', "'"},  // modifier letter apostrophe
    {U'Ḁ', "A"}, {U'ḁ', "a"}, {U'Ḃ', "B"}, {U'ḃ', "b"}, {U'Ḅ', "B"}, {U'ḅ', "b"},
    {U'Ḇ', "B"}, {U'ḇ', "b"}, {U'Ḉ', "Ç"}, {U'ḉ', "ç"}, {U'Ḋ', "D"}, {U'ḋ', "d"},
    {U'Ḍ', "D"}, {U'ḍ', "d"}, {U'Ḏ', "D"}, {U'ḏ', "d"}, {U'Ḑ', "D"}, {U'ḑ', "d"},
    {U'Ḓ', "D"}, {U'ḓ', "d"}, {U'Ḕ', "E"}, {U'ḕ', "e"}, {U'Ḗ', "E"}, {U'ḗ', "e"},
    {U'Ḙ', "E"}, {U'ḙ', "e"}, {U'Ḛ', "E"}, {U'ḛ', "e"}, {U'Ḝ', "E"}, {U'ḝ', "e"},
    {U'Ḟ', "F"}, {U'ḟ', "f"}, {U'Ḡ', "G"}, {U'ḡ', "g"}, {U'Ḣ', "H"}, {U'ḣ', "h"},
    {U'Ḥ', "H"}, {U'ḥ', "h"}, {U'Ḧ', "H"}, {U'ḧ', "h"}, {U'Ḩ', "H"}, {U'ḩ', "h"},
    {U'Ḫ', "H"}, {U'ḫ', "h"}, {U'Ḭ', "I"}, {U'ḭ', "i"}, {U'Ḯ', "I"}, {U'ḯ', "ï"},
    {U'Ḱ', "K"}, {U'ḱ', "k"}, {U'Ḳ', "K"}, {U'ḳ', "k"}, {U'Ḵ', "K"}, {U'ḵ', "k"},
    {U'Ḷ', "L"}, {U'ḷ', "l"}, {U'Ḹ', "L"}, {U'ḹ', "l"}, {U'Ḻ', "L"}, {U'ḻ', "l"},
    {U'Ḽ', "L"}, {U'ḽ', "l"}, {U'Ḿ', "M"}, {U'ḿ', "m"}, {U'Ṁ', "M"}, {U'ṁ', "m"},
    {U'Ṃ', "M"}, {U'ṃ', "m"}, {U'Ṅ', "N"}, {U'ṅ', "n"}, {U'Ṇ', "N"}, {U'ṇ', "n"},
    {U'Ṉ', "N"}, {U'ṉ', "n"}, {U'Ṋ', "N"}, {U'ṋ', "n"}, {U'Ṍ', "O"}, {U'ṍ', "o"},
    {U'Ṏ', "O"}, {U'ṏ', "o"}, {U'Ṑ', "O"}, {U'ṑ', "o"}, {U'Ṓ', "O"}, {U'ṓ', "o"},
    {U'Ṕ', "P"}, {U'ṕ', "p"}, {U'Ṗ', "P"}, {U'ṗ', "p"}, {U'Ṙ', "R"}, {U'ṙ', "r"},
    {U'Ṛ', "R"}, {U'ṛ', "r"}, {U'Ṝ', "R"}, {U'ṝ', "r"}, {U'Ṟ', "R"}, {U'ṟ', "r"},
    {U'Ṡ', "S"}, {U'ṡ', "s"}, {U'Ṣ', "S"}, {U'ṣ', "s"}, {U'Ṥ', "S"}, {U'ṥ', "s"},
    {U'Ṧ', "S"}, {U'ṧ', "s"}, {U'Ṩ', "S"}, {U'ṩ', "s"}, {U'Ṫ', "T"}, {U'ṫ', "t"},
    {U'Ṭ', "T"}, {U'ṭ', "t"}, {U'Ṯ', "T"}, {U'ṯ', "t"}, {U'Ṱ', "T"}, {U'ṱ', "t"},
    {U'Ṳ', "U"}, {U'ṳ', "u"}, {U'Ṵ', "U"}, {U'ṵ', "u"}, {U'Ṷ', "U"}, {U'ṷ', "u"},
    {U'Ṹ', "U"}, {U'ṹ', "u"}, {U'Ṻ', "U"}, {U'ṻ', "u"}, {U'Ṽ', "V"}, {U'ṽ', "v"},
    {U'Ṿ', "V"}, {U'ṿ', "v"}, {U'Ẁ', "W"}, {U'ẁ', "w"}, {U'Ẃ', "W"}, {U'ẃ', "w"},
    {U'Ẅ', "W"}, {U'ẅ', "w"}, {U'Ẇ', "W"}, {U'ẇ', "w"}, {U'Ẉ', "W"}, {U'ẉ', "w"},
    {U'Ẋ', "X"}, {U'ẋ', "x"}, {U'Ẍ', "X"}, {U'ẍ', "x"}, {U'Ẏ', "Y"}, {U'ẏ', "y"},
    {U'Ẑ', "Z"}, {U'ẑ', "z"}, {U'Ẓ', "Z"}, {U'ẓ', "z"}, {U'Ẕ', "Z"}, {U'ẕ', "z"},
    {U'ẖ', "h"}, {U'ẗ', "t"}, {U'ẘ', "w"}, {U'ẙ', "y"}, {U'ẞ', "SS"}, {U'Ạ', "A"},
    {U'ạ', "a"}, {U'Ả', "A"}, {U'ả', "a"}, {U'Ấ', "A"}, {U'ấ', "â"}, {U'Ầ', "A"},
    {U'ầ', "â"}, {U'Ẩ', "A"}, {U'ẩ', "â"}, {U'Ẫ', "A"}, {U'ẫ', "â"}, {U'Ậ', "A"},
    {U'ậ', "a"}, {U'Ắ', "A"}, {U'ắ', "a"}, {U'Ằ', "A"}, {U'ằ', "a"}, {U'Ẳ', "A"},
    {U'ẳ', "a"}, {U'Ẵ', "A"}, {U'ẵ', "a"}, {U'Ặ', "A"}, {U'ặ', "a"}, {U'Ẹ', "E"},
    {U'ẹ', "e"}, {U'Ẻ', "E"}, {U'ẻ', "e"}, {U'Ẽ', "E"}, {U'ẽ', "e"}, {U'Ế', "E"},
    {U'ế', "ê"}, {U'Ề', "E"}, {U'ề', "ê"}, {U'Ể', "E"}, {U'ể', "ê"}, {U'Ễ', "E"},
    {U'ễ', "ê"}, {U'Ệ', "E"}, {U'ệ', "e"}, {U'Ỉ', "I"}, {U'ỉ', "i"}, {U'Ị', "I"},
    {U'ị', "i"}, {U'Ọ', "O"}, {U'ọ', "o"}, {U'Ỏ', "O"}, {U'ỏ', "o"}, {U'Ố', "O"},
    {U'ố', "ô"}, {U'Ồ', "O"}, {U'ồ', "ô"}, {U'Ổ', "O"}, {U'ổ', "ô"}, {U'Ỗ', "O"},
    {U'ỗ', "ô"}, {U'Ộ', "O"}, {U'ộ', "o"}, {U'Ớ', "O"}, {U'ớ', "o"}, {U'Ờ', "O"},
    {U'ờ', "o"}, {U'Ở', "O"}, {U'ở', "o"}, {U'Ỡ', "O"}, {U'ỡ', "o"}, {U'Ợ', "O"},
    {U'ợ', "o"}, {U'Ụ', "U"}, {U'ụ', "u"}, {U'Ủ', "U"}, {U'ủ', "u"}, {U'Ứ', "U"},
    {U'ứ', "u"}, {U'Ừ', "U"}, {U'ừ', "u"}, {U'Ử', "U"}, {U'ử', "u"}, {U'Ữ', "U"},
    {U'ữ', "u"}, {U'Ự', "U"}, {U'ự', "u"}, {U'Ỳ', "Y"}, {U'ỳ', "y"}, {U'Ỵ', "Y"},
    {U'ỵ', "y"}, {U'Ỷ', "Y"}, {U'ỷ', "y"}, {U'Ỹ', "Y"}, {U'ỹ', "y"},
    {U'\u2002', " "},  // en space
    {U'\u2003', " "},  // em space
    {U'\u2004', " "},  // three-per-em space
    {U'\u2005', " "},  // four-per-em space
    {U'\u2006', " "},  // six-per-em space
    {U'\u2007', " "},  // figure space
    {U'\u2008', " "},  // punctuation space
    {U'\u2009', " "},  // thin space
    {U'\u200A', " "},  // hair space
    {U'\u200B', ""},  // zero width space
    {U'‐', "-"},  // hyphen
    {U'‑', "-"},  // non-breaking hyphen
    {U'‒', "-"},  // figure dash
    {U'–', "-"},  // en dash
    {U'—', "-"},  // em dash
    {U'―', "-"},  // horizontal bar
    {U'‘', "'"},  // left single quotation mark
    {U'’', "'"},  // right single quotation mark
    {U'‚', "'"},  // single low-9 quotation mark
    {U'‛', "'"},  // single high-reversed-9 quotation mark
    {U'“', "\""},  // left double quotation mark
    {U'”', "\""},  // right double quotation mark
    {U'„', "\""},  // double low-9 quotation mark
    {U'‟', "\""},  // double high-reversed-9 quotation mark
    {U'…', "..."},  // horizontal ellipsis
    {U'\u202F', " "},  // narrow no-break space
    {U'′', "'"},  // prime
    {U'″', "\""},  // double prime
    {U'‹', "<"},  // single left-pointing angle quotation mark
    {U'›', ">"},  // single right-pointing angle quotation mark
    {U'\u205F', " "},  // medium mathematical space
    {U'\u2060', ""},  // word joiner
    {U'€', "EUR"},  // euro sign
    {U'−', "-"},  // minus sign
    {U'\u3000', " "},  // ideographic space
    {U'ﬀ', "ff"}, {U'ﬁ', "fi"}, {U'ﬂ', "fl"}, {U'ﬃ', "ffi"}, {U'ﬄ', "ffl"}, {U'ﬅ', "st"},
    {U'ﬆ', "st"},
    {U'\uFEFF', ""},  // zero width no-break space
};
// clang-format on

}  // namespace

// The span views the constant array itself, in ascending code point order, and stays valid for the
// whole run. It lets a caller walk every entry, for instance to check the order and the texts that
// the lookups below rely on.
std::span<const PlainEquivalent> PlainEquivalents() { return Table; }

std::optional<std::string_view> PlainEquivalentOf(char32_t cp) {
  // Finds the first entry whose character is not below cp. The search calls the comparison with
  // the entry first and the sought value second, which is why its two parameters differ in type
  // and can't be swapped.
  const auto* found = std::lower_bound(std::begin(Table), std::end(Table), cp,
                                       [](const PlainEquivalent& e, char32_t c) { return e.character < c; });
  // The search gives a place, not a match. U+00AE lands on the entry for U+00B4 and is refused by
  // the second test. A cp above U+FEFF, the last entry, lands on the end, which must be tested
  // first because there is no entry there to read.
  if (found == std::end(Table) || found->character != cp) return std::nullopt;
  return found->text;
}

// Appends to out and never clears it, so a caller can build a whole string one character at a
// time. The result tells how cp was spelled: Own for its own byte, Equivalent for the table's
// text, None when neither exists, in which case out is left as it was. Equivalent may add no byte
// at all (U+200B) or several ('€' adds the three of "EUR"), so judge by the result and not by how
// much out grew.
Cp437Spelling AppendCp437(char32_t cp, std::string& out) {
  // Asked before the table, so a table entry for a character that code page 437 already has would
  // have no effect here.
  if (const auto byte = UnicodeToCp437(cp)) {
    // Bytes above 0x7F become negative where char is signed. The bits are kept, so convert through
    // unsigned char before using one as a number or an index.
    out += static_cast<char>(*byte);
    return Cp437Spelling::Own;
  }
  // This lookup happens once: the text found is not looked up in turn. Each entry must therefore
  // already be in its final spelling, as 'Ầ' is with "A", since 'Â' has no byte either.
  const auto plain = PlainEquivalentOf(cp);
  // Tests for a missing entry, not for empty text. An entry with empty text passes, skips the loop
  // and still counts as Equivalent.
  if (!plain) return Cp437Spelling::None;
  // Counts bytes of the UTF-8 text, not characters: "L·" is three bytes but two characters.
  std::size_t pos = 0;
  // Only DecodeUtf8 moves pos, past the character it has read, and the loop depends on that to
  // end. 'Ǻ' has the text "Å", two bytes long, so one pass appends the single byte 0x8F. A
  // character without a byte would be dropped with no sign of it in the result, so the texts must
  // keep to code page 437.
  while (pos < plain->size()) {
    // The table holds only characters code page 437 has (checked by its test).
    if (const auto byte = UnicodeToCp437(cp437_detail::DecodeUtf8(*plain, pos)))
      out += static_cast<char>(*byte);
  }
  return Cp437Spelling::Equivalent;
}

}  // namespace pc
