// A table as a spreadsheet saves it: rows of costs ending in the supply, a
// row of demands; titles and names skipped; the maximisation keyword in a row
// of its own first, the keyword lines of the conditions after the demands.
#include <algorithm>

#include "cells.h"
#include "conditions_reading.h"
#include "readers.h"
#include "texts/files.h"
#include "texts/format.h"

namespace problem {

namespace {

class TableReader {
public:
    TableReader(Source& source, char separator, const ProblemLimits& limits)
        : source_(source), separator_(separator), limits_(limits), conditions_(problem_) {
        // In 16 bits for as long as every cost fits (problem/cost_table.h).
        problem_.cost.StartNarrow();
    }

    // What memory ran out for: the rows so far, the one being read included.
    ReadStatus OutOfMemory() const {
        return ReadStatus::Error(line_, 0, OutOfMemoryText(problem_.rows + 1, problem_.cols));
    }

    ReadStatus Read(Problem& out) {
        const int maxLines = 2 * limits_.maxRows + 64;
        const std::size_t maxLineLength = (static_cast<std::size_t>(limits_.maxCols) + 2) * (kMaxCellLength + 1);
        std::string line;
        bool first = true;
        while (ReadLine(line, maxLineLength)) {
            if (++line_ > maxLines) return ReadStatus::Error(line_, 0, texts::kTooManyLines);
            if (tooLong_) return ReadStatus::Error(line_, 0, texts::kLineTooLong);
            const std::vector<std::string> cells = SplitCells(line, separator_);
            if (cells.empty()) continue;
            if (first && !problem_.conditions.maximise && cells.size() == 1 &&
                KeywordOf(cells.front()) == Keyword::Maximise) {
                problem_.conditions.maximise = true;
                continue;
            }
            if (demandLine_ != 0 && IsKeywordRow(cells)) {
                if (const ReadStatus status = conditions_.TakeLine(KeywordRow(cells)); !status.ok()) return status;
                continue;
            }
            if (demandLine_ != 0)
                return ReadStatus::Error(line_, 0, texts::Format(texts::kAfterDemands, {std::to_string(demandLine_)}));
            if (first && IsTitleRow(cells)) {
                if (IsSolutionTitleRow(cells)) return ReadStatus::Error(line_, 0, texts::kSolutionTable);
                first = false;
                continue;
            }
            first = false;
            if (const ReadStatus status = TakeRow(cells); !status.ok()) return status;
        }
        if (problem_.cols == 0) return ReadStatus::Error(0, 0, texts::kNoTable);
        if (demandLine_ == 0) return ReadStatus::Error(line_, 0, texts::kNoDemandRow);
        const ReadStatus scaled = conditions_.Finish([this](std::size_t cell) {
            const auto cols = static_cast<std::size_t>(problem_.cols);
            const RowPlace& row = rowPlaces_[cell / cols];
            return Place{row.line, row.firstColumn + static_cast<int>(cell % cols)};
        });
        if (!scaled.ok()) return scaled;
        out = std::move(problem_);
        return ReadStatus::Ok();
    }

private:
    // False at the end of the input. A line longer than the longest a table
    // within the limits can have is read no further.
    bool ReadLine(std::string& line, std::size_t maxLength) {
        line.clear();
        tooLong_ = false;
        int c = source_.Get();
        if (c == kEnd) return false;
        for (; c != kEnd && c != '\n'; c = source_.Get()) {
            if (line.size() == maxLength) {
                tooLong_ = true;
                return true;
            }
            line.push_back(static_cast<char>(c));
        }
        return true;
    }

    // The titles of a saved solution end with the supplies and the row
    // potentials: its table holds the plan, not the costs.
    static bool IsSolutionTitleRow(const std::vector<std::string>& cells) {
        return cells.size() >= 2 && Trimmed(cells[cells.size() - 2]) == texts::kSupplyTitle &&
               Trimmed(cells.back()) == texts::kRowPotentialTitle;
    }

    static bool IsTitleRow(const std::vector<std::string>& cells) {
        return std::none_of(cells.begin(), cells.end(), [](const std::string& cell) { return IsInteger(cell); });
    }

    // A row after the demands led by a word rather than a number: a keyword
    // line, or one with a keyword it does not know.
    static bool IsKeywordRow(const std::vector<std::string>& cells) { return !LooksLikeTariff(cells.front()); }

    // A keyword in the first cell, a value in each of the others.
    KeywordLine KeywordRow(const std::vector<std::string>& cells) const {
        KeywordLine line{KeywordOf(cells.front()), {cells.front(), {line_, 1}}, {}};
        for (std::size_t cell = 1; cell < cells.size(); ++cell)
            line.values.push_back({cells[cell], {line_, static_cast<int>(cell + 1)}});
        return line;
    }

    ReadStatus TakeRow(const std::vector<std::string>& cells) {
        if (problem_.cols == 0) named_ = !LooksLikeTariff(cells.front());
        const std::size_t skipped = named_ && !LooksLikeTariff(cells.front()) ? 1 : 0;
        const int count = static_cast<int>(cells.size() - skipped);
        if (problem_.cols == 0) {
            if (count < 2) return ReadStatus::Error(line_, 0, texts::kNoCostAndSupply);
            if (count - 1 > limits_.maxCols)
                return ReadStatus::Error(line_, 0,
                                         texts::Format(texts::kColCountAbove, {std::to_string(limits_.maxCols)}));
            problem_.cols = count - 1;
        }
        const bool demands = count == problem_.cols;
        if (!demands && count != problem_.cols + 1)
            return ReadStatus::Error(line_, 0,
                                     texts::Format(texts::kCellCount, {std::to_string(count),
                                                                       std::to_string(problem_.cols + 1),
                                                                       std::to_string(problem_.cols)}));
        if (!demands && problem_.rows == limits_.maxRows)
            return ReadStatus::Error(line_, 0,
                                     texts::Format(texts::kRowCountAbove, {std::to_string(limits_.maxRows)}));
        if (!demands) rowPlaces_.push_back({line_, static_cast<int>(skipped + 1)});
        for (std::size_t cell = skipped; cell < cells.size(); ++cell) {
            std::int32_t value = 0;
            const bool supply = !demands && cell + 1 == cells.size();
            const std::string reason = demands || supply
                                           ? NumberProblem(cells[cell], value)
                                           : conditions_.TakeTariff(cells[cell], problem_.cost.size(), value);
            if (!reason.empty()) return ReadStatus::Error(line_, static_cast<int>(cell + 1), reason);
            if (demands) problem_.demand.push_back(value);
            else if (supply) problem_.supply.push_back(value);
            else problem_.cost.push_back(value);
        }
        if (demands)
            demandLine_ = line_;
        else
            ++problem_.rows;
        return ReadStatus::Ok();
    }

    // Where a row of tariffs stands, for a refusal of one of them at the end.
    struct RowPlace {
        int line = 0;
        int firstColumn = 0;  // of its first tariff
    };

    Source& source_;
    char separator_;
    const ProblemLimits& limits_;
    Problem problem_;
    ConditionsReading conditions_;
    std::vector<RowPlace> rowPlaces_;
    int line_ = 0;
    bool tooLong_ = false;
    bool named_ = false;  // the rows begin with the names of the suppliers
    int demandLine_ = 0;
};

}  // namespace

ReadStatus ReadTable(Source& source, char separator, const ProblemLimits& limits, Problem& problem) {
    return ReadWithinMemory(TableReader(source, separator, limits), problem);
}

}  // namespace problem
