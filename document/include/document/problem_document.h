// One problem as a user works on it, without any window: the table as
// entered, the methods chosen for it, its last solution with the account of
// how it was reached, the file it came from and whether it has changes that
// were not saved. Each operation answers with a Status; a refused one changes
// nothing. The windows only show the document and hand it what the user did.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/entered_table.h"
#include "solver/solution.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"
#include "problem/problem_file.h"

namespace document {

// Done, or refused with the reason in Russian, as the user is told it.
class Status {
public:
    static Status Ok() { return Status({}); }
    static Status Refused(std::string reason) { return Status(std::move(reason)); }
    bool ok() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

private:
    explicit Status(std::string reason) : reason_(std::move(reason)) {}
    std::string reason_;
};

class ProblemDocument {
public:
    // A blank table of that size, from no file.
    void New(int rows, int cols);
    // Which problems a window takes: the classic windows know plain ones only.
    enum class Takes { AnyProblem, PlainOnly };
    // Reads a problem in any form the command-line solver reads; the file
    // becomes the document's.
    Status Open(const std::string& path, const problem::ProblemLimits& limits, Takes takes = Takes::AnyProblem);
    // The command-line format, or the table for a spreadsheet when the name
    // ends in .csv. The file becomes the document's.
    Status SaveProblem(const std::string& path);
    // The last solution: the JSON of the command-line solver when the name
    // ends in .json, else the table for a spreadsheet.
    Status SaveSolution(const std::string& path) const;
    // Solves the table with the methods chosen; refused while a cell is empty.
    Status Solve();

    const EnteredTable& Table() const {
        MakePendingTable();
        return table_;
    }
    // Every change of the table goes through these; a solution shown is then
    // one of the table as it was.
    void SetTable(EnteredTable table);
    // A problem as entered, every cell a number: the same as SetTable with
    // its table, which is made only when next read or changed (at 1000 x 1000
    // its 8 MB were a fifth of the solution window's solve, and the window
    // reads the table again only for a question or a save).
    void SetTable(problem::Problem entered);
    void Set(const Place& place, EnteredTable::Value value);
    // Several cells at once, one change of the table (a pasted block, cells
    // cleared together).
    struct CellValue {
        Place place;
        EnteredTable::Value value;
    };
    void SetCells(const std::vector<CellValue>& cells);
    // The problem's conditions (EnteredTable::SetConditions).
    void SetConditions(problem::Conditions conditions);
    // The conditions changed by an edit, or back (undone).
    void ChangeConditions(const ConditionsChange& change, bool redo);
    // The table in place of the one it gives back: a replaced table kept by
    // its undo step alone, without a second copy.
    EnteredTable ExchangeTable(EnteredTable table);
    // Every tariff to more decimals (EnteredTable::Rescale), or back.
    bool Rescale(int decimals);
    void ScaleBack(int decimals);
    // Lines inserted empty or removed with their supplies or demands.
    void InsertRows(int at, int count);
    void RemoveRows(int at, int count);
    void InsertCols(int at, int count);
    void RemoveCols(int at, int count);
    // Takes the problem of another window; it is no file's.
    void Adopt(const problem::Problem& problem);
    // Takes a table of another window as entered, empty cells and all.
    void Adopt(const EnteredTable& table);

    const solver::SolveOptions& Methods() const { return methods_; }
    void SetMethods(const solver::SolveOptions& methods) { methods_ = methods; }

    bool HasSolution() const { return solution_.has_value(); }
    // The solution is of the table and the methods as they are now.
    bool SolutionIsCurrent() const;
    const solver::Solution& Solution() const { return *solution_; }
    const solver::SolveRecord& Record() const { return record_; }
    const solver::SolveOptions& SolvedWith() const { return solvedWith_; }
    // Whether the solution may have another optimal plan: some cell outside
    // the tree has the estimate 0.
    bool MayHaveOtherOptimum() const { return solution_ && !record_.zeroEstimates.empty(); }
    // Another optimal plan of the solution, when its optimum is not the only
    // one (a cell outside the tree has the estimate 0 and its cycle can move
    // the plan); null otherwise. OtherPlan is the solution with that plan.
    // Looked for when first asked: on a large table the search is a pass
    // over every estimate, too dear to make after every solve.
    const solver::OtherOptimum* OtherOptimum() const;
    const solver::Solution* OtherPlan() const;
    // Whether the other optimum of the solution was looked for yet.
    bool OtherOptimumLookedFor() const { return otherSearched_; }
    // A solution reached elsewhere (the solution window's own solve action)
    // for the table as it is now, with the methods it was solved by.
    void TakeSolution(solver::Solution solution, solver::SolveRecord record, const solver::SolveOptions& methods);
    // Back to the conditions: the solution is dropped.
    void DropSolution();

    // Empty for a problem from no file.
    const std::string& Path() const { return path_; }
    // Typed data not in the file they came from (or typed into a new table)
    // would be lost without a question.
    bool HasUnsavedChanges() const;

private:
    void TableChanged();
    // The table of a problem handed to SetTable, made now if not yet.
    void MakePendingTable() const;

    mutable EnteredTable table_;
    mutable std::optional<problem::Problem> pendingTable_;  // table_ is to be made of it
    std::optional<EnteredTable> saved_;  // the table as in its file
    std::uint64_t revision_ = 0;         // counts the changes of the table
    solver::SolveOptions methods_;
    std::optional<solver::Solution> solution_;
    solver::SolveRecord record_;
    void SearchOtherOptimum() const;

    // Filled by SearchOtherOptimum on the first question after a solve.
    mutable bool otherSearched_ = false;
    mutable std::optional<solver::OtherOptimum> other_;
    mutable std::optional<solver::Solution> otherPlan_;
    solver::SolveOptions solvedWith_;
    std::uint64_t solvedRevision_ = 0;
    std::string path_;
};

// The line balancing will add to the table as entered, with the cells
// changed as given: none while a supply or a demand is empty, or while the
// supplies and the demands agree.
solver::Balancing EnteredBalancing(const EnteredTable& table,
                                   const std::vector<ProblemDocument::CellValue>& changed = {});
// How far the supplies and the demands entered differ (empty ones as 0).
std::int64_t EnteredImbalance(const EnteredTable& table);

// Where a cell is empty, in the words of the table: "не заполнен тариф A2 → B3".
std::string EmptyCellReason(const Place& place);

}  // namespace document
