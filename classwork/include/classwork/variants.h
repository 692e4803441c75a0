// Variants of a transportation problem for a class: N different problems of
// one size with the properties a teacher asks for, each checked by solving
// it, and the same seed giving the same problems on every machine.
//
//   classwork::VariantRequest request;
//   request.count = 30; request.rows = 3; request.cols = 4; request.seed = 7;
//   const classwork::VariantsOutcome made = classwork::MakeVariants(request);
//   if (!made.refusal.empty()) tell(made.refusal); else use(made.variants);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solver/solution.h"
#include "solver/solve_options.h"

namespace classwork {

struct Range {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool Holds(std::int64_t value) const { return value >= low && value <= high; }
    bool operator==(const Range&) const = default;
};

inline constexpr int kMaxVariants = 999;
inline constexpr int kMinSide = 2;
inline constexpr int kMaxSide = 30;  // the account shows tables up to this size
// Candidates tried for one variant before the request is refused: a 3 x 4
// problem is solved in microseconds, and requests that can be met are met
// within a few hundred tries.
inline constexpr int kTriesPerVariant = 20000;

struct VariantRequest {
    int count = 1;
    int rows = 3;
    int cols = 4;
    std::uint64_t seed = 1;
    bool open = false;        // supply differs from demand, either way
    bool degenerate = false;  // the minimum-element first plan is degenerate
    std::optional<Range> iterations;  // passes of the method of potentials (the textbook's rule)
    bool unique = false;      // one optimal plan
    Range costs{1, 20};
    Range amounts{10, 100};
    int forbidden = 0;        // forbidden routes in each variant
    bool maximise = false;    // the tariffs are profits
};

// The method the variants are posed for: the textbook's, by hand.
solver::SolveOptions TextbookMethod();

// What solving a problem by the textbook's method shows of it.
struct Traits {
    bool solvable = false;
    bool open = false;
    bool degenerate = false;  // the first plan has fewer occupied cells than rows + cols - 1
    int iterations = 0;
    bool unique = false;      // every free cell's estimate is away from 0, on the side of an optimum
    solver::Solution solution;
};
Traits TraitsOf(const problem::Problem& problem);

// Whether the traits are what the request asks.
bool Meets(const Traits& traits, const VariantRequest& request);

struct Variant {
    int number = 0;  // from 1
    problem::Problem problem;
    Traits traits;
};

// What a refusal is about, for a form that words it in terms of its own
// fields rather than the command line's options.
enum class Refusal {
    None,
    OutOfBounds,  // a count, size, range or number of forbidden routes the request may not have
    NoBalance,    // a closed problem asked of amounts whose sums cannot be equal
    NotFound,     // no variant with the properties asked within kTriesPerVariant candidates
};

struct VariantsOutcome {
    std::vector<Variant> variants;
    std::string refusal;  // in Russian, when the request cannot be met
    Refusal reason = Refusal::None;
    int missing = 0;      // the variant not found
    bool stopped = false; // the watch asked to stop
};

// The request's own mistakes (a range the wrong way round, a size out of
// bounds), in Russian; empty when it can be tried.
std::string RequestMistake(const VariantRequest& request);

// Told before each candidate of the variant sought (from 1) is tried
// (attempt from 0); answers false to stop.
using VariantsWatch = std::function<bool(int number, int attempt)>;

VariantsOutcome MakeVariants(const VariantRequest& request, const VariantsWatch& watch = {});

// "variant-07.txt": numbered with at least two digits, more for more variants.
std::string VariantFileName(int number, int count);

}  // namespace classwork
