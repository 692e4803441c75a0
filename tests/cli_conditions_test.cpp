// The command-line solver on problems with conditions: textbook exercises
// with answers worked out by hand, --max, and the refusals of problems that
// have no plan or cannot be read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "texts/problem_conditions.h"
#include "transport_cli.h"

namespace {

using cli_test::CliRun;
using cli_test::Solve;

// Two suppliers and two consumers of 5 each; the cheap diagonal costs 1 + 2.
const std::string kDiagonal = "2 2\n1 5\n4 2\n5 5\n5 5\n";

// The plan with the zeros of a degenerate plan as free cells: where the
// method puts them is its own choice, not the answer.
nlohmann::json Shipments(nlohmann::json plan) {
    for (auto& row : plan)
        for (auto& cell : row)
            if (cell == "0") cell = "";
    return plan;
}

struct Exercise {
    const char* name;
    std::string problem;
    const char* total;
    const char* plan;  // the JSON plan
};

TEST(TransportSolveConditions, TextbookExercisesWithTheirAnswers) {
    const Exercise exercises[] = {
        // 5·10 + 4·10 against 3·10 + 2·10.
        {"Maximise", "Максимизировать\n2 2\n5 3\n2 4\n10 10\n10 10\n", "90", R"([["10",""],["","10"]])"},
        // The forbidden diagonal cell leaves only the other diagonal.
        {"MaximiseForbidden", "max 2 2\nM 3\n2 4\n10 10\n10 10\n", "50", R"([["","10"],["10",""]])"},
        // 0,5·4 + 1,25·6.
        {"Decimals", "1 2\n0,5 1,25\n10\n4 6\n", "9,5", R"([["4","6"]])"},
        // At most 2 on (1, 1): 1·2 + 5·3 + 4·3 + 2·2.
        {"Capacity", kDiagonal + "Не более: 1 1 2\n", "33", R"([["2","3"],["3","2"]])"},
        // At least 2 on (1, 2): 1·3 + 5·2 + 4·2 + 2·3.
        {"Minimum", kDiagonal + "Не менее: 1 2 2\n", "27", R"([["3","2"],["2","3"]])"},
        // A2's surplus costs 10 a unit to keep, A1's nothing: A2 ships all it
        // has, 1·5 + 2·10, and A1 keeps 5.
        {"Storage", "2 1\n1\n2\n10 10\n15\nХранение: 0 10\n", "25", R"([["5","5"],["10",""]])"},
        // B2's shortage costs 7 a unit, B1's 3: B2 is served, 1·5 + 3·5.
        {"Shortage", "1 2\n1 1\n5\n5 5\nДефицит: 3 7\n", "20", R"([["","5"],["5",""]])"},
    };
    for (const Exercise& exercise : exercises) {
        SCOPED_TRACE(exercise.name);
        const CliRun run = Solve({"--json"}, exercise.problem);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json["total"], exercise.total);
        EXPECT_EQ(Shipments(json["plan"]), nlohmann::json::parse(exercise.plan));
    }
}

TEST(TransportSolveConditions, MaxOptionMaximisesWhateverTheFileSays) {
    const std::string profits = "2 2\n5 3\n2 4\n10 10\n10 10\n";
    const CliRun option = Solve({"--json", "--max"}, profits);
    ASSERT_EQ(option.status, 0) << option.err;
    EXPECT_EQ(option.out, Solve({"--json"}, "Максимизировать\n" + profits).out);
    EXPECT_EQ(option.out, Solve({"--json", "--max"}, "Максимизировать\n" + profits).out);
    const auto json = nlohmann::json::parse(option.out);
    EXPECT_EQ(json["result"], std::string(texts::kProfitResultPrefix) + "90$");
    EXPECT_EQ(json["maximise"], true);
    // Without it the same file is a problem of costs.
    EXPECT_EQ(nlohmann::json::parse(Solve({"--json"}, profits).out)["total"], "50");
    const CliRun table = Solve({"--max"}, profits);
    EXPECT_NE(table.out.find("Суммарная прибыль = 90 ден. ед."), std::string::npos) << table.out;
}

TEST(TransportSolveConditions, ProblemsWithoutAPlanOrMalformedAreRefusedWithExitOne) {
    const std::pair<std::string, const char*> refusals[] = {
        {"2 2\nM M\n1 1\n5 5\n5 5\n", "задача не имеет допустимого плана без запрещённых перевозок"},
        {kDiagonal + "Не более: 1 1 2\nНе более: 1 2 2\n", "не имеет допустимого плана"},
        {kDiagonal + "Не менее: 1 1 6\n", "не имеет допустимого плана"},
        {kDiagonal + "Не менее: 1 1 3\nНе более: 1 1 2\n",
         "строка 7, столбец 5: по клетке (1, 1) нужно перевезти не менее 3, а её пропускная способность — не более 2"},
    };
    for (const auto& [problem, reason] : refusals) {
        for (const char* output : {"--json", "--steps"}) {
            const CliRun run = Solve({output}, problem);
            EXPECT_EQ(run.status, 1) << problem;
            EXPECT_TRUE(run.out.empty()) << run.out;
            EXPECT_TRUE(run.err.starts_with("transport-solve: ")) << run.err;
            EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        }
    }
}

}  // namespace
