// Problems written as text: the command-line format and the table for a
// spreadsheet.
#include <charconv>
#include <ostream>
#include <string>

#include "problem/problem_file.h"
#include "texts/files.h"

namespace problem {

namespace {

// Decimal text of each number, after the separator (before the first one
// only when `leading`); a line is built whole, as streaming a million numbers
// one by one costs more than reading them.
void AppendNumbers(std::string& line, const std::int32_t* first, std::size_t count, char separator, bool leading) {
    char digits[12];
    for (std::size_t i = 0; i < count; ++i) {
        if (leading || i != 0) line.push_back(separator);
        line.append(digits, std::to_chars(digits, digits + sizeof digits, first[i]).ptr);
    }
}

}  // namespace

void WriteProblem(const Problem& problem, std::ostream& out) {
    out << problem.rows << ' ' << problem.cols << '\n';
    std::string line;
    auto write = [&](const std::int32_t* first, std::size_t count) {
        line.clear();
        AppendNumbers(line, first, count, ' ', false);
        out << line << '\n';
    };
    for (int row = 0; row < problem.rows; ++row)
        write(&problem.cost[problem.Index(row, 0)], static_cast<std::size_t>(problem.cols));
    write(problem.supply.data(), problem.supply.size());
    write(problem.demand.data(), problem.demand.size());
}

void WriteProblemTable(const Problem& problem, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    for (int col = 0; col < problem.cols; ++col) out << ';' << texts::kConsumerPrefix << col + 1;
    out << ';' << texts::kSupplyTitle << '\n';
    std::string line;
    for (int row = 0; row < problem.rows; ++row) {
        line.clear();
        AppendNumbers(line, &problem.cost[problem.Index(row, 0)], static_cast<std::size_t>(problem.cols), ';', true);
        AppendNumbers(line, &problem.supply[static_cast<std::size_t>(row)], 1, ';', true);
        out << texts::kSupplierPrefix << row + 1 << line << '\n';
    }
    line.clear();
    AppendNumbers(line, problem.demand.data(), problem.demand.size(), ';', true);
    out << texts::kDemandTitle << line << '\n';
}

}  // namespace problem
