// A block of whole numbers, or of tariffs, as a spreadsheet copies it to the
// clipboard.
#include <algorithm>
#include <string>

#include "cells.h"
#include "conditions_reading.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "texts/format.h"

namespace problem {

namespace {

// The text of the block without a byte-order mark and the last line end.
std::string_view BlockBody(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

// The cells of the longest line.
int LongestLine(std::string_view text) {
    int longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        longest = std::max(longest, static_cast<int>(std::count(line.begin(), line.end(), '\t')) + 1);
        start = end + 1;
    }
    return longest;
}

// The cells of a block, line after line, each handed to takeCell(text),
// which answers with the reason it is refused or "". The lines' length is
// that of the first; or, when padTo is given, any up to it, each line's
// missing cells handed to padCell().
template <typename TakeCell, typename PadCell>
ReadStatus ParseBlock(std::string_view text, const ProblemLimits& limits, int& rows, int& cols, TakeCell takeCell,
                      int padTo, PadCell padCell) {
    text = BlockBody(text);
    if (text.empty()) return ReadStatus::Error(0, 0, texts::kNoTable);
    rows = 0;
    cols = 0;
    for (std::size_t start = 0; start <= text.size(); ++rows) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (rows == limits.maxRows)
            return ReadStatus::Error(rows + 1, 0,
                                     texts::Format(texts::kRowCountAbove, {std::to_string(limits.maxRows)}));
        const int line = rows + 1;
        std::string_view rest = text.substr(start, end - start);
        int col = 0;
        for (bool more = true; more; ++col) {
            const std::size_t tab = rest.find('\t');
            more = tab != std::string_view::npos;
            if (col == limits.maxCols)
                return ReadStatus::Error(line, col + 1,
                                         texts::Format(texts::kColCountAbove, {std::to_string(limits.maxCols)}));
            const std::string reason = takeCell(rest.substr(0, tab));
            if (!reason.empty()) return ReadStatus::Error(line, col + 1, reason);
            if (more) rest.remove_prefix(tab + 1);
        }
        if (line == 1) cols = padTo > 0 ? padTo : col;
        for (; col < padTo; ++col) padCell();
        if (col != cols)
            return ReadStatus::Error(
                line, 0, texts::Format(texts::kFirstLineCount, {std::to_string(col), std::to_string(cols)}));
        start = end + 1;
    }
    return ReadStatus::Ok();
}

}  // namespace

ReadStatus ParseIntBlock(std::string_view text, IntBlock& block, const ProblemLimits& limits) {
    IntBlock read;
    const ReadStatus status = ParseBlock(
        text, limits, read.rows, read.cols,
        [&read](std::string_view cell) {
            std::int32_t value = 0;
            std::string reason = NumberProblem(cell, value);
            read.values.push_back(value);
            return reason;
        },
        0, [] {});
    if (status.ok()) block = std::move(read);
    return status;
}

ReadStatus ParseTariffBlock(std::string_view text, TariffBlock& block, const ProblemLimits& limits, BlockShape shape) {
    // The block is read as the tariffs of a problem are, so that its
    // decimals come to one scale and its marks mean what they mean in files.
    Problem tariffs;
    ConditionsReading reading(tariffs);
    const bool loose = shape == BlockShape::Loose;
    std::vector<TariffBlock::Cell> cells;
    bool allGiven = true;
    const auto takeCell = [&](std::string_view cell) {
        std::int32_t value = 0;
        std::string reason;
        const bool blank = loose && std::all_of(cell.begin(), cell.end(), IsBlankChar);
        if (!blank) reason = reading.TakeTariff(cell, tariffs.cost.size(), value);
        tariffs.cost.push_back(value);
        cells.push_back(blank ? TariffBlock::Cell::Blank : TariffBlock::Cell::Given);
        allGiven = allGiven && !blank;
        return reason;
    };
    const auto padCell = [&] {
        tariffs.cost.push_back(0);
        cells.push_back(TariffBlock::Cell::Missing);
        allGiven = false;
    };
    // A line longer than the limit is refused where it passes it.
    const int padTo = loose ? std::min(LongestLine(BlockBody(text)), limits.maxCols) : 0;
    ReadStatus status = ParseBlock(text, limits, tariffs.rows, tariffs.cols, takeCell, padTo, padCell);
    if (status.ok())
        status = reading.Finish([&tariffs](std::size_t cell) {
            const auto cols = static_cast<std::size_t>(tariffs.cols);
            return Place{static_cast<int>(cell / cols) + 1, static_cast<int>(cell % cols) + 1};
        });
    if (!status.ok()) return status;
    block.rows = tariffs.rows;
    block.cols = tariffs.cols;
    block.values.assign(tariffs.cost.begin(), tariffs.cost.end());
    block.forbidden = std::move(tariffs.conditions.forbidden);
    block.decimals = tariffs.conditions.decimals;
    if (allGiven) cells.clear();
    block.cells = std::move(cells);
    return ReadStatus::Ok();
}

}  // namespace problem
