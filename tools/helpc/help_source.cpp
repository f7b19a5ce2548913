// Reading a help source: UTF-8 lines into pages of cp437 records.
#include <map>

#include "help_compiler.h"
#include "pc/cp437.h"
#include "tui/help_format.h"

namespace helpc {

namespace {

std::string Quoted(std::string_view cp437) { return "\u201E" + pc::Cp437ToUtf8Text(cp437) + "\u201C"; }

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Holds one document while it is fed line by line. Directives open pages or change the newest one,
// and text lines are added to that same page, so the order of calls decides where everything
// lands. Every complaint is thrown as a SourceError, so parsing stops at the first one.
class Parser {
 public:
  explicit Parser(std::string_view fileName) { document_.file = fileName; }

  // Stores the line number first because fail() and every record made below read it from at_.
  // Directives count only with the @ in the first column. One @ of a leading pair is dropped, so
  // "@@topic" becomes the text "@topic".
  void line(std::string_view utf8, int at) {
    at_ = at;
    const std::string text = ToCp437(utf8);
    if (text.size() >= 2 && text[0] == '@' && text[1] == '@') return textLine(text.substr(1));
    if (!text.empty() && text[0] == '@') return directive(text);
    textLine(text);
  }

  // Call once, after the last line, since the document is moved out. Empty records at the end of
  // each page are dropped here, while blank lines between text stay.
  SourceDocument finish() {
    if (document_.pages.empty()) fail("Die Quelle enthält kein einziges Thema (@topic).");
    for (SourcePage& page : document_.pages) {
      while (!page.lines.empty() && page.lines.back().record.empty()) page.lines.pop_back();
    }
    return std::move(document_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw SourceError(document_.file, at_, message);
  }

  // Gives the line in cp437 without trailing spaces, so from here on one byte is one character and
  // sizes can be compared with the format's limits. Trailing tabs are kept.
  std::string ToCp437(std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x20 && c != '\t')
        fail("Steuerzeichen " + std::to_string(c) + " in Spalte " + std::to_string(i + 1) + ".");
    }
    std::size_t bad = 0;
    auto text = pc::Utf8ToCp437(utf8, &bad);
    if (!text) {
      // DecodeUtf8 moves pos past the offending character, so the bytes from bad to pos are what
      // the message quotes. The column counts characters, not bytes: after "Ä", which takes two
      // bytes, the next character is in column 2.
      std::size_t pos = bad;
      const char32_t cp = pc::cp437_detail::DecodeUtf8(utf8, pos);
      const std::string column = std::to_string(CodePoints(utf8.substr(0, bad)) + 1);
      if (cp == 0xFFFFFFFF) fail("Ungültiges UTF-8 in Spalte " + column + ".");
      fail("Das Zeichen \u201E" + std::string(utf8.substr(bad, pos - bad)) + "\u201C in Spalte " + column +
           " gibt es in Codepage 437 nicht.");
    }
    const auto end = text->find_last_not_of(' ');
    text->erase(end == std::string::npos ? 0 : end + 1);
    return *text;
  }

  static std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, which leaves one count for each
    // character.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
  }

  // The page that a directive applies to, which is the one opened last. The reference holds only
  // until the next page is added, as the vector may then move its elements.
  SourcePage& page(std::string_view directive) {
    if (document_.pages.empty()) fail("@" + std::string(directive) + " vor der ersten @topic-Anweisung.");
    return document_.pages.back();
  }

  void directive(const std::string& text) {
    const auto end = text.find_first_of(" \t");
    const std::string word = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    const std::string argument = end == std::string::npos ? std::string() : Trimmed(text.substr(end));
    // Handled before any page is asked for, so remarks may stand above the first topic.
    if (word == "rem") return;
    if (word == "topic") {
      // The page must exist before addName() runs, because that puts the name on the last page.
      // The topic name is also the title until a @title replaces it.
      document_.pages.emplace_back();
      document_.pages.back().at = at_;
      addName(argument);
      document_.pages.back().title = argument;
    } else if (word == "alias") {
      page(word);
      addName(argument);
    } else if (word == "title") {
      page(word).title = argument;
    } else if (word == "contents" || word == "index") {
      page(word);
      const bool contents = word == "contents";
      for (const SourcePage& other : document_.pages) {
        // The newest page is left out of the search, so repeating the directive on the same page
        // does no harm, while a second page claiming the role is an error.
        if ((contents ? other.contents : other.index) && &other != &document_.pages.back()) {
          fail("@" + word + " gibt es schon bei " + Quoted(other.names.front()) + " (Zeile " +
               std::to_string(other.at) + ").");
        }
      }
      (contents ? page(word).contents : page(word).index) = true;
    } else {
      fail("Unbekannte Anweisung \u201E@" + pc::Cp437ToUtf8Text(word) +
           "\u201C (erlaubt: @topic, @alias, @title, @contents, @index, @rem; \u201E@@\u201C für ein @ am "
           "Zeilenanfang).");
    }
  }

  // Names and aliases share keys_, so two spellings with the same TopicKey collide wherever they
  // stand in the source. Nothing is stored until all checks have passed, and names and nameLines
  // grow together, index for index.
  void addName(const std::string& name) {
    const std::string key = tui::help::TopicKey(name);
    if (key.empty()) fail("Ein Thema braucht einen Namen.");
    if (name.find(tui::help::LinkMark) != std::string::npos ||
        name.find_first_of("{}") != std::string::npos) {
      fail("Ein Themenname darf keine geschweiften Klammern enthalten: " + Quoted(name) + ".");
    }
    // The A-Z page links every page by its name, and a link holds no more.
    if (name.size() > static_cast<std::size_t>(tui::help::MaxLinkBytes)) {
      fail("Ein Themenname darf höchstens " + std::to_string(tui::help::MaxLinkBytes) + " Zeichen haben.");
    }
    if (const auto known = keys_.find(key); known != keys_.end()) {
      fail("Das Thema " + Quoted(name) + " gibt es schon (Zeile " + std::to_string(known->second) + ").");
    }
    keys_.emplace(key, at_);
    document_.pages.back().names.push_back(name);
    document_.pages.back().nameLines.push_back(at_);
  }

  // Turns markup into a record. "a{{b{Foo}}}" gives "a{b", then LinkMark, a byte of value 3 and
  // "Foo", then "}": nine bytes in all. Each link text is also kept in line.links, so that targets
  // can be checked once every topic is known.
  void textLine(const std::string& text) {
    if (document_.pages.empty()) {
      // Blank lines above the first topic are ignored; anything else there has no page to go to.
      if (text.find_first_not_of(" \t") == std::string::npos) return;
      fail("Text vor der ersten @topic-Anweisung.");
    }
    SourceLine line;
    line.at = at_;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool doubled = i + 1 < text.size() && text[i + 1] == c;
      if (c == '}') {
        if (!doubled) fail("Eine einzelne \u201E}\u201C (als Text bitte \u201E}}\u201C schreiben).");
        line.record += c;
        // Steps over the second brace of the pair, which would otherwise be read as markup of its
        // own.
        ++i;
      } else if (c == '{' && doubled) {
        line.record += c;
        ++i;
      } else if (c == '{') {
        // Searches for either brace, so a second opening brace before the closing one is an error
        // and links can't nest.
        const auto close = text.find_first_of("{}", i + 1);
        if (close == std::string::npos || text[close] != '}')
          fail("Ein Verweis ohne schließende \u201E}\u201C.");
        const std::string link = text.substr(i + 1, close - i - 1);
        if (tui::help::TopicKey(link).empty()) fail("Ein leerer Verweis \u201E{}\u201C.");
        if (link.size() > static_cast<std::size_t>(tui::help::MaxLinkBytes)) {
          fail("Ein Verweistext darf höchstens " + std::to_string(tui::help::MaxLinkBytes) +
               " Zeichen haben.");
        }
        line.record += tui::help::LinkMark;
        // The length goes into a single byte, so the check against MaxLinkBytes has to come first.
        line.record += static_cast<char>(link.size());
        line.record += link;
        line.links.push_back(link);
        // Continues behind the closing brace. In "{Foo}}}" the first one ends the link and the
        // other two make a literal brace.
        i = close;
      } else {
        line.record += c;
      }
    }
    // Measures the finished record, with link marks and length bytes counted and doubled braces
    // already reduced to one.
    if (line.record.size() > RecordLimit) {
      fail("Die Zeile ist zu lang (höchstens " + std::to_string(RecordLimit) + " Bytes).");
    }
    document_.pages.back().lines.push_back(std::move(line));
  }

  SourceDocument document_;
  std::map<std::string, int> keys_;  // topic key -> line it was named on
  int at_ = 0;
};

}  // namespace

// The base class is initialised first and copies from file, so moving file into the member
// afterwards is in order.
SourceError::SourceError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line),
      message_(message) {}

SourceDocument ParseHelpSource(std::string_view utf8, std::string_view fileName) {
  Parser parser(fileName);
  int at = 0;
  std::size_t start = 0;
  while (start < utf8.size()) {
    auto end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view text = utf8.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    parser.line(text, ++at);
    start = end + 1;
  }
  return parser.finish();
}

}  // namespace helpc
