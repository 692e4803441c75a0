#include "solver/solution_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "problem/large_buffers.h"
#include "problem/number_text.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/problem_conditions.h"
#include "texts/russian.h"
#include "texts/workbook.h"

namespace solver {

namespace {

std::string DecimalText(Int128 value, const Solution& solution) {
    return problem::DecimalText(value, solution.decimals);
}

std::int64_t MPart(const std::vector<std::int64_t>& parts, std::size_t index) {
    return parts.empty() ? 0 : parts[index];
}

}  // namespace

std::string WithMText(WithM value, int decimals) {
    const std::string number = problem::DecimalText(value.number, decimals);
    if (value.m == 0) return number;
    std::string text = value.m == 1 ? "" : value.m == -1 ? "-" : problem::IntToStr(value.m);
    text += texts::kBigM;
    if (value.number > 0) text += '+';
    if (value.number != 0) text += number;
    return text;
}

std::string RowPotentialText(const Solution& solution, int row) {
    const auto at = static_cast<std::size_t>(row);
    return WithMText({MPart(solution.uM, at), solution.u[at]}, solution.decimals);
}

std::string ColPotentialText(const Solution& solution, int col) {
    const auto at = static_cast<std::size_t>(col);
    return WithMText({MPart(solution.vM, at), solution.v[at]}, solution.decimals);
}

bool HasConditions(const Solution& solution) {
    return solution.decimals != 0 || solution.maximise || !solution.uM.empty() || !solution.vM.empty() ||
           std::any_of(solution.plan.begin(), solution.plan.end(), [](const PlanCell& cell) { return !cell.inTree; });
}

std::string PlanText(const Solution& solution, int row, int col) {
    return solution.Occupied(row, col) ? problem::IntToStr(solution.Amount(row, col)) : "";
}

std::string ResultLine(const Solution& solution) {
    return std::string(solution.maximise ? texts::kProfitResultPrefix : texts::kResultPrefix) +
           DecimalText(solution.total, solution) + texts::kResultSuffix;
}

std::string ResultLineInMoneyUnits(const Solution& solution) {
    return texts::Format(solution.maximise ? texts::kProfitLine : texts::kTotalLine,
                         {DecimalText(solution.total, solution)});
}

void WriteSolutionCsv(const Solution& solution, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    for (int col = 0; col < solution.cols; ++col) out << ';' << texts::kConsumerPrefix << col + 1;
    out << ';' << texts::kSupplyTitle << ';' << texts::kRowPotentialTitle << '\n';
    for (int row = 0; row < solution.rows; ++row) {
        out << texts::kSupplierPrefix << row + 1;
        for (int col = 0; col < solution.cols; ++col) out << ';' << PlanText(solution, row, col);
        out << ';' << solution.supply[row] << ';' << RowPotentialText(solution, row) << '\n';
    }
    out << texts::kDemandTitle;
    for (const std::int64_t demand : solution.demand) out << ';' << demand;
    out << '\n' << texts::kColPotentialTitle;
    for (int col = 0; col < solution.cols; ++col) out << ';' << ColPotentialText(solution, col);
    out << '\n'
        << (solution.maximise ? texts::kProfitTotalTitle : texts::kTotalTitle) << ';'
        << DecimalText(solution.total, solution) << '\n';
}

// The plan is written straight into the text as it is read: a table of a
// million cells never becomes a million JSON values in memory. The rest is
// one small object, whose sorted keys put "plan" after "pivots".
namespace {

// A JSON string of the text: a potential's text is digits, signs, a decimal
// separator and M, which need no escaping, and is copied as it is.
void AppendJsonString(std::string& text, const std::string& value) {
    const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (!plain) {
        text += nlohmann::json(value).dump();
        return;
    }
    text += '"';
    text += value;
    text += '"';
}

// The potentials as a JSON array of their texts, written straight into the
// text: as values of a JSON tree, a 10 x 10000 table's ten thousand columns
// cost a fifteenth of its whole process.
template <typename TextOf>
void AppendTexts(std::string& text, int count, TextOf textOf) {
    text += '[';
    for (int at = 0; at < count; ++at) {
        if (at > 0) text += ',';
        AppendJsonString(text, textOf(at));
    }
    text += ']';
}

// Builds the JSON text into text; whenever it has grown past chunkSize,
// flush(text) takes it and clears it. A 2000 x 2000 plan is 12 MB of text:
// written on as it is built, it needs no memory of that size.
template <typename Flush>
void BuildSolutionJson(const Solution& solution, std::string& text, std::size_t chunkSize, Flush flush) {
    nlohmann::json json = {{"rows", solution.rows},
                           {"cols", solution.cols},
                           {"plan", nlohmann::json::array()},
                           {"u", nlohmann::json::array()},
                           {"v", nlohmann::json::array()},
                           {"total", DecimalText(solution.total, solution)},
                           {"result", ResultLine(solution)},
                           {"pivots", solution.pivots}};
    if (HasConditions(solution)) {
        nlohmann::json outside = nlohmann::json::array();
        const auto cols = static_cast<std::size_t>(solution.cols);
        for (const PlanCell& cell : solution.plan)
            if (!cell.inTree) outside.push_back({cell.cell / cols, cell.cell % cols});
        json["decimals"] = solution.decimals;
        json["maximise"] = solution.maximise;
        json["outsideTree"] = std::move(outside);
    }
    // The keys come sorted: the plan, u and v in this order, each an empty
    // array to be filled where it stands (a string value cannot hold these:
    // its quotes are escaped).
    const std::string rest = json.dump();
    const auto emptyAt = [&](std::string_view key, std::size_t from) {
        return rest.find(key, from) + key.size() - 1;
    };
    const std::size_t planAt = emptyAt("\"plan\":[]", 0);
    const std::size_t uAt = emptyAt("\"u\":[]", planAt);
    const std::size_t vAt = emptyAt("\"v\":[]", uAt);

    text.append(rest, 0, planAt);
    // Free cells come in runs between the few shipments of a row: a run is
    // copied whole from a row of free cells, and memchr finds its end.
    std::string freeCells;
    for (int col = 0; col < solution.cols; ++col) freeCells += "\"\",";
    const GridShape shape = solution.Shape();
    auto shipment = solution.plan.begin();
    const auto cols = static_cast<std::size_t>(solution.cols);
    for (int row = 0; row < solution.rows; ++row) {
        text += row == 0 ? "[" : ",[";
        const std::size_t rowEnd = shape.Index(row, 0) + cols;
        std::size_t cell = shape.Index(row, 0);
        for (; shipment != solution.plan.end() && shipment->cell < rowEnd; ++shipment) {
            text.append(freeCells, 0, 3 * (shipment->cell - cell));
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, shipment->amount).ptr;
            text += '"';
            text.append(digits, end);  // digits: nothing to escape
            text += "\",";
            cell = shipment->cell + 1;
        }
        text.append(freeCells, 0, 3 * (rowEnd - cell));
        text.back() = ']';  // the last comma of the row
        if (text.size() >= chunkSize) flush(text);
    }
    text.append(rest, planAt, uAt - 1 - planAt);
    AppendTexts(text, solution.rows, [&](int row) { return RowPotentialText(solution, row); });
    text.append(rest, uAt + 1, vAt - 1 - (uAt + 1));
    AppendTexts(text, solution.cols, [&](int col) { return ColPotentialText(solution, col); });
    text.append(rest, vAt + 1);
    text += '\n';
}

}  // namespace

std::string SolutionJson(const Solution& solution) {
    // Every cell takes "", and a comma; shipments their digits besides.
    std::string text;
    text.reserve(3 * solution.Shape().Cells() + 2 * static_cast<std::size_t>(solution.rows) +
                 21 * static_cast<std::size_t>(solution.rows + solution.cols) + 256);
    problem::AdviseHugePages(text.data(), text.capacity());
    BuildSolutionJson(solution, text, std::string::npos, [](std::string&) {});
    return text;
}

void WriteSolutionJson(const Solution& solution, std::ostream& out) {
    // Each fresh page of the piece costs a fault, each piece a write: a
    // quarter of a megabyte keeps both few.
    constexpr std::size_t kChunk = std::size_t{1} << 18;
    std::string text;
    text.reserve(kChunk + 3 * static_cast<std::size_t>(solution.cols) + 256);
    const auto write = [&](std::string& chunk) {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.clear();
    };
    BuildSolutionJson(solution, text, kChunk, write);
    write(text);
}

}  // namespace solver
