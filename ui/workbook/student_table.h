// The table a student writes their own solution in, drawn as the workbook
// draws a solved table: each route with its tariff small in the corner and
// the amount large, the supplies and demands along its edges, a column u and
// a row v for the potentials. A free cell takes its estimate; any cell a
// sign of the cycle. The cells of a mistake are coloured.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "tutor/check.h"
#include "workbook/student_work.h"

namespace workbook {

// What the keys write into a route.
enum class Entry { Amounts, Estimates, Marks };

class StudentTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StudentTableModel(QObject* parent = nullptr);

    // The problem and the work written over it; the work is the caller's.
    void SetWork(const tutor::Task* task, StudentWork* work);
    void SetTable(int table);
    int Table() const { return table_; }
    void SetEntry(Entry entry) { entry_ = entry; }
    Entry EntryKind() const { return entry_; }
    // The work changed behind the model.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The route at an index; none for a potential, a supply or a demand.
    std::optional<tutor::Cell> RouteAt(const QModelIndex& index) const;
    // The index of a place of a mistake: a route, a supply, a demand.
    QModelIndex IndexOf(tutor::Place place) const;
    // A sign put on a route (0 takes it off) as the keys and the mouse put
    // it; the mark may be refused by Judge first.
    void Mark(tutor::Cell cell, int sign);
    // Called before a sign is put; false keeps the cell as it was.
    std::function<bool(tutor::Cell, int)> Judge;
    // The places coloured as a mistake.
    void Highlight(std::optional<tutor::Place> place);
    // Nothing typed changes the table (the guided mode writes it itself).
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

signals:
    void Hint(const QString& text);
    void WorkEdited();

private:
    StudentTable& Current() const;
    bool IsRoute(int row, int col) const;
    QString RouteText(int row, int col) const;

    const tutor::Task* task_ = nullptr;
    StudentWork* work_ = nullptr;
    int table_ = 0;
    Entry entry_ = Entry::Amounts;
    std::optional<tutor::Place> highlight_;
    bool readOnly_ = false;
};

// The roles the painter reads.
enum StudentRole { StudentTariffRole = Qt::UserRole + 40, StudentEstimateRole, StudentMarkRole, StudentRouteRole, StudentMistakeRole };

class StudentCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

class StudentTableView : public QTableView {
    Q_OBJECT
public:
    explicit StudentTableView(QWidget* parent = nullptr);
    StudentTableModel* Work() const { return qobject_cast<StudentTableModel*>(model()); }
    void MoveTo(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace workbook
