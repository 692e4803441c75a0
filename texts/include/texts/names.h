// The names of the table's lines as textbooks write them: suppliers A1, A2, ...
// and consumers B1, B2, ..., counted from 1.
#pragma once

#include <string>

namespace texts {

// Appended rather than added: g++ 12 warns falsely of an overlapping copy in
// the "A" + string of an inlined call.
inline std::string SupplierName(int row) { return std::string("A").append(std::to_string(row + 1)); }
inline std::string ConsumerName(int col) { return std::string("B").append(std::to_string(col + 1)); }

}  // namespace texts
