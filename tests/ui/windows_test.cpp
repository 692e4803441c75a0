// Both windows driven as a user drives them: keys typed into the fields and
// cells, clicks on the buttons and cells, answers given to the modal boxes.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "user_actions.h"

namespace {

// Reads the texts' byte strings as UTF-8, so Russian captions compare equal to what the widgets
// hold.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The controls the key tests type into: the two size fields of the problem-size window and the
// three input grids of the solution window.
enum class Target { Rows, Cols, Costs, Supplies, Demands };
// What a key does to a control holding a selected "1": Passes puts the key's text there, Erases
// empties it, Pastes puts the clipboard's "7" there, Rejected keeps "1" and warns, Ignored keeps
// "1" silently, and Tab moves on, warning only in a grid.
enum class Outcome { Passes, Erases, Pastes, Rejected, Ignored, Tab };

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    Outcome outcome;
};

// Every worksheet grid's counts and texts, its view's visibility and the result
// line: what "nothing changed" compares.
QString Snapshot() {
    // Each grid gives its worksheet counts, its visibility, whether cell (0,0) is editable and
    // what it shows; the result line ends the list, and '|' joins all of them.
    QStringList parts;
    for (const ui::StringGridView* grid : {Form2->StringGrid1, Form2->StringGrid2, Form2->StringGrid3,
                                           Form2->StringGrid4, Form2->StringGrid5, Form2->StringGrid6,
                                           Form2->StringGrid7}) {
        // The counts come from the worksheet's grid behind the view, not from the view's model.
        const classic_sheet::StringGrid& cells = grid->Grid();
        parts << QStringLiteral("%1x%2 %3 %4 %5")
                     .arg(cells.RowCount())
                     .arg(cells.ColCount())
                     .arg(grid->isVisible())
                     .arg(bool(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable))
                     .arg(user::Shown(grid));
    }
    parts << Form2->Label2->text();
    return parts.join(u'|');
}

// Sends the close request the title bar's close button or Alt+F4 sends.
void CloseByTitleBar(QWidget* window) {
    // The event goes to the native window handle, the way the window system's close request
    // arrives, so the window's own answer to such a request is what runs.
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
}

}  // namespace

// Lets the data columns and QFETCH hold these enums.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Outcome)

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void startsWithTheInputButtonFocusedAndEnterPressesIt();
    void tabOrderOfTheProblemSizeWindow();
    void handOverChecks_data();
    void handOverChecks();
    void handOverSizesTheWorksheet_data();
    void handOverSizesTheWorksheet();
    void textThatIsNoNumberIsReportedAndChangesNothing_data();
    void textThatIsNoNumberIsReportedAndChangesNothing();
    void solutionWindowOpensWithTheEditorOnTheFirstCostCell();

    void keystrokeFilters_data();
    void keystrokeFilters();
    void typingGoesOnWhereItWasAfterAWarning_data();
    void typingGoesOnWhereItWasAfterAWarning();
    void tabWrapsFromTheLastCellToTheFirst_data();
    void tabWrapsFromTheLastCellToTheFirst();
    void contextMenuPasteIsNotFiltered_data();
    void contextMenuPasteIsNotFiltered();
    void displayGridsTakeNoInput();

    void wholeSolveTypedThroughTheWindow();
    void incompleteInputWarnsAndChangesNothing();
    void pastedBadTextIsReportedWithNothingChanged();

    void exits_data();
    void exits();
    void titleBarCloseOfTheProblemSizeWindowEndsWithoutAsking();
    void confirmedExitEndsTheEventLoop();

    void layoutOfTheProblemSizeWindow();
    void layoutOfTheSolutionWindow();
    void windowIconIs32By32In16Colours();

private:
    // Types the sizes into the problem-size window and presses its input button.
    void HandOver(const QString& rows, const QString& cols);
    void EnterCount(ui::Edit* field, const QString& text);
    QWidget* TargetControl(Target target) const;
    QString TargetText(Target target) const;

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<ui::Application> application_;
};

// The clipboard starts as "7" so Shift+Insert has a known text to paste and keystrokeFilters can
// see that no copy or cut replaced it.
void WindowsTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    application_ = user::StartProgram();
    QVERIFY(Form1->isActiveWindow());
    QApplication::clipboard()->setText("7");
}

// The program goes while the sandbox's scripted dialogs still exist.
void WindowsTest::cleanup() {
    user::StopProgram(application_);
    sandbox_.reset();
}

// Digits are typed key by key; anything else is pasted, since the field's key filter would reject
// it. For example "007" is typed, while "-5" and "12a" are pasted; empty text types nothing and
// leaves the field empty.
void WindowsTest::EnterCount(ui::Edit* field, const QString& text) {
    bool digitsOnly = true;
    for (const QChar c : text) digitsOnly = digitsOnly && c.isDigit();
    if (digitsOnly)
        user::Type(field, text);
    else
        user::Paste(field, text);
}

void WindowsTest::HandOver(const QString& rows, const QString& cols) {
    EnterCount(Form1->Edit1, rows);
    EnterCount(Form1->Edit2, cols);
    user::Click(Form1->Button1);
}

// The null after the switch covers a value outside the enum.
QWidget* WindowsTest::TargetControl(Target target) const {
    switch (target) {
        case Target::Rows: return Form1->Edit1;
        case Target::Cols: return Form1->Edit2;
        case Target::Costs: return Form2->StringGrid1;
        case Target::Supplies: return Form2->StringGrid2;
        case Target::Demands: return Form2->StringGrid3;
    }
    return nullptr;
}

// The text of the field, or of the grid's first cell, where the tests type.
QString WindowsTest::TargetText(Target target) const {
    // The size fields are plain edits; the others are grids, whose Cell takes the column first,
    // then the row.
    if (target == Target::Rows || target == Target::Cols)
        return static_cast<ui::Edit*>(TargetControl(target))->text();
    const auto* grid = static_cast<ui::StringGridView*>(TargetControl(target));
    return QString::fromStdString(grid->Grid().Cell(0, 0));
}

// Focus starts on the input button; Return and Space each press it, and with both fields empty
// each press gives the no-rows warning once, so two boxes, and the window stays.
void WindowsTest::startsWithTheInputButtonFocusedAndEnterPressesIt() {
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    user::BoxAnswerer boxes;
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCOMPARE(boxes.Texts(), QStringList(2, Text(texts::kNoRows)));
    QVERIFY(Form1->isVisible());
}

// From Button1 four Tabs go round the window and back to it: Button2, Edit1, Edit2, Button1.
void WindowsTest::tabOrderOfTheProblemSizeWindow() {
    QList<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    const QList<QWidget*> expected{Form1->Button2, Form1->Edit1, Form1->Edit2, Form1->Button1};
    QCOMPARE(visited, expected);
}

// The rows are checked before the columns, and within the rows the first fault found wins: "0"
// with 1001 columns warns of no rows, 1001 rows with empty columns warns of too many rows. "000"
// counts as zero, and pasted negatives count as none.
void WindowsTest::handOverChecks_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<QString>("warning");
    QTest::newRow("both empty") << "" << "" << Text(texts::kNoRows);
    QTest::newRow("rows 0") << "0" << "5" << Text(texts::kNoRows);
    QTest::newRow("rows 000") << "000" << "5" << Text(texts::kNoRows);
    QTest::newRow("columns empty") << "5" << "" << Text(texts::kNoCols);
    QTest::newRow("columns 0") << "5" << "0" << Text(texts::kNoCols);
    QTest::newRow("rows 1001") << "1001" << "5" << Text(texts::kTooManyRows);
    QTest::newRow("rows 1001 before empty columns") << "1001" << "" << Text(texts::kTooManyRows);
    QTest::newRow("columns 1001") << "5" << "1001" << Text(texts::kTooManyCols);
    QTest::newRow("rows 0 before columns 1001") << "0" << "1001" << Text(texts::kNoRows);
    QTest::newRow("pasted negative rows") << "-5" << "2" << Text(texts::kNoRows);
    QTest::newRow("pasted negative columns") << "5" << "-1" << Text(texts::kNoCols);
}

// A refused hand-over keeps the fields as typed, never shows the solution window and leaves the
// worksheet at its starting 10 x 10.
void WindowsTest::handOverChecks() {
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(QString, warning);
    user::BoxAnswerer boxes;
    HandOver(rows, cols);
    QCOMPARE(boxes.Texts(), QStringList{warning});
    QCOMPARE(boxes.Boxes().front().title, "Warning");
    QCOMPARE(boxes.Boxes().front().buttons, QStringList{"OK"});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->Edit1->text(), rows);
    QCOMPARE(Form1->Edit2->text(), cols);
    QCOMPARE(Form2->Worksheet.StringGrid1.RowCount(), 10);
    QCOMPARE(Form2->Worksheet.StringGrid1.ColCount(), 10);
}

// Counts are read as decimal, so "007" gives 7; 1000 is the largest accepted, while 1001 is
// refused in handOverChecks.
void WindowsTest::handOverSizesTheWorksheet_data() {
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<QString>("colsText");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("3 by 4") << "3" << "4" << 3 << 4;
    QTest::newRow("1 by 1") << "1" << "1" << 1 << 1;
    QTest::newRow("leading zeros") << "007" << "2" << 7 << 2;
    QTest::newRow("largest") << "1000" << "1000" << 1000 << 1000;
}

// Costs take rows x cols, supplies rows x 1 and demands 1 x cols. Grids 4 and 5 take rows x cols
// but stay hidden, 6 is 1 x cols and 7 is rows x 1, both shown. Every cell starts empty.
void WindowsTest::handOverSizesTheWorksheet() {
    QFETCH(QString, rowsText);
    QFETCH(QString, colsText);
    QFETCH(int, rows);
    QFETCH(int, cols);
    user::BoxAnswerer boxes;
    HandOver(rowsText, colsText);
    QVERIFY(boxes.Boxes().isEmpty());
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form2->isVisible());
    struct Expected {
        ui::StringGridView* grid;
        int rows, cols;
        bool visible;
    };
    for (const Expected& expected : {Expected{Form2->StringGrid1, rows, cols, true},
                                     Expected{Form2->StringGrid2, rows, 1, true},
                                     Expected{Form2->StringGrid3, 1, cols, true},
                                     Expected{Form2->StringGrid4, rows, cols, false},
                                     Expected{Form2->StringGrid5, rows, cols, false},
                                     Expected{Form2->StringGrid6, 1, cols, true},
                                     Expected{Form2->StringGrid7, rows, 1, true}}) {
        QCOMPARE(expected.grid->model()->rowCount(), expected.rows);
        QCOMPARE(expected.grid->model()->columnCount(), expected.cols);
        QCOMPARE(expected.grid->isVisible(), expected.visible);
        const classic_sheet::StringGrid& cells = expected.grid->Grid();
        for (int row = 0; row < cells.RowCount(); ++row)
            for (int col = 0; col < cells.ColCount(); ++col) QVERIFY(cells.Cell(col, row).empty());
    }
}

// "2147483648" is one past the largest 32-bit signed value and is all digits, so it is typed;
// "12a" is pasted because the field's filter would stop the 'a'.
void WindowsTest::textThatIsNoNumberIsReportedAndChangesNothing_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<QString>("message");
    QTest::newRow("typed rows above the 32-bit range")
        << "2147483648" << "5" << "'2147483648' is not a valid integer value.";
    QTest::newRow("pasted columns") << "5" << "12a" << "'12a' is not a valid integer value.";
}

// A failed conversion comes as a critical box titled with the application's name, unlike the
// "Warning" boxes, and nothing is handed over.
void WindowsTest::textThatIsNoNumberIsReportedAndChangesNothing() {
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(QString, message);
    user::BoxAnswerer boxes;
    HandOver(rows, cols);
    QCOMPARE(boxes.Boxes().size(), 1);
    const user::ShownBox& box = boxes.Boxes().front();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->Worksheet.StringGrid1.RowCount(), 10);
}

// After the hand-over the focus is a line editor inside the cost table, open on cell (0,0).
void WindowsTest::solutionWindowOpensWithTheEditorOnTheFirstCostCell() {
    HandOver("2", "3");
    QVERIFY(user::Activate(Form2));
    QCOMPARE(Form2->StringGrid1->currentIndex(), Form2->StringGrid1->model()->index(0, 0));
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QVERIFY(Form2->StringGrid1->isAncestorOf(QApplication::focusWidget()));
}

// Every key case runs against each of the five targets: 25 keys by 5 targets make 125 rows, named
// "target, key".
void WindowsTest::keystrokeFilters_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const QList<KeyCase> cases{
        {"digit 5", Qt::Key_5, none, "5", Outcome::Passes},
        {"digit 0", Qt::Key_0, none, "0", Outcome::Passes},
        {"keypad 9", Qt::Key_9, Qt::KeypadModifier, "9", Outcome::Passes},
        {"backspace", Qt::Key_Backspace, none, "\b", Outcome::Erases},
        {"minus", Qt::Key_Minus, none, "-", Outcome::Rejected},
        {"plus", Qt::Key_Plus, Qt::ShiftModifier, "+", Outcome::Rejected},
        {"comma", Qt::Key_Comma, none, ",", Outcome::Rejected},
        {"full stop", Qt::Key_Period, none, ".", Outcome::Rejected},
        {"blank", Qt::Key_Space, none, " ", Outcome::Rejected},
        {"Latin letter", Qt::Key_A, none, "a", Outcome::Rejected},
        {"Cyrillic letter", 0x0416, none, Text("ж"), Outcome::Rejected},
        {"Enter", Qt::Key_Return, none, "\r", Outcome::Rejected},
        {"Escape", Qt::Key_Escape, none, "\x1b", Outcome::Rejected},
        {"Ctrl+C", Qt::Key_C, ctrl, "c", Outcome::Rejected},
        {"Ctrl+V", Qt::Key_V, ctrl, "v", Outcome::Rejected},
        {"Ctrl+V as X11 sends it", Qt::Key_V, ctrl, "\x16", Outcome::Rejected},
        {"Ctrl+X", Qt::Key_X, ctrl, "x", Outcome::Rejected},
        {"Tab", Qt::Key_Tab, none, "\t", Outcome::Tab},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", Outcome::Pastes},
        {"Delete", Qt::Key_Delete, none, "\x7f", Outcome::Erases},
        {"Left", Qt::Key_Left, none, "", Outcome::Ignored},
        {"Home", Qt::Key_Home, none, "", Outcome::Ignored},
        {"Down", Qt::Key_Down, none, "", Outcome::Ignored},
        {"F5", Qt::Key_F5, none, "", Outcome::Ignored},
        {"Alt+F as X11 sends it", Qt::Key_F, Qt::AltModifier, "f", Outcome::Ignored},
    };
    const QList<std::pair<Target, const char*>> targets{{Target::Rows, "rows field"},
                                                        {Target::Cols, "columns field"},
                                                        {Target::Costs, "cost table"},
                                                        {Target::Supplies, "supply column"},
                                                        {Target::Demands, "demand row"}};
    for (const auto& [target, targetName] : targets)
        for (const KeyCase& c : cases)
            QTest::addRow("%s, %s", targetName, c.name) << target << c.key << c.modifiers << c.text << c.outcome;
}

// Each key goes into a control holding "1", selected, with "7" on the
// clipboard: a digit replaces it, a rejected character leaves it, one warning.
void WindowsTest::keystrokeFilters() {
    QFETCH(Target, target);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    // The grids exist only after a hand-over. At 3 x 3 every grid has a next cell for Tab: the
    // supply column is 3 x 1 and the demand row is 1 x 3.
    const bool inGrid = target != Target::Rows && target != Target::Cols;
    if (inGrid) {
        HandOver("3", "3");
        user::ClickCell(static_cast<ui::StringGridView*>(TargetControl(target)), 0, 0);
    }
    QWidget* control = TargetControl(target);
    // Shift+Home selects the typed "1", so a passing key replaces it instead of adding to it, and
    // Backspace or Delete empties the control.
    user::Type(control, "1");
    user::Press(control, Qt::Key_Home, Qt::ShiftModifier);
    // The cost table has its own warning; supplies and demands share one, and both size fields
    // another.
    const char* warning = target == Target::Costs   ? texts::kTableNeedsNumber
                          : inGrid                   ? texts::kCostNeedsNumber
                                                     : texts::kFieldNeedsNumber;

    user::BoxAnswerer boxes;
    user::Press(control, key, modifiers, text);

    // Tab warns only in a grid; in a size field it just moves the focus.
    const bool warns = outcome == Outcome::Rejected || (outcome == Outcome::Tab && inGrid);
    QCOMPARE(boxes.Texts(), warns ? QStringList{Text(warning)} : QStringList{});
    if (warns) {
        QCOMPARE(boxes.Boxes().front().title, "Warning");
        QCOMPARE(boxes.Boxes().front().icon, QMessageBox::Warning);
        QCOMPARE(boxes.Boxes().front().buttons, QStringList{"OK"});
    }
    // For example "digit 5" expects "5", "Delete" expects "", "Shift+Insert" expects "7", and
    // "Left" or "minus" expects "1".
    const QString expected = outcome == Outcome::Passes ? text
                             : outcome == Outcome::Erases ? QString()
                             : outcome == Outcome::Pastes ? QStringLiteral("7")
                                                          : QStringLiteral("1");
    QCOMPARE(TargetText(target), expected);
    QCOMPARE(QApplication::clipboard()->text(), "7");  // nothing copied or cut
    if (outcome == Outcome::Tab && inGrid) {
        // Tab moved to the next cell of the same grid before its warning.
        const auto* grid = static_cast<ui::StringGridView*>(control);
        // The supply column, 3 x 1, moves down to (1, 0); the cost table and the demand row move
        // right to (0, 1).
        const QModelIndex next = grid->model()->columnCount() > 1 ? grid->model()->index(0, 1)
                                                                  : grid->model()->index(1, 0);
        QCOMPARE(grid->currentIndex(), next);
    }
    // In the fields Tab follows the window's tab order: Edit1 to Edit2, Edit2 to Button1.
    if (outcome == Outcome::Tab && !inGrid)
        QCOMPARE(QApplication::focusWidget(),
                 target == Target::Rows ? static_cast<QWidget*>(Form1->Edit2) : Form1->Button1);
}

void WindowsTest::typingGoesOnWhereItWasAfterAWarning_data() {
    QTest::addColumn<Target>("target");
    QTest::newRow("rows field") << Target::Rows;
    QTest::newRow("cost table") << Target::Costs;
    QTest::newRow("supply column") << Target::Supplies;
    QTest::newRow("demand row") << Target::Demands;
}

// The warning box leaves the field or the cell editor as the user left it.
void WindowsTest::typingGoesOnWhereItWasAfterAWarning() {
    // Typing "12a3" warns once at the 'a', and the editor keeps its text and cursor, so the "3"
    // lands after "12" and the result is "123".
    QFETCH(Target, target);
    // The rows field is on the first window, so only the grid rows need a hand-over.
    if (target != Target::Rows) HandOver("2", "2");
    QWidget* control = TargetControl(target);
    user::Focus(control);
    user::BoxAnswerer boxes;
    user::Type(control, "12a3");
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(TargetText(target), "123");
}

void WindowsTest::tabWrapsFromTheLastCellToTheFirst_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("cost table, Tab") << Target::Costs << false;
    QTest::newRow("cost table, Shift+Tab") << Target::Costs << true;
    QTest::newRow("supply column, Tab") << Target::Supplies << false;
    QTest::newRow("demand row, Shift+Tab") << Target::Demands << true;
}

// At 2 x 3, Tab from the last cell comes back to the first and Shift+Tab from the first goes to
// the last, with the one warning a grid's Tab gives; the "4" typed next must land in the cell
// moved to.
void WindowsTest::tabWrapsFromTheLastCellToTheFirst() {
    QFETCH(Target, target);
    QFETCH(bool, backwards);
    HandOver("2", "3");
    auto* grid = static_cast<ui::StringGridView*>(TargetControl(target));
    const QModelIndex first = grid->model()->index(0, 0);
    const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, grid->model()->columnCount() - 1);
    user::ClickCell(grid, (backwards ? first : last).row(), (backwards ? first : last).column());
    user::BoxAnswerer boxes;
    user::Press(grid, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier,
                "\t");
    QCOMPARE(grid->currentIndex(), backwards ? last : first);
    QCOMPARE(boxes.Boxes().size(), 1);
    user::Type(grid, "4");  // the editor stands open on the cell Tab moved to
    const QModelIndex now = grid->currentIndex();
    // Cell takes the column first.
    QCOMPARE(QString::fromStdString(grid->Grid().Cell(now.column(), now.row())), "4");
}

void WindowsTest::contextMenuPasteIsNotFiltered_data() {
    QTest::addColumn<Target>("target");
    QTest::newRow("rows field") << Target::Rows;
    QTest::newRow("cost table") << Target::Costs;
}

// The field's own context menu pastes without passing any key filter.
void WindowsTest::contextMenuPasteIsNotFiltered() {
    // The pasted "x9" would be refused if typed; here it must land whole with no box.
    QFETCH(Target, target);
    if (target == Target::Costs) HandOver("2", "2");
    QApplication::clipboard()->setText("x9");
    auto* field = qobject_cast<QLineEdit*>(user::Focus(TargetControl(target)));
    QVERIFY(field);
    user::BoxAnswerer boxes;
    const QPoint centre = field->rect().center();
    // A keyboard context-menu request at the field's centre.
    QContextMenuEvent menuRequest(QContextMenuEvent::Keyboard, centre, field->mapToGlobal(centre));
    QApplication::sendEvent(field, &menuRequest);
    // The field's menu pops up without a loop of its own.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    bool pasted = false;
    // The menu speaks Qt's own Russian.
    for (QAction* action : menu->actions()) {
        // Compared by its start, since the caption may carry more after it.
        if (action->text().startsWith(Text("В&ставить"))) {
            action->trigger();
            pasted = true;
        }
    }
    // Closed so the menu does not stay the active popup for later steps.
    menu->close();
    QVERIFY(pasted);
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(TargetText(target), "x9");
}

// The two display grids (6 and 7) take no typing: a digit, a letter and Return give no box and no
// change.
void WindowsTest::displayGridsTakeNoInput() {
    HandOver("2", "2");
    const QString before = Snapshot();
    user::BoxAnswerer boxes;
    for (ui::StringGridView* grid : {Form2->StringGrid6, Form2->StringGrid7}) {
        user::ClickCell(grid, 0, 0);
        user::Type(grid, "5a");
        user::Press(grid, Qt::Key_Return, Qt::NoModifier, "\r");
    }
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(Snapshot(), before);
}

// Supplies 30 + 35 equal demands 15 + 30 + 20, 65 each. The plan "0,30,/15,,20" costs 30 x 2 + 15
// x 9 + 20 x 6 = 315, and the plan's four filled cells, including the 0 at (0,0), meet 0 + 9, 0 +
// 2, 0 + 9 and 0 + 6 from grids 7 and 6.
void WindowsTest::wholeSolveTypedThroughTheWindow() {
    HandOver("2", "3");
    const QStringList costs{"9", "2", "8", "9", "8", "6"};
    // Costs go row by row: i = 4 gives row 1, column 1, the "8".
    for (int i = 0; i < costs.size(); ++i) user::TypeIntoCell(Form2->StringGrid1, i / 3, i % 3, costs[i]);
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, "30");
    user::TypeIntoCell(Form2->StringGrid2, 1, 0, "35");
    for (int j = 0; j < 3; ++j) user::TypeIntoCell(Form2->StringGrid3, 0, j, QStringList{"15", "30", "20"}[j]);

    user::BoxAnswerer boxes;
    user::Click(Form2->Button1);
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(user::Shown(Form2->StringGrid4), "0,30,/15,,20");
    QCOMPARE(user::Shown(Form2->StringGrid7), "0/0");
    QCOMPARE(user::Shown(Form2->StringGrid6), "9,2,6");
    QCOMPARE(Form2->Label2->text(), Text("Суммарная стоимость перевозок = 315$"));
    QVERIFY(!Form2->StringGrid1->isVisible());
    QVERIFY(Form2->StringGrid4->isVisible());
    QVERIFY(!Form2->StringGrid5->isVisible());
    // The result line grows to the right from where it stands, moving left
    // (never over the buttons) as far as it must to end within the window.
    QCOMPARE(Form2->Label2->y(), 464);
    QVERIFY(Form2->Label2->x() <= 432);
    QVERIFY(Form2->Label2->x() > Form2->Button3->geometry().right());
    // 804 is the solution window's client width.
    QVERIFY(Form2->Label2->geometry().right() < 804);
    QCOMPARE(Form2->Label2->size(), Form2->Label2->sizeHint());
    QVERIFY(Form2->Label2->width() > 125);

    // The plan takes no input and has no filter.
    user::ClickCell(Form2->StringGrid4, 0, 0);
    user::Type(Form2->StringGrid4, "5a");
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(user::Shown(Form2->StringGrid4), "0,30,/15,,20");

    // Locked: a digit changes nothing, any other character still warns.
    for (ui::StringGridView* grid : {Form2->StringGrid2, Form2->StringGrid3}) {
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));
        user::ClickCell(grid, 0, 0);
        user::Type(grid, "5");
        user::Type(grid, "a");
    }
    user::ClickCell(Form2->StringGrid2, 0, 0);
    user::Press(Form2->StringGrid2, Qt::Key_Tab, Qt::NoModifier, "\t");  // moves to the next cell, then warns
    QCOMPARE(Form2->StringGrid2->currentIndex(), Form2->StringGrid2->model()->index(1, 0));
    // The two locked grids' letters and the Tab make three.
    QCOMPARE(boxes.Texts(), QStringList(3, Text(texts::kCostNeedsNumber)));
    QCOMPARE(user::Shown(Form2->StringGrid2), "30/35");
    QCOMPARE(user::Shown(Form2->StringGrid3), "15,30,20");
}

// Only one of four costs given: one box for each incomplete part, in the order costs, supplies,
// demands, and nothing changes.
void WindowsTest::incompleteInputWarnsAndChangesNothing() {
    HandOver("2", "2");
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "4");
    const QString before = Snapshot();
    user::BoxAnswerer boxes;
    user::Click(Form2->Button1);
    const QStringList expected{Text(texts::kCostsIncomplete), Text(texts::kSuppliesIncomplete),
                               Text(texts::kDemandsIncomplete)};
    QCOMPARE(boxes.Texts(), expected);
    QCOMPARE(Snapshot(), before);
}

// The paste puts "5x" past the filter, so the fault shows only when solving; End then Backspace
// drops the 'x', leaving 5, and the 1 x 1 problem costs 7 x 5 = 35.
void WindowsTest::pastedBadTextIsReportedWithNothingChanged() {
    HandOver("1", "1");
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "7");
    user::ClickCell(Form2->StringGrid2, 0, 0);
    user::Paste(Form2->StringGrid2, "5x");
    user::TypeIntoCell(Form2->StringGrid3, 0, 0, "5");
    const QString before = Snapshot();
    {
        user::BoxAnswerer boxes;
        user::Click(Form2->Button1);
        QCOMPARE(boxes.Boxes().size(), 1);
        const user::ShownBox& box = boxes.Boxes().front();
        QCOMPARE(box.text, "'5x' is not a valid integer value.");
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QCOMPARE(Snapshot(), before);
    }
    // The user mends the cell and presses again.
    user::ClickCell(Form2->StringGrid2, 0, 0);
    user::Press(Form2->StringGrid2, Qt::Key_End);
    user::Press(Form2->StringGrid2, Qt::Key_Backspace, Qt::NoModifier, "\b");
    user::Click(Form2->Button1);
    QCOMPARE(Form2->Label2->text(), Text("Суммарная стоимость перевозок = 35$"));
}

// The problem-size window's title bar has no row: it closes without asking, as tested on its own.
void WindowsTest::exits_data() {
    QTest::addColumn<bool>("solutionWindow");
    QTest::addColumn<bool>("byTitleBar");
    QTest::addColumn<QString>("answer");
    QTest::newRow("problem-size window, exit button, No") << false << false << "&No";
    QTest::newRow("problem-size window, exit button, Yes") << false << false << "&Yes";
    QTest::newRow("solution window, exit button, No") << true << false << "&No";
    QTest::newRow("solution window, exit button, Yes") << true << false << "&Yes";
    QTest::newRow("solution window, title bar, No") << true << true << "&No";
    QTest::newRow("solution window, title bar, Yes") << true << true << "&Yes";
}

// A cell or field is filled first so that "No" can be seen to keep the input.
void WindowsTest::exits() {
    QFETCH(bool, solutionWindow);
    QFETCH(bool, byTitleBar);
    QFETCH(QString, answer);
    if (solutionWindow) {
        HandOver("2", "2");
        user::TypeIntoCell(Form2->StringGrid1, 1, 1, "4");
    } else {
        user::Type(Form1->Edit1, "3");
    }
    ui::Form* window = solutionWindow ? static_cast<ui::Form*>(Form2) : Form1;
    // Snapshot covers only the solution window, so the rows field's text is added.
    const QString before = Snapshot() + Form1->Edit1->text();

    user::BoxAnswerer boxes({answer});
    if (byTitleBar)
        CloseByTitleBar(window);
    else
        user::Click(solutionWindow ? static_cast<QWidget*>(Form2->Button3) : Form1->Button2);

    QCOMPARE(boxes.Texts(), QStringList{Text(texts::kConfirmExit)});
    QCOMPARE(boxes.Boxes().front().title, "Warning");
    // The captions are recorded sorted.
    QCOMPARE(boxes.Boxes().front().buttons, QStringList({"&No", "&Yes"}));
    const bool yes = answer == "&Yes";
    // "Yes" ends the program and hides the window; "No" keeps everything as it was.
    QCOMPARE(application_->Terminated(), yes);
    QCOMPARE(window->isVisible(), !yes);
    if (!yes) QCOMPARE(Snapshot() + Form1->Edit1->text(), before);
}

void WindowsTest::titleBarCloseOfTheProblemSizeWindowEndsWithoutAsking() {
    user::BoxAnswerer boxes;
    CloseByTitleBar(Form1);
    QVERIFY(boxes.Boxes().isEmpty());
    QVERIFY(application_->Terminated());
    QVERIFY(!Form1->isVisible());
}

// The click runs from inside the program's own event loop, so Run returns only if the confirmed
// exit ends the loop; Terminated shows the exit came from it and not from the timer.
void WindowsTest::confirmedExitEndsTheEventLoop() {
    user::BoxAnswerer boxes({"&Yes"});
    QTimer::singleShot(0, [] { Form1->Button2->click(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });  // keeps a failure from hanging
    application_->Run();
    QVERIFY(application_->Terminated());
    QCOMPARE(boxes.Texts(), QStringList{Text(texts::kConfirmExit)});
}

// A fixed size, the same at minimum and maximum, centred on the primary screen's available area,
// every direct child inside the client area.
void WindowsTest::layoutOfTheProblemSizeWindow() {
    QCOMPARE(Form1->windowTitle(), Text(texts::kForm1Caption));
    // The client area keeps its size beneath the menu bar.
    const QWidget* client = Form1->ClientArea();
    QCOMPARE(client->size(), QSize(402, 189));
    QCOMPARE(client->y(), Form1->MenuBar()->height());
    QCOMPARE(Form1->size(), QSize(402, 189 + Form1->MenuBar()->height()));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());  // no resizing by the frame
    QCOMPARE(Form1->frameGeometry().center(), QGuiApplication::primaryScreen()->availableVirtualGeometry().center());
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client->rect().contains(control->geometry()), qPrintable(control->objectName()));
    QCOMPARE(QFontInfo(Form1->Label3->font()).family(), "Liberation Sans");
    QVERIFY(QFontInfo(Form1->Label3->font()).bold());
    QCOMPARE(QFontInfo(Form1->Edit1->font()).pixelSize(), 11);
    // Labels size themselves to their captions: near the design's widths.
    QVERIFY(qAbs(Form1->Label1->width() - 175) <= 8);
    QVERIFY(qAbs(Form1->Label2->width() - 200) <= 8);
}

void WindowsTest::layoutOfTheSolutionWindow() {
    HandOver("10", "10");
    // Layout and scroll bars are read only once the window has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->windowTitle(), Text(texts::kForm2Caption));
    // The client area keeps its size beneath the menu bar.
    auto* area = Form2->findChild<QScrollArea*>();
    QCOMPARE(Form2->ClientArea(), area);
    QCOMPARE(area->size(), QSize(804, 538));
    QCOMPARE(area->y(), Form2->MenuBar()->height());
    QCOMPARE(Form2->size(), QSize(804, 538 + Form2->MenuBar()->height()));
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());

    // The window scrolls right until the supply column shows whole; nothing
    // reaches below the scroll bar.
    QVERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // Before scrolling, the supply column ends at 853, past the 804-pixel area, which is why the
    // horizontal bar must show.
    const auto rightEdgeOfSupplies = [&] { return Form2->StringGrid2->mapTo(Form2, QPoint(69, 0)).x(); };
    QCOMPARE(rightEdgeOfSupplies(), 853);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QVERIFY(rightEdgeOfSupplies() <= area->viewport()->width());
    // The bottom of Button1 stays within the viewport's height.
    QVERIFY(Form2->Button1->mapTo(area, QPoint(0, 33)).y() <= area->viewport()->height());

    // Cells of 64 x 24 pixels and a 1-pixel line, no headings: the cost
    // table's box shows ten by ten cells, the supply and demand boxes one across.
    const auto showsWhole = [](const ui::StringGridView* grid, int rows, int cols) {
        const QRect lastCell = grid->visualRect(grid->model()->index(rows - 1, cols - 1));
        return grid->viewport()->rect().contains(lastCell) && !grid->horizontalScrollBar()->isVisible() &&
               !grid->verticalScrollBar()->isVisible();
    };
    QVERIFY(showsWhole(Form2->StringGrid1, 10, 10));
    // The cell's 64 pixels plus its 1-pixel line.
    QCOMPARE(Form2->StringGrid1->columnWidth(0), 64 + 1);
    QCOMPARE(Form2->StringGrid1->rowHeight(0), 24 + 1);
    QVERIFY(!Form2->StringGrid1->horizontalHeader()->isVisible());
    QVERIFY(!Form2->StringGrid1->verticalHeader()->isVisible());
    // The supply column's viewport fits one column across but not two.
    QVERIFY(Form2->StringGrid2->viewport()->width() < 2 * Form2->StringGrid2->columnWidth(0));
    QVERIFY(Form2->StringGrid2->viewport()->width() >= Form2->StringGrid2->columnWidth(0));
    QVERIFY(Form2->StringGrid3->viewport()->height() >= Form2->StringGrid3->rowHeight(0));

    // Rows and columns line up with the cost table's.
    QVERIFY(user::LinedUpWith(Form2->StringGrid1, {Form2->StringGrid2, Form2->StringGrid7},
                              {Form2->StringGrid3, Form2->StringGrid6}));
    QVERIFY(!Form2->StringGrid5->isVisible());
    QCOMPARE(QFontInfo(Form2->Label1->font()).family(), "Liberation Sans");
    QVERIFY(qAbs(Form2->Label1->width() - 367) <= 8);
}

// The 32 x 32 icon may hold at most 16 distinct pixel values, and the solution window must show
// the same image.
void WindowsTest::windowIconIs32By32In16Colours() {
    const QImage icon = Form1->windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 16);
    QCOMPARE(Form2->windowIcon().pixmap(32, 32).toImage(), icon);
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
