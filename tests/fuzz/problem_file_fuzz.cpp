// libFuzzer target for the problem readers: any bytes are refused or read
// into a problem within the limits that both writers give back unchanged.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "worksheet/problem_file.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckReadsBack(const worksheet::Problem& problem, void (*write)(const worksheet::Problem&, std::ostream&)) {
    std::stringstream text;
    write(problem, text);
    worksheet::Problem again;
    Check(worksheet::ReadProblem(text, again, worksheet::ProblemLimits{8, 8}).ok());
    Check(again == problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const worksheet::ProblemLimits limits{8, 8};
    std::istringstream in(text);
    worksheet::Problem problem;
    const worksheet::ReadStatus status = worksheet::ReadProblem(in, problem, limits);
    Check(status.ok() == status.ToString().empty());
    if (status.ok()) {
        Check(problem.rows >= 1 && problem.rows <= 8 && problem.cols >= 1 && problem.cols <= 8);
        Check(problem.cost.size() == static_cast<std::size_t>(problem.rows * problem.cols));
        Check(problem.supply.size() == static_cast<std::size_t>(problem.rows));
        Check(problem.demand.size() == static_cast<std::size_t>(problem.cols));
        CheckReadsBack(problem, worksheet::WriteProblem);
        CheckReadsBack(problem, worksheet::WriteProblemTable);
    }
    worksheet::IntBlock block;
    if (worksheet::ParseIntBlock(text, block, limits).ok())
        Check(block.values.size() == static_cast<std::size_t>(block.rows * block.cols));
    return 0;
}
