/*
 * Turns KVTML documents into word pairs and word pairs into KVTML version 2. For reading, Expat
 * calls the three handlers, which fill a Document: a start tag aims Collecting at the string that
 * the following character data belongs to, and an end tag takes it away again. Only when the parse
 * has succeeded does ReadKvtml choose the two languages, look up each entry's lesson and build the
 * pairs. Writing needs no parser: it puts the text together directly, and the entries and the
 * lessons agree on an entry's position as its id.
 */
#include "tools/vokabel/format_kvtml.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "tools/vokabel/list_lines.h"

// Expat 2.9 deprecates the line number of XML_Size for the 64-bit one.
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 9)
#define KVTML_LINE_NUMBER XML_GetCurrentLineNumber64
#else
#define KVTML_LINE_NUMBER XML_GetCurrentLineNumber
#endif

namespace vokabel {

namespace {

// Lower case, since NamesGerman lowers the other side before it compares.
constexpr std::string_view GermanNames[] = {"de", "german", "deutsch"};
constexpr std::size_t XmlPieceSize = 1 << 20;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// In version 1 the Id is the column number as text and Name and Locale both hold the "l"
// attribute; in version 2 they come from the identifier element and its children.
struct Identifier {
  std::string Id;
  std::string Name;
  std::string Locale;
};

// The language part of a locale such as "de_AT" or "de-CH".
std::string LocaleLanguage(std::string_view locale) {
  // "de_AT" is cut at index 2 and gives "de"; without a separator the search gives npos and substr
  // keeps the whole locale.
  return Lower(locale.substr(0, locale.find_first_of("_-")));
}

bool IsGerman(const Identifier& identifier) {
  return NamesGerman(identifier.Name) || NamesGerman(identifier.Locale) ||
         LocaleLanguage(identifier.Locale) == "de";
}

// The language may be given as id, name, locale or the language part of the locale: "de" finds
// "de-CH", and through the last line "german" finds a language named "Deutsch". An empty language
// would equal an empty field, so ChooseSides searches only for options that are not empty.
bool Matches(const Identifier& identifier, std::string_view language) {
  const std::string wanted = Lower(language);
  if (wanted == Lower(identifier.Id) || wanted == Lower(identifier.Name) ||
      wanted == Lower(identifier.Locale) || wanted == LocaleLanguage(identifier.Locale)) {
    return true;
  }
  return NamesGerman(language) && IsGerman(identifier);
}

struct Entry {
  long Line = 0;
  std::map<std::string, std::string> Texts;  // translation id -> text
  std::string Id;
  std::string LessonNumber;  // version 1: the lesson's "no"
};

struct Lesson {
  std::string Name;
  std::string Number;                 // version 1
  std::vector<std::string> EntryIds;  // version 2
};

// What the parser has seen so far. Only a <text> directly in a <translation>
// directly in an <entry> counts: conjugations and comparisons hold <text>s too.
struct Document {
  // Set only while ParseDocument runs; the handlers need it for line numbers and to stop the
  // parse.
  XML_Parser Parser = nullptr;
  std::vector<std::string> Open;  // element names from the root down
  bool RootChecked = false;
  std::optional<std::string> Refusal;
  std::vector<Identifier> Identifiers;
  std::vector<Entry> Entries;
  std::string TranslationId;
  // Points into Identifiers, Entries or Lessons, whose elements move when the vector grows.
  // StartElement therefore clears it before anything is added, and it is aimed again only after
  // the new element is in place.
  std::string* Collecting = nullptr;  // where character data goes now
  std::string Scratch;
  // Version 1: <e> entries right under the root, <o> the first column and
  // each <t> the next, languages in their "l" attributes, lessons numbered.
  bool Version1 = false;
  int Column = 0;
  std::vector<Lesson> Lessons;
  // Indices into Lessons, innermost last. Pointers would not do, because a nested lesson makes
  // Lessons grow while the outer one is still open.
  std::vector<std::size_t> OpenLessons;  // version 2 lessons nest

  // Compares the path with the innermost open elements only, so anything may stand above it. A
  // text inside a conjugation does not match "translation", "text", because the conjugation stands
  // between the two.
  bool inside(std::initializer_list<std::string_view> path) const {
    if (Open.size() < path.size()) return false;
    return std::equal(path.begin(), path.end(), Open.end() - static_cast<long>(path.size()));
  }
  bool at(std::initializer_list<std::string_view> path) const {
    return Open.size() == path.size() && inside(path);
  }
};

// Expat passes names and values in turn, ended by a null pointer. A missing attribute and an empty
// one both give an empty string.
std::string Attribute(const XML_Char** attributes, std::string_view name) {
  for (int i = 0; attributes[i]; i += 2) {
    if (name == attributes[i]) return attributes[i + 1];
  }
  return {};
}

// Version 1: columns are numbered from 1 ("--german 2" is the second); a
// column's language is the "l" attribute where one entry gives it.
void StartVersion1(Document& doc, const XML_Char** attributes) {
  if (doc.at({"kvtml", "lesson", "desc"})) {
    doc.Lessons.push_back({{}, Attribute(attributes, "no"), {}});
    doc.Collecting = &doc.Lessons.back().Name;
  } else if (doc.at({"kvtml", "e"})) {
    doc.Entries.push_back(
        {static_cast<long>(KVTML_LINE_NUMBER(doc.Parser)), {}, {}, Attribute(attributes, "m")});
    doc.Column = 0;
  } else if (!doc.Entries.empty() && (doc.at({"kvtml", "e", "o"}) || doc.at({"kvtml", "e", "t"}))) {
    // The first column is always 1, even when an entry has no "o" element: its first "t" then gets
    // max(0, 1) + 1 = 2 and the next one 3, so a translation never slips into the first column.
    doc.Column = doc.Open.back() == "o" ? 1 : std::max(doc.Column, 1) + 1;
    const std::string id = std::to_string(doc.Column);
    const std::string language = Attribute(attributes, "l");
    auto known = std::find_if(doc.Identifiers.begin(), doc.Identifiers.end(),
                              [&](const Identifier& identifier) { return identifier.Id == id; });
    if (known == doc.Identifiers.end()) {
      doc.Identifiers.push_back({id, {}, {}});
      known = doc.Identifiers.end() - 1;
    }
    // The first entry that names a column's language settles it; a different "l" further down
    // changes nothing.
    if (known->Name.empty() && !language.empty()) known->Name = known->Locale = language;
    doc.Collecting = &doc.Entries.back().Texts[id];
  }
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& doc = *static_cast<Document*>(data);
  // The first element is the root, which decides the version for the rest of the parse. A root
  // without a version attribute is read as version 1.
  if (!doc.RootChecked) {
    doc.RootChecked = true;
    const std::string version = Attribute(attributes, "version");
    if (std::string_view(name) != "kvtml") {
      doc.Refusal = std::string("das XML-Dokument ist kein KVTML (es beginnt mit <") + name + ">)";
    } else if (version.empty() || version.starts_with('1')) {
      doc.Version1 = true;
    } else if (!version.starts_with('2')) {
      doc.Refusal = "das ist KVTML in Version " + version + "; gelesen werden die Versionen 1 und 2";
    }
    // Stops for good, which makes XML_Parse return an error; ParseDocument looks at Refusal first,
    // so this message is the one reported.
    if (doc.Refusal) XML_StopParser(doc.Parser, XML_FALSE);
  }
  doc.Open.emplace_back(name);
  doc.Collecting = nullptr;
  if (doc.Version1) {
    StartVersion1(doc, attributes);
  } else if (doc.inside({"lessons", "lesson"}) || doc.inside({"lesson", "lesson"})) {
    // The size before the lesson is added is the index the new lesson gets, so these two lines
    // must stay in this order.
    doc.OpenLessons.push_back(doc.Lessons.size());
    doc.Lessons.emplace_back();
  } else if (!doc.OpenLessons.empty() && doc.inside({"lesson", "name"})) {
    doc.Collecting = &doc.Lessons[doc.OpenLessons.back()].Name;
  } else if (!doc.OpenLessons.empty() && doc.inside({"lesson", "entryid"})) {
    // Each entryid element gets a string of its own, which the character data then fills.
    doc.Lessons[doc.OpenLessons.back()].EntryIds.emplace_back();
    doc.Collecting = &doc.Lessons[doc.OpenLessons.back()].EntryIds.back();
  } else if (doc.inside({"identifiers", "identifier"})) {
    doc.Identifiers.push_back({Attribute(attributes, "id"), {}, {}});
  } else if (!doc.Identifiers.empty() && doc.inside({"identifiers", "identifier", "name"})) {
    doc.Collecting = &doc.Identifiers.back().Name;
  } else if (!doc.Identifiers.empty() && doc.inside({"identifiers", "identifier", "locale"})) {
    doc.Collecting = &doc.Identifiers.back().Locale;
  } else if (doc.inside({"entries", "entry"})) {
    doc.Entries.push_back(
        {static_cast<long>(KVTML_LINE_NUMBER(doc.Parser)), {}, Attribute(attributes, "id"), {}});
  } else if (doc.inside({"entries", "entry", "translation"})) {
    doc.TranslationId = Attribute(attributes, "id");
  } else if (!doc.Entries.empty() && doc.inside({"entries", "entry", "translation", "text"})) {
    // Creates the text on first use; a second text under the same translation id is appended to
    // the first.
    doc.Collecting = &doc.Entries.back().Texts[doc.TranslationId];
  }
}

// Undoes what StartElement did for the element. An inner lesson that ends uncovers the outer one,
// so an entryid after it goes to the outer lesson again.
void XMLCALL EndElement(void* data, const XML_Char* name) {
  auto& doc = *static_cast<Document*>(data);
  if (!doc.Version1 && std::string_view(name) == "lesson" && !doc.OpenLessons.empty())
    doc.OpenLessons.pop_back();
  if (!doc.Open.empty()) doc.Open.pop_back();
  doc.Collecting = nullptr;
  // A version 1 text may go on after a nested element (a conjugation).
  if (doc.Version1 && !doc.Entries.empty() && (doc.at({"kvtml", "e", "o"}) || doc.at({"kvtml", "e", "t"})))
    doc.Collecting = &doc.Entries.back().Texts[std::to_string(doc.Column)];
}

// Expat may deliver one text in several calls, at a line break or an entity for instance, so the
// data is appended and never assigned. Without a target, as for the indentation between elements,
// it is dropped.
void XMLCALL CharacterData(void* data, const XML_Char* text, int length) {
  auto& doc = *static_cast<Document*>(data);
  if (doc.Collecting) doc.Collecting->append(text, static_cast<std::size_t>(length));
}

// A text may run over several lines of the document; a record holds one, so
// a line break with the indentation around it becomes one blank. Blanks alone
// are the text's own and stay.
std::string OneLine(const std::string& text) {
  std::string line;
  // Each round copies one character that is not white space or handles a whole run of white space:
  // "ein", a line break, four blanks and "Haus" become "ein Haus", while two blanks between words
  // stay two.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = text.find_first_not_of(" \t\r\n", i);
    const std::size_t runEnd = end == std::string::npos ? text.size() : end;
    if (runEnd == i) {
      line += text[i++];
      continue;
    }
    const std::string_view run(text.data() + i, runEnd - i);
    line += run.find_first_of("\t\r\n") == std::string_view::npos ? std::string(run) : std::string(" ");
    i = runEnd;
  }
  // Every tab and line break is a blank by now, so trimming blanks is enough. A text of white
  // space alone becomes empty, which ReadKvtml counts as missing.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// For the refusals, so that the user sees what could be chosen: „English“ (id 0, en), „Deutsch“
// (id 1, de). A language without a name is shown by its locale.
std::string IdentifierList(const std::vector<Identifier>& identifiers) {
  std::string list;
  for (const Identifier& identifier : identifiers) {
    if (!list.empty()) list += ", ";
    list += "„" + (identifier.Name.empty() ? identifier.Locale : identifier.Name) + "“ (id " + identifier.Id +
            (identifier.Locale.empty() ? "" : ", " + identifier.Locale) + ")";
  }
  return list.empty() ? "keine" : list;
}

// `other` is left out by address, not by content, so both sides can never be the same identifier;
// null leaves out none.
const Identifier* Find(const std::vector<Identifier>& identifiers, std::string_view language,
                       const Identifier* other) {
  for (const Identifier& identifier : identifiers) {
    if (&identifier != other && Matches(identifier, language)) return &identifier;
  }
  return nullptr;
}

// Goes through the input once and never looks at its own output, so the "&" of an inserted entity
// is not escaped again.
void EscapeXml(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

}  // namespace

// Compares the whole name: "Deutsch" is German here, "de-AT" is not. IsGerman covers such locales
// by their language part.
bool NamesGerman(std::string_view language) {
  const std::string lower = Lower(language);
  return std::find(std::begin(GermanNames), std::end(GermanNames), lower) != std::end(GermanNames);
}

bool LooksLikeXml(std::string_view text) {
  text = WithoutBom(text);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  const std::string_view rest = text.substr(start);
  // A first line with a tab is a list line, however it begins.
  if (rest.substr(0, rest.find('\n')).find('\t') != std::string_view::npos) return false;
  return rest.starts_with("<?xml") || rest.starts_with("<kvtml");
}

std::optional<std::string> RecogniseKvtml(std::string_view text, const ListShape&) {
  if (!LooksLikeXml(text)) return std::nullopt;
  return "ein XML-Dokument (KVTML)";
}

namespace {

// Reads the whole document into `doc`; the refusal when it cannot be read.
std::optional<std::string> ParseDocument(std::string_view text, Document& doc) {
  // Frees the parser on every way out; doc.Parser only borrows it and is cleared below, before it
  // would dangle.
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
      XML_ParserCreate(nullptr), XML_ParserFree);
  doc.Parser = parser.get();
  XML_SetUserData(parser.get(), &doc);
  XML_SetElementHandler(parser.get(), StartElement, EndElement);
  XML_SetCharacterDataHandler(parser.get(), CharacterData);
  // In pieces, since the library counts a length in an int.
  bool parsed = true;
  for (std::size_t at = 0; parsed;) {
    const std::size_t piece = std::min(text.size() - at, XmlPieceSize);
    // The last piece has to be marked so that Expat can report a document that breaks off. 2.5 MiB
    // take three calls, the third one marked; an empty text still takes one call, which fails
    // because there is no root element.
    const bool last = at + piece == text.size();
    parsed = XML_Parse(parser.get(), text.data() + at, static_cast<int>(piece), last) == XML_STATUS_OK;
    at += piece;
    if (last) break;
  }
  doc.Parser = nullptr;
  if (doc.Refusal) return doc.Refusal;
  if (!parsed) {
    return "das XML ist in Zeile " + std::to_string(KVTML_LINE_NUMBER(parser.get())) + " fehlerhaft (" +
           XML_ErrorString(XML_GetErrorCode(parser.get())) + ")";
  }
  return std::nullopt;
}

// The first identifier other than `other` that `wanted` says yes to.
template <typename Wanted>
const Identifier* FirstOther(const std::vector<Identifier>& identifiers, const Identifier* other,
                             Wanted wanted) {
  for (const Identifier& identifier : identifiers) {
    if (&identifier != other && wanted(identifier)) return &identifier;
  }
  return nullptr;
}

// Which language is the German side and which the foreign one: named by the
// options, or German by its locale or name and the foreign side the first
// other one. The refusal when the file does not have them.
std::optional<std::string> ChooseSides(const Document& doc, const FormatOptions& options,
                                       const Identifier*& german, const Identifier*& foreign) {
  // Options go before guesses, and whichever side is settled first is left out of the search for
  // the other. With English, German and French in the file and no options, German and English are
  // chosen; --foreign fr makes it German and French. The results point into doc.Identifiers, so
  // doc must outlive them unchanged.
  if (!options.GermanLanguage.empty()) {
    german = Find(doc.Identifiers, options.GermanLanguage, nullptr);
    if (!german) {
      return "keine Sprache der Datei passt zu --german " + options.GermanLanguage + "; sie enthält " +
             IdentifierList(doc.Identifiers);
    }
  }
  if (!options.ForeignLanguage.empty()) {
    foreign = Find(doc.Identifiers, options.ForeignLanguage, german);
    if (!foreign) {
      return "keine andere Sprache der Datei passt zu --foreign " + options.ForeignLanguage +
             "; sie enthält " + IdentifierList(doc.Identifiers);
    }
  }
  // Here foreign may still be null, which leaves out nothing.
  if (!german) german = FirstOther(doc.Identifiers, foreign, IsGerman);
  if (!german) {
    return "keine Sprache der Datei ist Deutsch (sie enthält " + IdentifierList(doc.Identifiers) +
           "); wählen Sie die Übersetzung mit --german";
  }
  if (!foreign) foreign = FirstOther(doc.Identifiers, german, [](const Identifier&) { return true; });
  if (!foreign) return "die Datei enthält nur eine Sprache (" + IdentifierList(doc.Identifiers) + ")";
  return std::nullopt;
}

// The lesson name of each entry: by lesson number in version 1, by entry id
// in version 2 (the first lesson naming an entry keeps it).
std::map<std::string, std::string> LessonOfEntries(const Document& doc, std::vector<std::string>& names) {
  std::map<std::string, std::string> lessons;
  for (std::size_t i = 0; i < doc.Lessons.size(); ++i) {
    const Lesson& lesson = doc.Lessons[i];
    std::string name = OneLine(lesson.Name);
    // A lesson without a name is called by its position in the document, so the third one becomes
    // "3".
    if (name.empty()) name = std::to_string(i + 1);
    names.push_back(name);
    // emplace keeps what is already there, so of two lessons with the same number the first gives
    // the name.
    if (doc.Version1) lessons.emplace(lesson.Number, name);
    // An id is element text and may have line breaks or blanks around it, which would keep it from
    // matching the entry's id attribute.
    for (const std::string& id : lesson.EntryIds) lessons.emplace(OneLine(id), name);
  }
  return lessons;
}

}  // namespace

RecordList ReadKvtml(std::string_view text, const FormatOptions& options) {
  RecordList result;
  Document doc;
  if (auto refusal = ParseDocument(text, doc)) {
    result.Refusal = std::move(refusal);
    return result;
  }
  const Identifier* german = nullptr;
  const Identifier* foreign = nullptr;
  if (auto refusal = ChooseSides(doc, options, german, foreign)) {
    result.Refusal = std::move(refusal);
    return result;
  }
  // Also fills result.Lessons with every lesson name in document order, including lessons that no
  // entry belongs to.
  const std::map<std::string, std::string> lessons = LessonOfEntries(doc, result.Lessons);
  for (Entry& entry : doc.Entries) {
    // Indexing adds an empty text for a language the entry lacks, so a missing translation and an
    // empty one are skipped alike. This is why the entries are not const here.
    std::string foreignText = OneLine(entry.Texts[foreign->Id]);
    std::string germanText = OneLine(entry.Texts[german->Id]);
    if (foreignText.empty() || germanText.empty()) {
      ++result.Skipped;
      continue;
    }
    const auto lesson = lessons.find(doc.Version1 ? entry.LessonNumber : entry.Id);
    result.Pairs.push_back({std::move(foreignText), std::move(germanText), entry.Line,
                            lesson == lessons.end() ? std::string() : lesson->second});
  }
  result.SkippedOne = "Eintrag, dem ein Text fehlt,";
  result.SkippedMany = "Einträge, denen ein Text fehlt,";
  return result;
}

namespace {

// The lessons in the order they first come, each with its entries, so the
// other programs show them (an export's blocks).
void WriteLessons(std::string& out, const std::vector<TextPair>& pairs) {
  std::vector<std::pair<std::string, std::vector<long>>> lessons;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A pair without a lesson is left out but does not end the block: A, none, A gives one lesson
    // with the entries 0 and 2.
    if (pairs[i].Lesson.empty()) continue;
    if (lessons.empty() || lessons.back().first != pairs[i].Lesson) lessons.push_back({pairs[i].Lesson, {}});
    // The position in `pairs` is the id that WriteKvtml gives the entry; if either numbering
    // changed alone, the lessons would name the wrong entries.
    lessons.back().second.push_back(static_cast<long>(i));
  }
  if (lessons.empty()) return;
  out += " <lessons>\n";
  for (const auto& [name, entries] : lessons) {
    out += "  <lesson>\n   <name>";
    EscapeXml(out, name);
    out += "</name>\n";
    for (const long entry : entries) out += "   <entryid>" + std::to_string(entry) + "</entryid>\n";
    out += "  </lesson>\n";
  }
  out += " </lessons>\n";
}

}  // namespace

std::string WriteKvtml(const std::vector<TextPair>& pairs, const FormatOptions& options) {
  // Serves as both name and locale of the foreign side, so it is escaped twice below.
  const std::string foreign =
      options.ForeignLanguage.empty() ? std::string(DefaultForeignLocale) : options.ForeignLanguage;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE kvtml SYSTEM \"kvtml2.dtd\">\n"
      "<kvtml version=\"2.0\">\n"
      " <information>\n"
      "  <generator>vokabel (Lexikant)</generator>\n"
      "  <title>Lexikant</title>\n"
      " </information>\n"
      " <identifiers>\n"
      "  <identifier id=\"0\">\n"
      "   <name>";
  EscapeXml(out, foreign);
  out += "</name>\n   <locale>";
  EscapeXml(out, foreign);
  out +=
      "</locale>\n"
      "  </identifier>\n"
      "  <identifier id=\"1\">\n"
      "   <name>Deutsch</name>\n"
      "   <locale>de</locale>\n"
      "  </identifier>\n"
      " </identifiers>\n"
      " <entries>\n";
  // Counts every pair from 0 without gaps, as WriteLessons expects. Within an entry, translation 0
  // is the foreign word and 1 the German one, matching the identifiers above.
  long id = 0;
  for (const TextPair& pair : pairs) {
    out += "  <entry id=\"" + std::to_string(id++) + "\">\n   <translation id=\"0\">\n    <text>";
    EscapeXml(out, pair.ForeignWord);
    out += "</text>\n   </translation>\n   <translation id=\"1\">\n    <text>";
    EscapeXml(out, pair.Translation);
    out += "</text>\n   </translation>\n  </entry>\n";
  }
  out += " </entries>\n";
  WriteLessons(out, pairs);
  out += "</kvtml>\n";
  return out;
}

}  // namespace vokabel
