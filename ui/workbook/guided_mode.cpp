/*
 * Runs solving together with the program over a student table model. Start writes the first plan
 * by the chosen method into a work of its own, hands that work to the model as read-only and
 * installs Judge as the model's Judge callback, so every mark the student sets or takes off is
 * decided here. The first accepted mark picks the entering cell; later ones add cycle cells with
 * their signs, each checked by the tutor before it joins picked_. When the model reports an edit,
 * ShiftIfClosed moves the plan by θ once picked_ covers the whole cycle, and Fill writes the next
 * table until no entering cell is left. Stop hands the model back to free editing, and Start calls
 * it first.
 */
#include "workbook/guided_mode.h"

#include <algorithm>

#include "problem/number_text.h"
#include "texts/check_panel.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/tutor.h"
#include "tutor/next_step.h"
#include "tutor/words.h"
#include "workbook/student_table.h"

namespace workbook {

namespace {

using texts::Format;
using tutor::Cell;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
using tutor::words::Route;
using tutor::words::Subscript;

}  // namespace

GuidedMode::GuidedMode(StudentTableModel* model, QObject* parent) : QObject(parent), model_(model) {
    // The shift waits for WorkEdited instead of happening inside Judge, so the closing mark is
    // already written into the table before the next table is appended and shown.
    connect(model_, &StudentTableModel::WorkEdited, this, [this] { ShiftIfClosed(); });
}

bool GuidedMode::Start(const tutor::Task* task, solver::FirstPlanMethod method) {
    // Stop returns at once when no run is active; otherwise it clears the previous run, so a
    // second Start always begins from an empty pick.
    Stop();
    const std::optional<tutor::Plan> first = tutor::FirstPlanOf(*task, method);
    // Without a first plan nothing else is touched: task_ stays null, so Active() stays false and
    // the model keeps the state Stop left it in.
    if (!first) {
        if (Log) Log(QString::fromUtf8(texts::kGuidedBounded), false);
        return false;
    }
    task_ = task;
    plan_ = *first;
    work_ = StudentWork(task->rows, task->cols);
    work_.method = method;
    if (Tell) {
        Tell(QString::fromUtf8(texts::kGuidedStart));
        Tell(Text(Format(texts::kGuidedFirstPlan, {solver::FirstPlanWords(method), task->maximise ? texts::kProfitName : texts::kCostName,
                                                    problem::DecimalText(tutor::PlanTotal(*task, plan_), task->decimals)})));
    }
    Fill(work_.tables.front());
    // The work is read-only for typing while guided: the model only asks Judge about marks, and
    // the program writes every number itself.
    model_->SetWork(task_, &work_);
    model_->SetReadOnly(true);
    // The lambda captures this; Stop sets the callback back to null, so the model never calls it
    // once the run has ended.
    model_->Judge = [this](Cell cell, int sign) { return Judge(cell, sign); };
    if (OnTable) OnTable(0);
    return true;
}

void GuidedMode::Stop() {
    // A null task_ means no run is active, so a Stop without a Start, or a second Stop, changes
    // nothing.
    if (!task_) return;
    model_->Judge = nullptr;
    model_->SetReadOnly(false);
    task_ = nullptr;
    entering_.reset();
    picked_.clear();
    closed_ = finished_ = false;
}

// The program's arithmetic: the plan, its potentials and the estimates of
// its free cells.
void GuidedMode::Fill(StudentTable& table) {
    WritePlan(plan_, table);
    const tutor::TreePotentials potentials = tutor::PotentialsOf(*task_, plan_);
    // The potentials are copied row by row and column by column into the table, which was sized to
    // the task.
    for (std::size_t row = 0; row < potentials.u.size(); ++row) table.u[row] = potentials.u[row];
    for (std::size_t col = 0; col < potentials.v.size(); ++col) table.v[col] = potentials.v[col];
    // Estimates are written only for free cells that are not forbidden; tree cells and forbidden
    // routes keep whatever the table already held.
    for (int row = 0; row < task_->rows; ++row)
        for (int col = 0; col < task_->cols; ++col)
            if (!plan_.InTree({row, col}) && !task_->Forbidden({row, col}))
                table.estimate[task_->Shape().Index(row, col)] = tutor::EstimateOf(*task_, potentials, {row, col});
    // The plan is optimal when the tutor finds no entering cell. finished_ then makes Judge refuse
    // every further mark, and the claim in the table records the verdict.
    const bool optimal = !tutor::EnteringOf(*task_, plan_);
    table.claim = optimal ? tutor::OptimalityClaim::Optimal : tutor::OptimalityClaim::NotOptimal;
    if (optimal) {
        finished_ = true;
        if (Tell)
            Tell(Text(Format(texts::kGuidedOptimal, {task_->maximise ? texts::kProfitName : texts::kCostName,
                                                      problem::DecimalText(tutor::PlanTotal(*task_, plan_), task_->decimals)})));
    }
}

bool GuidedMode::Judge(Cell cell, int sign) {
    // Only the newest table is worked on: with three tables written, the model must show table 2.
    // An inactive or finished run refuses every mark in the same way, silently.
    if (!task_ || finished_ || model_->Table() + 1 != static_cast<int>(work_.tables.size())) return false;
    const auto refuse = [this](const std::string& why) {
        if (Log) Log(Text(Format(texts::kRejected, {why})), false);
        return false;
    };
    // Sign 0 means a mark is being taken off. That is never refused, but only taking off the
    // entering cell resets the cycle.
    if (sign == 0) {
        // Taking the entering cell off starts the cycle again.
        if (entering_ && cell == *entering_) {
            StudentTable& table = work_.tables.back();
            // Every mark of the last table is cleared, not just this one, and Refresh lets the
            // view show the emptied cells.
            std::fill(table.mark.begin(), table.mark.end(), 0);
            table.marked.clear();
            entering_.reset();
            picked_.clear();
            model_->Refresh();
            return true;
        }
        std::erase_if(picked_, [&](const tutor::MarkedCell& mark) { return mark.cell == cell; });
        return true;
    }
    if (!entering_) {
        // The entering cell must be free; a cell of the plan's tree is refused with its reason
        // before the tutor is asked.
        if (plan_.InTree(cell)) return refuse(texts::kGuidedPickEnteringFirst);
        // The first pick is judged as the start of its own cycle: the cell is passed both as the
        // entering cell and as the mark.
        if (const auto mistake = tutor::CheckCyclePick(*task_, plan_, cell, {cell, sign})) return refuse(mistake->text);
        entering_ = cell;
        picked_ = {{cell, sign}};
        const std::int64_t estimate = tutor::EstimateOf(*task_, tutor::PotentialsOf(*task_, plan_), cell);
        if (Log) Log(Text(Format(texts::kGuidedEnteringTaken, {Route(cell), Subscript(cell), MoneyText(*task_, estimate)})), true);
        return true;
    }
    if (const auto mistake = tutor::CheckCyclePick(*task_, plan_, *entering_, {cell, sign})) return refuse(mistake->text);
    // A cell picked again replaces its earlier sign, so picked_ holds each cell at most once and
    // its size counts distinct cells.
    std::erase_if(picked_, [&](const tutor::MarkedCell& mark) { return mark.cell == cell; });
    picked_.push_back({cell, sign});
    if (Log) Log(Text(Format(texts::kGuidedMarkTaken, {Route(cell), sign > 0 ? "+" : "\u2212"})), true);
    // The cycle closes when picked_ has as many cells as the tutor's cycle. For example, a
    // four-cell cycle closes on the fourth distinct pick, counting the entering cell.
    closed_ = picked_.size() == tutor::CycleOf(plan_, *entering_).size();
    return true;
}

// Once every cell of the cycle is picked (and its mark is in the table), the
// program shifts the plan by θ and writes the next table.
void GuidedMode::ShiftIfClosed() {
    // closed_ is cleared first, so any later WorkEdited does nothing until Judge closes a new
    // cycle.
    if (!closed_ || !task_) return;
    closed_ = false;
    const tutor::Shift shift = tutor::ShiftAlong(plan_, tutor::CycleOf(plan_, *entering_));
    // θ goes onto the table the student worked on, before the next table is appended.
    work_.tables.back().theta = shift.theta;
    plan_ = shift.next;
    entering_.reset();
    picked_.clear();
    if (Tell)
        Tell(Text(Format(texts::kGuidedShifted, {std::to_string(shift.theta), Route(shift.leaving),
                                                  task_->maximise ? texts::kProfitName : texts::kCostName,
                                                  problem::DecimalText(tutor::PlanTotal(*task_, plan_), task_->decimals)})));
    // The new table is filled from the shifted plan and then shown; showing it makes it the last
    // table, which keeps Judge's check passing for the next cycle.
    work_.tables.emplace_back(task_->rows, task_->cols);
    Fill(work_.tables.back());
    const int table = static_cast<int>(work_.tables.size()) - 1;
    model_->SetTable(table);
    if (OnTable) OnTable(table);
}

}  // namespace workbook
