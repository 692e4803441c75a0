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

// The conditions of the problem replaced: a route forbidden or allowed, its
// limits, the goal.
class ConditionsCommand : public QUndoCommand {
public:
    ConditionsCommand(ProblemTableModel& model, problem::Conditions before, problem::Conditions after,
                      const QString& text)
        : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { model_.ApplyConditions(after_); }
    void undo() override { model_.ApplyConditions(before_); }

private:
    ProblemTableModel& model_;
    problem::Conditions before_;
    problem::Conditions after_;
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

bool IsRoute(const std::optional<Place>& place) { return place && place->part == Part::Costs; }
bool TakesDecimals(const std::optional<Place>& place) {
    return place && (place->part == Part::Costs || place->part == Part::Storage || place->part == Part::Shortage);
}

std::int64_t PowerOfTen(int digits) {
    std::int64_t power = 1;
    for (int k = 0; k < digits; ++k) power *= 10;
    return power;
}

}  // namespace

bool IsForbiddenMark(const QString& text) {
    static const QStringList marks{QStringLiteral("M"), QStringLiteral("m"), QStringLiteral("-"),
                                   QStringLiteral("x"), QStringLiteral("X"), QString::fromUtf8("×"),
                                   QString::fromUtf8("∞"), QString::fromUtf8("М"), QString::fromUtf8("м")};
    return marks.contains(text.trimmed());
}

QString WithMText(std::int64_t m, problem::Int128 number, int decimals) {
    const QString numberText = QString::fromStdString(problem::DecimalText(number, decimals));
    if (m == 0) return numberText;
    const QString mText = m == 1 ? QStringLiteral("M") : m == -1 ? QStringLiteral("-M") : QString::number(m) + u'M';
    if (number == 0) return mText;
    return mText + (number > 0 ? QStringLiteral("+") : QString()) + numberText;
}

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
    enteredAdded_ = EnteredBalancing();
    TakeSolvedScale();
}

solver::Balancing ProblemTableModel::EnteredBalancing(const CellValues& changed) const {
    const EnteredTable& table = document_.Table();
    std::vector<EnteredTable::Value> supplies(static_cast<std::size_t>(table.Rows()));
    std::vector<EnteredTable::Value> demands(static_cast<std::size_t>(table.Cols()));
    for (int row = 0; row < table.Rows(); ++row) supplies[static_cast<std::size_t>(row)] = table.At({Part::Supplies, row, 0});
    for (int col = 0; col < table.Cols(); ++col) demands[static_cast<std::size_t>(col)] = table.At({Part::Demands, 0, col});
    for (const auto& cell : changed) {
        if (cell.place.part == Part::Supplies) supplies[static_cast<std::size_t>(cell.place.row)] = cell.value;
        if (cell.place.part == Part::Demands) demands[static_cast<std::size_t>(cell.place.col)] = cell.value;
    }
    std::int64_t supply = 0;
    std::int64_t demand = 0;
    for (const auto& value : supplies) {
        if (!value) return solver::Balancing::Balanced;
        supply += *value;
    }
    for (const auto& value : demands) {
        if (!value) return solver::Balancing::Balanced;
        demand += *value;
    }
    if (supply == demand) return solver::Balancing::Balanced;
    return supply > demand ? solver::Balancing::AddedConsumer : solver::Balancing::AddedSupplier;
}

std::int64_t ProblemTableModel::EnteredImbalance() const {
    const EnteredTable& table = document_.Table();
    std::int64_t difference = 0;
    for (int row = 0; row < table.Rows(); ++row) difference += table.At({Part::Supplies, row, 0}).value_or(0);
    for (int col = 0; col < table.Cols(); ++col) difference -= table.At({Part::Demands, 0, col}).value_or(0);
    return difference < 0 ? -difference : difference;
}

QString ProblemTableModel::TariffText(std::int64_t scaled) const {
    return QString::fromStdString(problem::DecimalText(scaled, document_.Table().Decimals()));
}

std::int64_t ProblemTableModel::InTableDecimals(std::int64_t value) const { return value * solvedScale_; }

solver::WithM ProblemTableModel::PlanTariff(int row, int col) const {
    const EnteredTable& table = document_.Table();
    const std::optional<Place> place = PlaceAt(index(row, col));
    if (!place) return {};
    if (place->part == Part::Costs) {
        if (table.Conditions().Forbidden(table.RouteIndex(row, col)))
            return {1, 0};
        return {0, table.At(*place).value_or(0)};
    }
    // The storage and shortage tariffs are costs: in a problem of profits
    // they count with a minus, as the solution reads them.
    const std::int64_t penalty = table.At(*place).value_or(0);
    return {0, table.Conditions().maximise ? -penalty : penalty};
}

std::optional<std::int64_t> ProblemTableModel::ShownAmount(int row, int col) const {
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
    return capacity != problem::kNoCapacity && amount && *amount == capacity;
}

int ProblemTableModel::PlanRows() const { return document_.Solution().rows; }
int ProblemTableModel::PlanCols() const { return document_.Solution().cols; }

int ProblemTableModel::CostRows() const {
    if (showsSolution_) return PlanRows();
    return document_.Table().Rows() + (enteredAdded_ == solver::Balancing::AddedSupplier ? 1 : 0);
}

int ProblemTableModel::CostCols() const {
    if (showsSolution_) return PlanCols();
    return document_.Table().Cols() + (enteredAdded_ == solver::Balancing::AddedConsumer ? 1 : 0);
}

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
            if (row < table.Rows() && col < table.Cols()) return Place{Part::Costs, row, col};
            if (row < table.Rows() && IsAddedCol(col)) return Place{Part::Storage, row, 0};
            if (col < table.Cols() && IsAddedRow(row)) return Place{Part::Shortage, 0, col};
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
        case Part::Storage:
            return IsAddedCol(document_.Table().Cols()) ? index(place.row, document_.Table().Cols()) : QModelIndex();
        case Part::Shortage:
            return IsAddedRow(document_.Table().Rows()) ? index(document_.Table().Rows(), place.col) : QModelIndex();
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
        case DecimalRole: return TakesDecimals(PlaceAt(index));
        case ForbiddenRole:
        case LimitsRole: {
            const std::optional<Place> place = PlaceAt(index);
            if (!IsRoute(place)) return role == ForbiddenRole ? QVariant(false) : QVariant();
            const problem::Conditions& conditions = document_.Table().Conditions();
            const std::size_t cell = document_.Table().RouteIndex(row, col);
            if (role == ForbiddenRole) return conditions.Forbidden(cell);
            QStringList marks;
            if (conditions.Minimum(cell) > 0) marks << Text(texts::kMinimumMark).arg(conditions.Minimum(cell));
            if (conditions.Capacity(cell) != problem::kNoCapacity)
                marks << Text(texts::kCapacityMark).arg(conditions.Capacity(cell));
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
    if (place->part == Part::Costs && data(index(row, col), ForbiddenRole).toBool()) return Text(texts::kForbiddenMark);
    const EnteredTable::Value value = document_.Table().At(*place);
    if (!value) return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    return TakesDecimals(place) ? TariffText(*value) : Number(*value);
}

QVariant ProblemTableModel::SolvedData(int row, int col, int role) const {
    const solver::Solution& solution = document_.Solution();
    const int decimals = document_.Table().Decimals();
    const auto at = [](const std::vector<std::int64_t>& values, int k) {
        return values.empty() ? std::int64_t{0} : values[static_cast<std::size_t>(k)];
    };
    const auto potential = [&](const std::vector<std::int64_t>& m, const std::vector<std::int64_t>& number, int k) {
        return WithMText(at(m, k), InTableDecimals(at(number, k)), decimals);
    };
    switch (KindAt(row, col)) {
        case CellKind::Cost: {
            const solver::WithM tariff = PlanTariff(row, col);
            const std::optional<std::int64_t> amount = ShownAmount(row, col);
            const std::int64_t estimateM = at(solution.uM, row) + at(solution.vM, col) - tariff.m;
            const problem::Int128 estimate =
                problem::Int128{InTableDecimals(at(solution.u, row))} + InTableDecimals(at(solution.v, col)) - tariff.number;
            const QString estimateText = WithMText(estimateM, estimate, decimals);
            switch (role) {
                case TariffRole: return tariff.m != 0 ? Text(texts::kForbiddenMark) : TariffText(tariff.number);
                case AmountRole: return amount ? QVariant(qlonglong{*amount}) : QVariant();
                case EstimateRole: return amount ? QVariant() : QVariant(estimateText);
                case Qt::EditRole: return EnteredData(row, col, Qt::EditRole);
                case Qt::DisplayRole:
                    if (amount) return Number(*amount);
                    return showsEstimates_ ? QVariant(estimateText) : QVariant();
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
    if (place->part == Part::Storage) return QLatin1Char('\n') + Text(texts::kStorageTip).arg(SupplierName(row));
    if (place->part == Part::Shortage) return QLatin1Char('\n') + Text(texts::kShortageTip).arg(ConsumerName(col));
    const problem::Conditions& conditions = document_.Table().Conditions();
    const std::size_t cell = document_.Table().RouteIndex(row, col);
    QString tip;
    if (conditions.Forbidden(cell)) tip += QLatin1Char('\n') + Text(texts::kForbiddenTip);
    if (conditions.Minimum(cell) > 0) tip += QLatin1Char('\n') + Text(texts::kMinimumTip).arg(conditions.Minimum(cell));
    if (conditions.Capacity(cell) != problem::kNoCapacity)
        tip += QLatin1Char('\n') + Text(texts::kCapacityTip).arg(conditions.Capacity(cell));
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
            if (section == costs) return Text(rows ? texts::kDemandsHeader : texts::kSuppliesHeader);
            return Text(rows ? texts::kColPotentialHeader : texts::kRowPotentialHeader);
        case Qt::ToolTipRole: {
            if (!added) return {};
            if (!showsSolution_)
                return Text(rows ? texts::kAddedSupplierTip : texts::kAddedConsumerTip).arg(name, Number(EnteredImbalance()));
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
    if (TakesDecimals(place)) return SetTariff(*place, value.toString());
    EnteredTable::Value number;
    if (!ParseCellText(value.toString(), number)) {
        problem::DecimalNumber decimal;
        const bool fraction = problem::ParseDecimal(value.toString().toStdString(), 32, decimal);
        emit Hint(Text(fraction ? texts::kAmountsWhole : texts::kNeedsWholeNumber));
        return false;
    }
    if (number && *number < 0) {
        emit Hint(Text(texts::kAmountNotNegative));
        return false;
    }
    EditCells({{*place, number}}, Text(texts::kEditCellCommand));
    return true;
}

bool ProblemTableModel::SetTariff(const Place& place, const QString& text) {
    const EnteredTable& table = document_.Table();
    const problem::Conditions& conditions = table.Conditions();
    const std::size_t cell = table.RouteIndex(place.row, place.col);
    const bool route = place.part == Part::Costs;
    const bool forbidden = route && conditions.Forbidden(cell);
    if (route && IsForbiddenMark(text)) {
        if (forbidden) return true;
        if (conditions.Minimum(cell) > 0) {
            emit Hint(Text(texts::kNoMinimumOnForbiddenRoute));
            return false;
        }
        problem::Conditions changed = conditions;
        if (changed.forbidden.empty()) changed.forbidden.assign(static_cast<std::size_t>(table.Rows()) * table.Cols(), 0);
        changed.forbidden[cell] = 1;
        EditConditions(changed, Text(texts::kForbidCommand));
        return true;
    }
    EnteredTable::Value value;
    const QString trimmed = text.trimmed();
    EnteredTable rescaled;
    bool wholeTable = false;
    if (!trimmed.isEmpty()) {
        problem::DecimalNumber number;
        if (!problem::ParseDecimal(trimmed.toStdString(), problem::kMaxDecimals, number)) {
            const bool tooFine = problem::ParseDecimal(trimmed.toStdString(), 32, number);
            emit Hint(Text(tooFine ? texts::kTariffTooFine : texts::kNeedsTariff));
            return false;
        }
        // A tariff finer than the table's rescales every tariff with it: one
        // step of the stack for both.
        if (number.decimals > table.Decimals()) {
            rescaled = table;
            if (!rescaled.Rescale(number.decimals)) {
                emit Hint(Text(texts::kTariffTooLarge));
                return false;
            }
            wholeTable = true;
        }
        const std::int64_t scaled =
            number.digits * PowerOfTen(std::max(table.Decimals(), number.decimals) - number.decimals);
        if (scaled < std::numeric_limits<std::int32_t>::min() || scaled > std::numeric_limits<std::int32_t>::max()) {
            emit Hint(Text(texts::kTariffTooLarge));
            return false;
        }
        value = static_cast<std::int32_t>(scaled);
    } else if (place.part != Part::Costs) {
        value = 0;  // no storage or shortage tariff: none to pay
    }
    const QString command = Text(texts::kEditCellCommand);
    undo_.beginMacro(command);
    if (forbidden) {
        problem::Conditions allowed = conditions;
        allowed.forbidden[cell] = 0;
        EditConditions(allowed, Text(texts::kAllowCommand));
    }
    if (wholeTable) {
        if (forbidden) rescaled.SetConditions([&] {
                problem::Conditions c = rescaled.Conditions();
                c.forbidden[cell] = 0;
                return c;
            }());
        rescaled.Set(place, value);
        EditTable(rescaled, command);
    } else {
        EditCells({{place, value}}, command);
    }
    undo_.endMacro();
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

void ProblemTableModel::EditConditions(const problem::Conditions& conditions, const QString& text) {
    if (conditions == document_.Table().Conditions()) return;
    undo_.push(new ConditionsCommand(*this, document_.Table().Conditions(), conditions, text));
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
    showsOther_ = false;
    return true;
}

void ProblemTableModel::ApplyCells(const CellValues& cells) {
    if (cells.empty()) return;
    const solver::Balancing added = EnteredBalancing(cells);
    bool reset = LeaveSolution();
    if (!reset && added != enteredAdded_) {
        beginResetModel();
        reset = true;
    }
    Editable().SetCells(cells);
    enteredAdded_ = added;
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
            if (!at.isValid()) continue;  // the added line's tariff while the line is not shown
            top = std::min(top, at.row());
            bottom = std::max(bottom, at.row());
            left = std::min(left, at.column());
            right = std::max(right, at.column());
        }
        if (top <= bottom && left <= right)
            emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole, TariffRole});
    }
    emit DocumentChanged();
}

void ProblemTableModel::ApplyConditions(const problem::Conditions& conditions) {
    const bool reset = LeaveSolution();
    problem::Conditions copy = conditions;
    Editable().SetConditions(std::move(copy));
    if (reset) {
        showsSolution_ = document_.SolutionIsCurrent();
        endResetModel();
    } else {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit DocumentChanged();
}

bool ProblemTableModel::ShowOtherOptimum(bool shown) {
    if (shown && (!showsSolution_ || !document_.OtherOptimum())) return false;
    if (showsOther_ == shown) return true;
    showsOther_ = shown;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit DocumentChanged();
    return true;
}

void ProblemTableModel::TakeSolvedScale() {
    solvedScale_ = 1;
    if (!showsSolution_) return;
    const std::optional<problem::Problem> solved = document_.Table().ToProblem();
    if (solved) solvedScale_ = PowerOfTen(document_.Table().Decimals() - solved->conditions.decimals);
}

void ProblemTableModel::ApplyTable(const EnteredTable& table) {
    beginResetModel();
    Editable().SetTable(table);
    showsOther_ = false;
    enteredAdded_ = EnteredBalancing();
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
    const solver::Balancing before = enteredAdded_;
    const bool reset = LeaveSolution();
    if (reset || before != solver::Balancing::Balanced) {
        // The added line moves with the lines around it, and may go.
        if (!reset) beginResetModel();
        change();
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
        beginResetModel();
        enteredAdded_ = EnteredBalancing();
        endResetModel();
    }
    emit DocumentChanged();
}

void ProblemTableModel::Reshape(const std::function<void(document::ProblemDocument&)>& change, bool newTable) {
    beginResetModel();
    change(document_);
    if (newTable) undo_.clear();
    showsSolution_ = document_.SolutionIsCurrent();
    showsOther_ = false;
    enteredAdded_ = EnteredBalancing();
    TakeSolvedScale();
    endResetModel();
    emit DocumentChanged();
}

}  // namespace workbook
