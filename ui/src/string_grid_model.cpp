#include "ui/string_grid_model.h"

namespace ui {

StringGridModel::StringGridModel(classic_sheet::StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      rows_(grid.RowCount()),
      cols_(grid.ColCount()),
      seenRevision_(grid.Revision()) {}

int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(grid_.Cell(index.column(), index.row()));
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // A view that has not caught up with the grid shows texts a handler has
    // since replaced (a file opened under an open cell editor): what it would
    // write belongs to the grid as it was.
    if (grid_.Revision() != seenRevision_) return false;
    const std::string text = value.toString().toStdString();
    if (grid_.Cell(index.column(), index.row()) == text) return true;
    // A change made through the view needs no refresh of the view later.
    grid_.SetCell(index.column(), index.row(), text);
    seenRevision_ = grid_.Revision();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.Options().Has(classic_sheet::GridOption::Editing)) flags |= Qt::ItemIsEditable;
    return flags;
}

StringGridModel::Change StringGridModel::Sync() {
    if (grid_.Revision() == seenRevision_) return Change::None;
    seenRevision_ = grid_.Revision();
    if (grid_.RowCount() != rows_ || grid_.ColCount() != cols_) {
        beginResetModel();
        rows_ = grid_.RowCount();
        cols_ = grid_.ColCount();
        endResetModel();
        return Change::Counts;
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
    return Change::Texts;
}

}  // namespace ui
