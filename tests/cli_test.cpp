// The command-line solver: formats, errors and exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "texts/russian.h"
#include "transport_cli.h"

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun Solve(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunTransportSolve(args, in, out, err);
    return {status, out.str(), err.str()};
}

const char* const kFivePivots = "3 3\n4 8 8\n16 24 16\n8 16 24\n76 82 77\n72 102 41\n";

TEST(TransportSolve, JsonHasTheBalancedPlanPotentialsAndTotal) {
    const CliRun run = Solve({"--json"}, kFivePivots);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    ASSERT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "exactly one JSON object on one line";
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["rows"], 3);
    EXPECT_EQ(json["cols"], 4);
    EXPECT_EQ(json["plan"], nlohmann::json::parse(R"([["","76","",""],["21","","41","20"],["51","26","",""]])"));
    EXPECT_EQ(json["u"], nlohmann::json::parse(R"(["0","16","8"])"));
    EXPECT_EQ(json["v"], nlohmann::json::parse(R"(["0","8","0","-16"])"));
    EXPECT_EQ(json["total"], "2424");
    EXPECT_EQ(json["result"], std::string(texts::kResultPrefix) + "2424$");
    EXPECT_EQ(json["pivots"], 5);
}

TEST(TransportSolve, TableShowsPotentialsAroundThePlanAndTheResultLine) {
    const CliRun run = Solve({}, "2 3  6 6 8  7 2 3  30 20  5 10 15");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) table.push_back(line);
    ASSERT_EQ(table.size(), 4u);
    auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> result;
        for (std::string word; in >> word;) result.push_back(word);
        return result;
    };
    EXPECT_EQ(words(table[0]), (std::vector<std::string>{"v:", "6", "6", "7", "0"}));
    EXPECT_EQ(words(table[1]), (std::vector<std::string>{"0|", "5", "5", "20"}));
    EXPECT_EQ(words(table[2]), (std::vector<std::string>{"-4|", "5", "15"}));
    EXPECT_EQ(table[3], std::string(texts::kResultPrefix) + "115$");
}

TEST(TransportSolve, ReadsAFileOrStandardInput) {
    const std::string path = testing::TempDir() + "transport_problem.txt";
    std::ofstream(path) << kFivePivots;
    const CliRun fromFile = Solve({"--json", path}, "");
    const CliRun fromDash = Solve({"-", "--json"}, kFivePivots);
    std::remove(path.c_str());
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromDash.out);
    EXPECT_EQ(fromDash.status, 0);
}

struct BadProblem {
    const char* name;
    const char* input;
    const char* message;  // a part of what standard error must say
};

class BadProblems : public testing::TestWithParam<BadProblem> {};

TEST_P(BadProblems, ExitOneWithTheReasonAndNoOutput) {
    const CliRun run = Solve({"--json"}, GetParam().input);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadProblems,
    testing::Values(BadProblem{"Empty", "", "number of rows and of columns"},
                    BadProblem{"TooFew", "2 2 1 2 3 4 5 5 5", "takes 8 numbers after its size, not 7"},
                    BadProblem{"TooMany", "1 1 7 5 5 9", "takes 3 numbers after its size, not 4"},
                    BadProblem{"ZeroRows", "0 2 1 1", "number of rows must be a positive whole number, not '0'"},
                    BadProblem{"NegativeColumns", "2 -1", "number of columns must be a positive whole number"},
                    BadProblem{"WordForSize", "two 2", "not 'two'"},
                    BadProblem{"TooManyRows", "1001 1", "must not exceed 1000"},
                    BadProblem{"TooManyColumns", "1 1001", "must not exceed 1000"},
                    BadProblem{"BadCost", "1 2 7 12a 5 2 3", "'12a' is not a valid integer value"},
                    BadProblem{"SupplyTooLarge", "1 1 7 2147483648 5", "'2147483648' is not a valid integer value"},
                    BadProblem{"NegativeDemand", "1 1 7 5 -5", texts::kNegativeAmount}),
    [](const testing::TestParamInfo<BadProblem>& info) { return std::string(info.param.name); });

TEST(TransportSolve, WrongCallsExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--yaml"}, std::vector<std::string>{"a.txt", "b.txt"},
          std::vector<std::string>{"/nonexistent/problem.txt"}}) {
        const CliRun run = Solve(args, kFivePivots);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
