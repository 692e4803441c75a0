// What every reader of problems does with a text: blanks, numbers in cells,
// lines split into cells, and why a cell is no number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace problem {

// The room a table line has for each of its cells: titles and names may be
// longer than numbers.
inline constexpr std::size_t kMaxCellLength = 256;

// Space, or one of \t \n \v \f \r, which stand together from 9 to 13.
inline bool IsBlank(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= static_cast<unsigned>('\r' - '\t'); }
inline bool IsBlankChar(char c) { return IsBlank(static_cast<unsigned char>(c)); }
inline bool IsDigitChar(char c) { return static_cast<unsigned char>(c - '0') < 10; }

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// "«12a» — не целое число" or the like; empty when the text is a whole number.
std::string NumberProblem(std::string_view text, std::int32_t& value);

bool IsInteger(std::string_view text);

// Splits a line at the separator, outside double quotes; a quoted cell loses
// its quotes and "" becomes ". Empty cells at the end of the line are dropped,
// as spreadsheets pad short rows with them.
std::vector<std::string> SplitCells(std::string_view line, char separator);

}  // namespace problem
