#include "workbook/problem_table_model.h"

#include <QColor>
#include <QUndoCommand>
#include <algorithm>
#include <limits>

#include "texts/names.h"
#include "texts/window_menus.h"
#include "texts/workbook.h"
#include "problem/number_text.h"

namespace workbook {

namespace {

using document::EnteredTable;
using document::Part;
using document::Place;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Number(std::int64_t value) { return QString::number(value); }
QString SupplierName(int row) { return QString::fromStdString(texts::SupplierName(row)); }
QString ConsumerName(int col) { return QString::fromStdString(texts::ConsumerName(col)); }

// The lines of the table around the costs and the added line stand apart by
// their background, the added line by its grey type as well.
const QColor kAddedText(128, 128, 128);
const QColor kAddedBackground(236, 236, 236);
const QColor kAmountsBackground(240, 245, 252);
const QColor kPotentialsBackground(252, 248, 235);

// Cells set to new values, undone by setting the old ones back.
class CellsCommand : public QUndoCommand {
public:
    CellsCommand(ProblemTableModel& model, CellValues before, CellValues after, const QString& text)
        : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { model_.ApplyCells(after_); }
    void undo() override { model_.ApplyCells(before_); }

private:
    ProblemTableModel& model_;
    CellValues before_;
    CellValues after_;
};

// The whole table replaced, as by a pasted table of another size.
class TableCommand : public QUndoCommand {
public:
    TableCommand(ProblemTableModel& model, EnteredTable before, EnteredTable after, const QString& text)
        : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { model_.ApplyTable(after_); }
    void undo() override { model_.ApplyTable(before_); }

private:
    ProblemTableModel& model_;
    EnteredTable before_;
    EnteredTable after_;
};

// Lines inserted or removed; the cells of removed lines are kept to come
// back with them.
class LinesCommand : public QUndoCommand {
public:
    LinesCommand(ProblemTableModel& model, bool rows, bool insert, int at, int count, CellValues removed)
        : QUndoCommand(LinesText(rows, insert)),
          model_(model),
          rows_(rows),
          insert_(insert),
          at_(at),
          count_(count),
          removed_(std::move(removed)) {}
    void redo() override { model_.ApplyLines(rows_, insert_, at_, count_); }
    void undo() override {
        model_.ApplyLines(rows_, !insert_, at_, count_);
        if (!insert_) model_.ApplyCells(removed_);
    }

private:
    static QString LinesText(bool rows, bool insert) {
        return Text(rows ? (insert ? texts::kInsertRowsCommand : texts::kRemoveRowsCommand)
                         : (insert ? texts::kInsertColsCommand : texts::kRemoveColsCommand));
    }

    ProblemTableModel& model_;
    bool rows_;
    bool insert_;
    int at_;
    int count_;
    CellValues removed_;
};

}  // namespace

bool ParseCellText(const QString& text, EnteredTable::Value& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

ProblemTableModel::ProblemTableModel(document::ProblemDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document), undo_(this) {
    showsSolution_ = document_.SolutionIsCurrent();
}

int ProblemTableModel::PlanRows() const { return document_.Solution().rows; }
int ProblemTableModel::PlanCols() const { return document_.Solution().cols; }

int ProblemTableModel::CostRows() const { return showsSolution_ ? PlanRows() : document_.Table().Rows(); }
int ProblemTableModel::CostCols() const { return showsSolution_ ? PlanCols() : document_.Table().Cols(); }

int ProblemTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return CostRows() + (showsSolution_ ? 2 : 1);
}

int ProblemTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return CostCols() + (showsSolution_ ? 2 : 1);
}

CellKind ProblemTableModel::KindAt(int row, int col) const {
    const int rows = CostRows();
    const int cols = CostCols();
    if (row < rows && col < cols) return CellKind::Cost;
    if (row < rows && col == cols) return CellKind::Supply;
    if (row == rows && col < cols) return CellKind::Demand;
    if (showsSolution_ && row < rows && col == cols + 1) return CellKind::RowPotential;
    if (showsSolution_ && row == rows + 1 && col < cols) return CellKind::ColPotential;
    return CellKind::Empty;
}

bool ProblemTableModel::IsAddedRow(int row) const {
    return showsSolution_ && document_.Solution().balancing == solver::Balancing::AddedSupplier && row == PlanRows() - 1;
}

bool ProblemTableModel::IsAddedCol(int col) const {
    return showsSolution_ && document_.Solution().balancing == solver::Balancing::AddedConsumer && col == PlanCols() - 1;
}

std::optional<Place> ProblemTableModel::PlaceAt(const QModelIndex& index) const {
    if (!index.isValid()) return std::nullopt;
    const int row = index.row();
    const int col = index.column();
    const EnteredTable& table = document_.Table();
    switch (KindAt(row, col)) {
        case CellKind::Cost:
            if (row < table.Rows() && col < table.Cols()) return Place{Part::Costs, row, col};
            break;
        case CellKind::Supply:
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
    }
    return {};
}

Qt::ItemFlags ProblemTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || KindAt(index.row(), index.column()) == CellKind::Empty) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return PlaceAt(index) ? shown | Qt::ItemIsEditable : shown;
}

QVariant ProblemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int col = index.column();
    const CellKind kind = KindAt(row, col);
    if (kind == CellKind::Empty) return {};
    switch (role) {
        case KindRole: return static_cast<int>(kind);
        case AddedRole: return IsAddedRow(row) || IsAddedCol(col);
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
    if (!place) return {};
    if (role == TariffRole && place->part != Part::Costs) return {};
    const EnteredTable::Value value = document_.Table().At(*place);
    if (!value) return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    return role == TariffRole ? QVariant(qlonglong{*value}) : QVariant(Number(*value));
}

QVariant ProblemTableModel::SolvedData(int row, int col, int role) const {
    const solver::Solution& solution = document_.Solution();
    const auto at = [](const std::vector<std::int64_t>& values, int k) { return values[static_cast<std::size_t>(k)]; };
    switch (KindAt(row, col)) {
        case CellKind::Cost: {
            const std::optional<Place> place = PlaceAt(index(row, col));
            const std::int64_t tariff = place ? *document_.Table().At(*place) : 0;
            const bool occupied = solution.Occupied(row, col);
            const std::int64_t estimate = at(solution.u, row) + at(solution.v, col) - tariff;
            switch (role) {
                case TariffRole: return qlonglong{tariff};
                case AmountRole: return occupied ? QVariant(qlonglong{solution.Amount(row, col)}) : QVariant();
                case EstimateRole: return occupied ? QVariant() : QVariant(qlonglong{estimate});
                case Qt::EditRole: return place ? QVariant(Number(tariff)) : QVariant();
                case Qt::DisplayRole:
                    if (occupied) return Number(solution.Amount(row, col));
                    return showsEstimates_ ? QVariant(Number(estimate)) : QVariant();
                default: return {};
            }
        }
        case CellKind::Supply:
        case CellKind::Demand: {
            if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
            const std::optional<Place> place = PlaceAt(index(row, col));
            if (role == Qt::EditRole) return place ? QVariant(Number(*document_.Table().At(*place))) : QVariant();
            return Number(KindAt(row, col) == CellKind::Supply ? at(solution.supply, row) : at(solution.demand, col));
        }
        case CellKind::RowPotential: return role == Qt::DisplayRole ? QVariant(Number(at(solution.u, row))) : QVariant();
        case CellKind::ColPotential: return role == Qt::DisplayRole ? QVariant(Number(at(solution.v, col))) : QVariant();
        case CellKind::Empty: break;
    }
    return {};
}

QString ProblemTableModel::CellTip(int row, int col) const {
    const CellKind kind = KindAt(row, col);
    const QString supplier = SupplierName(row);
    const QString consumer = ConsumerName(col);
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

QVariant ProblemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool rows = orientation == Qt::Vertical;
    const int costs = rows ? CostRows() : CostCols();
    const bool added = rows ? IsAddedRow(section) : IsAddedCol(section);
    const QString name = rows ? SupplierName(section) : ConsumerName(section);
    switch (role) {
        case Qt::DisplayRole:
            if (section < costs)
                return added ? Text(rows ? texts::kAddedSupplierHeader : texts::kAddedConsumerHeader).arg(name) : name;
            if (section == costs) return Text(rows ? texts::kDemandsHeader : texts::kSuppliesHeader);
            return Text(rows ? texts::kColPotentialHeader : texts::kRowPotentialHeader);
        case Qt::ToolTipRole: {
            if (!added) return {};
            const solver::Solution& solution = document_.Solution();
            const auto& amounts = rows ? solution.supply : solution.demand;
            return Text(rows ? texts::kAddedSupplierTip : texts::kAddedConsumerTip)
                .arg(name, Number(amounts[static_cast<std::size_t>(section)]));
        }
        case Qt::ForegroundRole: return added ? QVariant(kAddedText) : QVariant();
        case AddedRole: return added;
        default: return {};
    }
}

bool ProblemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole) return false;
    const std::optional<Place> place = PlaceAt(index);
    if (!place) {
        emit Hint(Text(texts::kNotEditable));
        return false;
    }
    EnteredTable::Value number;
    if (!ParseCellText(value.toString(), number)) {
        emit Hint(Text(texts::kNeedsWholeNumber));
        return false;
    }
    if (number && *number < 0 && place->part != Part::Costs) {
        emit Hint(Text(texts::kAmountNotNegative));
        return false;
    }
    EditCells({{*place, number}}, Text(texts::kEditCellCommand));
    return true;
}

void ProblemTableModel::SetShowsEstimates(bool shown) {
    if (showsEstimates_ == shown) return;
    showsEstimates_ = shown;
    if (showsSolution_) emit dataChanged(index(0, 0), index(CostRows() - 1, CostCols() - 1), {Qt::DisplayRole});
}

void ProblemTableModel::EditCells(const CellValues& cells, const QString& text) {
    CellValues before;
    CellValues after;
    for (const auto& cell : cells) {
        const EnteredTable::Value old = document_.Table().At(cell.place);
        if (old == cell.value) continue;
        before.push_back({cell.place, old});
        after.push_back(cell);
    }
    if (after.empty()) return;
    undo_.push(new CellsCommand(*this, std::move(before), std::move(after), text));
}

void ProblemTableModel::EditTable(const EnteredTable& table, const QString& text) {
    if (table == document_.Table()) return;
    undo_.push(new TableCommand(*this, document_.Table(), table, text));
}

void ProblemTableModel::InsertRows(int at, int count) {
    undo_.push(new LinesCommand(*this, true, true, at, count, {}));
}

void ProblemTableModel::InsertCols(int at, int count) {
    undo_.push(new LinesCommand(*this, false, true, at, count, {}));
}

void ProblemTableModel::RemoveRows(int at, int count) {
    const EnteredTable& table = document_.Table();
    CellValues removed;
    for (int row = at; row < at + count; ++row) {
        for (int col = 0; col < table.Cols(); ++col)
            if (const auto value = table.At({Part::Costs, row, col})) removed.push_back({{Part::Costs, row, col}, value});
        if (const auto value = table.At({Part::Supplies, row, 0})) removed.push_back({{Part::Supplies, row, 0}, value});
    }
    undo_.push(new LinesCommand(*this, true, false, at, count, std::move(removed)));
}

void ProblemTableModel::RemoveCols(int at, int count) {
    const EnteredTable& table = document_.Table();
    CellValues removed;
    for (int col = at; col < at + count; ++col) {
        for (int row = 0; row < table.Rows(); ++row)
            if (const auto value = table.At({Part::Costs, row, col})) removed.push_back({{Part::Costs, row, col}, value});
        if (const auto value = table.At({Part::Demands, 0, col})) removed.push_back({{Part::Demands, 0, col}, value});
    }
    undo_.push(new LinesCommand(*this, false, false, at, count, std::move(removed)));
}

bool ProblemTableModel::LeaveSolution() {
    if (!showsSolution_) return false;
    beginResetModel();
    return true;
}

void ProblemTableModel::ApplyCells(const CellValues& cells) {
    if (cells.empty()) return;
    const bool reset = LeaveSolution();
    Editable().SetCells(cells);
    if (reset) {
        showsSolution_ = document_.SolutionIsCurrent();
        endResetModel();
    } else {
        int top = rowCount();
        int left = columnCount();
        int bottom = 0;
        int right = 0;
        for (const auto& cell : cells) {
            const QModelIndex at = IndexOf(cell.place);
            top = std::min(top, at.row());
            bottom = std::max(bottom, at.row());
            left = std::min(left, at.column());
            right = std::max(right, at.column());
        }
        emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole, TariffRole});
    }
    emit DocumentChanged();
}

void ProblemTableModel::ApplyTable(const EnteredTable& table) {
    beginResetModel();
    Editable().SetTable(table);
    showsSolution_ = document_.SolutionIsCurrent();
    endResetModel();
    emit DocumentChanged();
}

void ProblemTableModel::ApplyLines(bool rows, bool insert, int at, int count) {
    document::ProblemDocument& document = Editable();
    const auto change = [&] {
        if (rows)
            insert ? document.InsertRows(at, count) : document.RemoveRows(at, count);
        else
            insert ? document.InsertCols(at, count) : document.RemoveCols(at, count);
    };
    if (LeaveSolution()) {
        change();
        showsSolution_ = false;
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
    emit DocumentChanged();
}

void ProblemTableModel::Reshape(const std::function<void(document::ProblemDocument&)>& change, bool newTable) {
    beginResetModel();
    change(document_);
    if (newTable) undo_.clear();
    showsSolution_ = document_.SolutionIsCurrent();
    endResetModel();
    emit DocumentChanged();
}

}  // namespace workbook
