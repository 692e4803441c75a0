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

// The cells of a block, line after line, each handed to takeCell(text, line,
// column), which answers with the reason it is refused or "". The lines'
// length is that of the first.
template <typename TakeCell>
ReadStatus ParseBlock(std::string_view text, const ProblemLimits& limits, int& rows, int& cols, TakeCell takeCell) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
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
        if (line == 1) cols = col;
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
    const ReadStatus status = ParseBlock(text, limits, read.rows, read.cols, [&read](std::string_view cell) {
        std::int32_t value = 0;
        std::string reason = NumberProblem(cell, value);
        read.values.push_back(value);
        return reason;
    });
    if (status.ok()) block = std::move(read);
    return status;
}

ReadStatus ParseTariffBlock(std::string_view text, TariffBlock& block, const ProblemLimits& limits) {
    // The block is read as the tariffs of a problem are, so that its
    // decimals come to one scale and its marks mean what they mean in files.
    Problem tariffs;
    ConditionsReading reading(tariffs);
    ReadStatus status = ParseBlock(text, limits, tariffs.rows, tariffs.cols, [&](std::string_view cell) {
        std::int32_t value = 0;
        std::string reason = reading.TakeTariff(cell, tariffs.cost.size(), value);
        tariffs.cost.push_back(value);
        return reason;
    });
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
    return ReadStatus::Ok();
}

}  // namespace problem
