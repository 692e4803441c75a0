// A worksheet grid as a table model. It keeps no copy of the texts: every
// cell is read from the grid when a view asks for it. Only the counts are
// remembered, so that a view's idea of the shape changes when the model says.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>

#include "classic_sheet/string_grid.h"

namespace ui {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Change { None, Texts, Counts };

    explicit StringGridModel(classic_sheet::StringGrid& grid, QObject* parent = nullptr);

    classic_sheet::StringGrid& Grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views what code outside them changed in the grid: a reset when
    // the counts changed, otherwise one repaint of all cells.
    Change Sync();

private:
    classic_sheet::StringGrid& grid_;
    int rows_;
    int cols_;
    std::uint64_t seenRevision_;
};

}  // namespace ui
