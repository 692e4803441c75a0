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
    // Adds the menu to the bar, checked as the program was last left.
    explicit MethodMenu(QMenuBar* bar);

    // What a solve action is to use.
    solver::SolveOptions Options() const;

    QMenu* Menu;
    QAction* NorthWestItem;
    QAction* MinimumElementItem;  // checked by default
    QAction* VogelItem;
    QAction* LargestEstimateItem;
    QAction* TextOrderItem;  // checked by default

signals:
    void Changed();

private:
    void Remember() const;
    void Recall();

    QActionGroup* firstPlan_;
    QActionGroup* entering_;
};
