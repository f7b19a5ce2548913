#include "tools/vokabel/class_test.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>

#include "dos/printer.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/command_line.h"
#include "tools/vokabel/data_file.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr std::size_t PageWidth = 80;
constexpr int MaxVariants = 26;
// A page takes 66 lines: a sheet's head of 7 and 30 questions with a blank
// line between them; a key's 4 and 30 solutions of up to two lines each.
constexpr std::size_t MostPairs = 30;

std::string Trimmed(std::string_view field) {
  const std::size_t last = field.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(field.substr(0, last + 1));
}

struct Question {
  std::string Asked;
  std::string Answer;
};

// The line "text ... right" filled with blanks to the page width.
std::string Spread(const std::string& left, const std::string& right) {
  const std::size_t gap = left.size() + right.size() < PageWidth ? PageWidth - left.size() - right.size() : 1;
  return left + std::string(gap, ' ') + right;
}

std::string Number(std::size_t n) {
  std::string text = std::to_string(n) + ".";
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text + " ";
}

std::string Instruction(AskedSide asked) {
  switch (asked) {
    case AskedSide::Foreign: return "Übersetzen Sie ins Deutsche.";
    case AskedSide::German: return "Übersetzen Sie in die Fremdsprache.";
    case AskedSide::Mixed: return "Übersetzen Sie in die jeweils andere Sprache.";
  }
  return {};
}

std::string Cp437(const std::string& utf8) { return pc::Utf8ToCp437(utf8).value_or(utf8); }

std::vector<std::string> Sheet(const std::vector<Question>& questions, const TestRequest& request,
                               char variant) {
  std::vector<std::string> page;
  page.push_back(Spread(request.Title, Cp437("Variante ") + variant));
  page.emplace_back();
  page.push_back(Cp437("Name: ____________________________  Klasse: ________  Datum: ______________"));
  page.push_back(Spread(Cp437(Instruction(request.Asked)),
                        Cp437("Punkte: ____ von " + std::to_string(questions.size()))));
  page.emplace_back();
  page.emplace_back();
  page.emplace_back();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::string asked = Number(i + 1) + questions[i].Asked + "  ";
    page.push_back(asked + std::string(asked.size() < PageWidth ? PageWidth - asked.size() : 0, '_'));
    if (i + 1 < questions.size()) page.emplace_back();
  }
  return page;
}

std::vector<std::string> Key(const std::vector<Question>& questions, const TestRequest& request,
                             char variant) {
  std::vector<std::string> page;
  page.push_back(Spread(request.Title, Cp437("Lösungen Variante ") + variant));
  page.emplace_back();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::string line = Number(i + 1) + questions[i].Asked + " = " + questions[i].Answer;
    if (line.size() <= PageWidth) {
      page.push_back(line);
    } else {
      page.push_back(Number(i + 1) + questions[i].Asked);
      page.push_back("     = " + questions[i].Answer);
    }
  }
  page.emplace_back();
  page.push_back(Cp437("Punkte: 1 je richtige Antwort, zusammen " + std::to_string(questions.size())));
  return page;
}

}  // namespace

TestPages MakeClassTest(const std::vector<StoredPair>& records, const TestRequest& request) {
  TestPages result;
  const int blocks = vocab::CountBlocksFor(static_cast<int>(records.size()));
  if (request.FromBlock < 1 || request.ToBlock < request.FromBlock || request.ToBlock > blocks) {
    result.Problem = "die Blöcke " + std::to_string(request.FromBlock) + "-" +
                     std::to_string(request.ToBlock) + " gibt es nicht; die Datei hat die Blöcke 1-" +
                     std::to_string(blocks);
    return result;
  }
  const auto first = static_cast<std::size_t>(vocab::BlockFirstRecord(request.FromBlock) - 1);
  const auto last =
      std::min(records.size(), static_cast<std::size_t>(vocab::BlockLastRecord(request.ToBlock)));
  const std::size_t available = last - first;
  const std::size_t mostOnAPage = MostPairs;
  if (request.Pairs < 1 || static_cast<std::size_t>(request.Pairs) > std::min(available, mostOnAPage)) {
    result.Problem = "--paare " + std::to_string(request.Pairs) + " passt nicht: die Blöcke halten " +
                     std::to_string(available) + " Vokabeln, eine Seite fasst " + std::to_string(mostOnAPage);
    return result;
  }
  if (request.Variants < 1 || request.Variants > MaxVariants) {
    result.Problem = "--varianten braucht eine Zahl von 1 bis 26";
    return result;
  }
  std::mt19937 random(request.Seed);
  std::vector<std::size_t> order(available);
  std::vector<std::vector<std::size_t>> chosen;
  for (int variant = 0; variant < request.Variants; ++variant) {
    std::vector<std::size_t> pick;
    // Each sheet a choice or order of its own, where the blocks allow one.
    for (int attempt = 0;
         attempt < 100 && (pick.empty() || std::find(chosen.begin(), chosen.end(), pick) != chosen.end());
         ++attempt) {
      for (std::size_t i = 0; i < available; ++i) order[i] = first + i;
      std::shuffle(order.begin(), order.end(), random);
      pick.assign(order.begin(), order.begin() + request.Pairs);
    }
    chosen.push_back(pick);
  }
  std::vector<std::vector<Question>> sheets;
  for (const std::vector<std::size_t>& pick : chosen) {
    std::vector<Question> questions;
    for (const std::size_t index : pick) {
      const StoredPair& pair = records[index];
      const bool foreignAsked =
          request.Asked == AskedSide::Foreign ||
          (request.Asked == AskedSide::Mixed && std::bernoulli_distribution(0.5)(random));
      questions.push_back(foreignAsked ? Question{pair.ForeignWord, pair.Translation}
                                       : Question{pair.Translation, pair.ForeignWord});
    }
    sheets.push_back(std::move(questions));
  }
  for (std::size_t i = 0; i < sheets.size(); ++i)
    result.Pages.push_back(Sheet(sheets[i], request, static_cast<char>('A' + i)));
  for (std::size_t i = 0; i < sheets.size(); ++i)
    result.Pages.push_back(Key(sheets[i], request, static_cast<char>('A' + i)));
  return result;
}

namespace {

std::optional<int> Count(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

struct TestCommand {
  TestRequest Request;
  std::optional<std::string> Collection;
  std::vector<std::string> Files;
  std::optional<std::string> Output;
  std::string Problem;
};

void TakeTestOption(const std::string& name, const std::string& value, TestCommand& command) {
  const auto fail = [&](const std::string& problem) {
    if (command.Problem.empty()) command.Problem = problem;
  };
  TestRequest& request = command.Request;
  if (name == "--bloecke") {
    const std::size_t dash = value.find('-');
    const auto from = Count(value.substr(0, dash));
    const auto to = dash == std::string::npos ? from : Count(value.substr(dash + 1));
    if (!from || !to) return fail("--bloecke braucht Blöcke wie 1-5");
    request.FromBlock = *from;
    request.ToBlock = *to;
  } else if (name == "--richtung") {
    if (value == "F/D")
      request.Asked = AskedSide::Foreign;
    else if (value == "D/F")
      request.Asked = AskedSide::German;
    else if (value == "gemischt")
      request.Asked = AskedSide::Mixed;
    else
      fail("unbekannte Richtung „" + value + "“; möglich sind F/D, D/F und gemischt");
  } else if (name == "--paare" || name == "--varianten" || name == "--seed") {
    const auto number = Count(value);
    if (!number) return fail(name + " braucht eine Zahl");
    if (name == "--paare") request.Pairs = *number;
    if (name == "--varianten") request.Variants = *number;
    if (name == "--seed") request.Seed = static_cast<std::uint32_t>(*number);
  } else if (name == "--titel") {
    request.Title = pc::Utf8ToCp437(value).value_or("Vokabeltest");
  } else if (name == "--ausgabe") {
    command.Output = value;
  } else if (name == "--sammlung" || name == "-s") {
    command.Collection = value;
  } else {
    fail("unbekannte Option " + name);
  }
}

TestCommand ParseTestCommand(const std::vector<std::string>& args) {
  TestCommand command;
  command.Request.Seed = std::random_device{}();
  command.Request.Variants = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!args[i].starts_with('-')) {
      command.Files.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size()) {
      command.Problem = args[i] + " braucht einen Wert";
      break;
    }
    TakeTestOption(args[i], args[i + 1], command);
    ++i;
  }
  if (command.Problem.empty() && (command.Request.FromBlock == 0 || command.Request.Pairs == 0))
    command.Problem = "vokabel test braucht --bloecke A-B und --paare N";
  return command;
}

// The pages as UTF-8 text with LF line ends, a form feed after each page.
std::string PageText(const TestPages& pages) {
  std::string text;
  for (const std::vector<std::string>& page : pages.Pages) {
    for (const std::string& line : page) text += pc::Cp437ToUtf8Text(line) + "\n";
    text += '\f';
  }
  return text;
}

int WritePages(const TestPages& pages, const std::string& path, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << PageText(pages);
  if (file.flush()) return ExitSuccess;
  err << "vokabel: " << path << ": kann nicht geschrieben werden\n";
  return ExitBadInput;
}

// Through the printer the trainer prints to: code page 437 and CR LF to a
// file, UTF-8 to a command; each page one statement, the set one job.
int PrintPages(const TestPages& pages, std::ostream& err) {
  std::string problem;
  const std::unique_ptr<dos::PrinterDevice> printer =
      dos::PrinterFromSetting(std::getenv("DOS_PRINTER"), &problem);
  if (!printer) {
    err << "vokabel: DOS_PRINTER: " << problem << "\n";
    return ExitUsage;
  }
  try {
    // A statement ending in a form feed ends a spooler job: the form feed
    // between pages goes first, so the whole set is one job.
    for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
      std::string bytes = i == 0 ? "" : "\f";
      for (const std::string& line : pages.Pages[i]) bytes += line + "\r\n";
      printer->print(i + 1 == pages.Pages.size() ? bytes + "\f" : bytes);
    }
  } catch (const dos::RuntimeError& failure) {
    err << "vokabel: der Drucker meldet Fehler " << failure.code()
        << "; der Test wurde nicht ganz gedruckt\n";
    return ExitBadInput;
  }
  return ExitSuccess;
}

}  // namespace

int RunClassTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TestCommand command = ParseTestCommand(args);
  std::vector<std::string> files = command.Files;
  if (command.Problem.empty() && command.Collection) {
    int status = ExitUsage;
    const std::optional<std::string> dataPath = CollectionVocabulary(*command.Collection, err, status);
    if (!dataPath) return status;
    files.push_back(*dataPath);
  }
  if (command.Problem.empty() && files.size() != 1)
    command.Problem = "vokabel test braucht eine Vokabeldatei";
  if (!command.Problem.empty()) {
    err << "vokabel: " << command.Problem << "\n";
    return ExitUsage;
  }
  const std::optional<std::string> bytes = ReadVocabularyFile(files[0]);
  if (!bytes) {
    err << "vokabel: " << files[0] << ": die Vokabeldatei gibt es nicht\n";
    return ExitBadInput;
  }
  std::vector<StoredPair> records;
  for (std::size_t at = 0; at + vocab::RecordLength <= bytes->size(); at += vocab::RecordLength) {
    const std::string_view record = std::string_view(*bytes).substr(at, vocab::RecordLength);
    records.push_back({Trimmed(record.substr(0, vocab::ForeignWordWidth)),
                       Trimmed(record.substr(vocab::ForeignWordWidth))});
  }
  const TestPages pages = MakeClassTest(records, command.Request);
  if (!pages.Problem.empty()) {
    err << "vokabel: " << pages.Problem << "\n";
    return ExitUsage;
  }
  const int printed = command.Output ? WritePages(pages, *command.Output, err) : PrintPages(pages, err);
  if (printed != ExitSuccess) return printed;
  out << command.Request.Variants << (command.Request.Variants == 1 ? " Testbogen" : " Testbögen") << " und "
      << (command.Request.Variants == 1 ? "sein Lösungsblatt" : "ihre Lösungsblätter") << " ("
      << pages.Pages.size() << " Seiten, Seed " << command.Request.Seed << ").\n";
  return ExitSuccess;
}

}  // namespace vokabel
