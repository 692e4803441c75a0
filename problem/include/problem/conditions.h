// What a problem may ask beyond tariffs and amounts, as textbooks pose it:
// profit to be maximised, tariffs with decimals, forbidden routes, the least
// and the most a route must carry, and the tariffs of the line balancing adds.
// A problem with none of these (Plain()) is solved exactly as it always was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace problem {

// Tariffs keep at most this many digits after the decimal separator.
inline constexpr int kMaxDecimals = 6;

// A route without a capacity.
inline constexpr std::int32_t kNoCapacity = -1;

struct Conditions {
    // The tariffs are profits per unit, and the plan of the greatest total is
    // wanted. The storage and shortage tariffs stay costs: they count against
    // the profit.
    bool maximise = false;

    // Every tariff (the table's, storage and shortage) is held as a whole
    // number of 10^-decimals: with decimals = 1, 45 is "4,5". Amounts are
    // always whole.
    int decimals = 0;

    // Each of these is empty when no cell has it, else rows x cols, row after
    // row as the problem's costs.
    std::vector<std::uint8_t> forbidden;  // 1: no shipment may go by this route (its cost is ignored)
    std::vector<std::int32_t> minimum;    // the least amount the route carries, 0 for none
    std::vector<std::int32_t> capacity;   // the most the route carries, kNoCapacity for none

    // Tariffs of the line balancing adds, empty for zeros. Storage: one per
    // supplier, what keeping a unit of its surplus costs (the added
    // consumer's column). Shortage: one per consumer, the penalty for a unit
    // it does not receive (the added supplier's row).
    std::vector<std::int32_t> storage;
    std::vector<std::int32_t> shortage;

    bool Plain() const {
        return !maximise && decimals == 0 && forbidden.empty() && minimum.empty() && capacity.empty() &&
               storage.empty() && shortage.empty();
    }
    bool Forbidden(std::size_t cell) const { return !forbidden.empty() && forbidden[cell] != 0; }
    std::int32_t Minimum(std::size_t cell) const { return minimum.empty() ? 0 : minimum[cell]; }
    std::int32_t Capacity(std::size_t cell) const { return capacity.empty() ? kNoCapacity : capacity[cell]; }

    bool operator==(const Conditions&) const = default;
};

}  // namespace problem
