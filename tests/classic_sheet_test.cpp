// The worksheet without any window: conversions, text relations, grid counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "problem/large_buffers.h"
#include "problem/number_text.h"
#include "classic_sheet/cell_text.h"
#include "classic_sheet/string_grid.h"
#include "classic_sheet/worksheet.h"

namespace {

using problem::ConvertError;
using classic_sheet::GreaterInTextOrder;
using problem::IntToStr;
using problem::StrToInt;

// A text paired with the value StrToInt must return for it; each one becomes a separate case of
// the accepting suite below.
struct GoodText {
    const char* text;
    std::int32_t value;
};

class StrToIntAccepts : public testing::TestWithParam<GoodText> {};

TEST_P(StrToIntAccepts, TheWholeSyntax) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

// The cases cover leading blanks and zeros, both signs, both ends of the 32-bit range, and
// hexadecimal marked by "$", "x", "X" or "0x". Hexadecimal is read as 32 bits, so "0XffffFFFF"
// gives -1 and "$80000000" gives the smallest int32. A sign may stand before the mark, as "-$10"
// gives -16.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
                         testing::Values(GoodText{"0", 0}, GoodText{"007", 7}, GoodText{"   42", 42},
                                         GoodText{"+15", 15}, GoodText{"-15", -15}, GoodText{"  -0", 0},
                                         GoodText{"2147483647", 2147483647},
                                         GoodText{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                         GoodText{"000000000002147483647", 2147483647},
                                         GoodText{"$FF", 255}, GoodText{"x1f", 31}, GoodText{"X10", 16},
                                         GoodText{"0x7FFFFFFF", 2147483647}, GoodText{"0XffffFFFF", -1},
                                         GoodText{"$80000000", std::numeric_limits<std::int32_t>::min()},
                                         GoodText{"-$10", -16}, GoodText{" +0x0a", 10}));

class StrToIntRefuses : public testing::TestWithParam<const char*> {};

// StrToInt must throw ConvertError here. Its message quotes the text, and text() returns the text
// unchanged; returning normally fails the case.
TEST_P(StrToIntRefuses, WithTheTextInTheMessage) {
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
        EXPECT_EQ(error.text(), text);
    }
}

// The refused texts are: empty or blank text, trailing blanks or letters, decimal values one past
// either end of int32, a lone sign, a decimal point or comma, a doubled sign, a hex mark with no
// digits or nine digits, a non-hex digit, a leading tab, a trailing newline, and non-ASCII text.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRefuses,
                         testing::Values("", " ", "12 ", "12a", "2147483648", "-2147483649",
                                         "99999999999999999999", "+", "-", "1.5", "1,5", "--1", "$",
                                         "0x", "$123456789", "$G", "\t5", "5\n", "٣"));

// Covers the int64 minimum, whose magnitude does not fit in int64, and an Int128 beyond int64: the
// int64 maximum times 1000 prints as 9223372036854775807000, with a sign for its negation.
TEST(IntToStr, DecimalWithoutBlanksOrLeadingZeros) {
    EXPECT_EQ(IntToStr(std::int64_t{0}), "0");
    EXPECT_EQ(IntToStr(std::int64_t{-1}), "-1");
    EXPECT_EQ(IntToStr(std::int64_t{1}), "1");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    const problem::Int128 big = static_cast<problem::Int128>(std::numeric_limits<std::int64_t>::max()) * 1000;
    EXPECT_EQ(IntToStr(big), "9223372036854775807000");
    EXPECT_EQ(IntToStr(-big), "-9223372036854775807000");
}

// The comparison is byte by byte. "9" beats "10" because '9' > '1', "25" beats "100", and "-5"
// beats "-3" because '5' > '3'. Of two texts sharing a prefix, the longer is greater ("10" over
// "1"). "\xff" over "a" shows bytes compared as unsigned. Equal texts, empty ones included, are
// never greater.
TEST(TextOrder, IsByteOrderNotNumericOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool greater;
    };
    const Case cases[] = {
        {"9", "10", true},  {"10", "9", false}, {"10", "0", true},   {"-1", "0", false},
        {"-3", "0", false}, {"0", "-3", true},  {"1", "1", false},   {"10", "1", true},
        {"1", "10", false}, {"25", "100", true}, {"", "", false},    {"a", "", true},
        {"\xff", "a", true}, {"-5", "-3", true},
    };
    for (const Case& c : cases) EXPECT_EQ(GreaterInTextOrder(c.a, c.b), c.greater) << c.a << " vs " << c.b;
    // TextEquals compares texts, not numbers, so "1" and "01" differ.
    EXPECT_TRUE(classic_sheet::TextEquals("-1", "-1"));
    EXPECT_FALSE(classic_sheet::TextEquals("1", "01"));
}

// Counts below one are clamped to one. A smaller count hides the cells beyond it but keeps their
// text, which shows again once the count grows back.
TEST(StringGrid, CountsBelowOneBecomeOneAndTextsSurvive) {
    classic_sheet::StringGrid grid(3, 1, classic_sheet::kInputOptions, true);
    grid.SetCell(0, 0, "a");
    grid.SetCell(2, 0, "c");
    grid.SetColCount(4);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cell(2, 0), "c");
    EXPECT_EQ(grid.Cell(3, 0), "");
    grid.SetColCount(0);
    EXPECT_EQ(grid.ColCount(), 1);
    grid.SetRowCount(-5);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(2, 0), "") << "outside the counts reads as empty";
    grid.SetColCount(3);
    EXPECT_EQ(grid.Cell(2, 0), "c") << "a smaller count keeps the text";
    EXPECT_EQ(grid.Cell(0, 0), "a");
}

// Writes at column 2 or row 5 of a 2 x 2 grid, or at -1, are dropped: after the counts grow, those
// cells read empty rather than "x".
TEST(StringGrid, ReadsAndWritesOutsideTheCountsAreEmptyAndIgnored) {
    classic_sheet::StringGrid grid(2, 2, classic_sheet::kDisplayOptions, true);
    grid.SetCell(2, 0, "x");
    grid.SetCell(0, 5, "x");
    grid.SetCell(-1, 0, "x");
    grid.SetColCount(3);
    grid.SetRowCount(6);
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.Cell(0, 5), "");
    EXPECT_EQ(grid.Cell(-1, 0), "");
}

// A grid keeps few texts row by row and goes over to a text per cell once it
// holds many: random writes, clears and counts, checked against a plain map
// of what each cell was last given, across that change and on both sides of
// it (texts beyond a smaller count included).
TEST(StringGrid, EveryCellReadsWhatItWasLastGivenWhateverTheStorage) {
    // Includes the empty text, which acts as a clear, and a text long enough not to fit inside the
    // string object itself.
    const std::vector<std::string> texts{"", "7", "-12", "a text too long to be kept inside the string itself"};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::mt19937_64 random(seed);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
        classic_sheet::StringGrid grid(60, 50, classic_sheet::kInputOptions, true);
        std::map<std::pair<int, int>, std::string> given;
        int cols = 60;
        int rows = 50;
        for (int step = 0; step < 3000; ++step) {
            const int what = below(1000);
            // About 94% of the steps are writes, 3% column counts, 2.7% row counts and 0.3%
            // clears.
            if (what < 940) {
                // Columns run from -1 to 64 and rows from -1 to 54, so some writes land outside
                // the counts.
                const int col = below(66) - 1;
                const int row = below(56) - 1;
                const std::string& text = texts[static_cast<std::size_t>(below(4))];
                grid.SetCell(col, row, text);
                // The grid ignores writes outside its current counts, so the map records only the
                // ones inside.
                if (col < 0 || row < 0 || col >= cols || row >= rows) continue;
                if (text.empty()) given.erase({col, row});
                else given[{col, row}] = text;
            } else if (what < 970) {
                // The count runs from -2 to 67 and is clamped to at least 1, so the grid shrinks
                // below texts already given and later grows past them again.
                cols = std::max(below(70) - 2, 1);
                grid.SetColCount(cols);
            } else if (what < 997) {
                rows = std::max(below(60) - 2, 1);
                grid.SetRowCount(rows);
            } else {
                // Only cells inside the current counts are cleared. Texts beyond a smaller count
                // stay in the map, just as the grid keeps them.
                grid.ClearCells();
                std::erase_if(given, [&](const auto& cell) { return cell.first.first < cols && cell.first.second < rows; });
            }
            // Every 50th step reads the whole area from -1 to 70, beyond any count reached, so any
            // cell outside the counts must read empty.
            if (step % 50 != 0) continue;
            for (int row = -1; row <= 70; ++row)
                for (int col = -1; col <= 70; ++col) {
                    const bool inside = col >= 0 && row >= 0 && col < cols && row < rows;
                    const auto at = given.find({col, row});
                    const std::string expected = inside && at != given.end() ? at->second : "";
                    ASSERT_EQ(grid.Cell(col, row), expected)
                        << "seed " << seed << " step " << step << " cell " << col << "," << row;
                }
        }
    }
}

TEST(StringGrid, RemovingEditingKeepsTheOtherOptions) {
    classic_sheet::StringGrid grid(1, 1, classic_sheet::kInputOptions, true);
    // Only the two named options go; Tabs and RangeSelect from kInputOptions stay set.
    grid.RemoveOptions({classic_sheet::GridOption::Editing, classic_sheet::GridOption::AlwaysShowEditor});
    EXPECT_FALSE(grid.Options().Has(classic_sheet::GridOption::Editing));
    EXPECT_FALSE(grid.Options().Has(classic_sheet::GridOption::AlwaysShowEditor));
    EXPECT_TRUE(grid.Options().Has(classic_sheet::GridOption::Tabs));
    EXPECT_TRUE(grid.Options().Has(classic_sheet::GridOption::RangeSelect));
}

// SizeTo(rows, cols) gives the full size to costs, plan and estimates, one column to supplies and
// U, and one row to demands and V. Zero or negative sizes clamp to 1 x 1.
TEST(Worksheet, StartsAsTheLayoutAndSizesToTheProblem) {
    classic_sheet::Worksheet sheet;
    EXPECT_EQ(sheet.ResultLine(), std::string(25, ' '));
    EXPECT_FALSE(sheet.Estimates().Visible());
    EXPECT_TRUE(sheet.Plan().Visible());
    EXPECT_EQ(sheet.Costs().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(sheet.V().Options(), classic_sheet::kDisplayOptions);
    sheet.SizeTo(3, 4);
    const auto counts = [](const classic_sheet::StringGrid& grid) { return std::pair(grid.RowCount(), grid.ColCount()); };
    EXPECT_EQ(counts(sheet.Costs()), std::pair(3, 4));
    EXPECT_EQ(counts(sheet.Supplies()), std::pair(3, 1));
    EXPECT_EQ(counts(sheet.Demands()), std::pair(1, 4));
    EXPECT_EQ(counts(sheet.Plan()), std::pair(3, 4));
    EXPECT_EQ(counts(sheet.Estimates()), std::pair(3, 4));
    EXPECT_EQ(counts(sheet.V()), std::pair(1, 4));
    EXPECT_EQ(counts(sheet.U()), std::pair(3, 1));
    sheet.SizeTo(-2, 0);
    EXPECT_EQ(counts(sheet.Costs()), std::pair(1, 1));
}

// Arrays on either side of the huge-page threshold hold every value written,
// from the first to the last: the mapping trimmed to whole huge pages must
// not cut into the array.
TEST(LargeArray, HoldsEveryValueOnEitherSideOfTheHugePageThreshold) {
    // The byte constants are halved to count 16-bit values.
    constexpr std::size_t kThreshold = problem::detail::kHugePagesFrom / 2;  // in 16-bit values
    constexpr std::size_t kHugePage = problem::detail::kHugePage / 2;
    // The counts are one value, one below the threshold, exactly at it, and just past one huge
    // page, so the end of a trimmed mapping is written and read.
    for (const std::size_t count : {std::size_t{1}, kThreshold - 1, kThreshold, kHugePage + 3}) {
        const problem::LargeArray<std::int16_t> values(count);
        // at * 7 is cut to 16 bits the same way on writing and on reading, so every index still
        // has a known value to check.
        for (std::size_t at = 0; at < count; ++at) values[at] = static_cast<std::int16_t>(at * 7);
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < count; ++at) wrong += values[at] != static_cast<std::int16_t>(at * 7);
        EXPECT_EQ(wrong, 0u) << count << " values";
    }
}

// A vector grown value by value moves from the ordinary allocator to huge
// pages and from one mapping to a larger one; each move must carry every
// value, and each block go back the way it came.
TEST(LargeArray, VectorKeepsEveryValueAsItGrowsPastTheThreshold) {
    // 2^20 + 5 values of 4 bytes each, just over 4 MiB, so pushing crosses the threshold and the
    // vector reallocates several times.
    constexpr std::size_t kCount = (std::size_t{1} << 20) + 5;  // 4 MB of 32-bit values
    problem::LargeVector<std::int32_t> values;
    for (std::size_t at = 0; at < kCount; ++at) values.push_back(static_cast<std::int32_t>(at * 7));
    // The copy must get its own block holding every value.
    problem::LargeVector<std::int32_t> copy = values;
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < kCount; ++at) wrong += copy[at] != static_cast<std::int32_t>(at * 7);
    EXPECT_EQ(wrong, 0u);
    copy.resize(3);  // shrinking keeps the block; freeing it must use its size
    // After shrinking to 3, only the first three values must survive the reallocation: 0, 7 and
    // 14.
    copy.shrink_to_fit();
    EXPECT_EQ(copy, (problem::LargeVector<std::int32_t>{0, 7, 14}));
}

}  // namespace
