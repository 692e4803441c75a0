#include "report/steps.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "problem/number_text.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/report_detail.h"
#include "texts/russian.h"

namespace report {

namespace {

using solver::CellPosition;
using solver::SolveRecord;

const char* const kMinus = "\u2212";
const char* const kTimes = " \u00b7 ";
const char* const kArrow = " \u2192 ";

using texts::Format;

std::string Subscript(CellPosition cell) {
    return std::to_string(cell.row + 1) + "," + std::to_string(cell.col + 1);
}

// A term of a sum: a negative one in brackets.
std::string Term(std::int64_t value) {
    return value < 0 ? std::string("(").append(Number(value)).append(")") : Number(value);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) text += separator;
        text += parts[k];
    }
    return text;
}

Block Heading(std::string text) { return {Block::Kind::Heading, std::move(text), {}}; }
Block Paragraph(std::string text) { return {Block::Kind::Paragraph, std::move(text), {}}; }
Block Table(PlanGrid grid) { return {Block::Kind::Table, {}, std::move(grid)}; }

std::int64_t Estimate(const SolveRecord& record, const std::vector<std::int64_t>& u,
                      const std::vector<std::int64_t>& v, CellPosition cell) {
    return u[static_cast<std::size_t>(cell.row)] + v[static_cast<std::size_t>(cell.col)] -
           record.Cost(cell.row, cell.col);
}

// The tariffs, supplies and demands, with no plan yet.
PlanGrid EmptyGrid(const SolveRecord& record) {
    PlanGrid grid;
    grid.rows = record.rows;
    grid.cols = record.cols;
    grid.realRows = record.balancing == solver::Balancing::AddedSupplier ? record.rows - 1 : record.rows;
    grid.realCols = record.balancing == solver::Balancing::AddedConsumer ? record.cols - 1 : record.cols;
    grid.cells.resize(record.cost.size());
    for (std::size_t cell = 0; cell < record.cost.size(); ++cell) grid.cells[cell].tariff = record.cost[cell];
    grid.supply = record.supply;
    grid.demand = record.demand;
    grid.supply.resize(static_cast<std::size_t>(record.rows));
    grid.demand.resize(static_cast<std::size_t>(record.cols));
    return grid;
}

PlanGrid GridOf(const SolveRecord& record, const solver::PlanTable& plan) {
    PlanGrid grid = EmptyGrid(record);
    for (std::size_t cell = 0; cell < grid.cells.size() && cell < plan.amount.size(); ++cell) {
        grid.cells[cell].occupied = plan.occupied[cell] != 0;
        grid.cells[cell].amount = plan.amount[cell];
    }
    return grid;
}

// The potentials beside the plan and the estimate in every free cell.
void ShowEstimates(const SolveRecord& record, const std::vector<std::int64_t>& u,
                   const std::vector<std::int64_t>& v, PlanGrid& grid) {
    grid.u = u;
    grid.v = v;
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col)
            if (!grid.At(row, col).occupied) grid.At(row, col).estimate = Estimate(record, u, v, {row, col});
}

std::string PotentialsText(const std::vector<std::int64_t>& u, const std::vector<std::int64_t>& v) {
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < u.size(); ++k) rows.push_back("u_{" + std::to_string(k + 1) + "} = " + Number(u[k]));
    std::vector<std::string> cols;
    for (std::size_t k = 0; k < v.size(); ++k) cols.push_back("v_{" + std::to_string(k + 1) + "} = " + Number(v[k]));
    return Join(rows, ", ") + "; " + Join(cols, ", ") + ".";
}

// "Δ_{1,3} = 0 + 7 − 8 = −1" for every free cell.
std::string EstimatesText(const SolveRecord& record, const PlanGrid& grid) {
    std::vector<std::string> parts;
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            const TableCell& cell = grid.At(row, col);
            if (!cell.estimate) continue;
            parts.push_back("Δ_{" + Subscript({row, col}) + "} = " + Term(grid.u[static_cast<std::size_t>(row)]) +
                            " + " + Term(grid.v[static_cast<std::size_t>(col)]) + " " + kMinus + " " +
                            Term(record.Cost(row, col)) + " = " + Number(*cell.estimate));
        }
    return Join(parts, "; ") + ".";
}

// "5 · 6 + 20 · 0 + ... = 115": every shipment times its tariff.
std::string CostWrittenOut(const SolveRecord& record, const solver::PlanTable& plan, problem::Int128 total) {
    std::vector<std::string> products;
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell)
        if (plan.occupied[cell] && plan.amount[cell] != 0)
            products.push_back(Term(plan.amount[cell]) + kTimes + Term(record.cost[cell]));
    if (products.empty()) products.push_back("0");
    return "F = " + Join(products, " + ") + " = " + Number(total) + ".";
}

// Printed lengths, roughly, in lines of body text: enough to keep an
// account within its page budget.
constexpr std::size_t kCharactersInLine = 120;
constexpr std::size_t kLinesInTableRow = 2;
constexpr double kPictureLineHeight = 20;  // logical pixels of a picture
constexpr double kPictureWidth = 680;      // pictures wider are drawn smaller

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::size_t ParagraphLines(std::string_view text) {
    std::size_t lines = 1;  // the space after it
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += 1 + Characters(text.substr(start, end - start)) / kCharactersInLine;
        start = end + 1;
    }
    return lines;
}

std::size_t TableLines(const PlanGrid& grid) {
    const std::size_t rows = static_cast<std::size_t>(grid.rows) + 2 + (grid.u.empty() ? 0 : 1);
    return rows * kLinesInTableRow + 1 + (grid.realRows < grid.rows || grid.realCols < grid.cols ? 2 : 0);
}

std::size_t PictureLines(const PlanGrid& grid) {
    const double width = 53.0 + 64.0 * grid.cols;
    const double height = 37.0 + 48.0 * grid.rows;
    return static_cast<std::size_t>(height * std::min(1.0, kPictureWidth / width) / kPictureLineHeight) + 2;
}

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

class StepsBuilder {
public:
    StepsBuilder(const SolveRecord& record, const ReportOptions& options) : record_(record), options_(options) {}

    std::vector<Step> Build() {
        AddProblem();
        AddFirstPlan();
        if (!record_.zeros.empty() && record_.detailed) AddZeroShipments();
        AddOptimalPlan();  // first, so that its length is known when the passes are chosen
        std::vector<Step> passes = record_.detailed ? PassSteps() : PassLineSteps(0, record_.steps.size());
        steps_.insert(steps_.end() - 1, std::make_move_iterator(passes.begin()), std::make_move_iterator(passes.end()));
        return std::move(steps_);
    }

private:
    Step& NewStep(std::string title) { return steps_.emplace_back(Step{std::move(title), {}}); }

    void AddProblem() {
        Step& step = NewStep(texts::kProblemHeading);
        step.blocks.push_back(Paragraph(Format(texts::kProblemSize,
                                               {std::to_string(record_.enteredRows), std::to_string(record_.enteredCols),
                                                Number(record_.totalSupply), Number(record_.totalDemand)})));
        switch (record_.balancing) {
            case solver::Balancing::Balanced:
                step.blocks.push_back(Paragraph(texts::kClosedProblem));
                break;
            case solver::Balancing::AddedConsumer:
                step.blocks.push_back(Paragraph(
                    Format(texts::kAddedConsumer, {Number(record_.imbalance), ConsumerName(record_.cols - 1)})));
                break;
            case solver::Balancing::AddedSupplier:
                step.blocks.push_back(Paragraph(
                    Format(texts::kAddedSupplier, {Number(record_.imbalance), SupplierName(record_.rows - 1)})));
                break;
        }
        if (!record_.detailed) {
            step.blocks.push_back(Paragraph(texts::kLargeProblem));
            return;
        }
        step.blocks.push_back(Table(EmptyGrid(record_)));
    }

    void AddFirstPlan() {
        Step& step = NewStep(texts::kFirstPlanHeading);
        const bool byVogel = record_.firstPlanMethod == solver::FirstPlanMethod::Vogel;
        if (record_.detailed) {
            step.blocks.push_back(Paragraph(FirstPlanRule()));
            step.blocks.push_back(Paragraph(byVogel ? VogelTakes() : FirstPlanTakes()));
            step.blocks.push_back(Table(FirstPlanGrid()));
            step.blocks.push_back(Paragraph(Format(texts::kFirstPlanCost, {Number(record_.firstPlanCost)})));
        } else {
            step.blocks.push_back(Paragraph(Format(texts::kFirstPlanSummaryBy,
                                                   {FirstPlanMethodName(), std::to_string(record_.firstPlan.size()),
                                                    Number(record_.firstPlanCost)})));
        }
        const solver::FirstPlanCosts& costs = record_.firstPlanCosts;
        step.blocks.push_back(Paragraph(Format(texts::kFirstPlanCostsCompared, {Number(costs.northWest),
                                                                                Number(costs.minimumElement),
                                                                                Number(costs.vogel)})));
        step.blocks.push_back(Paragraph(Format(
            texts::kOccupiedCount, {std::to_string(record_.occupiedInFirstPlan), std::to_string(record_.basisSize)})));
        if (record_.zeros.empty())
            step.blocks.push_back(Paragraph(texts::kNotDegenerate));
        else if (!record_.detailed)
            step.blocks.push_back(Paragraph(DegenerateText()));
    }

    // "1) клетка (2, 2), тариф 2: x_{2,2} = min(20, 10) = 10." for each cell in the order taken.
    std::string FirstPlanTakes() const {
        std::vector<std::int64_t> supplyLeft = record_.supply;
        std::vector<std::int64_t> demandLeft = record_.demand;
        std::vector<std::string> lines;
        for (const solver::FirstPlanStep& take : record_.firstPlan) {
            auto& supply = supplyLeft[static_cast<std::size_t>(take.cell.row)];
            auto& demand = demandLeft[static_cast<std::size_t>(take.cell.col)];
            lines.push_back(Format(texts::kFirstPlanTake,
                                   {std::to_string(lines.size() + 1), CellName(take.cell),
                                    Number(std::int64_t{record_.Cost(take.cell.row, take.cell.col)}),
                                    Subscript(take.cell), Number(supply), Number(demand), Number(take.amount)}));
            supply -= take.amount;
            demand -= take.amount;
        }
        return Join(lines, "\n");
    }

    const char* FirstPlanRule() const {
        switch (record_.firstPlanMethod) {
            case solver::FirstPlanMethod::NorthWestCorner: return texts::kNorthWestRule;
            case solver::FirstPlanMethod::Vogel: return texts::kVogelRule;
            case solver::FirstPlanMethod::MinimumElement: break;
        }
        return texts::kMinimumElementRule;
    }

    const char* FirstPlanMethodName() const {
        switch (record_.firstPlanMethod) {
            case solver::FirstPlanMethod::NorthWestCorner: return texts::kNorthWestName;
            case solver::FirstPlanMethod::Vogel: return texts::kVogelName;
            case solver::FirstPlanMethod::MinimumElement: break;
        }
        return texts::kMinimumElementName;
    }

    static std::string LineName(const solver::LinePenalty& line) {
        return line.isRow ? SupplierName(line.line) : ConsumerName(line.line);
    }

    // For each step of Vogel's approximation: the penalty of every open row
    // and column, the line of the largest, and the cell it ships through.
    std::string VogelTakes() const {
        std::vector<std::int64_t> supplyLeft = record_.supply;
        std::vector<std::int64_t> demandLeft = record_.demand;
        std::vector<std::string> lines;
        for (const solver::VogelChoice& choice : record_.vogelChoices) {
            std::vector<std::string> rows;
            std::vector<std::string> cols;
            for (const solver::LinePenalty& line : choice.penalties)
                (line.isRow ? rows : cols).push_back(LineName(line) + " = " + Number(line.penalty));
            const solver::FirstPlanStep& take = choice.take;
            auto& supply = supplyLeft[static_cast<std::size_t>(take.cell.row)];
            auto& demand = demandLeft[static_cast<std::size_t>(take.cell.col)];
            const std::string shipped =
                "min(" + Number(supply) + ", " + Number(demand) + ") = " + Number(take.amount);
            lines.push_back(Format(
                texts::kVogelTake,
                {std::to_string(lines.size() + 1), Join(rows, ", "), Join(cols, ", "), Number(choice.chosen.penalty),
                 Format(choice.chosen.isRow ? texts::kRowGenitive : texts::kColumnGenitive, {LineName(choice.chosen)}),
                 CellName(take.cell), Number(std::int64_t{record_.Cost(take.cell.row, take.cell.col)}),
                 Subscript(take.cell), shipped}));
            supply -= take.amount;
            demand -= take.amount;
        }
        return Join(lines, "\n");
    }

    PlanGrid FirstPlanGrid() const {
        PlanGrid grid = EmptyGrid(record_);
        for (const solver::FirstPlanStep& take : record_.firstPlan) {
            TableCell& cell = grid.At(take.cell.row, take.cell.col);
            cell.occupied = true;
            cell.amount = take.amount;
        }
        return grid;
    }

    std::string DegenerateText() const {
        return Format(texts::kDegenerate, {std::to_string(record_.basisSize - record_.occupiedInFirstPlan)});
    }

    void AddZeroShipments() {
        Step& step = NewStep(texts::kDegenerateHeading);
        step.blocks.push_back(Paragraph(DegenerateText()));
        std::vector<std::string> reasons;
        for (const solver::ZeroShipment& zero : record_.zeros) {
            const char* pattern = zero.lineIsRow ? (zero.inChosenLine ? texts::kZeroInRow : texts::kZeroOutsideRow)
                                                 : (zero.inChosenLine ? texts::kZeroInColumn : texts::kZeroOutsideColumn);
            reasons.push_back(Format(pattern, {CellName(zero.cell), zero.lineIsRow ? SupplierName(zero.line)
                                                                                   : ConsumerName(zero.line)}));
        }
        step.blocks.push_back(Paragraph(Join(reasons, "\n")));
        step.blocks.push_back(Paragraph(texts::kStartingPlan));
        step.blocks.push_back(Table(GridOf(record_, record_.startingPlan)));
    }

    std::size_t Index(CellPosition cell) const {
        return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(record_.cols) +
               static_cast<std::size_t>(cell.col);
    }

    const solver::PlanTable& PlanBefore(std::size_t pass) const {
        return pass == 0 ? record_.startingPlan : record_.steps[pass - 1].planAfter;
    }

    // Every pass in full, or, when that would make the account too long to
    // read, the first passes that fit and the last one in full and a line for
    // each of the others; the account says so at its head.
    std::vector<Step> PassSteps() {
        const std::size_t passes = record_.steps.size();
        std::vector<Step> shown;
        if (passes == 0) return shown;
        shown.push_back(PassStep(0));
        const std::size_t first = PassesShownFirst(EstimatedLines(shown.front()));
        for (std::size_t pass = 1; pass < first; ++pass) shown.push_back(PassStep(pass));
        if (first == passes) return shown;
        std::vector<Step> lines = PassLineSteps(first, passes - 1);
        std::move(lines.begin(), lines.end(), std::back_inserter(shown));
        shown.push_back(PassStep(passes - 1));
        // Before the problem's table, where a reader starts.
        auto& head = steps_.front().blocks;
        const auto table = std::find_if(head.begin(), head.end(),
                                        [](const Block& block) { return block.kind == Block::Kind::Table; });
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
        const std::size_t passes = record_.steps.size();
        if (options_.detail == StepsDetail::All || passes <= 2) return passes;
        std::size_t fixed = 0;
        for (const Step& step : steps_) fixed += EstimatedLines(step);
        const std::size_t budget = kPageBudget * kLinesPerPage;
        if (fixed + passes * passLines <= budget) return passes;
        // n full passes, the last in full, a line for each of the others.
        const std::size_t lineOfPass = 1;
        const std::size_t rest = fixed + passLines + (passes - 1) * lineOfPass;
        const std::size_t fit = budget > rest ? (budget - rest) / (passLines - lineOfPass) : 0;
        return std::clamp<std::size_t>(fit, 1, passes - 2);
    }

    Step PassStep(std::size_t pass) const {
        const solver::ImprovementStep& improvement = record_.steps[pass];
        Step step{Format(texts::kPassHeading, {std::to_string(pass + 1)}), {}};
        PlanGrid estimates = GridOf(record_, PlanBefore(pass));
        ShowEstimates(record_, improvement.u, improvement.v, estimates);
        estimates.At(improvement.entering.row, improvement.entering.col).entering = true;

        step.blocks.push_back(Heading(texts::kPotentialsHeading));
        step.blocks.push_back(Paragraph(texts::kPotentialsRule));
        step.blocks.push_back(Paragraph(PotentialsText(improvement.u, improvement.v)));
        step.blocks.push_back(Heading(texts::kEstimatesHeading));
        step.blocks.push_back(Paragraph(texts::kEstimatesRule));
        step.blocks.push_back(Paragraph(EstimatesText(record_, estimates)));
        step.blocks.push_back(Table(estimates));
        step.blocks.push_back(Paragraph(EnteringRuleText()));
        step.blocks.push_back(Paragraph(Format(texts::kNotOptimal, {CellName(improvement.entering),
                                                                    Subscript(improvement.entering),
                                                                    Number(improvement.estimate)})));
        AddCycle(step, improvement, GridOf(record_, PlanBefore(pass)));
        AddShift(step, improvement, PlanBefore(pass));
        return step;
    }

    const char* EnteringRuleText() const {
        switch (record_.rule) {
            case solver::EnteringRule::LargestEstimate: return texts::kLargestEstimateRule;
            case solver::EnteringRule::BlockSearch: return texts::kBlockSearchRule;
            case solver::EnteringRule::Automatic:
            case solver::EnteringRule::AutomaticLargest:  // resolved before the record is made
            case solver::EnteringRule::TextOrder: break;
        }
        return texts::kTextOrderRule;
    }

    void AddCycle(Step& step, const solver::ImprovementStep& improvement, PlanGrid picture) const {
        step.blocks.push_back(Heading(texts::kCycleHeading));
        step.blocks.push_back(Paragraph(Format(texts::kCycleRule, {CellName(improvement.entering)})));
        std::vector<std::string> around;
        for (const solver::SignedCell& cell : improvement.cycle) {
            around.push_back(CellName(cell.cell) + (cell.sign > 0 ? "+" : kMinus));
            picture.At(cell.cell.row, cell.cell.col).sign = cell.sign;
            picture.cycle.push_back(cell.cell);
        }
        around.push_back(CellName(improvement.entering));
        step.blocks.push_back(Paragraph(Join(around, kArrow)));
        picture.At(improvement.entering.row, improvement.entering.col).entering = true;
        step.blocks.push_back(
            {Block::Kind::CyclePicture, Format(texts::kCyclePicture, {CellName(improvement.entering)}), picture});
    }

    void AddShift(Step& step, const solver::ImprovementStep& improvement, const solver::PlanTable& before) const {
        step.blocks.push_back(Heading(texts::kThetaHeading));
        std::vector<std::string> losing;
        for (const solver::SignedCell& cell : improvement.cycle)
            if (cell.sign < 0) losing.push_back(Number(before.amount[Index(cell.cell)]));
        step.blocks.push_back(Paragraph(Format(
            texts::kTheta, {Join(losing, ", "), Number(improvement.theta), CellName(improvement.leaving)})));
        if (improvement.theta == 0)
            step.blocks.push_back(Paragraph(
                Format(texts::kThetaZero, {CellName(improvement.entering), CellName(improvement.leaving)})));
        else
            step.blocks.push_back(Paragraph(texts::kShift));
        step.blocks.push_back(Heading(texts::kNewPlanHeading));
        step.blocks.push_back(Table(GridOf(record_, improvement.planAfter)));
        step.blocks.push_back(Paragraph(Format(texts::kNewCost, {Number(improvement.costBefore),
                                                                 Number(improvement.theta),
                                                                 Term(improvement.estimate),
                                                                 Number(improvement.costAfter)})));
        if (improvement.costChecked) step.blocks.push_back(Paragraph(texts::kCostChecked));
    }

    // Passes first to last, not counting last, a line each; in a very long
    // solve only the lines at either end, unless every line is asked for.
    std::vector<Step> PassLineSteps(std::size_t first, std::size_t last) const {
        if (first >= last) return {};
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
        if (options_.detail == StepsDetail::All || last - first <= kPassLinesAtMost) {
            blocks.push_back(Paragraph(PassLines(first, last)));
            return step;
        }
        blocks.push_back(Paragraph(PassLines(first, first + half)));
        blocks.push_back(Paragraph(Format(texts::kPassLinesLeftOut, {std::to_string(first + half + 1),
                                                                     std::to_string(last - half)})));
        blocks.push_back(Paragraph(PassLines(last - half, last)));
        return step;
    }

    std::string PassLines(std::size_t first, std::size_t last) const {
        std::vector<std::string> lines;
        for (std::size_t pass = first; pass < last; ++pass) {
            const solver::ImprovementStep& improvement = record_.steps[pass];
            lines.push_back(Format(texts::kPassLine,
                                   {std::to_string(pass + 1), CellName(improvement.entering),
                                    Number(improvement.estimate), Number(improvement.theta),
                                    CellName(improvement.leaving), Number(improvement.costAfter)}));
        }
        return Join(lines, "\n");
    }

    void AddOptimalPlan() {
        Step& step = NewStep(texts::kOptimalPlanHeading);
        step.blocks.push_back(Paragraph(texts::kOptimalCriterion));
        if (record_.detailed) {
            PlanGrid grid = GridOf(record_, record_.finalPlan);
            ShowEstimates(record_, record_.u, record_.v, grid);
            step.blocks.push_back(Heading(texts::kPotentialsHeading));
            step.blocks.push_back(Paragraph(PotentialsText(record_.u, record_.v)));
            step.blocks.push_back(Heading(texts::kEstimatesHeading));
            step.blocks.push_back(Paragraph(EstimatesText(record_, grid)));
            step.blocks.push_back(Heading(texts::kOptimalPlanHeading));
            step.blocks.push_back(Table(std::move(grid)));
        } else {
            step.blocks.push_back(Heading(texts::kOptimalPlanHeading));
            step.blocks.push_back(Paragraph(ShipmentList()));
        }
        step.blocks.push_back(Heading(texts::kTotalHeading));
        step.blocks.push_back(Paragraph(CostWrittenOut(record_, record_.finalPlan, record_.total)));
        if (std::string meaning = FictitiousMeaning(); !meaning.empty()) step.blocks.push_back(Paragraph(meaning));
        step.blocks.push_back(Paragraph(UniquenessText()));
    }

    // "A1 → B2: 40" for every occupied cell, the zero shipments included.
    std::string ShipmentList() const {
        std::vector<std::string> lines;
        ForEachShipment([&](CellPosition cell, std::int64_t amount) {
            lines.push_back(Format(texts::kShipment, {SupplierName(cell.row), ConsumerName(cell.col), Number(amount)}));
        });
        return Join(lines, "\n");
    }

    template <class Visit>
    void ForEachShipment(Visit visit) const {
        const solver::PlanTable& plan = record_.finalPlan;
        for (std::size_t index = 0; index < plan.amount.size(); ++index)
            if (plan.occupied[index])
                visit(CellPosition{static_cast<int>(index / static_cast<std::size_t>(record_.cols)),
                                   static_cast<int>(index % static_cast<std::size_t>(record_.cols))},
                      plan.amount[index]);
    }

    // What the shipments to the added consumer or from the added supplier mean.
    std::string FictitiousMeaning() const {
        std::vector<std::string> lines;
        ForEachShipment([&](CellPosition cell, std::int64_t amount) {
            if (amount == 0) return;
            if (record_.balancing == solver::Balancing::AddedConsumer && cell.col == record_.cols - 1)
                lines.push_back(Format(texts::kUnshipped, {Number(amount), CellName(cell), SupplierName(cell.row)}));
            if (record_.balancing == solver::Balancing::AddedSupplier && cell.row == record_.rows - 1)
                lines.push_back(Format(texts::kUnmet, {Number(amount), CellName(cell), ConsumerName(cell.col)}));
        });
        return Join(lines, "\n");
    }

    std::string UniquenessText() const {
        const auto& cells = record_.zeroEstimates;
        if (cells.empty()) return texts::kUnique;
        std::vector<std::string> names;
        for (const CellPosition& cell : cells) names.push_back(CellName(cell));
        return Format(cells.size() == 1 ? texts::kNotUniqueOne : texts::kNotUniqueMany, {Join(names, ", ")});
    }

    const SolveRecord& record_;
    ReportOptions options_;
    std::vector<Step> steps_;
};

}  // namespace

std::vector<Step> BuildSteps(const solver::SolveRecord& record, const ReportOptions& options) {
    return StepsBuilder(record, options).Build();
}

bool HasTables(const std::vector<Step>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const Step& step) {
        return std::any_of(step.blocks.begin(), step.blocks.end(), [](const Block& block) {
            return block.kind == Block::Kind::Table || block.kind == Block::Kind::CyclePicture;
        });
    });
}

std::size_t EstimatedLines(const Step& step) {
    std::size_t lines = 3;  // the step's heading
    for (const Block& block : step.blocks) lines += EstimatedLines(block);
    return lines;
}

// Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on
// a literal plus a temporary string.
std::string SupplierName(int row) { return texts::SupplierName(row); }
std::string ConsumerName(int col) { return texts::ConsumerName(col); }
std::string CellName(solver::CellPosition cell) {
    return std::string("(").append(std::to_string(cell.row + 1)).append(", ").append(std::to_string(cell.col + 1)).append(")");
}

std::string Number(std::int64_t value) { return Number(static_cast<problem::Int128>(value)); }

std::string Number(problem::Int128 value) {
    const std::string digits = problem::IntToStr(value);
    return value < 0 ? kMinus + digits.substr(1) : digits;
}

}  // namespace report
