// libFuzzer target for the word-list tool: any records the trainer's editor
// can store (each field one or more characters the input line takes, no
// blanks around them) survive `vokabel export` and then `vokabel import` into
// a fresh file byte for byte, in every list format, with the format both
// recognised and named (repeated records included, which the import keeps
// only when told to).
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_temp_dir.h"
#include "tools/vokabel/command_line.h"
#include "vocab/vocabulary.h"

namespace {

void Require(bool condition, const char* what, const std::string& detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "word list round trip: %s\n%s\n", what, detail.c_str());
  __builtin_trap();
}

const std::string& Directory() { return fuzzing::TempDir("word_list_fuzz"); }

// A field as the editor stores it: the characters its input line accepts
// (code page 437 from the blank up, without DEL), no blanks around them,
// padded with blanks to the width. Empty when nothing is left.
std::string EditorField(std::string raw, int width) {
  std::string text;
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x7F) continue;
    text += byte < 0x20 ? static_cast<char>(byte + 0x20) : c;
  }
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "cannot write", path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string records;
  while (input.remaining_bytes() > 0 && records.size() < 64 * vocab::RecordLength) {
    const std::string foreign = EditorField(input.ConsumeRandomLengthString(40), vocab::ForeignWordWidth);
    const std::string translation = EditorField(input.ConsumeRandomLengthString(56), vocab::TranslationWidth);
    if (!foreign.empty() && !translation.empty()) records += foreign + translation;
  }
  if (records.empty()) return 0;

  const std::string dataFile = Directory() + "/vokabel.dat";
  WriteAll(dataFile, records);
  for (const std::string format : {"tsv", "csv", "anki", "kvtml"}) {
    for (const bool named : {false, true}) {
      const std::string listFile = Directory() + "/liste.txt";
      const std::string copyFile = Directory() + "/kopie.dat";
      std::ostringstream list, messages;
      Require(vokabel::RunVokabel({"export", "--format", format, dataFile}, list, messages) ==
                  vokabel::ExitSuccess,
              "export failed", format + ": " + messages.str());
      WriteAll(listFile, list.str());
      ::unlink(copyFile.c_str());
      std::ostringstream report;
      const std::vector<std::string> import =
          named ? std::vector<std::string>{"import", "--allow-duplicates", "--format", format, listFile,
                                           copyFile}
                : std::vector<std::string>{"import", "--allow-duplicates", listFile, copyFile};
      Require(vokabel::RunVokabel(import, report, messages) == vokabel::ExitSuccess, "import failed",
              format + (named ? " named: " : " recognised: ") + messages.str() + "list:\n" + list.str());
      const std::string copy = ReadAll(copyFile);
      if (copy == records) continue;
      std::size_t n = 0;
      while (n * vocab::RecordLength < records.size() &&
             copy.compare(n * vocab::RecordLength, vocab::RecordLength, records, n * vocab::RecordLength,
                          vocab::RecordLength) == 0) {
        ++n;
      }
      Require(false, "records differ after export and import",
              format + ": first different record " + std::to_string(n + 1) + ": [" +
                  records.substr(n * vocab::RecordLength, vocab::RecordLength) + "]\nlist:\n" + list.str() +
                  "import said: " + report.str() + messages.str());
    }
  }
  return 0;
}
