// The table view of the workbook and its cells: typing replaces a cell,
// Enter moves down, Tab and Shift+Tab along the rows, the arrows anywhere,
// the supplies and the demands included; F2 edits in place, Delete clears.
// A key that is no part of a number gives a hint instead of a box, and is
// the only key dropped. A tariff takes decimals and a forbidden route's M. After a solve each occupied cell shows its tariff
// small in the corner and its amount large, as textbooks draw the table.
#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>



namespace workbook {

// Where a key moves the current cell.
enum class Step { Up, Down, Next, Previous };

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What an editor holds goes into its cell once the editor is closed:
    // a cell edited after a solve brings back the table of the conditions,
    // which no editor may outlive.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void ApplyPendingData();
    // Runs the change of a cell as the window runs its actions; none: as it is.
    std::function<void(const std::function<void()>&)> Guard;

    // The cell editor open now; null when none is.
    QLineEdit* OpenEditor() const { return editor_; }
    // Takes what the open editor holds into its cell and closes it.
    void CommitOpenEditor();

signals:
    void Hint(const QString& text);
    // An editor was closed by a key that also moves to another cell.
    void MoveAfterEdit(workbook::Step step);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void PaintLimits(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    struct PendingData {
        QPersistentModelIndex index;
        QString text;
    };

    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex edited_;  // the cell of the open editor
    mutable std::optional<PendingData> pending_;
};

class ProblemTableView : public QTableView {
    Q_OBJECT

public:
    explicit ProblemTableView(QWidget* parent = nullptr);

    CellDelegate* Delegate() const { return delegate_; }
    // Makes the cell the current one, alone selected.
    void MoveTo(const QModelIndex& index);
    void Move(workbook::Step step);

signals:
    void Hint(const QString& text);
    // Delete or Backspace on cells that are not being edited.
    void ClearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CellDelegate* delegate_;
};

}  // namespace workbook
