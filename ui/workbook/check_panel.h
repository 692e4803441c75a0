// The check of a student's own solution in the workbook: the «Проверка»
// menu, a side panel with the verdicts step by step and the hints, and the
// student's table shown in place of the problem's while they write. The
// solution lives with the window; the problem's file never holds it, so the
// window asks before it goes.
#pragma once

#include <QDockWidget>
#include <QList>
#include <functional>
#include <optional>
#include <tuple>

#include "problem/problem.h"
#include "solver/solve_options.h"
#include "tutor/check.h"
#include "workbook/student_work.h"

class QAction;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QTextBrowser;

namespace workbook {

class GuidedMode;
class StudentTableModel;
class StudentTableView;

class CheckPanel : public QDockWidget {
    Q_OBJECT

public:
    // The student's table goes into the window's central layout, beside the
    // problem's table and its result line, which it stands in for.
    CheckPanel(QMainWindow* window, QBoxLayout* central, QList<QWidget*> problemWidgets);

    // What the window gives: the problem as its table stands (none while it
    // is incomplete), the first-plan method it solves with, the guard its
    // actions run in.
    std::function<std::optional<problem::Problem>()> ProblemSource;
    std::function<solver::FirstPlanMethod()> MethodSource;
    std::function<bool(const std::function<void()>&)> Guard;
    std::function<void(const QString&)> StatusHint;

    QMenu* Menu() const { return menu_; }
    // The student's table over the problem as it stands; false, told why,
    // when there is none to check.
    bool OpenWork();
    void CloseWork();
    bool IsOpen() const;
    void Check();
    void ShowHint();
    void ShowNextStep();
    void SetGuided(bool guided);
    void AddTable();
    void ShowTable(int table);
    // The problem changed under an open work.
    void ProblemChanged();
    // Asks before the student's own solution goes; true when it may.
    bool MayDiscard();

    StudentWork& Work() { return work_; }
    const tutor::Task& Task() const { return task_; }
    StudentTableModel* Model() const { return model_; }
    StudentTableView* Table() const { return view_; }
    QTextBrowser* Verdicts() const { return verdicts_; }
    GuidedMode* Guided() const { return guided_; }

    QAction* CheckAction;
    QAction* StudentTableAction;
    QAction* HintAction;
    QAction* NextStepAction;
    QAction* GuidedAction;
    QAction* ClearAction;
    QComboBox* MethodBox;
    QComboBox* ClaimBox;
    QLineEdit* ThetaEdit;
    QButtonGroup* EntryButtons;

private:
    void Run(const std::function<void()>& action);
    void BuildPanel();
    void BuildMenu(QMainWindow* window);
    void SyncControls();
    void Say(const QString& html);
    void ShowPlace(std::optional<tutor::Place> place, int table);
    bool ReadProblem();

    QMainWindow* window_;
    QList<QWidget*> problemWidgets_;
    QMenu* menu_;
    StudentTableModel* model_;
    StudentTableView* view_;
    GuidedMode* guided_;
    QTextBrowser* verdicts_;
    QLabel* tableLabel_;
    QPushButton* previousButton_;
    QPushButton* nextButton_;
    QPushButton* newTableButton_;
    QWidget* checkControls_;
    QWidget* checkButtons_;
    tutor::Task task_;
    StudentWork work_;
    bool open_ = false;
    bool syncing_ = false;
    int hintLevel_ = 0;
    std::tuple<bool, int, int, int, int> hintKey_{};
};

}  // namespace workbook
