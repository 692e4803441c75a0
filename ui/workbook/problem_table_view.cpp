#include "workbook/problem_table_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <optional>

#include "texts/workbook.h"
#include "workbook/problem_table_model.h"

namespace workbook {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// What an amount may be typed as, one key at a time: a fraction is let
// through, to be refused as a whole with the reason rather than lose its
// separator and go in ten times larger.
const QRegularExpression kNumberBeingTyped(QStringLiteral("[+-]?[0-9]{0,10}([.,][0-9]{0,12})?"));
// A tariff: decimals after a comma or a point, or a forbidden route's mark.
// More than the six decimals a tariff may have, and a second separator, are
// let through, to be refused with the reason when the cell is left: a key
// dropped would change the number typed without a word.
const QRegularExpression kTariffBeingTyped(
    QString::fromUtf8("[+-]?[0-9]{0,10}([.,][0-9]{0,12}){0,3}|[MmМмxX×∞]"));

bool StartsNumber(const QString& text, bool tariff) {
    if (text.size() != 1) return false;
    if (text[0].isDigit() || text[0] == u'-' || text[0] == u'+') return true;
    return tariff && IsForbiddenMark(text);
}

const QColor kForbiddenText(150, 40, 40);
const QColor kLimitsText(30, 90, 160);

}  // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const bool tariff = index.data(DecimalRole).toBool();
    editor->setValidator(new QRegularExpressionValidator(tariff ? kTariffBeingTyped : kNumberBeingTyped, editor));
    auto* self = const_cast<CellDelegate*>(this);
    const char* hint = tariff ? texts::kNeedsTariff : texts::kNeedsWholeNumber;
    connect(editor, &QLineEdit::inputRejected, self, [self, hint] { emit self->Hint(Text(hint)); });
    editor_ = editor;
    edited_ = QPersistentModelIndex(index);
    return editor;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line) pending_ = PendingData{QPersistentModelIndex(index), line->text()};
}

void CellDelegate::ApplyPendingData() {
    if (!pending_) return;
    const PendingData pending = std::move(*pending_);
    pending_.reset();
    if (!pending.index.isValid()) return;
    const auto change = [&pending] {
        const_cast<QAbstractItemModel*>(pending.index.model())->setData(pending.index, pending.text);
    };
    Guard ? Guard(change) : change();
}

void CellDelegate::CommitOpenEditor() {
    QLineEdit* editor = editor_;
    if (!editor || !editor->isVisible()) return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Enter, Tab and the vertical arrows take the text and move on at once, so
// that a key typed right after them lands in the next cell; Escape leaves
// the cell as it was.
bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        std::optional<Step> move;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: move = shift ? Step::Up : Step::Down; break;
            case Qt::Key_Tab: move = Step::Next; break;
            case Qt::Key_Backtab: move = Step::Previous; break;
            case Qt::Key_Up: move = Step::Up; break;
            case Qt::Key_Down: move = Step::Down; break;
            default: break;
        }
        // A text the cell would refuse stays in the editor, as typed, with
        // the reason: nothing is changed or lost behind the user's back.
        const auto* model = qobject_cast<const ProblemTableModel*>(edited_.model());
        const QString refusal = move && model ? model->TextRefusal(edited_, editor->text()) : QString();
        if (!refusal.isEmpty()) {
            emit Hint(refusal);
            return true;
        }
        if (move) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit MoveAfterEdit(*move);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The tariff small in the top right corner, the amount large and bold below
// it; a free cell's estimate, when shown, in the normal type.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ProblemTableModel*>(index.model());
    const QVariant tariff = index.data(TariffRole);
    if (!model || !model->ShowsSolution() || !tariff.isValid()) {
        QStyleOptionViewItem item(option);
        if (index.data(ForbiddenRole).toBool()) {
            item.font.setBold(true);
            item.palette.setColor(QPalette::Text, kForbiddenText);
        }
        QStyledItemDelegate::paint(painter, item, index);
        PaintLimits(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString shown = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const bool selected = item.state & QStyle::State_Selected;
    const bool added = index.data(AddedRole).toBool();
    const bool occupied = index.data(AmountRole).isValid();
    QColor color = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (added && !selected) color = index.data(Qt::ForegroundRole).value<QColor>();
    const QRect area = item.rect.adjusted(3, 1, -3, -1);

    painter->save();
    QFont small = item.font;
    small.setPointSizeF(item.font.pointSizeF() * 0.72);
    painter->setFont(small);
    QColor tariffColor = color;
    if (!selected) tariffColor.setAlpha(170);
    painter->setPen(tariffColor);
    const QFontMetrics smallMetrics(small);
    const QString tariffText = tariff.toString();
    QRect tariffBox(0, 0, smallMetrics.horizontalAdvance(tariffText) + 4, smallMetrics.height());
    tariffBox.moveTopRight(area.topRight());
    painter->drawText(tariffBox, Qt::AlignCenter, tariffText);
    painter->drawLine(tariffBox.bottomLeft(), tariffBox.bottomRight());
    painter->drawLine(tariffBox.bottomLeft(), tariffBox.topLeft());

    QFont large = item.font;
    large.setBold(occupied);
    painter->setFont(large);
    QColor amountColor = color;
    if (!occupied && !selected) amountColor.setAlpha(150);
    painter->setPen(amountColor);
    const QRect amountBox = area.adjusted(0, smallMetrics.height() / 2, -tariffBox.width() / 2, 0);
    painter->drawText(amountBox, Qt::AlignHCenter | Qt::AlignBottom, shown);
    painter->restore();
    PaintLimits(painter, option, index);
}

// A route's least and most amounts small in the top left corner; the most
// in bold with a frame around the cell where the plan ships all of it.
void CellDelegate::PaintLimits(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString limits = index.data(LimitsRole).toString();
    if (limits.isEmpty()) return;
    const bool atCapacity = index.data(AtCapacityRole).toBool();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    QFont small = option.font;
    small.setPointSizeF(option.font.pointSizeF() * 0.68);
    small.setBold(atCapacity);
    painter->setFont(small);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : kLimitsText);
    painter->drawText(option.rect.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, limits);
    if (atCapacity) painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

ProblemTableView::ProblemTableView(QWidget* parent) : QTableView(parent), delegate_(new CellDelegate(this)) {
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    connect(delegate_, &CellDelegate::Hint, this, &ProblemTableView::Hint);
    connect(delegate_, &CellDelegate::MoveAfterEdit, this, &ProblemTableView::Move);
}

void ProblemTableView::MoveTo(const QModelIndex& index) {
    if (!index.isValid()) return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ProblemTableView::Move(Step step) {
    if (!currentIndex().isValid()) return;
    const CursorAction action = step == Step::Up     ? MoveUp
                                : step == Step::Down ? MoveDown
                                : step == Step::Next ? MoveNext
                                                     : MovePrevious;
    MoveTo(moveCursor(action, Qt::NoModifier));
}

void ProblemTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    delegate_->ApplyPendingData();
}

void ProblemTableView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (state() != QAbstractItemView::EditingState && plain) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Move(modifiers & Qt::ShiftModifier ? Step::Up : Step::Down);
                event->accept();
                return;
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                emit ClearRequested();
                event->accept();
                return;
            default: break;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            event->accept();
            if (!(model()->flags(currentIndex()) & Qt::ItemIsEditable))
                emit Hint(Text(texts::kNotEditable));
            else if (!StartsNumber(text, currentIndex().data(DecimalRole).toBool()))
                emit Hint(Text(currentIndex().data(DecimalRole).toBool() ? texts::kNeedsTariff : texts::kNeedsWholeNumber));
            else
                QTableView::keyPressEvent(event);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

}  // namespace workbook
