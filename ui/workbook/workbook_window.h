// The workbook: a main window over one problem document, for real work on
// problems of any size up to 1000 x 1000. One table holds the costs, the
// supplies and the demands, edited as in a spreadsheet with undo and redo;
// «Решить» shows the plan in the same table, with the tariffs beside the
// amounts and the potentials around it. Files are opened, saved and
// remembered as a desktop program does; every question is a Russian box
// asked through the dialogs of the ui layer.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "document/problem_document.h"
#include "problem/problem_file.h"

class MethodMenu;
class SensitivityInAccount;
class QAction;
class QDialog;
class QKeySequence;
class QLabel;
class QMenu;
class QSpinBox;
class TForm3;

namespace workbook {

class CheckPanel;
class ProblemTableModel;
class ProblemTableView;
class SensitivityWindow;
class VariantsDialog;

class WorkbookWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit WorkbookWindow(QWidget* parent = nullptr);
    ~WorkbookWindow() override;

    const document::ProblemDocument& Document() const { return document_; }
    ProblemTableModel* Model() const { return model_; }
    ProblemTableView* Table() const { return view_; }
    // The check of a student's own solution: its menu, panel and table.
    CheckPanel* Checks() const { return checks_; }
    QLabel* ResultLine() const { return resultLine_; }
    QLabel* StateLabel() const { return stateLabel_; }
    // The account window of the last solve; null before it is first opened.
    TForm3* StepsWindow() const { return steps_.get(); }
    // The sensitivity window; null before it is first opened.
    SensitivityWindow* SensitivityView() const { return sensitivity_; }
    QDialog* GuideWindow() const { return guide_; }
    // «Варианты для группы»; null before it is first opened.
    VariantsDialog* VariantsWindow() const { return variants_; }
    QStringList RecentFiles() const;
    int ZoomStep() const { return zoomStep_; }

    // Reads the problem of the file in place of the table, after the
    // question on unsaved work; a file that cannot be read is reported and
    // changes nothing. False when nothing was opened.
    bool OpenFile(const QString& path);
    // A table from another window, as entered; asks first when it would
    // drop unsaved work. False when the user kept the work.
    bool TakeTable(const document::EnteredTable& table);
    // A document from another window, with its file, unsaved state, methods
    // and solution; asks first as TakeTable does.
    bool TakeDocument(document::ProblemDocument document);
    // Asks whether unsaved work is to be saved, dropped or kept; true when
    // it may go (saved or dropped).
    bool MayDiscard();
    // Takes what the open cell editor holds into its cell.
    void CommitEdit();

    // What the window does; the menus, the tool bar and the keys call these.
    void NewProblem();
    void Open();
    bool Save();
    bool SaveAs();
    void SaveSolution();
    bool Solve();
    void ShowSteps();
    // The sensitivity report of the plan shown, in a window of its own.
    void ShowSensitivity();
    void Copy();
    void Paste();
    void ClearCells();
    void InsertRow();
    void InsertCol();
    void RemoveRows();
    void RemoveCols();
    // The conditions of the route at the current cell (the selection's
    // routes for a forbidden mark).
    void ToggleForbidden();
    void AskMinimum() { AskLimit(true); }
    void AskCapacity() { AskLimit(false); }
    void ClearLimits();
    void SetMaximise(bool maximise);
    void ShowOtherOptimum(bool shown);
    void ZoomBy(int steps);
    void ShowVariants();
    void ShowGuide();
    void ShowAbout();

    // Runs an action of the window inside the error guard of every handler;
    // false when it failed (and the user was told).
    bool Guarded(const std::function<void()>& action);

    // Called by «Перенести задачу в окно решения»; none hides the item.
    std::function<void()> OnToOldWindows;

    QAction* NewAction;
    QAction* OpenAction;
    QMenu* RecentMenu;
    QAction* SaveAction;
    QAction* SaveAsAction;
    QAction* SaveSolutionAction;
    QAction* ToOldWindowsAction;
    QAction* CloseAction;
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* CopyAction;
    QAction* PasteAction;
    QAction* ClearAction;
    QAction* InsertRowAction;
    QAction* InsertColAction;
    QAction* RemoveRowAction;
    QAction* RemoveColAction;
    QAction* EstimatesAction;
    QAction* ZoomInAction;
    QAction* ZoomOutAction;
    QAction* ZoomResetAction;
    QAction* ForbidAction;
    QAction* MinimumAction;
    QAction* CapacityAction;
    QAction* ClearLimitsAction;
    QAction* MaximiseAction;
    QAction* OtherOptimumAction;
    QAction* SolveAction;
    QAction* StepsAction;
    QAction* SensitivityAction;
    QAction* VariantsAction;
    QAction* GuideAction;
    QAction* AboutAction;
    QSpinBox* RowsBox;
    QSpinBox* ColsBox;
    MethodMenu* Methods;
    SensitivityInAccount* SensitivityInSteps;  // whether the account ends with the sensitivity section

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* Action(const char* caption, const QKeySequence& key, const std::function<void()>& run);
    bool SaveProblemTo(const QString& path);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void UpdateState();
    void UpdateRecentMenu();
    void AddRecent(const QString& path);
    void ApplyZoom();
    void FitSections();
    void MethodsChanged();
    // The sensitivity window follows the plan shown, or says it is stale.
    void UpdateSensitivity();
    // The account of the solution, with the sections chosen; keepStep stays
    // on the step shown (the same solve with a section more or less).
    void ShowAccount(bool keepStep);
    void Resize(bool rows, int count);
    void RemoveLines(bool rows);
    void ShowHint(const QString& text);
    void AskLimit(bool minimum);
    // The route at the current cell; none, with a hint, elsewhere.
    std::optional<document::Place> CurrentRoute();
    QString ResultText() const;
    void Refuse(const QString& text);
    // The user's file to save to, with the extension of the kind chosen
    // when the name has none; empty when cancelled.
    QString ChooseSaveFile(const char* title, const QString& proposed, const QStringList& filters,
                           const QStringList& extensions);
    QString DisplayName() const;
    void PasteTable(const problem::Problem& problem);
    void PasteBlock(const problem::TariffBlock& block);

    document::ProblemDocument document_;
    ProblemTableModel* model_;
    ProblemTableView* view_;
    CheckPanel* checks_;
    QLabel* resultLine_;
    QLabel* stateLabel_;
    QLabel* sizeLabel_;
    std::unique_ptr<TForm3> steps_;
    SensitivityWindow* sensitivity_ = nullptr;  // a window of its own, owned as a child
    QDialog* guide_ = nullptr;
    VariantsDialog* variants_ = nullptr;
    int zoomStep_ = 0;
    double baseFontSize_ = 0;
    std::optional<document::Place> placeBeforeReset_;
    bool restored_ = false;
};

}  // namespace workbook
