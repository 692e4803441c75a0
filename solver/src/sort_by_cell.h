// The plan's cells in row-major order: the cells of a plan are distinct, so
// sorting them by cell number has one answer, whichever sort finds it. A
// plan of a skinny table holds some ten thousand cells and is sorted twice a
// solve (the tree built from the first plan, the solution's list): there
// the comparison sort was some five per cent of the whole process
// (10 x 10000, perf), where a radix sort of eleven bits a pass reads the
// cells two or three times. Below kRadixFrom cells, where the 2048 counts
// of a pass outnumber the cells, the comparison sort is kept: such a sort
// is some tens of microseconds either way (not measured closer).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace solver {

template <typename Item, typename CellOf>
void SortByCell(std::vector<Item>& items, CellOf cellOf) {
    constexpr std::size_t kRadixFrom = 1024;
    constexpr int kDigitBits = 11;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    if (items.size() < kRadixFrom) {
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return cellOf(a) < cellOf(b); });
        return;
    }
    std::uint64_t greatest = 0;
    for (const Item& item : items) greatest = std::max<std::uint64_t>(greatest, cellOf(item));
    std::vector<Item> scattered(items.size());
    // Low digits first; each pass keeps the order of the one before among
    // equal digits.
    const auto bits = static_cast<int>(std::bit_width(greatest));
    for (int shift = 0; shift < bits; shift += kDigitBits) {
        auto digit = [&](const Item& item) {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(cellOf(item)) >> shift) & (kDigits - 1));
        };
        std::array<std::size_t, kDigits + 1> start{};
        for (const Item& item : items) ++start[digit(item) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const Item& item : items) scattered[start[digit(item)]++] = item;
        items.swap(scattered);
    }
}

}  // namespace solver
