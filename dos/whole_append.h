#pragma once
// Appending whole records so that a failure or a kill at any moment leaves
// the old file or the old file followed by every new record, and no other
// file anywhere.
//
// Before the records go in, a short mark is written behind the place where
// they will end: it names the old length, and it makes the file length
// something no file of whole records has. The mark is one write that stays
// inside one page, which the kernel performs whole. Then the records fill the
// gap, and cutting the file to its new length removes the mark in one step.
// Whoever opens the file next under the writer lock and finds a mark cuts the
// file back to the old length it names.
#include <cstdint>
#include <optional>
#include <string_view>

namespace dos {

// Bytes of the mark; records must be more than twice as long, so that a mark
// with its padding can never make the file length look whole.
constexpr int AppendMarkLength = 24;

// Appends `records` (whole records of `recordLength` bytes) at the end of the
// file. Returns 0, or the errno of the failure, in which case the file is
// back at its old length. Call while holding the writer lock.
int AppendWhole(int fd, std::string_view records, int recordLength);

// The old length named by the mark of an append that never finished, or
// nothing when the file ends in no such mark. For readers: the file's records
// are the bytes before that length.
std::optional<std::int64_t> UnfinishedAppendStart(int fd, int recordLength);

// Cuts the file back to where an unfinished append began. Returns whether it
// did. Call while holding the writer lock.
bool UndoUnfinishedAppend(int fd, int recordLength);

}  // namespace dos
