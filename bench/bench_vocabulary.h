#pragma once
// A vocabulary file with as many records as the record numbers allow, in a
// temporary directory mapped as drive C:, for the benchmarks. A few records
// carry a rare word, so a search for it finds only those. With a data file
// given to the benchmarks, that file is copied there instead.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_options.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "vocab/vocabulary.h"

namespace bench_support {

constexpr const char* RareWord = "Zebrastreifen";
constexpr int RareEvery = 5000;  // records 5000, 10000, ... 30000: six hits

class BenchVocabulary {
 public:
  explicit BenchVocabulary(int records = vocab::MaxRecords) {
    char pattern[] = "/tmp/lexikant_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    directory_ = pattern;
    const std::string& given = Options().dataFile;
    if (!given.empty()) {
      std::filesystem::copy_file(given, directory_ / "VOKABEL.DAT");
      dos::InitDrives({{'C', directory_.string()}});
      return;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records) * vocab::RecordLength);
    for (int n = 1; n <= records; ++n) {
      std::string foreign = "word " + std::to_string(n);
      std::string translation =
          n % RareEvery == 0 ? std::string("das ") + RareWord : "Wort " + std::to_string(n);
      foreign.resize(vocab::ForeignWordWidth, ' ');
      translation.resize(vocab::TranslationWidth, ' ');
      bytes += foreign + translation;
    }
    std::ofstream(directory_ / "VOKABEL.DAT", std::ios::binary) << bytes;
    dos::InitDrives({{'C', directory_.string()}});
  }
  ~BenchVocabulary() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  BenchVocabulary(const BenchVocabulary&) = delete;
  BenchVocabulary& operator=(const BenchVocabulary&) = delete;

  dos::RecordFile open() const { return vocab::OpenVocabularyFile("C:\\"); }

 private:
  std::filesystem::path directory_;
};

}  // namespace bench_support
