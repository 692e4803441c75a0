// Problems in and out of text: the command-line solver's format, a table as a
// spreadsheet saves or copies it, and a block of cells from the clipboard.
// Every reader answers with a ReadStatus and leaves its output untouched when
// it refuses.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "problem/problem.h"

namespace problem {

// Why a text was refused, and where: line and column count from 1, 0 when the
// reason is about no one line or cell (an empty input, a missing last row).
class ReadStatus {
public:
    static ReadStatus Ok() { return ReadStatus(); }
    static ReadStatus Error(int line, int column, std::string reason) {
        return ReadStatus(line, column, std::move(reason));
    }

    bool ok() const { return !failed_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }
    // "строка 3, столбец 5: «12a» — не целое число"; empty when ok.
    std::string ToString() const;

private:
    ReadStatus() = default;
    ReadStatus(int line, int column, std::string reason)
        : failed_(true), line_(line), column_(column), reason_(std::move(reason)) {}

    bool failed_ = false;
    int line_ = 0;
    int column_ = 0;
    std::string reason_;
};

struct ProblemLimits {
    int maxRows = 1000;
    int maxCols = 1000;
};

// The solution window's limits, those of the problem-size window.
inline constexpr ProblemLimits kWindowLimits{1000, 1000};

// The longest number a reader takes: room for leading zeros, never for a text
// that only fills memory.
inline constexpr std::size_t kMaxNumberLength = 64;

// Reads one problem and stops as soon as it is complete (a further number is
// refused). Two formats are told apart by the first line:
// - the command-line format: "R C", R x C costs row after row, R supplies,
//   C demands, separated by any white space;
// - a table: R lines of C costs and that row's supply, then a line of C
//   demands, cells separated by tabs, semicolons or commas. A first row with
//   no number in it (titles) and a first column of names are skipped; a
//   decimal comma is no separator where tabs or semicolons are.
//   A first line of exactly two numbers separated by a tab is the "R C" line of
//   the command-line format.
// A UTF-8 byte-order mark, CRLF line ends and blank lines are harmless. Numbers
// have the syntax of StrToInt. A problem larger than the memory there is is
// refused with OutOfMemoryText of the size read so far.
ReadStatus ReadProblem(std::istream& in, Problem& problem, const ProblemLimits& limits);

// The reason a problem did not fit in memory: "недостаточно памяти для задачи 10000 × 10000".
std::string OutOfMemoryText(int rows, int cols);

// The command-line format, the costs of one supplier on a line.
void WriteProblem(const Problem& problem, std::ostream& out);

// The table for a spreadsheet: UTF-8 with a byte-order mark, semicolons, a row
// of titles (B1.., "Запасы"), names A1.. before the rows and "Потребности"
// before the demands. ReadProblem reads it back.
void WriteProblemTable(const Problem& problem, std::ostream& out);

// A rectangular block of whole numbers as a spreadsheet copies it: lines of
// tab-separated cells, a last line end or none.
struct IntBlock {
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> values;  // rows x cols, row after row

    std::int32_t At(int row, int col) const {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
};

// Refuses the whole block at its first cell that is not a whole number, or
// when its lines differ in length or it exceeds the limits.
ReadStatus ParseIntBlock(std::string_view text, IntBlock& block, const ProblemLimits& limits);

// A block of tariffs in the grammar of the problem files' cells
// (problem/cell_grammar.h): whole numbers, decimals ("4,5" or "4.5", at most
// kMaxDecimals digits after the separator) and the marks of forbidden routes,
// all on the block's one scale.
struct TariffBlock {
    // What a cell of a loose block holds (BlockShape::Loose).
    enum class Cell : std::uint8_t { Given, Blank, Missing };

    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> values;    // rows x cols, whole numbers of 10^-decimals; 0 where forbidden or not given
    std::vector<std::uint8_t> forbidden;  // empty when no cell is, else rows x cols, 1 where forbidden
    int decimals = 0;                     // the fewest that hold every value exactly
    std::vector<Cell> cells;              // empty when every cell is given, else rows x cols

    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    }
    std::int32_t At(int row, int col) const { return values[Index(row, col)]; }
    bool Forbidden(int row, int col) const { return !forbidden.empty() && forbidden[Index(row, col)] != 0; }
    Cell CellAt(int row, int col) const { return cells.empty() ? Cell::Given : cells[Index(row, col)]; }
};

// How a block may be shaped: a rectangle of tariffs, as a file's table is;
// or loose, as a spreadsheet copies any selection: a line shorter than the
// longest leaves its last cells Missing, and a blank cell is Blank.
enum class BlockShape { Rectangle, Loose };

// Refused as ParseIntBlock refuses, and also at a cell of more decimals than
// allowed or one that no longer fits 32 bits on the block's scale.
ReadStatus ParseTariffBlock(std::string_view text, TariffBlock& block, const ProblemLimits& limits,
                            BlockShape shape = BlockShape::Rectangle);

// The text between « and », cut to its first 40 characters and "…", control
// characters and bytes that are not UTF-8 escaped (\n, \t, \0, \x1B), and so
// are the controls of the text's direction (\u202E), so that it is safe to
// print on a terminal and reads as it stands.
std::string QuotedForMessage(std::string_view text);

}  // namespace problem
