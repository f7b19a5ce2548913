#pragma once
// The program file carries a stamp at its very end, put there by the build:
// a mark, the length of everything before the stamp and a CRC-32 of those
// bytes. A file that was changed, cut short or infected no longer matches its
// stamp. The build tool and the trainer share this one definition.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trainer {

constexpr std::string_view StampMark = "LXSTAMP1";
// Mark, 8-byte length and 4-byte checksum, both little-endian.
constexpr std::size_t StampSize = StampMark.size() + 8 + 4;

// Continues a CRC-32 (the common polynomial 0xEDB88320) over more bytes;
// start with 0.
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);

// The stamp for a program image of `length` bytes with checksum `crc`.
std::string MakeStamp(std::uint64_t length, std::uint32_t crc);
// The image with its stamp appended.
std::string StampedImage(std::string_view image);

// Appends the stamp to a host file, replacing a stamp that is already there,
// so stamping twice changes nothing. False, with `error` set, when the file
// cannot be read or written.
bool StampFile(const std::string& hostPath, std::string* error);

// Whether the host file ends in a stamp that matches the bytes before it.
// A missing or unreadable file is not intact.
bool ProgramFileIntact(const std::string& hostPath);

}  // namespace trainer
