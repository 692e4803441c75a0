/*
 * Ranks two texts by their bytes read as unsigned values, the first differing byte deciding.
 */
#include "classic_sheet/cell_text.h"

#include <algorithm>

namespace classic_sheet {

bool GreaterInTextOrder(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x > y;
    }
    // Common part equal: the longer text is greater, and equal texts give false.
    return a.size() > b.size();
}

}  // namespace classic_sheet
