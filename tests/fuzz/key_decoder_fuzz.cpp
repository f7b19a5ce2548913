// libFuzzer target for the key decoder. A terminal hands its bytes over in
// reads of any size: as long as the pieces of one burst come within the Esc
// timeout, how they are cut must not change the keys decoded. With any gaps
// at all the decoder must not crash, and its pending state and wait time must
// agree with each other.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/key_decoder.h"

namespace {

using pc::Event;
using pc::KeyDecoder;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

struct Chunk {
  std::string bytes;
  KeyDecoder::Millis gap = 0;  // since the chunk before
};

// Feeds the chunks and lets whatever is still pending run out at the end.
std::vector<Event> Decode(const std::vector<Chunk>& chunks) {
  KeyDecoder decoder;
  std::vector<Event> events;
  KeyDecoder::Millis now = 1000;
  for (const Chunk& chunk : chunks) {
    now += chunk.gap;
    const int wait = decoder.waitMs(now);
    Require(wait == -1 ? !decoder.pending()
                       : decoder.pending() && wait >= 0 && wait <= KeyDecoder::EscTimeout);
    // A reader that waited as long as it was told calls expire() first.
    if (wait == 0) {
      for (const Event& e : decoder.expire(now)) events.push_back(e);
      Require(!decoder.pending());
    }
    for (const Event& e : decoder.feed(chunk.bytes, now)) events.push_back(e);
  }
  now += KeyDecoder::EscTimeout;
  for (const Event& e : decoder.expire(now)) events.push_back(e);
  Require(!decoder.pending() && decoder.waitMs(now) == -1);
  return events;
}

void CheckEvents(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (e.isMouse())
      Require(e.mouse.row >= 0 && e.mouse.col >= 0 && e.mouse.button >= 0 && e.mouse.button <= 2);
    else
      Require(e.key != 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Control values are taken from the end, the bytes from the front, so the
  // bytes stay readable in a corpus file.
  std::vector<Chunk> burst;   // pieces of one burst, each within the timeout
  std::vector<Chunk> spread;  // the same pieces with any gaps
  std::string whole;
  while (input.remaining_bytes() > 0) {
    const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    const auto shortGap = input.ConsumeIntegralInRange<KeyDecoder::Millis>(0, KeyDecoder::EscTimeout - 1);
    const auto anyGap = input.ConsumeIntegralInRange<KeyDecoder::Millis>(0, 3 * KeyDecoder::EscTimeout);
    std::string bytes = input.ConsumeBytesAsString(length);
    whole += bytes;
    // The timeout counts from the last bytes read, so an empty read adds no
    // piece to the burst.
    if (!bytes.empty()) burst.push_back({bytes, shortGap});
    spread.push_back({std::move(bytes), anyGap});
  }

  const std::vector<Event> reference = Decode({{whole, 0}});
  CheckEvents(reference);
  Require(Decode(burst) == reference);
  // One byte per read, all at the same moment, is the hardest cut of all.
  std::vector<Chunk> bytewise;
  for (char c : whole) bytewise.push_back({std::string(1, c), 0});
  Require(Decode(bytewise) == reference);
  CheckEvents(Decode(spread));
  return 0;
}
