/*
 * Renders the solution steps as plain text. Each step gets a numbered title underlined with '=',
 * followed by its blocks. Headings and picture captions end in a colon, and paragraphs lose their
 * subscript markup. TableRows turns a plan grid into rows of strings, and WriteTable pads each
 * column to its widest entry plus two spaces.
 */
#include "report/plain_text.h"

#include <algorithm>
#include <sstream>

#include "texts/russian.h"

namespace report {

namespace {

// Characters shown, not bytes: every character here takes one place.
std::size_t Width(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a multibyte character
    // such as "−" counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width) {
    // Text already as wide as the width or wider comes back unchanged: it is never cut.
    return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

// "[6] 5" for a shipment, "[8] (−1)" for a free cell's estimate, then the
// cycle sign; the entering cell is starred.
std::string CellText(const TableCell& cell) {
    std::string text("[");
    text += cell.tariff;
    text += "]";
    // The amount is shown for an occupied cell and for any cell with a nonzero amount.
    if (cell.occupied || cell.amount != 0) text.append(" ").append(AmountText(cell));
    if (cell.estimate) text.append(" (").append(*cell.estimate).append(")");
    if (cell.sign != 0) text += cell.sign > 0 ? " +" : " \u2212";
    if (cell.entering) text += " *";
    return text;
}

std::vector<std::vector<std::string>> TableRows(const PlanGrid& grid) {
    const bool potentials = !grid.u.empty();
    std::vector<std::vector<std::string>> rows;
    // The two leading columns hold the names and the u potentials. Without potentials the second
    // column stays empty in every row, so its width is zero and WriteTable leaves it out.
    std::vector<std::string> header{"", ""};
    for (int col = 0; col < grid.cols; ++col)
        header.push_back(ConsumerName(col) + (col >= grid.realCols ? "*" : ""));
    header.push_back(texts::kSuppliesColumn);
    rows.push_back(header);
    if (potentials) {
        std::vector<std::string> v{"", "v"};
        for (int col = 0; col < grid.cols; ++col) v.push_back(grid.v[static_cast<std::size_t>(col)]);
        rows.push_back(v);
    }
    for (int row = 0; row < grid.rows; ++row) {
        std::vector<std::string> line{SupplierName(row) + (row >= grid.realRows ? "*" : ""),
                                      potentials ? "u=" + grid.u[static_cast<std::size_t>(row)] : ""};
        for (int col = 0; col < grid.cols; ++col) line.push_back(CellText(grid.At(row, col)));
        line.push_back(Number(grid.supply[static_cast<std::size_t>(row)]));
        rows.push_back(line);
    }
    // The demand row has no supplies entry, so it is one entry shorter than the header row that
    // sets the column count.
    std::vector<std::string> demand{texts::kDemandsRow, ""};
    for (int col = 0; col < grid.cols; ++col) demand.push_back(Number(grid.demand[static_cast<std::size_t>(col)]));
    rows.push_back(demand);
    return rows;
}

void WriteTable(const PlanGrid& grid, std::ostream& out) {
    const auto rows = TableRows(grid);
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t col = 0; col < row.size(); ++col) widths[col] = std::max(widths[col], Width(row[col]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t col = 0; col < row.size(); ++col) {
            // A column of width zero adds nothing, not even the two spaces of separation.
            if (widths[col] == 0) continue;
            line += Padded(row[col], widths[col] + 2);
        }
        // Trims trailing padding; a line of nothing but spaces becomes empty, since npos + 1 wraps
        // to 0.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
    if (grid.realCols < grid.cols) out << "* " << texts::kFictitiousConsumer << '\n';
    if (grid.realRows < grid.rows) out << "* " << texts::kFictitiousSupplier << '\n';
}

void WriteBlock(const Block& block, std::ostream& out) {
    switch (block.kind) {
        case Block::Kind::Heading:
            out << WithoutMarkup(block.text) << ":\n";
            return;
        case Block::Kind::Paragraph:
            out << WithoutMarkup(block.text) << "\n\n";
            return;
        case Block::Kind::CyclePicture:
            out << WithoutMarkup(block.text) << ":\n";
            // A cycle picture comes out as its caption line followed by the table of its grid.
            [[fallthrough]];
        case Block::Kind::Table:
            WriteTable(block.table, out);
            out << '\n';
            return;
    }
}

}  // namespace

std::string WithoutMarkup(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // "_{3}" becomes "3" and "_{1,2}" becomes "(1,2)", so "x_{1,2}" reads "x(1,2)". A "_{"
        // with no closing brace is copied unchanged, one character at a time.
        const std::size_t close = text.compare(at, 2, "_{") == 0 ? text.find('}', at) : std::string::npos;
        if (close != std::string::npos) {
            const std::string inner = text.substr(at + 2, close - at - 2);
            plain += inner.find(',') == std::string::npos ? inner : "(" + inner + ")";
            at = close;
        } else {
            plain += text[at];
        }
    }
    return plain;
}

std::string PlainText(const std::vector<Step>& steps) {
    std::ostringstream out;
    out << texts::kSolutionSteps << "\n\n";
    if (HasTables(steps)) out << texts::kTextTableLegend << "\n\n";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Every step is numbered, even one with an empty title. The underline matches the title's
        // width in characters, not in bytes.
        const std::string title = std::to_string(k + 1) + ". " + steps[k].title;
        out << title << '\n' << std::string(Width(title), '=') << "\n\n";
        for (const Block& block : steps[k].blocks) WriteBlock(block, out);
    }
    return out.str();
}

std::string PlainText(const solver::SolveRecord& record, const ReportOptions& options) {
    return PlainText(BuildSteps(record, options));
}

}  // namespace report
