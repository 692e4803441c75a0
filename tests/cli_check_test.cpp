// transport-solve --check: a student's plan of a problem judged from the
// command line, its verdict, its first mistake and where it is, its exit
// status, and the plans and calls it cannot take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "test_folder.h"

namespace {

using cli_test::CliRun;
using cli_test::Solve;

// A file of the given text in the test's own folder.
std::string Write(const std::string& name, const std::string& text) {
    // The file goes in the test's own folder, so cases and tests never share it; binary mode
    // writes the text's bytes as given, with no newline translation.
    const std::filesystem::path path = test_folder::Current() / name;
    // The temporary stream is flushed and closed at the end of this statement, so the whole file
    // is on disk before the caller hands its path to the solver.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Only builds the path and creates nothing, so a name such as "none.txt" stays a file that cannot
// be opened.
std::string PathOf(const std::string& name) { return (test_folder::Current() / name).string(); }

// Three suppliers, three consumers, 20 units of supply over: B4 takes them.
const std::string kExample = "3 3\n4 8 8\n16 24 16\n8 16 24\n76 82 77\n72 102 41\n";
// The first word makes this a problem of profits to maximise: the diagonal earns 1·10 + 5·10 = 60
// and the other diagonal 2·10 + 3·10 = 50, so "10 -\n- 10" is optimal and "- 10\n10 -" is not.
const std::string kMaximum = "Максимизировать\n2 2\n1 2\n3 5\n10 10\n10 10\n";
// "M" forbids A1 → B2. Supply 30 + 20 = 50 exceeds demand 5 + 10 + 15 = 30, so every plan of this
// problem has a fourth column, the added consumer taking 20.
const std::string kForbidden = "2 3\n6 M 8\n7 2 3\n30 20\n5 10 15\n";

// One checked plan and the results expected from it. The options are appended after the problem's
// path, and the status must be the same with and without --json.
struct Checked {
    const char* what;
    std::string problem;
    std::string plan;
    std::vector<std::string> options;
    int status;
    const char* verdict;
    nlohmann::json entering;  // null or [row, column]
    nlohmann::json where;     // of the first problem: null for none or for the whole table
    const char* says;         // a part of the first problem's text, "" for none
};

// Each case is run twice: as text, where only the exit status and the first problem's words are
// checked, and again with --json for the full verdict. The statuses seen are 0 for optimal, 3 for
// not optimal and 4 for a table that is not a plan at all.
TEST(TransportSolveCheck, VerdictFirstMistakeAndExitStatus) {
    // A default-constructed json value is null, which is the expected "entering" or "where" when
    // there is none.
    const nlohmann::json none;
    const Checked cases[] = {
        {"the first plan of the minimum element", kExample, "56 - - 20\n- 41 41 -\n16 61 - -\n", {}, 3, "not-optimal",
         {2, 4}, "A2B4", "A2 → B4: Δ24 = u2 + v4 − c24 = 12 + 0 − 0 = 12 > 0"},
        {"an optimal plan, the added line left out, semicolons", kExample, ";76;\n21;;41\n51;26;\n", {}, 0, "optimal", none,
         none, ""},
        {"tabs, the empty cells at the rows' ends dropped, a byte-order mark", kExample, "\xEF\xBB\xBF" "56\t\t\t20\n\t41\t41\n16\t61\n",
         {}, 3, "not-optimal", {2, 4}, "A2B4", "Δ24"},
        {"an optimal plan, commas and dashes", kExample, "-,76,-,-\n21,-,41,20\n51,26,-,-\n", {}, 0, "optimal", none, none, ""},
        {"a wrong balancing", kExample, "51 - - 25\n- 41 41 -\n21 61 - -\n", {}, 4, "not-a-plan", none, "B4",
         "Фиктивный потребитель B4 должен получить 20, а получает 25"},
        {"a supplier added where a consumer is", kExample, "56 - -\n- 41 41\n16 61 -\n- - -\n", {}, 4, "not-a-plan", none, none,
         "вводится фиктивный потребитель B4, а не поставщик"},
        {"a row that ships too little", kExample, "56 - - 20\n- 41 41 -\n16 60 - -\n", {}, 4, "not-a-plan", none, "A3",
         "Поставщик A3 отправляет 76, а его запас 77"},
        {"a fraction", kExample, "56 - - 20\n- 41 41 -\n16 60.5 - 0.5\n", {}, 4, "not-a-plan", none, "A3B2",
         "A3 → B2: поставка «60.5» не целое число"},
        {"a negative amount", kExample, "56 - - 20\n- 41 41 -\n17 -1 - 61\n", {}, 4, "not-a-plan", none, "A3B2",
         "поставка −1 отрицательна"},
        {"a forbidden route used", kForbidden, "5 5 5 15\n- 5 10 5\n", {}, 4, "not-a-plan", none, "A1B2",
         "A1 → B2: маршрут запрещён, а по нему перевозится 5"},
        {"a plan that avoids the forbidden route, not the cheapest", kForbidden, "- - 10 20\n5 10 5 -\n", {}, 3, "not-optimal",
         {1, 1}, "A1B1", "A1 → B1: Δ11 = u1 + v1 − c11 = 0 + 12 − 6 = 6 > 0"},
        {"the cheapest plan that avoids the forbidden route", kForbidden, "5 - 5 20\n- 10 10 -\n", {}, 0, "optimal", none, none,
         ""},
        {"a route over its capacity", kForbidden + "Не более: 2 3 5\n", "5 - 9 16\n- 10 6 4\n", {}, 4, "not-a-plan", none,
         "A2B3", "A2 → B3: по маршруту перевозится не более 5, а в плане 6"},
        {"a route under its minimum", kForbidden + "Не менее: 1 1 2\n", "1 - 10 19\n4 10 5 1\n", {}, 4, "not-a-plan", none,
         "A1B1", "A1 → B1: по маршруту перевозится не менее 2, а в плане 1"},
        {"a maximum reached", kMaximum, "10 -\n- 10\n", {}, 0, "optimal", none, none, ""},
        {"a maximum missed", kMaximum, "- 10\n10 -\n", {}, 3, "not-optimal", {2, 2}, "A2B2", "< 0"},
        {"--max on a plain problem", "2 2\n1 2\n3 5\n10 10\n10 10\n", "10 -\n- 10\n", {"--max"}, 0, "optimal", none, none, ""},
    };
    // One problem file name is rewritten for each case, so every case reads only its own problem.
    for (const Checked& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = Write("problem.txt", c.problem);
        // "-" as the plan reads the plan from standard input, which is c.plan, while the problem
        // comes from the file.
        std::vector<std::string> args{"--check", "-", problem};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun text = Solve(args, c.plan);
        EXPECT_EQ(text.status, c.status) << text.err;
        // A non-empty says (first character not NUL) is looked for in the text output; the
        // plain-text run checks nothing else.
        if (*c.says) {
            EXPECT_NE(text.out.find(c.says), std::string::npos) << text.out;
        }
        // The same arguments with --json appended, so both runs judge the same plan in the same
        // way.
        args.push_back("--json");
        const CliRun run = Solve(args, c.plan);
        ASSERT_EQ(run.status, c.status) << run.err;
        const auto json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json["verdict"], c.verdict);
        EXPECT_EQ(json["entering"], c.entering);
        // A total is reported for every real plan, optimal or not, and is null only when the table
        // is not a plan, status 4.
        EXPECT_EQ(json["total"].is_null(), c.status == 4);
        // An empty says means no problems at all, and the location checks below are skipped.
        if (!*c.says) {
            EXPECT_TRUE(json["problems"].empty()) << run.out;
            continue;
        }
        // ASSERT, not EXPECT, so that element [0] of an empty array is never read on the lines
        // below.
        ASSERT_FALSE(json["problems"].empty());
        // Compared as JSON, so a null location, meaning none or the whole table, differs from a
        // cell name such as "A2B4".
        EXPECT_EQ(json["problems"][0]["where"], c.where);
        EXPECT_NE(json["problems"][0]["text"].get<std::string>().find(c.says), std::string::npos) << run.out;
    }
}

// The solution table this program writes reads back as the student's plan.
TEST(TransportSolveCheck, TheProgramsOwnSolutionTableReads) {
    const std::string problem = Write("problem.txt", kExample);
    // "--csv -" writes the solution table to standard output. The input is empty because the
    // problem is read from its file.
    const CliRun table = Solve({"--csv", "-", problem}, "");
    ASSERT_EQ(table.status, 0);
    // Saved with a .csv name, so the check reads the program's own table format: byte-order mark,
    // labelled rows and semicolons.
    const std::string plan = Write("solution.csv", table.out);
    // The --json option may stand between the plan's path and the problem's path.
    const CliRun run = Solve({"--check", plan, "--json", problem}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    // Both the plan's total and the optimum are strings; 2424 is the optimum that cli_test.cpp
    // works out cell by cell.
    EXPECT_EQ(json["total"], "2424");
    EXPECT_EQ(json["optimum"], "2424");
}

TEST(TransportSolveCheck, FilesItCannotReadAndWrongCalls) {
    const std::string problem = Write("problem.txt", kExample);
    // The minimum-element first plan, a valid plan, so any refusal in these calls comes from the
    // other argument or the options.
    const std::string plan = Write("plan.txt", "56 - - 20\n- 41 41 -\n16 61 - -\n");
    struct Call {
        std::vector<std::string> args;
        std::string input;
        int status;
        const char* says;
    };
    // Unreadable files and tables exit with 1 and wrong calls with 2. In the case with the
    // negative supply, says is "", which find matches at position 0, so only the status and the
    // empty output are checked there.
    const Call calls[] = {
        {{"--check", PathOf("none.txt"), problem}, "", 1, "не удаётся открыть план"},
        {{"--check", plan, PathOf("none.txt")}, "", 1, "не удаётся открыть"},
        {{"--check", "-", problem}, "56 x\n", 1, "строка 1, столбец 2: «x» — не число"},
        {{"--check", "-", problem}, "1 2 3\n4 5\n", 1, "строка 2: клеток в строке 2, а в плане 3 столбцов"},
        {{"--check", "-", problem}, "\n\n", 1, "нет ни одной строки чисел"},
        {{"--check", plan, "-"}, "2 2\n1 2\n3 4\n-5 5\n0 0\n", 1, ""},
        {{"--check", plan, "--steps", problem}, "", 2, "--check не сочетается"},
        {{"--check"}, "", 2, "--check требует имени файла"},
        {{"--check", "-"}, "", 2, "оба из стандартного ввода"},
    };
    // Every call runs with its own standard input, even where no argument is "-".
    for (const Call& call : calls) {
        const CliRun run = Solve(call.args, call.input);
        EXPECT_EQ(run.status, call.status) << call.args[1] << ": " << run.err;
        EXPECT_NE(run.err.find(call.says), std::string::npos) << run.err;
        // No failing call prints a verdict or any part of one.
        EXPECT_TRUE(run.out.empty());
    }
    const CliRun help = Solve({"--help"}, "");
    // The usage that --help prints names the option together with its argument.
    EXPECT_NE(help.out.find("--check ПЛАН"), std::string::npos);
}

}  // namespace
