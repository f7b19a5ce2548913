/*
 * Turns the HTML of a field into plain text in one pass from front to back. HtmlToText tries
 * comments, tags, entities and sound references at each position, in that order, and hands the
 * rest to a PlainText, which decides about blanks and " / ". TagEnd and Entity accept complete
 * matches only; a "<" or "&" they turn down stays in the text. LooksLikeHtml asks the same two
 * helpers, so both functions agree on what a tag or an entity is.
 */
#include "tools/vokabel/html_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "pc/cp437.h"

namespace vokabel {

namespace {

// Name is the part between "&" and ";". Case counts: "Auml" is Ä and "auml" is ä, so names are
// compared unchanged.
struct NamedEntity {
  std::string_view Name;
  char32_t CodePoint;
};

// The entities of Latin-1 and the typographic ones that German texts use.
constexpr NamedEntity Entities[] = {
    {"apos", 0x27},    {"amp", 0x26},     {"lt", 0x3C},      {"gt", 0x3E},       {"quot", 0x22},
    {"euro", 0x20AC},  {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"bdquo", 0x201E},
    {"bull", 0x2022},  {"trade", 0x2122}, {"OElig", 0x152},  {"oelig", 0x153},   {"thinsp", 0x2009},
    {"ensp", 0x2002},  {"emsp", 0x2003},  {"prime", 0x2032}, {"Prime", 0x2033},  {"minus", 0x2212},
    {"alpha", 0x3B1},  {"beta", 0x3B2},   {"gamma", 0x3B3},  {"delta", 0x3B4},   {"pi", 0x3C0},
    {"sigma", 0x3C3},  {"mu", 0x3BC},     {"infin", 0x221E}, {"le", 0x2264},     {"ge", 0x2265},
    {"asymp", 0x2248}, {"radic", 0x221A}, {"nbsp", 0xA0},    {"iexcl", 0xA1},    {"cent", 0xA2},
    {"pound", 0xA3},   {"curren", 0xA4},  {"yen", 0xA5},     {"brvbar", 0xA6},   {"sect", 0xA7},
    {"uml", 0xA8},     {"copy", 0xA9},    {"ordf", 0xAA},    {"laquo", 0xAB},    {"not", 0xAC},
    {"shy", 0xAD},     {"reg", 0xAE},     {"macr", 0xAF},    {"deg", 0xB0},      {"plusmn", 0xB1},
    {"sup2", 0xB2},    {"sup3", 0xB3},    {"acute", 0xB4},   {"micro", 0xB5},    {"para", 0xB6},
    {"middot", 0xB7},  {"cedil", 0xB8},   {"sup1", 0xB9},    {"ordm", 0xBA},     {"raquo", 0xBB},
    {"frac14", 0xBC},  {"frac12", 0xBD},  {"frac34", 0xBE},  {"iquest", 0xBF},   {"Agrave", 0xC0},
    {"Aacute", 0xC1},  {"Acirc", 0xC2},   {"Atilde", 0xC3},  {"Auml", 0xC4},     {"Aring", 0xC5},
    {"AElig", 0xC6},   {"Ccedil", 0xC7},  {"Egrave", 0xC8},  {"Eacute", 0xC9},   {"Ecirc", 0xCA},
    {"Euml", 0xCB},    {"Igrave", 0xCC},  {"Iacute", 0xCD},  {"Icirc", 0xCE},    {"Iuml", 0xCF},
    {"ETH", 0xD0},     {"Ntilde", 0xD1},  {"Ograve", 0xD2},  {"Oacute", 0xD3},   {"Ocirc", 0xD4},
    {"Otilde", 0xD5},  {"Ouml", 0xD6},    {"times", 0xD7},   {"Oslash", 0xD8},   {"Ugrave", 0xD9},
    {"Uacute", 0xDA},  {"Ucirc", 0xDB},   {"Uuml", 0xDC},    {"Yacute", 0xDD},   {"THORN", 0xDE},
    {"szlig", 0xDF},   {"agrave", 0xE0},  {"aacute", 0xE1},  {"acirc", 0xE2},    {"atilde", 0xE3},
    {"auml", 0xE4},    {"aring", 0xE5},   {"aelig", 0xE6},   {"ccedil", 0xE7},   {"egrave", 0xE8},
    {"eacute", 0xE9},  {"ecirc", 0xEA},   {"euml", 0xEB},    {"igrave", 0xEC},   {"iacute", 0xED},
    {"icirc", 0xEE},   {"iuml", 0xEF},    {"eth", 0xF0},     {"ntilde", 0xF1},   {"ograve", 0xF2},
    {"oacute", 0xF3},  {"ocirc", 0xF4},   {"otilde", 0xF5},  {"ouml", 0xF6},     {"divide", 0xF7},
    {"oslash", 0xF8},  {"ugrave", 0xF9},  {"uacute", 0xFA},  {"ucirc", 0xFB},    {"uuml", 0xFC},
    {"yacute", 0xFD},  {"thorn", 0xFE},   {"yuml", 0xFF}};

// Elements whose start or end begins a new line of text.
constexpr std::string_view BlockElements[] = {
    "br", "div", "p",          "li", "ul",  "ol", "tr", "table", "h1",      "h2",      "h3",     "h4",
    "h5", "h6",  "blockquote", "hr", "pre", "dl", "dt", "dd",    "section", "article", "header", "footer"};

constexpr std::string_view SoundStart = "[sound:";
constexpr char32_t SoftHyphen = 0xAD;

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The end of the tag that starts at html[at] ("<"), past its ">"; npos when
// it is no tag. Quoted attribute values may hold ">".
std::size_t TagEnd(std::string_view html, std::size_t at) {
  if (at + 1 >= html.size()) return std::string_view::npos;
  const char next = html[at + 1];
  // Only a letter, "/" or "!" after "<" can open a tag, so "a < b" and "<3" stay text.
  if (!IsNameStart(next) && next != '/' && next != '!') return std::string_view::npos;
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// Expects a tag that TagEnd has accepted. Digits are kept for names like "h1"; "</DIV>" gives
// "div", and a doctype gives an empty name, which matches no element.
std::string TagName(std::string_view tag) {
  std::size_t i = 1;
  if (i < tag.size() && tag[i] == '/') ++i;
  const std::size_t start = i;
  while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i]))) ++i;
  return Lower(tag.substr(start, i - start));
}

// The code point of the entity at html[at] ("&") and its length.
std::optional<std::pair<char32_t, std::size_t>> Entity(std::string_view html, std::size_t at) {
  const std::size_t semicolon = html.find(';', at);
  // The limit keeps an "&" from pairing up with a ";" much later in the text; at most 11
  // characters may stand between them.
  if (semicolon == std::string_view::npos || semicolon - at > 12) return std::nullopt;
  const std::string_view body = html.substr(at + 1, semicolon - at - 1);
  const std::size_t length = semicolon - at + 1;
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    // For "&#xE4;" the digits are "E4": first 14, then 14 * 16 + 4 = 228, the code point of ä.
    std::uint32_t value = 0;
    for (char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c))
                            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                            : -1;
      if (digit < 0) return std::nullopt;
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      // Checked after each digit, so that a long row of digits cannot wrap the 32 bits: 0x10FFFF *
      // 16 + 15 still fits.
      if (value > 0x10FFFF) return std::nullopt;
    }
    if (value == 0 || (value >= 0xD800 && value < 0xE000)) return std::nullopt;
    return std::pair{static_cast<char32_t>(value), length};
  }
  for (const NamedEntity& entity : Entities) {
    if (entity.Name == body) return std::pair{entity.CodePoint, length};
  }
  return std::nullopt;
}

// A newline in the source is a mere blank here; line breaks come from BlockElements.
bool IsHtmlBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// Collects the output. A break is only noted at first and written as " / " once more text follows,
// so breaks at either end vanish and several in a row count as one: "a", break, blank, break, "b"
// gives "a / b".
class PlainText {
 public:
  void lineBreak() { breakPending_ = true; }
  void add(char32_t c) {
    if (c == SoftHyphen) return;  // only a place where a word may be split
    if (IsHtmlBlank(c)) {
      if (!text_.empty() && text_.back() != ' ') text_ += ' ';
      return;
    }
    // The blank before the break goes first, or "a " and "b" would get two blanks before the
    // slash.
    if (breakPending_ && !text_.empty()) {
      while (!text_.empty() && text_.back() == ' ') text_.pop_back();
      text_ += " / ";
    }
    breakPending_ = false;
    pc::AppendUtf8(text_, c);
  }
  // Raw text goes through add one character at a time, so a raw soft hyphen or no-break space is
  // treated like its entity. The loop relies on DecodeUtf8 moving pos forward, even over broken
  // bytes.
  void addBytes(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
      const std::size_t start = pos;
      const char32_t c = pc::cp437_detail::DecodeUtf8(utf8, pos);
      if (c == 0xFFFFFFFF) {
        // Left as it is, so the conversion names the broken text.
        flushBreak();
        text_.append(utf8.substr(start, pos - start));
      } else {
        add(c);
      }
    }
  }
  // Moves the text out, so call it once, at the end. A break still pending is dropped.
  std::string take() {
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    return std::move(text_);
  }

 private:
  void flushBreak() {
    if (breakPending_ && !text_.empty()) text_ += " / ";
    breakPending_ = false;
  }
  std::string text_;
  bool breakPending_ = false;
};

}  // namespace

// Decoded entities go straight to the output and are not scanned again, so "&lt;b&gt;" ends as the
// text "<b>" and not as a tag.
std::string HtmlToText(std::string_view html) {
  PlainText text;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    // Must come before the tag test: TagEnd accepts "<!" and would stop at the first ">" inside
    // the comment. An unclosed comment swallows the rest.
    if (c == '<' && html.substr(i).starts_with("<!--")) {
      const std::size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    if (c == '<') {
      const std::size_t end = TagEnd(html, i);
      if (end != std::string_view::npos) {
        const std::string_view tag = html.substr(i, end - i);
        const std::string name = TagName(tag);
        if (std::find(std::begin(BlockElements), std::end(BlockElements), name) != std::end(BlockElements)) {
          text.lineBreak();
        }
        i = end;
        // What a style or script element holds is no text.
        if ((name == "style" || name == "script") && tag[1] != '/') {
          // Searched in lower case to find "</STYLE" too; Lower keeps the length, so the offset
          // also holds in html. The end tag itself is left for the next round.
          const std::size_t close = Lower(html.substr(i)).find("</" + name);
          i = close == std::string::npos ? html.size() : i + close;
        }
        continue;
      }
    }
    if (c == '&') {
      if (const auto entity = Entity(html, i)) {
        text.add(entity->first);
        i += entity->second;
        continue;
      }
    }
    if (c == '[' && html.substr(i).starts_with(SoundStart)) {
      const std::size_t end = html.find(']', i);
      if (end != std::string_view::npos) {
        i = end + 1;
        continue;
      }
    }
    // Starting at i + 1 takes a "<", "&" or "[" that matched nothing above as text and keeps the
    // loop moving. The three stops are ASCII, so no UTF-8 sequence is cut.
    std::size_t next = i + 1;
    while (next < html.size() && html[next] != '<' && html[next] != '&' && html[next] != '[') ++next;
    text.addBytes(html.substr(i, next - i));
    i = next;
  }
  return text.take();
}

// "Q&A" and "&foo;" give false, since only known entities count; "&uuml;" gives true.
bool LooksLikeHtml(std::string_view field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '<' && TagEnd(field, i) != std::string_view::npos) return true;
    if (field[i] == '&' && Entity(field, i)) return true;
    if (field[i] == '[' && field.substr(i).starts_with(SoundStart)) return true;
  }
  return false;
}

}  // namespace vokabel
