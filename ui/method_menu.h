// The «Метод» menu of the solution window: how the first plan is built and
// how the entering cell is chosen, each a group of items of which one is
// checked. The choice is remembered between runs of the program.
#pragma once

#include <QObject>

#include "solver/solve_options.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class MethodMenu : public QObject {
    Q_OBJECT

public:
    // What the menu of a window starts from and where its choice is kept.
    struct Defaults {
        const char* settingsPrefix;            // before the keys of the choice
        bool largestEstimate;                  // the entering rule checked at the first start
        solver::EnteringRule largestEstimateRule;  // what «Наибольшая оценка» solves by
    };
    // The solution window's: text order, «Наибольшая оценка» at any size.
    static const Defaults kSolutionWindow;
    // The workbook's: the textbook's rule, block search beyond 51 x 51.
    static const Defaults kWorkbook;

    // Adds the menu to the bar, checked as the program was last left.
    explicit MethodMenu(QMenuBar* bar, const Defaults& defaults = kSolutionWindow);

    // What a solve action is to use.
    solver::SolveOptions Options() const;
    // The items of the methods of a problem carried from the other window
    // checked, and kept for the next run; Changed is not emitted.
    void Choose(const solver::SolveOptions& options);

    QMenu* Menu;
    QAction* NorthWestItem;
    QAction* MinimumElementItem;  // checked by default
    QAction* VogelItem;
    QAction* DoublePreferenceItem;  // the last: the older items keep their places
    QAction* LargestEstimateItem;  // checked by default in the workbook
    QAction* TextOrderItem;  // checked by default in the solution window

signals:
    void Changed();

private:
    void Remember() const;
    void Recall();
    void CheckFirstPlan(solver::FirstPlanMethod method);
    void CheckRule(solver::EnteringRule rule);

    QActionGroup* firstPlan_;
    QActionGroup* entering_;
    Defaults defaults_;
};
