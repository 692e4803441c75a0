// Problems in and out of text: both writers read back, spreadsheet tables as
// they are saved and copied, every refusal with its place, and reading that
// stops when the input has said enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>

#include "endless_input.h"
#include "problem/problem_file.h"

namespace {

using problem::IntBlock;
using problem::Problem;
using problem::ProblemLimits;
using problem::ReadStatus;

// The default limits for reads that don't pass their own; the refusal fixtures pass
// ProblemLimits{4, 3} instead.
constexpr ProblemLimits kLimits = problem::kWindowLimits;

// Fills the costs row by row, then the supplies, then the demands, all from one generator, so the
// seed fixes the whole problem; conditions stay empty.
Problem RandomProblem(std::mt19937_64& rng, int rows, int cols) {
    // Half the draws land within 2 of either int32 end and the rest in -100..100: case 0 gives
    // min, min+1 or min+2, and case 1 gives max, max-1 or max-2.
    auto draw = [&rng] {
        // Both ends of the 32-bit range and small numbers, so that signs and widths vary.
        switch (rng() % 4) {
            case 0: return std::numeric_limits<std::int32_t>::min() + static_cast<std::int32_t>(rng() % 3);
            case 1: return std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(rng() % 3);
            default: return static_cast<std::int32_t>(rng() % 201) - 100;
        }
    };
    Problem problem{rows, cols, {}, {}, {}, {}};
    for (int cell = 0; cell < rows * cols; ++cell) problem.cost.push_back(draw());
    for (int row = 0; row < rows; ++row) problem.supply.push_back(draw());
    for (int col = 0; col < cols; ++col) problem.demand.push_back(draw());
    return problem;
}

// Limits default to kLimits; the malformed fixture passes smaller ones to reach the size refusals
// with short texts.
ReadStatus Read(const std::string& text, Problem& problem, ProblemLimits limits = kLimits) {
    std::istringstream in(text);
    return problem::ReadProblem(in, problem, limits);
}

// Reads a text that must succeed, logging the message and the text if it doesn't.
Problem ReadOk(const std::string& text) {
    Problem problem;
    const ReadStatus status = Read(text, problem);
    EXPECT_TRUE(status.ok()) << status.ToString() << "\n" << text;
    return problem;
}

// The table as a spreadsheet copies it: tabs, no titles, CRLF.
std::string AsTabSeparated(const Problem& problem) {
    std::ostringstream out;
    // Each cost is followed by a tab and each row ends with its supply; the demand line puts tabs
    // only between values.
    for (int row = 0; row < problem.rows; ++row) {
        for (int col = 0; col < problem.cols; ++col) out << problem.Cost(row, col) << '\t';
        out << problem.supply[static_cast<std::size_t>(row)] << "\r\n";
    }
    for (int col = 0; col < problem.cols; ++col) out << (col ? "\t" : "") << problem.demand[static_cast<std::size_t>(col)];
    return out.str() + "\r\n";
}

// The fixed seed 7 gives the same random problems every run; each must read back equal from the
// plain writer, the table writer and the tab-separated copy.
TEST(ProblemFile, EveryWriterReadsBackTheSameProblem) {
    std::mt19937_64 rng(7);
    // The sizes cover a single cell, a single row, a single column and a larger 17 x 9.
    for (const auto& [rows, cols] : {std::pair{1, 1}, {1, 5}, {5, 1}, {3, 4}, {17, 9}}) {
        const Problem problem = RandomProblem(rng, rows, cols);
        std::ostringstream commandLine;
        problem::WriteProblem(problem, commandLine);
        std::ostringstream table;
        problem::WriteProblemTable(problem, table);
        EXPECT_EQ(ReadOk(commandLine.str()), problem) << commandLine.str();
        EXPECT_EQ(ReadOk(table.str()), problem) << table.str();
        EXPECT_EQ(ReadOk(AsTabSeparated(problem)), problem);
    }
}

TEST(ProblemFile, CommandLineFormatTakesAnyWhiteSpaceAndTheCellSyntax) {
    const Problem expected{2, 3, {6, 6, 8, 7, 2, 3}, {30, 20}, {5, 10, 15}, {}};
    EXPECT_EQ(ReadOk("2 3  6 6 8  7 2 3  30 20  5 10 15"), expected);
    // Leading bytes, blank lines, tabs, and CRLF mixed with LF all pass as white space.
    EXPECT_EQ(ReadOk("\xEF\xBB\xBF\r\n\r\n2\t3\r\n6 6 8\r\n7\t2 3\n\n30 20\n5 10 15\r\n\r\n"), expected);
    // $6, x6 and 0x8 read as the hexadecimal 6, 6 and 8, +7 reads as 7 and 002 as 2.
    EXPECT_EQ(ReadOk("2 3 $6 x6 0x8 +7 002 3 30 20 5 10 15"), expected);
}

TEST(ProblemFile, SpreadsheetTablesWithTitlesNamesAndSeparators) {
    // Every table below reads as this problem; the -2 checks that a minus inside a cell is kept.
    const Problem expected{2, 3, {6, 6, 8, 7, -2, 3}, {30, 20}, {5, 10, 15}, {}};
    // The tables differ in separator (semicolon, comma or tab), in titles and an empty corner
    // cell, in names in the first column, in quoted cells holding a separator, in spaces around
    // cells, and in blank lines and trailing empty cells.
    const char* const tables[] = {
        "6;6;8;30\n7;-2;3;20\n5;10;15\n",
        "6,6,8,30\n7,-2,3,20\n5,10,15",
        "\xEF\xBB\xBF;B1;B2;B3;Запасы\r\nA1;6;6;8;30\r\nA2;7;-2;3;20\r\nПотребности;5;10;15;\r\n",
        "Пункт\tB1\tB2\tB3\tЗапасы\n\nA1\t6\t6\t8\t30\nA2\t7\t-2\t3\t20\n5\t10\t15\n\n",
        "\"\";\"B1\";\"B2\";\"B3\"\n\"A 1; юг\";6;6;8;30\nA2 ; 7 ; -2 ; 3 ; 20\n;5;10;15;;;\n",
        "6\t6\t8\t30\n7\t-2\t3\t20\n5\t10\t15",  // as copied, no last line end
    };
    for (const char* table : tables) EXPECT_EQ(ReadOk(table), expected) << table;
}

// Two numbers on the first line make it a size line, so this is a 2 x 1 problem with tariffs 4 and
// 5, supplies 7 and 8 and demand 15.
TEST(ProblemFile, TabSeparatedSizeLineIsTheCommandLineFormat) {
    // The command-line format typed into a spreadsheet and saved with tabs.
    EXPECT_EQ(ReadOk("2\t1\n4\n5\n7\t8\n15\n"), (Problem{2, 1, {4, 5}, {7, 8}, {15}, {}}));
}

struct Malformed {
    const char* name;
    const char* input;
    const char* refusal;  // ReadStatus::ToString()
};

// Parameterised by Malformed; the lambda at the end of the instantiation names each case after
// Malformed::name.
class MalformedProblems : public testing::TestWithParam<Malformed> {};

// The problem starts as a 1 x 1 of nines and must equal its copy after each refusal; limits {4, 3}
// cap rows at 4 and columns at 3, as the size messages show.
TEST_P(MalformedProblems, RefusedWithLineCellAndReasonLeavingTheProblemAlone) {
    Problem problem{1, 1, {9}, {9}, {9}, {}};
    const Problem before = problem;
    const ReadStatus status = Read(GetParam().input, problem, ProblemLimits{4, 3});
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.ToString(), GetParam().refusal);
    EXPECT_EQ(problem, before);
}

// TooFewNumbers: a 2 x 2 problem needs 4 tariffs, 2 supplies and 2 demands, 8 numbers, and the
// text gives 7. ExtraNumber: a 1 x 1 needs 3, and the 9 after the blank line is a fourth.
// LongNumber's text is cut to its first 40 characters.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MalformedProblems,
    testing::Values(
        Malformed{"Empty", "", "нет данных: задача начинается с числа строк и числа столбцов"},
        Malformed{"OnlyBlankLines", "\xEF\xBB\xBF\r\n \n\t\n", "нет данных: задача начинается с числа строк и числа столбцов"},
        Malformed{"ZeroRows", "0 2", "строка 1, столбец 1: «0» — число строк должно быть целым положительным"},
        Malformed{"WordForColumns", "2 two", "строка 1, столбец 2: «two» — число столбцов должно быть целым положительным"},
        Malformed{"TooManyRows", "5 1\n", "строка 1, столбец 1: «5» — число строк не должно превышать 4"},
        Malformed{"TooManyColumns", "1 4", "строка 1, столбец 2: «4» — число столбцов не должно превышать 3"},
        Malformed{"TooFewNumbers", "2 2\n1 2\n3 4\n5 5\n5\n",
                  "строка 5: задаче 2 × 2 нужно после размеров чисел: 8, а дано: 7"},
        Malformed{"ExtraNumber", "1 1\n7\n5\n5\n\n9", "строка 6, столбец 1: «9» — лишнее число: задаче 1 × 1 нужно после размеров чисел: 3"},
        Malformed{"NotAnInteger", "1 2\n7 12a\n5\n2 3", "строка 2, столбец 2: «12a» — не целое число"},
        Malformed{"DecimalPoint", "1 1\n7 5.5 5", "строка 2, столбец 2: «5.5» — не целое число"},
        Malformed{"OutOfRange", "1 1 7 2147483648 5",
                  "строка 1, столбец 4: «2147483648» — число вне пределов от -2147483648 до 2147483647"},
        Malformed{"LongNumber", "1 1 7 5 00000000000000000000000000000000000000000000000000000000000000000000000001",
                  "строка 1, столбец 5: «0000000000000000000000000000000000000000…» — слишком длинная запись числа"},
        Malformed{"TableCell", "6;6;8;30\n7;2;3a;20\n5;10;15\n", "строка 2, столбец 3: «3a» — не целое число"},
        Malformed{"DecimalComma", "6\t6\t8\t30\n5\t10,5\t15\n", "строка 2, столбец 2: «10,5» — не целое число"},
        Malformed{"EmptyCell", "6;;8;30\n5;10;15\n", "строка 1, столбец 2: пустая клетка"},
        Malformed{"MissingSupply", "6;6;8;30\n7;2;3\n5;10;15\n", "строка 3: лишняя строка: потребности уже даны в строке 2"},
        Malformed{"ShortRow", "6;6;8;30\n7;2\n", "строка 2: чисел в строке: 2, а нужно: 4 (стоимости и запас) или 3 (потребности)"},
        Malformed{"NoDemands", "6;6;8;30\n7;2;3;20\n", "строка 2: нет строки потребностей"},
        Malformed{"OnlyTitles", "B1;B2;Запасы\n", "нет таблицы"},
        Malformed{"SavedSolution", "\xEF\xBB\xBF;B1;B2;Запасы;u\r\nA1;5;;5;0\r\nПотребности;5;0\r\nv;2;3\r\n",
                  "строка 1: это сохранённое решение задачи (план перевозок и потенциалы), а не её условие: тарифов "
                  "свободных клеток в нём нет. Откройте файл условия задачи, из которого получено решение, или "
                  "сохраните условие командой «Сохранить условие…» и откройте его"},
        Malformed{"SupplyOnly", "30;\n", "строка 1: в строке нужны хотя бы одна стоимость и запас"},
        Malformed{"TableTooWide", "1;2;3;4;5\n1;2;3;4\n", "строка 1: число столбцов не должно превышать 3"},
        Malformed{"TableTooLong", "1;2\n1;2\n1;2\n1;2\n1;2\n1\n", "строка 5: число строк не должно превышать 4"},
        Malformed{"ControlCharacters", "1 1 7 \x1b[31m 5", "строка 1, столбец 4: «\\x1B[31m» — не целое число"}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// The explicit length 14 keeps the NUL and the "cd" after it in the string; the message shows both
// halves with the NUL escaped.
TEST(ProblemFile, NulInsideANumberIsShownNotCut) {
    Problem problem;
    const ReadStatus status = Read(std::string("1 1\n1\nab\0cd\n1\n", 14), problem);
    EXPECT_EQ(status.ToString(), "строка 3, столбец 1: «ab\\0cd» — не целое число");
}

// Each case is a start text and a filler given to EndlessInput; the read must end with the
// expected refusal or success after taking fewer than 4 << 20 characters.
TEST(ProblemFile, ReadingStopsWhenTheInputHasSaidEnough) {
    struct Case {
        std::string start;
        std::string filler;
        std::string refusal;  // empty: the problem is read
    } const cases[] = {
        {"1001 1\n", "1 ", "строка 1, столбец 1: «1001» — число строк не должно превышать 1000"},
        {"", std::string(1, '\0'), "строка 1, столбец 1: «\\0\\0"},  // /dev/zero: one endless number
        {"", "1\n", "строка 6, столбец 1: «1» — лишнее число"},       // yes 1
        {"1 1 1", "\n", "слишком длинный промежуток без чисел"},         // yes ''
        {"1 1 1 1 1", "\n", ""},                                         // complete, then blank for ever
        {"1;2\n", "1;2\n", "строка 1001: число строк не должно превышать 1000"},
    };
    for (const Case& c : cases) {
        testing_support::EndlessInput input(c.start, c.filler);
        std::istream in(&input);
        Problem problem;
        const ReadStatus status = problem::ReadProblem(in, problem, kLimits);
        EXPECT_EQ(status.ok(), c.refusal.empty()) << status.ToString();
        // find with an empty refusal matches at position 0, so for a case that must succeed only
        // ok() is checked.
        EXPECT_NE(status.ToString().find(c.refusal), std::string::npos) << status.ToString();
        EXPECT_LT(input.Read(), std::size_t{4} << 20) << c.start << " read on";
    }
}

// The text in reads of at most `piece` characters, as a pipe may give it.
// The reader takes its input by sgetn alone.
class PieceByPieceInput : public std::streambuf {
public:
    // Keeps a reference to text, so the string must outlive the buffer; Outcome keeps both inside
    // one call.
    PieceByPieceInput(const std::string& text, std::size_t piece) : text_(text), piece_(piece) {}

protected:
    // Hands over at most piece characters per call, fewer at the end, and 0 once text is used up:
    // with "1 1 7" and piece 2, the calls give "1 ", "1 ", "7" and then 0.
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        const std::size_t taken = std::min({static_cast<std::size_t>(count), piece_, text_.size() - read_});
        text_.copy(out, taken, read_);
        read_ += taken;
        return static_cast<std::streamsize>(taken);
    }

private:
    const std::string& text_;
    std::size_t piece_;
    // Characters handed over so far; the next piece starts here.
    std::size_t read_ = 0;
};

// The problem read, written back, or the refusal.
std::string Outcome(const std::string& text, std::size_t piece) {
    PieceByPieceInput input(text, piece);
    std::istream in(&input);
    Problem problem;
    const ReadStatus status = problem::ReadProblem(in, problem, kLimits);
    if (!status.ok()) return status.ToString();
    std::ostringstream written;
    problem::WriteProblem(problem, written);
    return written.str();
}

// Each text is read with every piece size from 1 to its whole length, so every number and
// separator is split at every position at least once.
TEST(ProblemFile, NumbersReadTheSameWhereverAReadEnds) {
    // The first text reads, with its line breaks redone and its numbers normalised; the other
    // messages must not depend on where a read ended.
    const std::pair<std::string, std::string> cases[] = {
        {"1 2\n-2147483648 2147483647\n-0\n0000000000007\t-12", "1 2\n-2147483648 2147483647\n0\n7 -12\n"},
        {"1 1 2147483648 1 1", "строка 1, столбец 3: «2147483648» — число вне пределов от -2147483648 до 2147483647"},
        {"1 1\n-2147483649 1 1", "строка 2, столбец 1: «-2147483649» — число вне пределов от -2147483648 до 2147483647"},
        {"1 1 1 99999999999 1", "строка 1, столбец 4: «99999999999» — число вне пределов от -2147483648 до 2147483647"},
        {"1 3\n1 2 12a 4 5 6 7", "строка 2, столбец 3: «12a» — не целое число"},
        {"1 1 1 - 1", "строка 1, столбец 4: «-» — не целое число"},
        {"1 1 1 1-2 1", "строка 1, столбец 4: «1-2» — не целое число"},
        {std::string("1 1 7\0 1 1", 10), "строка 1, столбец 3: «7\\0» — не целое число"},
        {"1 2\n1 2\n3\n", "строка 3: задаче 1 × 2 нужно после размеров чисел: 5, а дано: 3"},
        {"1 1\n1 1\n1 9", "строка 3, столбец 2: «9» — лишнее число: задаче 1 × 1 нужно после размеров чисел: 3"},
    };
    for (const auto& [text, outcome] : cases)
        for (std::size_t piece = 1; piece <= text.size(); ++piece)
            EXPECT_EQ(Outcome(text, piece), outcome) << text << "\nin reads of " << piece;
}

TEST(ProblemFile, ClipboardBlockOfWholeNumbers) {
    IntBlock block;
    // $10 reads as 16, and CRLF line ends are accepted.
    ASSERT_TRUE(problem::ParseIntBlock("1\t-2\t3\r\n4\t5\t$10\r\n", block, kLimits).ok());
    EXPECT_EQ(block.rows, 2);
    EXPECT_EQ(block.cols, 3);
    EXPECT_EQ(block.values, (std::vector<std::int32_t>{1, -2, 3, 4, 5, 16}));
    // A second parse into the same block replaces its values instead of appending to them.
    ASSERT_TRUE(problem::ParseIntBlock("7", block, kLimits).ok());
    EXPECT_EQ(block.values, std::vector<std::int32_t>{7});
}

// Each refusal must leave the block's values at {9}; limits {4, 3} give the width and height
// refusals.
TEST(ProblemFile, ClipboardBlockRefusedWholeAtItsFirstBadCell) {
    const std::pair<const char*, const char*> refusals[] = {
        {"", "нет таблицы"},
        {"1\t2\n3\tx\n5\ty\n", "строка 2, столбец 2: «x» — не целое число"},
        {"1\t2\n3\n", "строка 2: чисел в строке: 1, а в первой строке: 2"},
        {"1\t\t3\n", "строка 1, столбец 2: пустая клетка"},
        {"1\n\n3\n", "строка 2, столбец 1: пустая клетка"},
        {"1\t2\t3\t4\n", "строка 1, столбец 4: число столбцов не должно превышать 3"},
        {"1\n2\n3\n4\n5\n", "строка 5: число строк не должно превышать 4"},
    };
    for (const auto& [text, refusal] : refusals) {
        IntBlock block{1, 1, {9}};
        EXPECT_EQ(problem::ParseIntBlock(text, block, ProblemLimits{4, 3}).ToString(), refusal) << text;
        EXPECT_EQ(block.values, std::vector<std::int32_t>{9});
    }
}

// Quotes text for messages, keeping at most 40 characters, counted as characters, not bytes, and
// adding an ellipsis when cut.
TEST(ProblemFile, QuotedTextIsShortAndSafeToPrint) {
    EXPECT_EQ(problem::QuotedForMessage("12a"), "«12a»");
    EXPECT_EQ(problem::QuotedForMessage("сто"), "«сто»");
    // 10,000 sevens are cut to the first 40.
    EXPECT_EQ(problem::QuotedForMessage(std::string(10'000, '7')), "«" + std::string(40, '7') + "…»");
    std::string fiftyLetters;
    for (int i = 0; i < 50; ++i) fiftyLetters += "ж";
    // Each ж takes two bytes, so 40 letters are the first 80 bytes.
    EXPECT_EQ(problem::QuotedForMessage(fiftyLetters), "«" + fiftyLetters.substr(0, 80) + "…»");
    // Tab, CR and LF become backslash escapes, DEL becomes \x7F, and a backslash is doubled.
    EXPECT_EQ(problem::QuotedForMessage("a\tb\r\n\x7f\\"), "«a\\tb\\r\\n\\x7F\\\\»");
    // Bytes that aren't printable text are each shown as \x with two hex digits.
    EXPECT_EQ(problem::QuotedForMessage("\xC2\x9B" "2J\xFF"), "«\\xC2\\x9B2J\\xFF»");
    // Every control of the text's direction, and their neighbours, which are not.
    EXPECT_EQ(problem::QuotedForMessage("1\u202E2\u200E\u200F\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069"),
              "«1\\u202E2\\u200E\\u200F\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069»");
    // Characters next to the direction controls in the code tables pass through unescaped.
    EXPECT_EQ(problem::QuotedForMessage("\u200D\u2010\u2029\u202F\u2065\u206A—"), "«\u200D\u2010\u2029\u202F\u2065\u206A—»");
}

}  // namespace
