#pragma once
// The one state record of the trainer, shared by all of its features.
#include <cstdint>
#include <string>

#include "dos/files.h"

namespace vocab {

constexpr std::int16_t ForeignToGerman = 0;
constexpr std::int16_t GermanToForeign = 1;

enum Feature : std::int16_t {
  NoFeature = 0,
  LearnFeature = 1,
  QuizFeature = 2,
  SearchFeature = 3,
  ListFeature = 4
};

struct TrainerState {
  dos::RecordFile DataFile;
  std::int16_t Direction = ForeignToGerman;
  std::int16_t FirstRecord = 0;
  std::int16_t LastRecord = 0;
  std::int16_t WholeFileSelected = 0;
  std::int16_t FromBlock = 0;
  std::int16_t ToBlock = 0;
  std::int16_t BlockCount = 0;
  std::string RangeText;
  std::int16_t ActiveFeature = NoFeature;
};

}  // namespace vocab
