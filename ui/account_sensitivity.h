// The item «Анализ чувствительности в ходе решения» of a window's «Решение»
// menu: whether the account of a solution ends with the sensitivity of its
// optimal plan. Off until the user asks for it; the choice is remembered
// between runs, by each kind of window for itself.
#pragma once

#include <QObject>
#include <optional>

#include "document/problem_document.h"
#include "report/steps.h"
#include "solver/sensitivity.h"

class QAction;
class QMenu;

class SensitivityInAccount : public QObject {
    Q_OBJECT

public:
    // Adds the checkable item to the menu; settingsPrefix goes before the key
    // of the choice, as with the «Метод» menu.
    SensitivityInAccount(QMenu* menu, const char* settingsPrefix);

    bool Checked() const;
    // What the account of the document's solution is built with: its
    // sensitivity section when the item is checked.
    report::ReportOptions AccountOptions(const document::ProblemDocument& document) const;

    QAction* Item;

signals:
    void Changed();

private:
    QString key_;
};

// The sensitivity report of the document's solution, worked out on its
// table; none without a solution of the table as it is.
std::optional<solver::Sensitivity> SensitivityOfSolution(const document::ProblemDocument& document);
