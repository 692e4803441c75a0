/*
 * Reads a student's plan from plain text or a spreadsheet export into a StudentPlan. Non-blank
 * lines are read once and split into trimmed cells, using the separator found on the first of
 * them. A first line without numbers is taken as titles, which may give a name column and the
 * number of plan columns; a text cell at the start of the first data row also marks a name column.
 * Rows are then cut to size, checked for equal length, and each cell is sorted into free, whole,
 * fractional or rejected text. The output plan is replaced only when the whole file reads.
 */
#include "tutor/plan_file.h"

#include <algorithm>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "texts/files.h"
#include "texts/format.h"
#include "texts/problem_conditions.h"
#include "texts/tutor.h"

namespace tutor {

namespace {

using texts::Format;

// Quotes are stripped along with the blanks, so a quoted cell " 12 " becomes 12.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '"'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// 0 for blanks.
char SeparatorOf(std::string_view line) {
    // Tab wins over semicolon, and semicolon over comma. In 1,5;2 the separator is the semicolon,
    // so 1,5 stays one cell, a decimal with a comma.
    for (const char separator : {'\t', ';', ','})
        if (line.find(separator) != std::string_view::npos) return separator;
    return 0;
}

std::vector<std::string> Cells(std::string_view line, char separator) {
    std::vector<std::string> cells;
    // Without a separator, runs of spaces, tabs and carriage returns split the cells, so no cell
    // is empty.
    if (separator == 0) {
        std::size_t at = 0;
        while (at < line.size()) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
            const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            if (end > at) cells.emplace_back(line.substr(at, end - at));
            at = end;
        }
        return cells;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        // Two separators in a row give an empty cell, which later counts as free.
        cells.emplace_back(Trimmed(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Spreadsheets drop the empty cells at a row's end, or add them: either
    // way they are free cells, told by the row's length below.
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// A dash as a textbook prints it, or as a keyboard types it.
bool IsFree(const std::string& cell) { return cell.empty() || cell == "-" || cell == "\u2013" || cell == "\u2014"; }

// Free is a blank or a dash, Whole an integer, Fraction a decimal with a point or comma, and Text
// anything else.
enum class CellKind { Free, Whole, Fraction, Text };

CellKind KindOf(const std::string& cell, std::int64_t& value) {
    if (IsFree(cell)) return CellKind::Free;
    // One leading sign is allowed. A lone "-" was already taken as free.
    std::size_t at = cell[0] == '-' || cell[0] == '+' ? 1 : 0;
    const std::size_t digitsStart = at;
    while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
    const bool whole = at == cell.size() && at > digitsStart;
    // At most 18 digits keeps stoll from overflowing, and a longer integer falls through to Text.
    // The value is set only for Whole.
    if (whole && at - digitsStart <= 18) {
        value = std::stoll(cell);
        return CellKind::Whole;
    }
    // A fraction needs digits on both sides of the mark: 2,5 and 2.5 count, while 2. and .5 are
    // Text.
    if (at > digitsStart && at < cell.size() && (cell[at] == '.' || cell[at] == ',')) {
        std::size_t after = at + 1;
        while (after < cell.size() && cell[after] >= '0' && cell[after] <= '9') ++after;
        if (after == cell.size() && after > at + 1) return CellKind::Fraction;
    }
    return CellKind::Text;
}

// A line holding any number, whole or fractional, is data rather than titles.
bool HasNumber(const std::vector<std::string>& cells) {
    std::int64_t value = 0;
    return std::any_of(cells.begin(), cells.end(), [&](const std::string& cell) {
        const CellKind kind = KindOf(cell, value);
        return kind == CellKind::Whole || kind == CellKind::Fraction;
    });
}

bool IsOneOf(const std::string& cell, std::initializer_list<const char*> titles) {
    return std::any_of(titles.begin(), titles.end(), [&](const char* title) { return cell == title; });
}

struct Layout {
    bool titles = false;
    bool names = false;
    std::size_t columns = 0;  // plan columns when the titles give them, else 0
};

// The limit fills both places in the message, for rows and for columns.
problem::ReadStatus TooLarge(int line) {
    return problem::ReadStatus::Error(line, 0, Format(texts::kPlanTooLarge, {std::to_string(kMaxPlanLines),
                                                                            std::to_string(kMaxPlanLines)}));
}

struct Line {
    int number = 0;  // from 1, as the file counts
    std::vector<std::string> cells;
};

}  // namespace

problem::ReadStatus ReadStudentPlan(std::istream& in, StudentPlan& plan) {
    std::vector<Line> lines;
    std::string text;
    char separator = 0;
    bool separatorKnown = false;
    // The count includes blank lines, so every error points at the file's own line number.
    for (int number = 1; std::getline(in, text); ++number) {
        // A three-byte prefix on the first line is dropped before parsing, so it cannot stick to
        // the first cell.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        if (Trimmed(text).empty()) continue;
        // The separator is fixed once, from the first non-blank line, and used for every line
        // after it.
        if (!separatorKnown) separator = SeparatorOf(text), separatorKnown = true;
        lines.push_back({number, Cells(text, separator)});
        // Beyond the largest plan and its rows of titles and totals: nothing more is read.
        if (lines.size() > static_cast<std::size_t>(kMaxPlanLines) + 4) return TooLarge(number);
    }
    // A file of blank lines only is reported as empty, with no line number.
    if (lines.empty()) return problem::ReadStatus::Error(0, 0, texts::kPlanEmpty);

    Layout layout;
    std::size_t first = 0;
    if (!HasNumber(lines.front().cells)) {
        layout.titles = true;
        const std::vector<std::string>& titles = lines.front().cells;
        layout.names = !titles.empty() && titles.front().empty();
        std::size_t end = layout.names ? 1 : 0;
        while (end < titles.size() && !IsOneOf(titles[end], {texts::kSupplyTitle, texts::kRowPotentialTitle})) ++end;
        layout.columns = end - (layout.names ? 1 : 0);
        first = 1;
    }
    std::int64_t value = 0;
    // A data row that starts with text has a name column, even when the titles did not show one.
    if (first < lines.size() && !lines[first].cells.empty() && KindOf(lines[first].cells.front(), value) == CellKind::Text)
        layout.names = true;

    std::vector<Line> rows;
    for (std::size_t at = first; at < lines.size(); ++at) {
        Line row = lines[at];
        if (layout.names && !row.cells.empty()) {
            // A demand, potential or total row ends the plan, but only when there are both titles
            // and names to recognise it by.
            if (layout.titles && IsOneOf(row.cells.front(), {texts::kDemandTitle, texts::kColPotentialTitle,
                                                              texts::kTotalTitle, texts::kProfitTotalTitle}))
                break;
            row.cells.erase(row.cells.begin());
        }
        // Resizing cuts off supply or potential cells and pads short rows with empty, free cells.
        if (layout.columns > 0) row.cells.resize(layout.columns);
        rows.push_back(std::move(row));
    }
    // The error points at the line of the first row beyond the limit.
    if (rows.size() > static_cast<std::size_t>(kMaxPlanLines)) return TooLarge(rows[kMaxPlanLines].number);
    // With a separator a row may lose its empty cells at the end; blanks
    // leave no empty cells, and every row must have them all.
    std::size_t cols = layout.columns;
    // Without a column count from the titles, separated rows take the widest row. Blank-separated
    // rows take the first row that has cells, and the rest must match it.
    for (const Line& row : rows)
        if (cols == 0 || (separator != 0 && layout.columns == 0)) cols = std::max(cols, row.cells.size());
    if (cols > static_cast<std::size_t>(kMaxPlanLines)) return TooLarge(rows.front().number);

    StudentPlan read;
    read.cols = static_cast<int>(cols);
    for (Line& row : rows) {
        if (separator != 0) row.cells.resize(cols);
        // Every other row was resized above, so a length mismatch can only arise in
        // blank-separated rows without titles.
        if (row.cells.size() != cols)
            return problem::ReadStatus::Error(row.number, 0, Format(texts::kPlanRowLength, {std::to_string(row.cells.size()),
                                                                                           std::to_string(cols)}));
        for (std::size_t k = 0; k < cols; ++k) {
            // The column is counted from 1, including the name column, so it matches the file.
            const int column = static_cast<int>(k) + 1 + (layout.names ? 1 : 0);
            switch (KindOf(row.cells[k], value)) {
                case CellKind::Free: read.cells.push_back({}); break;
                case CellKind::Whole: read.cells.push_back({value, true, {}}); break;
                // A fraction is kept as its text with amount 0. The plan check then reports it as
                // not whole.
                case CellKind::Fraction: read.cells.push_back({0, true, row.cells[k]}); break;
                case CellKind::Text:
                    return problem::ReadStatus::Error(row.number, column,
                                                      Format(texts::kPlanCellNotNumber, {problem::QuotedForMessage(row.cells[k])}));
            }
        }
        ++read.rows;
    }
    // A file can still yield no rows, for example when a demand row follows the titles directly.
    if (read.rows == 0 || read.cols == 0) return problem::ReadStatus::Error(0, 0, texts::kPlanEmpty);
    // The caller's plan is replaced only here, after every row has been read without error.
    plan = std::move(read);
    return problem::ReadStatus::Ok();
}

}  // namespace tutor
