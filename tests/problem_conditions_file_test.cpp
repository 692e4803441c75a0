// The conditions in problem files: the keyword lines, decimal tariffs and
// forbidden marks in both formats, written and read back as the same problem,
// and every malformed condition refused at its line and cell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "problem/cell_grammar.h"
#include "problem/problem_file.h"

namespace {

using problem::Conditions;
using problem::Problem;
using problem::ReadStatus;

// Every read in this file goes through these limits.
constexpr problem::ProblemLimits kLimits = problem::kWindowLimits;
// Marks a cell with no capacity line in Conditions::capacity; a cell that has a capacity holds its
// whole bound, 0 included, as the Capacity variant's second cell shows.
constexpr std::int32_t kNone = problem::kNoCapacity;

// Wraps the text in a stream so every test reads through the same ReadProblem call and limits;
// problem is the output, and the refusal test checks that a failed read leaves it as it was.
ReadStatus Read(const std::string& text, Problem& problem) {
    std::istringstream in(text);
    return problem::ReadProblem(in, problem, kLimits);
}

// Reads a text that must succeed; on failure the message and the text go to the test log, and the
// default problem comes back so the comparison that follows fails too.
Problem ReadOk(const std::string& text) {
    Problem problem;
    const ReadStatus status = Read(text, problem);
    EXPECT_TRUE(status.ok()) << status.ToString() << "\n" << text;
    return problem;
}

// Uses the table writer when table is true and the plain writer otherwise; the round-trip test
// runs both on each variant.
std::string Written(const Problem& problem, bool table) {
    std::ostringstream out;
    if (table)
        problem::WriteProblemTable(problem, out);
    else
        problem::WriteProblem(problem, out);
    return out.str();
}

// 2 x 3, the costs of the textbook example, and conditions set by each case.
Problem Base() { return Problem{2, 3, {6, 6, 8, 7, 2, 3}, {30, 20}, {5, 10, 15}, {}}; }

// One set of conditions, with its own tariffs where the condition changes how tariffs are written.
struct Variant {
    // Printed beside a failed comparison to name the variant.
    const char* name;
    Conditions conditions;
    // Held scaled by the decimals: with decimals 2, 450 stands for 4,5.
    std::vector<std::int32_t> cost;  // empty: those of Base
};

// Each variant sets one field of Conditions, and Everything sets them all; forbidden, minimum and
// capacity have rows*cols = 6 entries in row-major order, storage has one per supplier (2) and
// shortage one per consumer (3).
std::vector<Variant> Variants() {
    Conditions max;
    max.maximise = true;
    Conditions decimals;
    decimals.decimals = 2;
    Conditions forbidden;
    // Cells (1, 2) and (2, 3) are forbidden, and the variant's tariffs hold 0 there.
    forbidden.forbidden = {0, 1, 0, 0, 0, 1};
    Conditions minimum;
    // Minimum amounts stay whole and unscaled: 4 on cell (1, 3) and 3 on cell (2, 1).
    minimum.minimum = {0, 0, 4, 3, 0, 0};
    Conditions capacity;
    // The 0 on cell (1, 2) is a real capacity of zero, distinct from kNone, and must survive the
    // round trip as one.
    capacity.capacity = {kNone, 0, kNone, kNone, 7, kNone};
    Conditions storage;
    storage.storage = {1, -2};
    Conditions shortage;
    shortage.shortage = {5, 0, 12};
    Conditions all;
    all.maximise = true;
    // One decimal puts tariffs, storage and shortage on the scale of 10: cost 61 is written 6,1,
    // storage 15 is written 1,5 and shortage -5 is written -0,5, while minimum and capacity stay
    // whole.
    all.decimals = 1;
    // Cell (1, 1) is forbidden, so its tariff is held as 0 and written M.
    all.forbidden = {1, 0, 0, 0, 0, 0};
    all.minimum = {0, 2, 0, 0, 0, 1};
    all.capacity = {kNone, 9, kNone, 4, kNone, kNone};
    all.storage = {15, 0};
    all.shortage = {-5, 30, 2};
    return {
        {"Maximise", max, {}},
        // 4,5 0,05 -1,25 ...: every tariff on the scale of the most exact.
        {"Decimals", decimals, {450, 5, -125, 700, 1, 300}},
        {"Forbidden", forbidden, {6, 0, 8, 7, 2, 0}},
        {"Minimum", minimum, {}},
        {"Capacity", capacity, {}},
        {"Storage", storage, {}},
        {"Shortage", shortage, {}},
        {"Everything", all, {0, 61, 85, -7, 20, 33}},
    };
}

// Starts from Base, replaces the tariffs only when the variant gives its own, then sets the
// conditions.
Problem WithVariant(const Variant& variant) {
    Problem problem = Base();
    if (!variant.cost.empty()) problem.cost.assign(variant.cost.begin(), variant.cost.end());
    problem.conditions = variant.conditions;
    return problem;
}

// For each variant, the output of each writer must read back equal to the problem written,
// conditions included.
TEST(ProblemConditionsFile, EveryConditionAndTheirCombinationReadBackFromBothWriters) {
    for (const Variant& variant : Variants()) {
        const Problem problem = WithVariant(variant);
        for (const bool table : {false, true}) {
            const std::string text = Written(problem, table);
            EXPECT_EQ(ReadOk(text), problem) << variant.name << "\n" << text;
        }
    }
}

// The keyword comes first; after the demands come storage, then shortage, then one line per cell
// for minimum and then for capacity, each in row-major order as supplier, consumer, amount:
// minimum 2 on (1, 2), capacity 4 on (2, 1).
TEST(ProblemConditionsFile, WritersPutTheConditionsAsDocumented) {
    const Variant everything = Variants().back();
    EXPECT_EQ(Written(WithVariant(everything), false),
              "Максимизировать\n"
              "2 3\n"
              "M 6,1 8,5\n"
              "-0,7 2 3,3\n"
              "30 20\n"
              "5 10 15\n"
              "Хранение: 1,5 0\n"
              "Дефицит: -0,5 3 0,2\n"
              "Не менее: 1 2 2\n"
              "Не менее: 2 3 1\n"
              "Не более: 1 2 9\n"
              "Не более: 2 1 4\n");
    // The table writer puts the same values one per cell, separated by semicolons, under titled
    // rows and columns, with leading bytes before the keyword.
    EXPECT_EQ(Written(WithVariant(everything), true),
              "\xEF\xBB\xBF"
              "Максимизировать\n"
              ";B1;B2;B3;Запасы\n"
              "A1;M;6,1;8,5;30\n"
              "A2;-0,7;2;3,3;20\n"
              "Потребности;5;10;15\n"
              "Хранение;1,5;0\n"
              "Дефицит;-0,5;3;0,2\n"
              "Не менее;1;2;2\n"
              "Не менее;2;3;1\n"
              "Не более;1;2;9\n"
              "Не более;2;1;4\n");
}

// The expected problem has forbidden cells (1, 1), (1, 2), (2, 2) and (2, 3) held at tariff 0,
// capacity 3 on cell (1, 3), and storage 1 and 2.
TEST(ProblemConditionsFile, KeywordsAndTariffsAsPeopleTypeThem) {
    Problem expected = Base();
    expected.cost = {0, 0, 8, 7, 0, 0};
    expected.conditions.maximise = true;
    expected.conditions.forbidden = {1, 1, 0, 0, 1, 1};
    expected.conditions.capacity = {kNone, kNone, 3, kNone, kNone, kNone};
    expected.conditions.storage = {1, 2};
    // Any case, with or without the colon, the two words of "Не более" apart
    // or in one table cell; every forbidden mark.
    EXPECT_EQ(ReadOk("MAX\n2 3\nM m 8\n7 x X\n30 20\n5 10 15\nхранение 1 2\nНЕ   БОЛЕЕ: 1 3 3\n"), expected);
    // Everything is on one line: the keyword, sizes, tariffs, demands and conditions are told
    // apart by their words alone, with the conditions in either order.
    EXPECT_EQ(ReadOk("maximize 2 3 - × 8 7 ∞ M 30 20 5 10 15 Не более 1 3 3 ХРАНЕНИЕ: 1 2"), expected);
    // The Cyrillic М of a Russian keyboard, as the workbook's cells take it.
    EXPECT_EQ(ReadOk("MAX\n2 3\nМ м 8\n7 М м\n30 20\n5 10 15\nхранение 1 2\nНе более 1 3 3\n"), expected);
    // A table with no size line, whose keyword line carries empty cells; the Cyrillic м here and
    // the Latin m below both forbid cell (1, 2).
    EXPECT_EQ(ReadOk("Максимизировать;;;\r\n6;м;8;30\r\n7;2;3;20\r\n5;10;15\r\n").conditions.forbidden,
              (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(ReadOk("Максимизировать;;;\r\n6;m;8;30\r\n7;2;3;20\r\n5;10;15\r\n").conditions.forbidden,
              (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0}));
    // The titled table form, with the colon of "Не более:" in its own keyword cell and the
    // conditions in an order other than the writer's.
    EXPECT_EQ(ReadOk("\xEF\xBB\xBF"
                     "максимизировать\n;B1;B2;B3;Запасы\nA1;M;M;8;30\nA2;7;x;-;20\nПотребности;5;10;15\n"
                     "Не более:;1;3;3\nхранение;1;2\n"),
              expected);

    // "4,50" is as exact as "4,5"; the point and the comma are both decimal
    // separators; a hexadecimal "x6" stays a number; a quoted comma in a
    // comma-separated table is a decimal comma.
    Problem decimals = Base();
    // The finest tariff has one decimal, so every tariff is multiplied by 10: 4,50 becomes 45, x6
    // becomes 60, 0.6 becomes 6 and 7.5 becomes 75.
    decimals.cost = {45, 60, 6, 75, 20, 30};
    decimals.conditions.decimals = 1;
    EXPECT_EQ(ReadOk("2 3\n4,50 x6 0.6\n7.5 2 3\n30 20\n5 10 15\n"), decimals);
    // On one line, the decimal commas make no comma-separated table.
    EXPECT_EQ(ReadOk("2 3 4,5 6 0,6 7,5 2 3 30 20 5 10 15"), decimals);
    // With no size line, this text is a table with commas between cells; the quotes keep "4,5" and
    // "0,6" as one cell each.
    EXPECT_EQ(ReadOk("\"4,5\",6,\"0,6\",30\n7.5,2,3,20\n5,10,15\n"), decimals);
    decimals.conditions.shortage = {1, 0, 25};  // 0,1 and 2,5 on the same scale
    EXPECT_EQ(ReadOk("2 3\n4,5 6 0,6\n7,5 2 3\n30 20\n5 10 15\nДефицит: 0,1 0 2,5\n"), decimals);
}

// Files with no condition lines, in each of the three accepted shapes, must read with
// Conditions::Plain() true.
TEST(ProblemConditionsFile, TodaysFilesAreStillPlain) {
    for (const char* text : {"2 3 6 6 8 7 2 3 30 20 5 10 15", "6;6;8;30\n7;2;3;20\n5;10;15\n",
                             "\xEF\xBB\xBF;B1;B2;B3;Запасы\nA1;6;6;8;30\nA2;7;2;3;20\nПотребности;5;10;15\n"})
        EXPECT_TRUE(ReadOk(text).conditions.Plain()) << text;
}

// Each refused text must give exactly the message shown and leave the problem passed in equal to
// Base, so a failed read changes nothing.
TEST(ProblemConditionsFile, MalformedConditionsRefusedAtTheirLineAndCell) {
    const std::string problem = "2 3\n6 6 8\n7 2 3\n30 20\n5 10 15\n";
    const std::string table = "6;6;8;30\n7;M;3;20\n5;10;15\n";
    // The minimum-over-capacity clash is reported at whichever of its two lines comes second.
    // 2147483647 at the scale of 0,5 becomes 21474836470, which is past the int32 range. In "5000
    // 300000000 0,001", scale 3 turns 5000 into 5000000, which fits, and 300000000 into
    // 300000000000, which does not, so column 2 is named.
    const std::pair<std::string, std::string> refusals[] = {
        {problem + "Не менее: 1 2 5\nНе более: 1 2 4\n",
         "строка 7, столбец 5: по клетке (1, 2) нужно перевезти не менее 5, а её пропускная способность — не более 4"},
        {problem + "Не более: 2 2 4\nНе менее: 2 2 5\n",
         "строка 7, столбец 5: по клетке (2, 2) нужно перевезти не менее 5, а её пропускная способность — не более 4"},
        {problem + "Не более: 1 1 -1\n", "строка 6, столбец 5: «-1» — пропускная способность клетки не может быть отрицательной"},
        {problem + "Не менее: 1 1 -1\n", "строка 6, столбец 5: «-1» — наименьший объём перевозки не может быть отрицательным"},
        {table + "Не менее;2;2;1\n",
         "строка 4, столбец 1: перевозка по клетке (2, 2) запрещена (M), и наименьшего объёма перевозки для неё быть не может"},
        {problem + "Хранение: 1 2 3\n", "строка 6, столбец 4: «3» — лишнее число: в строке «Хранение» нужно чисел: 2"},
        {problem + "Хранение: 1\n", "строка 6, столбец 1: в строке «Хранение» нужен тариф хранения для каждого поставщика: 2, а дано: 1"},
        {table + "Дефицит;1;2\n",
         "строка 4, столбец 1: в строке «Дефицит» нужен штраф за недопоставку для каждого потребителя: 3, а дано: 2"},
        {table + "Дефицит;1;2;3;4\n",
         "строка 4, столбец 1: в строке «Дефицит» нужен штраф за недопоставку для каждого потребителя: 3, а дано: 4"},
        {problem + "Хранение: 1 2\nХранение: 1 2\n", "строка 7, столбец 1: строка «Хранение» уже дана в строке 6"},
        {"1 1\n0,1234567 5 5\n", "строка 2, столбец 1: «0,1234567» — после запятой больше 6 знаков"},
        {problem + "Дефицит: 1 2 3,0000001\n", "строка 6, столбец 4: «3,0000001» — после запятой больше 6 знаков"},
        {"1 2\n2147483647 0,5\n5\n2 3\n",
         "строка 2, столбец 1: тариф клетки (1, 1) «2147483647» с числом знаков после запятой, как у самого точного "
         "тарифа задачи (1), выходит за пределы от -2147483648 до 2147483647"},
        // The first tariff too large for the decimals of the finest, after
        // one too large only for more of them; a decimal one too.
        {"1 3\n5000 300000000 0,001\n5\n1 2 2\n",
         "строка 2, столбец 2: тариф клетки (1, 2) «300000000» с числом знаков после запятой, как у самого точного "
         "тарифа задачи (3), выходит за пределы от -2147483648 до 2147483647"},
        {"1 2\n\n-214748364,8 0,01\n5\n2 3\n",
         "строка 3, столбец 1: тариф клетки (1, 1) «-214748364,8» с числом знаков после запятой, как у самого "
         "точного тарифа задачи (2), выходит за пределы от -2147483648 до 2147483647"},
        {"2147483647;0,5;5\n3;2\n",
         "строка 1, столбец 1: тариф клетки (1, 1) «2147483647» с числом знаков после запятой, как у самого точного "
         "тарифа задачи (1), выходит за пределы от -2147483648 до 2147483647"},
        {problem + "Не менее: 3 1 1\n", "строка 6, столбец 3: «3» — номер поставщика должен быть от 1 до 2"},
        {problem + "Не более: 1 0 1\n", "строка 6, столбец 4: «0» — номер потребителя должен быть от 1 до 3"},
        {table + "Не более;1;4;1\n", "строка 4, столбец 3: «4» — номер потребителя должен быть от 1 до 3"},
        {problem + "Не более: 1 2 3\nНе менее: 1 2 1\nНе более: 1 2 3\n",
         "строка 8, столбец 1: для клетки (1, 2) строка «Не более» уже дана в строке 6"},
        {problem + "Не менее: 1 2\n", "строка 6, столбец 1: в строке «Не менее» нужны три числа: номер поставщика, номер потребителя и количество, а дано: 2"},
        {problem + "Не менее: 1 2 2,5\n", "строка 6, столбец 5: «2,5» — количество должно быть целым"},
        {problem + "Хранение: 1 2\nСклад: 1 2\n",
         "строка 7, столбец 1: «Склад:» — неизвестная строка условия: после потребностей могут быть только строки "
         "«Хранение», «Дефицит», «Не менее» и «Не более»"},
        {table + "Склад;1;2\n", "строка 4, столбец 1: «Склад» — неизвестная строка условия: после потребностей могут "
                                 "быть только строки «Хранение», «Дефицит», «Не менее» и «Не более»"},
        {table + "9;1;2\n", "строка 4: лишняя строка: потребности уже даны в строке 3"},
        {problem + "Склад 1", "строка 6, столбец 1: «Склад» — неизвестная строка условия: после потребностей могут "
                              "быть только строки «Хранение», «Дефицит», «Не менее» и «Не более»"},
        {problem + "Максимизировать\n", "строка 6, столбец 1: «Максимизировать» пишут первой строкой файла, до размеров задачи"},
        {problem + "Не\n", "строка 6, столбец 1: «Не» — неизвестная строка условия: после потребностей могут быть только "
                           "строки «Хранение», «Дефицит», «Не менее» и «Не более»"},
        // Amounts stay whole.
        {"1 1\n4,5 5,5 5\n", "строка 2, столбец 2: «5,5» — не целое число"},
    };
    // Each case starts from a fresh Base, so the equality check after it fails only if this read
    // wrote into the problem.
    for (const auto& [text, refusal] : refusals) {
        Problem problem = Base();
        const ReadStatus status = Read(text, problem);
        EXPECT_EQ(status.ToString(), refusal) << text;
        EXPECT_EQ(problem, Base()) << text;
    }
}

// The finest tariff, 0.25, sets decimals to 2, so 4,5 becomes 450 and $10, read as 16, becomes
// 1600; M and - are forbidden cells held as 0.
TEST(ProblemConditionsFile, ClipboardBlockOfTariffs) {
    problem::TariffBlock block;
    ASSERT_TRUE(problem::ParseTariffBlock("4,5\tM\t7\r\n-\t0.25\t$10\r\n", block, kLimits).ok());
    EXPECT_EQ(block.rows, 2);
    EXPECT_EQ(block.cols, 3);
    EXPECT_EQ(block.decimals, 2);
    EXPECT_EQ(block.values, (std::vector<std::int32_t>{450, 0, 700, 0, 25, 1600}));
    EXPECT_EQ(block.forbidden, (std::vector<std::uint8_t>{0, 1, 0, 1, 0, 0}));
    // Forbidden and At take a zero-based row and column: (1, 0) is the second row's first cell,
    // the "-", and (1, 1) is 0.25 scaled to 25.
    EXPECT_TRUE(block.Forbidden(1, 0));
    EXPECT_EQ(block.At(1, 1), 25);

    // Each refusal names its cell as the file reader would; the last is the file's overflow,
    // 2147483647 at the scale of 0,5.
    const std::pair<const char*, const char*> refusals[] = {
        {"1\t2,1234567\n", "строка 1, столбец 2: «2,1234567» — после запятой больше 6 знаков"},
        {"1\t2\n3\tабв\n", "строка 2, столбец 2: «абв» — не целое число"},
        {"1\t2\n3\n", "строка 2: чисел в строке: 1, а в первой строке: 2"},
        {"0,5\n2147483647\n",
         "строка 2, столбец 1: тариф клетки (2, 1) «2147483647» с числом знаков после запятой, как у самого точного "
         "тарифа задачи (1), выходит за пределы от -2147483648 до 2147483647"},
    };
    for (const auto& [text, refusal] : refusals) {
        // The block holds 9 before the call and must still hold it after a refusal.
        problem::TariffBlock untouched{1, 1, {9}, {}, 0};
        EXPECT_EQ(problem::ParseTariffBlock(text, untouched, kLimits).ToString(), refusal) << text;
        EXPECT_EQ(untouched.values, std::vector<std::int32_t>{9});
    }
}

// One grammar of a cell for every reader: what a tariff and an amount may be,
// and why a text is neither.
TEST(CellGrammar, TariffsAndAmountsAsEveryReaderTakesThem) {
    using problem::CellFault;
    using Kind = problem::CellValue::Kind;
    // Gives, for each text, the fault and value when it is read as a tariff and the fault when it
    // is read as an amount; an amount that reads must equal the tariff value.
    struct Case {
        const char* text;
        CellFault tariffFault;
        problem::CellValue tariff;
        CellFault amountFault;
    };
    // "4,0" reads as {4, 0} with the zero decimal dropped, yet an amount still refuses it as not
    // whole. M, the Cyrillic М and м, and "-" are forbidden marks as tariffs but not numbers as
    // amounts. "2147483648" is NotANumber, not OutOfRange, either way.
    const Case cases[] = {
        {"", CellFault::None, {Kind::Empty, {}}, CellFault::None},
        {" \t", CellFault::None, {Kind::Empty, {}}, CellFault::None},
        {"15", CellFault::None, {Kind::Number, {15, 0}}, CellFault::None},
        {" -3 ", CellFault::None, {Kind::Number, {-3, 0}}, CellFault::None},
        {"$10", CellFault::None, {Kind::Number, {16, 0}}, CellFault::None},
        {"4,5", CellFault::None, {Kind::Number, {45, 1}}, CellFault::NotWhole},
        {"4.50", CellFault::None, {Kind::Number, {45, 1}}, CellFault::NotWhole},
        {"4,0", CellFault::None, {Kind::Number, {4, 0}}, CellFault::NotWhole},
        {"0,000001", CellFault::None, {Kind::Number, {1, 6}}, CellFault::NotWhole},
        {"M", CellFault::None, {Kind::Forbidden, {}}, CellFault::NotANumber},
        {"\xD0\x9C", CellFault::None, {Kind::Forbidden, {}}, CellFault::NotANumber},  // Cyrillic М
        {"\xD0\xBC", CellFault::None, {Kind::Forbidden, {}}, CellFault::NotANumber},  // Cyrillic м
        {"-", CellFault::None, {Kind::Forbidden, {}}, CellFault::NotANumber},
        {"7,2,5", CellFault::TwoSeparators, {}, CellFault::TwoSeparators},
        {"4.1234567", CellFault::TooManyDecimals, {}, CellFault::NotWhole},
        {"99999999999,5", CellFault::OutOfRange, {}, CellFault::NotWhole},
        {"2147483648", CellFault::NotANumber, {}, CellFault::NotANumber},
        {"12a", CellFault::NotANumber, {}, CellFault::NotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the number 99, so an Empty result proves the reader overwrote it.
        problem::CellValue tariff{Kind::Number, {99, 0}};
        EXPECT_EQ(problem::ReadTariffCell(c.text, tariff), c.tariffFault);
        if (c.tariffFault == CellFault::None) EXPECT_EQ(tariff, c.tariff);
        problem::CellValue amount;
        EXPECT_EQ(problem::ReadAmountCell(c.text, amount), c.amountFault);
        // Only empty and whole texts get here, and as amounts they must read the same as tariffs.
        if (c.amountFault == CellFault::None) EXPECT_EQ(amount, c.tariff);
    }
    // A file reads a Cyrillic М as the workbook does: a forbidden route.
    const Problem read = ReadOk("2 2\n\xD0\x9C 2\n3 \xD0\xBC\n5 5\n5 5\n");
    EXPECT_EQ(read.conditions.forbidden, (std::vector<std::uint8_t>{1, 0, 0, 1}));
}

// The workbook's paste reads a selection as a spreadsheet copies it: short
// lines and blank cells are the cells it leaves or empties.
TEST(ProblemConditionsFile, LooseClipboardBlock) {
    using Cell = problem::TariffBlock::Cell;
    // With the loose shape, the widest line sets cols to 3, the empty second cell is Blank, the
    // absent end of the short row is Missing, and 2,5 sets the scale to 10 for every value.
    problem::TariffBlock block;
    ASSERT_TRUE(problem::ParseTariffBlock("1\t\t2,5\nM\n", block, kLimits, problem::BlockShape::Loose).ok());
    EXPECT_EQ(block.rows, 2);
    EXPECT_EQ(block.cols, 3);
    EXPECT_EQ(block.decimals, 1);
    EXPECT_EQ(block.values, (std::vector<std::int32_t>{10, 0, 25, 0, 0, 0}));
    EXPECT_EQ(block.cells, (std::vector<Cell>{Cell::Given, Cell::Blank, Cell::Given, Cell::Given, Cell::Missing,
                                              Cell::Missing}));
    EXPECT_TRUE(block.Forbidden(1, 0));
    // A whole rectangle needs no list of its cells.
    ASSERT_TRUE(problem::ParseTariffBlock("1\t2\n3\t4\n", block, kLimits, problem::BlockShape::Loose).ok());
    // The block is reused, so the cell list from the previous parse is cleared, not kept.
    EXPECT_TRUE(block.cells.empty());
    // The same refusals as a rectangle's, at the same place.
    EXPECT_EQ(problem::ParseTariffBlock("1\n3\t\xD0\xB0\n", block, kLimits, problem::BlockShape::Loose).ToString(),
              "строка 2, столбец 2: «а» — не целое число");
    // A blank second cell is allowed in the loose shape, so the refusal comes from the third cell,
    // and its two separators get the not-whole message.
    EXPECT_EQ(problem::ParseTariffBlock("1\t\t7,2,5\n", block, kLimits, problem::BlockShape::Loose).ToString(),
              "строка 1, столбец 3: «7,2,5» — не целое число");
}

}  // namespace
