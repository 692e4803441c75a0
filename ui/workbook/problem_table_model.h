// The table of the workbook over its problem document: rows A1..Am and a last
// row «Потребности», columns B1..Bn and a last column «Запасы». While the
// solution of the table as it stands is shown, the plan takes the place of
// the costs (each occupied cell keeps its tariff beside the amount), an added
// supplier or consumer has its own line, and a column u and a row v hold the
// potentials. Every change of the table is an undoable command on the model's
// stack; the model tells the view exactly what changed, so that an edit of a
// 1000 x 1000 table repaints one cell.
//
// The conditions of the problem show in the same table: a forbidden route as
// «M», a route's least and most amounts as a small «≥a ≤b» beside its tariff;
// when the supplies and demands differ, the line balancing will add stands
// before the solve too, with its storage (or shortage) tariffs to be edited.
// Tariffs are shown and typed with decimals, "4,5" or "4.5".
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "document/problem_document.h"
#include "problem/cell_grammar.h"
#include "problem/number_text.h"
#include "solver/solution.h"

namespace workbook {

// What a cell of the view is.
enum class CellKind { Cost, Supply, Demand, RowPotential, ColPotential, Empty };

// The roles the cell painter reads beyond Qt's own.
enum Role {
    TariffRole = Qt::UserRole + 1,  // the tariff of a route as shown ("4,5", "M"), or nothing while empty
    AmountRole,                     // the amount of an occupied cell of the plan; nothing for a free one
    EstimateRole,                   // u + v - tariff of a free cell of the plan, as shown ("-M+3" with an M part)
    AddedRole,                      // true on the line of an added supplier or consumer
    KindRole,                       // the CellKind as an int
    LimitsRole,                     // a route's least and most amounts as marked ("≥2 ≤9"); nothing for none
    ForbiddenRole,                  // true on a forbidden route
    AtCapacityRole,                 // true where the plan ships a route's most
    DecimalRole,                    // true where a tariff with decimals may be typed
};

using CellValues = std::vector<document::ProblemDocument::CellValue>;

class ProblemTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ProblemTableModel(document::ProblemDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text typed into a cell: a whole number, or nothing to empty it. A text
    // that is none is refused with a hint; a change is a command.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A tariff typed into a route or the added line: decimals, or a
    // forbidden route's mark. False, with a hint, when refused.
    bool SetTariff(const document::Place& place, const problem::CellValue& cell);
    // Why a text typed into the cell would be refused, as the status bar
    // tells it; empty when it is taken. What the table holds does not matter.
    QString TextRefusal(const QModelIndex& index, const QString& text) const;

    const document::ProblemDocument& Document() const { return document_; }
    QUndoStack* UndoStack() { return &undo_; }

    // Whether the plan of the table as it stands is shown.
    bool ShowsSolution() const { return showsSolution_; }
    // Estimates in the free cells of the plan.
    bool ShowsEstimates() const { return showsEstimates_; }
    void SetShowsEstimates(bool shown);

    CellKind KindAt(int row, int col) const;
    // The entered cell shown at the index; none for a potential, an added
    // line or a corner.
    std::optional<document::Place> PlaceAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const document::Place& place) const;
    // The view's rows before the demands and columns before the supplies.
    int CostRows() const;
    int CostCols() const;

    // Undoable changes, each one step of the stack.
    void EditCells(const CellValues& cells, const QString& text);
    // The table replaced; the step keeps the one replaced and no other copy.
    void EditTable(document::EnteredTable table, const QString& text);
    // Every tariff to more decimals; nothing when the table has as many.
    void EditDecimals(int decimals, const QString& text);
    void InsertRows(int at, int count);
    void RemoveRows(int at, int count);
    void InsertCols(int at, int count);
    void RemoveCols(int at, int count);
    // The step keeps only what differs from the conditions as they are.
    void EditConditions(const problem::Conditions& conditions, const QString& text);
    // Changes made between these are one step back.
    void BeginStep(const QString& text);
    void EndStep();
    // After a failure amid a step: the step is closed and taken back.
    void AbandonOpenSteps();

    // The bounds of the undo history: this many steps, and the memory they
    // hold; past either the oldest steps go first.
    static constexpr int kUndoSteps = 1000;
    static constexpr std::size_t kUndoBudget = std::size_t{64} << 20;
    std::size_t UndoBytes() const { return undoBytes_; }
    // Kept by the steps as they are made and deleted.
    void CountUndoBytes(std::ptrdiff_t bytes);

    // The other optimal plan of the solution shown in place of the one found;
    // false when there is none.
    bool ShowOtherOptimum(bool shown);
    bool ShowsOtherOptimum() const { return showsOther_; }

    // Replaces, solves or re-reads the document as the change does, and
    // shows it anew; the steps on the stack are of the table before, and go
    // when the table is another one.
    void Reshape(const std::function<void(document::ProblemDocument&)>& change, bool newTable);

    // What the commands do and undo; each tells the view what changed.
    void ApplyCells(const CellValues& cells);
    // Gives back the table replaced.
    document::EnteredTable ApplyTable(document::EnteredTable table);
    void ApplyLines(bool rows, bool insert, int at, int count);
    void ApplyConditions(const document::ConditionsChange& change, bool redo);
    void ApplyDecimals(int decimals);

signals:
    // A short hint for the status bar: why a text was refused.
    void Hint(const QString& text);
    // Anything of the document changed: its table, its solution.
    void DocumentChanged();

private:
    document::ProblemDocument& Editable() { return document_; }
    // Within the plan: the solution's row and column, or -1.
    int PlanRows() const;
    int PlanCols() const;
    QVariant SolvedData(int row, int col, int role) const;
    QVariant EnteredData(int row, int col, int role) const;
    QString CellTip(int row, int col) const;
    QString RouteTip(int row, int col) const;
    bool IsAddedRow(int row) const;
    bool IsAddedCol(int col) const;
    // Leaves the plan for the conditions before a change of the table.
    bool LeaveSolution();
    // The line balancing adds to the table as entered, before a solve: none
    // while an amount is empty or the amounts agree.
    solver::Balancing EnteredBalancing(const CellValues& changed = {}) const;
    // The imbalance the added line of the table as entered carries.
    std::int64_t EnteredImbalance() const;
    // The text of a tariff of the table, or of the tariff of a route as the
    // solution reads it.
    QString TariffText(std::int64_t scaled) const;
    // The tariff of the cell (row, col) of the plan in the table's decimals;
    // m = 1 for a forbidden route.
    solver::WithM PlanTariff(int row, int col) const;
    // A number of the solution (u, v, total) in the table's decimals.
    std::int64_t InTableDecimals(std::int64_t value) const;
    // The amount the plan shown ships at (row, col); none for a free cell.
    std::optional<std::int64_t> ShownAmount(int row, int col) const;
    bool AtCapacity(int row, int col) const;

    void Push(QUndoCommand* command);
    void StepDone(int indexBefore);
    void RemoveLines(bool rows, int at, int count);
    void AfterWholeChange(bool reset);
    // Ends a reset of the model begun by Reshape.
    void FinishReset();

    document::ProblemDocument& document_;
    // Before the stack: its steps count themselves out as it deletes them.
    std::size_t undoBytes_ = 0;
    QUndoStack undo_;
    int openSteps_ = 0;
    int indexBeforeStep_ = 0;
    bool toldStepsDropped_ = false;
    bool showsSolution_ = false;
    bool showsEstimates_ = false;
    bool showsOther_ = false;
    // The solution's tariffs, potentials and total times this are in the
    // table's decimals: a problem is solved with no more decimals than its
    // tariffs need, the table may hold more.
    std::int64_t solvedScale_ = 1;
    void TakeSolvedScale();
    solver::Balancing enteredAdded_ = solver::Balancing::Balanced;
};

// The texts a forbidden route is typed as: the marks the problem files take
// (problem::IsForbiddenMark).
bool IsForbiddenMark(const QString& text);

// A number of the M-method as textbooks write it: "2M-4,5", "-M", "3".
QString WithMText(std::int64_t m, problem::Int128 number, int decimals);

}  // namespace workbook
