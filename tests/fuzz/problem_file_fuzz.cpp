// libFuzzer target for the problem readers: any bytes are refused or read
// into a problem within the limits, its conditions included, that both
// writers give back unchanged.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "problem/problem_file.h"

namespace {

// Aborts instead of returning, so libFuzzer records the input as a crash whenever any rule below
// is broken.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Writes the problem with the given writer, reads that text back under the same 8 by 8 limits, and
// requires both a successful read and a problem equal to the original, so a writer that drops or
// alters any field, conditions included, ends the run.
void CheckReadsBack(const problem::Problem& problem, void (*write)(const problem::Problem&, std::ostream&)) {
    std::stringstream text;
    write(problem, text);
    problem::Problem again;
    Check(problem::ReadProblem(text, again, problem::ProblemLimits{8, 8}).ok());
    Check(again == problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const problem::ProblemLimits limits{8, 8};
    std::istringstream in(text);
    problem::Problem problem;
    const problem::ReadStatus status = problem::ReadProblem(in, problem, limits);
    // A status must be ok exactly when its message is empty; a refusal with no text, or a success
    // carrying text, aborts.
    Check(status.ok() == status.ToString().empty());
    if (status.ok()) {
        Check(problem.rows >= 1 && problem.rows <= 8 && problem.cols >= 1 && problem.cols <= 8);
        Check(problem.cost.size() == static_cast<std::size_t>(problem.rows * problem.cols));
        Check(problem.supply.size() == static_cast<std::size_t>(problem.rows));
        Check(problem.demand.size() == static_cast<std::size_t>(problem.cols));
        const problem::Conditions& conditions = problem.conditions;
        // Each per-cell condition is either absent or has one entry for every cost cell.
        for (const std::size_t size : {conditions.forbidden.size(), conditions.minimum.size(), conditions.capacity.size()})
            Check(size == 0 || size == problem.cost.size());
        Check(conditions.storage.empty() || conditions.storage.size() == problem.supply.size());
        Check(conditions.shortage.empty() || conditions.shortage.size() == problem.demand.size());
        CheckReadsBack(problem, problem::WriteProblem);
        CheckReadsBack(problem, problem::WriteProblemTable);
    }
    // The same bytes go to both block parsers whether or not ReadProblem accepted them; only a
    // block a parser accepts has its sizes checked.
    problem::IntBlock block;
    if (problem::ParseIntBlock(text, block, limits).ok())
        Check(block.values.size() == static_cast<std::size_t>(block.rows * block.cols));
    problem::TariffBlock tariffs;
    if (problem::ParseTariffBlock(text, tariffs, limits).ok()) {
        Check(tariffs.values.size() == static_cast<std::size_t>(tariffs.rows * tariffs.cols));
        Check(tariffs.forbidden.empty() || tariffs.forbidden.size() == tariffs.values.size());
        Check(tariffs.decimals >= 0 && tariffs.decimals <= problem::kMaxDecimals);
    }
    problem::TariffBlock loose;
    // In the loose shape, cell positions, when given, come one per value.
    if (problem::ParseTariffBlock(text, loose, limits, problem::BlockShape::Loose).ok()) {
        Check(loose.values.size() == static_cast<std::size_t>(loose.rows * loose.cols));
        Check(loose.cells.empty() || loose.cells.size() == loose.values.size());
        Check(loose.forbidden.empty() || loose.forbidden.size() == loose.values.size());
    }
    return 0;
}
