/*
 * Turns a solver::SolveRecord into the ordered Steps of a worked account: the statement of the
 * problem, the fixed minimums, the first plan, the zero shipments of a degenerate plan, the passes
 * of the method of potentials and the optimal plan, optionally followed by the sensitivity step.
 * Reading wraps the record and answers per-cell questions (tariff with its M part, capacity,
 * forbidden flag, fixed minimum, sign of an improving estimate) and formats its numbers; the free
 * functions turn plans into PlanGrid tables and write out potentials, estimates and totals.
 * StepsBuilder calls them in a fixed order and appends to steps_. The optimal plan is built before
 * the passes so that its estimated length counts against the page budget that decides how many
 * passes appear in full; the passes are then inserted in front of it.
 */
#include "report/steps.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "problem/number_text.h"
#include "report/sensitivity_step.h"
#include "solver/first_plans.h"
#include "solver/other_optimum.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/report_conditions.h"
#include "texts/report_detail.h"
#include "texts/russian.h"

namespace report {

namespace {

using solver::CellPosition;
using solver::SolveRecord;

// The Unicode minus, the middle dot and the right arrow as escapes; kMinus also replaces the ASCII
// hyphen that IntToStr writes for negative numbers.
const char* const kMinus = "\u2212";
const char* const kTimes = " \u00b7 ";
const char* const kArrow = " \u2192 ";

using texts::Format;

// Rows and columns are shown counted from 1: cell {0, 2} gives "1,3".
std::string Subscript(CellPosition cell) {
    return std::to_string(cell.row + 1) + "," + std::to_string(cell.col + 1);
}

// A term of a sum: a negative one, or one of two parts ("M − 3"), in brackets.
std::string Term(const std::string& text) {
    // rfind(kMinus, 0) only tests for a leading minus, and a space marks a two-part value such as
    // "M − 3", so "−4" becomes "(−4)" while "7" stays as it is.
    const bool bracketed = text.rfind(kMinus, 0) == 0 || text.find(' ') != std::string::npos;
    return bracketed ? std::string("(").append(text).append(")") : text;
}
// Goes through Number, so a negative int64 gets the true minus and then the brackets.
std::string Term(std::int64_t value) { return Term(Number(value)); }

// The separator goes only between parts; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) text += separator;
        text += parts[k];
    }
    return text;
}

// Lists of routes in the statement of a large problem could run to
// thousands; the account names this many and counts the rest.
constexpr std::size_t kRoutesListedAtMost = 40;

// With 45 parts the first 40 are joined and the kAndMoreRoutes text, given the remaining count 5,
// follows them directly with no separator added here.
std::string JoinAtMost(const std::vector<std::string>& parts, std::string_view separator) {
    if (parts.size() <= kRoutesListedAtMost) return Join(parts, separator);
    const std::vector<std::string> shown(parts.begin(), parts.begin() + kRoutesListedAtMost);
    return Join(shown, separator) +
           Format(texts::kAndMoreRoutes, {std::to_string(parts.size() - kRoutesListedAtMost)});
}

// Heading and Paragraph blocks carry empty grids; a Table block carries only its grid and no text.
Block Heading(std::string text) { return {Block::Kind::Heading, std::move(text), {}}; }
Block Paragraph(std::string text) { return {Block::Kind::Paragraph, std::move(text), {}}; }
Block Table(PlanGrid grid) { return {Block::Kind::Table, {}, std::move(grid)}; }

// How the record's numbers read: tariffs, potentials, estimates and totals
// of 10^-decimals; a forbidden route's tariff M (−M for a maximum's profit);
// the sign an improving estimate has. A plain record reads as whole numbers
// with no M, and the account of it is as it always was.
class Reading {
public:
    // Keeps a reference, so the record has to outlive the Reading; StepsBuilder keeps the same
    // reference alongside it.
    explicit Reading(const SolveRecord& record) : record_(record) {}

    const SolveRecord& Record() const { return record_; }
    bool Maximise() const { return record_.conditions.maximise; }
    // A capacity list present at all switches the account to the bounded estimate rules, the
    // bounded theta and the bounded optimality criterion.
    bool AnyCapacity() const { return !record_.conditions.capacity.empty(); }

    // Tariffs, potentials, estimates and totals are scaled by 10^-decimals when printed.
    std::string Money(problem::Int128 value) const { return Number(value, record_.conditions.decimals); }
    // value.m is the coefficient of M; both parts print with the record's decimals.
    std::string Text(solver::WithM value) const {
        return NumberWithM(value.m, value.number, record_.conditions.decimals);
    }
    // A plan's total whose shipments along forbidden routes or beyond
    // capacities count mUnits times the tariff M (−M in a profit): "305 + 10M".
    std::string MoneyWithM(problem::Int128 number, std::int64_t mUnits) const {
        // In a maximum M enters with the opposite sign: 10 units at M in a profit problem print as
        // −10M beside the number.
        return NumberWithM(Maximise() ? -mUnits : mUnits, number, record_.conditions.decimals);
    }
    // The units a plan ships at the tariff M; 0 for a plan not kept in full.
    std::int64_t UnitsAtM(const solver::PlanTable& plan) const {
        // A forbidden cell counts its whole amount and a capped cell only what exceeds its
        // capacity: 12 on capacity 8 adds 4, 5 on a forbidden route adds 5; a route without
        // capacity (-1) adds nothing.
        std::int64_t units = 0;
        for (std::size_t cell = 0; cell < plan.amount.size(); ++cell) {
            const std::int64_t capacity = Capacity(cell);
            if (Forbidden(cell))
                units += plan.amount[cell];
            else if (capacity >= 0 && plan.amount[cell] > capacity)
                units += plan.amount[cell] - capacity;
        }
        return units;
    }

    // Row-major over the balanced table's columns; Minimum uses enteredCols instead, because the
    // minimums are stored for the entered table only.
    std::size_t Index(CellPosition cell) const {
        return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(record_.cols) +
               static_cast<std::size_t>(cell.col);
    }
    bool Forbidden(std::size_t cell) const {
        const auto& forbidden = record_.conditions.forbidden;
        // A missing or shorter forbidden list reads as not forbidden.
        return cell < forbidden.size() && forbidden[cell] != 0;
    }
    // -1 for a route without one.
    std::int64_t Capacity(std::size_t cell) const {
        const auto& capacity = record_.conditions.capacity;
        // A missing or shorter capacity list gives -1, no capacity.
        return cell < capacity.size() ? capacity[cell] : -1;
    }
    // The fixed minimum of a cell of the balanced table; 0 on the added line.
    std::int64_t Minimum(CellPosition cell) const {
        const auto& minimum = record_.conditions.minimum;
        // Cells on an added row or column, at or beyond enteredRows or enteredCols, have no
        // minimum, and an empty minimum list gives 0 everywhere.
        if (minimum.empty() || cell.row >= record_.enteredRows || cell.col >= record_.enteredCols) return 0;
        return minimum[static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(record_.enteredCols) +
                       static_cast<std::size_t>(cell.col)];
    }

    solver::WithM Tariff(CellPosition cell) const {
        // A forbidden route's tariff is pure M, coefficient 1 (−1 in a maximum) with number 0; its
        // recorded cost is not used.
        if (Forbidden(Index(cell))) return {Maximise() ? -1 : 1, 0};
        return {0, record_.Cost(cell.row, cell.col)};
    }
    std::string TariffText(CellPosition cell) const { return Text(Tariff(cell)); }

    // Δ = u_i + v_j − c_ij, taken separately for the M coefficient and the plain number; an empty
    // uM or vM means potentials without M parts. With u = 0, v = 7, c = 8 the result is {0, −1};
    // on a forbidden cell of a minimum with no M parts it is {−1, u + v}.
    solver::WithM Estimate(const std::vector<std::int64_t>& u, const std::vector<std::int64_t>& v,
                           const std::vector<std::int64_t>& uM, const std::vector<std::int64_t>& vM,
                           CellPosition cell) const {
        const auto row = static_cast<std::size_t>(cell.row);
        const auto col = static_cast<std::size_t>(cell.col);
        const solver::WithM tariff = Tariff(cell);
        const std::int64_t m = (uM.empty() ? 0 : uM[row]) + (vM.empty() ? 0 : vM[col]) - tariff.m;
        return {m, u[row] + v[col] - tariff.number};
    }

    // A free cell improves a plan of costs with a positive estimate, one of
    // profits with a negative one; a cell at its capacity the other way round.
    bool Improves(solver::WithM estimate, bool atCapacity) const {
        // wantsPositive is true for a free cell of a minimum and for a capped cell of a maximum,
        // false for the other two cases.
        const bool wantsPositive = Maximise() == atCapacity;
        return wantsPositive ? estimate > solver::WithM{} : estimate < solver::WithM{};
    }

    // Outside the tree and holding its capacity. `withMinimums`: the plan's
    // amounts include the fixed minimums (the final plan).
    bool AtCapacity(const solver::PlanTable& plan, CellPosition cell, bool withMinimums) const {
        // A zero or absent capacity never counts, nor does any occupied cell. withMinimums removes
        // the cell's minimum first: amount 15, minimum 5 and capacity 10 is at capacity.
        const std::size_t index = Index(cell);
        const std::int64_t capacity = Capacity(index);
        if (capacity <= 0 || plan.occupied[index]) return false;
        return plan.amount[index] - (withMinimums ? Minimum(cell) : 0) == capacity;
    }

private:
    const SolveRecord& record_;
};

// The tariffs, supplies and demands, with no plan yet.
PlanGrid EmptyGrid(const Reading& reading) {
    // realRows and realCols leave out the added supplier or consumer, so the grid records which
    // last line balancing added.
    const SolveRecord& record = reading.Record();
    PlanGrid grid;
    grid.rows = record.rows;
    grid.cols = record.cols;
    grid.realRows = record.balancing == solver::Balancing::AddedSupplier ? record.rows - 1 : record.rows;
    grid.realCols = record.balancing == solver::Balancing::AddedConsumer ? record.cols - 1 : record.cols;
    // cells is sized from the cost vector, which holds rows×cols entries.
    grid.cells.resize(record.cost.size());
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) grid.At(row, col).tariff = reading.TariffText({row, col});
    grid.supply = record.supply;
    grid.demand = record.demand;
    // The resizes keep supply and demand the same length as the table's rows and columns, padding
    // with zeros or cutting off extra entries.
    grid.supply.resize(static_cast<std::size_t>(record.rows));
    grid.demand.resize(static_cast<std::size_t>(record.cols));
    return grid;
}

// withMinimums only changes the at-capacity mark; amounts are copied as the plan holds them. Cells
// past the end of the plan's amounts stay empty, so an empty plan gives the bare table.
PlanGrid GridOf(const Reading& reading, const solver::PlanTable& plan, bool withMinimums = false) {
    PlanGrid grid = EmptyGrid(reading);
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            const std::size_t index = reading.Index({row, col});
            if (index >= plan.amount.size()) continue;
            TableCell& cell = grid.At(row, col);
            cell.occupied = plan.occupied[index] != 0;
            cell.amount = plan.amount[index];
            cell.atCapacity = reading.AtCapacity(plan, {row, col}, withMinimums);
        }
    return grid;
}

// mParts may be empty, meaning no potential has an M part; otherwise it is indexed alongside
// values.
std::vector<std::string> PotentialTexts(const Reading& reading, const std::vector<std::int64_t>& values,
                                        const std::vector<std::int64_t>& mParts) {
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < values.size(); ++k)
        texts.push_back(reading.Text({mParts.empty() ? 0 : mParts[k], values[k]}));
    return texts;
}

// The potentials beside the plan and the estimate in every cell outside the tree.
void ShowEstimates(const Reading& reading, const std::vector<std::int64_t>& u, const std::vector<std::int64_t>& v,
                   const std::vector<std::int64_t>& uM, const std::vector<std::int64_t>& vM, PlanGrid& grid) {
    // Only free cells get an estimate and a gain flag; the atCapacity mark set by GridOf decides
    // which sign counts as improving, so the grid has to come from GridOf first.
    grid.u = PotentialTexts(reading, u, uM);
    grid.v = PotentialTexts(reading, v, vM);
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            TableCell& cell = grid.At(row, col);
            if (cell.occupied) continue;
            const solver::WithM estimate = reading.Estimate(u, v, uM, vM, {row, col});
            cell.estimate = reading.Text(estimate);
            cell.gain = reading.Improves(estimate, cell.atCapacity);
        }
}

// e.g. "u_{1} = 0, u_{2} = 3; v_{1} = 5.": rows and columns are separated by a semicolon and the
// whole ends with a full stop.
std::string PotentialsText(const std::vector<std::string>& u, const std::vector<std::string>& v) {
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < u.size(); ++k) rows.push_back("u_{" + std::to_string(k + 1) + "} = " + u[k]);
    std::vector<std::string> cols;
    for (std::size_t k = 0; k < v.size(); ++k) cols.push_back("v_{" + std::to_string(k + 1) + "} = " + v[k]);
    return Join(rows, ", ") + "; " + Join(cols, ", ") + ".";
}

// "u_{1} = 0; v_{2} = c_{1,2} − u_{1} = 8 − 0 = 8; ...": each potential from
// the equation u_{i} + v_{j} = c_{i,j} of the occupied cell that finds it,
// in the order they are found: from u_{1} along its row, then along the
// columns reached, and so on. The values are the record's, which hold every
// equation of the tree.
std::string PotentialsDerived(const Reading& reading, const solver::PlanTable& plan, const PlanGrid& grid) {
    // A breadth-first walk over the occupied cells; it only writes out values already in the grid,
    // it computes none.
    const int rows = grid.rows;
    const int cols = grid.cols;
    std::vector<std::string> steps;
    // Nodes 0..rows−1 stand for u_1..u_rows and rows..rows+cols−1 for v_1..v_cols; found marks
    // those already written.
    std::vector<std::uint8_t> found(static_cast<std::size_t>(rows + cols), 0);
    std::vector<int> queue;
    // The outer loop starts a new search only at a node no earlier search reached, so a tree that
    // does not span still has each part written, each opening with its own recorded value.
    for (int start = 0; start < rows + cols; ++start) {
        if (found[static_cast<std::size_t>(start)]) continue;
        // A tree that spans has one part, started by u_{1} = 0.
        found[static_cast<std::size_t>(start)] = 1;
        queue.push_back(start);
        steps.push_back(start < rows ? "u_{" + std::to_string(start + 1) + "} = " + grid.u[static_cast<std::size_t>(start)]
                                     : "v_{" + std::to_string(start - rows + 1) + "} = " + grid.v[static_cast<std::size_t>(start - rows)]);
        // Sweeps the queue from this part's start; nodes pushed inside the loop raise queue.size()
        // and are visited in turn.
        for (std::size_t next = queue.size() - 1; next < queue.size(); ++next) {
            const int node = queue[next];
            const bool isRow = node < rows;
            for (int across = 0; across < (isRow ? cols : rows); ++across) {
                const CellPosition cell = isRow ? CellPosition{node, across} : CellPosition{across, node - rows};
                // other is the node across the cell: for a row node the column node rows + across,
                // for a column node the row node across.
                const int other = isRow ? rows + across : across;
                if (!plan.occupied[reading.Index(cell)] || found[static_cast<std::size_t>(other)]) continue;
                found[static_cast<std::size_t>(other)] = 1;
                queue.push_back(other);
                const std::string known = isRow ? "u_{" + std::to_string(cell.row + 1) + "}" : "v_{" + std::to_string(cell.col + 1) + "}";
                const std::string knownValue = isRow ? grid.u[static_cast<std::size_t>(cell.row)] : grid.v[static_cast<std::size_t>(cell.col)];
                const std::string sought = isRow ? "v_{" + std::to_string(cell.col + 1) + "}" : "u_{" + std::to_string(cell.row + 1) + "}";
                const std::string soughtValue = isRow ? grid.v[static_cast<std::size_t>(cell.col)] : grid.u[static_cast<std::size_t>(cell.row)];
                // With u_{1} = 0 known and occupied cell (1, 2) of tariff 8 this writes "v_{2} =
                // c_{1,2} − u_{1} = 8 − 0 = 8"; the result is grid.v's text, not a sum made here.
                steps.push_back(sought + " = c_{" + Subscript(cell) + "} " + kMinus + " " + known + " = " +
                                Term(reading.TariffText(cell)) + " " + kMinus + " " + Term(knownValue) + " = " + soughtValue);
            }
        }
    }
    return Join(steps, "; ") + ".";
}

// "Δ_{1,3} = 0 + 7 − 8 = −1" for every cell outside the tree.
std::string EstimatesText(const Reading& reading, const PlanGrid& grid) {
    std::vector<std::string> parts;
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            const TableCell& cell = grid.At(row, col);
            if (!cell.estimate) continue;
            parts.push_back("Δ_{" + Subscript({row, col}) + "} = " + Term(grid.u[static_cast<std::size_t>(row)]) +
                            " + " + Term(grid.v[static_cast<std::size_t>(col)]) + " " + kMinus + " " +
                            Term(reading.TariffText({row, col})) + " = " + *cell.estimate);
        }
    return Join(parts, "; ") + ".";
}

// "5 · 6 + 20 · 0 + ... = 115": every shipment times its tariff.
std::string CostWrittenOut(const Reading& reading, const solver::PlanTable& plan, problem::Int128 total) {
    // Zero amounts are skipped, so an occupied zero shipment does not appear; a plan that ships
    // nothing reads "F = 0 = " and the total.
    const SolveRecord& record = reading.Record();
    std::vector<std::string> products;
    for (int row = 0; row < record.rows; ++row)
        for (int col = 0; col < record.cols; ++col) {
            const std::size_t index = reading.Index({row, col});
            if (index < plan.amount.size() && plan.amount[index] != 0)
                products.push_back(Term(plan.amount[index]) + kTimes + Term(reading.TariffText({row, col})));
        }
    if (products.empty()) products.push_back("0");
    // The final figure is the total passed in, not a sum of the products listed.
    return "F = " + Join(products, " + ") + " = " + reading.Money(total) + ".";
}

// Printed lengths, roughly, in lines of body text: enough to keep an
// account within its page budget.
constexpr std::size_t kCharactersInLine = 120;
// Each table row is taken to fill two lines of body text.
constexpr std::size_t kLinesInTableRow = 2;
constexpr double kPictureLineHeight = 20;  // logical pixels of a picture
constexpr double kPictureWidth = 680;      // pictures wider are drawn smaller

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "Δ", two bytes, counts as
// one.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// Each newline-separated line counts 1 plus 1 per full 120 characters, on top of the 1 for the
// space after. A single 250-character line gives 1 + 1 + 2 = 4; the loop also runs when start
// equals the size, so an empty text or a trailing newline still adds one line.
std::size_t ParagraphLines(std::string_view text) {
    std::size_t lines = 1;  // the space after it
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += 1 + Characters(text.substr(start, end - start)) / kCharactersInLine;
        start = end + 1;
    }
    return lines;
}

// rows + 2 table rows, one more when potentials are shown, two lines each, plus 1, plus 2 when a
// line was added: 3 rows with potentials and no added line give (3 + 2 + 1)·2 + 1 = 13.
std::size_t TableLines(const PlanGrid& grid) {
    const std::size_t rows = static_cast<std::size_t>(grid.rows) + 2 + (grid.u.empty() ? 0 : 1);
    return rows * kLinesInTableRow + 1 + (grid.realRows < grid.rows || grid.realCols < grid.cols ? 2 : 0);
}

// The picture is 53 + 64·cols by 37 + 48·rows pixels, scaled to 680 wide when wider. For 12
// columns and 5 rows the width is 821 and the height 277; 277·680/821 ≈ 229.4, divided by 20 gives
// 11.47, truncated to 11, plus 2 is 13.
std::size_t PictureLines(const PlanGrid& grid) {
    const double width = 53.0 + 64.0 * grid.cols;
    const double height = 37.0 + 48.0 * grid.rows;
    return static_cast<std::size_t>(height * std::min(1.0, kPictureWidth / width) / kPictureLineHeight) + 2;
}

// A heading counts 2 lines and a cycle picture is sized from its grid; the final return only
// covers a kind value outside the enumerators.
std::size_t EstimatedLines(const Block& block) {
    switch (block.kind) {
        case Block::Kind::Heading:
            return 2;
        case Block::Kind::Paragraph:
            return ParagraphLines(block.text);
        case Block::Kind::Table:
            return TableLines(block.table);
        case Block::Kind::CyclePicture:
            return PictureLines(block.table);
    }
    return 0;
}

// Builds the account's steps in one Build call; steps_ grows as each part is added, and the pass
// steps are spliced in afterwards.
class StepsBuilder {
public:
    StepsBuilder(const SolveRecord& record, const ReportOptions& options)
        : record_(record), reading_(record), options_(options) {}

    // The order of the calls is the order of the account; each Add call appends its own step to
    // steps_.
    std::vector<Step> Build() {
        AddProblem();
        if (!record_.conditions.minimum.empty()) AddMinimums();
        AddFirstPlan();
        if (!record_.zeros.empty() && record_.detailed) AddZeroShipments();
        AddOptimalPlan();  // first, so that its length is known when the passes are chosen
        // A record without detail gets one line for every pass and no pass in full.
        std::vector<Step> passes = record_.detailed ? PassSteps() : PassLineSteps(0, record_.steps.size());
        // Inserted before the last step, the optimal plan just added; the sensitivity step then
        // goes after it.
        steps_.insert(steps_.end() - 1, std::make_move_iterator(passes.begin()), std::make_move_iterator(passes.end()));
        if (options_.sensitivity) steps_.push_back(SensitivityStep(*options_.sensitivity));
        return std::move(steps_);
    }

private:
    // The returned reference points into steps_ and lasts only until the next step is added; each
    // caller fills its step before another is made.
    Step& NewStep(std::string title) { return steps_.emplace_back(Step{std::move(title), {}}); }

    // A total as the problem gives it: the record's are after the fixed
    // minimums were shipped.
    static std::int64_t GivenTotal(std::int64_t recorded, const std::vector<std::int64_t>& beforeMinimums, int lines) {
        if (beforeMinimums.empty()) return recorded;
        std::int64_t total = 0;
        for (int line = 0; line < lines && line < static_cast<int>(beforeMinimums.size()); ++line)
            total += beforeMinimums[static_cast<std::size_t>(line)];
        return total;
    }

    // The statement: size and totals as given, the balancing, any conditions, and for a detailed
    // record the problem's table.
    void AddProblem() {
        const solver::ConditionsRecord& conditions = record_.conditions;
        Step& step = NewStep(texts::kProblemHeading);
        step.blocks.push_back(Paragraph(Format(texts::kProblemSize,
                                               {std::to_string(record_.enteredRows), std::to_string(record_.enteredCols),
                                                Number(GivenTotal(record_.totalSupply, conditions.supplyBeforeMinimum,
                                                                  record_.enteredRows)),
                                                Number(GivenTotal(record_.totalDemand, conditions.demandBeforeMinimum,
                                                                  record_.enteredCols))})));
        // The imbalance and the added line's name, at the last index, fill the pattern;
        // addedLineHasTariffs picks the variant that states given tariffs.
        switch (record_.balancing) {
            case solver::Balancing::Balanced:
                step.blocks.push_back(Paragraph(texts::kClosedProblem));
                break;
            case solver::Balancing::AddedConsumer:
                step.blocks.push_back(Paragraph(
                    Format(conditions.addedLineHasTariffs ? texts::kAddedConsumerWithTariffs : texts::kAddedConsumer, {Number(record_.imbalance), ConsumerName(record_.cols - 1)})));
                break;
            case solver::Balancing::AddedSupplier:
                step.blocks.push_back(Paragraph(
                    Format(conditions.addedLineHasTariffs ? texts::kAddedSupplierWithTariffs : texts::kAddedSupplier, {Number(record_.imbalance), SupplierName(record_.rows - 1)})));
                break;
        }
        if (record_.conditions.any) AddConditionsStatement(step);
        // A record without detail ends the statement with the large-problem note and shows no
        // table.
        if (!record_.detailed) {
            step.blocks.push_back(Paragraph(texts::kLargeProblem));
            return;
        }
        PlanGrid grid = EmptyGrid(reading_);
        // With minimums the table shows the supplies and demands as given, before the minimums
        // were taken off.
        if (!conditions.minimum.empty()) {
            grid.supply = conditions.supplyBeforeMinimum;
            grid.demand = conditions.demandBeforeMinimum;
        }
        step.blocks.push_back(Table(std::move(grid)));
    }

    // "x_{1,2} ≤ 5; x_{2,3} ≤ 0" for the cells a list marks.
    template <class Value>
    static std::string RouteBounds(const std::vector<Value>& values, solver::GridShape shape, const char* relation,
                                   bool (*marked)(Value)) {
        // values is flat and row-major over shape.cols; only the cells for which marked is true
        // appear, listed up to 40 with the rest counted.
        std::vector<std::string> parts;
        for (int row = 0; row < shape.rows; ++row)
            for (int col = 0; col < shape.cols; ++col) {
                const Value value = values[static_cast<std::size_t>(row) * static_cast<std::size_t>(shape.cols) +
                                           static_cast<std::size_t>(col)];
                if (marked(value))
                    parts.push_back("x_{" + Subscript({row, col}) + "}" + relation + Number(std::int64_t{value}));
            }
        return JoinAtMost(parts, "; ");
    }

    // The problem's conditions in the textbook's words, after its size and balancing.
    void AddConditionsStatement(Step& step) const {
        // Each condition present adds its own paragraph in a fixed order: maximum, decimals,
        // forbidden routes, minimums, capacities, added-line tariffs.
        const solver::ConditionsRecord& conditions = record_.conditions;
        if (conditions.maximise) step.blocks.push_back(Paragraph(texts::kMaximiseStatement));
        if (conditions.decimals > 0) step.blocks.push_back(Paragraph(texts::kDecimalStatement));
        if (!conditions.forbidden.empty()) {
            std::vector<std::string> names;
            for (std::size_t cell = 0; cell < conditions.forbidden.size(); ++cell)
                if (conditions.forbidden[cell]) names.push_back(CellName(record_.Shape().CellOf(cell)));
            step.blocks.push_back(Paragraph(Format(conditions.maximise ? texts::kForbiddenStatementMax
                                                                       : texts::kForbiddenStatement,
                                                   {JoinAtMost(names, ", ")})));
        }
        if (!conditions.minimum.empty())
            step.blocks.push_back(Paragraph(Format(
                texts::kMinimumsStatement,
                {RouteBounds<std::int64_t>(conditions.minimum, {record_.enteredRows, record_.enteredCols}, " ≥ ",
                                           [](std::int64_t value) { return value > 0; })})));
        if (!conditions.capacity.empty())
            step.blocks.push_back(Paragraph(Format(texts::kCapacitiesStatement, {CapacitiesAsGiven()})));
        if (conditions.addedLineHasTariffs) AddAddedLineTariffs(step);
    }

    // The capacities as the problem gives them: the record keeps what is
    // left above the minimums.
    std::string CapacitiesAsGiven() const {
        std::vector<std::string> parts;
        for (int row = 0; row < record_.rows; ++row)
            for (int col = 0; col < record_.cols; ++col) {
                const std::int64_t capacity = reading_.Capacity(reading_.Index({row, col}));
                if (capacity >= 0)
                    parts.push_back("x_{" + Subscript({row, col}) + "} ≤ " +
                                    Number(capacity + reading_.Minimum({row, col})));
            }
        return JoinAtMost(parts, "; ");
    }

    void AddAddedLineTariffs(Step& step) const {
        // An added consumer's line is called storage here; otherwise the added line is a supplier.
        const bool storage = record_.balancing == solver::Balancing::AddedConsumer;
        std::vector<std::string> parts;
        // The tariffs stand in the added line; a maximum's record keeps them negated.
        const int sign = record_.conditions.maximise ? -1 : 1;
        // An added consumer has one tariff per supplier in the last column; an added supplier one
        // per consumer in the last row.
        if (storage)
            for (int row = 0; row < record_.rows; ++row)
                parts.push_back(SupplierName(row) + ": " + reading_.Money(sign * record_.Cost(row, record_.cols - 1)));
        else
            for (int col = 0; col < record_.cols; ++col)
                parts.push_back(ConsumerName(col) + ": " + reading_.Money(sign * record_.Cost(record_.rows - 1, col)));
        step.blocks.push_back(Paragraph(Format(storage ? texts::kStorageStatement : texts::kShortageStatement,
                                               {storage ? ConsumerName(record_.cols - 1) : SupplierName(record_.rows - 1),
                                                JoinAtMost(parts, ", ")})));
        // A maximum adds a note on how the added line's tariffs count against the profit.
        if (record_.conditions.maximise) step.blocks.push_back(Paragraph(texts::kAddedLineCountsAgainstProfit));
    }

    // The fixed minimums shipped first: what goes, and the supplies and
    // demands left for the rest of the solve.
    void AddMinimums() {
        // The minimums' own table appears only with detail; the reduced supplies, demands and
        // capacities are always written.
        const solver::ConditionsRecord& conditions = record_.conditions;
        Step& step = NewStep(texts::kMinimumsHeading);
        step.blocks.push_back(Paragraph(texts::kMinimumsFirst));
        if (record_.detailed) {
            PlanGrid grid = EmptyGrid(reading_);
            grid.supply = conditions.supplyBeforeMinimum;
            grid.demand = conditions.demandBeforeMinimum;
            grid.supply.resize(static_cast<std::size_t>(record_.rows));
            grid.demand.resize(static_cast<std::size_t>(record_.cols));
            // The table shows only the minimums as amounts; a cell with a positive minimum is
            // marked occupied.
            for (int row = 0; row < record_.rows; ++row)
                for (int col = 0; col < record_.cols; ++col) {
                    TableCell& cell = grid.At(row, col);
                    cell.amount = reading_.Minimum({row, col});
                    cell.occupied = cell.amount > 0;
                }
            step.blocks.push_back(Table(std::move(grid)));
        }
        // Reductions pairs each pre-minimum value with the record's remaining one, letter a for
        // supplies and b for demands.
        step.blocks.push_back(Paragraph(Format(texts::kReducedSupplies,
                                               {Reductions("a", conditions.supplyBeforeMinimum, record_.supply)})));
        step.blocks.push_back(Paragraph(Format(texts::kReducedDemands,
                                               {Reductions("b", conditions.demandBeforeMinimum, record_.demand)})));
        if (!conditions.capacity.empty()) {
            std::vector<std::string> parts;
            for (int row = 0; row < record_.rows; ++row)
                for (int col = 0; col < record_.cols; ++col) {
                    const std::int64_t capacity = reading_.Capacity(reading_.Index({row, col}));
                    const std::int64_t minimum = reading_.Minimum({row, col});
                    // Only capped routes with a positive minimum are written out: capacity 15 as
                    // given with minimum 5 reads "≤ 15 − 5 = 10". No paragraph is added when no
                    // route has both.
                    if (capacity >= 0 && minimum > 0)
                        parts.push_back("x_{" + Subscript({row, col}) + "} ≤ " + Number(capacity + minimum) + " " +
                                        kMinus + " " + Number(minimum) + " = " + Number(capacity));
                }
            if (!parts.empty())
                step.blocks.push_back(Paragraph(Format(texts::kReducedCapacities, {JoinAtMost(parts, "; ")})));
        }
    }

    // "a_{1} = 30 − 10 = 20" for each line a minimum took from; the others as they are.
    static std::string Reductions(const char* letter, const std::vector<std::int64_t>& before,
                                  const std::vector<std::int64_t>& after) {
        // Before 30 and after 20 give "a_{1} = 30 − 10 = 20"; an unchanged line reads "a_{2} =
        // 25". The loop stops at the shorter vector.
        std::vector<std::string> parts;
        for (std::size_t k = 0; k < after.size() && k < before.size(); ++k) {
            std::string part = std::string(letter) + "_{" + std::to_string(k + 1) + "} = ";
            if (before[k] != after[k]) part += Number(before[k]) + " " + kMinus + " " + Number(before[k] - after[k]) + " = ";
            parts.push_back(part + Number(after[k]));
        }
        return JoinAtMost(parts, ", ");
    }

    // With detail the rule, any method-specific notes, each take and the table; without, one
    // summary line. The comparison, the occupied count and the degeneracy note follow in both
    // cases.
    void AddFirstPlan() {
        Step& step = NewStep(texts::kFirstPlanHeading);
        const bool byVogel = record_.firstPlanMethod == solver::FirstPlanMethod::Vogel;
        const bool byDoublePreference = record_.firstPlanMethod == solver::FirstPlanMethod::DoublePreference;
        const bool maximise = record_.conditions.maximise;
        if (record_.detailed) {
            step.blocks.push_back(Paragraph(FirstPlanRule()));
            // The maximum's notes for the minimum-element and double-preference methods come right
            // after the rule.
            if (record_.conditions.maximise && record_.firstPlanMethod == solver::FirstPlanMethod::MinimumElement)
                step.blocks.push_back(Paragraph(texts::kMaxFirstPlan));
            if (record_.conditions.maximise && byDoublePreference)
                step.blocks.push_back(Paragraph(texts::kMaxDoublePreference));
            if (byDoublePreference && !record_.preferenceMarks.empty())
                step.blocks.push_back(Paragraph(MarkedCells()));
            step.blocks.push_back(Paragraph(byVogel ? VogelTakes() : FirstPlanTakes()));
            step.blocks.push_back(Table(FirstPlanGrid()));
            // Takes marked beyondBound ship at M; their units make the M part of the first plan's
            // total.
            std::int64_t unitsAtM = 0;
            for (const solver::FirstPlanStep& take : record_.firstPlan)
                if (take.beyondBound) unitsAtM += take.amount;
            step.blocks.push_back(Paragraph(Format(maximise ? texts::kFirstPlanProfit : texts::kFirstPlanCost,
                                                   {TotalOfPlan(record_.firstPlanCost, unitsAtM)})));
        } else {
            // The summary gives the method's name, the number of takes and a total with no M part.
            step.blocks.push_back(Paragraph(Format(maximise ? texts::kFirstPlanProfitSummaryBy : texts::kFirstPlanSummaryBy,
                                                   {FirstPlanMethodName(), std::to_string(record_.firstPlan.size()),
                                                    TotalOfPlan(record_.firstPlanCost, 0)})));
        }
        // The comparison of the methods is made for plain problems only.
        if (!record_.conditions.any) {
            // Every method's first-plan cost, for comparison; computed and shown only when the
            // problem has no extra conditions.
            const solver::FirstPlanCosts costs = solver::EveryFirstPlanCost(record_);
            step.blocks.push_back(Paragraph(Format(texts::kFirstPlanCostsCompared, {Number(costs.northWest),
                                                                                    Number(costs.minimumElement),
                                                                                    Number(costs.vogel),
                                                                                    Number(costs.doublePreference)})));
        }
        step.blocks.push_back(Paragraph(Format(
            texts::kOccupiedCount, {std::to_string(record_.occupiedInFirstPlan), std::to_string(record_.basisSize)})));
        // A degenerate plan is explained here only without detail; with detail AddZeroShipments
        // gives it a step of its own.
        if (record_.zeros.empty())
            step.blocks.push_back(Paragraph(texts::kNotDegenerate));
        else if (!record_.detailed)
            step.blocks.push_back(Paragraph(DegenerateText()));
    }

    // "Клетки с двумя отметками: (1, 2), (3, 1); с одной отметкой: (2, 2)."
    std::string MarkedCells() const {
        // marks is per flat cell: 2 goes to the first list, 1 to the second, 0 to neither; an
        // empty list prints kNoMarkedCells.
        std::vector<std::string> two;
        std::vector<std::string> one;
        for (std::size_t cell = 0; cell < record_.preferenceMarks.size(); ++cell) {
            const std::uint8_t marks = record_.preferenceMarks[cell];
            if (marks > 0) (marks == 2 ? two : one).push_back(CellName(record_.Shape().CellOf(cell)));
        }
        auto listed = [](const std::vector<std::string>& cells) {
            return cells.empty() ? std::string(texts::kNoMarkedCells) : Join(cells, ", ");
        };
        return Format(texts::kDoublePreferenceMarks, {listed(two), listed(one)});
    }

    // The group of double preference a take belongs to: its cell's marks;
    // a shipment at the tariff M comes after every group. -1 for the other
    // methods, which have no groups.
    int PreferenceGroup(const solver::FirstPlanStep& take) const {
        // Non-empty preferenceMarks means double preference; a beyond-bound take is put in group 0
        // and so shares the unmarked title.
        if (record_.preferenceMarks.empty()) return -1;
        return take.beyondBound ? 0 : record_.preferenceMarks[Index(take.cell)];
    }

    static const char* GroupTitle(int marks) {
        return marks == 2 ? texts::kTwoMarksGroup : marks == 1 ? texts::kOneMarkGroup : texts::kUnmarkedGroup;
    }

    // "1) клетка (2, 2), тариф 2: x_{2,2} = min(20, 10) = 10." for each cell in
    // the order taken; by double preference each group under its title.
    std::string FirstPlanTakes() const {
        // Replays the takes on copies of supply and demand so each line shows what was left before
        // that take: supply 20 and demand 10 give "min(20, 10) = 10", leaving 10 and 0.
        std::vector<std::int64_t> supplyLeft = record_.supply;
        std::vector<std::int64_t> demandLeft = record_.demand;
        std::vector<std::string> lines;
        std::size_t taken = 0;
        int group = -1;
        // One slot per cell only when some capacity exists, otherwise empty; Shipped indexes it
        // only for a route with capacity >= 0, which needs a non-empty capacity list.
        std::vector<std::int64_t> shippedWithin(record_.Shape().Cells() * (reading_.AnyCapacity() ? 1 : 0));
        for (const solver::FirstPlanStep& take : record_.firstPlan) {
            auto& supply = supplyLeft[static_cast<std::size_t>(take.cell.row)];
            auto& demand = demandLeft[static_cast<std::size_t>(take.cell.col)];
            // A title is written whenever the group changes from one take to the next; other
            // methods keep group at -1 and write none.
            if (const int takeGroup = PreferenceGroup(take); takeGroup != group) {
                group = takeGroup;
                lines.push_back(GroupTitle(group));
            }
            ++taken;
            // A plain problem uses the simple pattern with supply, demand and amount; any
            // condition goes through BoundedTake.
            if (!record_.conditions.any)
                lines.push_back(Format(texts::kFirstPlanTake,
                                       {std::to_string(taken), CellName(take.cell), reading_.TariffText(take.cell),
                                        Subscript(take.cell), Number(supply), Number(demand), Number(take.amount)}));
            else
                lines.push_back(BoundedTake(taken, take, supply, demand, shippedWithin));
            supply -= take.amount;
            demand -= take.amount;
        }
        return Join(lines, "\n");
    }

    // A take of a problem with capacities or forbidden routes: the room left
    // on a capped route bounds it as the supply and the demand do, and what
    // goes beyond a route's bound ships at the tariff M, for the method of
    // potentials to move off.
    std::string BoundedTake(std::size_t number, const solver::FirstPlanStep& take, std::int64_t supply,
                            std::int64_t demand, std::vector<std::int64_t>& shippedWithin) const {
        // A beyond-bound take on a route that is not forbidden uses the beyond pattern without a
        // tariff; a forbidden route's take shows its tariff M.
        const std::size_t index = Index(take.cell);
        const std::string shipped = Shipped(take, supply, demand, shippedWithin);
        if (take.beyondBound && !reading_.Forbidden(index))
            return Format(texts::kFirstPlanTakeBeyond,
                          {std::to_string(number), CellName(take.cell), Subscript(take.cell), shipped});
        return Format(texts::kFirstPlanTakeBounded, {std::to_string(number), CellName(take.cell),
                                                     reading_.TariffText(take.cell), Subscript(take.cell), shipped});
    }

    // "min(20, 30) = 20", or with the room left on a capped route as a third
    // bound, "min(20, 30, 15) = 15"; shippedWithin keeps what each capped
    // route has taken within its capacity so far.
    std::string Shipped(const solver::FirstPlanStep& take, std::int64_t supply, std::int64_t demand,
                        std::vector<std::int64_t>& shippedWithin) const {
        // Beyond-bound takes add no third bound and do not use up the room. With capacity 15 and 5
        // already shipped within it: "min(20, 30, 10) = 10", and shippedWithin becomes 15, so this
        // has to be called once per take, in order.
        const std::size_t index = Index(take.cell);
        const std::int64_t capacity = reading_.Capacity(index);
        std::string shipped = "min(" + Number(supply) + ", " + Number(demand);
        if (capacity >= 0 && !take.beyondBound) {
            shipped += ", " + Number(capacity - shippedWithin[index]);
            shippedWithin[index] += take.amount;
        }
        return shipped + ") = " + Number(take.amount);
    }

    // MinimumElement leaves the switch and takes the final return.
    const char* FirstPlanRule() const {
        switch (record_.firstPlanMethod) {
            case solver::FirstPlanMethod::NorthWestCorner: return texts::kNorthWestRule;
            case solver::FirstPlanMethod::Vogel: return texts::kVogelRule;
            case solver::FirstPlanMethod::DoublePreference: return texts::kDoublePreferenceRule;
            case solver::FirstPlanMethod::MinimumElement: break;
        }
        return texts::kMinimumElementRule;
    }

    const char* FirstPlanMethodName() const { return solver::FirstPlanWords(record_.firstPlanMethod); }

    // A penalty line names a supplier when it is a row, a consumer when it is a column.
    static std::string LineName(const solver::LinePenalty& line) {
        return line.isRow ? SupplierName(line.line) : ConsumerName(line.line);
    }

    // For each step of Vogel's approximation: the penalty of every open row
    // and column, the line of the largest, and the cell it ships through.
    std::string VogelTakes() const {
        // Each recorded choice gives one numbered line: the penalties split into rows and columns,
        // the chosen penalty and its line, then the take; supply and demand are replayed as in
        // FirstPlanTakes.
        std::vector<std::int64_t> supplyLeft = record_.supply;
        std::vector<std::int64_t> demandLeft = record_.demand;
        std::vector<std::string> lines;
        std::vector<std::int64_t> shippedWithin(record_.Shape().Cells() * (reading_.AnyCapacity() ? 1 : 0));
        for (const solver::VogelChoice& choice : record_.vogelChoices) {
            std::vector<std::string> rows;
            std::vector<std::string> cols;
            for (const solver::LinePenalty& line : choice.penalties)
                (line.isRow ? rows : cols).push_back(LineName(line) + " = " + reading_.Money(line.penalty));
            const solver::FirstPlanStep& take = choice.take;
            auto& supply = supplyLeft[static_cast<std::size_t>(take.cell.row)];
            auto& demand = demandLeft[static_cast<std::size_t>(take.cell.col)];
            const std::string shipped = Shipped(take, supply, demand, shippedWithin);
            lines.push_back(Format(
                texts::kVogelTake,
                {std::to_string(lines.size() + 1), Join(rows, ", "), Join(cols, ", "), reading_.Money(choice.chosen.penalty),
                 Format(choice.chosen.isRow ? texts::kRowGenitive : texts::kColumnGenitive, {LineName(choice.chosen)}),
                 CellName(take.cell), reading_.TariffText(take.cell),
                 Subscript(take.cell), shipped}));
            supply -= take.amount;
            demand -= take.amount;
        }
        return Join(lines, "\n");
    }

    // Amounts accumulate because one cell can appear in two takes.
    PlanGrid FirstPlanGrid() const {
        PlanGrid grid = EmptyGrid(reading_);
        for (const solver::FirstPlanStep& take : record_.firstPlan) {
            TableCell& cell = grid.At(take.cell.row, take.cell.col);
            cell.occupied = true;
            // A capped route takes its room first and may then take more
            // beyond it, at the tariff M: the cell ships both. Filled exactly
            // to its capacity, it stays outside the tree, as the mark says.
            cell.amount += take.amount;
            const std::int64_t capacity = reading_.Capacity(Index(take.cell));
            // At capacity only when the cell's total equals a positive capacity: 10 on capacity 10
            // is marked, 12 (10 within and 2 beyond) is not.
            cell.atCapacity = capacity > 0 && cell.amount == capacity;
        }
        return grid;
    }

    // The number of zero shipments the plan needs: basis size minus occupied cells, e.g. a basis
    // of 6 with 5 occupied gives 1.
    std::string DegenerateText() const {
        return Format(texts::kDegenerate, {std::to_string(record_.basisSize - record_.occupiedInFirstPlan)});
    }

    // Each recorded zero gets its reason, and a forbidden cell a second line; the starting plan's
    // table follows, the plan pass 0 starts from.
    void AddZeroShipments() {
        Step& step = NewStep(texts::kDegenerateHeading);
        step.blocks.push_back(Paragraph(DegenerateText()));
        std::vector<std::string> reasons;
        for (const solver::ZeroShipment& zero : record_.zeros) {
            const char* pattern = zero.lineIsRow ? (zero.inChosenLine ? texts::kZeroInRow : texts::kZeroOutsideRow)
                                                 : (zero.inChosenLine ? texts::kZeroInColumn : texts::kZeroOutsideColumn);
            reasons.push_back(Format(pattern, {CellName(zero.cell), zero.lineIsRow ? SupplierName(zero.line)
                                                                                   : ConsumerName(zero.line)}));
            if (reading_.Forbidden(reading_.Index(zero.cell)))
                reasons.push_back(Format(texts::kZeroInForbidden, {CellName(zero.cell)}));
        }
        step.blocks.push_back(Paragraph(Join(reasons, "\n")));
        step.blocks.push_back(Paragraph(texts::kStartingPlan));
        step.blocks.push_back(Table(GridOf(reading_, record_.startingPlan)));
    }

    // The same row-major index as Reading::Index, over the balanced table's columns.
    std::size_t Index(CellPosition cell) const {
        return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(record_.cols) +
               static_cast<std::size_t>(cell.col);
    }

    // Pass k starts from the plan pass k − 1 left; pass 0 from startingPlan.
    const solver::PlanTable& PlanBefore(std::size_t pass) const {
        return pass == 0 ? record_.startingPlan : record_.steps[pass - 1].planAfter;
    }

    // Every pass in full, or, when that would make the account too long to
    // read, the first passes that fit and the last one in full and a line for
    // each of the others; the account says so at its head.
    std::vector<Step> PassSteps() {
        // Returns nothing for a record with no passes, and never touches the problem's step then.
        const std::size_t passes = record_.steps.size();
        std::vector<Step> shown;
        if (passes == 0) return shown;
        // The first pass is built once to measure it; its estimated length is taken as the length
        // of every pass.
        shown.push_back(PassStep(0));
        const std::size_t first = PassesShownFirst(EstimatedLines(shown.front()));
        for (std::size_t pass = 1; pass < first; ++pass) shown.push_back(PassStep(pass));
        if (first == passes) return shown;
        // The half-open range gives one line for each pass from first to passes − 2; the last pass
        // follows in full.
        std::vector<Step> lines = PassLineSteps(first, passes - 1);
        std::move(lines.begin(), lines.end(), std::back_inserter(shown));
        shown.push_back(PassStep(passes - 1));
        // Before the problem's table, where a reader starts.
        auto& head = steps_.front().blocks;
        // The note goes before the first table of the problem's step, or at its end when that step
        // has no table, since find_if then returns end.
        const auto table = std::find_if(head.begin(), head.end(),
                                        [](const Block& block) { return block.kind == Block::Kind::Table; });
        // A single full pass at the head uses the shorter pattern with the pass count and the last
        // line's number.
        head.insert(table, Paragraph(first == 1 ? Format(texts::kAbridgedAccountOne,
                                                         {std::to_string(passes), std::to_string(passes - 1)})
                                                : Format(texts::kAbridgedAccount,
                                                         {std::to_string(passes), std::to_string(first),
                                                          std::to_string(first + 1), std::to_string(passes - 1)})));
        return shown;
    }

    // How many passes from the first are shown in full: all of them while
    // the account stays within its budget, otherwise as many as fit beside
    // the last pass and the lines of the others, and at least one.
    std::size_t PassesShownFirst(std::size_t passLines) const {
        // All passes with StepsDetail::All, with at most two passes, or when every pass in full
        // fits the budget.
        const std::size_t passes = record_.steps.size();
        if (options_.detail == StepsDetail::All || passes <= 2) return passes;
        std::size_t fixed = 0;
        // fixed counts the steps already built, the optimal plan among them, which is why Build
        // adds it first.
        for (const Step& step : steps_) fixed += EstimatedLines(step);
        const std::size_t budget = kPageBudget * kLinesPerPage;
        if (fixed + passes * passLines <= budget) return passes;
        // n full passes, the last in full, a line for each of the others.
        const std::size_t lineOfPass = 1;
        const std::size_t rest = fixed + passLines + (passes - 1) * lineOfPass;
        // passLines − 1 is at least 2, since a step's estimate starts at 3. If the budget came to
        // 300 with fixed 100, passLines 40 and 10 passes: 100 + 400 > 300, rest = 100 + 40 + 9 =
        // 149, fit = 151 / 39 = 3.
        const std::size_t fit = budget > rest ? (budget - rest) / (passLines - lineOfPass) : 0;
        // At most passes − 2, so at least one pass is given as a line; at least 1 even when
        // nothing fits.
        return std::clamp<std::size_t>(fit, 1, passes - 2);
    }

    Step PassStep(std::size_t pass) const {
        const solver::ImprovementStep& improvement = record_.steps[pass];
        Step step{Format(texts::kPassHeading, {std::to_string(pass + 1)}), {}};
        // The estimates are shown on the plan the pass starts from, with the entering cell marked.
        PlanGrid estimates = GridOf(reading_, PlanBefore(pass));
        ShowEstimates(reading_, improvement.u, improvement.v, improvement.uM, improvement.vM, estimates);
        estimates.At(improvement.entering.row, improvement.entering.col).entering = true;

        // The pass runs: potentials derived and listed, estimates rule and reversed-sign notes,
        // each estimate written out, the table, the entering rule and the non-optimality
        // statement, then the cycle and the shift.
        step.blocks.push_back(Heading(texts::kPotentialsHeading));
        step.blocks.push_back(Paragraph(texts::kPotentialsRule));
        step.blocks.push_back(Paragraph(PotentialsDerived(reading_, PlanBefore(pass), estimates)));
        step.blocks.push_back(Paragraph(PotentialsText(estimates.u, estimates.v)));
        step.blocks.push_back(Heading(texts::kEstimatesHeading));
        step.blocks.push_back(Paragraph(texts::kEstimatesRule));
        AddReversedSigns(step);
        step.blocks.push_back(Paragraph(EstimatesText(reading_, estimates)));
        step.blocks.push_back(Table(estimates));
        step.blocks.push_back(Paragraph(EnteringRuleText()));
        // A cell entering from its capacity has its own pattern, ahead of the maximum's.
        const char* notOptimal = improvement.enteringFromCapacity ? texts::kNotOptimalFromCapacity
                                 : record_.conditions.maximise    ? texts::kNotOptimalMax
                                                                  : texts::kNotOptimal;
        step.blocks.push_back(Paragraph(Format(notOptimal, {CellName(improvement.entering),
                                                            Subscript(improvement.entering), EstimateText(improvement)})));
        // The cycle gets a fresh grid of the same plan, without the estimates of the table above.
        AddCycle(step, improvement, GridOf(reading_, PlanBefore(pass)));
        AddShift(step, improvement, PlanBefore(pass));
        return step;
    }

    std::string EstimateText(const solver::ImprovementStep& improvement) const {
        return reading_.Text({improvement.estimateM, improvement.estimate});
    }

    // The optimality test of a maximum, and of cells at their capacity, is
    // the plain one with the sign reversed: said before the estimates.
    void AddReversedSigns(Step& step) const {
        // The maximum's note and the bounded note can both appear, in that order.
        if (record_.conditions.maximise) step.blocks.push_back(Paragraph(texts::kEstimatesRuleMax));
        if (reading_.AnyCapacity())
            step.blocks.push_back(Paragraph(record_.conditions.maximise ? texts::kEstimatesRuleBoundedMax
                                                                        : texts::kEstimatesRuleBounded));
    }

    const char* EnteringRuleText() const {
        // With any condition only two rules are named; in a plain record Automatic,
        // AutomaticLargest and TextOrder all take the text-order rule.
        if (record_.conditions.any)
            return record_.rule == solver::EnteringRule::BlockSearch ? texts::kBlockSearchViolationRule
                                                                     : texts::kLargestViolationRule;
        switch (record_.rule) {
            case solver::EnteringRule::LargestEstimate: return texts::kLargestEstimateRule;
            case solver::EnteringRule::BlockSearch: return texts::kBlockSearchRule;
            case solver::EnteringRule::Automatic:
            case solver::EnteringRule::AutomaticLargest:  // resolved before the record is made
            case solver::EnteringRule::TextOrder: break;
        }
        return texts::kTextOrderRule;
    }

    // The cycle's path for the text, "A1+ → B2− → … → A1", and its cells
    // marked + and − in the plan's table, the entering one as such.
    static std::string MarkCycle(const std::vector<solver::SignedCell>& cycle, solver::CellPosition entering,
                                 PlanGrid& picture) {
        // Writes the cycle's cells with their signs in order, then the entering cell again to
        // close the path; it also marks each sign, the cycle's order and the entering flag in
        // picture.
        std::vector<std::string> around;
        for (const solver::SignedCell& cell : cycle) {
            around.push_back(CellName(cell.cell) + (cell.sign > 0 ? "+" : kMinus));
            picture.At(cell.cell.row, cell.cell.col).sign = cell.sign;
            picture.cycle.push_back(cell.cell);
        }
        around.push_back(CellName(entering));
        picture.At(entering.row, entering.col).entering = true;
        return Join(around, kArrow);
    }

    void AddCycle(Step& step, const solver::ImprovementStep& improvement, PlanGrid picture) const {
        step.blocks.push_back(Heading(texts::kCycleHeading));
        step.blocks.push_back(Paragraph(Format(texts::kCycleRule, {CellName(improvement.entering)})));
        step.blocks.push_back(Paragraph(MarkCycle(improvement.cycle, improvement.entering, picture)));
        // The picture block carries a caption and the marked grid; EstimatedLines sizes it with
        // PictureLines.
        step.blocks.push_back(
            {Block::Kind::CyclePicture, Format(texts::kCyclePicture, {CellName(improvement.entering)}), picture});
    }

    // Theta, what the shift does, the new plan's table and its total, and a check note when the
    // record checked the cost.
    void AddShift(Step& step, const solver::ImprovementStep& improvement, const solver::PlanTable& before) const {
        step.blocks.push_back(Heading(texts::kThetaHeading));
        if (reading_.AnyCapacity()) {
            AddBoundedTheta(step, improvement, before);
        } else {
            // Without capacities theta is the least amount among the minus cells: amounts 20 and
            // 10 give theta 10 and name the leaving cell.
            std::vector<std::string> losing;
            for (const solver::SignedCell& cell : improvement.cycle)
                if (cell.sign < 0) losing.push_back(Number(before.amount[Index(cell.cell)]));
            step.blocks.push_back(Paragraph(Format(
                texts::kTheta, {Join(losing, ", "), Number(improvement.theta), CellName(improvement.leaving)})));
        }
        // A theta of 0 moves no amounts; the entering and leaving cells only change places in the
        // tree.
        if (improvement.theta == 0)
            step.blocks.push_back(Paragraph(
                Format(texts::kThetaZero, {CellName(improvement.entering), CellName(improvement.leaving)})));
        else
            step.blocks.push_back(Paragraph(texts::kShift));
        step.blocks.push_back(Heading(texts::kNewPlanHeading));
        step.blocks.push_back(Table(GridOf(reading_, improvement.planAfter)));
        step.blocks.push_back(Paragraph(NewCostText(improvement)));
        if (improvement.costChecked) step.blocks.push_back(Paragraph(texts::kCostChecked));
    }

    // theta of a problem with capacities: the cells that lose give what they
    // hold, the cells that gain what room they have below their capacity.
    void AddBoundedTheta(Step& step, const solver::ImprovementStep& improvement,
                         const solver::PlanTable& before) const {
        // A minus cell holding 12 on capacity 8 offers 12 − 8 = 4; a plus cell holding 3 on
        // capacity 10 offers 10 − 3 = 7; a plus cell without capacity, or one above it, adds no
        // limit.
        std::vector<std::string> limits;
        for (const solver::SignedCell& cell : improvement.cycle) {
            const std::size_t index = Index(cell.cell);
            const std::int64_t amount = before.amount[index];
            const std::int64_t capacity = reading_.Capacity(index);
            // A cell above its capacity ships the surplus at the tariff M:
            // the surplus is what moves, and it has no upper bound.
            const bool surplus = capacity >= 0 && amount > capacity;
            if (cell.sign < 0)
                limits.push_back(surplus ? Number(amount) + " " + kMinus + " " + Number(capacity) : Number(amount));
            else if (capacity >= 0 && !surplus)
                limits.push_back(Number(capacity) + " " + kMinus + " " + Number(amount));
        }
        step.blocks.push_back(Paragraph(Format(
            texts::kThetaBounded, {"min(" + Join(limits, ", ") + ") = " + Number(improvement.theta)})));
        // The emptiness check comes first because AtCapacity reads planAfter's amounts.
        const bool leftAtCapacity =
            !improvement.planAfter.amount.empty() &&
            reading_.AtCapacity(improvement.planAfter, improvement.leaving, false);
        // A reached bound is stated first; otherwise the leaving cell is said to leave at its
        // capacity or simply to leave.
        step.blocks.push_back(Paragraph(improvement.boundReached ? Format(texts::kBoundReached, {CellName(improvement.entering)})
                                        : leftAtCapacity ? Format(texts::kLeavesAtCapacity, {CellName(improvement.leaving)})
                                                         : Format(texts::kLeaves, {CellName(improvement.leaving)})));
    }

    // The part of the total the fixed minimums bring: the plans between the
    // first and the optimal one ship what is left after the minimums, and
    // their totals leave it out. 0 without minimums, or with no plan.
    problem::Int128 FixedPart() const {
        // Record total 540 with a last pre-minimum cost of 420 gives 120; an infeasible record
        // gives 0.
        if (record_.conditions.minimum.empty() || record_.conditions.infeasible) return 0;
        const problem::Int128 withoutFixed = record_.steps.empty() ? record_.firstPlanCost : record_.steps.back().costAfter;
        return record_.total - withoutFixed;
    }

    // A plan's total as the account gives it, and with fixed minimums what it
    // leaves out and what the whole comes to.
    std::string TotalOfPlan(problem::Int128 total, std::int64_t unitsAtM) const {
        // Without fixed minimums only the total with its M part; otherwise the part without
        // minimums, the fixed part and the sum of both.
        const std::string shown = reading_.MoneyWithM(total, unitsAtM);
        const problem::Int128 fixed = FixedPart();
        if (fixed == 0) return shown;
        return Format(texts::kTotalWithoutFixed,
                      {shown, reading_.Money(fixed), reading_.MoneyWithM(total + fixed, unitsAtM)});
    }

    // The plain formula F − θ · Δ holds for a free cell entering a plan of
    // costs without M; otherwise the new total is given as it is.
    std::string NewCostText(const solver::ImprovementStep& improvement) const {
        // A plain problem spells out F − θ·Δ with the estimate bracketed when negative; otherwise
        // the new total only, its M part counted from planAfter.
        if (!record_.conditions.any)
            return Format(texts::kNewCost, {Number(improvement.costBefore), Number(improvement.theta),
                                            Term(improvement.estimate), Number(improvement.costAfter)});
        return Format(record_.conditions.maximise ? texts::kNewProfit : texts::kNewCostPlain,
                      {TotalOfPlan(improvement.costAfter, reading_.UnitsAtM(improvement.planAfter))});
    }

    // Passes first to last, not counting last, a line each; in a very long
    // solve only the lines at either end, unless every line is asked for.
    std::vector<Step> PassLineSteps(std::size_t first, std::size_t last) const {
        // The range is half-open, and empty when first >= last.
        if (first >= last) return {};
        // Without detail a general title; one pass its own heading; otherwise 1-based numbers
        // first + 1 to last, so first 3 and last 7 title passes 4 to 7.
        const std::string title =
            !record_.detailed ? texts::kPassesHeading
            : last - first == 1
                ? Format(texts::kPassHeading, {std::to_string(first + 1)})
                : Format(texts::kPassRangeHeading, {std::to_string(first + 1), std::to_string(last)});
        std::vector<Step> step(1, Step{title, {}});
        auto& blocks = step.front().blocks;
        // Where no pass is shown in full, the rule is named once, above the lines.
        if (!record_.detailed) blocks.push_back(Paragraph(EnteringRuleText()));
        const std::size_t half = kPassLinesAtMost / 2;
        // Past kPassLinesAtMost lines, unless every line is asked for, the first and last half are
        // kept and the middle only counted.
        if (options_.detail == StepsDetail::All || last - first <= kPassLinesAtMost) {
            blocks.push_back(Paragraph(PassLines(first, last)));
            return step;
        }
        blocks.push_back(Paragraph(PassLines(first, first + half)));
        // The omitted passes in 1-based numbers run from first + half + 1 to last − half.
        blocks.push_back(Paragraph(Format(texts::kPassLinesLeftOut, {std::to_string(first + half + 1),
                                                                     std::to_string(last - half)})));
        blocks.push_back(Paragraph(PassLines(last - half, last)));
        return step;
    }

    // One line per pass: the entering cell, its estimate, theta, the leaving cell and the new
    // total with its M part.
    std::string PassLines(std::size_t first, std::size_t last) const {
        std::vector<std::string> lines;
        for (std::size_t pass = first; pass < last; ++pass) {
            const solver::ImprovementStep& improvement = record_.steps[pass];
            lines.push_back(Format(texts::kPassLine,
                                   {std::to_string(pass + 1), CellName(improvement.entering),
                                    EstimateText(improvement), Number(improvement.theta),
                                    CellName(improvement.leaving),
                                    TotalOfPlan(improvement.costAfter, reading_.UnitsAtM(improvement.planAfter))}));
        }
        return Join(lines, "\n");
    }

    // The heading and opening paragraph depend on feasibility; totals, uniqueness and another
    // optimum follow only for a feasible record.
    void AddOptimalPlan() {
        const bool infeasible = record_.conditions.infeasible;
        Step& step = NewStep(infeasible ? texts::kInfeasibleHeading : texts::kOptimalPlanHeading);
        step.blocks.push_back(Paragraph(infeasible ? InfeasibleText() : OptimalCriterion()));
        if (record_.detailed) {
            // withMinimums is true because the final plan's amounts include the minimums, which
            // AtCapacity then takes off.
            PlanGrid grid = GridOf(reading_, record_.finalPlan, true);
            ShowEstimates(reading_, record_.u, record_.v, record_.uM, record_.vM, grid);
            step.blocks.push_back(Heading(texts::kPotentialsHeading));
            step.blocks.push_back(Paragraph(PotentialsDerived(reading_, record_.finalPlan, grid)));
            step.blocks.push_back(Paragraph(PotentialsText(grid.u, grid.v)));
            step.blocks.push_back(Heading(texts::kEstimatesHeading));
            step.blocks.push_back(Paragraph(EstimatesText(reading_, grid)));
            step.blocks.push_back(Heading(texts::kOptimalPlanHeading));
            step.blocks.push_back(Table(std::move(grid)));
        } else {
            step.blocks.push_back(Heading(texts::kOptimalPlanHeading));
            step.blocks.push_back(Paragraph(ShipmentList()));
        }
        if (!record_.conditions.minimum.empty()) step.blocks.push_back(Paragraph(MinimumsAddedBack()));
        // An infeasible record stops here, before totals, uniqueness and other optima.
        if (infeasible) return;
        const bool maximise = record_.conditions.maximise;
        step.blocks.push_back(Heading(maximise ? texts::kProfitHeading : texts::kTotalHeading));
        step.blocks.push_back(Paragraph(CostWrittenOut(reading_, record_.finalPlan, record_.total)));
        if (maximise) step.blocks.push_back(Paragraph(Format(texts::kGreatestProfit, {reading_.Money(record_.total)})));
        if (std::string meaning = FictitiousMeaning(); !meaning.empty()) step.blocks.push_back(Paragraph(meaning));
        step.blocks.push_back(Paragraph(UniquenessText()));
        // A recorded other optimum comes first; without detail one may be found by OtherOptimumOf.
        if (!record_.otherOptimum.empty())
            AddOtherOptimum(step, record_.otherOptimum.front());
        else if (!record_.detailed)
            if (const std::optional<solver::OtherOptimum> other = solver::OtherOptimumOf(record_))
                AddOtherOptimum(step, *other);
    }

    const char* OptimalCriterion() const {
        const bool maximise = record_.conditions.maximise;
        if (reading_.AnyCapacity()) return maximise ? texts::kOptimalCriterionBoundedMax : texts::kOptimalCriterionBounded;
        return maximise ? texts::kOptimalCriterionMax : texts::kOptimalCriterion;
    }

    // Why no plan keeps to the conditions: the routes the optimum of the
    // M-problem still ships along beyond their bounds.
    std::string InfeasibleText() const {
        // Forbidden routes with shipments take priority over exceeded capacities; with neither, a
        // general note.
        std::vector<std::string> forbidden;
        std::vector<std::string> over;
        ForEachShipment([&](CellPosition cell, std::int64_t amount) {
            const std::size_t index = reading_.Index(cell);
            const std::int64_t capacity = reading_.Capacity(index);
            if (amount > 0 && reading_.Forbidden(index)) forbidden.push_back(CellName(cell));
            // The minimum is taken off before comparing, because the final plan's amounts include
            // it.
            if (capacity >= 0 && amount - reading_.Minimum(cell) > capacity) over.push_back(CellName(cell));
        });
        if (!forbidden.empty()) return Format(texts::kInfeasibleForbidden, {JoinAtMost(forbidden, ", ")});
        if (!over.empty()) return Format(texts::kInfeasibleBounds, {JoinAtMost(over, ", ")});
        return texts::kInfeasibleSomewhere;
    }

    // A final amount of 15 with minimum 5 reads "x_{1,1} = 10 + 5 = 15"; cells without a positive
    // minimum are left out.
    std::string MinimumsAddedBack() const {
        std::vector<std::string> parts;
        for (int row = 0; row < record_.rows; ++row)
            for (int col = 0; col < record_.cols; ++col)
                if (const std::int64_t minimum = reading_.Minimum({row, col}); minimum > 0)
                    parts.push_back("x_{" + Subscript({row, col}) + "} = " +
                                    Number(record_.finalPlan.amount[reading_.Index({row, col})] - minimum) + " + " +
                                    Number(minimum) + " = " +
                                    Number(record_.finalPlan.amount[reading_.Index({row, col})]));
        return Format(texts::kMinimumsAddedBack, {JoinAtMost(parts, "; ")});
    }

    // The shift along a zero estimate's cycle: the cycle on the optimal plan
    // and the other plan it gives.
    void AddOtherOptimum(Step& step, const solver::OtherOptimum& other) const {
        step.blocks.push_back(Heading(texts::kOtherOptimumHeading));
        // A negative sign on the cycle's first cell picks the from-capacity pattern; otherwise the
        // profit or cost wording.
        const char* pattern = other.cycle.front().sign < 0   ? texts::kOtherOptimumFromCapacity
                              : record_.conditions.maximise ? texts::kOtherOptimumProfit
                                                            : texts::kOtherOptimum;
        step.blocks.push_back(Paragraph(Format(pattern, {CellName(other.entering), Number(other.theta)})));
        PlanGrid marked = GridOf(reading_, record_.finalPlan, true);
        step.blocks.push_back(Paragraph(MarkCycle(other.cycle, other.entering, marked)));
        // Without detail only the cycle's path is written.
        if (!record_.detailed) return;
        // The cycle is marked in the optimal plan's table rather than drawn:
        // an account has one picture per pass, and a reader counts on that.
        step.blocks.push_back(Table(std::move(marked)));
        step.blocks.push_back(Paragraph(texts::kShift));
        step.blocks.push_back(Table(GridOf(reading_, other.plan, true)));
        // The other plan's total is written out with the record's total as its result.
        step.blocks.push_back(Paragraph(CostWrittenOut(reading_, other.plan, record_.total)));
        step.blocks.push_back(Paragraph(texts::kOtherOptimumCombination));
    }

    // "A1 → B2: 40" for every occupied cell, the zero shipments included.
    std::string ShipmentList() const {
        // Occupied zero shipments are listed too, since ForEachShipment visits every occupied or
        // non-zero cell.
        std::vector<std::string> lines;
        ForEachShipment([&](CellPosition cell, std::int64_t amount) {
            lines.push_back(Format(texts::kShipment, {SupplierName(cell.row), ConsumerName(cell.col), Number(amount)}));
        });
        return Join(lines, "\n");
    }

    template <class Visit>
    void ForEachShipment(Visit visit) const {
        // The flat index maps back by division: with 4 columns index 9 is row 2, column 1, printed
        // "(3, 2)".
        const solver::PlanTable& plan = record_.finalPlan;
        for (std::size_t index = 0; index < plan.amount.size(); ++index)
            if (plan.occupied[index] || plan.amount[index] != 0)
                visit(CellPosition{static_cast<int>(index / static_cast<std::size_t>(record_.cols)),
                                   static_cast<int>(index % static_cast<std::size_t>(record_.cols))},
                      plan.amount[index]);
    }

    // What the shipments to the added consumer or from the added supplier mean.
    std::string FictitiousMeaning() const {
        std::vector<std::string> lines;
        ForEachShipment([&](CellPosition cell, std::int64_t amount) {
            // Zero shipments on the added line are skipped.
            if (amount == 0) return;
            if (record_.balancing == solver::Balancing::AddedConsumer && cell.col == record_.cols - 1)
                lines.push_back(Format(texts::kUnshipped, {Number(amount), CellName(cell), SupplierName(cell.row)}));
            if (record_.balancing == solver::Balancing::AddedSupplier && cell.row == record_.rows - 1)
                lines.push_back(Format(texts::kUnmet, {Number(amount), CellName(cell), ConsumerName(cell.col)}));
        });
        return Join(lines, "\n");
    }

    // No zero estimates means a unique optimum; otherwise the cells are named with the one-cell or
    // many-cell pattern.
    std::string UniquenessText() const {
        const auto& cells = record_.zeroEstimates;
        if (cells.empty()) return record_.conditions.maximise ? texts::kUniqueMax : texts::kUnique;
        std::vector<std::string> names;
        for (const CellPosition& cell : cells) names.push_back(CellName(cell));
        return Format(cells.size() == 1 ? texts::kNotUniqueOne : texts::kNotUniqueMany, {Join(names, ", ")});
    }

    // record_ is a reference that has to outlive the builder, reading_ reads the same record, and
    // options_ is copied.
    const SolveRecord& record_;
    Reading reading_;
    ReportOptions options_;
    std::vector<Step> steps_;
};

}  // namespace

// Each call uses a fresh builder, so steps_ starts empty.
std::vector<Step> BuildSteps(const solver::SolveRecord& record, const ReportOptions& options) {
    return StepsBuilder(record, options).Build();
}

// A cycle picture counts as a table too.
bool HasTables(const std::vector<Step>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const Step& step) {
        return std::any_of(step.blocks.begin(), step.blocks.end(), [](const Block& block) {
            return block.kind == Block::Kind::Table || block.kind == Block::Kind::CyclePicture;
        });
    });
}

std::size_t EstimatedLines(const Step& step) {
    // Every step counts at least 3 lines, which keeps the divisor in PassesShownFirst above zero.
    std::size_t lines = 3;  // the step's heading
    for (const Block& block : step.blocks) lines += EstimatedLines(block);
    return lines;
}

// Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on
// a literal plus a temporary string.
std::string SupplierName(int row) { return texts::SupplierName(row); }
std::string ConsumerName(int col) { return texts::ConsumerName(col); }
// Counted from 1: {1, 2} gives "(2, 3)".
std::string CellName(solver::CellPosition cell) {
    return std::string("(").append(std::to_string(cell.row + 1)).append(", ").append(std::to_string(cell.col + 1)).append(")");
}

// Widened so every integer goes through the one Int128 formatter.
std::string Number(std::int64_t value) { return Number(static_cast<problem::Int128>(value)); }

// IntToStr writes an ASCII hyphen, and its first character is replaced by the true minus: −5 reads
// "−5".
std::string Number(problem::Int128 value) {
    const std::string digits = problem::IntToStr(value);
    return value < 0 ? kMinus + digits.substr(1) : digits;
}

// No decimals goes straight to the whole-number form; otherwise DecimalText, with the same swap of
// the minus.
std::string Number(problem::Int128 value, int decimals) {
    if (decimals == 0) return Number(value);
    const std::string digits = problem::DecimalText(value, decimals);
    return value < 0 ? kMinus + digits.substr(1) : digits;
}

// m = 0 gives the plain number; m = 1 with 0 gives "M"; m = −1 with 3 gives "−M + 3"; m = 2 with
// −5 gives "2M − 5".
std::string NumberWithM(std::int64_t m, problem::Int128 number, int decimals) {
    if (m == 0) return Number(number, decimals);
    std::string text = m == 1 ? "M" : m == -1 ? std::string(kMinus) + "M" : Number(m) + "M";
    if (number == 0) return text;
    return text + (number > 0 ? " + " : std::string(" ") + kMinus + " ") + Number(number < 0 ? -number : number, decimals);
}

// A cell at its capacity gets kAtCapacityMark after its amount.
std::string AmountText(const TableCell& cell) {
    return cell.atCapacity ? Number(cell.amount) + texts::kAtCapacityMark : Number(cell.amount);
}

}  // namespace report
