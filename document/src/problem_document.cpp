/*
 * Keeps the transport table being entered, the copy last saved, a counter of edits and the last
 * solution, and ties them together. An entered problem can be held pending and is turned into the
 * table only when the next call needs the table. Every edit first converts a pending problem, then
 * raises the revision through TableChanged. A solution counts as current only while that revision
 * and the chosen methods match those it was solved with. Saves go through files::WriteFile, and
 * Solve refuses before the solver runs when a cell is empty or a line is cut off.
 */
#include "document/problem_document.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>

#include "files/safe_write.h"
#include "solver/other_optimum.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "texts/document.h"
#include "texts/format.h"
#include "texts/names.h"
#include "texts/window_menus.h"
#include "problem/problem_file.h"

namespace document {

namespace {

// Only the text's characters are lowered, so ending must be given in lower case: "plan.CSV"
// matches ".csv", but ".CSV" would match nothing.
bool EndsWith(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    for (std::size_t k = 0; k < ending.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + k])) != ending[k]) return false;
    return true;
}

// The choices a user makes; the switches for checking the method are no choice.
bool SameMethods(const solver::SolveOptions& a, const solver::SolveOptions& b) {
    return a.entering == b.entering && a.firstPlan == b.firstPlan;
}

Status StatusOf(const files::WriteStatus& written) {
    return written.ok() ? Status::Ok() : Status::Refused(written.reason());
}

std::string RouteName(const solver::CellPosition& cell) {
    return texts::SupplierName(cell.row) + " → " + texts::ConsumerName(cell.col);
}

// A line every route of which is forbidden, while it has more to ship (or
// to receive) than the line balancing adds can take: the plain cause, in
// place of what the M-method makes of it.
std::optional<std::string> CutOffLine(const problem::Problem& problem) {
    const problem::Conditions& conditions = problem.conditions;
    if (conditions.forbidden.empty()) return std::nullopt;
    const std::int64_t supply = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
    const std::int64_t demand = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0});
    // These are what the added consumer or supplier takes up: supply 100 and demand 70 give
    // toStorage 30 and fromShortage 0.
    const std::int64_t toStorage = std::max<std::int64_t>(0, supply - demand);
    const std::int64_t fromShortage = std::max<std::int64_t>(0, demand - supply);
    const auto cols = static_cast<std::size_t>(problem.cols);
    const auto forbidden = [&](int row, int col) {
        // Conditions are indexed row-major: with 4 columns, row 2, column 1 is index 9.
        return conditions.Forbidden(static_cast<std::size_t>(row) * cols + static_cast<std::size_t>(col));
    };
    // Consumers first: a consumer no route reaches is the textbook's example.
    for (int col = 0; col < problem.cols; ++col) {
        bool all = true;
        for (int row = 0; row < problem.rows && all; ++row) all = forbidden(row, col);
        // A fully forbidden consumer needing 40 while fromShortage is 30 is refused, because the
        // added supplier cannot cover it. With a need of 30 it passes on to the solver.
        if (all && problem.demand[static_cast<std::size_t>(col)] > fromShortage)
            return texts::Format(texts::kNoPlanConsumerCutOff, {texts::ConsumerName(col)});
    }
    for (int row = 0; row < problem.rows; ++row) {
        bool all = true;
        for (int col = 0; col < problem.cols && all; ++col) all = forbidden(row, col);
        if (all && problem.supply[static_cast<std::size_t>(row)] > toStorage)
            return texts::Format(texts::kNoPlanSupplierCutOff, {texts::SupplierName(row)});
    }
    return std::nullopt;
}

// A refused solve in the words of the table: routes named A1 → B2.
std::string RefusalText(const solver::SolveOutcome& outcome) {
    if (outcome.overRoutes.empty()) return outcome.reason;
    std::string routes;
    // Routes are joined with ", ", for example "A1 → B2, A3 → B1".
    for (const solver::CellPosition& cell : outcome.overRoutes) routes += (routes.empty() ? "" : ", ") + RouteName(cell);
    const bool one = outcome.overRoutes.size() == 1;
    // The wording depends on whether the routes were forbidden or over capacity, and on whether
    // there is one route or several.
    const char* pattern = outcome.overForbidden ? (one ? texts::kNoPlanForbiddenRoute : texts::kNoPlanForbiddenRoutes)
                                                : (one ? texts::kNoPlanCapacityRoute : texts::kNoPlanCapacityRoutes);
    return texts::Format(pattern, {routes});
}

}  // namespace

// Edits not yet applied override the table's supplies and demands. An empty value means nothing
// can be judged, so it reports Balanced. Supplies 50 + 30 against demand 60 give 80 > 60, so
// AddedConsumer.
solver::Balancing EnteredBalancing(const EnteredTable& table, const std::vector<ProblemDocument::CellValue>& changed) {
    std::vector<EnteredTable::Value> supplies(static_cast<std::size_t>(table.Rows()));
    std::vector<EnteredTable::Value> demands(static_cast<std::size_t>(table.Cols()));
    for (int row = 0; row < table.Rows(); ++row) supplies[static_cast<std::size_t>(row)] = table.At({Part::Supplies, row, 0});
    for (int col = 0; col < table.Cols(); ++col) demands[static_cast<std::size_t>(col)] = table.At({Part::Demands, 0, col});
    for (const auto& cell : changed) {
        if (cell.place.part == Part::Supplies) supplies[static_cast<std::size_t>(cell.place.row)] = cell.value;
        if (cell.place.part == Part::Demands) demands[static_cast<std::size_t>(cell.place.col)] = cell.value;
    }
    std::int64_t supply = 0;
    std::int64_t demand = 0;
    for (const auto& value : supplies) {
        if (!value) return solver::Balancing::Balanced;
        supply += *value;
    }
    for (const auto& value : demands) {
        if (!value) return solver::Balancing::Balanced;
        demand += *value;
    }
    if (supply == demand) return solver::Balancing::Balanced;
    return supply > demand ? solver::Balancing::AddedConsumer : solver::Balancing::AddedSupplier;
}

std::int64_t EnteredImbalance(const EnteredTable& table) {
    std::int64_t difference = 0;
    // Empty cells count as zero. Supplies 50 and 30 against demand 100 give |80 − 100| = 20.
    for (int row = 0; row < table.Rows(); ++row) difference += table.At({Part::Supplies, row, 0}).value_or(0);
    for (int col = 0; col < table.Cols(); ++col) difference -= table.At({Part::Demands, 0, col}).value_or(0);
    return difference < 0 ? -difference : difference;
}

std::string EmptyCellReason(const Place& place) {
    switch (place.part) {
        case Part::Costs:
            return texts::Format(texts::kEmptyCost, {texts::SupplierName(place.row), texts::ConsumerName(place.col)});
        case Part::Supplies: return texts::Format(texts::kEmptySupply, {texts::SupplierName(place.row)});
        case Part::Demands: return texts::Format(texts::kEmptyDemand, {texts::ConsumerName(place.col)});
        case Part::Storage:
        // These parts yield the empty string.
        case Part::Shortage: break;  // never empty
    }
    return {};
}

void ProblemDocument::New(int rows, int cols) {
    DropSolution();
    pendingTable_.reset();
    table_ = EnteredTable(rows, cols);
    // Without a saved copy, HasUnsavedChanges reports a change only once the new table is no
    // longer blank.
    saved_.reset();
    path_.clear();
    TableChanged();
}

Status ProblemDocument::Open(const std::string& path, const problem::ProblemLimits& limits, Takes takes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Refused(texts::kFileUnreadable);
    problem::Problem problem;
    const problem::ReadStatus read = problem::ReadProblem(in, problem, limits);
    if (!read.ok()) return Status::Refused(read.ToString());
    // Every refusal comes before any state is touched, so a refused open leaves the document as it
    // was.
    if (takes == Takes::PlainOnly && !problem.conditions.Plain()) return Status::Refused(texts::kConditionsNotHere);
    DropSolution();
    pendingTable_.reset();
    table_ = EnteredTable::Of(problem);
    // The opened table is its own saved copy, so it starts with no unsaved changes.
    saved_ = table_;
    path_ = path;
    TableChanged();
    return Status::Ok();
}

Status ProblemDocument::SaveProblem(const std::string& path) {
    // A pending problem must become the table before ToProblem reads it.
    MakePendingTable();
    const std::optional<problem::Problem> problem = table_.ToProblem();
    // ToProblem gives nothing when a cell is empty; the reason names the first empty cell the
    // table reports.
    if (!problem) return Status::Refused(EmptyCellReason(*table_.FirstEmpty()));
    // A ".csv" name gets the table form; any other name gets the problem format.
    const bool table = EndsWith(path, ".csv");
    const Status written = StatusOf(files::WriteFile(path, [&](std::ostream& out) {
        if (table)
            problem::WriteProblemTable(*problem, out);
        else
            problem::WriteProblem(*problem, out);
    }));
    // On a failed write, saved_ and path_ keep their old values, so the document still counts as
    // unsaved.
    if (!written.ok()) return written;
    saved_ = table_;
    path_ = path;
    return Status::Ok();
}

Status ProblemDocument::SaveSolution(const std::string& path) const {
    if (!solution_) return Status::Refused(texts::kNothingSolved);
    // A ".json" name writes JSON; anything else writes CSV. Saving a solution leaves saved_
    // untouched.
    const bool json = EndsWith(path, ".json");
    return StatusOf(files::WriteFile(path, [&](std::ostream& out) {
        if (json)
            solver::WriteSolutionJson(*solution_, out);
        else
            solver::WriteSolutionCsv(*solution_, out);
    }));
}

Status ProblemDocument::Solve() {
    MakePendingTable();
    std::optional<problem::Problem> problem = table_.ToProblem();
    if (!problem) return Status::Refused(texts::Format(texts::kNotSolvedBecause, {EmptyCellReason(*table_.FirstEmpty())}));
    // A cut-off line is reported in its own words before the solver would report an M-method
    // result.
    if (std::optional<std::string> cutOff = CutOffLine(*problem)) return Status::Refused(*cutOff);
    solver::SolveRecord record;
    // The problem is the solver's to keep: its costs are not copied again.
    solver::SolveOutcome outcome = solver::Solve(std::move(*problem), methods_, &record);
    if (outcome.status != solver::SolveStatus::Solved) return Status::Refused(RefusalText(outcome));
    // TakeSolution stamps the solution with the current revision and methods_, which makes it
    // current.
    TakeSolution(std::move(outcome.solution), std::move(record), methods_);
    return Status::Ok();
}

void ProblemDocument::SetTable(EnteredTable table) {
    pendingTable_.reset();
    table_ = std::move(table);
    TableChanged();
}

void ProblemDocument::SetTable(problem::Problem entered) {
    // The conversion is deferred: the revision rises now, but table_ is rebuilt only by the next
    // MakePendingTable.
    pendingTable_ = std::move(entered);
    TableChanged();
}

void ProblemDocument::MakePendingTable() const {
    if (!pendingTable_) return;
    // This is a const method that rewrites table_ and pendingTable_, so both are mutable members.
    table_ = EnteredTable::Of(*pendingTable_);
    pendingTable_.reset();
}

void ProblemDocument::Set(const Place& place, EnteredTable::Value value) {
    MakePendingTable();
    // Setting the value a cell already has keeps the revision, so the solution stays current.
    if (table_.At(place) == value) return;
    table_.Set(place, value);
    TableChanged();
}

void ProblemDocument::SetCells(const std::vector<CellValue>& cells) {
    MakePendingTable();
    bool changed = false;
    for (const CellValue& cell : cells) {
        if (table_.At(cell.place) == cell.value) continue;
        table_.Set(cell.place, cell.value);
        changed = true;
    }
    // Several changed cells raise the revision once.
    if (changed) TableChanged();
}

void ProblemDocument::SetConditions(problem::Conditions conditions) {
    MakePendingTable();
    if (table_.Conditions() == conditions) return;
    table_.SetConditions(std::move(conditions));
    TableChanged();
}

void ProblemDocument::ChangeConditions(const ConditionsChange& change, bool redo) {
    MakePendingTable();
    // The revision rises even if the change leaves the conditions as they were.
    table_.Change(change, redo);
    TableChanged();
}

EnteredTable ProblemDocument::ExchangeTable(EnteredTable table) {
    MakePendingTable();
    // The old table is returned, so a caller can later exchange it back.
    std::swap(table_, table);
    TableChanged();
    return table;
}

bool ProblemDocument::Rescale(int decimals) {
    MakePendingTable();
    // A refused rescale leaves the revision, and with it the solution's currency, untouched.
    if (!table_.Rescale(decimals)) return false;
    TableChanged();
    return true;
}

void ProblemDocument::ScaleBack(int decimals) {
    MakePendingTable();
    table_.ScaleBack(decimals);
    TableChanged();
}

void ProblemDocument::InsertRows(int at, int count) {
    MakePendingTable();
    table_.InsertRows(at, count);
    TableChanged();
}

void ProblemDocument::RemoveRows(int at, int count) {
    MakePendingTable();
    table_.RemoveRows(at, count);
    TableChanged();
}

void ProblemDocument::InsertCols(int at, int count) {
    MakePendingTable();
    table_.InsertCols(at, count);
    TableChanged();
}

void ProblemDocument::RemoveCols(int at, int count) {
    MakePendingTable();
    table_.RemoveCols(at, count);
    TableChanged();
}

void ProblemDocument::Adopt(const problem::Problem& problem) { Adopt(EnteredTable::Of(problem)); }

void ProblemDocument::Adopt(const EnteredTable& table) {
    DropSolution();
    pendingTable_.reset();
    // Like New, an adopted table has no saved copy and no path.
    table_ = table;
    saved_.reset();
    path_.clear();
    TableChanged();
}

bool ProblemDocument::SolutionIsCurrent() const {
    // An edit since the solve, or another entering or first-plan method, makes the solution stale
    // even though it is kept.
    return solution_ && solvedRevision_ == revision_ && SameMethods(solvedWith_, methods_);
}

void ProblemDocument::TakeSolution(solver::Solution solution, solver::SolveRecord record,
                                   const solver::SolveOptions& methods) {
    methods_ = methods;
    solution_ = std::move(solution);
    record_ = std::move(record);
    // The alternative optimum belongs to the old solution; clearing the searched flag makes the
    // next query search for this one.
    other_.reset();
    otherPlan_.reset();
    otherSearched_ = false;
    solvedWith_ = methods;
    solvedRevision_ = revision_;
}

const solver::OtherOptimum* ProblemDocument::OtherOptimum() const {
    SearchOtherOptimum();
    return other_ ? &*other_ : nullptr;
}

const solver::Solution* ProblemDocument::OtherPlan() const {
    SearchOtherOptimum();
    return otherPlan_ ? &*otherPlan_ : nullptr;
}

// A small table's solve has looked already, in its record; a large one's is
// looked for now, in the record's final plan.
void ProblemDocument::SearchOtherOptimum() const {
    // The search runs at most once per solution: otherSearched_ is set even when nothing is found.
    if (otherSearched_ || !solution_) return;
    otherSearched_ = true;
    // The record's first stored optimum is used when there is one; otherwise OtherOptimumOf
    // searches the record itself.
    other_ = record_.otherOptimum.empty() ? solver::OtherOptimumOf(record_)
                                          : std::optional<solver::OtherOptimum>(record_.otherOptimum.front());
    // otherPlan_ stays empty whenever no other optimum exists.
    if (other_) otherPlan_ = solver::WithOtherPlan(*solution_, *other_);
}

void ProblemDocument::DropSolution() {
    solution_.reset();
    record_ = {};
    other_.reset();
    otherSearched_ = false;
    otherPlan_.reset();
}

bool ProblemDocument::HasUnsavedChanges() const {
    MakePendingTable();
    // Without a saved copy, any non-blank table counts as unsaved.
    return saved_ ? table_ != *saved_ : !table_.IsBlank();
}

// The revision only grows, so an older solvedRevision_ can never match it again.
void ProblemDocument::TableChanged() { ++revision_; }

}  // namespace document
