#include "solver/solution_file.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "texts/files.h"
#include "texts/russian.h"
#include "worksheet/cell_text.h"

namespace solver {

namespace {

// What a user typed (any StrToInt form) or what the solver wrote (any 64-bit value).
std::int64_t NumberIn(const std::string& text) {
    std::int32_t typed = 0;
    return worksheet::TryStrToInt(text, typed) ? typed : worksheet::StrToInt64(text);
}

Int128 TotalIn(std::string_view caption) {
    const std::string_view prefix = texts::kResultPrefix;
    const std::string_view suffix = texts::kResultSuffix;
    if (!caption.starts_with(prefix) || !caption.ends_with(suffix)) throw worksheet::ConvertError(std::string(caption));
    const std::string_view digits = caption.substr(prefix.size(), caption.size() - prefix.size() - suffix.size());
    const bool negative = digits.starts_with('-');
    Int128 total = 0;
    for (char c : digits.substr(negative ? 1 : 0)) {
        if (c < '0' || c > '9') throw worksheet::ConvertError(std::string(digits));
        total = total * 10 + (c - '0');
    }
    return negative ? -total : total;
}

}  // namespace

std::string PlanText(const Solution& solution, int row, int col) {
    return solution.Occupied(row, col) ? worksheet::IntToStr(solution.Amount(row, col)) : "";
}

std::string ResultLine(const Solution& solution) {
    return std::string(texts::kResultPrefix) + worksheet::IntToStr(solution.total) + texts::kResultSuffix;
}

Solution SolutionFromWorksheet(const worksheet::Worksheet& sheet) {
    const auto& plan = sheet.StringGrid4;
    Solution solution;
    solution.rows = plan.RowCount();
    solution.cols = plan.ColCount();
    solution.balancing = sheet.AddedColumn >= 0 ? Balancing::AddedConsumer
                         : sheet.AddedRow >= 0  ? Balancing::AddedSupplier
                                                : Balancing::Balanced;
    solution.enteredRows = solution.rows - (sheet.AddedRow >= 0 ? 1 : 0);
    solution.enteredCols = solution.cols - (sheet.AddedColumn >= 0 ? 1 : 0);
    for (int row = 0; row < solution.rows; ++row) {
        solution.supply.push_back(NumberIn(sheet.StringGrid2.Cell(0, row)));
        solution.u.push_back(NumberIn(sheet.StringGrid7.Cell(0, row)));
        for (int col = 0; col < solution.cols; ++col) {
            const std::string& text = plan.Cell(col, row);
            solution.occupied.push_back(text.empty() ? 0 : 1);
            solution.amount.push_back(text.empty() ? 0 : NumberIn(text));
        }
    }
    for (int col = 0; col < solution.cols; ++col) {
        solution.demand.push_back(NumberIn(sheet.StringGrid3.Cell(col, 0)));
        solution.v.push_back(NumberIn(sheet.StringGrid6.Cell(col, 0)));
    }
    solution.total = TotalIn(sheet.Label2.Caption);
    return solution;
}

void WriteSolutionCsv(const Solution& solution, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    for (int col = 0; col < solution.cols; ++col) out << ';' << texts::kConsumerPrefix << col + 1;
    out << ';' << texts::kSupplyTitle << ';' << texts::kRowPotentialTitle << '\n';
    for (int row = 0; row < solution.rows; ++row) {
        out << texts::kSupplierPrefix << row + 1;
        for (int col = 0; col < solution.cols; ++col) out << ';' << PlanText(solution, row, col);
        out << ';' << solution.supply[static_cast<std::size_t>(row)] << ';' << solution.u[static_cast<std::size_t>(row)]
            << '\n';
    }
    out << texts::kDemandTitle;
    for (const std::int64_t demand : solution.demand) out << ';' << demand;
    out << '\n' << texts::kColPotentialTitle;
    for (const std::int64_t v : solution.v) out << ';' << v;
    out << '\n' << texts::kTotalTitle << ';' << worksheet::IntToStr(solution.total) << '\n';
}

void WriteSolutionJson(const Solution& solution, std::ostream& out) {
    nlohmann::json plan = nlohmann::json::array();
    for (int row = 0; row < solution.rows; ++row) {
        nlohmann::json cells = nlohmann::json::array();
        for (int col = 0; col < solution.cols; ++col) cells.push_back(PlanText(solution, row, col));
        plan.push_back(std::move(cells));
    }
    nlohmann::json u = nlohmann::json::array();
    for (const std::int64_t value : solution.u) u.push_back(worksheet::IntToStr(value));
    nlohmann::json v = nlohmann::json::array();
    for (const std::int64_t value : solution.v) v.push_back(worksheet::IntToStr(value));
    const nlohmann::json json = {{"rows", solution.rows},
                                 {"cols", solution.cols},
                                 {"plan", std::move(plan)},
                                 {"u", std::move(u)},
                                 {"v", std::move(v)},
                                 {"total", worksheet::IntToStr(solution.total)},
                                 {"result", ResultLine(solution)},
                                 {"pivots", solution.pivots}};
    out << json.dump() << '\n';
}

}  // namespace solver
