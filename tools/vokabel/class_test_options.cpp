/*
 * Turns the arguments of `vokabel test` into a ClassTestOptions without touching a file.
 * ParseClassTestOptions walks the arguments, hands each option with its value to TakeOption and
 * finally lets Missing look for gaps. The first complaint lands in Problem and ends the walk, so a
 * caller must look at Problem before it uses any other field.
 */
#include "tools/vokabel/class_test_options.h"

#include <charconv>

namespace vokabel {

namespace {

// A plain decimal number, no sign, no blanks; empty for anything else.
template <typename Number>
std::optional<Number> DecimalNumber(std::string_view text) {
  Number number{};
  // from_chars would accept a minus for signed types, so only digits get that far.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Catches numbers too large for the type, such as 99999999999 for an int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// "A-B", or "A" for a single block.
bool BlocksFrom(const std::string& value, ClassTestOptions& options) {
  // Splits at the first dash: "1-3" gives 1 and 3, "2" gives 2 twice, and "1-2-3" fails on its
  // second part "2-3". A range such as 3-1 passes here and is refused by SetProblem.
  const std::size_t dash = value.find('-');
  const auto from = DecimalNumber<int>(value.substr(0, dash));
  const auto to = dash == std::string::npos ? from : DecimalNumber<int>(value.substr(dash + 1));
  if (!from || !to || *from < 1 || *to < 1) return false;
  options.FromBlock = *from;
  options.ToBlock = *to;
  return true;
}

void TakeOption(const std::string& name, const std::string& value, ClassTestOptions& options) {
  const auto fail = [&](std::string problem) {
    // Keeps the first complaint if there are several.
    if (options.Problem.empty()) options.Problem = std::move(problem);
  };
  if (name == "--sammlung") {
    options.Collection = value;
  } else if (name == "--bloecke") {
    if (!BlocksFrom(value, options)) fail("--bloecke braucht Blocknummern ab 1, etwa 1-3 oder 2");
  } else if (name == "--richtung") {
    options.Direction = TestDirectionNamed(value);
    if (!options.Direction) fail("unbekannte Richtung „" + value + "“; möglich sind F/D, D/F und gemischt");
  } else if (name == "--paare") {
    const auto pairs = DecimalNumber<int>(value);
    if (!pairs || *pairs < 1) fail("--paare braucht eine Zahl ab 1");
    // No upper limit here: it is checked once the size of the pool is known.
    options.Pairs = pairs.value_or(0);
  } else if (name == "--varianten") {
    const auto variants = DecimalNumber<int>(value);
    if (!variants || *variants < 1 || *variants > MaxTestVariants)
      fail("--varianten braucht eine Zahl von 1 bis " + std::to_string(MaxTestVariants) +
           " (Blätter A bis Z)");
    options.Variants = variants.value_or(0);
  } else if (name == "--titel") {
    options.Title = value;
  } else if (name == "--ausgabe") {
    if (value.empty()) fail("--ausgabe braucht einen Dateinamen");
    options.Output = value;
  } else if (name == "--seed") {
    options.Seed = DecimalNumber<std::uint64_t>(value);
    if (!options.Seed) fail("--seed braucht eine Zahl von 0 bis 18446744073709551615");
  } else {
    fail("unbekannte Option " + name);
  }
}

std::string Missing(const ClassTestOptions& options) {
  // Given values start at 1, so 0 means that the option never came.
  if (options.FromBlock == 0) return "--bloecke fehlt, etwa --bloecke 1-2";
  if (options.Pairs == 0) return "--paare fehlt, die Zahl der Fragen je Blatt";
  if (options.Collection && !options.Files.empty())
    return "entweder --sammlung NAME oder eine Vokabeldatei, nicht beides";
  if (!options.Collection && options.Files.size() != 1) return "genau eine Vokabeldatei oder --sammlung NAME";
  return {};
}

}  // namespace

ClassTestOptions ParseClassTestOptions(const std::vector<std::string>& args) {
  ClassTestOptions options;
  bool optionsEnded = false;  // after "--" every argument is a file name
  for (std::size_t i = 0; i < args.size() && options.Problem.empty(); ++i) {
    std::string name = args[i];
    if (!optionsEnded && name == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" counts as a file name. In "--ausgabe -" it doesn't get here, being consumed as
    // the value.
    if (optionsEnded || !name.starts_with("-") || name == "-") {
      options.Files.push_back(name);
      continue;
    }
    if (name == "-s") name = "--sammlung";
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      // Only the first equals sign splits: "--titel=A=B" gives the title "A=B". An empty value
      // still counts as given.
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even with a leading dash, and moves past
      // it.
      value = args[++i];
    }
    if (!value) {
      options.Problem = name + " braucht einen Wert";
      break;
    }
    TakeOption(name, *value, options);
  }
  // Gaps are reported only if nothing else was wrong, since an aborted walk leaves later options
  // unread.
  if (options.Problem.empty()) options.Problem = Missing(options);
  return options;
}

}  // namespace vokabel
