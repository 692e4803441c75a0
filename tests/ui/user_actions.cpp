/*
 * Lets tests act on the program as a user would: dialogs that abort or answer from a script, and
 * focus, key, click and menu actions sent through QTest. At static start-up it installs dialogs
 * that stop the run on any request and selects the offscreen platform. A ScriptedDialogs replaces
 * the installed dialogs for its lifetime and puts back what it replaced. Answerers must be created
 * while one is current and queue the answers it hands out. Sandbox redirects QSettings and the
 * working folder for its lifetime. Every key and click helper first activates the target's window.
 */
#include "user_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QSettings>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <cctype>
#include <new>
#include <utility>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "app/window_switch.h"
#include "ui/application.h"
#include "ui/string_grid_view.h"

namespace user {

namespace {
// The handler that was installed before ours. Every message that is not dropped goes on to it.
QtMessageHandler testLogHandler = nullptr;

void DropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Drops only messages beginning with this phrase.
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    testLogHandler(type, context, message);
}
}  // namespace

void SilencePlatformLimitations() {
    QtMessageHandler previous = qInstallMessageHandler(DropPlatformLimitations);
    // A second call gets our own handler back as 'previous'. Keeping the first saved handler stops
    // the handler from forwarding to itself.
    if (previous != DropPlatformLimitations) testLogHandler = previous;
}

namespace {

// The innermost live ScriptedDialogs, or null. Each constructor sets it and the destructor
// restores it.
ScriptedDialogs* scripted = nullptr;

// In place whenever no scripted dialogs are: a real modal dialog would wait
// for an answer no test gives.
class RefusedDialogs : public ui::Dialogs {
public:
    ui::ModalResult ShowMessage(const ui::MessageRequest& request) override {
        Refuse(request.text);
        // Only there to satisfy the signature, since Refuse never returns.
        return ui::ModalResult::None;
    }
    ui::FileChoice ChooseFile(const ui::FileRequest& request) override {
        Refuse(request.title);
        return {};
    }
    std::optional<int> AskInteger(const ui::IntegerRequest& request) override {
        Refuse(request.title);
        return std::nullopt;
    }
    bool ChoosePrinter(QPrinter&, QWidget*) override {
        Refuse(QStringLiteral("print"));
        return false;
    }
    std::unique_ptr<ui::Progress> ShowProgress(QWidget*, const QString& title, const QString&) override {
        Refuse(title);
        return nullptr;
    }

private:
    [[noreturn]] static void Refuse(const QString& what) {
        // qFatal aborts the whole run at the first unexpected dialog, naming the request's text or
        // title.
        qFatal("A dialog (%s) was asked for with no scripted dialogs in place: the test needs a user::Sandbox",
               qPrintable(what));
    }
};

RefusedDialogs refused;
// The comma expression makes the installation happen during static initialisation, before main and
// before any test asks for a dialog.
const bool refusedInPlace = (ui::InstallDialogs(&refused), true);

// Windows behave alike on every machine only on the offscreen platform, where
// nothing but the test shows, moves or activates them.
const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

// Counts the steps of a progress dialog; cancelled ones stop at the first.
class ScriptedProgress : public ui::Progress {
public:
    explicit ScriptedProgress(bool cancel) : cancel_(cancel) {}
    // A cancelled progress answers false at every step, so the caller stops at its first Advance.
    bool Advance(std::size_t, std::size_t) override { return !cancel_; }

private:
    bool cancel_;
};

// A modal dialog is the active window while it is up: the window under it
// loses the focus (an open cell editor commits and closes) and gets it back
// once the dialog is answered.
class ModalFocus {
public:
    // Deactivating the window takes the focus out of it, which commits and closes an open cell
    // editor.
    ModalFocus() : window_(QApplication::activeWindow()) {
        if (window_) QApplication::setActiveWindow(nullptr);
    }
    ~ModalFocus() {
        // QPointer is null if the window was deleted meanwhile. A hidden window is not
        // reactivated.
        if (window_ && window_->isVisible()) QApplication::setActiveWindow(window_);
    }
    ModalFocus(const ModalFocus&) = delete;
    ModalFocus& operator=(const ModalFocus&) = delete;

private:
    QPointer<QWidget> window_;
};

// What a user who only wants the box gone answers: OK where that is the one
// way out, else the answer that changes nothing.
QString DefaultAnswer(const QStringList& buttons) {
    // The captions are checked in this order, so OK wins when present. A box with none of them is
    // answered '&No'.
    for (const char* caption : {"OK", "Отмена", "Нет", "ОК"})
        if (buttons.contains(QString::fromUtf8(caption))) return QString::fromUtf8(caption);
    return QStringLiteral("&No");
}

}  // namespace

// Installs itself and remembers what it replaced, so nested instances stack and unwind.
ScriptedDialogs::ScriptedDialogs() : replaced_(ui::InstallDialogs(this)) { scripted = this; }

ScriptedDialogs::~ScriptedDialogs() {
    ui::InstallDialogs(replaced_);
    // Falls back to the replaced dialogs only if they are scripted too. Over the refused dialogs,
    // scripted becomes null.
    if (scripted == this) scripted = dynamic_cast<ScriptedDialogs*>(replaced_);
}

ScriptedDialogs& ScriptedDialogs::Current() {
    if (!scripted) qFatal("A dialog was asked for with no scripted dialogs in place: the test needs a user::Sandbox");
    return *scripted;
}

void ScriptedDialogs::AnswerFile(const QString& path, const QString& filter) { fileAnswers_.append({path, filter}); }

// The box is built as the program builds it and closed by a click on the
// button with the answer's caption, so that the program gets what the real
// box would give it.
ui::ModalResult ScriptedDialogs::ShowMessage(const ui::MessageRequest& request) {
    const ModalFocus modal;
    const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(request);
    // The last field stays -1 unless an override cursor is active while the box is up, in which
    // case it holds that cursor's shape.
    ShownBox shown{box->windowTitle(), box->text(), box->icon(), {}, -1};
    if (const QCursor* cursor = QGuiApplication::overrideCursor()) shown.cursorShape = cursor->shape();
    for (const QAbstractButton* button : box->buttons()) shown.buttons << button->text();
    // Sorted so tests can compare captions without depending on button order.
    shown.buttons.sort();
    QString answer = DefaultAnswer(shown.buttons);
    // The newest answerer that still has an answer gives one. Empty ones are skipped, and if none
    // has an answer the default stands. Example: outer {"OK"} with an empty inner answerer gives
    // "OK".
    for (qsizetype k = answerers_.size() - 1; k >= 0; --k) {
        if (answerers_[k]->answers_.isEmpty()) continue;
        answer = answerers_[k]->answers_.takeFirst();
        break;
    }
    // Every live answerer records the box, not only the one that answered.
    for (BoxAnswerer* answerer : answerers_) answerer->boxes_ << shown;
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() != answer) continue;
        // Clicking the box's own button closes it as a user would, so ResultOf gives what the real
        // box gives.
        button->click();
        return ui::ResultOf(*box);
    }
    return ui::ModalResult::None;  // no such button: the test sees the box's captions and fails
}

ui::FileChoice ScriptedDialogs::ChooseFile(const ui::FileRequest& request) {
    const ModalFocus modal;
    fileRequests_ << request;
    // With no queued answer, the request counts as unanswered and returns an empty choice.
    if (fileAnswers_.isEmpty()) {
        ++unanswered_;
        return {};
    }
    ui::FileChoice choice = fileAnswers_.takeFirst();
    // An answer without a filter takes the request's first filter, or an empty string if the
    // request lists none.
    if (choice.filter.isEmpty()) choice.filter = request.filters.value(0);
    return choice;
}

std::optional<int> ScriptedDialogs::AskInteger(const ui::IntegerRequest& request) {
    const ModalFocus modal;
    integerRequests_ << request;
    // std::exchange reads and clears the flag, so only the next integer request throws, and it is
    // recorded before throwing.
    if (std::exchange(outOfMemoryAtInteger_, false)) throw std::bad_alloc();
    // Answers are used in order. Once they run out, every further request gets nullopt.
    return integerAnswers_.isEmpty() ? std::nullopt : integerAnswers_.takeFirst();
}

bool ScriptedDialogs::ChoosePrinter(QPrinter&, QWidget*) {
    const ModalFocus modal;
    ++printerRequests_;
    // Counts the request, then reports the printer box as cancelled, every time.
    return false;
}

std::unique_ptr<ui::Progress> ScriptedDialogs::ShowProgress(QWidget*, const QString&, const QString&) {
    // Only the next progress is cancelled. Later ones run to the end.
    const bool cancel = std::exchange(cancelNextProgress_, false);
    if (cancel) ++cancelledProgress_;
    return std::make_unique<ScriptedProgress>(cancel);
}

BoxAnswerer::BoxAnswerer(QStringList answers) : answers_(std::move(answers)) {
    // Current() aborts the run if no scripted dialogs exist.
    ScriptedDialogs::Current().answerers_ << this;
}

BoxAnswerer::~BoxAnswerer() {
    // The scripted dialogs may already be gone, so the answerer unregisters only when some are
    // current.
    if (scripted) scripted->answerers_.removeOne(this);
}

QStringList BoxAnswerer::Texts() const {
    QStringList texts;
    for (const ShownBox& box : boxes_) texts << box.text;
    return texts;
}

FileDialogAnswerer::FileDialogAnswerer(const QString& path, const QString& filter)
    : requestsBefore_(ScriptedDialogs::Current().FileRequests().size()) {
    ScriptedDialogs::Current().AnswerFile(path, filter);
}

bool FileDialogAnswerer::Answered() const { return ScriptedDialogs::Current().FileRequests().size() > requestsBefore_; }

Sandbox::Sandbox() : previousCurrent_(QDir::currentPath()) {
    const QString settings = folder_.filePath(QStringLiteral("settings"));
    // Both formats point into the sandbox folder, so tests never read or write settings outside
    // it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    // The working folder moves into the sandbox until the destructor restores the one saved above.
    QDir::setCurrent(folder_.path());
}

Sandbox::~Sandbox() { QDir::setCurrent(previousCurrent_); }

std::unique_ptr<ui::Application> StartProgram() {
    auto application = std::make_unique<ui::Application>();
    app::CreateWindows(*application);
    Form1->Show();
    // Activation processes pending events first, so the freshly shown main form can take the
    // focus.
    Activate(Form1);
    return application;
}

void StopProgram(std::unique_ptr<ui::Application>& application) {
    application.reset();
    // The global form pointers are cleared once the application is gone, so the next test starts
    // from null.
    Form1 = nullptr;
    Form2 = nullptr;
}

bool Activate(QWidget* window) {
    // Pending events are processed first, so a window that was just shown is ready to be
    // activated.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    return window->isActiveWindow();
}

QWidget* Focus(QWidget* control) {
    if (!Activate(control->window())) return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    // Focus already inside the control, such as in an open cell editor, is left alone. The widget
    // returned may therefore be that editor.
    if (focus != control && !control->isAncestorOf(focus)) control->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget();
}

void Press(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Keys go to the focused widget inside the control, so an open editor receives them rather
    // than the view.
    QTest::sendKeyEvent(QTest::Click, Focus(control), Qt::Key(key), text, modifiers);
}

void Type(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        const char latin = c.toLatin1();
        // Letters map to Key_A onward, case folded, and other characters are taken as digits from
        // Key_0. Example: 'b' gives Key_A + 1, which is Key_B, with text 'b'.
        const int key = std::isalpha(static_cast<unsigned char>(latin)) ? Qt::Key_A + (std::toupper(latin) - 'A')
                                                                        : Qt::Key_0 + (latin - '0');
        Press(control, key, Qt::NoModifier, QString(c));
    }
}

void Paste(QWidget* control, const QString& text) {
    QApplication::clipboard()->setText(text);
    // End then Shift+Home selects the whole text, so the Shift+Insert paste replaces it.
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
    // Depth-first: the first branch that leads to the item wins.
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
        // A click on the top-level entry opens its menu.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        // Each menu opens the next from its entry, the last holds the item.
        for (qsizetype k = 0; k < menus.size(); ++k) {
            QMenu* menu = menus[k];
            // Gives up without a word if a menu never appears.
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
        // Only the first top-level menu leading to the item is used. If none does, nothing is
        // clicked.
        return;
    }
}

void ClickCell(ui::StringGridView* grid, int row, int col) {
    const QModelIndex cell = grid->model()->index(row, col);
    Focus(grid->window());
    // Scrolls first so the cell's rectangle lies inside the viewport when clicked.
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
        // Maps the viewport's top-left into the table's window, so grids with different parents
        // compare in one frame.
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
    // Cells join with ',' and rows with '/'. A 2 x 2 grid holding a, b, c and an empty cell reads
    // 'a,b/c,'.
    return rows.join(u'/');
}

}  // namespace user
