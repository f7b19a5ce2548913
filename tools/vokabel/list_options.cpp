/*
 * Turns the command line of an import or export into ListOptions. ParseListOptions splits the
 * arguments into file names, the collection and long options with their values, and TakeOption
 * checks each long option and stores it. Nothing is thrown or printed: the first thing wrong is
 * kept in Problem and later ones do not replace it, so the caller has to look there before using
 * the rest.
 */
#include "tools/vokabel/list_options.h"

#include <cctype>

#include "tools/vokabel/format_kvtml.h"

namespace vokabel {

namespace {

struct SeparatorWord {
  std::string_view Word;
  char Separator;
};
constexpr SeparatorWord SeparatorWords[] = {{"tab", '\t'},      {"\\t", '\t'}, {"comma", ','},
                                            {"semicolon", ';'}, {"pipe", '|'}, {"space", ' '}};

std::optional<char> SeparatorFrom(const std::string& value) {
  // A single byte stands for itself, except the quote and the line ends, which delimited text
  // needs for its own structure. A character of several bytes in UTF-8 does not pass here and, not
  // being one of the words, is refused.
  if (value.size() == 1 && value[0] != '"' && value[0] != '\n' && value[0] != '\r') return value[0];
  std::string lower;
  for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const SeparatorWord& word : SeparatorWords) {
    if (word.Word == lower) return word.Separator;
  }
  return std::nullopt;
}

// "2,3" gives foreign column 2 and translation column 3. Only the first comma splits, so "1,2,3"
// leaves "2,3" as the second number and fails. The columns are written even when the result is
// false; the caller then records a problem.
bool ColumnsFrom(const std::string& value, FormatOptions& shape) {
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) return false;
  const auto number = [](const std::string& text) {
    // At most four digits, so stoi can neither throw nor overflow. 0 stands for an invalid number,
    // which works because columns count from 1.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
      return 0;
    return std::stoi(text);
  };
  shape.ForeignColumn = number(value.substr(0, comma));
  shape.TranslationColumn = number(value.substr(comma + 1));
  return shape.ForeignColumn > 0 && shape.TranslationColumn > 0 &&
         shape.ForeignColumn != shape.TranslationColumn;
}

}  // namespace

namespace {

// One option with its value (empty for a flag); the first problem found is
// the one reported.
void TakeOption(const std::string& name, const std::optional<std::string>& value, bool forImport,
                ListOptions& result) {
  // Keeps the first problem only, like its twin in ParseListOptions; both write to the same field.
  const auto fail = [&](std::string problem) {
    if (result.Problem.empty()) result.Problem = std::move(problem);
  };
  if (name == "--format") {
    // Leaves Format as it is, so no format counts as requested. An export has no content to
    // recognise and refuses "auto" as an unknown name.
    if (forImport && *value == "auto") return;
    // The value can be read without a check here and below, since ParseListOptions passes one for
    // every option but the four flags. A new flag has to be added to its takesValue list too.
    result.Format = FormatFromName(*value);
    if (!result.Format) {
      fail("unbekanntes Format „" + *value + "“; bekannt sind " + (forImport ? "auto, " : "") +
           FormatNames("und"));
    }
  } else if (name == "--separator") {
    const auto separator = SeparatorFrom(*value);
    if (!separator)
      fail("--separator braucht ein einzelnes Zeichen oder tab, comma, semicolon, pipe, space");
    else
      result.Shape.Separator = *separator;
  } else if (name == "--foreign") {
    result.Shape.ForeignLanguage = *value;
    if (!forImport && NamesGerman(*value))
      fail("--foreign " + *value + " wäre Deutsch, die Seite der Übersetzung");
  } else if (forImport && name == "--header") {
    // A flag has a value only when written with "=", as in "--header=1".
    if (value) fail("--header hat keinen Wert");
    result.Shape.Header = true;
  } else if (forImport && name == "--columns") {
    if (!ColumnsFrom(*value, result.Shape))
      fail("--columns braucht zwei verschiedene Spaltennummern ab 1, etwa 2,3");
  } else if (forImport && name == "--german") {
    result.Shape.GermanLanguage = *value;
  } else if (forImport && name == "--encoding") {
    const std::optional<Encoding> encoding = EncodingNamed(*value);
    if (!encoding)
      fail("unbekannte Zeichenkodierung „" + *value + "“; möglich sind utf8, latin1 und cp1252");
    else
      result.ListEncoding = *encoding;
  } else if (forImport && name == "--allow-duplicates") {
    if (value) fail("--allow-duplicates hat keinen Wert");
    result.AllowDuplicates = true;
  } else if (forImport && name == "--lektion") {
    result.Lesson = *value;
  } else if (forImport && name == "--lektion-spalte") {
    const std::string& text = *value;
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) == 0)
      fail("--lektion-spalte braucht eine Spaltennummer ab 1");
    else
      result.Shape.LessonColumn = std::stoi(text);
  } else if (forImport && name == "--kuerzen") {
    if (value) fail("--kuerzen hat keinen Wert");
    result.Fit.Shorten = true;
  } else if (forImport && name == "--ueberspringen") {
    if (value) fail("--ueberspringen hat keinen Wert");
    result.Fit.Skip = true;
  } else if (name == "--sammlung") {
    result.Collection = *value;
  } else {
    // Options meant for the import also end up here during an export, since their branches ask for
    // forImport.
    fail("unbekannte Option " + name);
  }
}

}  // namespace

ListOptions ParseListOptions(const std::vector<std::string>& args, bool forImport) {
  ListOptions result;
  const auto fail = [&](std::string problem) {
    if (result.Problem.empty()) result.Problem = std::move(problem);
  };
  bool optionsEnded = false;  // after "--" every argument is a file name
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    // Only the first "--" is dropped; a second one is taken as a file name.
    if (!optionsEnded && name == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && name == "-s") {
      if (i + 1 >= args.size()) {
        fail("-s braucht den Namen einer Sammlung");
        break;
      }
      result.Collection = args[++i];
      continue;
    }
    // Apart from "-s", an argument with a single dash is a file name as well.
    if (optionsEnded || !name.starts_with("--")) {
      result.Files.push_back(name);
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first "=", so "--separator==" gives the value "=". The value is copied before
    // the name is cut, as both come from the same string. "--foreign=" has an empty value, which
    // still counts as given, so the next argument is not used up.
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const bool takesValue = name != "--header" && name != "--allow-duplicates" && name != "--kuerzen" &&
                            name != "--ueberspringen";
    if (takesValue && !value) {
      if (i + 1 >= args.size()) {
        fail(name + " braucht einen Wert");
        break;
      }
      // Takes the next argument whatever it looks like and moves the loop past it, so it is not
      // read again as an option or a file.
      value = args[++i];
    }
    TakeOption(name, value, forImport, result);
  }
  return result;
}

}  // namespace vokabel
