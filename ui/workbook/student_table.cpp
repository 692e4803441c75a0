/*
 * Backs the table a student writes in with a Qt model, paints its route cells by hand, and turns
 * keys and clicks into cycle signs. The model lays a grid of task_->rows + 2 by task_->cols + 2
 * cells over the current StudentTable of the StudentWork it is given: the routes, then a supply
 * column and a u column, a demand row and a v row. setData and Mark write into that table and emit
 * WorkEdited, and Highlight picks the place a mistake is coloured. The delegate reads the custom
 * roles from data() to draw tariff, amount, estimate and sign in one cell. With no task set, the
 * model has no cells.
 */
#include "workbook/student_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "problem/number_text.h"
#include "texts/check_panel.h"
#include "texts/names.h"
#include "texts/workbook.h"

namespace workbook {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Row-major index into the flat per-route vectors of a StudentTable; with 4 columns, row 2 column
// 1 is 2*4+1 = 9.
std::size_t At(int cols, int row, int col) { return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col); }

const QColor kMistakeBackground(255, 205, 200);
const QColor kMarkColor(170, 30, 30);
const QColor kEstimateColor(30, 80, 170);
const QColor kEdgeBackground(242, 242, 236);
const QColor kAddedText(128, 128, 128);

// A positive sign shows as plus and a negative one as the true minus U+2212; 0 gives no text, so
// an unmarked cell draws no sign.
QString SignText(int sign) { return sign > 0 ? QStringLiteral("+") : sign < 0 ? QString::fromUtf8("\u2212") : QString(); }

}  // namespace

StudentTableModel::StudentTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A full reset, since the grid's size follows the task; the table shown goes back to the first and
// any highlight is dropped, as both belonged to the work before.
void StudentTableModel::SetWork(const tutor::Task* task, StudentWork* work) {
    beginResetModel();
    task_ = task;
    work_ = work;
    table_ = 0;
    highlight_.reset();
    endResetModel();
}

// Tables of one work share the grid's size, so repainting all cells is enough; table must index
// work_->tables, as Current() does not check it.
void StudentTableModel::SetTable(int table) {
    table_ = table;
    Refresh();
}

void StudentTableModel::Refresh() {
    // The guard keeps index(0, 0) from being asked of a model with no cells, as when no task is
    // set.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Needs work_ set and table_ within its tables; neither is checked here.
StudentTable& StudentTableModel::Current() const { return work_->tables[static_cast<std::size_t>(table_)]; }

// Two lines past the routes: row task_->rows holds the demands and row task_->rows + 1 the
// potentials v, and likewise the columns hold supplies and then u; a 3 by 4 task gives 5 by 6
// cells.
int StudentTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !task_ ? 0 : task_->rows + 2; }
int StudentTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || !task_ ? 0 : task_->cols + 2; }

// Only the upper left rows by cols block holds routes; model indices here are never negative.
bool StudentTableModel::IsRoute(int row, int col) const { return row < task_->rows && col < task_->cols; }

std::optional<tutor::Cell> StudentTableModel::RouteAt(const QModelIndex& index) const {
    if (!task_ || !index.isValid() || !IsRoute(index.row(), index.column())) return std::nullopt;
    return tutor::Cell{index.row(), index.column()};
}

// A place with only a row points at that supplier's supply cell and one with only a column at that
// consumer's demand cell: row 1 alone gives index(1, task_->cols). A place with neither gives an
// invalid index, which MoveTo ignores.
QModelIndex StudentTableModel::IndexOf(tutor::Place place) const {
    if (!task_) return {};
    if (place.row >= 0 && place.col >= 0) return index(place.row, place.col);
    if (place.row >= 0) return index(place.row, task_->cols);
    if (place.col >= 0) return index(task_->rows, place.col);
    return {};
}

// A fraction the student typed comes back as its own text; a whole amount is formatted through a
// default-constructed Task rather than task_, so the problem's decimal places are not applied to
// it.
QString StudentTableModel::RouteText(int row, int col) const {
    const tutor::PlanEntry& entry = Current().amount[At(task_->cols, row, col)];
    if (!entry.written) return {};
    if (!entry.notWhole.empty()) return Text(entry.notWhole);
    return Text(MoneyText(tutor::Task{}, entry.amount));
}

QVariant StudentTableModel::data(const QModelIndex& index, int role) const {
    if (!task_ || !index.isValid()) return {};
    const int row = index.row();
    const int col = index.column();
    const StudentTable& table = Current();
    // Both roles share one hit test, so the background colour and the painted frame agree on which
    // cell is the mistake.
    if (role == Qt::BackgroundRole || role == StudentMistakeRole) {
        bool hit = false;
        if (highlight_) {
            const tutor::Place& at = *highlight_;
            // The same mapping as IndexOf: a row-only place lights its supply cell, a column-only
            // place its demand cell.
            hit = (at.row >= 0 && at.col >= 0 && row == at.row && col == at.col) ||
                  (at.row >= 0 && at.col < 0 && row == at.row && col == task_->cols) ||
                  (at.col >= 0 && at.row < 0 && col == at.col && row == task_->rows);
        }
        if (role == StudentMistakeRole) return hit;
        if (hit) return kMistakeBackground;
        // Every cell off the routes, the potentials and corner cells included, gets the edge
        // colour.
        if (!IsRoute(row, col)) return kEdgeBackground;
        return {};
    }
    if (IsRoute(row, col)) {
        const std::size_t at = At(task_->cols, row, col);
        switch (role) {
            case Qt::DisplayRole: return RouteText(row, col);
            case Qt::EditRole:
                // In estimate entry the editor opens on the estimate, not on the amount the cell
                // shows.
                if (entry_ == Entry::Estimates)
                    return table.estimate[at] ? Text(MoneyText(*task_, *table.estimate[at])) : QString();
                return RouteText(row, col);
            case StudentTariffRole:
                return task_->Forbidden({row, col}) ? Text(texts::kForbiddenMark) : Text(MoneyText(*task_, task_->Cost({row, col})));
            case StudentEstimateRole:
                // An estimate is drawn only on a cell with no written amount, matching setData,
                // which refuses an estimate there.
                return table.estimate[at] && !table.amount[at].written ? Text(MoneyText(*task_, *table.estimate[at])) : QVariant();
            case StudentMarkRole: return table.mark[at];
            case StudentRouteRole: return true;
            case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
            default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Supplies and demands are plain integers, potentials money with the task's decimals; the four
    // corner cells where the extra lines cross stay empty.
    if (row < task_->rows && col == task_->cols) return QString::number(task_->supply[static_cast<std::size_t>(row)]);
    if (row == task_->rows && col < task_->cols) return QString::number(task_->demand[static_cast<std::size_t>(col)]);
    if (row < task_->rows && col == task_->cols + 1) {
        const auto& u = table.u[static_cast<std::size_t>(row)];
        return u ? Text(MoneyText(*task_, *u)) : QString();
    }
    if (row == task_->rows + 1 && col < task_->cols) {
        const auto& v = table.v[static_cast<std::size_t>(col)];
        return v ? Text(MoneyText(*task_, *v)) : QString();
    }
    return {};
}

QVariant StudentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A model with no task and every other role fall back to Qt's default numbering.
    if (!task_ || (role != Qt::DisplayRole && role != Qt::ForegroundRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool rows = orientation == Qt::Vertical;
    // The line balancing added, named and greyed as the workbook's table has it.
    const bool added = rows ? task_->balancing == solver::Balancing::AddedSupplier && section == task_->rows - 1
                            : task_->balancing == solver::Balancing::AddedConsumer && section == task_->cols - 1;
    if (role == Qt::ForegroundRole) return added ? QVariant(kAddedText) : QVariant();
    if (!rows) {
        if (section < task_->cols) {
            const QString name = Text(texts::ConsumerName(section));
            return added ? Text(texts::kAddedConsumerHeader).arg(name) : name;
        }
        // Past the consumers, column task_->cols is headed as the supply and the next as the
        // potentials; the rows below the suppliers follow the same pattern.
        return Text(section == task_->cols ? texts::kSupplyHeader : texts::kPotentialsHeader);
    }
    if (section < task_->rows) {
        const QString name = Text(texts::SupplierName(section));
        return added ? Text(texts::kAddedSupplierHeader).arg(name) : name;
    }
    return Text(section == task_->rows ? texts::kDemandHeader : texts::kPotentialsRowHeader);
}

Qt::ItemFlags StudentTableModel::flags(const QModelIndex& index) const {
    if (!task_ || !index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A read-only table still lets cells be selected, so the view's keys and clicks can put signs.
    if (readOnly_) return flags;
    const int row = index.row();
    const int col = index.column();
    const bool potential = (row < task_->rows && col == task_->cols + 1) || (row == task_->rows + 1 && col < task_->cols);
    // Supplies and demands are never editable; routes stop taking typing in Marks entry, which
    // sends the view's keys to signs instead.
    if (potential || (IsRoute(row, col) && entry_ != Entry::Marks)) flags |= Qt::ItemIsEditable;
    return flags;
}

bool StudentTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!task_ || !index.isValid() || role != Qt::EditRole) return false;
    // Going through flags() makes a read-only model or a supply cell answer with a hint rather
    // than drop the value silently.
    if (!(flags(index) & Qt::ItemIsEditable)) {
        emit Hint(Text(texts::kCellNotTyped));
        return false;
    }
    const int row = index.row();
    const int col = index.column();
    const QString text = value.toString().trimmed();
    StudentTable& table = Current();
    if (IsRoute(row, col)) {
        // A sign alone is a mark of the cycle, whatever the cells take.
        if (text == QStringLiteral("+")) return Mark({row, col}, +1), true;
        // Both the ASCII hyphen and U+2212 count as minus.
        if (text == QStringLiteral("-") || text == QString::fromUtf8("\u2212")) return Mark({row, col}, -1), true;
        const std::size_t at = At(task_->cols, row, col);
        if (entry_ == Entry::Estimates) {
            // An estimate belongs only to a free cell, so an occupied one is refused with a hint
            // and the old value kept.
            if (table.amount[at].written) {
                emit Hint(Text(texts::kEstimateOnOccupied));
                return false;
            }
            // An empty text clears the estimate; ParseMoney scales what is typed to the task's
            // decimal places.
            if (text.isEmpty()) table.estimate[at].reset();
            else if (const auto money = ParseMoney(*task_, text.toStdString())) table.estimate[at] = *money;
            else {
                emit Hint(Text(texts::kMoneyRefused));
                return false;
            }
        } else if (text.isEmpty()) {
            // A default PlanEntry has its written flag off, so RouteText shows nothing for it.
            table.amount[at] = {};
        } else {
            QString plain = text;
            // The typographic minus is turned into ASCII only for the parser.
            plain.replace(QString::fromUtf8("\u2212"), QStringLiteral("-"));
            problem::DecimalNumber number;
            if (!problem::ParseDecimal(plain.toStdString(), 12, number)) {
                emit Hint(Text(texts::kAmountRefused));
                return false;
            }
            // A fraction is written as it is, for the check to name it.
            table.amount[at] = number.decimals == 0 ? tutor::PlanEntry{number.digits, true, {}, false}
                                                    : tutor::PlanEntry{0, true, text.toStdString(), false};
        }
    } else {
        // Only potential cells reach here, as flags() makes no other edge cell editable: column
        // task_->cols + 1 is that row's u, anything else the v of that column.
        const bool isU = col == task_->cols + 1;
        auto& potential = isU ? table.u[static_cast<std::size_t>(row)] : table.v[static_cast<std::size_t>(col)];
        if (text.isEmpty()) potential.reset();
        else if (const auto money = ParseMoney(*task_, text.toStdString())) potential = *money;
        else {
            emit Hint(Text(texts::kMoneyRefused));
            return false;
        }
    }
    // Only the one cell is repainted; WorkEdited tells listeners the work changed.
    emit dataChanged(index, index);
    emit WorkEdited();
    return true;
}

void StudentTableModel::Mark(tutor::Cell cell, int sign) {
    if (!task_ || !IsRoute(cell.row, cell.col)) return;
    // Judge runs before anything is written, so a refused sign leaves both the table and its order
    // of marks untouched.
    if (Judge && !Judge(cell, sign)) return;
    // SetMark keeps the marked cells in the order last signed, which the check uses to pick the
    // entering cell.
    Current().SetMark(At(task_->cols, cell.row, cell.col), sign);
    const QModelIndex at = index(cell.row, cell.col);
    emit dataChanged(at, at);
    emit WorkEdited();
}

void StudentTableModel::Highlight(std::optional<tutor::Place> place) {
    // The whole table is refreshed, since the cell highlighted before must lose its colour as the
    // new one gains it.
    highlight_ = place;
    Refresh();
}

// The tariff small in the top right corner, the amount large below it, a
// sign of the cycle large in the top left, a free cell's estimate small in
// the bottom left.
void StudentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    PaintCell(painter, option, index);
    // The mistake framed, seen through the selection that goes to it.
    if (index.data(StudentMistakeRole).toBool()) {
        painter->save();
        painter->setPen(QPen(kMarkColor, 3));
        // Adjusting by 1 and -2 keeps the 3-pixel frame inside the cell's rectangle.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

void StudentCellDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Supplies, demands and potentials use Qt's own painting; only routes are drawn by hand.
    if (!index.data(StudentRouteRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // initStyleOption puts the DisplayRole text in item.text; it is kept aside and cleared so the
    // style draws only background, selection and focus.
    const QString amount = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const bool selected = item.state & QStyle::State_Selected;
    // Inside a selection everything uses the highlighted text colour, so the estimate and the sign
    // lose their own colours there.
    const QColor text = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect area = item.rect.adjusted(3, 1, -3, -1);
    painter->save();
    QFont small = item.font;
    // Tariff and estimate use three quarters of the cell font's size: a 12-point font gives 9
    // points.
    small.setPointSizeF(item.font.pointSizeF() * 0.75);
    const QFontMetrics smallMetrics(small);
    painter->setFont(small);
    QColor tariffColor = text;
    // Alpha 170 of 255 dims the tariff against the amount, except inside a selection.
    if (!selected) tariffColor.setAlpha(170);
    painter->setPen(tariffColor);
    const QString tariff = index.data(StudentTariffRole).toString();
    // The box is 4 pixels wider than the tariff and one small line high, pinned to the area's top
    // right; its bottom and left edges are drawn to frame the tariff in the corner.
    QRect tariffBox(0, 0, smallMetrics.horizontalAdvance(tariff) + 4, smallMetrics.height());
    tariffBox.moveTopRight(area.topRight());
    painter->drawText(tariffBox, Qt::AlignCenter, tariff);
    painter->drawLine(tariffBox.bottomLeft(), tariffBox.bottomRight());
    painter->drawLine(tariffBox.bottomLeft(), tariffBox.topLeft());

    const QString estimate = index.data(StudentEstimateRole).toString();
    if (!estimate.isEmpty()) {
        QFont italic = small;
        italic.setItalic(true);
        painter->setFont(italic);
        painter->setPen(selected ? text : kEstimateColor);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("(%1)").arg(estimate));
    }

    const int sign = index.data(StudentMarkRole).toInt();
    if (sign != 0) {
        QFont bold = item.font;
        bold.setBold(true);
        bold.setPointSizeF(item.font.pointSizeF() * 1.2);
        painter->setFont(bold);
        painter->setPen(selected ? text : kMarkColor);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignTop, SignText(sign));
    }

    QFont large = item.font;
    large.setBold(true);
    painter->setFont(large);
    painter->setPen(text);
    // The amount's box drops half a small line from the top and gives up half the tariff box's
    // width on the right, so a 20-pixel tariff box moves the centred amount 5 pixels to the left.
    const QRect amountBox = area.adjusted(0, smallMetrics.height() / 2, -tariffBox.width() / 2, 0);
    painter->drawText(amountBox, Qt::AlignHCenter | Qt::AlignVCenter, amount);
    painter->restore();
}

QSize StudentCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Wide enough for a bracketed three-digit negative estimate beside a three-digit amount, and
    // two and a half lines high for the tariff over the amount: a 16-pixel line gives 40 pixels.
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    return {std::max(base.width(), metrics.horizontalAdvance(QString::fromUtf8("(\u2212000)000"))),
            std::max(base.height(), metrics.height() * 5 / 2)};
}

StudentTableView::StudentTableView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new StudentCellDelegate(this));
    // Any key starts editing, so a number can be typed straight into a cell; the context menu is
    // off because the right button puts a minus sign.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void StudentTableView::MoveTo(const QModelIndex& index) {
    if (!index.isValid()) return;
    // ClearAndSelect keeps the single selection on the cell that becomes current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void StudentTableView::keyPressEvent(QKeyEvent* event) {
    StudentTableModel* work = Work();
    // No route off the route cells or when the model is not a StudentTableModel.
    const std::optional<tutor::Cell> route = work ? work->RouteAt(currentIndex()) : std::nullopt;
    // While an editor is open, every key goes to it through Qt.
    if (work && state() != QAbstractItemView::EditingState) {
        const QString text = event->text();
        // Signs are typed when the entry is Marks or the cell takes no typing, as in a read-only
        // table; = is taken as + as well.
        const bool marks = work->EntryKind() == Entry::Marks || !(work->flags(currentIndex()) & Qt::ItemIsEditable);
        if (route && marks) {
            if (text == QStringLiteral("+") || text == QStringLiteral("=")) return work->Mark(*route, +1);
            if (text == QStringLiteral("-") || text == QString::fromUtf8("\u2212")) return work->Mark(*route, -1);
            // Delete, Backspace and Space take the sign off a route.
            if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Space)
                return work->Mark(*route, 0);
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            // Elsewhere Delete and Backspace clear an editable cell by writing an empty text,
            // which setData treats as clearing its amount, estimate or potential; other cells stay
            // as they are.
            if (work->flags(currentIndex()) & Qt::ItemIsEditable) work->setData(currentIndex(), QString());
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Return and Enter move one cell down, as they do after an edit is committed.
            MoveTo(moveCursor(MoveDown, Qt::NoModifier));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// With the cells taking signs, the left button puts «+» and the right «−»;
// the same sign again takes it off.
void StudentTableView::mousePressEvent(QMouseEvent* event) {
    StudentTableModel* work = Work();
    const QModelIndex at = indexAt(event->position().toPoint());
    const std::optional<tutor::Cell> route = work ? work->RouteAt(at) : std::nullopt;
    const bool marks = work && (work->EntryKind() == Entry::Marks || !(work->flags(at) & Qt::ItemIsEditable));
    // Other buttons, edge cells and typing modes fall through to QTableView.
    if (route && marks && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        MoveTo(at);
        const int sign = event->button() == Qt::LeftButton ? +1 : -1;
        const int now = at.data(StudentMarkRole).toInt();
        // The same sign again takes it off: a left click on a cell marked + writes 0, while one on
        // a cell marked − writes +.
        work->Mark(*route, now == sign ? 0 : sign);
        // The event is not passed on, so QTableView neither starts an edit nor changes the
        // selection itself; MoveTo has done that.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void StudentTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // After a committed edit the cursor goes down a row, like Enter outside the editor; other end
    // hints leave it where Qt puts it.
    if (hint == QAbstractItemDelegate::SubmitModelCache) MoveTo(moveCursor(MoveDown, Qt::NoModifier));
}

}  // namespace workbook
