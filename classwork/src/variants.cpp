/*
 * Generates a set of distinct transport problems that meet a request and classifies each one by
 * solving it. MakeVariants first refuses any request that MistakeOf finds out of bounds or
 * impossible to balance. For each variant number it then draws candidates from one seeded
 * RepeatableRandom, skips any whose text repeats an earlier variant, and solves the rest with
 * TextbookMethod through TraitsOf. It keeps the first candidate that Meets the request. A variant
 * not found within kTriesPerVariant attempts, or a watch that returns false, empties the whole
 * set.
 */
#include "classwork/variants.h"

#include <numeric>
#include <set>
#include <sstream>

#include "problem/problem_file.h"
#include "random_problem.h"
#include "solver/solve.h"
#include "solver/solve_record.h"
#include "texts/classwork.h"
#include "texts/format.h"

namespace classwork {

namespace {

std::int64_t Sum(const std::vector<std::int32_t>& amounts) {
    // Sums in 64 bits, so many large 32-bit amounts cannot overflow the total.
    return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0});
}

// The optimum is the only one when no free cell could enter at no change of
// the total: every estimate of a free route is strictly on the optimum's side
// (below 0 for costs, above for profits). A forbidden route never enters. An
// optimum whose potentials need M is not counted as unique: its estimates
// are not plain numbers to compare.
bool EveryEstimateAwayFromZero(const solver::SolveRecord& record, const solver::Solution& solution) {
    // Potentials with M parts show as a non-empty uM or vM.
    if (!solution.uM.empty() || !solution.vM.empty()) return false;
    const std::vector<std::uint8_t>& forbidden = record.conditions.forbidden;
    for (int row = 0; row < solution.rows; ++row)
        for (int col = 0; col < solution.cols; ++col) {
            const std::size_t cell = solution.Shape().Index(row, col);
            // Occupied cells are basic and forbidden ones never enter; an empty forbidden vector
            // means no route is forbidden.
            if (solution.Occupied(row, col) || (!forbidden.empty() && forbidden[cell] != 0)) continue;
            // For costs, u 3, v 2 and cost 7 give an estimate of -2, so the cell stays out; with
            // cost 5 it would be 0, which means another plan of the same total exists.
            const std::int64_t estimate = solution.u[static_cast<std::size_t>(row)] +
                                          solution.v[static_cast<std::size_t>(col)] - record.cost[cell];
            // For profits the side flips: an estimate of 0 or below fails uniqueness, and only
            // strictly positive estimates pass.
            if (solution.maximise ? estimate <= 0 : estimate >= 0) return false;
        }
    return true;
}

std::string ProblemText(const problem::Problem& problem) {
    std::ostringstream text;
    problem::WriteProblem(problem, text);
    // The same writer as the variant files, so equal texts mean problems that would be written
    // identically; MakeVariants uses the text to detect repeats.
    return text.str();
}

std::string RangeText(const Range& range) { return std::to_string(range.low) + ".." + std::to_string(range.high); }

}  // namespace

// One fixed method: the largest estimate enters and the first plan is built by minimum element, so
// TraitsOf and the key's account count the same iterations.
solver::SolveOptions TextbookMethod() {
    solver::SolveOptions options;
    options.entering = solver::EnteringRule::LargestEstimate;
    options.firstPlan = solver::FirstPlanMethod::MinimumElement;
    return options;
}

Traits TraitsOf(const problem::Problem& problem) {
    Traits traits;
    solver::SolveRecord record;
    solver::SolveOutcome outcome = solver::Solve(problem, TextbookMethod(), &record);
    traits.solvable = outcome.status == solver::SolveStatus::Solved;
    // An unsolved problem keeps every other trait at its default.
    if (!traits.solvable) return traits;
    // Open when the totals differ: supplies 30 and 20 against demands 25 and 20 give 50 against
    // 45.
    traits.open = Sum(problem.supply) != Sum(problem.demand);
    // Degenerate when the first plan occupies fewer cells than the basis needs.
    traits.degenerate = record.occupiedInFirstPlan < record.basisSize;
    traits.iterations = outcome.solution.pivots;
    traits.unique = EveryEstimateAwayFromZero(record, outcome.solution);
    traits.solution = std::move(outcome.solution);
    return traits;
}

bool Meets(const Traits& traits, const VariantRequest& request) {
    // Openness must match exactly; degeneracy and uniqueness are only required when asked, so a
    // degenerate problem also passes a request that does not ask for one.
    if (!traits.solvable || traits.open != request.open) return false;
    if (request.degenerate && !traits.degenerate) return false;
    if (request.iterations && !request.iterations->Holds(traits.iterations)) return false;
    return !request.unique || traits.unique;
}

namespace {

struct Mistake {
    Refusal reason = Refusal::None;
    std::string text;
};

Mistake MistakeOf(const VariantRequest& request) {
    const auto outOfBounds = [](std::string text) { return Mistake{Refusal::OutOfBounds, std::move(text)}; };
    if (request.count < 1 || request.count > kMaxVariants)
        return outOfBounds(texts::Format(texts::kVariantsBadCount, {std::to_string(request.count)}));
    if (request.rows < kMinSide || request.rows > kMaxSide || request.cols < kMinSide || request.cols > kMaxSide)
        return outOfBounds(texts::Format(texts::kVariantsBadSize, {std::to_string(request.rows) + "x" + std::to_string(request.cols)}));
    if (request.costs.low < 0 || request.costs.low > request.costs.high || request.costs.high > 1000000)
        return outOfBounds(texts::Format(texts::kVariantsBadRange, {"--costs", RangeText(request.costs)}));
    if (request.amounts.low > request.amounts.high || request.amounts.high > 1000000)
        return outOfBounds(texts::Format(texts::kVariantsBadRange, {"--amounts", RangeText(request.amounts)}));
    // Order and top are checked first; a lower bound below 1 gets its own message.
    if (request.amounts.low < 1) return outOfBounds(texts::kVariantsAmountsFromOne);
    if (request.iterations && (request.iterations->low < 0 || request.iterations->low > request.iterations->high))
        return outOfBounds(texts::Format(texts::kVariantsBadRange, {"--iterations", RangeText(*request.iterations)}));
    // The cap on forbidden routes grows with both sides: a 3x4 table allows at most 2 * 3 = 6.
    const int mostForbidden = (request.rows - 1) * (request.cols - 1);
    if (request.forbidden < 0 || request.forbidden > mostForbidden)
        return outOfBounds(texts::Format(texts::kVariantsTooManyForbidden,
                                         {std::to_string(request.forbidden), std::to_string(request.rows),
                                          std::to_string(request.cols), std::to_string(mostForbidden)}));
    // Amounts are drawn in multiples of the step, so the bounds are counted in steps, low rounded
    // up and high down. With 12..47 and step 5, low is (12 + 4) / 5 = 3 and high is 47 / 5 = 9.
    const std::int64_t step = AmountStep(request);
    const std::int64_t low = (request.amounts.low + step - 1) / step;
    const std::int64_t high = request.amounts.high / step;
    // A closed problem needs equal totals, so the longer side's smallest total must not exceed the
    // shorter side's largest. With 4 rows, 3 columns and steps 3..9: 4 * 3 = 12 <= 3 * 9 = 27,
    // which passes.
    if (!request.open && std::max(request.rows, request.cols) * low > std::min(request.rows, request.cols) * high)
        return {Refusal::NoBalance,
                texts::Format(texts::kVariantsNoBalance, {std::to_string(request.amounts.low), std::to_string(request.amounts.high),
                                                          std::to_string(request.rows), std::to_string(request.cols)})};
    // A default Mistake has reason None and empty text.
    return {};
}

}  // namespace

// Only the message text is returned, empty when the request is acceptable.
std::string RequestMistake(const VariantRequest& request) { return MistakeOf(request).text; }

VariantsOutcome MakeVariants(const VariantRequest& request, const VariantsWatch& watch) {
    VariantsOutcome made;
    if (Mistake mistake = MistakeOf(request); mistake.reason != Refusal::None) {
        made.reason = mistake.reason;
        made.refusal = std::move(mistake.text);
        return made;
    }
    RepeatableRandom random(request.seed);
    // Only accepted candidates are recorded here, so a rejected text may be drawn again later.
    std::set<std::string> posed;  // the texts of the variants so far: no two alike
    for (int number = 1; number <= request.count; ++number) {
        bool found = false;
        for (int attempt = 0; attempt < kTriesPerVariant && !found; ++attempt) {
            // The watch is asked before every attempt with the variant number and attempt index;
            // false stops the run with an empty set and stopped set. An empty watch never stops
            // it.
            if (watch && !watch(number, attempt)) {
                made.variants.clear();
                made.stopped = true;
                return made;
            }
            problem::Problem candidate = RandomProblem(request, random);
            std::string text = ProblemText(candidate);
            // A repeat still uses up one of the tries but is not solved.
            if (posed.contains(text)) continue;
            Traits traits = TraitsOf(candidate);
            if (!Meets(traits, request)) continue;
            posed.insert(std::move(text));
            made.variants.push_back({number, std::move(candidate), std::move(traits)});
            found = true;
        }
        if (!found) {
            made.variants.clear();
            made.reason = Refusal::NotFound;
            // missing names the variant that failed; the variants found before it are discarded
            // too.
            made.missing = number;
            made.refusal = texts::Format(texts::kVariantsImpossible, {std::to_string(number), std::to_string(kTriesPerVariant)});
            return made;
        }
    }
    return made;
}

std::string VariantFileName(int number, int count) {
    // The width is at least 2, or else the number of digits in count: count 150 gives width 3 and
    // variant-007.txt, count 5 gives variant-05.txt.
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    std::string digits = std::to_string(number);
    // min keeps the pad length from going negative when the number has more digits than the width;
    // such a number is left unpadded.
    digits.insert(0, width - std::min(width, digits.size()), '0');
    return "variant-" + digits + ".txt";
}

}  // namespace classwork
