/*
 * Presents the problem's table for editing and the solution's plan for reading. Over the
 * document's entered table it shows costs, supplies and demands, and the line that balancing adds.
 * While the document calls its solution current, it shows the plan's amounts, the estimates and
 * two lines of potentials instead. Every edit builds a Step and pushes it on the undo stack. The
 * stack runs the step's redo, which calls back an Apply method; that method changes the document
 * through Editable and tells the views by dataChanged or a reset. Steps count their memory into
 * undoBytes_, and StepDone drops the oldest ones past the budget by rebuilding the stack from
 * copies made with Again.
 */
#include "workbook/problem_table_model.h"

#include <QColor>
#include <QUndoCommand>
#include <algorithm>
#include <limits>
#include <memory>

#include "texts/names.h"
#include "texts/window_menus.h"
#include "texts/workbook.h"
#include "problem/cell_grammar.h"
#include "problem/number_text.h"

namespace workbook {

namespace {

using document::EnteredTable;
using document::Part;
using document::Place;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Number(std::int64_t value) { return QString::number(value); }
// Both names come from the shared texts, so headers and tips name a line the same way.
QString SupplierName(int row) { return QString::fromStdString(texts::SupplierName(row)); }
QString ConsumerName(int col) { return QString::fromStdString(texts::ConsumerName(col)); }

// The lines of the table around the costs and the added line stand apart by
// their background, the added line by its grey type as well.
const QColor kAddedText(128, 128, 128);
const QColor kAddedBackground(236, 236, 236);
const QColor kAmountsBackground(240, 245, 252);
const QColor kPotentialsBackground(252, 248, 235);

// A step of the model's undo stack. It counts what it holds against the
// stack's budget, and can be made again over the same data when older steps
// are dropped: the stack is then built anew, and a step made again must not
// apply itself a second time.
class Step : public QUndoCommand {
public:
    Step(ProblemTableModel& model, const QString& text, QUndoCommand* parent = nullptr)
        : QUndoCommand(text, parent), model_(model) {}
    // Taking the step's bytes back here keeps the budget equal to what the stack holds, including
    // steps the stack deletes itself at its undo limit or on clear.
    ~Step() override { model_.CountUndoBytes(-static_cast<std::ptrdiff_t>(bytes_)); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // QUndoStack::push calls redo at once. A step made again already has its change in the table,
    // so that first call only clears the flag; every later redo applies the change.
    void redo() final {
        if (applied_) {
            applied_ = false;
            return;
        }
        Redo();
    }
    void undo() final { Undo(); }
    // The same step under the parent, its change already in the table.
    Step* Again(QUndoCommand* parent) const {
        Step* step = MakeAgain(parent);
        // The flag is set after the copy is made, so the push that rebuilds the stack skips
        // exactly one Redo of it.
        step->applied_ = true;
        return step;
    }
    std::size_t Bytes() const { return bytes_; }

protected:
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    virtual Step* MakeAgain(QUndoCommand* parent) const = 0;
    // Only the difference is added, so a step that is counted again, as TableCommand is after each
    // exchange, never counts twice. For example, going from 100 to 160 bytes adds 60.
    void SetBytes(std::size_t bytes) {
        model_.CountUndoBytes(static_cast<std::ptrdiff_t>(bytes) - static_cast<std::ptrdiff_t>(bytes_));
        bytes_ = bytes;
    }
    ProblemTableModel& model_;

private:
    std::size_t bytes_ = 0;
    bool applied_ = false;
};

// Capacity rather than size is counted, because that is the memory held; EditCells shrinks the
// vectors so the two agree.
std::size_t CellsBytes(const CellValues& cells) { return cells.capacity() * sizeof(cells[0]); }

// Cells set to new values, undone by setting the old ones back: a paste
// keeps its block, an edit its cell.
class CellsCommand : public Step {
public:
    // before holds the old values of exactly the places whose values change, in the same order as
    // after.
    struct Cells {
        CellValues before;
        CellValues after;
    };
    CellsCommand(ProblemTableModel& model, std::shared_ptr<const Cells> cells, const QString& text,
                 QUndoCommand* parent = nullptr)
        : Step(model, text, parent), cells_(std::move(cells)) {
        // A step made again shares the same Cells. The original's destructor takes its count back
        // when the stack is cleared, so each shared block is counted once for the stack as it
        // stands.
        SetBytes(sizeof(*this) + CellsBytes(cells_->before) + CellsBytes(cells_->after));
    }

private:
    void Redo() override { model_.ApplyCells(cells_->after); }
    void Undo() override { model_.ApplyCells(cells_->before); }
    Step* MakeAgain(QUndoCommand* parent) const override { return new CellsCommand(model_, cells_, text(), parent); }
    std::shared_ptr<const Cells> cells_;
};

// The whole table replaced, as by a pasted table of another size. One
// table is kept, the one not in the document: the steps exchange them.
class TableCommand : public Step {
public:
    TableCommand(ProblemTableModel& model, std::shared_ptr<EnteredTable> other, const QString& text,
                 QUndoCommand* parent = nullptr)
        : Step(model, text, parent), other_(std::move(other)) {
        SetBytes(sizeof(*this) + other_->Bytes());
    }

private:
    void Redo() override { Exchange(); }
    void Undo() override { Exchange(); }
    // Redo and undo are the same swap: the document's table goes into other_, the kept table into
    // the document. The count is taken again because the two tables may differ in size.
    void Exchange() {
        *other_ = model_.ApplyTable(std::move(*other_));
        SetBytes(sizeof(*this) + other_->Bytes());
    }
    Step* MakeAgain(QUndoCommand* parent) const override { return new TableCommand(model_, other_, text(), parent); }
    std::shared_ptr<EnteredTable> other_;
};

// Every tariff of the table to more decimals, as a finer tariff typed or
// pasted asks; undone by scaling them back, nothing kept.
class RescaleCommand : public Step {
public:
    RescaleCommand(ProblemTableModel& model, int from, int to, const QString& text, QUndoCommand* parent = nullptr)
        : Step(model, text, parent), from_(from), to_(to) {
        SetBytes(sizeof(*this));
    }

private:
    // ApplyDecimals compares the number with the table's decimals, so the same call rescales up on
    // redo and scales back on undo.
    void Redo() override { model_.ApplyDecimals(to_); }
    void Undo() override { model_.ApplyDecimals(from_); }
    Step* MakeAgain(QUndoCommand* parent) const override {
        return new RescaleCommand(model_, from_, to_, text(), parent);
    }
    int from_;
    int to_;
};

// The conditions of the problem changed: a route forbidden or allowed, its
// limits, the goal. Only the routes that changed are kept.
class ConditionsCommand : public Step {
public:
    ConditionsCommand(ProblemTableModel& model, std::shared_ptr<const document::ConditionsChange> change,
                      const QString& text, QUndoCommand* parent = nullptr)
        : Step(model, text, parent), change_(std::move(change)) {
        SetBytes(sizeof(*this) + change_->Bytes());
    }

private:
    // The flag gives the direction: true sets each changed route to its new conditions, false back
    // to its old ones.
    void Redo() override { model_.ApplyConditions(*change_, true); }
    void Undo() override { model_.ApplyConditions(*change_, false); }
    Step* MakeAgain(QUndoCommand* parent) const override {
        return new ConditionsCommand(model_, change_, text(), parent);
    }
    std::shared_ptr<const document::ConditionsChange> change_;
};

// Lines inserted or removed; the cells and the route conditions of removed
// lines are kept to come back with them.
class LinesCommand : public Step {
public:
    struct Lines {
        bool rows;
        bool insert;
        int at;
        int count;
        CellValues removed;
        document::ConditionsChange conditions;  // from the lines inserted empty to those removed
    };
    LinesCommand(ProblemTableModel& model, std::shared_ptr<const Lines> lines, QUndoCommand* parent = nullptr)
        : Step(model, LinesText(lines->rows, lines->insert), parent), lines_(std::move(lines)) {
        SetBytes(sizeof(*this) + CellsBytes(lines_->removed) + lines_->conditions.Bytes());
    }

private:
    void Redo() override { model_.ApplyLines(lines_->rows, lines_->insert, lines_->at, lines_->count); }
    void Undo() override {
        model_.ApplyLines(lines_->rows, !lines_->insert, lines_->at, lines_->count);
        // Undoing an insert removes the lines again and leaves nothing to restore. Undoing a
        // removal inserts the lines empty, then puts back their cells and, when any differed,
        // their route conditions.
        if (lines_->insert) return;
        model_.ApplyCells(lines_->removed);
        if (!lines_->conditions.Empty()) model_.ApplyConditions(lines_->conditions, true);
    }
    Step* MakeAgain(QUndoCommand* parent) const override { return new LinesCommand(model_, lines_, parent); }
    static QString LinesText(bool rows, bool insert) {
        return Text(rows ? (insert ? texts::kInsertRowsCommand : texts::kRemoveRowsCommand)
                         : (insert ? texts::kInsertColsCommand : texts::kRemoveColsCommand));
    }
    std::shared_ptr<const Lines> lines_;
};

// A command of the stack made again under the parent: a step of the model,
// or a group of them (a macro) with its own made again.
QUndoCommand* Again(const QUndoCommand* command, QUndoCommand* parent) {
    // Steps of the model are told apart from the plain commands that beginMacro makes, which hold
    // steps as children.
    if (const auto* step = dynamic_cast<const Step*>(command)) return step->Again(parent);
    auto* group = new QUndoCommand(command->text(), parent);
    // Children are made again in their order under the new group, so an undone group takes them
    // back in the same order as before.
    for (int k = 0; k < command->childCount(); ++k) Again(command->child(k), group);
    return group;
}

std::size_t BytesOf(const QUndoCommand* command) {
    if (const auto* step = dynamic_cast<const Step*>(command)) return step->Bytes();
    // A group counts only its own object, plus what its children count for themselves.
    std::size_t bytes = sizeof(QUndoCommand);
    for (int k = 0; k < command->childCount(); ++k) bytes += BytesOf(command->child(k));
    return bytes;
}

// Only the costs part holds routes, so only a route has conditions or can be forbidden.
bool IsRoute(const std::optional<Place>& place) { return place && place->part == Part::Costs; }
bool TakesDecimals(const std::optional<Place>& place) {
    // Costs, storage and shortage hold tariffs with decimals; supplies and demands are whole
    // amounts.
    return place && (place->part == Part::Costs || place->part == Part::Storage || place->part == Part::Shortage);
}

std::int64_t PowerOfTen(int digits) {
    std::int64_t power = 1;
    // With zero or fewer digits the loop does not run and the result is 1. For example, 3 gives
    // 1000.
    for (int k = 0; k < digits; ++k) power *= 10;
    return power;
}

}  // namespace

// Spaces around the text do not keep it from reading as the forbidden mark.
bool IsForbiddenMark(const QString& text) { return problem::IsForbiddenMark(text.trimmed().toStdString()); }

// Writes the M part, then the number with its sign. For example, m 0 gives the number alone, m −1
// with number 0 gives "-M", and m 3 with a positive number gives "3M+" followed by the number's
// text.
QString WithMText(std::int64_t m, problem::Int128 number, int decimals) {
    const QString numberText = QString::fromStdString(problem::DecimalText(number, decimals));
    if (m == 0) return numberText;
    const QString mText = m == 1 ? QStringLiteral("M") : m == -1 ? QStringLiteral("-M") : QString::number(m) + u'M';
    if (number == 0) return mText;
    return mText + (number > 0 ? QStringLiteral("+") : QString()) + numberText;
}

ProblemTableModel::ProblemTableModel(document::ProblemDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document), undo_(this) {
    // The limit must be set while the stack is still empty; StepDone later compares the index
    // before a push with it.
    undo_.setUndoLimit(kUndoSteps);
    showsSolution_ = document_.SolutionIsCurrent();
    enteredAdded_ = EnteredBalancing();
    // TakeSolvedScale reads showsSolution_, so it must follow the line that sets it.
    TakeSolvedScale();
}

solver::Balancing ProblemTableModel::EnteredBalancing(const CellValues& changed) const {
    // The cells about to change are passed along, so ApplyCells learns before changing anything
    // whether the added line would come or go.
    return document::EnteredBalancing(document_.Table(), changed);
}

std::int64_t ProblemTableModel::EnteredImbalance() const { return document::EnteredImbalance(document_.Table()); }

QString ProblemTableModel::TariffText(std::int64_t scaled) const {
    return QString::fromStdString(problem::DecimalText(scaled, document_.Table().Decimals()));
}

// The solution's numbers are in the decimals it was solved with and are scaled up to the table's.
// For example, with a table at 2 decimals solved at 0, the scale is 100 and a potential of 7 reads
// as 700.
std::int64_t ProblemTableModel::InTableDecimals(std::int64_t value) const { return value * solvedScale_; }

solver::WithM ProblemTableModel::PlanTariff(int row, int col) const {
    const EnteredTable& table = document_.Table();
    const std::optional<Place> place = PlaceAt(index(row, col));
    if (!place) return {};
    if (place->part == Part::Costs) {
        if (table.Conditions().Forbidden(table.RouteIndex(row, col)))
            return {1, 0};
        // An empty tariff counts as 0.
        return {0, table.At(*place).value_or(0)};
    }
    // The storage and shortage tariffs are costs: in a problem of profits
    // they count with a minus, as the solution reads them.
    const std::int64_t penalty = table.At(*place).value_or(0);
    return {0, table.Conditions().maximise ? -penalty : penalty};
}

std::optional<std::int64_t> ProblemTableModel::ShownAmount(int row, int col) const {
    // The other plan is shown only when asked for and while the document holds one; otherwise the
    // main solution is used.
    const solver::Solution* other = showsOther_ ? document_.OtherPlan() : nullptr;
    const solver::Solution& solution = other ? *other : document_.Solution();
    if (!solution.Occupied(row, col)) return std::nullopt;
    return solution.Amount(row, col);
}

bool ProblemTableModel::AtCapacity(int row, int col) const {
    const std::optional<Place> place = PlaceAt(index(row, col));
    if (!IsRoute(place)) return false;
    const EnteredTable& table = document_.Table();
    const std::int32_t capacity = table.Conditions().Capacity(table.RouteIndex(row, col));
    const std::optional<std::int64_t> amount = ShownAmount(row, col);
    // A route with no capacity, or with no amount shown, is never at capacity.
    return capacity != problem::kNoCapacity && amount && *amount == capacity;
}

int ProblemTableModel::PlanRows() const { return document_.Solution().rows; }
int ProblemTableModel::PlanCols() const { return document_.Solution().cols; }

int ProblemTableModel::CostRows() const {
    // While solved, the sizes are the plan's, which already include any line the solution added;
    // while entering, they are the table's plus the line the entered amounts call for.
    if (showsSolution_) return PlanRows();
    return document_.Table().Rows() + (enteredAdded_ == solver::Balancing::AddedSupplier ? 1 : 0);
}

int ProblemTableModel::CostCols() const {
    if (showsSolution_) return PlanCols();
    return document_.Table().Cols() + (enteredAdded_ == solver::Balancing::AddedConsumer ? 1 : 0);
}

int ProblemTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // One row follows for the demands, and one more for the column potentials while solved. For
    // example, 3 suppliers with an added one give 5 rows while entering and 6 while solved.
    return CostRows() + (showsSolution_ ? 2 : 1);
}

int ProblemTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return CostCols() + (showsSolution_ ? 2 : 1);
}

CellKind ProblemTableModel::KindAt(int row, int col) const {
    const int rows = CostRows();
    const int cols = CostCols();
    // The cost block comes first, then the supply column at index cols and the demand row at index
    // rows. The potentials come one past these, only while solved; the corner and anything else
    // are empty.
    if (row < rows && col < cols) return CellKind::Cost;
    if (row < rows && col == cols) return CellKind::Supply;
    if (row == rows && col < cols) return CellKind::Demand;
    if (showsSolution_ && row < rows && col == cols + 1) return CellKind::RowPotential;
    if (showsSolution_ && row == rows + 1 && col < cols) return CellKind::ColPotential;
    return CellKind::Empty;
}

bool ProblemTableModel::IsAddedRow(int row) const {
    // While entering, the added row sits right after the entered rows; while solved, it is the
    // plan's last row.
    if (!showsSolution_) return enteredAdded_ == solver::Balancing::AddedSupplier && row == document_.Table().Rows();
    return document_.Solution().balancing == solver::Balancing::AddedSupplier && row == PlanRows() - 1;
}

bool ProblemTableModel::IsAddedCol(int col) const {
    if (!showsSolution_) return enteredAdded_ == solver::Balancing::AddedConsumer && col == document_.Table().Cols();
    return document_.Solution().balancing == solver::Balancing::AddedConsumer && col == PlanCols() - 1;
}

std::optional<Place> ProblemTableModel::PlaceAt(const QModelIndex& index) const {
    if (!index.isValid()) return std::nullopt;
    const int row = index.row();
    const int col = index.column();
    const EnteredTable& table = document_.Table();
    switch (KindAt(row, col)) {
        case CellKind::Cost:
            // Inside the entered block a cell is a route. In the added column it is the storage
            // tariff of its row, and in the added row the shortage tariff of its column.
            if (row < table.Rows() && col < table.Cols()) return Place{Part::Costs, row, col};
            if (row < table.Rows() && IsAddedCol(col)) return Place{Part::Storage, row, 0};
            if (col < table.Cols() && IsAddedRow(row)) return Place{Part::Shortage, 0, col};
            break;
        case CellKind::Supply:
            // The added line's own supply or demand, and every potential, have no place and so
            // cannot be edited.
            if (row < table.Rows()) return Place{Part::Supplies, row, 0};
            break;
        case CellKind::Demand:
            if (col < table.Cols()) return Place{Part::Demands, 0, col};
            break;
        default: break;
    }
    return std::nullopt;
}

QModelIndex ProblemTableModel::IndexOf(const Place& place) const {
    switch (place.part) {
        case Part::Costs: return index(place.row, place.col);
        case Part::Supplies: return index(place.row, CostCols());
        case Part::Demands: return index(CostRows(), place.col);
        case Part::Storage:
            // Storage and shortage have a cell only while the added line is shown at the table's
            // edge; otherwise the index is invalid and the change is not signalled.
            return IsAddedCol(document_.Table().Cols()) ? index(place.row, document_.Table().Cols()) : QModelIndex();
        case Part::Shortage:
            return IsAddedRow(document_.Table().Rows()) ? index(document_.Table().Rows(), place.col) : QModelIndex();
    }
    return {};
}

Qt::ItemFlags ProblemTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || KindAt(index.row(), index.column()) == CellKind::Empty) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when it maps to a place in the document; shown-only cells can still
    // be selected.
    return PlaceAt(index) ? shown | Qt::ItemIsEditable : shown;
}

QVariant ProblemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int col = index.column();
    const CellKind kind = KindAt(row, col);
    if (kind == CellKind::Empty) return {};
    // The roles every kind of cell shares are answered first; the display and edit roles fall
    // through to the entered or the solved reading.
    switch (role) {
        case KindRole: return static_cast<int>(kind);
        case AddedRole: return IsAddedRow(row) || IsAddedCol(col);
        case DecimalRole: return TakesDecimals(PlaceAt(index));
        case ForbiddenRole:
        case LimitsRole: {
            const std::optional<Place> place = PlaceAt(index);
            // Outside a route, ForbiddenRole answers false and LimitsRole answers nothing.
            if (!IsRoute(place)) return role == ForbiddenRole ? QVariant(false) : QVariant();
            const problem::Conditions& conditions = document_.Table().Conditions();
            const std::size_t cell = document_.Table().RouteIndex(row, col);
            if (role == ForbiddenRole) return conditions.Forbidden(cell);
            QStringList marks;
            if (conditions.Minimum(cell) > 0) marks << Text(texts::kMinimumMark).arg(conditions.Minimum(cell));
            if (conditions.Capacity(cell) != problem::kNoCapacity)
                marks << Text(texts::kCapacityMark).arg(conditions.Capacity(cell));
            // The minimum and the capacity marks are joined by a space when a route has both.
            return marks.isEmpty() ? QVariant() : QVariant(marks.join(QLatin1Char(' ')));
        }
        case AtCapacityRole: return showsSolution_ && AtCapacity(row, col);
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ToolTipRole: return CellTip(row, col);
        case Qt::ForegroundRole:
            if (IsAddedRow(row) || IsAddedCol(col)) return kAddedText;
            return {};
        case Qt::BackgroundRole:
            if (IsAddedRow(row) || IsAddedCol(col)) return kAddedBackground;
            if (kind == CellKind::Supply || kind == CellKind::Demand) return kAmountsBackground;
            if (kind == CellKind::RowPotential || kind == CellKind::ColPotential) return kPotentialsBackground;
            return {};
        default: break;
    }
    return showsSolution_ ? SolvedData(row, col, role) : EnteredData(row, col, role);
}

QVariant ProblemTableModel::EnteredData(int row, int col, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != TariffRole) return {};
    const std::optional<Place> place = PlaceAt(index(row, col));
    if (!place) {
        // The amount of the line balancing adds.
        const CellKind kind = KindAt(row, col);
        const bool added = (kind == CellKind::Supply && IsAddedRow(row)) || (kind == CellKind::Demand && IsAddedCol(col));
        return added && role == Qt::DisplayRole ? QVariant(Number(EnteredImbalance())) : QVariant();
    }
    if (role == TariffRole && !TakesDecimals(place)) return {};
    // A forbidden route shows the forbidden mark in display, edit and tariff roles alike, so an
    // editor opens on the mark.
    if (place->part == Part::Costs && data(index(row, col), ForbiddenRole).toBool()) return Text(texts::kForbiddenMark);
    const EnteredTable::Value value = document_.Table().At(*place);
    // An empty cell gives the editor an empty string and shows nothing.
    if (!value) return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    return TakesDecimals(place) ? TariffText(*value) : Number(*value);
}

QVariant ProblemTableModel::SolvedData(int row, int col, int role) const {
    const solver::Solution& solution = document_.Solution();
    const int decimals = document_.Table().Decimals();
    const auto at = [](const std::vector<std::int64_t>& values, int k) {
        // An empty vector reads as 0, as for a solution that holds no M parts.
        return values.empty() ? std::int64_t{0} : values[static_cast<std::size_t>(k)];
    };
    const auto potential = [&](const std::vector<std::int64_t>& m, const std::vector<std::int64_t>& number, int k) {
        return WithMText(at(m, k), InTableDecimals(at(number, k)), decimals);
    };
    switch (KindAt(row, col)) {
        case CellKind::Cost: {
            const solver::WithM tariff = PlanTariff(row, col);
            const std::optional<std::int64_t> amount = ShownAmount(row, col);
            // The estimate is u + v − tariff, taken separately for the M part and the number; the
            // number is done in 128 bits after both potentials are scaled to the table's decimals.
            const std::int64_t estimateM = at(solution.uM, row) + at(solution.vM, col) - tariff.m;
            const problem::Int128 estimate =
                problem::Int128{InTableDecimals(at(solution.u, row))} + InTableDecimals(at(solution.v, col)) - tariff.number;
            const QString estimateText = WithMText(estimateM, estimate, decimals);
            switch (role) {
                case TariffRole: return tariff.m != 0 ? Text(texts::kForbiddenMark) : TariffText(tariff.number);
                case AmountRole: return amount ? QVariant(qlonglong{*amount}) : QVariant();
                // Estimates exist only for free cells; an occupied cell has none.
                case EstimateRole: return amount ? QVariant() : QVariant(estimateText);
                case Qt::EditRole: return EnteredData(row, col, Qt::EditRole);
                case Qt::DisplayRole:
                    if (amount) return Number(*amount);
                    // An occupied cell shows its amount; a free one shows its estimate only while
                    // estimates are switched on.
                    return showsEstimates_ ? QVariant(estimateText) : QVariant();
                default: return {};
            }
        }
        case CellKind::Supply:
        case CellKind::Demand: {
            if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
            const std::optional<Place> place = PlaceAt(index(row, col));
            // Editing starts from the entered amount, while the display shows the plan's amount,
            // which for the added line is the amount balancing gave it.
            if (role == Qt::EditRole) return place ? QVariant(Number(*document_.Table().At(*place))) : QVariant();
            return Number(KindAt(row, col) == CellKind::Supply ? at(solution.supply, row) : at(solution.demand, col));
        }
        case CellKind::RowPotential:
            return role == Qt::DisplayRole ? QVariant(potential(solution.uM, solution.u, row)) : QVariant();
        case CellKind::ColPotential:
            return role == Qt::DisplayRole ? QVariant(potential(solution.vM, solution.v, col)) : QVariant();
        case CellKind::Empty: break;
    }
    return {};
}

QString ProblemTableModel::CellTip(int row, int col) const {
    const CellKind kind = KindAt(row, col);
    const QString supplier = SupplierName(row);
    const QString consumer = ConsumerName(col);
    // The added line's amounts and potentials take the tip of its header.
    if (IsAddedRow(row) && kind != CellKind::Cost) return headerData(row, Qt::Vertical, Qt::ToolTipRole).toString();
    if (IsAddedCol(col) && kind != CellKind::Cost) return headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString();
    switch (kind) {
        case CellKind::Cost: {
            QString tip = Text(texts::kCellTip).arg(supplier, consumer);
            if (IsAddedRow(row) || IsAddedCol(col))
                tip += QLatin1Char('\n') +
                       headerData(IsAddedRow(row) ? row : col, IsAddedRow(row) ? Qt::Vertical : Qt::Horizontal,
                                  Qt::ToolTipRole)
                           .toString();
            tip += RouteTip(row, col);
            // While entering, the tip ends with the route's conditions; solved, it adds either the
            // amount or the estimate of a free cell.
            if (!showsSolution_) return tip;
            const QModelIndex cell = index(row, col);
            const QVariant amount = data(cell, AmountRole);
            const QString tariff = data(cell, TariffRole).toString();
            return tip + QLatin1Char('\n') +
                   (amount.isValid() ? Text(texts::kOccupiedTip).arg(tariff, amount.toString())
                                     : Text(texts::kFreeTip).arg(tariff, data(cell, EstimateRole).toString()));
        }
        case CellKind::Supply: return Text(texts::kSupplyHint).arg(supplier);
        case CellKind::Demand: return Text(texts::kDemandHint).arg(consumer);
        case CellKind::RowPotential: return Text(texts::kRowPotentialHint).arg(supplier, QString::number(row + 1));
        case CellKind::ColPotential: return Text(texts::kColumnPotentialHint).arg(consumer, QString::number(col + 1));
        case CellKind::Empty: break;
    }
    return {};
}

// What the conditions ask of the route, and where the added line's tariffs
// come from.
QString ProblemTableModel::RouteTip(int row, int col) const {
    const std::optional<Place> place = PlaceAt(index(row, col));
    if (!place) return {};
    // The added line's tariffs have no route conditions: the tip says only whose storage or
    // shortage they are.
    if (place->part == Part::Storage) return QLatin1Char('\n') + Text(texts::kStorageTip).arg(SupplierName(row));
    if (place->part == Part::Shortage) return QLatin1Char('\n') + Text(texts::kShortageTip).arg(ConsumerName(col));
    const problem::Conditions& conditions = document_.Table().Conditions();
    const std::size_t cell = document_.Table().RouteIndex(row, col);
    QString tip;
    if (conditions.Forbidden(cell)) tip += QLatin1Char('\n') + Text(texts::kForbiddenTip);
    if (conditions.Minimum(cell) > 0) tip += QLatin1Char('\n') + Text(texts::kMinimumTip).arg(conditions.Minimum(cell));
    if (conditions.Capacity(cell) != problem::kNoCapacity)
        tip += QLatin1Char('\n') + Text(texts::kCapacityTip).arg(conditions.Capacity(cell));
    // Being at capacity is told only while a plan is shown.
    if (showsSolution_ && AtCapacity(row, col)) tip += QLatin1Char('\n') + Text(texts::kAtCapacityTip);
    return tip;
}

QVariant ProblemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool rows = orientation == Qt::Vertical;
    const int costs = rows ? CostRows() : CostCols();
    const bool added = rows ? IsAddedRow(section) : IsAddedCol(section);
    const QString name = rows ? SupplierName(section) : ConsumerName(section);
    switch (role) {
        case Qt::DisplayRole:
            if (section < costs)
                return added ? Text(rows ? texts::kAddedSupplierHeader : texts::kAddedConsumerHeader).arg(name) : name;
            // Past the cost lines, the next header names the demands row or the supplies column,
            // and the one after names the potentials.
            if (section == costs) return Text(rows ? texts::kDemandsHeader : texts::kSuppliesHeader);
            return Text(rows ? texts::kColPotentialHeader : texts::kRowPotentialHeader);
        case Qt::ToolTipRole: {
            if (!added) return {};
            if (!showsSolution_)
                return Text(rows ? texts::kAddedSupplierTip : texts::kAddedConsumerTip).arg(name, Number(EnteredImbalance()));
            const solver::Solution& solution = document_.Solution();
            const auto& amounts = rows ? solution.supply : solution.demand;
            // The added line's amount is read from the plan while solved and from the imbalance
            // while entering.
            return Text(rows ? texts::kAddedSupplierTip : texts::kAddedConsumerTip)
                .arg(name, Number(amounts[static_cast<std::size_t>(section)]));
        }
        case Qt::ForegroundRole: return added ? QVariant(kAddedText) : QVariant();
        case AddedRole: return added;
        default: return {};
    }
}

namespace {

// The hints for what the cell grammar (problem/cell_grammar.h) refuses,
// short enough for the status bar.
const char* TariffHint(problem::CellFault fault) {
    switch (fault) {
        // NotANumber and NotWhole fall through to the general hint that a tariff is wanted.
        case problem::CellFault::None: return nullptr;
        case problem::CellFault::TwoSeparators: return texts::kOneSeparator;
        case problem::CellFault::TooManyDecimals: return texts::kTariffTooFine;
        case problem::CellFault::OutOfRange: return texts::kTariffTooLarge;
        case problem::CellFault::NotANumber:
        case problem::CellFault::NotWhole: break;
    }
    return texts::kNeedsTariff;
}

const char* AmountHint(problem::CellFault fault, const problem::CellValue& value) {
    switch (fault) {
        // A number that reads well but is negative is still refused as an amount.
        case problem::CellFault::None: return value.number.digits < 0 ? texts::kAmountNotNegative : nullptr;
        case problem::CellFault::NotWhole: return texts::kAmountsWhole;
        default: break;
    }
    return texts::kNeedsWholeNumber;
}

// The cell's text read by the grammar of its part: the hint when it cannot
// stand there, else none and the value read.
const char* ReadCell(const Place& place, const QString& text, problem::CellValue& value) {
    const std::string utf8 = text.toStdString();
    // Amounts are read by the amount grammar and tariffs by the tariff grammar.
    if (!TakesDecimals(place)) return AmountHint(problem::ReadAmountCell(utf8, value), value);
    const problem::CellFault fault = problem::ReadTariffCell(utf8, value);
    // Only a route can be forbidden; the added line's tariffs are numbers.
    if (fault == problem::CellFault::None && value.kind == problem::CellValue::Kind::Forbidden && !IsRoute(place))
        return texts::kNeedsTariff;
    return TariffHint(fault);
}

}  // namespace

// Gives the refusal that setData would give for this text, with nothing changed and no hint
// emitted.
QString ProblemTableModel::TextRefusal(const QModelIndex& index, const QString& text) const {
    const std::optional<Place> place = PlaceAt(index);
    if (!place) return {};
    problem::CellValue value;
    const char* hint = ReadCell(*place, text, value);
    return hint ? Text(hint) : QString();
}

bool ProblemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the edit role writes; any other role is refused without a hint.
    if (role != Qt::EditRole) return false;
    const std::optional<Place> place = PlaceAt(index);
    if (!place) {
        emit Hint(Text(texts::kNotEditable));
        return false;
    }
    problem::CellValue cell;
    if (const char* hint = ReadCell(*place, value.toString(), cell)) {
        emit Hint(Text(hint));
        return false;
    }
    if (TakesDecimals(place)) return SetTariff(*place, cell);
    EnteredTable::Value number;
    // Any kind other than a number leaves the value empty, which clears the cell.
    if (cell.kind == problem::CellValue::Kind::Number) number = static_cast<std::int32_t>(cell.number.digits);
    EditCells({{*place, number}}, Text(texts::kEditCellCommand));
    return true;
}

bool ProblemTableModel::SetTariff(const Place& place, const problem::CellValue& cell) {
    const EnteredTable& table = document_.Table();
    const problem::Conditions& conditions = table.Conditions();
    const std::size_t route = table.RouteIndex(place.row, place.col);
    // Only a route can be forbidden; storage and shortage never are.
    const bool forbidden = place.part == Part::Costs && conditions.Forbidden(route);
    if (cell.kind == problem::CellValue::Kind::Forbidden) {
        // Forbidding a route already forbidden succeeds with no step pushed.
        if (forbidden) return true;
        // A route with a minimum cannot be forbidden; the minimum must go first.
        if (conditions.Minimum(route) > 0) {
            emit Hint(Text(texts::kNoMinimumOnForbiddenRoute));
            return false;
        }
        problem::Conditions changed = conditions;
        // An empty vector means no route is forbidden; it is filled with zeros for every route
        // before one is set.
        if (changed.forbidden.empty()) changed.forbidden.assign(static_cast<std::size_t>(table.Rows()) * table.Cols(), 0);
        changed.forbidden[route] = 1;
        EditConditions(changed, Text(texts::kForbidCommand));
        return true;
    }
    EnteredTable::Value value;
    int decimals = table.Decimals();
    if (cell.kind == problem::CellValue::Kind::Number) {
        // A tariff finer than the table's rescales every tariff with it: one
        // step of the stack for both.
        decimals = std::max(table.Decimals(), cell.number.decimals);
        // For example, typing 2.35 (digits 235, 2 decimals) into a table at 1 decimal gives 2
        // decimals and 235; typing 4 into a table at 2 decimals gives 400.
        const std::int64_t scaled = cell.number.digits * PowerOfTen(decimals - cell.number.decimals);
        // The table must hold the new decimals and the scaled tariff must fit 32 bits; otherwise
        // nothing changes.
        if (!table.FitsDecimals(decimals) || scaled < std::numeric_limits<std::int32_t>::min() ||
            scaled > std::numeric_limits<std::int32_t>::max()) {
            emit Hint(Text(texts::kTariffTooLarge));
            return false;
        }
        value = static_cast<std::int32_t>(scaled);
    } else if (place.part != Part::Costs) {
        value = 0;  // no storage or shortage tariff: none to pay
    }
    const QString command = Text(texts::kEditCellCommand);
    // Allowing the route, rescaling and the cell are one macro, so a single undo takes all three
    // back.
    BeginStep(command);
    if (forbidden) {
        problem::Conditions allowed = conditions;
        allowed.forbidden[route] = 0;
        EditConditions(allowed, Text(texts::kAllowCommand));
    }
    // EditDecimals pushes nothing unless the decimals grow.
    EditDecimals(decimals, command);
    EditCells({{place, value}}, command);
    EndStep();
    return true;
}

void ProblemTableModel::SetShowsEstimates(bool shown) {
    if (showsEstimates_ == shown) return;
    showsEstimates_ = shown;
    // Only the estimates of free cells change, so only the cost block is signalled, and only while
    // solved.
    if (showsSolution_) emit dataChanged(index(0, 0), index(CostRows() - 1, CostCols() - 1), {Qt::DisplayRole});
}

void ProblemTableModel::Push(QUndoCommand* command) {
    const int before = undo_.index();
    undo_.push(command);
    // Inside a macro the budget is checked once, at the outermost EndStep.
    if (openSteps_ == 0) StepDone(before);
}

void ProblemTableModel::BeginStep(const QString& text) {
    // The index is taken before the outermost macro only, so nested steps report against where the
    // whole step began.
    if (openSteps_ == 0) indexBeforeStep_ = undo_.index();
    ++openSteps_;
    undo_.beginMacro(text);
}

void ProblemTableModel::EndStep() {
    undo_.endMacro();
    if (--openSteps_ == 0) StepDone(indexBeforeStep_);
}

void ProblemTableModel::AbandonOpenSteps() {
    if (openSteps_ == 0) return;
    // Every open macro is closed first; only then can undo take back the macro just closed, all of
    // it.
    while (openSteps_ > 0) {
        undo_.endMacro();
        --openSteps_;
    }
    // What the failed step had done is taken back; the table is as before it.
    undo_.undo();
}

void ProblemTableModel::CountUndoBytes(std::ptrdiff_t bytes) {
    // The sum is done signed, so a negative count from a destructor can subtract.
    undoBytes_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(undoBytes_) + bytes);
}

// A step joined the stack. Past the limit of steps the stack dropped the
// oldest one itself; past the budget of memory the oldest steps go here, the
// newest always stays. The user is told the first time.
void ProblemTableModel::StepDone(int indexBefore) {
    // An index at the limit before the push means the stack was full, so it dropped its oldest
    // step itself. For example, with a limit of 100 and index 100, one step went.
    bool dropped = indexBefore >= undo_.undoLimit();
    if (undoBytes_ > kUndoBudget && undo_.count() > 1) {
        std::size_t bytes = undoBytes_;
        int keepFrom = 0;
        while (bytes > kUndoBudget && keepFrom < undo_.count() - 1) bytes -= BytesOf(undo_.command(keepFrom++));
        // At push the newest step is the last: every one kept is undoable.
        std::vector<QUndoCommand*> kept;
        // Copies are made before clear, which deletes the originals. Again marks them applied, so
        // pushing them back does not change the table.
        for (int k = keepFrom; k < undo_.count(); ++k) kept.push_back(Again(undo_.command(k), nullptr));
        undo_.clear();
        // Pushing directly, not through Push, keeps StepDone from running again; the copies have
        // counted themselves, and the deleted originals took their counts back.
        for (QUndoCommand* command : kept) undo_.push(command);
        dropped = true;
    }
    // The hint comes once, until Reshape loads a new table.
    if (dropped && !toldStepsDropped_) {
        toldStepsDropped_ = true;
        emit Hint(Text(texts::kOldStepsDropped));
    }
}

void ProblemTableModel::EditCells(const CellValues& cells, const QString& text) {
    auto change = std::make_shared<CellsCommand::Cells>();
    for (const auto& cell : cells) {
        const EnteredTable::Value old = document_.Table().At(cell.place);
        // Unchanged cells are skipped, and when none change no step is pushed.
        if (old == cell.value) continue;
        change->before.push_back({cell.place, old});
        change->after.push_back(cell);
    }
    if (change->after.empty()) return;
    // Shrinking makes capacity equal size, so the count matches what is held.
    change->before.shrink_to_fit();
    change->after.shrink_to_fit();
    Push(new CellsCommand(*this, std::move(change), text));
}

void ProblemTableModel::EditTable(EnteredTable table, const QString& text) {
    // A table equal to the document's pushes no step.
    if (table == document_.Table()) return;
    Push(new TableCommand(*this, std::make_shared<EnteredTable>(std::move(table)), text));
}

void ProblemTableModel::EditDecimals(int decimals, const QString& text) {
    const int now = document_.Table().Decimals();
    // Only growing decimals is pushed; scaling back happens only through undo.
    if (decimals <= now) return;
    Push(new RescaleCommand(*this, now, decimals, text));
}

void ProblemTableModel::EditConditions(const problem::Conditions& conditions, const QString& text) {
    auto change = std::make_shared<const document::ConditionsChange>(
        document::ConditionsChange::Between(document_.Table().Conditions(), conditions));
    // The change holds only the routes that differ, and no step is pushed when none do.
    if (change->Empty()) return;
    Push(new ConditionsCommand(*this, std::move(change), text));
}

void ProblemTableModel::InsertRows(int at, int count) {
    // Inserted lines come in empty, so nothing needs keeping.
    Push(new LinesCommand(*this, std::make_shared<const LinesCommand::Lines>(
                                     LinesCommand::Lines{true, true, at, count, {}, {}})));
}

void ProblemTableModel::InsertCols(int at, int count) {
    Push(new LinesCommand(*this, std::make_shared<const LinesCommand::Lines>(
                                     LinesCommand::Lines{false, true, at, count, {}, {}})));
}

void ProblemTableModel::RemoveRows(int at, int count) { RemoveLines(true, at, count); }
void ProblemTableModel::RemoveCols(int at, int count) { RemoveLines(false, at, count); }

// The cells of the lines and their routes' conditions are kept, as the
// lines inserted empty again would lack them.
void ProblemTableModel::RemoveLines(bool rows, int at, int count) {
    const EnteredTable& table = document_.Table();
    auto lines = std::make_shared<LinesCommand::Lines>(LinesCommand::Lines{rows, false, at, count, {}, {}});
    problem::Conditions emptied = table.Conditions();
    const auto removed = [&](int row, int col) { return rows ? row >= at && row < at + count : col >= at && col < at + count; };
    for (int row = 0; row < table.Rows(); ++row)
        for (int col = 0; col < table.Cols(); ++col) {
            if (!removed(row, col)) continue;
            if (const auto value = table.At({Part::Costs, row, col})) lines->removed.push_back({{Part::Costs, row, col}, value});
            const std::size_t route = table.RouteIndex(row, col);
            // emptied is the current conditions with the removed lines' routes cleared, which is
            // how they look when undo inserts the lines empty again.
            if (!emptied.forbidden.empty()) emptied.forbidden[route] = 0;
            if (!emptied.minimum.empty()) emptied.minimum[route] = 0;
            if (!emptied.capacity.empty()) emptied.capacity[route] = problem::kNoCapacity;
        }
    for (int line = at; line < at + count; ++line) {
        const Place amount = rows ? Place{Part::Supplies, line, 0} : Place{Part::Demands, 0, line};
        if (const auto value = table.At(amount)) lines->removed.push_back({amount, value});
        std::vector<std::int32_t>& added = rows ? emptied.storage : emptied.shortage;
        // Storage is indexed by row and shortage by column, so a removed line clears its own
        // entry.
        if (!added.empty()) added[static_cast<std::size_t>(line)] = 0;
    }
    lines->removed.shrink_to_fit();
    // The change runs from the emptied conditions back to the current ones, which is what undo
    // applies after inserting the lines.
    lines->conditions = document::ConditionsChange::Between(emptied, table.Conditions());
    Push(new LinesCommand(*this, std::move(lines)));
}

bool ProblemTableModel::LeaveSolution() {
    if (!showsSolution_) return false;
    // When the plan is shown, a reset begins here, and the caller must end it; the other optimum
    // is dropped with it.
    beginResetModel();
    showsOther_ = false;
    return true;
}

void ProblemTableModel::ApplyCells(const CellValues& cells) {
    if (cells.empty()) return;
    // The balancing is computed before the cells change, as the change would make it.
    const solver::Balancing added = EnteredBalancing(cells);
    bool reset = LeaveSolution();
    // The added line coming or going changes the counts of rows or columns, so that too needs a
    // reset rather than dataChanged.
    if (!reset && added != enteredAdded_) {
        beginResetModel();
        reset = true;
    }
    Editable().SetCells(cells);
    enteredAdded_ = added;
    if (reset) {
        // The document decides whether the solution still holds after the change.
        showsSolution_ = document_.SolutionIsCurrent();
        endResetModel();
    } else {
        // The bounds start beyond the table so the first cell found sets them; the box spans every
        // changed cell that is shown.
        int top = rowCount();
        int left = columnCount();
        int bottom = 0;
        int right = 0;
        for (const auto& cell : cells) {
            const QModelIndex at = IndexOf(cell.place);
            if (!at.isValid()) continue;  // the added line's tariff while the line is not shown
            top = std::min(top, at.row());
            bottom = std::max(bottom, at.row());
            left = std::min(left, at.column());
            right = std::max(right, at.column());
        }
        // When no changed cell is shown, nothing is signalled.
        if (top <= bottom && left <= right)
            emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole, TariffRole});
    }
    emit DocumentChanged();
}

void ProblemTableModel::ApplyConditions(const document::ConditionsChange& change, bool redo) {
    const bool reset = LeaveSolution();
    Editable().ChangeConditions(change, redo);
    AfterWholeChange(reset);
}

void ProblemTableModel::ApplyDecimals(int decimals) {
    const bool reset = LeaveSolution();
    if (decimals > document_.Table().Decimals())
        Editable().Rescale(decimals);
    else
        Editable().ScaleBack(decimals);
    AfterWholeChange(reset);
}

// Every cell may show otherwise.
void ProblemTableModel::AfterWholeChange(bool reset) {
    if (reset) {
        showsSolution_ = document_.SolutionIsCurrent();
        endResetModel();
    } else {
        // A change of conditions or decimals can alter any cell, so the whole table is signalled.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit DocumentChanged();
}

bool ProblemTableModel::ShowOtherOptimum(bool shown) {
    // The other optimum can be shown only while solved and while the document holds one; hiding it
    // is always allowed.
    if (shown && (!showsSolution_ || !document_.OtherOptimum())) return false;
    if (showsOther_ == shown) return true;
    showsOther_ = shown;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit DocumentChanged();
    return true;
}

void ProblemTableModel::TakeSolvedScale() {
    // While entering, nothing is scaled.
    solvedScale_ = 1;
    if (!showsSolution_) return;
    // The solution holds the decimals it was solved with: no pass over the table.
    solvedScale_ = PowerOfTen(document_.Table().Decimals() - document_.Solution().decimals);
}

// The replaced table is returned, so TableCommand can keep it for the opposite step.
EnteredTable ProblemTableModel::ApplyTable(EnteredTable table) {
    beginResetModel();
    EnteredTable replaced = Editable().ExchangeTable(std::move(table));
    showsOther_ = false;
    enteredAdded_ = EnteredBalancing();
    showsSolution_ = document_.SolutionIsCurrent();
    endResetModel();
    emit DocumentChanged();
    return replaced;
}

void ProblemTableModel::ApplyLines(bool rows, bool insert, int at, int count) {
    document::ProblemDocument& document = Editable();
    const auto change = [&] {
        if (rows)
            insert ? document.InsertRows(at, count) : document.RemoveRows(at, count);
        else
            insert ? document.InsertCols(at, count) : document.RemoveCols(at, count);
    };
    const solver::Balancing before = enteredAdded_;
    const bool reset = LeaveSolution();
    // Leaving the plan, or an added line that would shift or vanish, needs a reset. Otherwise the
    // views get exact insert or remove signals for lines at through at + count − 1.
    if (reset || before != solver::Balancing::Balanced) {
        // The added line moves with the lines around it, and may go.
        if (!reset) beginResetModel();
        change();
        // After lines change the plan is not shown again, whatever the document says of its
        // solution.
        showsSolution_ = false;
        enteredAdded_ = EnteredBalancing();
        endResetModel();
    } else if (rows) {
        insert ? beginInsertRows({}, at, at + count - 1) : beginRemoveRows({}, at, at + count - 1);
        change();
        insert ? endInsertRows() : endRemoveRows();
    } else {
        insert ? beginInsertColumns({}, at, at + count - 1) : beginRemoveColumns({}, at, at + count - 1);
        change();
        insert ? endInsertColumns() : endRemoveColumns();
    }
    // A line inserted empty leaves the amounts incomplete; a removed one may
    // unbalance them.
    if (EnteredBalancing() != enteredAdded_) {
        // A second reset follows when the lines changed the balancing, because the added line
        // appears or goes.
        beginResetModel();
        enteredAdded_ = EnteredBalancing();
        endResetModel();
    }
    emit DocumentChanged();
}

// Changes the document outside the undo stack. newTable drops every step and lets the hint about
// dropped steps be told again.
void ProblemTableModel::Reshape(const std::function<void(document::ProblemDocument&)>& change, bool newTable) {
    beginResetModel();
    try {
        change(document_);
    } catch (...) {
        // The view is never left amid a reset: it shows the document as the
        // failed change left it.
        FinishReset();
        // After the view is brought in line, the failure goes on to the caller.
        throw;
    }
    if (newTable) {
        undo_.clear();
        toldStepsDropped_ = false;
    }
    FinishReset();
}

void ProblemTableModel::FinishReset() {
    // Everything shown is taken from the document anew: the solution view, the balancing and the
    // scale.
    showsSolution_ = document_.SolutionIsCurrent();
    showsOther_ = false;
    enteredAdded_ = EnteredBalancing();
    TakeSolvedScale();
    endResetModel();
    emit DocumentChanged();
}

}  // namespace workbook
