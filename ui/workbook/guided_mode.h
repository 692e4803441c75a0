// Solving together with the program: it writes the plan, the potentials and
// the estimates; the student picks the entering cell and the cells of its
// cycle with their signs, with the mouse or the keys. Each pick is judged by
// the tutor, with its reason, before it is taken; a closed cycle is shifted
// by θ and the next table follows, until the plan is optimal.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tutor/check.h"
#include "workbook/student_work.h"

namespace workbook {

class StudentTableModel;

class GuidedMode : public QObject {
    Q_OBJECT

public:
    explicit GuidedMode(StudentTableModel* model, QObject* parent = nullptr);

    // Writes the first plan by the method into a work of its own and shows
    // it; false, with the reason told, for a problem it does not take.
    bool Start(const tutor::Task* task, solver::FirstPlanMethod method);
    void Stop();
    bool Active() const { return task_ != nullptr; }
    bool Finished() const { return finished_; }
    StudentWork& Work() { return work_; }
    const tutor::Plan& CurrentPlan() const { return plan_; }

    // Each line of the account, right or a refusal; Tell for the rest.
    std::function<void(const QString& line, bool right)> Log;
    std::function<void(const QString& line)> Tell;
    // A new table was written and shown.
    std::function<void(int table)> OnTable;

private:
    bool Judge(tutor::Cell cell, int sign);
    void Fill(StudentTable& table);
    void ShiftIfClosed();

    StudentTableModel* model_;
    const tutor::Task* task_ = nullptr;
    StudentWork work_;
    tutor::Plan plan_;
    std::optional<tutor::Cell> entering_;
    std::vector<tutor::MarkedCell> picked_;
    bool closed_ = false;
    bool finished_ = false;
};

}  // namespace workbook
