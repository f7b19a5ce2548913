#pragma once
// The help compiler: a UTF-8 help source becomes a help file the help window
// reads.
//
// Source format, line by line:
//   @topic Name      starts a page; Name is what programs and links ask for
//   @alias Name      one more name for the current page
//   @title Text      the page title (else the first name as written)
//   @contents        this page is the contents page (F1 in the help window)
//   @index           this page is the A-Z page; the list of all topics is
//                    added below its text
//   @rem ...         a remark, not compiled
//   @@...            a text line that begins with "@"
// Any other line is a text line of the current page. {Name} inside a line is
// a link to the topic Name; {{ and }} stand for the braces themselves. A line
// whose first character that is not a blank is "," is shown as written (the
// comma as a blank); a tab goes to the next multiple of 8 columns. Empty lines
// at the end of a page are dropped.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace helpc {

// Pages longer than this, counted before wrapping, are refused; the help
// window keeps pages within twice the longest page plus one window.
constexpr int PageLineLimit = 100;
// A text record's length is a signed 16-bit number.
constexpr std::size_t RecordLimit = 32767;
constexpr std::size_t TopicLimit = 32767;

// A fault in the source, with the file and the line it was found on. what()
// is the whole message in UTF-8: "file:line: text".
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string file, int line, const std::string& message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

struct SourceLine {
  int at = 0;                      // line number in the source
  std::string record;              // cp437, links encoded
  std::vector<std::string> links;  // link texts in this line (cp437)
};

struct SourcePage {
  int at = 0;                      // line of its @topic
  std::vector<std::string> names;  // cp437, as written; the first one leads
  std::vector<int> nameLines;      // where each name was given
  std::string title;               // cp437
  std::vector<SourceLine> lines;
  bool contents = false;
  bool index = false;
};

struct SourceDocument {
  std::string file;
  std::vector<SourcePage> pages;
};

// Reads the source; checks its characters, directives, braces and names.
SourceDocument ParseHelpSource(std::string_view utf8, std::string_view fileName);

// Where the header goes: 0 for a help file of its own, the program's length
// for one appended to a program (every position counts from the file start).
struct CompileOptions {
  std::int64_t at = 0;
};

// Adds the topic list to the A-Z page, checks the links and page lengths and
// writes the help file's bytes.
std::string WriteHelpFile(SourceDocument document, const CompileOptions& options = {});

inline std::string CompileHelp(std::string_view utf8, std::string_view fileName,
                               const CompileOptions& options = {}) {
  return WriteHelpFile(ParseHelpSource(utf8, fileName), options);
}

// A help file appended to a program: the program's bytes (starting with "MZ"),
// the help file compiled for that place, and the header position at the end.
std::string AppendToProgram(std::string_view program, std::string_view utf8, std::string_view fileName);

}  // namespace helpc
