// What an edit changed in a table's conditions, and nothing more: the routes
// whose forbidden mark or limits differ, each with its values before and
// after; the goal, the decimals and the added line's tariffs when they
// differ. An undo step keeps this instead of two copies of conditions that
// at 1000 x 1000 weigh 9 MB each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "problem/conditions.h"

namespace document {

class ConditionsChange {
public:
    static ConditionsChange Between(const problem::Conditions& before, const problem::Conditions& after);

    bool Empty() const;
    // The conditions after the change made of those before it (Redo), or
    // back (Undo). The lists of the routes are as long as they were.
    void Redo(problem::Conditions& conditions) const { Apply(conditions, true); }
    void Undo(problem::Conditions& conditions) const { Apply(conditions, false); }
    // What the change holds in memory.
    std::size_t Bytes() const;

private:
    struct RouteState {
        std::uint8_t forbidden = 0;
        std::int32_t minimum = 0;
        std::int32_t capacity = problem::kNoCapacity;
        bool operator==(const RouteState&) const = default;
    };
    struct Route {
        std::size_t index = 0;
        RouteState before;
        RouteState after;
    };
    // Which of the lists of the routes hold values (an empty list is none).
    struct Lists {
        bool forbidden = false;
        bool minimum = false;
        bool capacity = false;
        bool operator==(const Lists&) const = default;
    };
    // A scalar or a line's tariffs, kept only when it changed.
    template <typename T>
    struct Pair {
        T before;
        T after;
    };

    void Apply(problem::Conditions& conditions, bool redo) const;
    static RouteState StateOf(const problem::Conditions& conditions, std::size_t route);
    static Lists ListsOf(const problem::Conditions& conditions);

    std::size_t routes_ = 0;  // the length of a list of the routes
    Lists listsBefore_;
    Lists listsAfter_;
    std::vector<Route> changed_;
    std::optional<Pair<bool>> maximise_;
    std::optional<Pair<int>> decimals_;
    std::optional<Pair<std::vector<std::int32_t>>> storage_;
    std::optional<Pair<std::vector<std::int32_t>>> shortage_;
};

}  // namespace document
