#include "ui/string_grid_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

using classic_sheet::GridOption;

// The cell editor. Being the delegate, its event filter sees every key before
// the editor does, Tab included, which a filter of its own would not.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    explicit CellEditorDelegate(StringGridView& view) : QStyledItemDelegate(&view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The cell holds what the editor shows at every moment, pasted text too.
        connect(editor, &QLineEdit::textEdited, editor, [&view = view_, editor] { view.CommitEditor(editor); });
        return editor;
    }

    // Setting the same text again would move the caret to the end.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* lineEdit = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (lineEdit->text() != text) lineEdit->setText(text);
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) return FilterKey(editor, *static_cast<QKeyEvent*>(event));
        // A modal box or a context menu leaves the editor open, as the user left it.
        if (event->type() == QEvent::FocusOut && LeavesForAnotherWindow(*static_cast<QFocusEvent*>(event)))
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    static bool LeavesForAnotherWindow(const QFocusEvent& event) {
        return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
    }

    bool FilterKey(QObject* editor, QKeyEvent& event) {
        if (TypesNothingYetCarriesText(event)) {
            event.accept();
            return true;
        }
        const QChar key = TypedCharacter(event);
        if (key.isNull()) return QStyledItemDelegate::eventFilter(editor, &event);
        event.accept();
        if (key == u'\t') {
            view_.MoveToNeighbourCell(event.key() == Qt::Key_Backtab);
            view_.KeyPress(key);
            return true;
        }
        if (view_.KeyPress(key)) return QStyledItemDelegate::eventFilter(editor, &event);
        return true;
    }

    StringGridView& view_;
};

QAbstractItemView::EditTriggers InputTriggers() {
    return QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
}

}  // namespace

StringGridView::StringGridView(classic_sheet::StringGrid& grid, ScrollBars scrollBars, const QRect& geometry,
                               QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(grid, this)) {
    setModel(model_);
    setItemDelegate(new CellEditorDelegate(*this));
    setGeometry(geometry);
    designGeometry_ = geometry;
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A section holds the cell and the grid line to its right or below it.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(kColWidth + kGridLineWidth);
    verticalHeader()->setDefaultSectionSize(kRowHeight + kGridLineWidth);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    const bool horizontal = scrollBars == ScrollBars::Horizontal || scrollBars == ScrollBars::Both;
    const bool vertical = scrollBars == ScrollBars::Vertical || scrollBars == ScrollBars::Both;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ApplyOptions();
    setVisible(grid.Visible());
}

bool StringGridView::CanEdit() const { return Grid().Options().Has(GridOption::Editing); }

void StringGridView::ApplyOptions() {
    const classic_sheet::GridOptions options = Grid().Options();
    setShowGrid(options.Has(GridOption::VertLine) || options.Has(GridOption::HorzLine));
    setSelectionMode(options.Has(GridOption::RangeSelect) ? ContiguousSelection : SingleSelection);
    setTabKeyNavigation(options.Has(GridOption::Tabs));
    setEditTriggers(CanEdit() ? InputTriggers() : NoEditTriggers);
    if (!CanEdit()) CloseOpenEditor();
}

void StringGridView::CloseOpenEditor() {
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGridView::SyncWithGrid() {
    const bool hadFocus = HasFocusInside();
    const QModelIndex before = currentIndex();
    ApplyOptions();
    if (model_->Sync() == StringGridModel::Change::Counts && before.isValid()) {
        // A reset forgets the current cell; the grid keeps it where it can.
        const int row = std::min(before.row(), model_->rowCount() - 1);
        const int col = std::min(before.column(), model_->columnCount() - 1);
        setCurrentIndex(model_->index(row, col));
    }
    setVisible(Grid().Visible());
    if (hadFocus && isVisible() && !HasFocusInside()) setFocus(Qt::OtherFocusReason);
    ShowEditorIfAlwaysShown();
}

void StringGridView::KeepCellsClearOfScrollBar(Qt::Edge growTowards) {
    growTowards_ = growTowards;
    keepsClearOfScrollBar_ = true;
    const bool across = growTowards == Qt::TopEdge || growTowards == Qt::BottomEdge;
    connect(across ? horizontalScrollBar() : verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { FitScrollBarRoom(); });
    FitScrollBarRoom();
}

// The bar shows while its range is not empty (it appears as needed).
void StringGridView::FitScrollBarRoom() {
    const bool across = growTowards_ == Qt::TopEdge || growTowards_ == Qt::BottomEdge;
    const QScrollBar* bar = across ? horizontalScrollBar() : verticalScrollBar();
    QRect wanted = designGeometry_;
    if (bar->maximum() > bar->minimum()) {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        switch (growTowards_) {
            case Qt::TopEdge: wanted.setTop(wanted.top() - extent); break;
            case Qt::BottomEdge: wanted.setBottom(wanted.bottom() + extent); break;
            case Qt::LeftEdge: wanted.setLeft(wanted.left() - extent); break;
            case Qt::RightEdge: wanted.setRight(wanted.right() + extent); break;
        }
    }
    if (geometry() == wanted) return;
    setGeometry(wanted);
    emit GeometryFitted();
}

void StringGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    AlignFirstCellsInView();
}

void StringGridView::updateGeometries() {
    QTableView::updateGeometries();
    AlignFirstCellsInView();
}

// Scrolled to its end, the table view would align its last row with the
// bottom edge (its last column with the right edge); a grid whose rows
// scroll with another's, in a box of another height, would then stand a part
// of a row off. The row (column) the bar points at comes first, always.
void StringGridView::AlignFirstCellsInView() {
    bool moved = false;
    for (const auto& [header, bar] : {std::pair{verticalHeader(), verticalScrollBar()},
                                      std::pair{horizontalHeader(), horizontalScrollBar()}}) {
        if (header->count() == 0) continue;
        const int offset = header->sectionPosition(std::min(bar->value(), header->count() - 1));
        if (offset < 0 || header->offset() == offset) continue;
        header->setOffset(offset);
        moved = true;
    }
    if (moved) viewport()->update();
}

bool StringGridView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !CellHint) return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex cell = indexAt(help->pos());
    const QString hint = cell.isValid() ? CellHint(cell.row(), cell.column()) : QString();
    if (hint.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(cell));
    }
    return true;
}

bool StringGridView::KeyPress(QChar key) { return DeliverKeyPress(OnKeyPress, this, key); }

void StringGridView::MoveToNeighbourCell(bool backwards) {
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    const QModelIndex current = currentIndex();
    int position = current.isValid() ? current.row() * cols + current.column() : -1;
    position = backwards ? (position <= 0 ? rows * cols - 1 : position - 1) : (position + 1) % (rows * cols);
    setCurrentIndex(model_->index(position / cols, position % cols));
}

// With the Tabs option a typed Tab stays in the grid. It is taken here, before
// the widget's own Tab handling would move the focus.
bool StringGridView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && tabKeyNavigation()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (TypedCharacter(*keyEvent) == u'\t') {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QTableView::event(event);
}

// Moving the focus on, as when the grid is hidden, types no Tab into it (the
// item view's own version would send itself one).
bool StringGridView::focusNextPrevChild(bool next) { return QAbstractScrollArea::focusNextPrevChild(next); }

void StringGridView::keyPressEvent(QKeyEvent* event) {
    if (TypesNothingYetCarriesText(*event)) {
        event->accept();  // nor may it open the editor or search the cells
        return;
    }
    const QChar key = TypedCharacter(*event);
    if (key.isNull()) {
        QTableView::keyPressEvent(event);  // keys that type nothing move around
        return;
    }
    event->accept();
    if (key == u'\t') {
        MoveToNeighbourCell(event->key() == Qt::Key_Backtab);
        KeyPress(key);
        return;
    }
    // A character typed while the editor is open has been through the
    // editor's filter already; one typed on a closed cell opens the editor,
    // whose filter then takes it.
    if (state() == EditingState) return;
    if (CanEdit() && edit(currentIndex(), AnyKeyPressed, event)) return;
    KeyPress(key);  // a grid that cannot be edited takes nothing further
}

void StringGridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    ShowEditorIfAlwaysShown();
}

void StringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    ShowEditorIfAlwaysShown();
}

bool StringGridView::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

// The editor stands open on the current cell whenever the grid has the focus.
void StringGridView::ShowEditorIfAlwaysShown() {
    if (!CanEdit() || !Grid().Options().Has(GridOption::AlwaysShowEditor) || !HasFocusInside()) return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        setCurrentIndex(model_->index(0, 0));  // opens the editor through currentChanged
        return;
    }
    if (QWidget* editor = indexWidget(current)) {
        if (!editor->hasFocus()) editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (state() != EditingState) edit(current, AllEditTriggers, nullptr);
}

}  // namespace ui
