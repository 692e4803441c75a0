/*
 * Keeps the tables a student writes and turns them into checked steps, hints and written answers
 * for solving by potentials. A StudentTable holds amounts, estimates and cycle signs as flat
 * row-major vectors beside its u and v, and StudentPlanOf reads it into the plan the tutor's
 * checks take. CheckWork walks the tables in order through first plan, potentials, estimates,
 * cycle and next table, recording each step and stopping at the first mistake or the first step
 * not yet written. Its WorkCheck drives both HintFor, which says more at each higher level, and
 * WriteNextStep, which writes that step into the work; all three take the same task.
 */
#include "workbook/student_work.h"

#include <algorithm>

#include "problem/number_text.h"
#include "texts/check_panel.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/tutor.h"
#include "tutor/next_step.h"
#include "tutor/words.h"

namespace workbook {

namespace {

using texts::Format;
using tutor::Cell;

// Row-major flat index, as in the model: with 4 columns, row 2 column 1 is 9.
std::size_t At(int cols, int row, int col) { return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col); }

using tutor::words::Route;
using tutor::words::Subscript;

// True once at least one potential is written; an empty vector gives false.
bool AnyWritten(const tutor::Potentials& values) {
    return std::any_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

// The total is the plan's cost, or its profit when the task maximises, written with the task's
// decimal places.
std::string TotalText(const tutor::Task& task, const tutor::Plan& plan) {
    return Format(texts::kSolvedRight, {task.maximise ? texts::kProfitName : texts::kCostName,
                                        problem::DecimalText(tutor::PlanTotal(task, plan), task.decimals)});
}

// Rows are split by " / " and cells by spaces, a middle dot off the basis: a 2 by 3 plan with 5
// and 3 at the first row's ends and 4 and 2 in the second row's last two cells gives "5 · 3 / · 4
// 2".
std::string PlanRows(const tutor::Plan& plan) {
    std::string text;
    for (int row = 0; row < plan.shape.rows; ++row) {
        if (row > 0) text += " / ";
        for (int col = 0; col < plan.shape.cols; ++col) {
            if (col > 0) text += ' ';
            text += plan.InTree({row, col}) ? std::to_string(plan.Amount({row, col})) : "\u00b7";
        }
    }
    return text;
}

// Each cell as its route name with (+) or (−), in the cycle's own order, joined by commas.
std::string CycleText(const std::vector<tutor::MarkedCell>& cycle) {
    std::string text;
    for (const tutor::MarkedCell& mark : cycle) {
        if (!text.empty()) text += ", ";
        text += Route(mark.cell) + (mark.sign > 0 ? " (+)" : " (\u2212)");
    }
    return text;
}

// The first free cell marked «+»: the student starts the cycle there.
std::optional<Cell> MarkedEntering(const tutor::Plan& plan, const std::vector<tutor::MarkedCell>& marks) {
    for (const tutor::MarkedCell& mark : marks)
        if (mark.sign > 0 && !plan.InTree(mark.cell)) return mark.cell;
    return std::nullopt;
}

// Turns each flat index back into row and column, keeping the order of table.marked: with 4
// columns, index 9 is row 2, column 1.
std::vector<tutor::MarkedCell> MarksOf(const StudentTable& table, int cols) {
    std::vector<tutor::MarkedCell> marks;
    for (const std::size_t cell : table.marked)
        marks.push_back({{static_cast<int>(cell / static_cast<std::size_t>(cols)), static_cast<int>(cell % static_cast<std::size_t>(cols))},
                         table.mark[cell]});
    return marks;
}

}  // namespace

StudentTable::StudentTable(int rows, int cols)
    : amount(static_cast<std::size_t>(rows * cols)),
      u(static_cast<std::size_t>(rows)),
      v(static_cast<std::size_t>(cols)),
      estimate(static_cast<std::size_t>(rows * cols)),
      mark(static_cast<std::size_t>(rows * cols), 0) {}

// Erasing first keeps each cell at most once in marked; a new sign moves the cell to the end and 0
// leaves it out, so marked lists only signed cells, in the order last signed.
void StudentTable::SetMark(std::size_t cell, int sign) {
    std::erase(marked, cell);
    mark[cell] = sign;
    if (sign != 0) marked.push_back(cell);
}

bool StudentTable::AnyAmount() const {
    return std::any_of(amount.begin(), amount.end(), [](const tutor::PlanEntry& entry) { return entry.written; });
}

// Empty only with nothing at all written: no amount, potential, estimate, sign, theta or claim.
bool StudentTable::Empty() const {
    return !AnyAmount() && !AnyWritten(u) && !AnyWritten(v) &&
           std::none_of(estimate.begin(), estimate.end(), [](const auto& value) { return value.has_value(); }) &&
           std::all_of(mark.begin(), mark.end(), [](int sign) { return sign == 0; }) && !theta &&
           claim == tutor::OptimalityClaim::None;
}

bool StudentWork::Empty() const {
    // With no tables the work is empty as well.
    return std::all_of(tables.begin(), tables.end(), [](const StudentTable& table) { return table.Empty(); });
}

// Everything that fits the new shape keeps its row and column, theta and claim included; returns
// false if anything written had to be cut off, though the work is reshaped either way, so growing
// never returns false.
bool StudentWork::Reshape(int newRows, int newCols) {
    if (newRows == rows && newCols == cols) return true;
    bool kept = true;
    for (StudentTable& table : tables) {
        StudentTable reshaped(newRows, newCols);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const std::size_t from = At(cols, row, col);
                // A cell counts as written with an amount, an estimate or a sign.
                const bool written = table.amount[from].written || table.estimate[from] || table.mark[from] != 0;
                if (row >= newRows || col >= newCols) {
                    kept &= !written;
                    continue;
                }
                const std::size_t to = At(newCols, row, col);
                reshaped.amount[to] = table.amount[from];
                reshaped.estimate[to] = table.estimate[from];
                // Signs are put back in row-major order, so the order of marking, which picks the
                // entering cell, is not kept across a reshape.
                reshaped.SetMark(to, table.mark[from]);
            }
        for (int row = 0; row < rows; ++row)
            if (row < newRows) reshaped.u[static_cast<std::size_t>(row)] = table.u[static_cast<std::size_t>(row)];
            else kept &= !table.u[static_cast<std::size_t>(row)];
        for (int col = 0; col < cols; ++col)
            if (col < newCols) reshaped.v[static_cast<std::size_t>(col)] = table.v[static_cast<std::size_t>(col)];
            else kept &= !table.v[static_cast<std::size_t>(col)];
        reshaped.theta = table.theta;
        reshaped.claim = table.claim;
        table = std::move(reshaped);
    }
    // rows and cols must match every table's vectors on entry, since the loops above read them
    // with the old stride.
    rows = newRows;
    cols = newCols;
    return kept;
}

// Reads the table with stride task.cols, so the table must have the task's shape.
tutor::StudentPlan StudentPlanOf(const tutor::Task& task, const StudentTable& table) {
    const bool addedRow = task.balancing == solver::Balancing::AddedSupplier;
    const bool addedCol = task.balancing == solver::Balancing::AddedConsumer;
    bool lineWritten = false;
    // Only one of addedRow and addedCol can hold, as both come from one balancing value; any
    // amount written in the added line counts.
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col)
            if ((addedRow && row == task.rows - 1) || (addedCol && col == task.cols - 1))
                lineWritten |= table.amount[At(task.cols, row, col)].written;
    // Left empty, the added line is the program's to add.
    const int rows = addedRow && !lineWritten ? task.rows - 1 : task.rows;
    // For a 3 by 4 task balanced by an added consumer whose column is blank, the plan has 3 by 3
    // cells.
    const int cols = addedCol && !lineWritten ? task.cols - 1 : task.cols;
    tutor::StudentPlan plan{rows, cols, {}};
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) plan.cells.push_back(table.amount[At(task.cols, row, col)]);
    return plan;
}

// Overwrites every amount: a basis cell gets its amount and is written even when it is 0, any
// other cell is cleared; potentials, estimates and signs are left alone. The plan's cells must
// index the table the same way.
void WritePlan(const tutor::Plan& plan, StudentTable& table) {
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell) {
        const bool occupied = plan.inTree[cell] != 0;
        table.amount[cell] = {occupied ? plan.amount[cell] : 0, occupied, {}, false};
    }
}

// A first plan in a later table is named as a plan step; in the first it names the chosen method
// when one is known. Done gives the solved text.
std::string StageName(Stage stage, int table, const std::optional<solver::FirstPlanMethod>& method) {
    switch (stage) {
        case Stage::FirstPlan:
            if (table > 0) return texts::kStepPlan;
            return method ? Format(texts::kStepFirstPlanByMethod, {solver::FirstPlanWords(*method)}) : texts::kStepFirstPlan;
        case Stage::Potentials: return texts::kStepPotentials;
        case Stage::Estimates: return texts::kStepEstimates;
        case Stage::Cycle: return texts::kStepCycle;
        case Stage::NextTable: return texts::kStepNextPlan;
        case Stage::Done: break;
    }
    return texts::kStepRight;
}

WorkCheck CheckWork(const tutor::Task& task, const StudentWork& work) {
    WorkCheck result;
    // Records the step and moves table and next to it; a failed verdict also keeps its first
    // mistake's text and place, so it must carry at least one mistake.
    const auto step = [&](int table, Stage stage, const tutor::Verdict& verdict) {
        result.steps.push_back({table, stage, verdict.ok(), verdict.ok() ? std::string() : verdict.mistakes.front().text});
        result.table = table;
        result.next = stage;
        if (verdict.ok()) return true;
        result.mistake = true;
        result.where = verdict.mistakes.front().where;
        return false;
    };
    const int count = static_cast<int>(work.tables.size());
    for (int k = 0; k < count; ++k) {
        const StudentTable& table = work.tables[static_cast<std::size_t>(k)];
        result.table = k;
        // Reset per table, so a walk that stops early never carries the previous table's plan.
        result.plan.reset();
        if (!table.AnyAmount()) {
            // A table with no amount stops the walk; the first table then waits for its first
            // plan.
            result.next = k == 0 ? Stage::FirstPlan : Stage::NextTable;
            if (k > 0) result.table = k - 1;
            return result;
        }
        const tutor::StudentPlan student = StudentPlanOf(task, table);
        const tutor::PlanCheck checked = tutor::CheckPlan(task, student);
        // A later table's plan was judged as the shift of the one before; its
        // own line shows only when it is no basis.
        if (k == 0 || !checked.isBasic) {
            const tutor::Verdict verdict =
                k == 0 && work.method ? tutor::CheckFirstPlan(task, student, *work.method) : checked.verdict;
            if (!step(k, Stage::FirstPlan, verdict)) return result;
        }
        // Every later step needs a basis, so a plan that passed but is no basis still stops here,
        // with the needs-tree mistake at a default place.
        if (!checked.isBasic) {
            step(k, Stage::FirstPlan, {{{{}, texts::kCheckNeedsTree}}});
            return result;
        }
        result.plan = checked.plan;
        // Potentials are checked only once some are written; with none, the estimates below are
        // checked against empty u and v.
        if (AnyWritten(table.u) || AnyWritten(table.v)) {
            if (!step(k, Stage::Potentials, tutor::CheckPotentials(task, checked.plan, table.u, table.v))) return result;
        }
        const bool anyEstimate = std::any_of(table.estimate.begin(), table.estimate.end(), [](const auto& value) { return value.has_value(); });
        // With neither estimates nor a claim, the estimates are not begun: next are the estimates
        // if potentials are written, else the potentials.
        if (!anyEstimate && table.claim == tutor::OptimalityClaim::None) {
            result.next = AnyWritten(table.u) || AnyWritten(table.v) ? Stage::Estimates : Stage::Potentials;
            return result;
        }
        if (!step(k, Stage::Estimates, tutor::CheckEstimates(task, checked.plan, table.u, table.v, table.estimate, table.claim)))
            return result;
        // A claim of optimality that passed ends the work; later tables are not looked at.
        if (table.claim == tutor::OptimalityClaim::Optimal) {
            result.next = Stage::Done;
            result.finalText = TotalText(task, checked.plan);
            return result;
        }
        const std::vector<tutor::MarkedCell> marks = MarksOf(table, task.cols);
        if (marks.empty()) {
            // No signs yet: the cycle is next after a claim of non-optimality, otherwise the
            // estimates still lack their claim.
            result.next = table.claim == tutor::OptimalityClaim::NotOptimal ? Stage::Cycle : Stage::Estimates;
            return result;
        }
        const std::optional<Cell> entering = MarkedEntering(checked.plan, marks);
        if (!entering) {
            step(k, Stage::Cycle, {{{{}, texts::kEnteringNotMarked}}});
            return result;
        }
        // The cycle is checked first without a next plan; the next table's plan is added below
        // once theta is written.
        tutor::StudentCycle cycle{*entering, marks, table.theta, std::nullopt};
        if (!step(k, Stage::Cycle, tutor::CheckCycle(task, checked.plan, cycle))) return result;
        if (!table.theta) {
            result.next = Stage::Cycle;
            return result;
        }
        // The shift waits while the next table is missing or holds no amount.
        if (k + 1 == count || !work.tables[static_cast<std::size_t>(k + 1)].AnyAmount()) {
            result.next = Stage::NextTable;
            return result;
        }
        cycle.next = StudentPlanOf(task, work.tables[static_cast<std::size_t>(k + 1)]);
        // The shift is recorded against table k + 1, which is why that table's own first-plan line
        // is skipped on the next pass when its plan is a basis.
        if (!step(k + 1, Stage::NextTable, tutor::CheckCycle(task, checked.plan, cycle))) return result;
    }
    return result;
}

std::string MoneyText(const tutor::Task& task, std::int64_t value) { return tutor::words::Money(value, task.decimals); }

std::optional<std::int64_t> ParseMoney(const tutor::Task& task, const std::string& typed) {
    std::string text = typed;
    // U+2212 is three bytes in UTF-8, each such run replaced by one ASCII hyphen.
    for (std::size_t at = text.find("\u2212"); at != std::string::npos; at = text.find("\u2212")) text.replace(at, 3, "-");
    problem::DecimalNumber number;
    if (!problem::ParseDecimal(text, task.decimals, number)) return std::nullopt;
    std::int64_t scaled = number.digits;
    // Scales to the task's decimal places: with 2 decimals, a value parsed as digits 35 with 1
    // decimal becomes 350.
    for (int d = number.decimals; d < task.decimals; ++d) scaled *= 10;
    return scaled;
}

namespace {

// Both row and column name a route, a row alone a supplier's row, a column alone a consumer's
// column, neither the whole table.
std::string WhereText(tutor::Place where) {
    if (where.row >= 0 && where.col >= 0) return Format(texts::kLookAtCell, {Route({where.row, where.col})});
    if (where.row >= 0) return Format(texts::kLookAtLine, {Format(texts::kRowWord, {texts::SupplierName(where.row)})});
    if (where.col >= 0) return Format(texts::kLookAtLine, {Format(texts::kColumnWord, {texts::ConsumerName(where.col)})});
    return texts::kLookAtTable;
}

// u values first, then v after a semicolon, numbered from 1, as "u1 = 0, u2 = 3; v1 = 5".
std::string PotentialsText(const tutor::Task& task, const tutor::TreePotentials& potentials) {
    std::string text;
    for (std::size_t row = 0; row < potentials.u.size(); ++row)
        text += (row ? ", u" : "u") + std::to_string(row + 1) + " = " + MoneyText(task, potentials.u[row]);
    for (std::size_t col = 0; col < potentials.v.size(); ++col)
        text += (col ? ", v" : "; v") + std::to_string(col + 1) + " = " + MoneyText(task, potentials.v[col]);
    return text;
}

// The first basis cell in row-major order; none for a plan with no basis cell.
std::optional<Cell> FirstTreeCell(const tutor::Plan& plan) {
    for (int row = 0; row < plan.shape.rows; ++row)
        for (int col = 0; col < plan.shape.cols; ++col)
            if (plan.InTree({row, col})) return Cell{row, col};
    return std::nullopt;
}

}  // namespace

Hint HintFor(const tutor::Task& task, const StudentWork& work, const WorkCheck& checked, int level,
             solver::FirstPlanMethod fallbackMethod) {
    const auto levelled = [&](const std::string& text, tutor::Place where = {}) {
        return Hint{Format(texts::kHintLevel, {std::to_string(level), text}), where};
    };
    if (checked.mistake) {
        // On a mistake, level 1 names the step and the table counted from 1, level 2 points at the
        // place, and higher levels repeat the failing step's text, the last recorded.
        if (level == 1)
            return levelled(Format(texts::kDoFix, {StageName(checked.next, checked.table, work.method), std::to_string(checked.table + 1)}));
        if (level == 2) return levelled(WhereText(checked.where), checked.where);
        return levelled(checked.steps.back().text, checked.where);
    }
    if (checked.next == Stage::Done) return levelled(checked.finalText);
    // Indexed by the Stage value, so this list must keep Stage's order; Done was handled above and
    // never indexes it.
    const char* whatToDo[] = {texts::kDoFirstPlan, texts::kDoPotentials, texts::kDoEstimates, texts::kDoCycle, texts::kDoNextTable};
    if (level == 1) return levelled(whatToDo[static_cast<int>(checked.next)]);
    // Past level 1, the step itself is given only when task.Unbounded() holds; otherwise the
    // no-next-step text.
    if (!task.Unbounded()) return levelled(texts::kNoNextStepBounded);
    if (checked.next == Stage::FirstPlan) {
        // The student's chosen method wins; the fallback fills in only when there is none.
        const std::optional<tutor::Plan> first = tutor::FirstPlanOf(task, work.method.value_or(fallbackMethod));
        if (!first) return levelled(texts::kNoNextStepBounded);
        const std::optional<Cell> start = FirstTreeCell(*first);
        if (level == 2) return levelled(Format(texts::kStartAtCell, {Route(*start)}), {start->row, start->col});
        return levelled(Format(texts::kAnswerPlan, {PlanRows(*first)}));
    }
    const tutor::Plan& plan = *checked.plan;
    const tutor::TreePotentials potentials = tutor::PotentialsOf(task, plan);
    const std::optional<Cell> entering = tutor::EnteringOf(task, plan);
    switch (checked.next) {
        case Stage::Potentials: {
            // The potentials are hinted from the first basis cell in row-major order.
            const Cell start = *FirstTreeCell(plan);
            if (level == 2) return levelled(Format(texts::kStartAtCell, {Route(start)}), {start.row, start.col});
            return levelled(Format(texts::kAnswerPotentials, {PotentialsText(task, potentials)}));
        }
        case Stage::Estimates: {
            if (level == 2) {
                // No entering cell means the plan is optimal, so level 2 already gives the total.
                if (!entering) return levelled(Format(texts::kAnswerOptimal, {task.maximise ? texts::kProfitName : texts::kCostName,
                                                                              problem::DecimalText(tutor::PlanTotal(task, plan), task.decimals)}));
                const std::int64_t estimate = tutor::EstimateOf(task, potentials, *entering);
                return levelled(Format(texts::kEnterCell, {Route(*entering), Subscript(*entering), MoneyText(task, estimate)}),
                                {entering->row, entering->col});
            }
            // Level 3 lists Δ for every free, allowed cell in row-major order, then says whether a
            // cycle is needed.
            std::string list;
            for (int row = 0; row < task.rows; ++row)
                for (int col = 0; col < task.cols; ++col)
                    if (!plan.InTree({row, col}) && !task.Forbidden({row, col}))
                        list += (list.empty() ? "\u0394" : ", \u0394") + Subscript({row, col}) + " = " +
                                MoneyText(task, tutor::EstimateOf(task, potentials, {row, col}));
            return levelled(Format(texts::kAnswerEstimates, {list}) + " " +
                            (entering ? Format(texts::kDoCycle, {}) : texts::kCheckOptimalAlready));
        }
        case Stage::Cycle:
        case Stage::NextTable: {
            if (!entering) return levelled(texts::kCheckOptimalAlready);
            // The cycle through the entering cell and its shift give the cycle and theta, or for
            // the next table the leaving cell and the shifted plan.
            const std::vector<tutor::MarkedCell> cycle = tutor::CycleOf(plan, *entering);
            const tutor::Shift shift = tutor::ShiftAlong(plan, cycle);
            if (checked.next == Stage::Cycle) {
                if (level == 2) {
                    const std::int64_t estimate = tutor::EstimateOf(task, potentials, *entering);
                    return levelled(Format(texts::kEnterCell, {Route(*entering), Subscript(*entering), MoneyText(task, estimate)}),
                                    {entering->row, entering->col});
                }
                return levelled(Format(texts::kAnswerCycle, {CycleText(cycle), std::to_string(shift.theta)}));
            }
            if (level == 2)
                return levelled(Format(texts::kLeavingCell, {std::to_string(shift.theta), Route(shift.leaving)}),
                                {shift.leaving.row, shift.leaving.col});
            return levelled(Format(texts::kAnswerPlan, {PlanRows(shift.next)}));
        }
        default: break;
    }
    return levelled(checked.finalText);
}

// Writes into the work what level 3 of HintFor would give and sets told to its words; false, with
// told saying why, when nothing was written.
bool WriteNextStep(const tutor::Task& task, StudentWork& work, const WorkCheck& checked,
                   solver::FirstPlanMethod fallbackMethod, std::string& told) {
    if (checked.mistake) {
        told = Format(texts::kFixFirst, {checked.steps.back().text});
        return false;
    }
    if (checked.next == Stage::Done) {
        told = checked.finalText;
        return false;
    }
    if (!task.Unbounded()) {
        told = texts::kNoNextStepBounded;
        return false;
    }
    StudentTable& table = work.tables[static_cast<std::size_t>(checked.table)];
    if (checked.next == Stage::FirstPlan) {
        // The fallback is stored in the work, so later checks judge the first plan against it.
        if (!work.method) work.method = fallbackMethod;
        const std::optional<tutor::Plan> first = tutor::FirstPlanOf(task, *work.method);
        if (!first) {
            told = texts::kNoNextStepBounded;
            return false;
        }
        // Only the amounts of the table checked are overwritten.
        WritePlan(*first, table);
        told = Format(texts::kAnswerPlan, {PlanRows(*first)});
        return true;
    }
    const tutor::Plan& plan = *checked.plan;
    const tutor::TreePotentials potentials = tutor::PotentialsOf(task, plan);
    const std::optional<Cell> entering = tutor::EnteringOf(task, plan);
    switch (checked.next) {
        case Stage::Potentials:
            // u and v are filled by index, so they must have as many entries as the tree's
            // potentials.
            for (std::size_t row = 0; row < potentials.u.size(); ++row) table.u[row] = potentials.u[row];
            for (std::size_t col = 0; col < potentials.v.size(); ++col) table.v[col] = potentials.v[col];
            told = Format(texts::kAnswerPotentials, {PotentialsText(task, potentials)});
            return true;
        case Stage::Estimates:
            // Estimates go to every free, allowed cell, and the claim follows from whether an
            // entering cell exists.
            for (int row = 0; row < task.rows; ++row)
                for (int col = 0; col < task.cols; ++col)
                    if (!plan.InTree({row, col}) && !task.Forbidden({row, col}))
                        table.estimate[At(task.cols, row, col)] = tutor::EstimateOf(task, potentials, {row, col});
            table.claim = entering ? tutor::OptimalityClaim::NotOptimal : tutor::OptimalityClaim::Optimal;
            told = entering ? texts::kDoCycle : texts::kCheckOptimalAlready;
            return true;
        case Stage::Cycle:
        case Stage::NextTable: {
            if (!entering) {
                told = texts::kCheckOptimalAlready;
                return false;
            }
            const std::vector<tutor::MarkedCell> cycle = tutor::CycleOf(plan, *entering);
            const tutor::Shift shift = tutor::ShiftAlong(plan, cycle);
            if (checked.next == Stage::Cycle) {
                // Old signs are cleared first so the table holds exactly the cycle's signs, put in
                // the cycle's order.
                std::fill(table.mark.begin(), table.mark.end(), 0);
                table.marked.clear();
                for (const tutor::MarkedCell& mark : cycle) table.SetMark(At(task.cols, mark.cell.row, mark.cell.col), mark.sign);
                table.theta = shift.theta;
                told = Format(texts::kAnswerCycle, {CycleText(cycle), std::to_string(shift.theta)});
                return true;
            }
            // The next table is empty: the check stops at the first table left so.
            if (checked.table + 1 >= static_cast<int>(work.tables.size())) work.tables.emplace_back(task.rows, task.cols);
            // The shifted plan overwrites only that table's amounts.
            WritePlan(shift.next, work.tables[static_cast<std::size_t>(checked.table + 1)]);
            told = Format(texts::kAnswerPlan, {PlanRows(shift.next)});
            return true;
        }
        default: break;
    }
    return false;
}

}  // namespace workbook
