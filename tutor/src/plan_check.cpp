// A plan as the student wrote it: its shape, its amounts, its sums, the
// problem's conditions and its occupied cells.
#include "texts/format.h"
#include "texts/russian.h"
#include "texts/names.h"
#include "texts/tutor.h"
#include "tree.h"
#include "tutor/words.h"

namespace tutor {

namespace {

using texts::Format;

// The added line is the fictitious consumer column, the last column of the task's shape. AddedRow
// below is the same test for a fictitious supplier row.
bool AddedColumn(const Task& task) { return task.balancing == solver::Balancing::AddedConsumer; }
bool AddedRow(const Task& task) { return task.balancing == solver::Balancing::AddedSupplier; }

// Why the table has the wrong shape: a line added where none is needed or
// on the wrong side is named as such.
std::string ShapeMistake(const Task& task, const StudentPlan& student) {
    // The entered sizes leave out any added line, while task.rows and task.cols include it.
    // CheckPlan accepts the entered shape of an open problem as a plan with that line missing.
    const int rows = task.enteredRows;
    const int cols = task.enteredCols;
    // The student added a column the task does not add. For a closed problem the message names
    // that column as unneeded. For an open one the needed line is a supplier row, so the message
    // gives the imbalance and the row that belongs at index rows. The branch below mirrors this
    // for an extra row.
    if (student.rows == rows && student.cols == cols + 1 && !AddedColumn(task))
        return task.balancing == solver::Balancing::Balanced
                   ? Format(texts::kCheckClosedNeedsNoLine, {std::string(texts::kFictitiousConsumer) + " " + texts::ConsumerName(cols)})
                   : Format(texts::kCheckNeedsSupplier, {words::Amount(task.imbalance), texts::SupplierName(rows)});
    if (student.rows == rows + 1 && student.cols == cols && !AddedRow(task))
        return task.balancing == solver::Balancing::Balanced
                   ? Format(texts::kCheckClosedNeedsNoLine, {std::string(texts::kFictitiousSupplier) + " " + texts::SupplierName(rows)})
                   : Format(texts::kCheckNeedsConsumer, {words::Amount(task.imbalance), texts::ConsumerName(cols)});
    // The student's sizes come first, then the entered table's, for both messages below.
    const std::string size[] = {std::to_string(student.rows), std::to_string(student.cols), std::to_string(rows),
                                std::to_string(cols)};
    if (task.balancing == solver::Balancing::Balanced)
        return Format(texts::kCheckWrongShape, {size[0], size[1], size[2], size[3]});
    // For an open problem the message also names the line that should be added and the full size
    // it gives.
    const std::string added = AddedColumn(task) ? Format(texts::kCheckWithConsumer, {texts::ConsumerName(cols)})
                                                : Format(texts::kCheckWithSupplier, {texts::SupplierName(rows)});
    return Format(texts::kCheckWrongShapeOpen, {size[0], size[1], size[2], size[3], added, std::to_string(task.rows),
                                                std::to_string(task.cols)});
}

// Walks the student's own grid and gives at most one mistake per cell, with a non-whole entry
// before a negative one. CheckPlan stops on any of these before the laying out, so every later
// step sees whole, non-negative amounts.
void AmountMistakes(const StudentPlan& student, Verdict& verdict) {
    for (int row = 0; row < student.rows; ++row)
        for (int col = 0; col < student.cols; ++col) {
            const PlanEntry& entry = student.At(row, col);
            const Place place{row, col};
            if (!entry.notWhole.empty())
                verdict.mistakes.push_back({place, Format(texts::kCheckNotWhole, {words::Route({row, col}), entry.notWhole})});
            else if (entry.amount < 0)
                verdict.mistakes.push_back(
                    {place, Format(texts::kCheckNegative, {words::Route({row, col}), words::Amount(entry.amount)})});
        }
}

// The student's cells on the balanced table; a missing added line takes what
// each supplier has left (or each consumer still needs). A line that ships
// more than it has is named.
Plan LaidOut(const Task& task, const StudentPlan& student, Verdict& verdict) {
    // The plan always has the task's full shape. Cells the student did not cover start at 0 and
    // outside the tree.
    const GridShape shape = task.Shape();
    Plan plan{shape, std::vector<std::int64_t>(shape.Cells(), 0), std::vector<std::uint8_t>(shape.Cells(), 0)};
    std::vector<std::uint8_t> written(shape.Cells(), 0);
    std::vector<std::uint8_t> kept(shape.Cells(), 0);
    // The student's grid is never larger than the task's here, because CheckPlan passes only the
    // full shape or the entered one. So every student cell has an index in the full shape.
    for (int row = 0; row < student.rows; ++row)
        for (int col = 0; col < student.cols; ++col) {
            const PlanEntry& entry = student.At(row, col);
            plan.amount[shape.Index(row, col)] = entry.amount;
            written[shape.Index(row, col)] = entry.written ? 1 : 0;
            // A cell counts as kept at a bound only if the student also wrote it.
            kept[shape.Index(row, col)] = entry.written && entry.keptInTree ? 1 : 0;
        }
    // The shapes were already checked, so this holds only for an entered-shape plan of an open
    // problem.
    const bool lineMissing = student.rows != task.rows || student.cols != task.cols;
    // Each row's leftover goes to the fictitious column. With supply 50 and 30 shipped, that cell
    // gets 20. With 60 shipped, the row is named as over its supply and the cell gets 0. That row
    // then sums to more than its supply, and SumMistakes leaves rows alone in this case.
    if (lineMissing && AddedColumn(task)) {
        for (int row = 0; row < task.rows; ++row) {
            std::int64_t shipped = 0;
            for (int col = 0; col < student.cols; ++col) shipped += plan.Amount({row, col});
            const std::int64_t left = task.supply[static_cast<std::size_t>(row)] - shipped;
            if (left < 0)
                verdict.mistakes.push_back({{row, -1}, Format(texts::kCheckRowOverSupply,
                                                              {texts::SupplierName(row), words::Amount(shipped),
                                                               words::Amount(task.supply[static_cast<std::size_t>(row)])})});
            plan.amount[shape.Index(row, student.cols)] = std::max<std::int64_t>(left, 0);
        }
    }
    // The same for a missing supplier row, filled from what each column still needs. An overfilled
    // column is named with the column-sum message.
    if (lineMissing && AddedRow(task)) {
        for (int col = 0; col < task.cols; ++col) {
            std::int64_t received = 0;
            for (int row = 0; row < student.rows; ++row) received += plan.Amount({row, col});
            const std::int64_t left = task.demand[static_cast<std::size_t>(col)] - received;
            if (left < 0)
                verdict.mistakes.push_back({{-1, col}, Format(texts::kCheckColumnSum,
                                                              {texts::ConsumerName(col), words::Amount(received),
                                                               words::Amount(task.demand[static_cast<std::size_t>(col)])})});
            plan.amount[shape.Index(student.rows, col)] = std::max<std::int64_t>(left, 0);
        }
    }
    // The tree: every route strictly between its bounds, a written zero (a
    // degenerate plan's) where a route may take something, and a route at a
    // bound the student keeps there.
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const std::size_t at = shape.Index(cell);
            // A written zero joins the tree only where the route could carry goods: no minimum, a
            // nonzero capacity, and not forbidden.
            const bool zeroMarked = written[at] && plan.amount[at] == 0 && task.Minimum(cell) == 0 &&
                                    task.Capacity(cell) != 0 && !task.Forbidden(cell);
            const bool keptAtBound = kept[at] && !task.Forbidden(cell);
            // Cells that LaidOut filled in are never marked written, so they join the tree only
            // when their amount lies between bounds.
            plan.inTree[at] = BetweenBounds(task, cell, plan.amount[at]) || zeroMarked || keptAtBound ? 1 : 0;
        }
    return plan;
}

// Sums run over the whole laid-out plan, including a fictitious line that LaidOut filled in. A
// place of (row, −1) names a whole row, and (−1, col) a whole column.
void SumMistakes(const Task& task, const Plan& plan, bool lineMissing, Verdict& verdict) {
    std::vector<std::int64_t> rowSum(static_cast<std::size_t>(task.rows), 0);
    std::vector<std::int64_t> colSum(static_cast<std::size_t>(task.cols), 0);
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            rowSum[static_cast<std::size_t>(row)] += plan.Amount({row, col});
            colSum[static_cast<std::size_t>(col)] += plan.Amount({row, col});
        }
    // The balancing first: it is the first thing a student does.
    if (!lineMissing && AddedColumn(task) && colSum.back() != task.imbalance)
        verdict.mistakes.push_back({{-1, task.cols - 1},
                                    Format(texts::kCheckFictitiousConsumer, {texts::ConsumerName(task.cols - 1),
                                                                             words::Amount(task.imbalance),
                                                                             words::Amount(colSum.back())})});
    // A fictitious line the student wrote must carry exactly the imbalance. A missing one is
    // skipped, since LaidOut derived it from these same sums.
    if (!lineMissing && AddedRow(task) && rowSum.back() != task.imbalance)
        verdict.mistakes.push_back({{task.rows - 1, -1},
                                    Format(texts::kCheckFictitiousSupplier, {texts::SupplierName(task.rows - 1),
                                                                             words::Amount(task.imbalance),
                                                                             words::Amount(rowSum.back())})});
    // Supply and demand cover only the real lines. The fictitious line was checked against the
    // imbalance above.
    const int realRows = AddedRow(task) ? task.rows - 1 : task.rows;
    const int realCols = AddedColumn(task) ? task.cols - 1 : task.cols;
    // Row sums are skipped when LaidOut filled a missing column. Each row then matches its supply
    // unless it shipped too much, which LaidOut has already named.
    for (int row = 0; row < realRows; ++row)
        if (rowSum[static_cast<std::size_t>(row)] != task.supply[static_cast<std::size_t>(row)] && !(lineMissing && AddedColumn(task)))
            verdict.mistakes.push_back({{row, -1}, Format(texts::kCheckRowSum, {texts::SupplierName(row),
                                                                                words::Amount(rowSum[static_cast<std::size_t>(row)]),
                                                                                words::Amount(task.supply[static_cast<std::size_t>(row)])})});
    // Likewise, column sums are skipped when LaidOut filled a missing supplier row.
    for (int col = 0; col < realCols; ++col)
        if (colSum[static_cast<std::size_t>(col)] != task.demand[static_cast<std::size_t>(col)] && !(lineMissing && AddedRow(task)))
            verdict.mistakes.push_back({{-1, col}, Format(texts::kCheckColumnSum, {texts::ConsumerName(col),
                                                                                   words::Amount(colSum[static_cast<std::size_t>(col)]),
                                                                                   words::Amount(task.demand[static_cast<std::size_t>(col)])})});
}

// Problems without route bounds skip this check. Otherwise each cell gets at most one mistake:
// forbidden use first, then below its minimum, then above a capacity, where a negative capacity
// means none.
void ConditionMistakes(const Task& task, const Plan& plan, Verdict& verdict) {
    if (task.Unbounded()) return;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const std::int64_t amount = plan.Amount(cell);
            const std::int64_t capacity = task.Capacity(cell);
            if (task.Forbidden(cell) && amount > 0)
                verdict.mistakes.push_back({{row, col}, Format(texts::kCheckForbiddenUsed, {words::Route(cell), words::Amount(amount)})});
            else if (amount < task.Minimum(cell))
                verdict.mistakes.push_back({{row, col}, Format(texts::kCheckBelowMinimum, {words::Route(cell),
                                                                                          words::Amount(task.Minimum(cell)),
                                                                                          words::Amount(amount)})});
            else if (capacity >= 0 && amount > capacity)
                verdict.mistakes.push_back({{row, col}, Format(texts::kCheckAboveCapacity, {words::Route(cell),
                                                                                           words::Amount(capacity),
                                                                                           words::Amount(amount)})});
        }
}

// m + n − 1 occupied cells and no cycle among them. With bounds on routes
// a route at its bound stays outside the tree, and a degenerate plan may
// hold fewer cells than that.
void BasisMistakes(const Task& task, const Plan& plan, Verdict& verdict) {
    // For example, a 3 × 4 table needs 3 + 4 − 1 = 6 tree cells, and 7 is reported as too many.
    int occupied = 0;
    for (const std::uint8_t flag : plan.inTree) occupied += flag;
    const int basis = task.rows + task.cols - 1;
    if (occupied > basis)
        verdict.mistakes.push_back({{}, Format(texts::kCheckTooManyCells, {std::to_string(occupied), std::to_string(basis)})});
    // A cell closing a cycle is named before any shortage. Too few cells counts as a mistake only
    // without route bounds, where no route can sit at a bound.
    if (const std::optional<Cell> closing = CellClosingCycle(plan))
        verdict.mistakes.push_back({{closing->row, closing->col}, Format(texts::kCheckCellClosesCycle, {words::Route(*closing)})});
    else if (occupied < basis && task.Unbounded())
        verdict.mistakes.push_back({{}, Format(texts::kCheckTooFewCells, {std::to_string(occupied), std::to_string(basis),
                                                                          std::to_string(basis - occupied)})});
}

}  // namespace

// Each stage runs only if the earlier ones left the verdict clean. The exception is sums and
// conditions, which run together after the laying out, so LaidOut's over-shipping mistakes can
// stand beside them. On an early return result.plan keeps empty amounts, and CheckCycle tests for
// exactly that.
PlanCheck CheckPlan(const Task& task, const StudentPlan& student) {
    PlanCheck result;
    Verdict& verdict = result.verdict;
    // For a balanced task nothing is missing, so only the full shape passes.
    const bool whole = student.rows == task.rows && student.cols == task.cols;
    const bool lineMissing = task.balancing != solver::Balancing::Balanced && student.rows == task.enteredRows &&
                             student.cols == task.enteredCols;
    if (!whole && !lineMissing) {
        verdict.mistakes.push_back({{}, ShapeMistake(task, student)});
        return result;
    }
    AmountMistakes(student, verdict);
    // Negative or fractional amounts stop the check before any sum is formed.
    if (!verdict.ok()) return result;
    result.plan = LaidOut(task, student, verdict);
    SumMistakes(task, result.plan, lineMissing, verdict);
    ConditionMistakes(task, result.plan, verdict);
    // The result is a plan when sums and conditions hold. Only then is the tree counted and
    // isBasic set.
    result.isPlan = verdict.ok();
    if (!result.isPlan) return result;
    BasisMistakes(task, result.plan, verdict);
    result.isBasic = verdict.ok();
    return result;
}

}  // namespace tutor
