// A student's own solution, written beside the problem in the workbook: one
// table per pass of the method of potentials, each with its amounts, its
// potentials u and v, the estimates of free cells, the marks of a cycle, θ
// and the student's claim about optimality. The check reads it into the
// tutor's terms and answers step by step; the hints and the next step are
// worked out from the plan the student has reached. It lives with the
// window, not in the problem's file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tutor/check.h"

namespace workbook {

// One table of the solution, over the balanced problem (rows x cols, the
// added line included; left empty it is the program's to add).
struct StudentTable {
    std::vector<tutor::PlanEntry> amount;
    tutor::Potentials u;
    tutor::Potentials v;
    std::vector<std::optional<std::int64_t>> estimate;
    std::vector<int> mark;  // +1, −1 or 0
    // The marked cells in the order they were marked: a cycle starts at its
    // entering cell.
    std::vector<std::size_t> marked;
    std::optional<std::int64_t> theta;
    tutor::OptimalityClaim claim = tutor::OptimalityClaim::None;

    StudentTable() = default;
    StudentTable(int rows, int cols);
    bool Empty() const;
    bool AnyAmount() const;
    void SetMark(std::size_t cell, int sign);
};

struct StudentWork {
    int rows = 0;
    int cols = 0;
    std::vector<StudentTable> tables;
    std::optional<solver::FirstPlanMethod> method;  // the method the student names for the first plan

    StudentWork() = default;
    StudentWork(int rows, int cols) : rows(rows), cols(cols), tables{StudentTable(rows, cols)} {}
    bool Empty() const;
    // Keeps what falls within the new shape; true when nothing written is lost.
    bool Reshape(int rows, int cols);
};

// The amounts as the check reads them: without the added line when none of
// its cells is written.
tutor::StudentPlan StudentPlanOf(const tutor::Task& task, const StudentTable& table);
// A plan the program worked out, as the student would write it.
void WritePlan(const tutor::Plan& plan, StudentTable& table);

// The steps a solution goes through, in order.
enum class Stage { FirstPlan, Potentials, Estimates, Cycle, NextTable, Done };

struct StepLine {
    int table = 0;
    Stage stage = Stage::FirstPlan;
    bool right = false;
    std::string text;  // the first mistake, or empty
};

// The check of the whole solution: each step's verdict up to the first
// mistake or the first step not yet done.
struct WorkCheck {
    std::vector<StepLine> steps;
    bool mistake = false;  // the last step is wrong
    tutor::Place where;    // of the mistake, in the table of the last step
    int table = 0;         // the table of the last step, or of the step to do next
    Stage next = Stage::FirstPlan;  // the step wrong or to do next
    std::optional<tutor::Plan> plan;  // the plan of that table, when it is a basis
    std::string finalText;            // a solved problem's closing line
};
WorkCheck CheckWork(const tutor::Task& task, const StudentWork& work);

// The name of a step as the panel shows it.
std::string StageName(Stage stage, int table, const std::optional<solver::FirstPlanMethod>& method);

// The hint at a level 1..3 for what the check found; the cell to show, if any.
struct Hint {
    std::string text;
    tutor::Place where;
};
Hint HintFor(const tutor::Task& task, const StudentWork& work, const WorkCheck& checked, int level,
             solver::FirstPlanMethod fallbackMethod);

// Writes the step the check found next into the work; false, with the reason
// in `told`, when there is none to write (a mistake first, a bounded problem).
bool WriteNextStep(const tutor::Task& task, StudentWork& work, const WorkCheck& checked,
                   solver::FirstPlanMethod fallbackMethod, std::string& told);

// A tariff, potential or estimate as the table shows it ("4,5", "−3").
std::string MoneyText(const tutor::Task& task, std::int64_t value);
// A typed potential or estimate in the task's decimals; none when refused.
std::optional<std::int64_t> ParseMoney(const tutor::Task& task, const std::string& text);

}  // namespace workbook
