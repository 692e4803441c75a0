// The relations the worksheet's cells are compared by: a cell's text as the
// grids hold it, not the number it stands for.
#pragma once

#include <string_view>

namespace classic_sheet {

inline bool IsEmpty(std::string_view text) { return text.empty(); }
inline bool TextEquals(std::string_view a, std::string_view b) { return a == b; }

// Byte-wise order with bytes taken as 0..255; a longer text wins over its own
// prefix. "9" is greater than "10", "-3" is smaller than "0".
bool GreaterInTextOrder(std::string_view a, std::string_view b);

}  // namespace classic_sheet
