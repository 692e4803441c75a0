// The bounds a problem with conditions puts on its routes, seen by the one
// method of potentials: a forbidden route carries nothing (its tariff has an
// M part, which no plan within the bounds ever pays), a capped route at most
// its capacity. Each list is empty when no route has that bound, so a plain
// problem carries two empty views and nothing else.
//
// With forbiddenAtM a forbidden route is instead a route of tariff 1·M + 0
// and no capacity, as the textbook's M-method has it: the tree may hold one
// where nothing else links its parts, and a plan ships along one only where
// no plan keeps off them (potentials_method.h). Without it a forbidden route
// is simply closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace solver {

struct RouteBounds {
    static constexpr std::int64_t kUncapped = -1;

    std::span<const std::uint8_t> forbidden;  // per cell, 1 for a forbidden route
    std::span<const std::int32_t> capacity;   // per cell, kUncapped for none
    bool forbiddenAtM = false;

    bool Any() const { return !forbidden.empty() || !capacity.empty(); }
    bool Forbidden(std::size_t cell) const { return !forbidden.empty() && forbidden[cell] != 0; }
    // The most the route may carry: 0 for a forbidden route, kUncapped for no limit.
    std::int64_t Limit(std::size_t cell) const {
        if (Forbidden(cell)) return 0;
        return capacity.empty() ? kUncapped : capacity[cell];
    }
    // The same, a forbidden route read as a route at M, which carries any amount.
    std::int64_t LimitAtM(std::size_t cell) const {
        if (forbiddenAtM && Forbidden(cell)) return kUncapped;
        return Limit(cell);
    }
};

}  // namespace solver
