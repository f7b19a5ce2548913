#pragma once
// One pass over a run of records, many of them per read: the search goes
// through the whole file and the list through the whole range, and a read
// per record would cost more than all the rest of the work.
#include <functional>
#include <string_view>

#include "dos/files.h"

namespace trainer {

// Calls visit(n, foreignWord, translation) for n = first to last in order.
// The fields have their full widths, as ReadRecord delivers them (NUL beyond
// the end of the file); they are valid only during the call.
using RecordVisitor = std::function<void(int n, std::string_view foreignWord, std::string_view translation)>;
void ForEachRecord(const dos::RecordFile& file, int first, int last, const RecordVisitor& visit);

}  // namespace trainer
