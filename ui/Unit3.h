// The window "Ход решения": the account of the last completed solve action,
// one step at a time, its text selectable and copyable; the whole account can
// be saved as PDF or HTML and printed. Not modal, and resizable.
#pragma once

#include <vector>

#include "report/steps.h"
#include "solver/solve_record.h"
#include "ui/controls.h"
#include "ui/form.h"

class QTextBrowser;
class StepBrowser;

class TForm3 : public ui::Form {
    Q_OBJECT

public:
    TForm3();

    QTextBrowser* StepView;
    ui::Label* StepLabel;  // "Шаг 2 из 5"
    ui::Button* BackButton;
    ui::Button* NextButton;
    ui::Button* SaveButton;
    ui::Button* PrintButton;

    // Takes the account of the record and shows its first step.
    void ShowRecord(const solver::SolveRecord& record);
    int CurrentStep() const { return current_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }

    void BackButtonClick(QObject* sender);
    void NextButtonClick(QObject* sender);
    void SaveButtonClick(QObject* sender);
    void PrintButtonClick(QObject* sender);

private:
    void CreateControls();
    void ShowStep(int step);

    StepBrowser* stepBrowser_;  // the StepView
    std::vector<report::Step> steps_;
    int current_ = 0;
};

extern TForm3* Form3;
