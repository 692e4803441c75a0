// The solution window: the cost table, the supply column and the demand row
// the user fills in, the plan and the potentials the solve action writes, and
// the line with the total cost. Its grids and result line are the worksheet.
#pragma once

#include <QChar>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>

#include "document/problem_document.h"
#include "classic_sheet/solve_action.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/string_grid_view.h"
#include "problem/problem.h"
#include "classic_sheet/worksheet.h"

class MethodMenu;
class SensitivityInAccount;
class QAction;
class QScrollArea;
class TForm3;


class TForm2 : public ui::Form {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    classic_sheet::Worksheet Worksheet;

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

    // The menu bar above the window's client area.
    QAction* NewProblemItem;
    QAction* OpenItem;
    QAction* SaveProblemItem;
    QAction* SaveSolutionItem;
    QAction* WorkbookItem;  // the workbook in place of the program's windows, with the problem

    // What the application does for this window, which knows no other kind
    // of window: the workbook item, «Новая задача» handing back to the
    // problem-size window, and this window taking that one's place.
    std::function<void()> OnToWorkbook;
    std::function<void()> OnToProblemSize;
    std::function<void()> OnShownInstead;
    QAction* ExitItem;
    QAction* PasteTableItem;
    QAction* CopyPlanItem;
    QAction* EditProblemItem;
    QAction* SolveItem;
    QAction* StepsItem;
    MethodMenu* Methods;  // how the solve action builds the first plan and chooses the entering cell
    SensitivityInAccount* SensitivityInSteps;  // whether the account ends with the sensitivity section

    void Button1Click(QObject* sender);
    void Button3Click(QObject* sender);
    void StringGrid1KeyPress(QObject* sender, QChar& key);
    void StringGrid2KeyPress(QObject* sender, QChar& key);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void StepsButtonClick(QObject* sender);
    void NewProblemClick(QObject* sender);
    void OpenClick(QObject* sender);
    void SaveProblemClick(QObject* sender);
    void SaveSolutionClick(QObject* sender);
    void PasteTableClick(QObject* sender);
    void CopyPlanClick(QObject* sender);
    void EditProblemClick(QObject* sender);

    // Reads the problem of the file into the window, shown in place of the
    // problem-size window. A file that cannot be read is reported with the
    // reason and changes nothing. False when nothing was opened.
    bool OpenFile(const QString& path);
    // The problem, as entered and editable, in place of what the window held.
    void ShowProblem(const problem::Problem& problem);
    // The document the window shows, with the grids as typed (a text that is
    // no whole number as an empty cell) and the methods checked: for another
    // window to carry on.
    document::ProblemDocument CarriedDocument();
    // A document from another window in place of what this one held: its
    // table, file, unsaved state and methods, and its solution shown when
    // it is of the table as it stands.
    void TakeDocument(const document::ProblemDocument& document);

    // True while the plan of a completed solve action is shown.
    bool Solved() const;

    void UpdateViews() override;

private:
    // Shows a warning of the solve action in the window's warning box.
    static void WarnOverWaitCursor(const QString& message);

    void CreateControls(QWidget* content);
    void CreateMenus();
    // The caption names the first-plan method the solve action will use.
    void ShowMethodInCaption();
    void WireHandlers();
    void LinkGrids();
    void FitScrollExtent();
    void FitResultLine();
    // Asks before typed data that were not saved are lost; true to go on.
    bool MayDiscardInput();
    // The problem as entered, editable, with nothing of a solution shown.
    void ReturnToInput();
    // The document's table in the grids, in place of what they held.
    void ShowDocument();
    QString RouteHint(int row, int col) const;
    QString SupplierHint(int row) const;
    QString ConsumerHint(int col) const;
    void NoteInputGrid(QWidget* focus);
    bool InputIsComplete();

    struct FileKind {
        const char* filter;
        const char* extension;
    };
    QString ChooseFileToSave(const char* title, const char* name, std::initializer_list<FileKind> kinds);
    // Says why a save failed; true when it did not.
    bool ReportSave(const QString& path, const document::Status& saved);

    QScrollArea* scrollArea_;
    QWidget* content_;
    // The problem behind the grids: its file, what of it is saved, and the
    // last solution that completed with its account.
    document::ProblemDocument document_;
    std::unique_ptr<TForm3> form3_;
    bool exitConfirmed_ = false;
    ui::StringGridView* inputGrid_ = nullptr;  // the input grid the user was last in
};

extern TForm2* Form2;
