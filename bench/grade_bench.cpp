// Grading a class: 30 students' plans of 30 variants of 3 x 4, judged as
// transport-solve --grade judges them, from the folders on disk to the lines
// printed. Half the plans are optimal, half are the north-west corner's first
// plan (most not optimal, so the check also finds the entering cell).
//
//   build/bench/grade_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classwork/variants.h"
#include "problem/problem_file.h"
#include "solver/first_plans.h"
#include "transport_cli.h"

namespace {

// The number of variants made and of student answer files written, one per variant number.
constexpr int kClass = 30;

// A plan table as a student writes it: amounts, "-" for a free cell.
void WritePlan(const std::filesystem::path& path, int rows, int cols, const std::vector<std::int64_t>& amount,
               const std::vector<bool>& occupied) {
    // Cells are row-major (row * cols + col); the first value of a row has no leading space, so a
    // row reads like "20 - - 10".
    std::ofstream file(path);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const std::size_t cell = static_cast<std::size_t>(row * cols + col);
            file << (col == 0 ? "" : " ") << (occupied[cell] ? std::to_string(amount[cell]) : "-");
        }
        file << '\n';
    }
}

// Makes kClass variants from seed 30, writes each problem into variants/ under its VariantFileName
// and one answer into answers/student-N.txt, so both folders hold matching sets.
void WriteClass(const std::filesystem::path& folder) {
    classwork::VariantRequest request;
    request.count = kClass;
    request.seed = 30;
    const classwork::VariantsOutcome made = classwork::MakeVariants(request);
    std::filesystem::create_directories(folder / "variants");
    std::filesystem::create_directories(folder / "answers");
    for (const classwork::Variant& variant : made.variants) {
        std::ofstream problemFile(folder / "variants" / classwork::VariantFileName(variant.number, kClass));
        problem::WriteProblem(variant.problem, problemFile);
        const problem::Problem& problem = variant.problem;
        const std::size_t cells = static_cast<std::size_t>(problem.rows * problem.cols);
        std::vector<std::int64_t> amount(cells, 0);
        std::vector<bool> occupied(cells, false);
        // Even-numbered students hand in the variant's solution; its plan cells already carry the
        // flat cell index.
        if (variant.number % 2 == 0) {
            const solver::Solution& solution = variant.traits.solution;
            for (const solver::PlanCell& cell : solution.plan) {
                amount[cell.cell] = cell.amount;
                occupied[cell.cell] = true;
            }
        } else {
            // Odd-numbered students hand in the north-west corner plan built on the variant's own
            // supplies and demands; its steps name a row and column, turned into the flat index
            // through the table's shape.
            const std::vector<std::int64_t> supply(problem.supply.begin(), problem.supply.end());
            const std::vector<std::int64_t> demand(problem.demand.begin(), problem.demand.end());
            const solver::BalancedTable table{{problem.rows, problem.cols}, problem.cost, supply, demand};
            for (const solver::FirstPlanStep& step : solver::NorthWestCornerPlan(table)) {
                amount[table.shape.Index(step.cell)] = step.amount;
                occupied[table.shape.Index(step.cell)] = true;
            }
        }
        WritePlan(folder / "answers" / ("student-" + std::to_string(variant.number) + ".txt"), problem.rows, problem.cols,
                  amount, occupied);
    }
}

void GradeClass(benchmark::State& state) {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable string
    // rather than a temporary.
    std::string pattern = (std::filesystem::temp_directory_path() / "grade-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    // The class is written once, outside the timed loop, so only grading is measured.
    WriteClass(folder);
    const std::vector<std::string> args = {"--grade", (folder / "answers").string(), (folder / "variants").string()};
    std::size_t lines = 0;
    // Each pass runs the whole command line with fresh streams, reading the folders from disk
    // again.
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunTransportSolve(args, in, out, err) != 0) state.SkipWithError(err.str().c_str());
        const std::string printed = out.str();
        // The answers counter is the number of printed lines from the last pass.
        lines = static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n'));
    }
    state.counters["answers"] = static_cast<double>(lines);
    // The temporary folder is removed only after all timing is done.
    std::filesystem::remove_all(folder);
}
BENCHMARK(GradeClass)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main for the benchmark registered above.
BENCHMARK_MAIN();
