// The workbook's «Анализ чувствительности»: for the optimal plan shown, how
// far each tariff may move with the plan still optimal, and what one more
// unit at a supplier or a consumer changes in the total, as tables one can
// copy, each under the textbook's words for it. Every number is the sensitivity
// report's (solver/sensitivity.h); the window only writes them out.
// After an edit of the problem the tables stay, greyed and said to be of the
// plan before, until the next solve shows the new ones.
#pragma once

#include <QWidget>
#include <optional>

#include "problem/problem.h"
#include "solver/sensitivity.h"
#include "solver/solution.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace workbook {

class TextTableModel;

class SensitivityWindow : public QWidget {
    Q_OBJECT

public:
    explicit SensitivityWindow(QWidget* parent = nullptr);
    ~SensitivityWindow() override;

    // Works out the report of the solution of the problem and shows it.
    void ShowPlan(const problem::Problem& problem, const solver::Solution& solution);
    // The problem was changed since: the tables stay, said to be of the
    // plan before, and are no longer copied.
    void MarkStale();
    bool IsStale() const { return stale_; }
    // Whether the tables are those of this plan, not stale.
    bool ShowsPlan(const solver::Solution& solution) const;

    // The table of the tab shown as tab-separated lines under the headings
    // of its columns: the cells selected, or the whole table when none is.
    QString TableText(bool selectedOnly) const;
    // Puts the table on the clipboard as text and as an HTML table; nothing
    // while the tables are stale or there are none.
    void Copy(bool selectedOnly);

    QLabel* PlanLine;     // which plan the report is of
    QLabel* StaleLine;    // shown after an edit
    QLabel* RefusalLine;  // why there is no report, when there is none
    QTabWidget* Tabs;
    QLabel* RangesNotes;
    QTableView* RangesTable;
    QLabel* ShadowNotes;
    QTableView* ShadowTable;
    QPushButton* CopyButton;
    QPushButton* CloseButton;

private:
    void CreateControls();
    void ShowReport(const solver::Sensitivity& report, const problem::Problem& problem, const solver::Solution& solution);
    void ShowRanges(const solver::Sensitivity& report, const problem::Problem& problem, const solver::Solution& solution);
    void ShowShadowPrices(const solver::Sensitivity& report);
    void UpdateEnabled();
    const QTableView* ShownTable() const;

    TextTableModel* ranges_;
    TextTableModel* shadow_;
    std::optional<solver::Solution> plan_;  // the plan of the tables shown
    bool given_ = false;                    // the report has tables
    bool stale_ = false;
};

}  // namespace workbook
