// A worksheet grid on screen: cells of 64 x 24 pixels between 1-pixel grid
// lines, no headings, each grid scrolling on its own. The grid's options decide
// what the user may do: edit in place with the cell editor standing open on
// the current cell, select a range of cells, move from cell to cell with Tab.
#pragma once

#include <QTableView>
#include <functional>

#include "ui/key_press.h"
#include "ui/string_grid_model.h"

namespace ui {

enum class ScrollBars { None, Horizontal, Vertical, Both };

class StringGridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int kColWidth = 64;
    static constexpr int kRowHeight = 24;
    static constexpr int kGridLineWidth = 1;

    StringGridView(classic_sheet::StringGrid& grid, ScrollBars scrollBars, const QRect& geometry, QWidget* parent);

    // Every character typed into the grid or into its cell editor, before the
    // editor takes it. With the Tabs option, Tab first moves to the next cell.
    KeyPressEvent OnKeyPress;

    classic_sheet::StringGrid& Grid() const { return model_->Grid(); }

    // Shows what code outside the view changed in the grid: counts, texts,
    // options and visibility. The current cell stays if it still exists.
    void SyncWithGrid();

    // Hands a typed character to OnKeyPress; false when it was discarded.
    bool KeyPress(QChar key);
    // Moves to the next cell in row-major order, from the last back to the
    // first; or to the previous cell.
    void MoveToNeighbourCell(bool backwards);
    // Writes the text of the open cell editor into the grid.
    void CommitEditor(QWidget* editor) { commitData(editor); }

    // The hint shown over a cell (row, col); none when unset or empty.
    std::function<QString(int row, int col)> CellHint;

    // Keeps the cells of a one-row or one-column grid clear of its scroll
    // bar: while the bar shows, the grid grows by the bar's size towards the
    // edge given (top or bottom for the horizontal bar, left or right for the
    // vertical one), and shrinks back to its place when the bar goes.
    void KeepCellsClearOfScrollBar(Qt::Edge growTowards);

signals:
    // The grid moved or changed its size by itself.
    void GeometryFitted();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    bool CanEdit() const;
    void ApplyOptions();
    void ShowEditorIfAlwaysShown();
    bool HasFocusInside() const;
    void CloseOpenEditor();
    void FitScrollBarRoom();
    void AlignFirstCellsInView();

    StringGridModel* model_;
    QRect designGeometry_;
    Qt::Edge growTowards_ = Qt::BottomEdge;
    bool keepsClearOfScrollBar_ = false;
};

}  // namespace ui
