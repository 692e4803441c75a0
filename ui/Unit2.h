// The solution window: the cost table, the supply column and the demand row
// the user fills in, the plan and the potentials the solve action writes, and
// the line with the total cost. Its grids and result line are the worksheet.
#pragma once

#include <QChar>
#include <memory>

#include "solver/solve_action.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/string_grid_view.h"
#include "worksheet/worksheet.h"

class QScrollArea;
class TForm3;

// The keystroke filter of every input control: digits and backspace pass;
// any other character is discarded, then the warning is shown.
void AcceptDigitsOnly(QChar& key, const char* warning);

class TForm2 : public ui::Form {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    worksheet::Worksheet Worksheet;

    ui::StringGridView* StringGrid1;  // costs
    ui::Button* Button1;              // "Ввод": solve
    ui::Button* Button3;              // "Выход"
    ui::StringGridView* StringGrid2;  // supplies
    ui::StringGridView* StringGrid3;  // demands
    ui::StringGridView* StringGrid4;  // the plan, in the place of the costs
    ui::StringGridView* StringGrid5;  // work grid, never shown
    ui::StringGridView* StringGrid6;  // column potentials v
    ui::StringGridView* StringGrid7;  // row potentials u
    ui::Label* Label1;
    ui::Label* Label2;  // the result line
    ui::Button* StepsButton;  // "Ход решения": the account of the last completed solve

    void Button1Click(QObject* sender);
    void Button3Click(QObject* sender);
    void StringGrid1KeyPress(QObject* sender, QChar& key);
    void StringGrid2KeyPress(QObject* sender, QChar& key);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void StepsButtonClick(QObject* sender);

    void UpdateViews() override;

private:
    // Shows the solve action's warnings in the window's warning box.
    class WarningMessenger : public solver::Messenger {
    public:
        void Warning(const std::string& message) override;
    };

    void CreateControls(QWidget* content);
    void WireHandlers();
    void FitScrollExtent();

    QScrollArea* scrollArea_;
    QWidget* content_;
    WarningMessenger messenger_;
    solver::SolveRecord record_;  // of the last solve action that completed
    std::unique_ptr<TForm3> form3_;
    bool exitConfirmed_ = false;
};

extern TForm2* Form2;
