// How far the numbers of a solved problem may move before its optimal plan
// stops being optimal, and what one more unit at a supplier or a consumer is
// worth: the sensitivity report of an optimal plan, in numbers.
//
// The plan X stays optimal for other tariffs exactly while some potentials u,
// v have u(i) + v(j) = c(i, j) on every cell X ships through and
// u(i) + v(j) <= c(i, j) on every other allowed cell (the complementary
// slackness of the transportation problem and its dual). Those are
// difference constraints between u(i) and -v(j), so the greatest and least
// u(i) + v(j) they allow are shortest paths in their graph, worked out
// exactly on whole numbers. Hence, with the other tariffs fixed:
//   - a cell X does not ship through (a free cell, or a zero of a degenerate
//     plan) keeps X optimal from the least u(i) + v(j) the constraints allow
//     up, with no upper bound. Where X is not degenerate the potentials are
//     unique and that is the u(i) + v(j) of the plan's potentials;
//   - a cell X ships through keeps X optimal between the least and the
//     greatest u(i) + v(j) the constraints of the other cells allow. Where X
//     is not degenerate, these are the tariff plus or minus the least
//     estimate among the free cells whose cycles pass through the cell.
// For a degenerate X the range is the one over which this plan (its amounts)
// stays optimal: it can be wider than the range of one basis of it, over
// which that basis's potentials stay those of an optimum.
//
// One more unit: the change of the optimum is the greatest value of the
// change of the right-hand sides weighted by the potentials, over all
// potentials for which X is optimal (the optimum is piecewise linear in the
// amounts, with its breaks at whole numbers, so this holds for a whole
// unit). An open problem takes the unit's counterpart from its added line:
// one more unit at a supplier of a problem with surplus goes to the added
// consumer, one more unit of demand there comes out of the surplus. A closed
// problem has no such line: a unit more at supplier i needs a unit more at
// some consumer j, and the change is given for each pair.
//
// Conditions. A maximum is handled as the minimum of -profit and answered
// in profits: a range is of the profit, a change is of the total profit.
// Decimal tariffs are whole numbers of 10^-decimals as everywhere. Storage
// and shortage tariffs are the added line's tariffs. A forbidden route has
// no range (nothing may ship along it whatever its tariff). Fixed minimums
// and capacities change the optimality conditions themselves (a route at its
// capacity may have u + v above its tariff): the report is then not given.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problem/problem.h"
#include "solver/solution.h"

namespace solver {

// What is given, or why it is not.
enum class SensitivityStatus {
    Given,
    BoundedRoutes,  // fixed minimums or capacities: not given
    TooLarge,       // more than kSensitivityLimit rows or columns as entered
    NotOptimal,     // the solution is not an optimum of the problem (a wrong call)
};

// Rows and columns as entered up to which the report is worked out: each
// range costs a shortest-path search over the table.
inline constexpr int kSensitivityLimit = 200;

// A tariff's range in the problem's terms (a profit's for a maximum),
// nullopt for no bound on that side.
struct TariffRange {
    bool defined = true;  // false for a forbidden route
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> high;
    bool operator==(const TariffRange&) const = default;
};

struct Sensitivity {
    SensitivityStatus status = SensitivityStatus::Given;
    int rows = 0;  // as entered
    int cols = 0;
    Balancing balancing = Balancing::Balanced;
    bool maximise = false;
    int decimals = 0;
    bool degenerate = false;  // the plan ships through fewer than rows + cols - 1 cells (after balancing)
    std::vector<TariffRange> costs;  // rows x cols as entered, row after row

    // The potentials of the solution (the account's: u(0) = 0), and for an
    // open problem the same shifted so that the added line's potential is 0:
    // then, where the plan is not degenerate, u(i) and v(j) are the changes
    // below. In the problem's terms.
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;

    // The change of the optimal total (cost or profit) for one more unit:
    // an open problem: at each supplier (rows) and each consumer (cols), the
    // added line taking the difference; a closed problem: at a supplier and a
    // consumer together (pairs, rows x cols). nullopt where no plan takes the
    // unit (forbidden routes cut it off).
    std::vector<std::optional<std::int64_t>> supplierChange;
    std::vector<std::optional<std::int64_t>> consumerChange;
    std::vector<std::optional<std::int64_t>> pairChange;
};

// The report of a solution the solver found for the problem.
Sensitivity SensitivityOf(const problem::Problem& problem, const Solution& solution);

}  // namespace solver
