/*
 * Turns a solver::Sensitivity into the two forms transport-solve prints: SensitivityJson builds a
 * JSON object from its fields, with Value scaling the solver's whole numbers and Rows laying cell
 * data out row by row, and WithSensitivityJson splices that object into the solution's one-line
 * JSON. SensitivityText instead takes the section that report::SensitivityStep builds and renders
 * it as plain text with an underlined title.
 */
#include "sensitivity_output.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "report/plain_text.h"
#include "report/sensitivity_step.h"

namespace cli {

namespace {

// A whole number of 10^-decimals as a JSON number.
nlohmann::json Value(std::int64_t value, int decimals) {
    // Without decimals the integer is kept, so the JSON shows 7 and not 7.0; with decimals 2,
    // 12345 becomes 123.45.
    if (decimals == 0) return value;
    return static_cast<double>(value) / std::pow(10.0, decimals);
}

// An empty optional becomes JSON null.
nlohmann::json Value(const std::optional<std::int64_t>& value, int decimals) {
    return value ? Value(*value, decimals) : nlohmann::json();
}

const char* StatusName(solver::SensitivityStatus status) {
    switch (status) {
        case solver::SensitivityStatus::BoundedRoutes: return "bounded-routes";
        case solver::SensitivityStatus::TooLarge: return "too-large";
        case solver::SensitivityStatus::NotOptimal: return "not-optimal";
        case solver::SensitivityStatus::Given: break;
    }
    // Given, and any value the switch does not name, reads "given".
    return "given";
}

// rows x cols values as rows of arrays.
template <typename Cell>
nlohmann::json Rows(int rows, int cols, Cell cell) {
    nlohmann::json table = nlohmann::json::array();
    for (int row = 0; row < rows; ++row) {
        nlohmann::json line = nlohmann::json::array();
        // Cells are stored row-major: with 3 columns, row 1, column 2 is cell 5.
        for (int col = 0; col < cols; ++col) line.push_back(cell(static_cast<std::size_t>(row * cols + col)));
        table.push_back(std::move(line));
    }
    return table;
}

nlohmann::json SensitivityJson(const solver::Sensitivity& s) {
    nlohmann::json json = {{"status", StatusName(s.status)}};
    // A report not worked out carries only its status, with no tables.
    if (s.status != solver::SensitivityStatus::Given) return json;
    const int decimals = s.decimals;
    json["degenerate"] = s.degenerate;
    json["costs"] = Rows(s.rows, s.cols, [&](std::size_t cell) {
        const solver::TariffRange& range = s.costs[cell];
        // A route with no defined range gets null in place of its pair.
        if (!range.defined) return nlohmann::json();
        return nlohmann::json::array({Value(range.low, decimals), Value(range.high, decimals)});
    });
    nlohmann::json u = nlohmann::json::array();
    for (const std::int64_t value : s.u) u.push_back(Value(value, decimals));
    nlohmann::json v = nlohmann::json::array();
    for (const std::int64_t value : s.v) v.push_back(Value(value, decimals));
    json["u"] = std::move(u);
    json["v"] = std::move(v);
    // A balanced problem has one change per route; an open one has a change per supplier and per
    // consumer instead.
    if (s.balancing == solver::Balancing::Balanced) {
        json["pairs"] = Rows(s.rows, s.cols, [&](std::size_t cell) { return Value(s.pairChange[cell], decimals); });
    } else {
        nlohmann::json suppliers = nlohmann::json::array();
        for (const auto& change : s.supplierChange) suppliers.push_back(Value(change, decimals));
        nlohmann::json consumers = nlohmann::json::array();
        for (const auto& change : s.consumerChange) consumers.push_back(Value(change, decimals));
        json["suppliers"] = std::move(suppliers);
        json["consumers"] = std::move(consumers);
    }
    return json;
}

}  // namespace

std::string SensitivityText(const solver::Sensitivity& sensitivity) {
    // The section alone, titled as the account titles its steps but not
    // numbered: it follows the plan table, not the account's other steps.
    const report::Step step = report::SensitivityStep(sensitivity);
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so the underline
    // matches the title's characters: a two-byte letter adds one '='.
    const auto characters = std::count_if(step.title.begin(), step.title.end(),
                                          [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
    std::string text = step.title;
    text.append("\n").append(static_cast<std::size_t>(characters), '=').append("\n\n");
    for (const report::Block& block : step.blocks)
        text.append(report::WithoutMarkup(block.text)).append(block.kind == report::Block::Kind::Heading ? ":\n" : "\n\n");
    return text;
}

std::string WithSensitivityJson(std::string solutionJson, const solver::Sensitivity& sensitivity) {
    // The object's closing brace, before its newline.
    const std::size_t closing = solutionJson.rfind('}');
    // Inserted before the last '}', the member lands after the object's last one: {"a":1} followed
    // by a newline becomes {"a":1,"sensitivity":{...}} followed by the same newline.
    solutionJson.insert(closing, ",\"sensitivity\":" + SensitivityJson(sensitivity).dump());
    return solutionJson;
}

}  // namespace cli
