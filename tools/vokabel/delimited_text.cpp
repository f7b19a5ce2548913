#include "tools/vokabel/delimited_text.h"

#include "tools/vokabel/list_lines.h"

namespace vokabel {

namespace {

class Splitter {
 public:
  Splitter(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool done() const { return pos_ >= text_.size(); }
  long line() const { return line_; }
  char peek() const { return text_[pos_]; }

  // At a line end (LF or CR LF): steps over it.
  bool takeLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
      ++line_;
      return true;
    }
    if (pos_ + 1 < text_.size() && text_[pos_] == '\r' && text_[pos_ + 1] == '\n') {
      pos_ += 2;
      ++line_;
      return true;
    }
    // A single CR as the last character ends the line too; no line follows, so the count stays.
    if (pos_ + 1 == text_.size() && text_[pos_] == '\r') {
      ++pos_;
      return true;
    }
    return false;
  }

  void skipLine() {
    while (!done() && !takeLineEnd()) ++pos_;
  }

  // One row from here; false when a quote stays open to the end.
  bool row(DelimitedRow& row, std::size_t keep) {
    std::string field;
    const auto end = [&] {
      if (field.find_first_not_of(' ') != std::string::npos) row.Blank = false;
      if (row.FieldCount++ < keep) row.Fields.push_back(std::move(field));
      field.clear();
    };
    bool quotedBefore = false;  // the field so far was a quoted one
    for (;;) {
      if (done() || takeLineEnd()) {
        end();
        return true;
      }
      const char c = text_[pos_];
      if (c == separator_) {
        ++pos_;
        end();
      } else if (c == '"' && field.empty() && !quotedBefore) {
        ++pos_;
        if (!quoted(field)) return false;
        quotedBefore = true;
        continue;
      } else {
        field += c;
        ++pos_;
      }
      quotedBefore = false;
    }
  }

 private:
  // Starts behind the opening quote. A doubled quote has to be tested before a closing one: "a""b"
  // gives a"b. A line end inside becomes one blank but is still counted, so later rows keep their
  // right line numbers.
  bool quoted(std::string& field) {
    while (!done()) {
      const char c = text_[pos_];
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return true;
      }
      if (takeLineEnd()) {
        field += ' ';
        continue;
      }
      field += c == '\r' ? ' ' : c;
      ++pos_;
    }
    return false;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  long line_ = 1;
};

}  // namespace

DelimitedText SplitDelimited(std::string_view text, char separator, bool hashComments, std::size_t keep) {
  DelimitedText result;
  Splitter splitter(WithoutBom(text), separator);
  while (!splitter.done()) {
    if (splitter.takeLineEnd()) continue;
    if (hashComments && splitter.peek() == '#') {
      splitter.skipLine();
      continue;
    }
    DelimitedRow row{splitter.line(), {}};
    if (!splitter.row(row, keep)) {
      result.Unclosed =
          ListError{row.Line, "das Anführungszeichen am Anfang eines Feldes wird nirgends geschlossen"};
      return result;
    }
    if (!row.Blank || result.Rows.empty()) result.Rows.push_back(std::move(row));
  }
  return result;
}

std::string DelimitedField(std::string_view field, char separator) {
  // A leading # is quoted because SplitDelimited may otherwise skip the whole row as a comment;
  // with quotes, the row begins with a quotation mark instead.
  const bool quote =
      field.find_first_of(std::string{separator, ';', ',', '"', '\n', '\r'}) != std::string_view::npos ||
      field.starts_with('#') || field.starts_with('<');
  if (!quote) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace vokabel
