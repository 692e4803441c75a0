// Variants for a class: each has what was asked, as the solver finds it and
// as an independent certificate confirms; the answer key is the solver's;
// the same seed gives the same bytes; a request that cannot be met is
// refused in words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "classwork/answer_key.h"
#include "classwork/repeatable_random.h"
#include "classwork/variants.h"
#include "cli_run.h"
#include "plan_certificate.h"
#include "problem/problem_file.h"
#include "solver/first_plans.h"
#include "solver/solve.h"
#include "solver/solve_record.h"
#include "test_folder.h"

namespace {

using classwork::Range;
using classwork::VariantRequest;

// Sums in 64 bits, so adding many 32-bit amounts cannot overflow.
std::int64_t Sum(const std::vector<std::int32_t>& amounts) { return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0}); }

// The minimum-element first plan worked out here from the problem alone:
// an added consumer or supplier at cost 0, cells by increasing cost, of
// equal ones the first row after row; each takes all it can. Degenerate
// when fewer cells ship than rows + cols - 1.
bool FirstPlanIsDegenerate(const problem::Problem& problem) {
    // Working copies of supply and demand. The surplus becomes an added consumer, or the shortage
    // an added supplier. Variant 3, for example, gets a fourth column of 20.
    std::vector<std::int64_t> supply(problem.supply.begin(), problem.supply.end());
    std::vector<std::int64_t> demand(problem.demand.begin(), problem.demand.end());
    const std::int64_t surplus = Sum(problem.supply) - Sum(problem.demand);
    if (surplus > 0) demand.push_back(surplus);
    if (surplus < 0) supply.push_back(-surplus);
    const int rows = static_cast<int>(supply.size());
    const int cols = static_cast<int>(demand.size());
    // Added cells cost 0, so they sort ahead of every positive cost. Under maximise the costs are
    // negated, so the largest profit comes first.
    const auto cost = [&](int row, int col) -> std::int64_t {
        if (row >= problem.rows || col >= problem.cols) return 0;
        return problem.conditions.maximise ? -problem.Cost(row, col) : problem.Cost(row, col);
    };
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) cells.emplace_back(row, col);
    // stable_sort keeps the row-major order of cells of equal cost, which gives the "first row
    // after row" rule.
    std::stable_sort(cells.begin(), cells.end(),
                     [&](auto a, auto b) { return cost(a.first, a.second) < cost(b.first, b.second); });
    int shipping = 0;
    for (const auto& [row, col] : cells) {
        const std::int64_t amount = std::min(supply[static_cast<std::size_t>(row)], demand[static_cast<std::size_t>(col)]);
        // A cell left with nothing to take is not counted, because it ships nothing. Variant 7
        // (costs 1 3 / 4 1, all amounts 10) fills (0,0) and (1,1) with 10 each. That is 2 cells,
        // fewer than 2 + 2 - 1 = 3, so it is degenerate.
        if (amount == 0) continue;
        supply[static_cast<std::size_t>(row)] -= amount;
        demand[static_cast<std::size_t>(col)] -= amount;
        ++shipping;
    }
    return shipping < rows + cols - 1;
}

// The solver's optimum checked by its certificate: the occupied cells a
// spanning tree shipping every amount, u + v = cost on each, and every free
// cell's estimate u + v - cost strictly below 0 (above, for profits) when
// the optimum is said to be unique, never above (below) in any case.
void ExpectCertifiedOptimum(const problem::Problem& problem, const solver::Solution& solution, bool unique) {
    // The solution may have an added row or column beyond the problem. Its cells cost 0, as in
    // FirstPlanIsDegenerate.
    const auto cost = [&](int row, int col) -> std::int64_t {
        return row < problem.rows && col < problem.cols ? problem.Cost(row, col) : 0;
    };
    testing_support::OccupiedCells occupied(solution.rows, solution.cols);
    for (int row = 0; row < solution.rows; ++row)
        for (int col = 0; col < solution.cols; ++col) {
            const std::int64_t estimate =
                solution.u[static_cast<std::size_t>(row)] + solution.v[static_cast<std::size_t>(col)] - cost(row, col);
            if (solution.Occupied(row, col)) {
                // An occupied cell's estimate, amount and cost go to OccupiedCells, which records
                // the tree. Free cells are judged below.
                EXPECT_TRUE(occupied.Add(row, col, solution.Amount(row, col), estimate, cost(row, col)));
                continue;
            }
            // Under maximise the sign is flipped, so one rule (gain ≤ 0, or < 0 when the optimum
            // is unique) serves both kinds.
            const std::int64_t gain = solution.maximise ? -estimate : estimate;
            EXPECT_LE(gain, 0) << "a free cell improves the plan: (" << row << "," << col << ")";
            if (unique) { EXPECT_LT(gain, 0) << "another optimal plan enters at (" << row << "," << col << ")"; }
        }
    // Complete checks the tree against the solution's own supply and demand, which include any
    // added line. The total is then recomputed from the cells.
    EXPECT_TRUE(occupied.Complete(solution.supply, solution.demand));
    EXPECT_EQ(occupied.Total(), solution.total);
}

// A request with a label that SCOPED_TRACE shows when a check fails.
struct Asked {
    const char* what;
    VariantRequest request;
};

// Twelve variants of the given size and seed. Every other property keeps VariantRequest's default.
VariantRequest Request(int rows, int cols, std::uint64_t seed) {
    VariantRequest request;
    request.count = 12;
    request.rows = rows;
    request.cols = cols;
    request.seed = seed;
    return request;
}

std::vector<Asked> Requests() {
    std::vector<Asked> asked;
    asked.push_back({"plain 3 x 4", Request(3, 4, 1)});
    VariantRequest open = Request(4, 3, 2);
    open.open = true;
    asked.push_back({"open", open});
    // Degeneracy is checked twice: by the solver's record, and by FirstPlanIsDegenerate when no
    // routes are forbidden.
    VariantRequest degenerate = Request(3, 4, 3);
    degenerate.degenerate = true;
    asked.push_back({"degenerate", degenerate});
    VariantRequest passes = Request(3, 4, 4);
    passes.iterations = Range{2, 3};
    passes.unique = true;
    asked.push_back({"two or three iterations, one optimum", passes});
    VariantRequest everything = Request(4, 5, 5);
    everything.open = true;
    everything.degenerate = true;
    everything.iterations = Range{1, 4};
    everything.unique = true;
    // Costs of 2..9 and amounts of 20..60, on a 4×5 open problem.
    everything.costs = Range{2, 9};
    everything.amounts = Range{20, 60};
    asked.push_back({"open, degenerate, 1..4 iterations, unique, narrow ranges", everything});
    VariantRequest profits = Request(3, 3, 6);
    profits.maximise = true;
    profits.unique = true;
    asked.push_back({"profits, one optimum", profits});
    VariantRequest forbidden = Request(3, 4, 7);
    forbidden.forbidden = 2;
    forbidden.iterations = Range{1, 3};
    asked.push_back({"two forbidden routes", forbidden});
    return asked;
}

// Every variant made for the request: its size, ranges, openness (both ways
// among open ones), forbidden routes and kind as asked; the solver's
// iterations, degeneracy and uniqueness as asked, degeneracy and the optimum
// also as worked out here; no two variants alike.
void ExpectVariantsAsAsked(const VariantRequest& request) {
    // An empty refusal means every one of the count variants was made.
    const classwork::VariantsOutcome made = classwork::MakeVariants(request);
    ASSERT_EQ(made.refusal, "");
    ASSERT_EQ(made.variants.size(), static_cast<std::size_t>(request.count));
    std::set<std::string> distinct;
    std::set<bool> surplusSides;
    for (const classwork::Variant& variant : made.variants) {
        SCOPED_TRACE(variant.number);
        const problem::Problem& problem = variant.problem;
        ASSERT_EQ(problem.rows, request.rows);
        ASSERT_EQ(problem.cols, request.cols);
        // Forbidden cells are skipped, so their cost need not lie in the cost range.
        for (std::size_t cell = 0; cell < problem.cost.size(); ++cell)
            if (!problem.conditions.Forbidden(cell)) { EXPECT_TRUE(request.costs.Holds(problem.cost[cell])); }
        for (const auto amounts : {&problem.supply, &problem.demand})
            for (const std::int32_t amount : *amounts) EXPECT_TRUE(request.amounts.Holds(amount));
        // A closed request needs equal sums. Among open variants, surplusSides must end up holding
        // both signs: at least one with extra supply and one with extra demand.
        const std::int64_t surplus = Sum(problem.supply) - Sum(problem.demand);
        EXPECT_EQ(surplus != 0, request.open);
        if (surplus != 0) surplusSides.insert(surplus > 0);
        // Exactly as many cells are marked forbidden (1) as were asked for.
        EXPECT_EQ(std::count(problem.conditions.forbidden.begin(), problem.conditions.forbidden.end(), 1), request.forbidden);
        EXPECT_EQ(problem.conditions.maximise, request.maximise);
        std::ostringstream text;
        // Variants count as alike when their written problem text is the same.
        problem::WriteProblem(problem, text);
        distinct.insert(text.str());

        // The solver, by the textbook's method, from scratch.
        solver::SolveRecord record;
        // The variant's recorded solution must equal a fresh solve by the same method, so the
        // answer key cannot drift from the solver.
        const solver::SolveOutcome solved = solver::Solve(problem, classwork::TextbookMethod(), &record);
        ASSERT_EQ(solved.status, solver::SolveStatus::Solved);
        EXPECT_EQ(solved.solution, variant.traits.solution);
        // pivots is the iteration count that the iterations range must hold.
        if (request.iterations) { EXPECT_TRUE(request.iterations->Holds(solved.solution.pivots)) << solved.solution.pivots; }
        // The first plan occupies fewer cells than a basis needs, so zero-amount cells must be
        // added.
        if (request.degenerate) { EXPECT_LT(record.occupiedInFirstPlan, record.basisSize); }
        // And independently of it.
        if (request.degenerate && request.forbidden == 0) { EXPECT_TRUE(FirstPlanIsDegenerate(problem)); }
        if (request.forbidden == 0) ExpectCertifiedOptimum(problem, solved.solution, request.unique);
    }
    EXPECT_EQ(distinct.size(), made.variants.size()) << "two variants alike";
    if (request.open) { EXPECT_EQ(surplusSides.size(), 2u) << "an open problem only one way"; }
}

// Seven requests times three seed shifts: 21 sets of 12 variants.
TEST(Variants, EachHasWhatWasAskedByTheSolverAndByItsCertificate) {
    for (const Asked& asked : Requests()) {
        for (const std::uint64_t seedShift : {0, 1000, 2000}) {
            SCOPED_TRACE(asked.what);
            VariantRequest request = asked.request;
            request.seed += seedShift;
            SCOPED_TRACE(request.seed);
            ExpectVariantsAsAsked(request);
        }
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// getline yields no piece after a trailing separator, so "a\nb\n" gives {"a", "b"}. Hence
// answers.csv with a header and 10 rows splits into 11 lines.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// Turns an Int128 cost into the decimal text that answers.csv uses, so fields compare as strings.
std::string Cost(problem::Int128 cost) { return problem::DecimalText(cost, 0); }

// Every line of answers.csv against the solver run on the variant's file as
// written: the optimum (by the default rule too), the first plans' costs,
// the iterations and the plan.
TEST(Variants, AnswerKeyIsTheSolversResultForEachFileWritten) {
    const std::filesystem::path folder = test_folder::Current() / "class";
    const cli_test::CliRun run = cli_test::Solve(
        {"--variants", "10", "--size", "3x4", "--out", folder.string(), "--seed", "11", "--open", "--iterations", "1..3"}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("11"), std::string::npos) << "the seed is told";
    const std::vector<std::string> lines = Split(ReadFile(folder / "answers.csv"), '\n');
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Вариант;Оптимум;Северо-западный угол;Минимальный элемент;Аппроксимация Фогеля;Итераций;Оптимальный план");
    std::set<std::string> texts;
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        const std::string text = ReadFile(folder / classwork::VariantFileName(number, 10));
        texts.insert(text);
        problem::Problem problem;
        std::istringstream in(text);
        // Each variant is read back from the file as written, not from memory, so the check also
        // covers writing and reading the file.
        ASSERT_TRUE(problem::ReadProblem(in, problem, {100, 100}).ok());
        solver::SolveRecord record;
        const solver::SolveOutcome solved = solver::Solve(problem, classwork::TextbookMethod(), &record);
        ASSERT_EQ(solved.status, solver::SolveStatus::Solved);
        // The first-plan costs are taken from the record of the textbook run, one per rule:
        // north-west corner, minimum element and Vogel.
        const solver::FirstPlanCosts costs = solver::EveryFirstPlanCost(record);
        const std::vector<std::string> fields = Split(lines[static_cast<std::size_t>(number)], ';');
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[0], std::to_string(number));
        EXPECT_EQ(fields[1], Cost(solved.solution.total));
        // The default rule must reach the same optimum, even though it may take a different path.
        EXPECT_EQ(fields[1], Cost(solver::Solve(problem).solution.total)) << "the optimum is the optimum by any rule";
        EXPECT_EQ(fields[2], Cost(costs.northWest));
        EXPECT_EQ(fields[3], Cost(costs.minimumElement));
        EXPECT_EQ(fields[4], Cost(costs.vogel));
        EXPECT_EQ(fields[5], std::to_string(solved.solution.pivots));
        EXPECT_EQ(fields[6], classwork::PlanInWords(solved.solution));
        // The plan in words ships every supply of the table as entered.
        std::vector<std::int64_t> shipped(static_cast<std::size_t>(problem.rows), 0);
        // Each plan word has the row digit at index 1 and the amount after '='. For example,
        // "A2…=41" adds 41 to row 1. This works for the single-digit row numbers used here.
        for (const std::string& cell : Split(fields[6], ' '))
            shipped[static_cast<std::size_t>(cell[1] - '1')] += std::stoll(cell.substr(cell.find('=') + 1));
        // The check is ≤ rather than =, because with --open a supplier may keep part of its
        // supply.
        for (int row = 0; row < problem.rows; ++row)
            EXPECT_LE(shipped[static_cast<std::size_t>(row)], problem.supply[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(texts.size(), 10u) << "two variant files alike";
}

// Maps each file name in the folder to its bytes. Equal maps therefore mean the same set of files
// with the same contents.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

TEST(Variants, TheSameSeedGivesTheSameBytesAnotherSeedOthers) {
    // Degenerate variants with one optimum and costs of 1..9. Only the seed differs between the
    // third run and the first two.
    const std::vector<std::string> asked = {"--variants", "6", "--size", "3x4", "--degenerate", "--unique", "--costs", "1..9"};
    std::map<std::string, std::map<std::string, std::string>> made;
    for (const char* run : {"first", "again", "other"}) {
        std::vector<std::string> args = asked;
        const std::string seed = std::string(run) == "other" ? "43" : "42";
        args.insert(args.end(), {"--seed", seed, "--out", (test_folder::Current() / run).string()});
        const cli_test::CliRun result = cli_test::Solve(args, "");
        ASSERT_EQ(result.status, 0) << result.err;
        made[run] = FolderBytes(test_folder::Current() / run);
    }
    EXPECT_EQ(made["first"], made["again"]);
    // A different seed must change at least the first variant.
    EXPECT_NE(made["first"]["variant-01.txt"], made["other"]["variant-01.txt"]);
    EXPECT_TRUE(made["first"].contains("answers.csv"));
}

// The numbers the program draws are those of std::mt19937_64, whose output
// the standard fixes, through a mapping of its own; a standard library's
// distribution would differ from one machine to another. These are what
// every machine must draw for seed 5489: the top bits of the engine's first
// outputs (14514284786278117030, 4620546740167642908, ...) scaled to 1..100.
TEST(Variants, DrawsTheSameNumbersOnEveryMachine) {
    // Seed 5489 and six draws of Between(1, 100). The expected list fixes both the values and
    // their order.
    classwork::RepeatableRandom random(5489);
    std::vector<std::int64_t> drawn;
    for (int k = 0; k < 6; ++k) drawn.push_back(random.Between(1, 100));
    EXPECT_EQ(drawn, (std::vector<std::int64_t>{79, 26, 72, 95, 2, 41}));
}

// A refused request: its label, its arguments, the exit status it must give and a piece of the
// message it must print on standard error.
struct Refused {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST(Variants, RequestsThatCannotBeMetAreRefusedInWords) {
    const std::string out = (test_folder::Current() / "out").string();
    // Status 1 means the request was understood but cannot be met. A 2×5 problem with amounts 1..2
    // has supply of at most 4 but demand of at least 5. With costs 1..1 and amounts 10..10 only
    // one 2×2 problem exists, so variant 2 cannot differ from it. Status 2 means the call itself
    // is wrong.
    const Refused cases[] = {
        {"more iterations than a 2 x 2 problem has", {"--variants", "3", "--size", "2x2", "--iterations", "5..9", "--out", out, "--seed", "1"},
         1, "не удалось составить вариант 1 с заданными свойствами"},
        {"more distinct variants than there are problems",
         {"--variants", "5", "--size", "2x2", "--costs", "1..1", "--amounts", "10..10", "--out", out, "--seed", "1"}, 1,
         "не удалось составить вариант 2"},
        {"a closed problem from amounts that cannot balance",
         {"--variants", "2", "--size", "2x5", "--amounts", "1..2", "--out", out}, 1, "не может быть закрытой"},
        {"too many forbidden routes", {"--variants", "2", "--size", "3x4", "--forbidden", "7", "--out", out}, 1,
         "можно запретить не больше 6"},
        {"a range the wrong way round", {"--variants", "2", "--size", "3x4", "--costs", "9..1", "--out", out}, 2,
         "--costs: нужен диапазон"},
        {"no size", {"--variants", "2", "--out", out}, 2, "нужны --size"},
        {"a size too large", {"--variants", "2", "--size", "31x4", "--out", out}, 2, "размер задачи"},
        {"an unknown option", {"--variants", "2", "--size", "3x4", "--out", out, "--json"}, 2, "неизвестный ключ"},
        {"no variants", {"--variants", "0", "--size", "3x4", "--out", out}, 1, "число вариантов"},
        {"a format the program does not write", {"--variants", "2", "--size", "3x4", "--out", out, "--format", "pdf,doc"}, 2,
         "--format: нужно pdf, odt или pdf,odt, а не «pdf,doc»"},
    };
    // What an earlier set of 12 left that a set of 10 would not replace.
    const std::filesystem::path earlier = test_folder::Current() / "earlier";
    // Twelve files are written first. A set of 10 with another seed must stop with status 1 and
    // name variant-11.txt, a file it would leave behind.
    ASSERT_EQ(cli_test::Solve({"--variants", "12", "--size", "3x4", "--out", earlier.string(), "--seed", "1"}, "").status, 0);
    const cli_test::CliRun smaller =
        cli_test::Solve({"--variants", "10", "--size", "3x4", "--out", earlier.string(), "--seed", "2"}, "");
    EXPECT_EQ(smaller.status, 1);
    EXPECT_NE(smaller.err.find("variant-11.txt"), std::string::npos) << smaller.err;
    // A set of 12 again may replace all twelve files, so it succeeds.
    EXPECT_EQ(cli_test::Solve({"--variants", "12", "--size", "3x4", "--out", earlier.string(), "--seed", "2"}, "").status, 0)
        << "the same set's files are replaced";
    // All cases share the out folder. No answers.csv may appear there after any of them, so a
    // refused request writes no key.
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        const cli_test::CliRun run = cli_test::Solve(refused.args, "");
        EXPECT_EQ(run.status, refused.status);
        EXPECT_NE(run.err.find(refused.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(test_folder::Current() / "out" / "answers.csv"));
    }
}

}  // namespace
