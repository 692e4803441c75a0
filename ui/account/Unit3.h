// The window "Ход решения": the account of the last completed solve action,
// one step at a time, its text selectable and copyable; Назад, Далее, the
// list of steps and Home/End move between steps. The whole account can be
// saved as PDF or HTML and printed, with a progress dialog that cancels.
// Not modal, and resizable down to a size where every button keeps its text.
#pragma once

#include <vector>

#include "report/steps.h"
#include "solver/solve_record.h"
#include "ui/controls.h"
#include "ui/form.h"

class QComboBox;
class QTextBrowser;
class StepBrowser;

class TForm3 : public ui::Form {
    Q_OBJECT

public:
    TForm3();

    QTextBrowser* StepView;
    ui::Label* StepLabel;  // "Шаг 2 из 5"
    QComboBox* StepList;   // "1. Условие задачи", ... : jumps to a step
    ui::Button* BackButton;
    ui::Button* NextButton;
    ui::Button* SaveButton;
    ui::Button* PrintButton;

    // Takes the account of the record, with the sections the options add,
    // and shows its first step.
    void ShowRecord(const solver::SolveRecord& record, const report::ReportOptions& options = {});
    int CurrentStep() const { return current_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }

    void BackButtonClick(QObject* sender);
    void NextButtonClick(QObject* sender);
    void SaveButtonClick(QObject* sender);
    void PrintButtonClick(QObject* sender);
    void StepListChange(int step);

private:
    void CreateControls();
    void CreateShortcuts();
    void ShowStep(int step);

    StepBrowser* stepBrowser_;  // the StepView
    std::vector<report::Step> steps_;
    int current_ = 0;
};

extern TForm3* Form3;
