// A block of whole numbers as a spreadsheet copies it to the clipboard.
#include <algorithm>
#include <string>

#include "cells.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "texts/format.h"

namespace problem {

ReadStatus ParseIntBlock(std::string_view text, IntBlock& block, const ProblemLimits& limits) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) return ReadStatus::Error(0, 0, texts::kNoTable);
    IntBlock read;
    for (std::size_t start = 0; start <= text.size(); ++read.rows) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (read.rows == limits.maxRows)
            return ReadStatus::Error(read.rows + 1, 0,
                                     texts::Format(texts::kRowCountAbove, {std::to_string(limits.maxRows)}));
        const int line = read.rows + 1;
        std::string_view rest = text.substr(start, end - start);
        int col = 0;
        for (bool more = true; more; ++col) {
            const std::size_t tab = rest.find('\t');
            more = tab != std::string_view::npos;
            if (col == limits.maxCols)
                return ReadStatus::Error(line, col + 1,
                                         texts::Format(texts::kColCountAbove, {std::to_string(limits.maxCols)}));
            std::int32_t value = 0;
            const std::string reason = NumberProblem(rest.substr(0, tab), value);
            if (!reason.empty()) return ReadStatus::Error(line, col + 1, reason);
            read.values.push_back(value);
            if (more) rest.remove_prefix(tab + 1);
        }
        if (line == 1) read.cols = col;
        if (col != read.cols)
            return ReadStatus::Error(
                line, 0, texts::Format(texts::kFirstLineCount, {std::to_string(col), std::to_string(read.cols)}));
        start = end + 1;
    }
    block = std::move(read);
    return ReadStatus::Ok();
}

}  // namespace problem
