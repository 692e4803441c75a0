// Problems written as text: the command-line format and the table for a
// spreadsheet, each with the keyword lines of the conditions a problem has.
#include <charconv>
#include <ostream>
#include <string>

#include "problem/number_text.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "texts/problem_conditions.h"

namespace problem {

namespace {

// Decimal text of each number, after the separator (before the first one
// only when `leading`); a line is built whole, as streaming a million numbers
// one by one costs more than reading them.
template <typename Number>
void AppendNumbers(std::string& line, const Number* first, std::size_t count, char separator, bool leading) {
    char digits[12];
    for (std::size_t i = 0; i < count; ++i) {
        if (leading || i != 0) line.push_back(separator);
        line.append(digits, std::to_chars(digits, digits + sizeof digits, first[i]).ptr);
    }
}

// A row of tariffs: whole numbers the quick way, as most problems have them;
// else each by its decimal text with the decimal comma, or M where the route
// is forbidden.
void AppendTariffs(std::string& line, const Problem& problem, int row, char separator, bool leading) {
    const Conditions& conditions = problem.conditions;
    const std::size_t first = problem.Index(row, 0);
    const auto cols = static_cast<std::size_t>(problem.cols);
    if (conditions.decimals == 0 && conditions.forbidden.empty()) {
        problem.cost.Visit([&](auto costs) { AppendNumbers(line, &costs[first], cols, separator, leading); });
        return;
    }
    for (std::size_t col = 0; col < cols; ++col) {
        if (leading || col != 0) line.push_back(separator);
        line += conditions.Forbidden(first + col) ? texts::kForbiddenMarkInFiles
                                                  : DecimalText(problem.cost[first + col], conditions.decimals);
    }
}

// The keyword lines of the conditions after the demands, each begun by its
// keyword and `afterKeyword`, the values after `separator`: the tariffs of
// the added line, then the minimums and the capacities one route a line,
// row after row.
void WriteConditionLines(const Problem& problem, std::ostream& out, const char* afterKeyword, char separator) {
    const Conditions& conditions = problem.conditions;
    const auto writeTariffs = [&](const char* keyword, const std::vector<std::int32_t>& tariffs) {
        if (tariffs.empty()) return;
        out << keyword << afterKeyword;
        for (std::size_t i = 0; i < tariffs.size(); ++i)
            out << (i == 0 ? "" : std::string(1, separator)) << DecimalText(tariffs[i], conditions.decimals);
        out << '\n';
    };
    writeTariffs(texts::kStorageKeyword, conditions.storage);
    writeTariffs(texts::kShortageKeyword, conditions.shortage);
    const auto writeRoutes = [&](const char* keyword, const std::vector<std::int32_t>& amounts, std::int32_t none) {
        for (std::size_t cell = 0; cell < amounts.size(); ++cell) {
            if (amounts[cell] == none) continue;
            const auto cols = static_cast<std::size_t>(problem.cols);
            out << keyword << afterKeyword << cell / cols + 1 << separator << cell % cols + 1 << separator
                << amounts[cell] << '\n';
        }
    };
    writeRoutes(texts::kMinimumKeyword, conditions.minimum, 0);
    writeRoutes(texts::kCapacityKeyword, conditions.capacity, kNoCapacity);
}

}  // namespace

void WriteProblem(const Problem& problem, std::ostream& out) {
    if (problem.conditions.maximise) out << texts::kMaximiseKeyword << '\n';
    out << problem.rows << ' ' << problem.cols << '\n';
    std::string line;
    auto write = [&](const std::int32_t* first, std::size_t count) {
        line.clear();
        AppendNumbers(line, first, count, ' ', false);
        out << line << '\n';
    };
    for (int row = 0; row < problem.rows; ++row) {
        line.clear();
        AppendTariffs(line, problem, row, ' ', false);
        out << line << '\n';
    }
    write(problem.supply.data(), problem.supply.size());
    write(problem.demand.data(), problem.demand.size());
    WriteConditionLines(problem, out, ": ", ' ');
}

void WriteProblemTable(const Problem& problem, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    if (problem.conditions.maximise) out << texts::kMaximiseKeyword << '\n';
    for (int col = 0; col < problem.cols; ++col) out << ';' << texts::kConsumerPrefix << col + 1;
    out << ';' << texts::kSupplyTitle << '\n';
    std::string line;
    for (int row = 0; row < problem.rows; ++row) {
        line.clear();
        AppendTariffs(line, problem, row, ';', true);
        AppendNumbers(line, &problem.supply[static_cast<std::size_t>(row)], 1, ';', true);
        out << texts::kSupplierPrefix << row + 1 << line << '\n';
    }
    line.clear();
    AppendNumbers(line, problem.demand.data(), problem.demand.size(), ';', true);
    out << texts::kDemandTitle << line << '\n';
    WriteConditionLines(problem, out, ";", ';');
}

}  // namespace problem
