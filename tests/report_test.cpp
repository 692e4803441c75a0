// The account of a solve action step by step: the text of --steps, the HTML
// and PDF files of --report read back, the tables and the cycle pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "problem/number_text.h"
#include "problem/problem_file.h"
#include "report/cycle_picture.h"
#include "report/html.h"
#include "report/plain_text.h"
#include "report/report_file.h"
#include "report/steps.h"
#include "random_problems.h"
#include "solver_fixture.h"
#include "odt_tables.h"
#include "test_folder.h"
#include "texts/files.h"
#include "texts/methods.h"
#include "texts/report_detail.h"
#include "texts/russian.h"
#include "transport_cli.h"
#include "classic_sheet/solve_action.h"

namespace {

using solver::SolveRecord;
using testing_support::Problem;

// Holds what one run of transport-solve leaves behind: its exit status and the whole of its
// standard output and standard error as text. The run may happen within this process through
// cli::RunTransportSolve or in a shell of its own.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// The problem as transport-solve reads it.
std::string InputOf(const Problem& problem) {
    // The brace list sets the row and column counts from the grid and leaves the four members
    // after them empty, to be filled below. The column count comes from costs[0], so the problem
    // must have at least one row. Each cell text is turned into a number with problem::StrToInt
    // before it is written.
    problem::Problem numbers{static_cast<int>(problem.costs.size()), static_cast<int>(problem.costs[0].size()), {}, {}, {}, {}};
    for (const auto& row : problem.costs)
        for (const auto& cost : row) numbers.cost.push_back(problem::StrToInt(cost));
    for (const auto& supply : problem.supplies) numbers.supply.push_back(problem::StrToInt(supply));
    for (const auto& demand : problem.demands) numbers.demand.push_back(problem::StrToInt(demand));
    // The problem is written with problem::WriteProblem into a string. The same text can then feed
    // the in-process command line through a stream, or be saved as the input file of a separate
    // process.
    std::ostringstream in;
    problem::WriteProblem(numbers, in);
    return in.str();
}

// Solves the problem through the classic worksheet, as the solution window does, with the options
// given; they default to the worksheet's own. A status other than Solved is reported as a failure,
// but the record is still returned, so the calling test goes on and may fail further.
SolveRecord RecordOf(const Problem& problem, const solver::SolveOptions& options = {}) {
    auto sheet = testing_support::SheetFor(problem);
    SolveRecord record;
    EXPECT_EQ(classic_sheet::SolveWorksheet(sheet, options, &record).status, classic_sheet::SolveActionStatus::Solved);
    return record;
}

// The accounts compared with the solution window's record (RecordOf) ask the
// command line for that window's rule, `--entering auto`: its own default is
// the textbook's.
ProgramRun Solve(const std::vector<std::string>& args, const std::string& input) {
    // The command line runs inside the test process on string streams, so nothing touches the file
    // system here. The status is the function's return value; the tests expect 0 for success, 1
    // for a failed solve or write and 2 for a wrong call.
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunTransportSolve(args, in, out, err);
    return {status, out.str(), err.str()};
}

// A folder of the running test's own: ctest runs tests side by side, and
// files of the same name would be written over each other.
std::filesystem::path TestDir() { return test_folder::Current(); }

// Reads in binary mode, so bytes come back as written, line ends included. A file that cannot be
// opened reads as an empty string, because the stream iterator then starts at its end.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A word for the shell, quoted; appended, as GCC 12 warns falsely on a
// literal plus a temporary string.
std::string Quoted(const std::string& text) { return std::string(" '").append(text).append("'"); }

// How the shell starts the program: an environment before it ("env -u
// DISPLAY ..."), standard output elsewhere than a file of the test's own.
struct Launch {
    // Words put before the program on the shell line, such as "env -u DISPLAY
    // QT_QPA_PLATFORM=xcb"; empty for a plain run.
    std::string environment;
    // Where standard output is sent, taken as it stands and not quoted, such as "/dev/full"; empty
    // sends it to report_out.txt in the test's folder.
    std::string output;
};

// Runs the built program in a process of its own, which makes its own Qt
// application object, as it does when called from a shell.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input, const Launch& launch = {}) {
    // Each run writes its input afresh to report_in.txt in the test's folder. The command is then
    // built as the environment, the quoted program path from TRANSPORT_SOLVE and each quoted
    // argument, followed by the three redirections.
    const auto dir = TestDir();
    std::ofstream(dir / "report_in.txt") << input;
    std::string command = launch.environment + Quoted(TRANSPORT_SOLVE);
    for (const std::string& arg : args) command += Quoted(arg);
    command.append(" <").append(Quoted((dir / "report_in.txt").string()));
    // With launch.output empty this gives " >'…/report_out.txt'"; otherwise the text is appended
    // as it is, e.g. " >/dev/full".
    command.append(" >").append(launch.output.empty() ? Quoted((dir / "report_out.txt").string()) : launch.output);
    command.append(" 2>").append(Quoted((dir / "report_err.txt").string()));
    // std::system returns a wait status, not the exit code. WIFEXITED and WEXITSTATUS take the
    // program's own code from it, and -1 stands for a run that did not end by exiting, such as one
    // stopped by a signal. Both output files are read only after the command has finished.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "report_out.txt"),
            ReadFile(dir / "report_err.txt")};
}

// pdftotext writes the page text beside the PDF as "<name>.pdf.txt" in UTF-8, and that file is
// read back. If the tool fails, the failure message says it must be installed.
std::string PdfText(const std::filesystem::path& pdf) {
    const auto text = pdf.string() + ".txt";
    EXPECT_EQ(std::system((std::string("pdftotext -enc UTF-8").append(Quoted(pdf.string())).append(Quoted(text))).c_str()), 0)
        << "pdftotext (poppler-utils) must be installed";
    return ReadFile(text);
}

// Runs of white space as one blank: PDF text breaks lines where it likes.
std::string Collapsed(const std::string& text) {
    // Every run of white space, line breaks included, becomes one blank. For example, "F =\n
    // 2424." becomes "F = 2424.", so a search does not depend on where the PDF broke its lines.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A cell named as the account names it, so expected sentences can be built from a record's cell
// positions.
std::string Cell(solver::CellPosition cell) { return report::CellName(cell); }

// Counts occurrences that do not overlap, because each search resumes past the end of the last
// match. For example, "aa" is found twice in "aaaa", not three times.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A problem with its optimal total worked out beforehand; tests look for " = total." in the
// account.
struct KnownProblem {
    const char* name;
    Problem problem;
    long long total;
};

// Each problem lists its cost rows, then supplies, then demands. OpenBySupply has 50 supplied
// against 30 demanded, OpenByDemand has 40 against 90, and Degenerate is closed at 65. FivePasses
// has 235 against 215, so it gets an added consumer B4; the tests that take entry 3 rely on that.
const KnownProblem kKnownProblems[] = {
    {"OpenBySupply", {{{"6", "6", "8"}, {"7", "2", "3"}}, {"30", "20"}, {"5", "10", "15"}}, 115},
    {"Degenerate", {{{"9", "2", "8"}, {"9", "8", "6"}}, {"30", "35"}, {"15", "30", "20"}}, 315},
    {"OpenByDemand", {{{"2", "4", "4"}, {"3", "4", "9"}}, {"20", "20"}, {"10", "20", "60"}}, 140},
    {"FivePasses",
     {{{"4", "8", "8"}, {"16", "24", "16"}, {"8", "16", "24"}}, {"76", "82", "77"}, {"72", "102", "41"}},
     2424},
};

// The pairs (amount, tariff) of the cost written out under its heading as
// "F = 5 · 6 + ... = total."; none when that line is missing.
std::multiset<std::pair<long long, long long>> WrittenOutProducts(const std::string& text, long long total) {
    // Looks for the last total heading, then the first line starting "F = " after it, then the " =
    // total." that ends it. The matches are taken between those two points. If the heading is
    // missing, rfind gives npos, the finds after it also give npos, and the set comes back empty.
    std::multiset<std::pair<long long, long long>> products;
    const std::size_t line = text.find("\nF = ", text.rfind(texts::kTotalHeading));
    const std::size_t end = text.find(" = " + std::to_string(total) + ".\n", line);
    if (line == std::string::npos || end == std::string::npos) return products;
    const std::string sum = text.substr(line, end - line);
    // Matches each "amount · tariff" pair of the sum, with U+00B7 as the dot. For example, "F = 5
    // · 6 + 10 · 2 = 50." gives (5, 6) and (10, 2). A multiset keeps equal pairs once per
    // shipment.
    const std::regex product("(\\d+) \u00b7 (\\d+)");
    for (std::sregex_iterator match(sum.begin(), sum.end(), product), none; match != none; ++match)
        products.insert({std::stoll((*match)[1]), std::stoll((*match)[2])});
    return products;
}

// Builds from the final plan the pairs to compare with WrittenOutProducts. Occupied cells that
// carry zero, as in a degenerate plan, are left out, just as the written-out sum has no zero
// terms.
std::multiset<std::pair<long long, long long>> Shipments(const SolveRecord& record) {
    std::multiset<std::pair<long long, long long>> products;
    for (std::size_t cell = 0; cell < record.finalPlan.amount.size(); ++cell)
        if (record.finalPlan.occupied[cell] && record.finalPlan.amount[cell] != 0)
            products.insert({record.finalPlan.amount[cell], record.cost[cell]});
    return products;
}

// For each known problem, the text of --steps with the solution window's entering rule is checked
// against the worksheet's record of the same solve, pass by pass.
TEST(StepsText, EveryPassOfTheKnownProblemsAndTheCostWrittenOut) {
    for (const KnownProblem& known : kKnownProblems) {
        SCOPED_TRACE(known.name);
        const SolveRecord record = RecordOf(known.problem);
        const ProgramRun run = Solve({"--steps", "--entering", "auto"}, InputOf(known.problem));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string& text = run.out;
        for (const char* heading : {texts::kSolutionSteps, texts::kProblemHeading, texts::kFirstPlanHeading,
                                    texts::kOptimalPlanHeading, texts::kTotalHeading})
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
        EXPECT_NE(text.find("Стоимость опорного плана: F = " + report::Number(record.firstPlanCost) + "."),
                  std::string::npos);
        // One "Итерация " heading is expected per pass of the record, so the text names no pass
        // twice and skips none.
        EXPECT_EQ(Count(text, "Итерация "), record.steps.size());
        // Steps: the problem, the first plan, the zero shipments if any, the passes.
        const std::size_t firstPass = record.zeros.empty() ? 3 : 4;
        for (std::size_t pass = 0; pass < record.steps.size(); ++pass) {
            const auto& step = record.steps[pass];
            const std::size_t number = firstPass + pass;
            const std::size_t at = text.find(std::to_string(number) + ". Итерация " + std::to_string(pass + 1) + "\n");
            ASSERT_NE(at, std::string::npos) << pass;
            // A pass's text ends at the blank line before the next step's number. After the last
            // pass that search gives npos, and substr then takes the rest of the text.
            const std::string passText = text.substr(at, text.find("\n\n" + std::to_string(number + 1) + ". ", at) - at);
            EXPECT_NE(passText.find("В план вводится клетка " + Cell(step.entering)), std::string::npos);
            // The θ sentence must give the record's θ and name the cell that leaves, and the pass
            // must end with the cost after it.
            EXPECT_NE(passText.find(") = " + report::Number(step.theta) + ". Клетка " + Cell(step.leaving) +
                                    " выходит из плана."),
                      std::string::npos);
            EXPECT_NE(passText.find(" = " + report::Number(step.costAfter) + ".\n"), std::string::npos);
        }
        // The cost written out under the total heading must use exactly the nonzero shipments of
        // the final plan, each with its own tariff.
        EXPECT_EQ(WrittenOutProducts(text, known.total), Shipments(record));
    }
}

// The first plan told in its method's words, the three methods' first plans
// compared, and the entering rule named in every pass.
// The potentials of every table the account shows are derived equation by
// equation, each from an occupied cell whose other potential is found
// already, in the order they are found; a large problem's account has none.
TEST(StepsText, PotentialsDerivedEquationByEquationInTheOrderFound) {
    // FivePasses with the largest-estimate rule. The expected chain starts at u1 = 0 and reaches
    // every potential through occupied cells. It includes v4 from c(1,4) = 0, the zero tariff of
    // the added consumer's column.
    const ProgramRun run = Solve({"--steps", "--entering", "largest"}, InputOf(kKnownProblems[3].problem));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("u1 = 0; v1 = c(1,1) − u1 = 4 − 0 = 4; v4 = c(1,4) − u1 = 0 − 0 = 0; "
                           "u3 = c(3,1) − v1 = 8 − 4 = 4; v2 = c(3,2) − u3 = 16 − 4 = 12; "
                           "u2 = c(2,2) − v2 = 24 − 12 = 12; v3 = c(2,3) − u2 = 16 − 12 = 4."),
              std::string::npos)
        << run.out;

    // Matches one equation in the markup of report blocks, such as "u_{2} = c_{2,2} − v_{2} = 24 −
    // 12 = 12". Negative values use the minus sign "−" and may stand in brackets, such as "(−3)".
    // Groups 1–2 hold the sought potential, 3–4 the cell, 5–6 the known potential, and 7, 8 and 9
    // the tariff, the known value and the result.
    const std::regex equation("([uv])_\\{(\\d+)\\} = c_\\{(\\d+),(\\d+)\\} − ([uv])_\\{(\\d+)\\} = "
                              "\\(?((?:−)?\\d+)\\)? − \\(?((?:−)?\\d+)\\)? = ((?:−)?\\d+)");
    // std::stoll does not know the multi-byte minus sign, so a leading "−" is replaced by '-'
    // first; rfind with position 0 is a starts-with test.
    const auto value = [](std::string text) {
        if (text.rfind("−", 0) == 0) text = std::string("-").append(text.substr(std::string("−").size()));
        return std::stoll(text);
    };
    // The fixed seed makes the 300 random problems the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 rng(3);
    int derivations = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const SolveRecord record = RecordOf(testing_support::RandomProblem(rng, 6, 6));
        for (const report::Step& step : report::BuildSteps(record)) {
            const auto at = std::find_if(step.blocks.begin(), step.blocks.end(), [](const report::Block& block) {
                // Derivation paragraphs are found by their start "u_{1} = 0; ". Block texts keep
                // their markup, unlike the plain text of the command line checked above.
                return block.kind == report::Block::Kind::Paragraph && block.text.rfind("u_{1} = 0; ", 0) == 0;
            });
            if (at == step.blocks.end()) continue;
            ++derivations;
            // u1 counts as found from the start, since it is set to zero. Each equation must then
            // use a potential already found and find one not yet found, in the order the text
            // gives.
            std::set<std::string> found{"u1"};
            for (std::sregex_iterator match(at->text.begin(), at->text.end(), equation), none; match != none; ++match) {
                const auto& m = *match;
                const std::string sought = m[1].str() + m[2].str();
                const std::string known = m[5].str() + m[6].str();
                ASSERT_TRUE(found.count(known)) << known << " used before it is found: " << at->text;
                ASSERT_TRUE(found.insert(sought).second) << sought << " found twice: " << at->text;
                const int row = std::stoi(m[3].str()) - 1;
                const int col = std::stoi(m[4].str()) - 1;
                // The tariff in the equation must be the record's cost of that cell, and the
                // arithmetic must hold: tariff minus the known value equals the result.
                EXPECT_EQ(value(m[7].str()), record.Cost(row, col));
                EXPECT_EQ(value(m[7].str()) - value(m[8].str()), value(m[9].str())) << at->text;
                // The equation is that of a cell in the sought potential's line.
                EXPECT_EQ(std::stoi(m[2].str()) - 1, m[1].str() == "u" ? row : col) << at->text;
            }
            // By the end of the paragraph every one of the m + n potentials is found, so the chain
            // reached the whole basis.
            EXPECT_EQ(found.size(), static_cast<std::size_t>(record.rows + record.cols)) << at->text;
        }
    }
    // More than one derivation per problem on average across the 300, so the check above has run
    // on many tables.
    EXPECT_GT(derivations, 300);

    // The large problem's account derives no potentials, so no "− u1 = " appears in it.
    const ProgramRun large = Solve({"--steps"}, InputOf(testing_support::LargeProblem()));
    ASSERT_EQ(large.status, 0);
    EXPECT_EQ(large.out.find("− u1 = "), std::string::npos);
}

TEST(StepsText, FirstPlanInItsMethodsWordsAndTheEnteringRuleNamed) {
    // A closed 3 × 4 problem with 50 supplied and 50 demanded. For example, the north-west corner
    // takes (1, 1) at min(15, 5) = 5, then (1, 2) at min(15 − 5, 15) = 10.
    const Problem textbook{{{"10", "2", "20", "11"}, {"12", "7", "9", "20"}, {"4", "14", "16", "18"}},
                           {"15", "25", "10"},
                           {"5", "15", "15", "15"}};
    struct Case {
        solver::FirstPlanMethod method;
        solver::EnteringRule rule;
        const char* methodRule;
        std::vector<std::string> takes;  // the first ones
        const char* ruleText;
    };
    // Vogel's penalty for a line is the gap between its two smallest tariffs. Row A1's tariffs 10,
    // 2, 20, 11 give 10 − 2 = 8, and A3's 4, 14, 16, 18 give 10, the largest. The second round
    // leaves B1 out, since its demand of 5 was met.
    const Case cases[] = {
        {solver::FirstPlanMethod::NorthWestCorner, solver::EnteringRule::TextOrder, texts::kNorthWestRule,
         {"1) клетка (1, 1), тариф 10: x_{1,1} = min(15, 5) = 5.", "2) клетка (1, 2), тариф 2: x_{1,2} = min(10, 15) = 10."},
         texts::kTextOrderRule},
        {solver::FirstPlanMethod::MinimumElement, solver::EnteringRule::TextOrder, texts::kMinimumElementRule,
         {"1) клетка (1, 2), тариф 2: x_{1,2} = min(15, 15) = 15."}, texts::kTextOrderRule},
        {solver::FirstPlanMethod::Vogel, solver::EnteringRule::LargestEstimate, texts::kVogelRule,
         {"1) штрафы строк: A1 = 8, A2 = 2, A3 = 10; штрафы столбцов: B1 = 6, B2 = 5, B3 = 7, B4 = 7. "
          "Наибольший штраф 10 — у строки A3; клетка (3, 1) с наименьшим тарифом 4: x_{3,1} = min(10, 5) = 5.",
          "2) штрафы строк: A1 = 9, A2 = 2, A3 = 2; штрафы столбцов: B2 = 5, B3 = 7, B4 = 7. "
          "Наибольший штраф 9 — у строки A1; клетка (1, 2) с наименьшим тарифом 2: x_{1,2} = min(15, 15) = 15."},
         texts::kLargestEstimateRule},
        // The marks, then each group under its title, numbered on.
        {solver::FirstPlanMethod::DoublePreference, solver::EnteringRule::TextOrder, texts::kDoublePreferenceRule,
         {"Клетки с двумя отметками: (1, 2), (3, 1); с одной отметкой: (1, 4), (2, 2), (2, 3).",
          "Клетки с двумя отметками:\n1) клетка (1, 2), тариф 2: x_{1,2} = min(15, 15) = 15.\n"
          "2) клетка (3, 1), тариф 4: x_{3,1} = min(10, 5) = 5.",
          "Клетки с одной отметкой:\n3) клетка (2, 3), тариф 9: x_{2,3} = min(25, 15) = 15.",
          "Остальные клетки по возрастанию тарифа:\n4) клетка (3, 4), тариф 18: x_{3,4} = min(5, 15) = 5.\n"
          "5) клетка (2, 4), тариф 20: x_{2,4} = min(10, 10) = 10."},
         texts::kTextOrderRule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(solver::FirstPlanName(c.method));
        auto sheet = testing_support::SheetFor(textbook);
        SolveRecord record;
        // The options set both the entering rule and the first-plan method, so each case's rule
        // can be counted afterwards.
        ASSERT_EQ(classic_sheet::SolveWorksheet(sheet, {.entering = c.rule, .firstPlan = c.method}, &record).status, classic_sheet::SolveActionStatus::Solved);
        std::string firstPlan;
        std::size_t ruleNamed = 0;
        for (const report::Step& step : report::BuildSteps(record))
            for (const report::Block& block : step.blocks) {
                // The first-plan text is gathered from the blocks of the step with the first-plan
                // title. ruleNamed counts blocks whose whole text is the rule's sentence, anywhere
                // in the account.
                if (step.title == texts::kFirstPlanHeading) firstPlan += block.text + "\n";
                ruleNamed += block.text == c.ruleText;
            }
        // Each method's account must contain its rule and its numbered takes. Each method must
        // also compare all four first-plan costs, the north-west corner's being the dearest.
        EXPECT_NE(firstPlan.find(c.methodRule), std::string::npos);
        for (const std::string& take : c.takes) EXPECT_NE(firstPlan.find(take + "\n"), std::string::npos) << take;
        EXPECT_NE(firstPlan.find("Стоимость опорного плана разными методами: северо-западного угла — 520, "
                                 "минимального элемента — 475, аппроксимации Фогеля — 475, двойного предпочтения — 475."),
                  std::string::npos);
        // The entering rule is named once per pass, and the case has at least one pass, so the
        // count means something.
        EXPECT_EQ(ruleNamed, record.steps.size());
        EXPECT_GT(record.steps.size(), 0u);
    }
}

TEST(StepsText, DegeneratePlanNamesEachZeroCellAndItsLine) {
    // Supplies and demands pair up as 20, 40, 20, and each pair meets at a tariff of 1. The
    // account then finds three occupied cells where m + n − 1 = 5 are needed, and the record holds
    // two zero shipments.
    const Problem problem{{{"9", "9", "1"}, {"9", "1", "9"}, {"1", "9", "9"}}, {"20", "40", "20"}, {"20", "40", "20"}};
    const SolveRecord record = RecordOf(problem);
    ASSERT_EQ(record.zeros.size(), 2u);
    const ProgramRun run = Solve({"--steps"}, InputOf(problem));
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(texts::kDegenerateHeading), std::string::npos);
    EXPECT_NE(run.out.find("Занятых клеток: 3, а m + n − 1 = 5."), std::string::npos);
    // Each zero is explained by the row or column that has one occupied cell, and the zero cell is
    // named as that line's first.
    for (const auto& zero : record.zeros) {
        const std::string line = zero.lineIsRow ? "в строке " + report::SupplierName(zero.line)
                                                : "в столбце " + report::ConsumerName(zero.line);
        EXPECT_NE(run.out.find("0 в клетку " + Cell(zero.cell) + ": " + line + " одна занятая клетка; клетка " +
                               Cell(zero.cell) + " — первая"),
                  std::string::npos)
            << Cell(zero.cell);
    }
}

// BySupply ships 15 of 30, so a consumer B4 with demand 15 is added; ByDemand is 15 short, so a
// supplier A3 with supply 15 is added. The unique flag also picks the case: the added line is the
// record's last column when it is set and its last row when not.
TEST(StepsText, OpenProblemsSayWhatTheFictitiousLineHoldsAndWhetherTheOptimumIsUnique) {
    struct Case {
        const char* name;
        Problem problem;
        const char* added;
        bool unique;
    };
    const Case cases[] = {
        {"BySupply", {{{"3", "2", "5"}, {"2", "8", "8"}}, {"10", "20"}, {"5", "5", "5"}},
         "Вводится фиктивный потребитель B4 с потребностью 15 и нулевыми тарифами.", true},
        {"ByDemand", {{{"3", "3"}, {"7", "3"}}, {"10", "5"}, {"20", "10"}},
         "Вводится фиктивный поставщик A3 с запасом 15 и нулевыми тарифами.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveRecord record = RecordOf(c.problem);
        const ProgramRun run = Solve({"--steps"}, InputOf(c.problem));
        ASSERT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.added), std::string::npos);
        int fictitious = 0;
        for (int row = 0; row < record.rows; ++row)
            for (int col = 0; col < record.cols; ++col) {
                const auto index = static_cast<std::size_t>(row * record.cols + col);
                const auto amount = record.finalPlan.amount[index];
                if (!record.finalPlan.occupied[index] || amount == 0) continue;
                const std::string x = std::to_string(amount);
                // Amounts in the added consumer's column are stock left with that row's supplier.
                if (c.unique && col == record.cols - 1) {
                    ++fictitious;
                    EXPECT_NE(run.out.find(x + " ед. запаса остаются у поставщика " + report::SupplierName(row) +
                                           " невывезенными"),
                              std::string::npos);
                }
                // Amounts in the added supplier's row are demand of that column's consumer left
                // unmet.
                if (!c.unique && row == record.rows - 1) {
                    ++fictitious;
                    EXPECT_NE(run.out.find(x + " ед. потребности потребителя " + report::ConsumerName(col) +
                                           " остаются неудовлетворёнными"),
                              std::string::npos);
                }
            }
        // At least one such sentence was checked, so the added line really took part in the plan.
        EXPECT_GT(fictitious, 0);
        // The by-demand case has a zero estimate, and the account names that free cell as showing
        // the optimum is not unique.
        if (c.unique) {
            EXPECT_NE(run.out.find(texts::kUnique), std::string::npos);
        } else {
            ASSERT_FALSE(record.zeroEstimates.empty());
            EXPECT_NE(run.out.find("Оценка свободной клетки " + Cell(record.zeroEstimates[0]) +
                                   " равна нулю: оптимальный план не единственный"),
                      std::string::npos);
        }
    }
}

// The large problem's record is not detailed, so the text has no tables and no legend, only one
// line per pass and the final shipments.
TEST(StepsText, LargeProblemsKeepALinePerPassAndTheFinalShipments) {
    const Problem problem = testing_support::LargeProblem();
    const SolveRecord record = RecordOf(problem);
    ASSERT_FALSE(record.detailed);
    const ProgramRun run = Solve({"--steps", "--entering", "auto"}, InputOf(problem));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find(texts::kDemandsRow), std::string::npos) << "no tables";
    EXPECT_EQ(run.out.find(texts::kTextTableLegend), std::string::npos) << "nor how to read them";
    EXPECT_EQ(Count(run.out, "\nИтерация "), record.steps.size());
    const auto& last = record.steps.back();
    EXPECT_NE(run.out.find("Итерация " + std::to_string(record.steps.size()) + ": вводится клетка " +
                           Cell(last.entering) + ", Δ = " + report::Number(last.estimate) + "; θ = " +
                           report::Number(last.theta) + "; выходит клетка " + Cell(last.leaving) +
                           "; стоимость плана " + report::Number(last.costAfter) + "."),
              std::string::npos);
    const auto occupied = std::count(record.finalPlan.occupied.begin(), record.finalPlan.occupied.end(), 1);
    // One shipment line, each holding " → B" with U+2192 as the arrow, per occupied cell of the
    // final plan, zero-amount cells included.
    EXPECT_EQ(static_cast<long>(Count(run.out, " \u2192 B")), occupied);
    EXPECT_EQ(WrittenOutProducts(run.out, static_cast<long long>(record.total)), Shipments(record));
}

// The PDF is written by the built program in a process of its own. The old file is removed first
// so a file from an earlier run cannot pass. The total is sought after the last total heading.
TEST(ReportFiles, PdfReadBackShowsTheFinalTotal) {
    for (const KnownProblem& known : kKnownProblems) {
        SCOPED_TRACE(known.name);
        const auto pdf = TestDir() / "report.pdf";
        std::filesystem::remove(pdf);
        const ProgramRun run = RunProgram({"--report", pdf.string()}, InputOf(known.problem));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = Collapsed(PdfText(pdf));
        EXPECT_NE(text.find(texts::kSolutionSteps), std::string::npos);
        EXPECT_NE(text.find(texts::kOptimalPlanHeading), std::string::npos);
        const std::size_t total = text.rfind(texts::kTotalHeading);
        ASSERT_NE(total, std::string::npos) << text;
        EXPECT_NE(text.find(" = " + std::to_string(known.total) + ".", total), std::string::npos) << text;
    }
}

// FivePasses, written to a file with an upper-case .HTM extension, which the program accepts as
// HTML.
TEST(ReportFiles, HtmlHasTheHeadingsTheTotalAndAPicturePerPass) {
    const KnownProblem& known = kKnownProblems[3];
    const SolveRecord record = RecordOf(known.problem);
    const auto html = TestDir() / "Report.HTM";
    const ProgramRun run = RunProgram({"--report", html.string(), "--entering", "auto"}, InputOf(known.problem));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
    for (const char* heading : {texts::kSolutionSteps, texts::kFirstPlanHeading, texts::kPotentialsHeading,
                                texts::kEstimatesHeading, texts::kCycleHeading, texts::kThetaHeading,
                                texts::kOptimalPlanHeading, texts::kTotalHeading, texts::kFictitiousConsumer})
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    EXPECT_NE(page.find(" = 2424."), std::string::npos);
    const std::string source = "src=\"data:image/png;base64,";
    std::size_t pictures = 0;
    // Each picture is a base64 PNG inside a data URI. The text up to the closing quote is decoded,
    // and Qt must read it as an image.
    for (std::size_t at = page.find(source); at != std::string::npos; at = page.find(source, at + 1), ++pictures) {
        const std::size_t start = at + source.size();
        const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(page.substr(start, page.find('"', start) - start)));
        EXPECT_FALSE(QImage::fromData(png, "PNG").isNull());
    }
    // One picture per pass, matching the record solved with the same entering rule.
    EXPECT_EQ(pictures, record.steps.size());
    // Asking for a report does not change what goes to standard output: it equals the output of a
    // plain solve.
    EXPECT_EQ(run.out, Solve({"--entering", "auto"}, InputOf(known.problem)).out) << "the plan still goes to standard output";
}

// Wrong calls end with status 2 and problems that cannot be solved or written with 1. Either way
// nothing reaches standard output, the message starts "transport-solve: ", and no report file is
// left.
TEST(ReportFiles, WrongCallsAndBadProblemsWriteNoFile) {
    const auto dir = TestDir();
    const std::string input = InputOf(kKnownProblems[0].problem);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
        std::filesystem::path unwritten;
    };
    // "12a" is not a number, so the problem is refused before anything is written; the folder
    // "none" does not exist, so the PDF cannot be created.
    const Case cases[] = {
        {"OtherExtension", {"--report", (dir / "r.txt").string()}, input, 2, dir / "r.txt"},
        {"NoFileName", {"--report"}, input, 2, {}},
        {"JsonAndSteps", {"--json", "--steps"}, input, 2, {}},
        {"BadProblem", {"--report", (dir / "bad.pdf").string()}, "1 1 7 12a 5", 1, dir / "bad.pdf"},
        {"NoSuchFolder", {"--report", (dir / "none" / "r.pdf").string()}, input, 1, dir / "none" / "r.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so its absence afterwards shows that this run wrote nothing.
        if (!c.unwritten.empty()) std::filesystem::remove(c.unwritten);
        const ProgramRun run = RunProgram(c.args, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("transport-solve: "), std::string::npos);
        if (!c.unwritten.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.unwritten));
        }
    }
}

// A problem of many passes: costs spread by a formula; square ones have
// supplies and demands alike, others balance theirs in the last demand.
Problem ManyPassProblem(int rows, int cols) {
    // Tariffs come from (r·37 + c·91 + r·c·7) mod 997 + 1, so they lie between 1 and 997. Supplies
    // are 100·cols/rows + r with integer division, the first demands are 100 + c, and the last
    // demand takes up the difference. For 30 × 6: supplies 20…49 sum to 1035, and demands 100…104
    // and 525 sum to the same.
    Problem problem;
    problem.costs.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            problem.costs[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                std::to_string((r * 37 + c * 91 + r * c * 7) % 997 + 1);
    long long supplies = 0;
    long long demands = 0;
    for (int r = 0; r < rows; ++r) supplies += 100 * cols / rows + r;
    for (int r = 0; r < rows; ++r) problem.supplies.push_back(std::to_string(100 * cols / rows + r));
    for (int c = 0; c < cols; ++c) {
        // In a square problem the last demand comes out as 100 + n − 1, the same as the last
        // supply, so supplies and demands are alike.
        const long long demand = c + 1 < cols ? 100 + c : supplies - demands;
        demands += demand;
        problem.demands.push_back(std::to_string(demand));
    }
    return problem;
}

// A square problem of the given size.
Problem ManyPassProblem(int size) { return ManyPassProblem(size, size); }

// A word's box in points, as pdftotext -bbox gives it, measured from the top left of the page; top
// is smaller than bottom.
struct PdfWord {
    double left, top, right, bottom;
    std::string text;
};

// The words of each page with their boxes, as pdftotext -bbox finds them.
std::vector<std::vector<PdfWord>> PdfWords(const std::filesystem::path& pdf) {
    // The boxes go to "<name>.pdf.bbox.html". The file is split at each "<page " tag, and each
    // page's body runs to the next one. Words before the first page tag are not read.
    const auto boxes = pdf.string() + ".bbox.html";
    EXPECT_EQ(std::system(("pdftotext -bbox -enc UTF-8" + Quoted(pdf.string()) + Quoted(boxes)).c_str()), 0);
    const std::string text = ReadFile(boxes);
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<std::vector<PdfWord>> pages;
    for (std::size_t page = text.find("<page "); page != std::string::npos;) {
        const std::size_t next = text.find("<page ", page + 1);
        const std::string body = text.substr(page, next == std::string::npos ? std::string::npos : next - page);
        auto& words = pages.emplace_back();
        for (std::sregex_iterator match(body.begin(), body.end(), word), none; match != none; ++match)
            words.push_back({std::stod((*match)[1]), std::stod((*match)[2]), std::stod((*match)[3]),
                             std::stod((*match)[4]), (*match)[5]});
        page = next;
    }
    return pages;
}

// Where the tariffs of one row of a table stand on a page: the top of a line
// that holds most of them in small type (the text of the estimates names
// them too, in the type of the text).
std::vector<double> RowTops(const std::vector<PdfWord>& words, const std::vector<std::string>& tariffs) {
    // A word shorter than 10.5 points from top to foot counts as small type, which keeps out the
    // tariffs that the estimate text names in normal type.
    constexpr double kSmallType = 10.5;  // points from the top of a word to its foot
    // Lines are keyed by their top doubled and rounded, so tops within about half a point share a
    // line. For example, 100.3 and 100.4 both give 201, a top of 100.5.
    std::map<long, std::set<std::string>> lines;
    for (const PdfWord& word : words)
        if (word.bottom - word.top < kSmallType &&
            std::find(tariffs.begin(), tariffs.end(), word.text) != tariffs.end())
            lines[std::lround(word.top * 2)].insert(word.text);
    std::vector<double> tops;
    for (const auto& [top, found] : lines)
        if (found.size() * 10 >= tariffs.size() * 8) tops.push_back(static_cast<double>(top) / 2);
    return tops;
}

// Tables that fit a page stand whole on one; longer ones repeat their head.
TEST(ReportFiles, PdfKeepsEveryTableRowWholeBesideItsLabelUnderItsHead) {
    struct Case {
        int rows, cols;
        bool tablesRunOn;
    };
    // A 10 × 10 table fits a page and never runs on. A 30-row table must continue onto following
    // pages.
    for (const Case c : {Case{10, 10, false}, Case{30, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        const Problem problem = ManyPassProblem(c.rows, c.cols);
        const auto pdf = TestDir() / "rows.pdf";
        const ProgramRun run = RunProgram({"--report", pdf.string()}, InputOf(problem));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto pages = PdfWords(pdf);
        ASSERT_GT(pages.size(), 5u);
        int rowsFound = 0;
        int tablesGoingOn = 0;  // pages whose first row is not a table's first
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const auto& words = pages[page];
            // The topmost row found on a page tells whether the page starts a table. If that row
            // is not A1, a table runs on from the page before.
            double firstTop = 1e9;
            int firstRow = -1;
            for (int row = 0; row < c.rows; ++row) {
                for (double top : RowTops(words, problem.costs[static_cast<std::size_t>(row)])) {
                    ++rowsFound;
                    if (top < firstTop) {
                        firstTop = top;
                        firstRow = row;
                    }
                    // The row's supplier name stands from 2 points above the row's top to 30 below
                    // it, so the label sits beside its row.
                    const bool labelled = std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
                        return word.text == report::SupplierName(row) && word.top > top - 2 && word.top < top + 30;
                    });
                    EXPECT_TRUE(labelled) << "page " << page + 1 << ", row " << report::SupplierName(row);
                    // Some "B1" ends no lower than 1 point below the row's top, so a table head
                    // stands above it on the same page, repeated when the table runs on.
                    const bool headed = std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
                        return word.text == "B1" && word.bottom <= top + 1;
                    });
                    EXPECT_TRUE(headed) << "page " << page + 1 << ", row " << report::SupplierName(row);
                }
            }
            if (firstRow > 0) ++tablesGoingOn;
        }
        // More than ten sightings per row on average, so many tables were checked, not one.
        EXPECT_GT(rowsFound, 10 * c.rows);
        EXPECT_EQ(tablesGoingOn > 0, c.tablesRunOn);
    }
}

// A member of a ZIP archive, as unzip reads it.
std::string ZipMember(const std::filesystem::path& archive, const std::string& member) {
    // unzip -p writes the member to standard output, which goes to a file named from a hash of the
    // member's name, so different members of one archive do not overwrite each other.
    const auto out = archive.string() + "." + std::to_string(std::hash<std::string>{}(member));
    EXPECT_EQ(std::system(("unzip -p" + Quoted(archive.string()) + Quoted(member) + " >" + Quoted(out)).c_str()), 0) << member;
    return ReadFile(out);
}

// The account as an OpenDocument text: Qt's writer makes a document whose
// tables are tables and whose pictures are images in it; the totals are
// there as the other formats give them; the open problem's added consumer too.
TEST(ReportFiles, OpenDocumentTextHoldsTheTablesPicturesAndTotals) {
    const KnownProblem& known = kKnownProblems[3];
    const SolveRecord record = RecordOf(known.problem);
    const auto odt = TestDir() / "account.odt";
    const ProgramRun run = RunProgram({"--report", odt.string(), "--entering", "auto"}, InputOf(known.problem));
    ASSERT_EQ(run.status, 0) << run.err;
    // The mimetype member must hold exactly the OpenDocument text type.
    EXPECT_EQ(ZipMember(odt, "mimetype"), "application/vnd.oasis.opendocument.text");
    const std::string content = ZipMember(odt, "content.xml");
    std::size_t tables = 0;
    for (const report::Step& step : report::BuildSteps(record))
        for (const report::Block& block : step.blocks) tables += block.kind == report::Block::Kind::Table;
    // The table count must equal the Table blocks of the same record's steps. That record is built
    // with the window's rule, and the file with --entering auto, the same rule.
    EXPECT_EQ(Count(content, "<table:table "), tables);
    EXPECT_EQ(Count(content, "<draw:image "), record.steps.size()) << "a picture per pass";
    // An empty list is expected: every table row fits, with a tariff and its amount together in
    // one cell.
    EXPECT_EQ(odt_tables::RowsThatDoNotFit(content), std::vector<std::string>{}) << "a tariff and its amount in one cell";
    // The first picture is stored as Pictures/Picture1 and must read as an image.
    const QImage first = QImage::fromData(QByteArray::fromStdString(ZipMember(odt, "Pictures/Picture1")));
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(content.find(" = 2424."), std::string::npos);
    EXPECT_NE(content.find(texts::kFictitiousConsumer), std::string::npos);
    // Headings a table of contents is built of, kept with what follows them:
    // the account's title, every step's, and the headings within the steps.
    const auto steps = report::BuildSteps(record);
    // Headings expected: one for the account's title, one per step title, and one per Heading
    // block. Only the title is at outline level 1, and each step title is at level 2.
    std::size_t headings = 1 + steps.size();
    for (const report::Step& step : steps)
        for (const report::Block& block : step.blocks) headings += block.kind == report::Block::Kind::Heading;
    EXPECT_EQ(Count(content, "<text:h "), headings);
    EXPECT_EQ(Count(content, "text:outline-level=\"1\""), 1u);
    EXPECT_EQ(Count(content, "text:outline-level=\"2\""), steps.size());
    EXPECT_NE(content.find("fo:keep-with-next=\"always\""), std::string::npos);
    // Reading the whole of content.xml checks that it is well-formed XML.
    QXmlStreamReader xml(QByteArray::fromStdString(content));
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// A word processor opens the document and finds the headings and totals in
// it. Needs LibreOffice, which the project's tests do not install.
TEST(ReportFiles, OpenDocumentTextOpensInAWordProcessor) {
    // Skipped when soffice is not on the path.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const Problem textbook{{{"10", "2", "20", "11"}, {"12", "7", "9", "20"}, {"4", "14", "16", "18"}}, {"15", "25", "10"},
                           {"5", "15", "15", "15"}};
    // The textbook problem and a 10 × 10 one, which has longer tables and more passes.
    for (const auto& [name, problem] : {std::pair{"textbook", textbook}, std::pair{"ten", ManyPassProblem(10)}}) {
        SCOPED_TRACE(name);
        const SolveRecord record = RecordOf(problem);
        const auto odt = TestDir() / (std::string(name) + ".odt");
        const auto steps = report::BuildSteps(record);
        // This time the report is written within the test process; main has made the Qt
        // application object that drawing needs.
        ASSERT_TRUE(report::WriteReport(steps, QString::fromStdString(odt.string()), report::ReportFormat::Odt).ok());
        // A profile of the test's own: a first start makes one.
        const std::string command = "soffice -env:UserInstallation=file://" + (TestDir() / "profile").string() +
                                    " --headless --convert-to txt:Text --outdir" + Quoted(TestDir().string()) +
                                    Quoted(odt.string()) + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string text = Collapsed(ReadFile(TestDir() / (std::string(name) + ".txt")));
        for (const char* heading : {texts::kSolutionSteps, texts::kFirstPlanHeading, texts::kOptimalPlanHeading})
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
        // The total is written as problem::IntToStr gives it, followed by a full stop.
        EXPECT_NE(text.find(" = " + problem::IntToStr(record.total) + "."), std::string::npos) << text;
    }
}

// The last line of text on each page, the page number at its foot left out.
std::vector<std::string> LastLines(const std::vector<std::vector<PdfWord>>& pages) {
    // For each page, returns the words of its lowest line, ordered left to right and joined by
    // blanks. An empty page gives an empty string.
    std::vector<std::string> lasts;
    for (const auto& words : pages) {
        std::map<long, std::vector<const PdfWord*>> lines;  // by the top, to half a point
        for (const PdfWord& word : words) lines[std::lround(word.top * 2)].push_back(&word);
        // When the lowest line is a single word of digits only, such as "12", it is taken as the
        // page number and dropped, and the line above it is used.
        if (!lines.empty() && lines.rbegin()->second.size() == 1 &&
            std::all_of(lines.rbegin()->second.front()->text.begin(), lines.rbegin()->second.front()->text.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            lines.erase(std::prev(lines.end()));
        std::string last;
        if (!lines.empty()) {
            auto line = lines.rbegin()->second;
            std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->left < b->left; });
            for (const PdfWord* word : line) last += (last.empty() ? "" : " ") + word->text;
        }
        lasts.push_back(last);
    }
    return lasts;
}

// No page ends with a step's title or a heading whose text begins on the
// next page: a heading keeps at least the start of what follows it.
TEST(ReportFiles, NoHeadingStandsAloneAtTheFootOfAPage) {
    // Five formula problems of various shapes, plus the four known ones, give many page breaks to
    // check.
    std::vector<Problem> problems = {ManyPassProblem(6), ManyPassProblem(8, 5), ManyPassProblem(10),
                                     ManyPassProblem(4, 9), ManyPassProblem(12, 4)};
    for (const KnownProblem& known : kKnownProblems) problems.push_back(known.problem);
    int pagesSeen = 0;
    for (std::size_t k = 0; k < problems.size(); ++k) {
        SCOPED_TRACE("problem " + std::to_string(k));
        const auto steps = report::BuildSteps(RecordOf(problems[k]));
        std::set<std::string> headings;
        for (std::size_t n = 0; n < steps.size(); ++n) {
            // A step title appears in the PDF with its number, such as "3. Итерация 1"; headings
            // inside steps appear as they are.
            headings.insert(std::to_string(n + 1) + ". " + steps[n].title);
            for (const report::Block& block : steps[n].blocks)
                if (block.kind == report::Block::Kind::Heading) headings.insert(block.text);
        }
        const auto pdf = TestDir() / ("headings" + std::to_string(k) + ".pdf");
        ASSERT_TRUE(report::WriteReport(steps, QString::fromStdString(pdf.string()), report::ReportFormat::Pdf).ok());
        const auto pages = PdfWords(pdf);
        const auto lasts = LastLines(pages);
        // The last page is not checked, since nothing follows it. Every other page's lowest line,
        // with its blanks collapsed, must not be a heading.
        for (std::size_t page = 0; page + 1 < lasts.size(); ++page, ++pagesSeen)
            EXPECT_EQ(headings.count(Collapsed(lasts[page])), 0u) << "page " << page + 1 << " ends with «" << lasts[page] << "»";
    }
    // More than 30 page ends were checked in all, so the test cannot pass on a few pages.
    EXPECT_GT(pagesSeen, 30);
}

TEST(ReportFiles, CancelledWriteLeavesWhatWasThere) {
    const auto steps = report::BuildSteps(RecordOf(kKnownProblems[3].problem));
    for (const char* name : {"cancelled.pdf", "cancelled.html"}) {
        SCOPED_TRACE(name);
        const auto path = TestDir() / name;
        std::ofstream(path) << "before";
        const QString file = QString::fromStdString(path.string());
        std::vector<std::size_t> told;
        // The format comes from the file's extension. The progress callback receives steps done
        // and the total; a false return cancels the write.
        const auto outcome = report::WriteReport(steps, file, *report::ReportFormatOf(file),
                                                 [&](std::size_t done, std::size_t total) {
                                                     EXPECT_EQ(total, steps.size());
                                                     told.push_back(done);
                                                     // The callback returns true for 0 and 1 and false at
                                                     // 2, so the writer is told 0, 1 and 2, then stops.
                                                     return done < 2;
                                                 });
        EXPECT_TRUE(outcome.cancelled());
        EXPECT_EQ(told, (std::vector<std::size_t>{0, 1, 2}));
        // A cancelled write leaves the earlier file's contents untouched.
        EXPECT_EQ(ReadFile(path), "before");

        told.clear();
        // Written to the end, progress never goes back and finishes at the number of steps; the
        // file is then replaced.
        EXPECT_TRUE(report::WriteReport(steps, file, *report::ReportFormatOf(file),
                                        [&](std::size_t done, std::size_t) {
                                            told.push_back(done);
                                            return true;
                                        })
                        .ok());
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), steps.size());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_NE(ReadFile(path), "before");
    }
}

// The index of the first step with this title, or steps.size() when there is none.
std::size_t StepIndex(const std::vector<report::Step>& steps, const std::string& title) {
    return static_cast<std::size_t>(
        std::find_if(steps.begin(), steps.end(), [&](const report::Step& step) { return step.title == title; }) -
        steps.begin());
}

// A 30 × 30 problem takes more than 20 passes and is still detailed enough to have tables.
TEST(AccountDetail, LongAccountShowsItsFirstPassesAndTheLastInFullTheOthersByLine) {
    const Problem problem = ManyPassProblem(30);
    const SolveRecord record = RecordOf(problem);
    ASSERT_TRUE(record.detailed);
    const std::size_t passes = record.steps.size();
    ASSERT_GT(passes, 20u);

    // With every table asked for, each pass has its cycle heading.
    const auto all = report::BuildSteps(record, {.detail = report::StepsDetail::All, .sensitivity = {}});
    const std::string cycleHeading = std::string(texts::kCycleHeading) + ":\n";
    EXPECT_EQ(Count(report::PlainText(all), cycleHeading), passes);

    const auto steps = report::BuildSteps(record);
    std::size_t estimated = 0;
    for (const auto& step : steps) estimated += report::EstimatedLines(step);
    // The default account keeps within the page budget, judged by the estimated line count of its
    // steps.
    EXPECT_LE(estimated, report::kPageBudget * report::kLinesPerPage);
    const std::size_t full = StepIndex(steps, "Итерация 1");
    ASSERT_LT(full, steps.size());
    std::size_t first = 0;  // passes shown in full from the first
    while (StepIndex(steps, "Итерация " + std::to_string(first + 1)) < steps.size()) ++first;
    ASSERT_GE(first, 1u);
    ASSERT_LT(first, passes - 1);
    const std::string range = "Итерации " + std::to_string(first + 1) + "–" + std::to_string(passes - 1);
    ASSERT_LT(StepIndex(steps, range), steps.size());
    // The range step follows the full passes directly, the last pass comes in full after it, and
    // the optimal plan ends the account.
    EXPECT_EQ(StepIndex(steps, range), full + first);
    EXPECT_EQ(steps[full + first + 1].title, "Итерация " + std::to_string(passes));
    EXPECT_EQ(steps.back().title, texts::kOptimalPlanHeading);

    const std::string text = report::PlainText(steps);
    // Cycles appear only for the passes shown in full and the last one.
    EXPECT_EQ(Count(text, cycleHeading), first + 1);
    // Each pass folded into the range keeps its one-line summary, with its entering cell,
    // estimate, θ, leaving cell and cost.
    for (std::size_t pass = first; pass + 1 < passes; ++pass) {
        const auto& step = record.steps[pass];
        EXPECT_NE(text.find("Итерация " + std::to_string(pass + 1) + ": вводится клетка " + Cell(step.entering) +
                            ", Δ = " + report::Number(step.estimate) + "; θ = " + report::Number(step.theta) +
                            "; выходит клетка " + Cell(step.leaving) + "; стоимость плана " +
                            report::Number(step.costAfter) + "."),
                  std::string::npos)
            << pass;
    }
    // Said before the first table, where a reader starts.
    const std::string head = text.substr(0, text.find(texts::kSuppliesColumn));
    // The account says before its first table how many passes there were and that only some are
    // shown in full, and it explains how to read the tables.
    EXPECT_NE(head.find("Итераций: " + std::to_string(passes) + ". Чтобы отчёт оставался обозримым, показаны таблицы первы"),
              std::string::npos);
    EXPECT_NE(head.find(texts::kTextTableLegend), std::string::npos);
}

TEST(AccountDetail, VeryLongSolveShowsThePassLinesAtEitherEnd) {
    // The classic rule at this size: block search would need too few passes.
    const SolveRecord record = RecordOf(ManyPassProblem(100), {.entering = solver::EnteringRule::TextOrder});
    // At 100 × 100 the record is not detailed, so only pass lines remain.
    ASSERT_FALSE(record.detailed);
    const std::size_t passes = record.steps.size();
    ASSERT_GT(passes, report::kPassLinesAtMost);
    // The shown text keeps h = kPassLinesAtMost / 2 lines from each end: passes 1 to h and passes
    // − h + 1 to passes. It says that h + 1 to passes − h are not shown.
    const std::size_t half = report::kPassLinesAtMost / 2;
    const std::string every = report::PlainText(record, {.detail = report::StepsDetail::All, .sensitivity = {}});
    const std::string shown = report::PlainText(record);
    EXPECT_EQ(Count(every, "\nИтерация "), passes);
    EXPECT_EQ(Count(shown, "\nИтерация "), report::kPassLinesAtMost);
    for (std::size_t pass : {std::size_t{1}, half, passes - half + 1, passes})
        EXPECT_NE(shown.find("\nИтерация " + std::to_string(pass) + ": "), std::string::npos) << pass;
    for (std::size_t pass : {half + 1, passes - half})
        EXPECT_EQ(shown.find("\nИтерация " + std::to_string(pass) + ": "), std::string::npos) << pass;
    EXPECT_NE(shown.find("Итерации с " + std::to_string(half + 1) + " по " + std::to_string(passes - half) +
                         " здесь не показаны"),
              std::string::npos);
    // However many pass lines are left out, the optimal plan's cost is written out in full.
    EXPECT_EQ(WrittenOutProducts(shown, static_cast<long long>(record.total)), Shipments(record))
        << "the optimal plan stays whole";
}

// A 12 × 12 problem: "all" shows more cycles than the automatic detail, and "auto" given
// explicitly, before --steps, gives the same text as the default.
TEST(AccountDetail, CommandLineChoosesEveryTableOrTheAutomaticDetail) {
    const std::string input = InputOf(ManyPassProblem(12));
    const ProgramRun every = Solve({"--steps", "--steps-detail", "all", "--entering", "auto"}, input);
    const ProgramRun automatic = Solve({"--steps", "--entering", "auto"}, input);
    ASSERT_EQ(every.status, 0) << every.err;
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_EQ(Solve({"--steps-detail", "auto", "--steps", "--entering", "auto"}, input).out, automatic.out);
    EXPECT_GT(Count(every.out, texts::kCycleHeading), Count(automatic.out, texts::kCycleHeading));
    // A missing value and an unknown value both end with status 2 and a message naming
    // --steps-detail.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--steps", "--steps-detail"},
                                                 std::vector<std::string>{"--steps", "--steps-detail", "some"}}) {
        const ProgramRun wrong = Solve(args, input);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find("--steps-detail"), std::string::npos);
    }
}

// Installed, transport-solve finds the report program in the helpers' folder
// instead of beside itself; without it, the report is refused with its name.
TEST(ReportFiles, WrittenByTheInstalledProgramsOrRefusedWithTheHelpersName) {
    // Builds an install tree under the test's folder: usr/bin holds the program, and the helpers'
    // folder lies at the path TRANSPORT_HELPERS_FROM_BIN relative to bin.
    const auto prefix = TestDir() / "usr";
    const auto bin = prefix / "bin";
    const auto helpers = (bin / TRANSPORT_HELPERS_FROM_BIN).lexically_normal();
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(TRANSPORT_SOLVE, bin / "transport-solve");
    const auto html = TestDir() / "installed.html";
    const std::string input = InputOf(kKnownProblems[0].problem);
    const auto run = [&] {
        std::ofstream(TestDir() / "installed_in.txt") << input;
        const std::string command = Quoted((bin / "transport-solve").string()) + " --report" + Quoted(html.string()) +
                                    " <" + Quoted((TestDir() / "installed_in.txt").string()) + " >/dev/null 2>" +
                                    Quoted((TestDir() / "installed_err.txt").string());
        // Standard output is thrown away and standard error is kept in installed_err.txt. The pair
        // is the exit code, or -1 if the program did not exit, and the error text.
        const int status = std::system(command.c_str());
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(TestDir() / "installed_err.txt"));
    };
    const auto [missingStatus, missingSaid] = run();
    EXPECT_EQ(missingStatus, 1);
    // The message starts with "transport-solve: " and the cannot-run text; rfind at position 0 is
    // a starts-with test. It also gives the system's reason that the file does not exist.
    EXPECT_EQ(missingSaid.rfind(std::string("transport-solve: ") + texts::kCannotRun, 0), 0u) << missingSaid;
    EXPECT_NE(missingSaid.find("нет такого файла или папки"), std::string::npos) << missingSaid;
    EXPECT_FALSE(std::filesystem::exists(html));

    // With the report program copied into the helpers' folder, the same call writes the HTML with
    // the known total.
    std::filesystem::create_directories(helpers);
    std::filesystem::copy_file(TRANSPORT_SOLVE_REPORT, helpers / "transport-solve-report");
    const auto [status, said] = run();
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(ReadFile(html).find(" = " + std::to_string(kKnownProblems[0].total) + "."), std::string::npos);
}

TEST(ReportFiles, WrittenWithoutADisplayWhateverPlatformTheEnvironmentNames) {
    const auto html = TestDir() / "report.html";
    std::filesystem::remove(html);
    // Every display variable is removed while the environment still names the xcb platform. The
    // report is written anyway and nothing reaches standard error.
    const ProgramRun run = RunProgram({"--report", html.string()}, InputOf(kKnownProblems[0].problem),
                                      {"env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "") << "no note of Qt's reaches the user";
    EXPECT_TRUE(std::filesystem::exists(html));
}

TEST(ReportFiles, AFullDiskIsAFailure) {
    const auto html = TestDir() / "full.html";
    // Standard output goes to /dev/full, where every write fails for lack of space. The program
    // must notice, exit with 1 and say so.
    const ProgramRun run = RunProgram({"--report", html.string()}, InputOf(kKnownProblems[0].problem), {"", "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("transport-solve: не удаётся записать стандартный вывод: на диске нет места"),
              std::string::npos) << run.err;
}

// The first table of a step's HTML, laid out as a QTextDocument lays it out.
class StepDocument {
public:
    // Builds the HTML of this one step with StepHtml and loads it into a QTextDocument through
    // report::LoadInto, so the table can be read as Qt lays it out.
    explicit StepDocument(const report::Step& step) { report::LoadInto(document_, report::StepHtml({step}, 0)); }

    // Returns the first child frame of the root that is a table, or nullptr when the step has
    // none.
    QTextTable* FirstTable() {
        for (QTextFrame* frame : document_.rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
        return nullptr;
    }

    // Selects a cell's text from its first to its last cursor position, then replaces each
    // paragraph separator with '|'. A cell with tariff 6 above amount 5 thus reads "6|5".
    static QString Text(QTextTable* table, int row, int col) {
        QTextCursor cursor = table->cellAt(row, col).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
    }

    const QTextDocument& Document() const { return document_; }

private:
    QTextDocument document_;
};

// Turns a std::string into a QString, for comparisons with cell texts.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// OpenBySupply's first pass. The added consumer makes four columns, the last headed "B4*", so the
// table has 2 + 2 + 1 rows and 2 + 4 + 1 columns.
TEST(HtmlTables, PotentialsAboveAndLeftEachCellItsTariffAndAmountOrEstimate) {
    const SolveRecord record = RecordOf(kKnownProblems[0].problem);
    const auto steps = report::BuildSteps(record);
    const auto pass = std::find_if(steps.begin(), steps.end(),
                                   [](const report::Step& step) { return step.title == "Итерация 1"; });
    ASSERT_NE(pass, steps.end());
    StepDocument document(*pass);
    QTextTable* table = document.FirstTable();
    ASSERT_NE(table, nullptr);
    const auto& step = record.steps[0];
    // Heads, v, the rows of the plan, demands; names, u, the cells, supplies.
    ASSERT_EQ(table->rows(), 2 + record.rows + 1);
    ASSERT_EQ(table->columns(), 2 + record.cols + 1);
    EXPECT_EQ(StepDocument::Text(table, 0, 2), "B1");
    EXPECT_EQ(StepDocument::Text(table, 0, 2 + record.cols - 1), "B4*");
    EXPECT_EQ(StepDocument::Text(table, 0, 2 + record.cols), Q(texts::kSuppliesColumn));
    for (int col = 0; col < record.cols; ++col) {
        EXPECT_EQ(StepDocument::Text(table, 1, 2 + col), Q(report::Number(step.v[col])));
        EXPECT_EQ(StepDocument::Text(table, 2 + record.rows, 2 + col), Q(report::Number(record.demand[col])));
    }
    // The first pass works on the starting plan. An occupied cell shows its amount; a free one
    // shows its estimate u + v − c, so u = 0, v = 6 and c = 8 would show −2.
    const solver::PlanTable& plan = record.startingPlan;
    for (int row = 0; row < record.rows; ++row) {
        EXPECT_EQ(StepDocument::Text(table, 2 + row, 0), Q(report::SupplierName(row)));
        EXPECT_EQ(StepDocument::Text(table, 2 + row, 1), Q(report::Number(step.u[row])));
        EXPECT_EQ(StepDocument::Text(table, 2 + row, 2 + record.cols), Q(report::Number(record.supply[row])));
        for (int col = 0; col < record.cols; ++col) {
            const auto index = static_cast<std::size_t>(row * record.cols + col);
            const std::int64_t shown = plan.occupied[index] ? plan.amount[index]
                                                            : step.u[row] + step.v[col] - record.Cost(row, col);
            EXPECT_EQ(StepDocument::Text(table, 2 + row, 2 + col),
                      Q(report::Number(std::int64_t{record.Cost(row, col)}) + "|" + report::Number(shown)))
                << row << ", " << col;
            // Only the entering cell has a background brush of its own.
            const bool marked = table->cellAt(2 + row, 2 + col).format().background().style() != Qt::NoBrush;
            EXPECT_EQ(marked, step.entering == (solver::CellPosition{row, col}));
        }
    }
    EXPECT_TRUE(document.Document().toPlainText().contains(Q(texts::kCycleHeading)));
}

// A pixel counts as the cycle's line colour when its red is above 150 and its green and blue are
// both below 90.
bool IsLineColour(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

TEST(CyclePicture, ClosedLineThroughTheCycleInOrderAndTheEnteringCellMarked) {
    // A cycle of six cells, and one cell on no row or column of the cycle's lines.
    const SolveRecord record = RecordOf({{{"9", "1"}, {"9", "6"}, {"7", "1"}}, {"40", "50", "50"}, {"40", "50"}});
    const auto steps = report::BuildSteps(record);
    const report::Block* picture = nullptr;
    for (const auto& step : steps)
        for (const auto& block : step.blocks)
            if (block.kind == report::Block::Kind::CyclePicture) picture = &block;
    ASSERT_NE(picture, nullptr);
    const auto& cycle = record.steps[0].cycle;
    ASSERT_EQ(picture->table.cycle.size(), cycle.size());
    // The picture is drawn at a device pixel ratio of 2. The image has the logical size times two,
    // and pixel() maps logical points to device pixels.
    const qreal ratio = 2;
    const QImage image = report::CyclePicture(picture->table, ratio);
    EXPECT_EQ(image.size(), report::CyclePictureSize(picture->table) * ratio);
    auto pixel = [&](QPointF logical) { return image.pixel((logical * ratio).toPoint()); };
    for (std::size_t k = 0; k < cycle.size(); ++k) {
        const QPointF from = report::CyclePictureCellCentre(picture->table, cycle[k].cell);
        const QPointF to = report::CyclePictureCellCentre(picture->table, cycle[(k + 1) % cycle.size()].cell);
        // The midpoint of each segment and each corner of the cycle is in the line colour. The
        // modulo joins the last corner back to the first, so the line is closed.
        EXPECT_TRUE(IsLineColour(pixel((from + to) / 2))) << "segment " << k;
        EXPECT_TRUE(IsLineColour(pixel(from))) << "corner " << k;
    }
    // Every row and column holds a corner, so the line runs through the
    // middle of every cell's line; the corner between four cells is off it.
    const QPointF off = (report::CyclePictureCellCentre(picture->table, {0, 0}) + report::CyclePictureCellCentre(picture->table, {1, 1})) / 2;
    EXPECT_FALSE(IsLineColour(pixel(off)));
    // A point 24 right and 18 below the centre of a cell is compared between the entering cell and
    // cell (0, 0); the two must differ in colour.
    const QPointF enteringCorner = report::CyclePictureCellCentre(picture->table, record.steps[0].entering) + QPointF(24, 18);
    const QPointF otherCorner = report::CyclePictureCellCentre(picture->table, {0, 0}) + QPointF(24, 18);
    EXPECT_NE(pixel(enteringCorner), pixel(otherCorner)) << "the entering cell has a ground of its own";
}

}  // namespace

// Unless QT_QPA_PLATFORM is already set, the offscreen platform is chosen, so the tests run
// without a display. The QGuiApplication is made before Google Test reads the arguments, and it
// lasts for every test.
int main(int argc, char** argv) {
    // The pictures draw text, which needs Qt's application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
