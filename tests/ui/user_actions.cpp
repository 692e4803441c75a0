#include "user_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cctype>

#include "ui/string_grid_view.h"

namespace user {

namespace {
QtMessageHandler testLogHandler = nullptr;

void DropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    testLogHandler(type, context, message);
}
}  // namespace

void SilencePlatformLimitations() {
    QtMessageHandler previous = qInstallMessageHandler(DropPlatformLimitations);
    if (previous != DropPlatformLimitations) testLogHandler = previous;
}

BoxAnswerer::BoxAnswerer(QStringList answers) : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::AnswerOpenBox);
    timer_.start(5);
}

QStringList BoxAnswerer::Texts() const {
    QStringList texts;
    for (const ShownBox& box : boxes_) texts << box.text;
    return texts;
}

void BoxAnswerer::AnswerOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    ShownBox shown{box->windowTitle(), box->text(), box->icon(), {}};
    for (const QAbstractButton* button : box->buttons()) shown.buttons << button->text();
    shown.buttons.sort();
    boxes_ << shown;
    const QString fallback = shown.buttons.contains(QStringLiteral("OK")) ? QStringLiteral("OK") : QStringLiteral("&No");
    const QString answer = answers_.isEmpty() ? fallback : answers_.takeFirst();
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == answer) {
            button->click();
            return;
        }
    }
    box->reject();  // no such button: the test sees the box's captions and fails
}

FileDialogAnswerer::FileDialogAnswerer(QString path) : path_(std::move(path)) {
    connect(&timer_, &QTimer::timeout, this, &FileDialogAnswerer::Answer);
    timer_.start(10);
}

void FileDialogAnswerer::Answer() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer_.stop();
    answered_ = true;
    dialog->selectFile(path_);
    QMetaObject::invokeMethod(dialog, "accept");
}

QWidget* Focus(QWidget* control) {
    QWidget* window = control->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return nullptr;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (focus != control && !control->isAncestorOf(focus)) control->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget();
}

void Press(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, Focus(control), Qt::Key(key), text, modifiers);
}

void Type(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        const char latin = c.toLatin1();
        const int key = std::isalpha(static_cast<unsigned char>(latin)) ? Qt::Key_A + (std::toupper(latin) - 'A')
                                                                        : Qt::Key_0 + (latin - '0');
        Press(control, key, Qt::NoModifier, QString(c));
    }
}

void Paste(QWidget* control, const QString& text) {
    QApplication::clipboard()->setText(text);
    Press(control, Qt::Key_End);
    Press(control, Qt::Key_Home, Qt::ShiftModifier);
    Press(control, Qt::Key_Insert, Qt::ShiftModifier);
}

void Click(QWidget* button) {
    Focus(button->window());
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

// The menus from this one down to the one that holds the item, or none.
QList<QMenu*> MenusDownTo(QMenu* menu, QAction* item) {
    if (menu->actions().contains(item)) return {menu};
    for (QAction* entry : menu->actions()) {
        if (!entry->menu()) continue;
        QList<QMenu*> below = MenusDownTo(entry->menu(), item);
        if (below.isEmpty()) continue;
        below.prepend(menu);
        return below;
    }
    return {};
}

}  // namespace

void ChooseMenuItem(QMenuBar* bar, QAction* item) {
    Focus(bar->window());
    for (QAction* entry : bar->actions()) {
        if (!entry->menu()) continue;
        const QList<QMenu*> menus = MenusDownTo(entry->menu(), item);
        if (menus.isEmpty()) continue;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        // Each menu opens the next from its entry, the last holds the item.
        for (qsizetype k = 0; k < menus.size(); ++k) {
            QMenu* menu = menus[k];
            if (!QTest::qWaitForWindowExposed(menu)) return;
            if (k + 1 == menus.size()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
                break;
            }
            // A submenu opens when the pointer rests on its entry.
            QAction* entryOfNext = menus[k + 1]->menuAction();
            QTest::mouseMove(menu, menu->actionGeometry(entryOfNext).center());
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entryOfNext).center());
        }
        return;
    }
}

void ClickCell(ui::StringGridView* grid, int row, int col) {
    const QModelIndex cell = grid->model()->index(row, col);
    Focus(grid->window());
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
}

void TypeIntoCell(ui::StringGridView* grid, int row, int col, const QString& text) {
    ClickCell(grid, row, col);
    Type(grid, text);
}

bool LinedUpWith(const ui::StringGridView* table, std::initializer_list<const ui::StringGridView*> besideRows,
                 std::initializer_list<const ui::StringGridView*> besideColumns) {
    const auto origin = [table](const ui::StringGridView* grid) {
        return grid->viewport()->mapTo(table->window(), QPoint());
    };
    for (const ui::StringGridView* grid : besideRows)
        if (origin(grid).y() != origin(table).y()) return false;
    for (const ui::StringGridView* grid : besideColumns)
        if (origin(grid).x() != origin(table).x()) return false;
    return true;
}

QString Shown(const ui::StringGridView* grid) {
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col) cells << model->index(row, col).data().toString();
        rows << cells.join(u',');
    }
    return rows.join(u'/');
}

}  // namespace user
