// The command-line solver: formats, errors, exit statuses and outputs that
// cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli_run.h"
#include "report/plain_text.h"
#include "endless_input.h"
#include "test_folder.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/tutor.h"
#include "texts/russian.h"
#include "texts/sensitivity.h"
#include "texts/version.h"
#include "transport_cli.h"

namespace {

using cli_test::CliRun;
using cli_test::Solve;

// Supply exceeds demand: an added consumer.
const char* const kSupplyExceeds = "3 3\n4 8 8\n16 24 16\n8 16 24\n76 82 77\n72 102 41\n";

// Supply 76 + 82 + 77 = 235 exceeds demand 72 + 102 + 41 = 215, so a fourth consumer takes the 20
// left over and "cols" is 4.
TEST(TransportSolve, JsonHasTheBalancedPlanPotentialsAndTotal) {
    const CliRun run = Solve({"--json"}, kSupplyExceeds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    ASSERT_EQ(run.out.back(), '\n');
    // The first newline being the last character proves the output is one line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "exactly one JSON object on one line";
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["rows"], 3);
    EXPECT_EQ(json["cols"], 4);
    // Cells are strings, and free cells are empty. The total follows from them: 8·76 + 16·21 +
    // 16·41 + 0·20 + 8·51 + 16·26 = 608 + 336 + 656 + 0 + 408 + 416 = 2424.
    EXPECT_EQ(json["plan"], nlohmann::json::parse(R"([["","76","",""],["21","","41","20"],["51","26","",""]])"));
    // For every shipping cell u + v equals its cost, for example u2 + v4 = 16 − 16 = 0, the cost
    // of the added column, and u3 + v2 = 8 + 8 = 16.
    EXPECT_EQ(json["u"], nlohmann::json::parse(R"(["0","16","8"])"));
    EXPECT_EQ(json["v"], nlohmann::json::parse(R"(["0","8","0","-16"])"));
    EXPECT_EQ(json["total"], "2424");
    // The result line is the prefix from texts followed by the total and a closing "$".
    EXPECT_EQ(json["result"], std::string(texts::kResultPrefix) + "2424$");
    // The entering rule changes only the path, not the optimum: the default takes 4 pivots and
    // "--entering text" takes 5.
    EXPECT_EQ(json["pivots"], 4);  // by the textbook's rule; the solution window's text order takes 5
    EXPECT_EQ(nlohmann::json::parse(Solve({"--json", "--entering", "text"}, kSupplyExceeds).out)["pivots"], 5);
}

TEST(TransportSolve, TableShowsPotentialsAroundThePlanAndTheResultLine) {
    // All the numbers on one line with double spaces: any whitespace separates them. Supply 50
    // against demand 30 adds a fourth column.
    const CliRun run = Solve({}, "2 3  6 6 8  7 2 3  30 20  5 10 15");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) table.push_back(line);
    ASSERT_EQ(table.size(), 4u);
    // The table is compared word by word, so column widths and padding do not matter; free cells
    // print nothing and leave no word.
    auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> result;
        for (std::string word; in >> word;) result.push_back(word);
        return result;
    };
    EXPECT_EQ(words(table[0]), (std::vector<std::string>{"v:", "6", "6", "7", "0"}));
    EXPECT_EQ(words(table[1]), (std::vector<std::string>{"0|", "5", "5", "20"}));
    EXPECT_EQ(words(table[2]), (std::vector<std::string>{"-4|", "5", "15"}));
    // Shipments 5, 5, 20 in row 1 and 5, 15 in row 2 cost 6·5 + 6·5 + 0·20 + 2·5 + 3·15 = 115,
    // which matches the potentials v = 6 6 7 0 and u = 0, −4.
    EXPECT_EQ(table[3], "Суммарная стоимость перевозок = 115 ден. ед.");
}

TEST(TransportSolve, ReadsAFileOrStandardInput) {
    const std::string path = (test_folder::Current() / "transport_problem.txt").string();
    std::ofstream(path) << kSupplyExceeds;
    const CliRun fromFile = Solve({"--json", path}, "");
    // "-" reads standard input, and it may come before the options.
    const CliRun fromDash = Solve({"-", "--json"}, kSupplyExceeds);
    // The file is removed before the ASSERT below, which would otherwise return early and leave it
    // behind.
    std::remove(path.c_str());
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromDash.out);
    EXPECT_EQ(fromDash.status, 0);
}

// A problem that must be refused. The message is all of standard error between the program's
// prefix and the final newline.
struct BadProblem {
    const char* name;
    std::string input;
    const char* message;  // the whole of standard error
};

// A parameterised fixture with no state of its own, needed by TEST_P.
class BadProblems : public testing::TestWithParam<BadProblem> {};

// Each refusal exits with 1, prints nothing to standard output and writes exactly one line to
// standard error.
TEST_P(BadProblems, ExitOneWithTheReasonAndNoOutput) {
    const CliRun run = Solve({"--json"}, GetParam().input);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, std::string("transport-solve: ") + GetParam().message + "\n");
}

// Test names come from the name field, so each one must be a valid gtest name. In the messages a
// column counts the numbers or cells of a line, not characters: in "1 2 7 12a 5 2 3" the token
// «12a» is column 4. A 2 × 2 problem needs 4 costs + 2 supplies + 2 demands = 8 numbers after the
// sizes. NulInANumber gives the string's length, 14, because the embedded '\0' would otherwise end
// it. Raw control bytes come back escaped in the messages.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadProblems,
    testing::Values(
        BadProblem{"Empty", "", "нет данных: задача начинается с числа строк и числа столбцов"},
        BadProblem{"TooFew", "2 2 1 2 3 4 5 5 5", "строка 1: задаче 2 × 2 нужно после размеров чисел: 8, а дано: 7"},
        BadProblem{"TooMany", "1 1 7 5 5 9",
                   "строка 1, столбец 6: «9» — лишнее число: задаче 1 × 1 нужно после размеров чисел: 3"},
        BadProblem{"ZeroRows", "0 2 1 1", "строка 1, столбец 1: «0» — число строк должно быть целым положительным"},
        BadProblem{"NegativeColumns", "2 -1", "строка 1, столбец 2: «-1» — число столбцов должно быть целым положительным"},
        BadProblem{"TooManyRows", "10001 1", "строка 1, столбец 1: «10001» — число строк не должно превышать 10000"},
        BadProblem{"TooManyColumns", "1 10001", "строка 1, столбец 2: «10001» — число столбцов не должно превышать 10000"},
        BadProblem{"BadCost", "1 2 7 12a 5 2 3", "строка 1, столбец 4: «12a» — не целое число"},
        BadProblem{"SupplyTooLarge", "1 1 7 2147483648 5",
                   "строка 1, столбец 4: «2147483648» — число вне пределов от -2147483648 до 2147483647"},
        BadProblem{"NulInANumber", std::string("1 1\n1\nab\0cd\n1\n", 14), "строка 3, столбец 1: «ab\\0cd» — не целое число"},
        BadProblem{"HugeNumber", "1 1 1 1 " + std::string(10'000'000, '9'),
                   "строка 1, столбец 5: «9999999999999999999999999999999999999999…» — слишком длинная запись числа"},
        BadProblem{"TerminalEscape", "1 1 1 \x1b[2J\x07 1", "строка 1, столбец 4: «\\x1B[2J\\x07» — не целое число"},
        BadProblem{"TableCell", "A;B1;Запасы\nA1;7;5\nПотребности;x\n", "строка 3, столбец 2: «x» — не целое число"},
        BadProblem{"NegativeDemand", "1 1 7 5 -5", texts::kNegativeAmount}),
    [](const testing::TestParamInfo<BadProblem>& info) { return std::string(info.param.name); });

TEST(TransportSolve, ReadsSpreadsheetTablesToo) {
    // A semicolon table with a byte-order mark and CRLF line ends, holding the same numbers as
    // kSupplyExceeds: row labels, then costs and supply on each row, then the demands on the last
    // line. The two outputs must be identical.
    const CliRun fromTable = Solve({"--json"}, "\xEF\xBB\xBF;B1;B2;B3;B4\r\nA1;4;8;8;76\r\nA2;16;24;16;82\r\n"
                                               "A3;8;16;24;77\r\n;72;102;41\r\n");
    const CliRun fromNumbers = Solve({"--json"}, kSupplyExceeds);
    ASSERT_EQ(fromTable.status, 0) << fromTable.err;
    EXPECT_EQ(fromTable.out, fromNumbers.out);
}

// An input that never ends stops being read once it has said too much.
TEST(TransportSolve, EndlessInputsAreRefusedEarly) {
    // Each input is its start followed by its filler without end. The comments name the shell
    // commands that would produce the same stream.
    struct Endless {
        std::string start;
        std::string filler;
        const char* reason;
    } const inputs[] = {
        {"10001 1\n", "1 ", "«10001» — число строк не должно превышать 10000"},  // the size says no at once
        {"", std::string(1, '\0'), "слишком длинная запись числа"},            // /dev/zero
        {"", "1\n", "лишнее число"},                                          // yes 1
        {"2 2", "\n", "слишком длинный промежуток без чисел"},                 // yes ''
        {"9;9;9\n", "9;9;9\n", "число строк не должно превышать 10000"},      // a table that never ends
    };
    // The cases cover several refusals: a size over 10000 is refused at once, a run of NUL bytes
    // is one endless number, endless "1" lines give one number too many, endless empty lines are a
    // gap that grows too long, and endless "9;9;9" rows outgrow the 10000-row limit.
    for (const auto& [start, filler, reason] : inputs) {
        testing_support::EndlessInput endless(start, filler);
        std::istream in(&endless);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::RunTransportSolve({}, in, out, err), 1) << start;
        EXPECT_TRUE(out.str().empty());
        // Every refusal of an endless input names the line where reading stopped.
        EXPECT_TRUE(err.str().starts_with("transport-solve: строка ")) << err.str();
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
        // Reading stops after less than 4 MiB (4 << 20 = 4 194 304 bytes), which proves the limits
        // are checked while reading, not after the input ends.
        EXPECT_LT(endless.Read(), std::size_t{4} << 20) << start;
    }
}

TEST(TransportSolve, CsvGoesToStandardOutputOrAFile) {
    const std::string path = (test_folder::Current() / "transport_solution.csv").string();
    // "-" as the CSV target means standard output, so this is the table itself.
    const CliRun toOutput = Solve({"--csv", "-"}, kSupplyExceeds);
    const CliRun toFile = Solve({"--csv", path}, kSupplyExceeds);
    ASSERT_EQ(toOutput.status, 0) << toOutput.err;
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    // The table opens with a byte-order mark and labels the columns B1 to B4, the added consumer
    // included.
    EXPECT_TRUE(toOutput.out.starts_with("\xEF\xBB\xBF;B1;B2;B3;B4;"));
    // The A2 row lists its shipments 21, free, 41, 20, then 82, A2's supply, and 16, the same as
    // u2 in the JSON test.
    EXPECT_NE(toOutput.out.find("\nA2;21;;41;20;82;16\n"), std::string::npos) << toOutput.out;
    // With a file as the target, standard output still shows the ordinary table, exactly as a run
    // without --csv would.
    EXPECT_EQ(toFile.out, Solve({}, kSupplyExceeds).out) << "the plan still goes to standard output";
    std::ifstream file(path, std::ios::binary);
    // Read in binary mode, so the byte-order mark and the line ends are compared byte for byte
    // with the table printed to standard output.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), toOutput.out);
    std::remove(path.c_str());
}

// Every first plan with every rule reaches the one optimum of the textbook
// exercise; the account starts from the plan of the method asked for.
TEST(TransportSolve, FirstPlanAndEnteringRuleAsAsked) {
    // A balanced problem: supply 15 + 25 + 10 = 50 equals demand 5 + 15 + 15 + 15 = 50. The
    // northwest corner ships 5, 10, 5, 15, 5, 10 at costs 10, 2, 7, 9, 20, 18, which gives 50 + 20
    // + 35 + 135 + 100 + 180 = 520.
    const char* const textbook = "3 4\n10 2 20 11\n12 7 9 20\n4 14 16 18\n15 25 10\n5 15 15 15\n";
    const std::pair<const char*, const char*> firstPlans[] = {
        {"nw", "Стоимость опорного плана: F = 520."},
        {"min", "Стоимость опорного плана: F = 475."},
        {"vogel", "Стоимость опорного плана: F = 475."},
        {"double", "Стоимость опорного плана: F = 475."},
    };
    // Four first-plan methods times two entering rules makes 8 runs, and every one must end at the
    // total of 435.
    for (const auto& [firstPlan, firstCost] : firstPlans)
        for (const char* rule : {"text", "largest"}) {
            SCOPED_TRACE(std::string(firstPlan) + " " + rule);
            const CliRun json = Solve({"--json", "--first-plan", firstPlan, "--entering", rule}, textbook);
            ASSERT_EQ(json.status, 0) << json.err;
            EXPECT_EQ(nlohmann::json::parse(json.out)["total"], "435");
            const CliRun steps = Solve({"--first-plan", firstPlan, "--steps", "--entering", rule}, textbook);
            ASSERT_EQ(steps.status, 0) << steps.err;
            EXPECT_NE(steps.out.find(firstCost), std::string::npos);
        }
    // Without the options: the minimum element and the textbook's rule, the
    // largest estimate as a number, where the solution window's text order
    // takes 4 before 13.
    const char* const textOrderDiffers = "2 3\n4 6 15\n6 21 21\n20 29\n21 19 9\n";
    const CliRun byDefault = Solve({"--steps"}, textOrderDiffers);
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_NE(byDefault.out.find("В план вводится клетка (1, 2) с оценкой Δ(1,2) = 13."), std::string::npos);
    // Identical output proves the defaults are the minimum element and auto-largest.
    EXPECT_EQ(byDefault.out, Solve({"--steps", "--first-plan", "min", "--entering", "auto-largest"}, textOrderDiffers).out);
    EXPECT_NE(Solve({"--steps", "--entering", "text"}, textOrderDiffers)
                  .out.find("В план вводится клетка (1, 3) с оценкой Δ(1,3) = 4."),
              std::string::npos);
}

// The sensitivity report of the textbook exercise (worked by hand in
// sensitivity_test.cpp): after the table, in the JSON, as the account's last
// section; an open problem's changes per supplier and consumer.
TEST(TransportSolve, SensitivityAfterTheTableInTheJsonAndInTheAccount) {
    const char* const textbook = "3 4\n10 2 20 11\n12 7 9 20\n4 14 16 18\n15 25 10\n5 15 15 15\n";
    const CliRun text = Solve({"--sensitivity"}, textbook);
    ASSERT_EQ(text.status, 0) << text.err;
    // rfind(x, 0) == 0 means the output starts with x, so the report only adds text after the
    // table.
    EXPECT_EQ(text.out.rfind(Solve({}, textbook).out, 0), 0u) << "the table comes first, as without the option";
    EXPECT_NE(text.out.find("тариф A1 → B2 может меняться от −2 до 7, план останется оптимальным"), std::string::npos);
    EXPECT_NE(text.out.find("тариф A1 → B3 может меняться от 4 (сверху без предела), план останется оптимальным"), std::string::npos);
    EXPECT_NE(text.out.find("лишняя единица у A2 и у B4: итог изменится на +16"), std::string::npos);

    const CliRun json = Solve({"--json", "--sensitivity"}, textbook);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["total"], "435");
    // costs has one [low, high] pair per cell in 0-based indices, and a null high means no upper
    // limit: [0][1] is A1 → B2 with the range −2 to 7 shown in the text.
    const nlohmann::json& sensitivity = parsed["sensitivity"];
    EXPECT_EQ(sensitivity["status"], "given");
    ASSERT_EQ(sensitivity["costs"].size(), 3u);
    ASSERT_EQ(sensitivity["costs"][0].size(), 4u);
    EXPECT_EQ(sensitivity["costs"][0][1], nlohmann::json::parse("[-2, 7]"));
    EXPECT_EQ(sensitivity["costs"][0][2], nlohmann::json::parse("[4, null]"));
    // [1][3] is A2 and B4, the same +16 as the text line.
    EXPECT_EQ(sensitivity["pairs"][1][3], 16);
    // A balanced problem reports changes per supplier–consumer pair, not per supplier.
    EXPECT_FALSE(sensitivity.contains("suppliers"));
    // Without the option the JSON is as it always was.
    EXPECT_FALSE(nlohmann::json::parse(Solve({"--json"}, textbook).out).contains("sensitivity"));

    const CliRun steps = Solve({"--steps", "--sensitivity"}, textbook);
    ASSERT_EQ(steps.status, 0) << steps.err;
    const std::size_t section = steps.out.rfind(texts::kSensitivityHeading);
    ASSERT_NE(section, std::string::npos);
    EXPECT_GT(section, steps.out.rfind("F = "));

    // Supply 20 against demand 10 is an open problem: its report is per supplier and per consumer,
    // and it has no pairs.
    const CliRun open = Solve({"--json", "--sensitivity"}, "2 2\n1 3\n2 5\n10 10\n5 5\n");
    ASSERT_EQ(open.status, 0) << open.err;
    const nlohmann::json openSensitivity = nlohmann::json::parse(open.out)["sensitivity"];
    // Only the two given consumers are counted; the added one is not.
    EXPECT_EQ(openSensitivity["suppliers"].size(), 2u);
    EXPECT_EQ(openSensitivity["consumers"].size(), 2u);
    EXPECT_FALSE(openSensitivity.contains("pairs"));
}

// What holds for problems with conditions, said plainly. A maximum in
// profits: its optimum ships along the diagonal only (degenerate), and the
// free A1 → B2 may earn up to 7 before the other diagonal (7 + 2 against
// 5 + 4) is as good. A forbidden route has no range. Capacities: no report.
TEST(TransportSolve, SensitivitySaysWhatHoldsForConditions) {
    const CliRun profits = Solve({"--sensitivity"}, "Максимизировать\n2 2\n5 3\n2 4\n10 10\n10 10\n");
    ASSERT_EQ(profits.status, 0) << profits.err;
    EXPECT_NE(profits.out.find("прибыль A1 → B2 может меняться до 7 (снизу без предела), план останется оптимальным"),
              std::string::npos);
    // The texts constants are searched for in the form report::WithoutMarkup gives them, as they
    // appear in the plain output.
    EXPECT_NE(profits.out.find(report::WithoutMarkup(texts::kSensitivityMaximise)), std::string::npos);
    EXPECT_NE(profits.out.find(report::WithoutMarkup(texts::kSensitivityDegenerateMaximise)), std::string::npos);
    EXPECT_EQ(profits.out.find(report::WithoutMarkup(texts::kSensitivityRangesRule)), std::string::npos);
    EXPECT_NE(profits.out.find(texts::kShadowSignProfit), std::string::npos);

    // "M" forbids A1 → B2; that cell gets a sentence and no range, and null in the JSON.
    const CliRun forbidden = Solve({"--sensitivity"}, "2 2\n1 M\n2 3\n10 10\n10 10\n");
    ASSERT_EQ(forbidden.status, 0) << forbidden.err;
    EXPECT_NE(forbidden.out.find("маршрут A1 → B2 запрещён: предел тарифа не определён"), std::string::npos);
    const nlohmann::json forbiddenJson =
        nlohmann::json::parse(Solve({"--json", "--sensitivity"}, "2 2\n1 M\n2 3\n10 10\n10 10\n").out);
    EXPECT_TRUE(forbiddenJson["sensitivity"]["costs"][0][1].is_null());

    // One route capped at 2: the report only says that routes are bounded and gives no ranges.
    const std::string capped = "2 2\n1 5\n4 2\n5 5\n5 5\nНе более: 1 1 2\n";
    const CliRun bounded = Solve({"--sensitivity"}, capped);
    ASSERT_EQ(bounded.status, 0) << bounded.err;
    EXPECT_NE(bounded.out.find(texts::kSensitivityBoundedRoutes), std::string::npos);
    EXPECT_EQ(bounded.out.find("может меняться"), std::string::npos);
    // The JSON keeps nothing but the status.
    EXPECT_EQ(nlohmann::json::parse(Solve({"--json", "--sensitivity"}, capped).out)["sensitivity"],
              nlohmann::json::parse(R"({"status": "bounded-routes"})"));
}

TEST(TransportSolve, HelpPrintsTheUsage) {
    const CliRun run = Solve({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    // The help text is exactly the three usage texts, in this order.
    EXPECT_EQ(run.out, std::string(texts::kCliUsage) + texts::kCliCheckUsage + texts::kCliVariantsUsage);
    EXPECT_TRUE(run.err.empty());
}

// The version of the project's one place, and a manual page that tells
// every option the usage does, so that neither drifts from the other.
TEST(TransportSolve, VersionAndManualPageAgreeWithTheProgram) {
    const CliRun version = Solve({"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("transport-solve ") + texts::kVersion + "\n");
    std::ifstream file(TRANSPORT_MANUAL_PAGE);
    const std::string page(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(page.empty()) << TRANSPORT_MANUAL_PAGE;
    const std::string usage = std::string(texts::kCliUsage) + texts::kCliCheckUsage + texts::kCliVariantsUsage;
    // Every option-like word in the usage is matched, repeats included, and each must appear in
    // the manual page.
    const std::regex option("--[a-z][a-z-]*");
    int options = 0;
    for (auto match = std::sregex_iterator(usage.begin(), usage.end(), option); match != std::sregex_iterator();
         ++match, ++options) {
        // roff writes the hyphens of an option as \-.
        std::string roff;
        // For example "--first-plan" becomes "\-\-first\-plan".
        for (const char c : match->str()) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(roff), std::string::npos) << match->str() << " is not in the manual page";
    }
    // This check fails if the regex or the usage matched almost nothing, which would otherwise let
    // the loop pass with nothing checked.
    EXPECT_GE(options, 10);
}

TEST(TransportSolve, WrongCallsExitTwo) {
    const std::string folder = test_folder::Current().string();
    // Each call is given a readable problem on standard input, so every refusal comes from the
    // arguments. A problem file that cannot be opened is a wrong call here, with exit 2.
    const std::pair<std::vector<std::string>, const char*> calls[] = {
        {{"--yaml"}, "неизвестный ключ «--yaml»"},
        {{"a.txt", "b.txt"}, "задачу читают из одного файла, а их несколько"},
        {{"/nonexistent/problem.txt"}, "не удаётся открыть «/nonexistent/problem.txt»: нет такого файла или папки"},
        {{folder}, "это папка, а не файл"},
        {{"--csv"}, "--csv требует имени файла"},
        {{"--json", "--csv", "-"}, "исключают друг друга"},
        {{"--report", "r.txt"}, "отчёт может быть только файлом .pdf, .html, .htm или .odt, а не «r.txt»"},
        {{"--first-plan", "corner"}, "метод построения опорного плана — nw, min, vogel или double, а не «corner»"},
        {{"--first-plan"}, "--first-plan требует метода"},
        {{"--entering", "biggest"}, "auto, text, fast, largest или auto-largest, а не «biggest»"},
    };
    for (const auto& [args, reason] : calls) {
        // Every call has at least one argument, so args[0] in the message below exists.
        const CliRun run = Solve(args, kSupplyExceeds);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.out.empty());
        EXPECT_TRUE(run.err.starts_with("transport-solve: ")) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        // Wrong calls also repeat the usage on standard error.
        EXPECT_NE(run.err.find(texts::kCliUsage), std::string::npos);
    }
}

// Standard output that takes nothing, as /dev/full or a closed descriptor.
class FullOutput : public std::streambuf {
protected:
    // No put area is ever set, so every character reaches overflow, which fails and leaves errno
    // set to ENOSPC.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
};

TEST(TransportSolve, AnOutputThatCannotBeWrittenIsAFailure) {
    FullOutput full;
    std::ostream out(&full);
    std::istringstream in(kSupplyExceeds);
    std::ostringstream err;
    // Exit 1, and the message is the one for ENOSPC, "no space on the disk".
    EXPECT_EQ(cli::RunTransportSolve({"--json"}, in, out, err), 1);
    EXPECT_EQ(err.str(), "transport-solve: не удаётся записать стандартный вывод: на диске нет места\n");

    // When the CSV file cannot be written, nothing is printed to standard output, unlike a CSV run
    // that succeeds.
    const CliRun toMissingFolder = Solve({"--csv", "/nonexistent/solution.csv"}, kSupplyExceeds);
    EXPECT_EQ(toMissingFolder.status, 1);
    EXPECT_TRUE(toMissingFolder.out.empty());
    EXPECT_EQ(toMissingFolder.err,
              "transport-solve: не удаётся записать «/nonexistent/solution.csv»: нет такого файла или папки\n");
}

// exited is false when the child ended by a signal, and status is then −1.
struct LimitedRun {
    bool exited = false;
    int status = -1;
    std::string err;
};

// The real program in a child process whose address space may not grow past
// the limit: an allocation beyond it fails as on a machine without the memory.
LimitedRun RunWithMemoryLimit(rlim_t bytes, const std::string& input) {
    // The child's standard error is kept in a file beside the input, which the parent reads once
    // the child is done.
    const std::string err = input + ".err";
    // O_CLOEXEC closes these descriptors at exec, while the dup2 copies at 0 and 2 lose the flag
    // and stay open in the program.
    const int in = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        // The JSON output is not needed; only the exit status and standard error are checked.
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(errFd, 2);
        const rlimit memory{bytes, bytes};
        const rlimit noCore{0, 0};
        // No core file is written if the program crashes under the limit.
        setrlimit(RLIMIT_CORE, &noCore);
        // Exit codes 120 and 127 mark a limit or an exec that failed, so they cannot be confused
        // with the 1 that the tests expect.
        if (setrlimit(RLIMIT_AS, &memory) != 0) _exit(120);
        execl(TRANSPORT_SOLVE, TRANSPORT_SOLVE, "--json", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its own copies; the child holds its own.
    close(in);
    close(errFd);
    int status = 0;
    // The error file is read only after the child has exited, so it is complete.
    waitpid(child, &status, 0);
    std::ifstream file(err, std::ios::binary);
    // WEXITSTATUS has meaning only when the child exited normally.
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(file), {})};
}

// "R C", R rows of C costs, then supplies and demands of 10, the last
// demand as given.
std::string SquareProblem(int size, const std::string& lastDemand) {
    std::string row;
    // Costs from 1 to 97, for example col 0 → 1, col 1 → 8, col 14 → 98 % 97 + 1 = 2. The same row
    // serves every row of the table.
    for (int col = 0; col < size; ++col) row += std::to_string(col * 7 % 97 + 1) + (col + 1 < size ? " " : "\n");
    std::string text = std::to_string(size) + " " + std::to_string(size) + "\n";
    for (int r = 0; r < size; ++r) text += row;
    for (int r = 0; r < size; ++r) text += "10 ";
    text += "\n";
    // size − 1 demands of 10 and then the last one, so a last demand of "10" balances the supplies
    // exactly.
    for (int c = 0; c + 1 < size; ++c) text += "10 ";
    return text + lastDemand + "\n";
}

// Too large for the memory there is: the size told in Russian, exit 1,
// whether reading or solving runs out.
TEST(TransportSolve, AProblemLargerThanTheMemoryIsRefusedWithItsSize) {
    const std::string folder = test_folder::Current().string();
    // The costs of the size line alone would take 400 MB.
    const std::string header = folder + "/header.txt";
    // The largest size allowed, with only three numbers after it: memory runs out before the
    // missing numbers are noticed.
    std::ofstream(header) << "10000 10000\n1 2 3\n";
    // A 64 MiB address space, far below the 400 MB that the costs alone would need.
    const LimitedRun reading = RunWithMemoryLimit(rlim_t{64} << 20, header);
    EXPECT_TRUE(reading.exited) << "no abort";
    EXPECT_EQ(reading.status, 1);
    EXPECT_EQ(reading.err, "transport-solve: недостаточно памяти для задачи 10000 × 10000\n");

    // 3000 x 3000 is read within 45 to 60 MB of address space and solved
    // within 110 to 150 MB (measured with ulimit -v): the same problem with a
    // negative demand, refused as soon as it is read, shows that the limit
    // lets reading through, so that it is the solve that runs out.
    constexpr rlim_t kBetweenReadAndSolve = rlim_t{85} << 20;
    const std::string solvable = folder + "/solvable.txt";
    const std::string negative = folder + "/negative.txt";
    std::ofstream(solvable) << SquareProblem(3000, "10");
    std::ofstream(negative) << SquareProblem(3000, "-10");
    // The negative demand is refused only after the whole table is read, so this message proves
    // reading fits within 85 MiB; the ASSERT stops the test before the next result can be misread.
    const LimitedRun read = RunWithMemoryLimit(kBetweenReadAndSolve, negative);
    ASSERT_EQ(read.err, std::string("transport-solve: ") + texts::kNegativeAmount + "\n") << "read within the limit";
    // The same size with a valid demand therefore runs out while solving, and it must still exit
    // with 1 instead of a signal.
    const LimitedRun solving = RunWithMemoryLimit(kBetweenReadAndSolve, solvable);
    EXPECT_TRUE(solving.exited) << "no abort";
    EXPECT_EQ(solving.status, 1);
    EXPECT_EQ(solving.err, "transport-solve: недостаточно памяти для задачи 3000 × 3000\n");
}

}  // namespace
