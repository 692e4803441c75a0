// The workbook driven as a user drives it: keys into the table, the
// clipboard, the menus, the files and the questions, answered by script.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "method_menu.h"
#include "account/Unit3.h"
#include "problem/problem_file.h"
#include "solver/solve.h"
#include "texts/document.h"
#include "texts/files.h"
#include "texts/methods.h"
#include "texts/report_detail.h"
#include "texts/version.h"
#include "texts/window_menus.h"
#include "texts/workbook.h"
#include "ui/application.h"
#include "user_actions.h"
#include "workbook/problem_table_model.h"
#include "workbook/problem_table_view.h"
#include "app/window_switch.h"
#include "workbook/workbook_window.h"
#include "classic_sheet/problem_sheet.h"

namespace {

using document::EnteredTable;
using document::Part;
using document::Place;
using workbook::ProblemTableModel;
using workbook::WorkbookWindow;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The classic exercise: an optimum of 435.
problem::Problem Textbook() {
    return {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}, {}};
}

// Supplies above demands by 10: balancing adds a consumer.
problem::Problem OpenProblem() { return {2, 3, {9, 2, 8, 9, 8, 6}, {30, 45}, {15, 30, 20}, {}}; }

// The textbook table as a spreadsheet copies it, tabs and a last line end.
QString TextbookAsCopied(bool corner, bool titles) {
    QString text = titles ? QStringLiteral("\tB1\tB2\tB3\tB4\tЗапасы\n") : QString();
    const problem::Problem problem = Textbook();
    for (int row = 0; row < 3; ++row) {
        if (titles) text += QStringLiteral("A%1\t").arg(row + 1);
        for (int col = 0; col < 4; ++col) text += QString::number(problem.Cost(row, col)) + QLatin1Char('\t');
        text += QString::number(problem.supply[static_cast<std::size_t>(row)]) + QLatin1Char('\n');
    }
    if (titles) text += QStringLiteral("Потребности\t");
    text += QStringLiteral("5\t15\t15\t15");
    return text + (corner ? QStringLiteral("\t\n") : QStringLiteral("\n"));
}

class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void headersNameSuppliersConsumersAndTheirAmounts();
    void typingWithTabAndEnterFillsEveryPartOfTheTable();
    void aBadKeyIsAHintAndNoKeyIsLost();
    void f2EditsInPlaceAndDeleteClears();
    void everyChangeIsUndoneAndRedone();
    void pastedWholeTableReplacesTheTable_data();
    void pastedWholeTableReplacesTheTable();
    void pastedBlockLargerThanTheTableGrowsItAfterOneQuestion();
    void copiedCellsPasteBack();
    void linesInsertedAndRemovedFromTheMenuAndTheSizeBoxes();
    void solvedTableShowsTariffsAmountsAndPotentials();
    void addedConsumerIsMarked();
    void editAfterSolveShowsTheConditionsAndTheNextSolveUsesThem();
    void methodChangeAfterSolveSolvesAgain();
    void defaultEnteringRuleIsTheTextbooks();
    void incompleteTableIsNotSolvedAndTheCellIsShown();
    void savedReopenedAndRecent();
    void unsavedWorkIsAskedForBeforeItGoes();
    void droppedFileOpensAfterTheQuestion();
    void savedSolutionIsRefusedAsAProblem();
    void boxesAreRussian();
    void zoomIsRemembered();
    void accountOpensForTheProblemShown();
    void problemCarriedBetweenTheWindows();
    void documentCarriedBothWaysWithItsFileAndState();
    void typedTariffsTakeDecimals_data();
    void typedTariffsTakeDecimals();
    void routeConditionsAreEditedAndUndone();
    void maximiseSwitchesTheGoal();
    void conditionsComeBackFromTheSavedFile();
    void forbiddenRouteIsNeverShippedAndCapsAreMarked();
    void infeasibleProblemIsRefusedWithItsReason();
    void otherOptimumIsShownOnRequest();
    void otherOptimumOfALargeTableIsLookedForOnlyWhenAsked();
    void undoKeepsWhatEachEditChangedWithinItsBounds();
    void removedLinesComeBackWithTheirConditions();
    void failedActionLeavesTheTableAndSaysSoInRussian();

private:
    void Type(const QString& text) { user::Type(Table(), text); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { user::Press(Table(), key, modifiers); }
    workbook::ProblemTableView* Table() const { return window_->Table(); }
    ProblemTableModel* Model() const { return window_->Model(); }
    const EnteredTable& Entered() const { return window_->Document().Table(); }
    void Load(const problem::Problem& problem);
    void Select(int row, int col);
    QString Shown(int row, int col) const { return Model()->index(row, col).data().toString(); }
    // The route's conditions as the table shows them.
    QString Limits(int row, int col) const { return Model()->index(row, col).data(workbook::LimitsRole).toString(); }
    bool Forbidden(int row, int col) const { return Model()->index(row, col).data(workbook::ForbiddenRole).toBool(); }
    // The cells of the plan shown, row after row.
    QList<qlonglong> ShownPlan() const;

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<WorkbookWindow> window_;
};

void WorkbookTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    window_ = std::make_unique<WorkbookWindow>();
    window_->show();
    QVERIFY(user::Activate(window_.get()));
}

void WorkbookTest::cleanup() {
    if (window_) window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_.reset();
    sandbox_.reset();
}

void WorkbookTest::Load(const problem::Problem& problem) {
    QVERIFY(window_->TakeTable(EnteredTable::Of(problem)));
    Select(0, 0);
}

QList<qlonglong> WorkbookTest::ShownPlan() const {
    QList<qlonglong> plan;
    for (int row = 0; row < Model()->CostRows(); ++row)
        for (int col = 0; col < Model()->CostCols(); ++col)
            plan << Model()->index(row, col).data(workbook::AmountRole).toLongLong();
    return plan;
}

void WorkbookTest::Select(int row, int col) {
    user::Focus(Table());
    Table()->MoveTo(Model()->index(row, col));
}

void WorkbookTest::headersNameSuppliersConsumersAndTheirAmounts() {
    const ProblemTableModel* model = Model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 5);
    QStringList rows;
    QStringList cols;
    for (int row = 0; row < model->rowCount(); ++row) rows << model->headerData(row, Qt::Vertical).toString();
    for (int col = 0; col < model->columnCount(); ++col) cols << model->headerData(col, Qt::Horizontal).toString();
    QCOMPARE(rows, (QStringList{"A1", "A2", "A3", "Потребности"}));
    QCOMPARE(cols, (QStringList{"B1", "B2", "B3", "B4", "Запасы"}));
    QVERIFY(!(model->flags(model->index(3, 4)) & Qt::ItemIsEditable));  // the corner
    QVERIFY(window_->windowTitle().contains(Text(texts::kUntitled)));
}

// Row after row with Tab, which runs on from the supply to the next row,
// then the demands; Enter moves down and Shift+Tab back.
void WorkbookTest::typingWithTabAndEnterFillsEveryPartOfTheTable() {
    Select(0, 0);
    const problem::Problem problem = Textbook();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            Type(QString::number(problem.Cost(row, col)));
            Press(Qt::Key_Tab);
        }
        Type(QString::number(problem.supply[static_cast<std::size_t>(row)]));
        Press(Qt::Key_Tab);
    }
    for (int col = 0; col < 4; ++col) {
        Type(QString::number(problem.demand[static_cast<std::size_t>(col)]));
        Press(Qt::Key_Tab);
    }
    QCOMPARE(Entered(), EnteredTable::Of(problem));

    // Enter moves down, straight into the demands; Shift+Tab moves left.
    Select(1, 4);
    Type("26");
    Press(Qt::Key_Return);
    // The supplies now exceed the demands: the added consumer's column
    // stands before them until the amounts agree again.
    QCOMPARE(Table()->currentIndex(), Model()->IndexOf({Part::Supplies, 2, 0}));
    QCOMPARE(Model()->headerData(4, Qt::Horizontal).toString(), "B5 (фикт.)");
    Type("9");
    Press(Qt::Key_Return);
    QVERIFY(Model()->flags(Table()->currentIndex()) & Qt::ItemIsEnabled);  // never the empty corner
    QCOMPARE(Entered().At({Part::Supplies, 1, 0}), 26);
    QCOMPARE(Entered().At({Part::Supplies, 2, 0}), 9);
    Select(3, 2);
    Press(Qt::Key_Backtab);
    QCOMPARE(Table()->currentIndex(), Model()->index(3, 1));
    Type("7");
    Press(Qt::Key_Up);  // the arrows take the typed number too
    QCOMPARE(Entered().At({Part::Demands, 0, 1}), 7);
    QCOMPARE(Table()->currentIndex(), Model()->index(2, 1));
}

void WorkbookTest::aBadKeyIsAHintAndNoKeyIsLost() {
    user::BoxAnswerer boxes;
    Select(0, 0);
    Type("q");
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kNeedsTariff));
    Type("1");
    Type("y");  // inside the editor
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kNeedsTariff));
    Type("2");
    Press(Qt::Key_Tab);
    Type("3");
    Press(Qt::Key_Tab);
    QCOMPARE(Entered().At({Part::Costs, 0, 0}), 12);
    QCOMPARE(Entered().At({Part::Costs, 0, 1}), 3);
    // A negative supply is refused where it is typed.
    Select(0, 4);
    user::Press(Table(), Qt::Key_Minus, Qt::NoModifier, "-");
    Type("5");
    Press(Qt::Key_Return);
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kAmountNotNegative));
    QVERIFY(!Entered().At({Part::Supplies, 0, 0}));
    // Negative costs are costs.
    Select(1, 1);
    user::Press(Table(), Qt::Key_Minus, Qt::NoModifier, "-");
    Type("4");
    Press(Qt::Key_Return);
    QCOMPARE(Entered().At({Part::Costs, 1, 1}), -4);
    QVERIFY(boxes.Boxes().isEmpty());
}

void WorkbookTest::f2EditsInPlaceAndDeleteClears() {
    Load(Textbook());
    Select(0, 2);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), "20");
    Press(Qt::Key_End);
    Type("5");
    Press(Qt::Key_Return);
    QCOMPARE(Entered().At({Part::Costs, 0, 2}), 205);
    // Escape leaves the cell as it was.
    Select(0, 0);
    Type("99");
    Press(Qt::Key_Escape);
    QCOMPARE(Entered().At({Part::Costs, 0, 0}), 10);
    // Delete clears the selected block.
    Select(1, 1);
    Table()->selectionModel()->select(QItemSelection(Model()->index(1, 1), Model()->index(2, 4)),
                                      QItemSelectionModel::ClearAndSelect);
    Press(Qt::Key_Delete);
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col < 4; ++col) QVERIFY(!Entered().At({Part::Costs, row, col}));
        QVERIFY(!Entered().At({Part::Supplies, row, 0}));
    }
    QCOMPARE(Entered().At({Part::Costs, 1, 0}), 12);
}

void WorkbookTest::everyChangeIsUndoneAndRedone() {
    Load(Textbook());
    const EnteredTable start = Entered();
    Select(0, 0);
    Type("11");
    Press(Qt::Key_Tab);
    Press(Qt::Key_Delete);
    window_->InsertRow();
    window_->RemoveCols();
    const EnteredTable end = Entered();
    QCOMPARE(end.Rows(), 4);
    QCOMPARE(end.Cols(), 3);
    for (int step = 0; step < 4; ++step) Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entered(), start);
    QVERIFY(!window_->UndoAction->isEnabled());
    for (int step = 0; step < 4; ++step) Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Entered(), end);
    QVERIFY(!window_->RedoAction->isEnabled());
}

void WorkbookTest::pastedWholeTableReplacesTheTable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("startRow");
    QTest::newRow("empty corner cell") << TextbookAsCopied(true, false) << 0;
    QTest::newRow("no corner cell") << TextbookAsCopied(false, false) << 1;
    QTest::newRow("titles and names") << TextbookAsCopied(true, true) << 2;
    QTest::newRow("semicolons as saved") << QStringLiteral(
                                                "\xEF\xBB\xBF;B1;B2;B3;B4;Запасы\r\nA1;10;2;20;11;15\r\nA2;12;7;9;20;25\r\n"
                                                "A3;4;14;16;18;10\r\nПотребности;5;15;15;15\r\n")
                                         << 0;
    QTest::newRow("command-line format") << QStringLiteral("3 4\n10 2 20 11\n12 7 9 20\n4 14 16 18\n15 25 10\n5 15 15 15\n")
                                         << 1;
}

// From any cell, at once, and one step back brings the table before.
void WorkbookTest::pastedWholeTableReplacesTheTable() {
    QFETCH(QString, text);
    QFETCH(int, startRow);
    Select(startRow, 1);
    Type("8");
    Press(Qt::Key_Return);
    const EnteredTable before = Entered();
    user::BoxAnswerer boxes;
    QApplication::clipboard()->setText(text);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(boxes.Texts(), QStringList());
    QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entered(), before);
}

void WorkbookTest::pastedBlockLargerThanTheTableGrowsItAfterOneQuestion() {
    Load(Textbook());
    const EnteredTable before = Entered();
    QApplication::clipboard()->setText("1\t2\t3\t4\t5\t6\n7\t8\t9\t10\t11\t12\n13\t14\t15\t16\t17\t18\n");
    Select(2, 0);
    {
        user::BoxAnswerer no({Text(texts::kNoButton)});
        Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(no.Boxes().size(), 1);
        QCOMPARE(no.Boxes().front().buttons, (QStringList{Text(texts::kYesButton), Text(texts::kNoButton)}));
        QCOMPARE(Entered(), before);
    }
    user::BoxAnswerer yes({Text(texts::kYesButton)});
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(yes.Boxes().size(), 1);
    QCOMPARE(Entered().Rows(), 5);
    QCOMPARE(Entered().Cols(), 6);
    QCOMPARE(Entered().At({Part::Costs, 2, 0}), 1);
    QCOMPARE(Entered().At({Part::Costs, 4, 5}), 18);
    QCOMPARE(Entered().At({Part::Demands, 0, 0}), 5);  // the demands stay below the block
    QCOMPARE(Entered().At({Part::Costs, 0, 1}), 2);    // the rest kept
    QCOMPARE(Entered().At({Part::Supplies, 1, 0}), 25);
    QVERIFY(!Entered().At({Part::Supplies, 3, 0}));      // a new row's supply is to be typed
    // A block that fits lies over the supplies as a spreadsheet lays it.
    QApplication::clipboard()->setText("31\t32\n");
    Select(0, 5);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Entered().At({Part::Costs, 0, 5}), 31);
    QCOMPARE(Entered().At({Part::Supplies, 0, 0}), 32);
    // One step undoes the growth and the block together.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entered(), before);
}

void WorkbookTest::copiedCellsPasteBack() {
    Load(Textbook());
    Table()->selectAll();
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), TextbookAsCopied(true, false));
    user::BoxAnswerer discard({Text(texts::kNoButton)});
    window_->NewProblem();
    Select(0, 0);
    QVERIFY(Entered().IsBlank());
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Entered(), EnteredTable::Of(Textbook()));

    // Decimal tariffs and forbidden routes copy as shown and paste back as
    // they were, in one step; an amount with a fraction refuses the block.
    Select(0, 1);
    Type("2,75");
    Press(Qt::Key_Return);
    Select(1, 0);
    Press(Qt::Key_M, Qt::ControlModifier);
    const EnteredTable marked = Entered();
    Select(0, 0);
    Table()->selectionModel()->select(QItemSelection(Model()->index(0, 0), Model()->index(1, 1)),
                                      QItemSelectionModel::ClearAndSelect);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "10\t2,75\nM\t7\n");
    Select(1, 2);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Shown(1, 2), "10");
    QCOMPARE(Shown(1, 3), "2,75");
    QVERIFY(Forbidden(2, 2));
    QCOMPARE(Shown(2, 3), "7");
    window_->UndoAction->trigger();
    QCOMPARE(Entered(), marked);
    user::BoxAnswerer refused;
    QApplication::clipboard()->setText("1\t2,5\n");
    Select(0, 3);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(refused.Texts(), QStringList{Text("Не удалось вставить: Запасы и потребности — целые числа, без дробной части.")});
    QCOMPARE(Entered(), marked);

    // Any selection as a spreadsheet copies it: a Cyrillic М forbids its
    // route, a blank cell empties its cell, a shorter line leaves the cells
    // past its end.
    QApplication::clipboard()->setText(QString::fromUtf8("\xD0\x9C\t\n5\n"));
    Select(0, 0);
    Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Forbidden(0, 0));
    QVERIFY(!Entered().At({Part::Costs, 0, 1}));
    QVERIFY(!Forbidden(1, 0));
    QCOMPARE(Shown(1, 0), "5");  // on the table's scale of two decimals
    QCOMPARE(Entered().At({Part::Costs, 1, 1}), marked.At({Part::Costs, 1, 1}));
}

void WorkbookTest::linesInsertedAndRemovedFromTheMenuAndTheSizeBoxes() {
    Load(Textbook());
    Select(1, 2);
    window_->InsertRowAction->trigger();
    window_->InsertColAction->trigger();
    QCOMPARE(Entered().Rows(), 4);
    QCOMPARE(Entered().Cols(), 5);
    QVERIFY(!Entered().At({Part::Costs, 1, 0}));
    QVERIFY(!Entered().At({Part::Supplies, 1, 0}));
    QCOMPARE(Entered().At({Part::Costs, 2, 0}), 12);
    QCOMPARE(Entered().At({Part::Costs, 2, 3}), 9);
    QCOMPARE(Entered().At({Part::Demands, 0, 3}), 15);
    QVERIFY(Table()->actions().contains(window_->RemoveRowAction));  // the context menu
    Select(1, 2);
    window_->RemoveRowAction->trigger();
    window_->RemoveColAction->trigger();
    QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
    QCOMPARE(Model()->headerData(3, Qt::Vertical).toString(), Text(texts::kDemandsHeader));

    window_->RowsBox->setValue(5);
    window_->ColsBox->setValue(2);
    QCOMPARE(Entered().Rows(), 5);
    QCOMPARE(Entered().Cols(), 2);
    QCOMPARE(Model()->rowCount(), 6);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
    QCOMPARE(window_->ColsBox->value(), 4);
}

void WorkbookTest::solvedTableShowsTariffsAmountsAndPotentials() {
    Load(Textbook());
    Press(Qt::Key_F9);
    QVERIFY(Model()->ShowsSolution());
    QCOMPARE(window_->ResultLine()->text(), "Суммарная стоимость перевозок = 435 ден. ед.");
    QVERIFY(!window_->ResultLine()->text().contains('$'));
    QCOMPARE(Model()->rowCount(), 5);
    QCOMPARE(Model()->columnCount(), 6);
    QCOMPARE(Model()->headerData(5, Qt::Horizontal).toString(), "u");
    QCOMPARE(Model()->headerData(4, Qt::Vertical).toString(), "v");
    const solver::Solution& solution = window_->Document().Solution();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const QModelIndex cell = Model()->index(row, col);
            QCOMPARE(cell.data(workbook::TariffRole).toLongLong(), Textbook().Cost(row, col));
            if (solution.Occupied(row, col)) {
                QCOMPARE(cell.data(workbook::AmountRole).toLongLong(), solution.Amount(row, col));
                QCOMPARE(Shown(row, col), QString::number(solution.Amount(row, col)));
            } else {
                QVERIFY(!cell.data(workbook::AmountRole).isValid());
                QCOMPARE(Shown(row, col), QString());
                QCOMPARE(cell.data(workbook::EstimateRole).toLongLong(),
                         solution.u[row] + solution.v[col] - Textbook().Cost(row, col));
            }
        }
    QCOMPARE(Shown(1, 5), QString::number(solution.u[1]));
    QCOMPARE(Shown(4, 2), QString::number(solution.v[2]));
    window_->EstimatesAction->trigger();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if (!solution.Occupied(row, col))
                QCOMPARE(Shown(row, col), Model()->index(row, col).data(workbook::EstimateRole).toString());
    QVERIFY(window_->StateLabel()->text().startsWith("Решено"));
    // The table paints as it stands.
    QVERIFY(!Table()->grab().isNull());
}

void WorkbookTest::addedConsumerIsMarked() {
    Load(OpenProblem());
    window_->SolveAction->trigger();
    QCOMPARE(Model()->columnCount(), 4 + 2);
    QCOMPARE(Model()->headerData(3, Qt::Horizontal).toString(), "B4 (фикт.)");
    QVERIFY(Model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString().contains("на 10"));
    QCOMPARE(Model()->headerData(4, Qt::Horizontal).toString(), Text(texts::kSuppliesHeader));
    for (int row = 0; row < 2; ++row) {
        const QModelIndex added = Model()->index(row, 3);
        QVERIFY(added.data(workbook::AddedRole).toBool());
        QVERIFY(Model()->flags(added) & Qt::ItemIsEditable);  // its storage tariff
        QCOMPARE(added.data(workbook::TariffRole).toInt(), 0);
        QVERIFY(!Model()->index(row, 2).data(workbook::AddedRole).toBool());
    }
    QCOMPARE(Shown(2, 3), "10");  // its demand
    // A storage tariff typed there is a condition: the table of the
    // conditions comes back with the added column in it.
    Select(0, 3);
    Type("1,5");
    Press(Qt::Key_Return);
    QVERIFY(!Model()->ShowsSolution());
    QCOMPARE(Entered().Decimals(), 1);
    QCOMPARE(Entered().At({Part::Storage, 0, 0}), 15);
    QCOMPARE(Shown(0, 3), "1,5");
    QCOMPARE(Shown(2, 3), "10");
    QVERIFY(!(Model()->flags(Model()->index(2, 3)) & Qt::ItemIsEditable));  // the surplus is no one's to type
    window_->UndoAction->trigger();
    QCOMPARE(Entered(), EnteredTable::Of(OpenProblem()));
}

void WorkbookTest::editAfterSolveShowsTheConditionsAndTheNextSolveUsesThem() {
    Load(Textbook());
    Press(Qt::Key_F9);
    Select(2, 0);
    Type("40");
    Press(Qt::Key_Return);
    QVERIFY(!Model()->ShowsSolution());
    QCOMPARE(Model()->columnCount(), 5);
    QCOMPARE(Shown(2, 0), "40");
    QCOMPARE(Table()->currentIndex(), Model()->index(3, 0));  // moved down from the cell edited
    QCOMPARE(window_->ResultLine()->text(), Text(texts::kChangedSinceSolve));
    QCOMPARE(window_->StateLabel()->text(), Text(texts::kStateEdited));
    QVERIFY(!window_->StepsAction->isEnabled());
    Press(Qt::Key_F9);
    problem::Problem changed = Textbook();
    changed.cost.Set(8, 40);
    QCOMPARE(window_->Document().Solution(), solver::Solve(changed, window_->Document().Methods()).solution);
    QVERIFY(Model()->ShowsSolution());
}

// The plan on screen is always the checked method's.
void WorkbookTest::methodChangeAfterSolveSolvesAgain() {
    Load(Textbook());
    Press(Qt::Key_F9);
    QCOMPARE(window_->Document().Record().firstPlanMethod, solver::FirstPlanMethod::MinimumElement);
    user::ChooseMenuItem(window_->menuBar(), window_->Methods->NorthWestItem);
    QVERIFY(Model()->ShowsSolution());
    QCOMPARE(window_->Document().SolvedWith().firstPlan, solver::FirstPlanMethod::NorthWestCorner);
    QCOMPARE(window_->Document().Record().firstPlanMethod, solver::FirstPlanMethod::NorthWestCorner);
    QVERIFY(window_->StateLabel()->text().contains(Text(texts::kNorthWestName)));
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kMethodChangedHint));
    // Before a solve a change only chooses.
    user::BoxAnswerer discard({Text(texts::kNoButton)});
    window_->NewProblem();
    user::ChooseMenuItem(window_->menuBar(), window_->Methods->VogelItem);
    QVERIFY(!window_->Document().HasSolution());
    QCOMPARE(window_->Document().Methods().firstPlan, solver::FirstPlanMethod::Vogel);
}

void WorkbookTest::defaultEnteringRuleIsTheTextbooks() {
    QVERIFY(window_->Methods->LargestEstimateItem->isChecked());
    QCOMPARE(window_->Document().Methods().entering, solver::EnteringRule::AutomaticLargest);
    Load(Textbook());
    window_->Solve();
    QCOMPARE(window_->Document().Record().rule, solver::EnteringRule::LargestEstimate);
    QVERIFY(window_->StateLabel()->text().contains(Text(texts::kRuleLargest)));
    // The solution window keeps its own default.
    QMenuBar bar;
    const MethodMenu old(&bar);
    QCOMPARE(old.Options().entering, solver::EnteringRule::Automatic);
}

void WorkbookTest::incompleteTableIsNotSolvedAndTheCellIsShown() {
    Load(Textbook());
    Select(1, 2);
    Press(Qt::Key_Delete);
    Select(0, 0);
    user::BoxAnswerer boxes;
    Press(Qt::Key_F9);
    QCOMPARE(boxes.Texts(), QStringList{"Задача не решена: не заполнен тариф A2 → B3."});
    QCOMPARE(Table()->currentIndex(), Model()->index(1, 2));
    QVERIFY(!Model()->ShowsSolution());
}

void WorkbookTest::savedReopenedAndRecent() {
    Load(Textbook());
    QVERIFY(window_->isWindowModified());
    user::FileDialogAnswerer answer(sandbox_->Path("урок"), Text(texts::kCsvFiles));
    Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.Answered());
    const QString saved = sandbox_->Path("урок.csv");
    QVERIFY(QFile::exists(saved));
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(window_->windowTitle(), "урок.csv[*] — Транспортная задача");
    Select(0, 0);
    Type("3");
    Press(Qt::Key_Return);
    QVERIFY(window_->isWindowModified());
    Press(Qt::Key_S, Qt::ControlModifier);  // to its file, no dialog
    QCOMPARE(sandbox_->Dialogs().FileRequests().size(), 1);
    QVERIFY(!window_->isWindowModified());

    window_->NewProblem();
    QVERIFY(Entered().IsBlank());
    QCOMPARE(window_->RecentFiles(), QStringList{saved});
    const QList<QAction*> recent = window_->RecentMenu->actions();
    QCOMPARE(recent.size(), 1);
    recent.front()->trigger();
    QCOMPARE(Entered().At({Part::Costs, 0, 0}), 3);
    QCOMPARE(window_->Document().Path(), QFile::encodeName(saved).toStdString());

    // Eight at most, the newest first, each once.
    for (int k = 0; k < 10; ++k) {
        const QString path = sandbox_->Path(QStringLiteral("p%1.txt").arg(k));
        std::ofstream(QFile::encodeName(path).toStdString()) << "1 1\n5\n5\n5\n";
        QVERIFY(window_->OpenFile(path));
    }
    QVERIFY(window_->OpenFile(sandbox_->Path("p5.txt")));
    const QStringList files = window_->RecentFiles();
    QCOMPARE(files.size(), 8);
    QCOMPARE(files.front(), sandbox_->Path("p5.txt"));
    QCOMPARE(files.count(sandbox_->Path("p5.txt")), 1);
    QCOMPARE(window_->RecentMenu->actions().size(), 8);
}

// A file dropped on the window opens as from «Открыть»: after the question
// when typed work would go, "Нет" dropping it.
void WorkbookTest::droppedFileOpensAfterTheQuestion() {
    Load(Textbook());
    const QString path = sandbox_->Path("dropped.txt");
    std::ofstream(QFile::encodeName(path).toStdString()) << "1 2\n3 4\n7\n2 5\n";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint centre = window_->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(enter.isAccepted());
    user::BoxAnswerer no({Text(texts::kNoButton)});
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    QCOMPARE(no.Boxes().size(), 1);
    QCOMPARE(Entered(), EnteredTable::Of(problem::Problem{1, 2, {3, 4}, {7}, {2, 5}, {}}));
    QVERIFY(!window_->isWindowModified());
}

void WorkbookTest::unsavedWorkIsAskedForBeforeItGoes() {
    Load(Textbook());
    {
        user::BoxAnswerer cancel({Text(texts::kCancelButton)});
        window_->close();
        QVERIFY(window_->isVisible());
        QCOMPARE(cancel.Boxes().size(), 1);
        QCOMPARE(cancel.Boxes().front().text, "Сохранить изменения в задаче «Новая задача»?");
        QCOMPARE(cancel.Boxes().front().buttons,
                 (QStringList{Text(texts::kYesButton), Text(texts::kNoButton), Text(texts::kCancelButton)}));
    }
    {
        // «Да» saves first; a cancelled file dialog keeps the window.
        user::BoxAnswerer yes({Text(texts::kYesButton)});
        window_->close();
        QVERIFY(window_->isVisible());
        QCOMPARE(sandbox_->Dialogs().UnansweredFileRequests(), 1);
    }
    {
        const QString path = sandbox_->Path("opened.txt");
        std::ofstream(QFile::encodeName(path).toStdString()) << "1 1\n5\n5\n5\n";
        user::BoxAnswerer cancel({Text(texts::kCancelButton)});
        QVERIFY(!window_->OpenFile(path));
        QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
        // A file that cannot be read asks nothing and changes nothing.
        QVERIFY(!window_->OpenFile(sandbox_->Path("missing.txt")));
        QCOMPARE(cancel.Boxes().size(), 2);
        QVERIFY(cancel.Boxes().back().text.contains("missing.txt"));
    }
    {
        user::BoxAnswerer yes({Text(texts::kYesButton)});
        user::FileDialogAnswerer answer(sandbox_->Path("kept.txt"));
        window_->close();
        QVERIFY(!window_->isVisible());
        QVERIFY(QFile::exists(sandbox_->Path("kept.txt")));
    }
}

void WorkbookTest::savedSolutionIsRefusedAsAProblem() {
    Load(Textbook());
    window_->Solve();
    {
        user::FileDialogAnswerer answer(sandbox_->Path("решение"));
        window_->SaveSolutionAction->trigger();
    }
    const QString path = sandbox_->Path("решение.csv");
    QVERIFY(QFile::exists(path));
    user::BoxAnswerer boxes;
    QVERIFY(!window_->OpenFile(path));
    QCOMPARE(boxes.Boxes().size(), 1);
    QVERIFY2(boxes.Texts().front().contains("сохранённое решение"), qPrintable(boxes.Texts().front()));
    QVERIFY(Model()->ShowsSolution());
}

void WorkbookTest::boxesAreRussian() {
    user::BoxAnswerer boxes;
    window_->AboutAction->trigger();
    QCOMPARE(boxes.Boxes().size(), 1);
    const user::ShownBox& about = boxes.Boxes().front();
    QCOMPARE(about.title, Text(texts::kAboutTitle));
    QVERIFY2(about.text.contains(QStringLiteral("версия ") + texts::kVersion), qPrintable(about.text));
    QCOMPARE(about.buttons, QStringList{Text(texts::kOkButton)});
    // The old windows' box is as it was.
    const std::unique_ptr<QMessageBox> old = ui::MakeMessageBox({ui::MessageRequest::Kind::Warning, "?", ui::DialogButtons::YesNo});
    QCOMPARE(old->windowTitle(), "Warning");
    QStringList captions;
    for (const QAbstractButton* button : old->buttons()) captions << button->text();
    captions.sort();
    QCOMPARE(captions, (QStringList{"&No", "&Yes"}));
    // F1 opens the guide beside the window, modal to nothing.
    Press(Qt::Key_F1);
    QVERIFY(window_->GuideWindow() && window_->GuideWindow()->isVisible());
    QVERIFY(!window_->GuideWindow()->isModal());
}

void WorkbookTest::zoomIsRemembered() {
    const double start = Table()->font().pointSizeF();
    const int rowHeight = Table()->verticalHeader()->defaultSectionSize();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window_->ZoomStep(), 2);
    QVERIFY(Table()->font().pointSizeF() > start);
    QVERIFY(Table()->verticalHeader()->defaultSectionSize() > rowHeight);
    WorkbookWindow next;
    QCOMPARE(next.ZoomStep(), 2);
    Press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window_->ZoomStep(), 0);
    QCOMPARE(Table()->font().pointSizeF(), start);
}

void WorkbookTest::accountOpensForTheProblemShown() {
    Load(Textbook());
    QVERIFY(!window_->StepsAction->isEnabled());
    Press(Qt::Key_F9);
    window_->StepsAction->trigger();
    QVERIFY(window_->StepsWindow());
    QVERIFY(window_->StepsWindow()->isVisible());
    QVERIFY(window_->StepsWindow()->StepCount() > 2);
    // Leaving the plan closes its account.
    Select(0, 0);
    Type("1");
    Press(Qt::Key_Return);
    QVERIFY(!window_->StepsWindow()->isVisible());
}

// Both ways, with the problem as entered.
void WorkbookTest::problemCarriedBetweenTheWindows() {
    window_.reset();
    {
        ui::Application application;
        app::CreateWindows(application);
        QVERIFY(!app::StartsInWorkbook());
        Form2->ShowProblem(Textbook());
        Form2->Worksheet.StringGrid1.SetCell(1, 0, "");
        // A cell the solution window's solve action reads as 10 goes over as 10.
        Form2->Worksheet.StringGrid1.SetCell(0, 0, "$A");
        user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
        WorkbookWindow* window = app::TheWorkbook();
        QVERIFY(window->isVisible());
        QVERIFY(!Form2->isVisible());
        QVERIFY(app::StartsInWorkbook());
        EnteredTable expected = EnteredTable::Of(Textbook());
        expected.Set({Part::Costs, 0, 1}, std::nullopt);
        QCOMPARE(window->Document().Table(), expected);
        {
            user::BoxAnswerer boxes;
            window->ToOldWindowsAction->trigger();  // an empty cell: it stays
            QCOMPARE(boxes.Boxes().size(), 1);
            QVERIFY(window->isVisible());
        }
        user::Focus(window->Table());
        window->Table()->MoveTo(window->Model()->index(0, 1));
        user::Type(window->Table(), "3,5");
        user::Press(window->Table(), Qt::Key_Return);
        {
            user::BoxAnswerer boxes;
            window->ToOldWindowsAction->trigger();  // a decimal tariff: the solution window has none
            QCOMPARE(boxes.Texts(), QStringList{Text(texts::kCannotCarryConditions)});
            QVERIFY(window->isVisible());
        }
        window->Table()->MoveTo(window->Model()->index(0, 1));
        user::Type(window->Table(), "3");
        user::Press(window->Table(), Qt::Key_Return);
        user::BoxAnswerer replace({Text(texts::kYesButton)});
        window->ToOldWindowsAction->trigger();
        QVERIFY(Form2->isVisible());
        QVERIFY(!window->isVisible());
        QCOMPARE(classic_sheet::EnteredProblem(Form2->Worksheet).cost[1], 3);
        QVERIFY(!app::StartsInWorkbook());
        delete window;
    }
}

// The document goes from one window to the other and back: the costs show
// in the solution window, the file and its unsaved state stay, and a
// solution of the table as it stands is shown there too.
void WorkbookTest::documentCarriedBothWaysWithItsFileAndState() {
    window_.reset();
    const QString path = sandbox_->Path(QStringLiteral("задача.txt"));
    {
        std::ofstream out(QFile::encodeName(path).toStdString());
        problem::WriteProblem(Textbook(), out);
    }
    ui::Application application;
    app::CreateWindows(application);
    user::BoxAnswerer boxes;
    WorkbookWindow* window = app::TheWorkbook();
    window->show();
    QVERIFY(window->OpenFile(path));
    user::Focus(window->Table());
    window->Table()->MoveTo(window->Model()->index(0, 1));
    user::Type(window->Table(), "3");
    user::Press(window->Table(), Qt::Key_Return);
    QVERIFY(window->isWindowModified());

    window->ToOldWindowsAction->trigger();
    QVERIFY(Form2->isVisible());
    const auto shownCost = [](int row, int col) { return Form2->StringGrid1->model()->index(row, col).data().toString(); };
    QCOMPARE(Form2->StringGrid1->model()->rowCount(), 3);
    QCOMPARE(shownCost(0, 0), "10");
    QCOMPARE(shownCost(0, 1), "3");
    QCOMPARE(shownCost(2, 3), "18");
    document::ProblemDocument there = Form2->CarriedDocument();
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(there.Path())), path);
    QVERIFY(there.HasUnsavedChanges());

    user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowTitle().contains(QStringLiteral("задача.txt")));
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->Document().Table().At({Part::Costs, 0, 1}), 3);

    // Saved and solved: both windows know it.
    QVERIFY(window->Save());
    QVERIFY(window->Solve());
    QVERIFY(window->Document().SolutionIsCurrent());
    window->ToOldWindowsAction->trigger();
    QVERIFY(Form2->isVisible());
    QVERIFY(Form2->Solved());
    QVERIFY(Form2->StepsButton->isEnabled());
    there = Form2->CarriedDocument();
    QVERIFY(!there.HasUnsavedChanges());
    QVERIFY(there.SolutionIsCurrent());
    QCOMPARE(there.Solution().total, window->Document().Solution().total);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
    QVERIFY(!window->isWindowModified());
    QVERIFY(window->Model()->ShowsSolution());
    QVERIFY(window->windowTitle().contains(QStringLiteral("задача.txt")));
    QVERIFY2(boxes.Texts().isEmpty(), qPrintable(boxes.Texts().join('\n')));  // the same problem asks nothing

    // A file opened in the solution window and a cost typed there go over
    // with the file's name, not saved, the cost read by the one cell grammar.
    const QString opened = sandbox_->Path(QStringLiteral("другая.txt"));
    {
        std::ofstream out(QFile::encodeName(opened).toStdString());
        problem::WriteProblem(Textbook(), out);
    }
    window->ToOldWindowsAction->trigger();
    QVERIFY(Form2->OpenFile(opened));
    Form2->Worksheet.StringGrid1.SetCell(0, 0, "$10");
    user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowTitle().contains(QStringLiteral("другая.txt")));
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->Document().Table().At({Part::Costs, 0, 0}), 16);
    delete window;
}

// What a typed text makes of a tariff or an amount: the tariff's decimals
// become the table's (every tariff rescaled with them, one step to undo),
// and a refused text says why.
void WorkbookTest::typedTariffsTakeDecimals_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // none when refused
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("hint");
    QTest::newRow("decimal comma") << 0 << 0 << "4,5" << "4,5" << 1 << QString();
    QTest::newRow("decimal point") << 0 << 0 << "4.25" << "4,25" << 2 << QString();
    QTest::newRow("negative") << 1 << 1 << "-0,5" << "-0,5" << 1 << QString();
    // As a file reads it: zeros at the end of the fraction add no decimals.
    QTest::newRow("a zero at the end") << 0 << 0 << "4,50" << "4,5" << 1 << QString();
    QTest::newRow("seven decimals") << 0 << 0 << "1,1234567" << QString() << 0 << Text(texts::kTariffTooFine);
    QTest::newRow("seven decimals after a point") << 0 << 0 << "4.1234567" << QString() << 0 << Text(texts::kTariffTooFine);
    QTest::newRow("a second separator") << 0 << 0 << "7,2,5" << QString() << 0 << Text(texts::kOneSeparator);
    QTest::newRow("a point and a comma") << 1 << 1 << "7.2,5" << QString() << 0 << Text(texts::kOneSeparator);
    QTest::newRow("negative supply") << 1 << 4 << "-5" << QString() << 0 << Text(texts::kAmountNotNegative);
    QTest::newRow("a separator alone") << 0 << 0 << "," << QString() << 0 << Text(texts::kNeedsTariff);
    QTest::newRow("decimal supply") << 0 << 4 << "4,5" << QString() << 0 << Text(texts::kAmountsWhole);
    QTest::newRow("decimal demand") << 3 << 0 << "2.5" << QString() << 0 << Text(texts::kAmountsWhole);
}

void WorkbookTest::typedTariffsTakeDecimals() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, decimals);
    QFETCH(QString, hint);
    Load(Textbook());
    const QString before = Shown(row, col);
    Select(row, col);
    if (typed.startsWith('-')) {
        user::Press(Table(), Qt::Key_Minus, Qt::NoModifier, "-");
        Type(typed.mid(1));
    } else {
        Type(typed);
    }
    Press(Qt::Key_Return);
    if (shown.isEmpty()) {
        QCOMPARE(window_->statusBar()->currentMessage(), hint);
        QCOMPARE(Shown(row, col), before);
        QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
        // The text stays as typed, to be put right (a key that begins no
        // number opens no editor at all).
        const QLineEdit* editor = Table()->Delegate()->OpenEditor();
        if (typed.size() > 1) {
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(editor->text(), typed);
        }
        // The hint is read whole beside the labels of the status bar.
        const int room = window_->statusBar()->width() - window_->StateLabel()->width() - 120;
        QVERIFY2(window_->statusBar()->fontMetrics().horizontalAdvance(hint) < room, qPrintable(hint));
        return;
    }
    QCOMPARE(Shown(row, col), shown);
    QCOMPARE(Entered().Decimals(), decimals);
    QCOMPARE(Shown(0, 2), "20");  // the other tariffs read as before
    QCOMPARE(Shown(0, 4), "15");  // amounts are never scaled
    window_->UndoAction->trigger();
    QCOMPARE(Entered(), EnteredTable::Of(Textbook()));
    window_->RedoAction->trigger();
    QCOMPARE(Shown(row, col), shown);
}

// Ctrl+M forbids and allows a route, «Не менее…» and «Не более…» ask for
// the amount; contradictions are refused with the reason, each change is
// one step back.
void WorkbookTest::routeConditionsAreEditedAndUndone() {
    user::BoxAnswerer boxes;
    Load(Textbook());
    for (QAction* action : {window_->ForbidAction, window_->MinimumAction, window_->CapacityAction,
                            window_->ClearLimitsAction})
        QVERIFY(Table()->actions().contains(action));  // the context menu
    QCOMPARE(window_->ForbidAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));

    Select(0, 1);
    Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(Forbidden(0, 1));
    QCOMPARE(Shown(0, 1), "M");
    QVERIFY(Model()->index(0, 1).data(Qt::ToolTipRole).toString().contains(Text(texts::kForbiddenTip)));
    Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!Forbidden(0, 1));
    QCOMPARE(Shown(0, 1), "2");  // the tariff was kept
    Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(window_->isWindowModified());

    Select(1, 2);
    sandbox_->Dialogs().AnswerInteger(5);
    window_->MinimumAction->trigger();
    QCOMPARE(Limits(1, 2), "≥5");
    sandbox_->Dialogs().AnswerInteger(3);
    window_->CapacityAction->trigger();
    QCOMPARE(boxes.Texts().value(0), Text(texts::kRouteCapBelowLeast).arg(3).arg(5));
    QCOMPARE(Limits(1, 2), "≥5");
    sandbox_->Dialogs().AnswerInteger(9);
    window_->CapacityAction->trigger();
    QCOMPARE(Limits(1, 2), "≥5 ≤9");
    window_->CapacityAction->trigger();  // cancelled: nothing changes
    QCOMPARE(Limits(1, 2), "≥5 ≤9");
    const QList<ui::IntegerRequest> asked = sandbox_->Dialogs().IntegerRequests();
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked.back().value, 9);  // the limit as it is
    QVERIFY(asked.front().label.contains("A2") && asked.front().label.contains("B3"));

    // No minimum on a forbidden route, by the menu or by the key.
    Select(0, 1);
    window_->MinimumAction->trigger();
    QCOMPARE(boxes.Texts().value(1), Text(texts::kNoMinimumOnForbiddenRoute));
    QCOMPARE(sandbox_->Dialogs().IntegerRequests().size(), 4);
    Select(1, 2);
    Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!Forbidden(1, 2));
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kNoMinimumOnForbiddenRoute));
    // Only routes have conditions.
    Select(0, 4);
    window_->CapacityAction->trigger();
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kNotARoute));

    // A tariff typed into a forbidden route allows it: one step back forbids
    // it again with its old tariff.
    Select(0, 1);
    Type("7");
    Press(Qt::Key_Return);
    QVERIFY(!Forbidden(0, 1));
    QCOMPARE(Shown(0, 1), "7");
    window_->UndoAction->trigger();
    QVERIFY(Forbidden(0, 1));
    QCOMPARE(Entered().At({Part::Costs, 0, 1}), 2);

    Select(1, 2);
    window_->ClearLimitsAction->trigger();
    QCOMPARE(Limits(1, 2), QString());
    const EnteredTable edited = Entered();
    // forbid, allow, forbid, minimum, capacity, clear: six steps back.
    for (int step = 0; step < 6; ++step) window_->UndoAction->trigger();
    QCOMPARE(Entered().ToProblem(), Textbook());
    for (int step = 0; step < 6; ++step) window_->RedoAction->trigger();
    QCOMPARE(Entered(), edited);
}

// The maximum of profit: the same numbers solved for the greatest total,
// which is the least total of the profits taken with a minus.
void WorkbookTest::maximiseSwitchesTheGoal() {
    Load(Textbook());
    window_->MaximiseAction->trigger();
    QVERIFY(window_->MaximiseAction->isChecked());
    QVERIFY(Entered().Conditions().maximise);
    QCOMPARE(window_->ResultLine()->text(), Text(texts::kEnterProfitProblem));
    window_->UndoAction->trigger();
    QVERIFY(!window_->MaximiseAction->isChecked());
    QVERIFY(!Entered().Conditions().maximise);
    window_->RedoAction->trigger();
    QVERIFY(window_->MaximiseAction->isChecked());

    problem::Problem losses = Textbook();
    for (auto& cost : losses.cost.MutableWide()) cost = -cost;
    const solver::SolveOutcome least = solver::Solve(losses);
    QCOMPARE(least.status, solver::SolveStatus::Solved);
    QVERIFY(window_->Solve());
    QCOMPARE(window_->ResultLine()->text(),
             Text(texts::kProfitLine).arg(QString::fromStdString(problem::IntToStr(-least.solution.total))));
    // A greatest profit: no free cell's estimate is below zero.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const QVariant estimate = Model()->index(row, col).data(workbook::EstimateRole);
            if (estimate.isValid()) QVERIFY2(estimate.toLongLong() >= 0, qPrintable(estimate.toString()));
        }
}

// Every condition, decimals among them, set in the window comes back from
// the file in both forms.
void WorkbookTest::conditionsComeBackFromTheSavedFile() {
    Load(OpenProblem());
    Select(0, 0);
    Type("4,5");
    Press(Qt::Key_Return);
    Select(0, 2);
    Press(Qt::Key_M, Qt::ControlModifier);
    Select(0, 1);
    sandbox_->Dialogs().AnswerInteger(5);
    window_->MinimumAction->trigger();
    Select(1, 0);
    sandbox_->Dialogs().AnswerInteger(10);
    window_->CapacityAction->trigger();
    window_->MaximiseAction->trigger();
    Select(1, 3);  // the added consumer: storage at A2
    Type("1.5");
    Press(Qt::Key_Return);
    const std::optional<problem::Problem> typed = Entered().ToProblem();
    QVERIFY(typed);
    QCOMPARE(typed->conditions.decimals, 1);
    QCOMPARE(typed->conditions.storage, (std::vector<std::int32_t>{0, 15}));
    QCOMPARE(typed->conditions.minimum[1], 5);
    QCOMPARE(typed->conditions.capacity[3], 10);
    QVERIFY(typed->conditions.Forbidden(2));
    for (const QString& name : {QStringLiteral("условия.txt"), QStringLiteral("условия.csv")}) {
        user::FileDialogAnswerer answer(sandbox_->Path(name));
        QVERIFY(window_->SaveAs());
        QVERIFY(answer.Answered());
        QVERIFY(!window_->isWindowModified());
        window_->NewProblem();
        QVERIFY(window_->OpenFile(sandbox_->Path(name)));
        QCOMPARE(Entered().ToProblem(), typed);
        QCOMPARE(Shown(0, 2), "M");
        QCOMPARE(Limits(0, 1), "≥5");
        QCOMPARE(Shown(1, 3), "1,5");
        QVERIFY(window_->MaximiseAction->isChecked());
    }
}

// A forbidden route is solved as the textbook's M-method does: the same
// plan as with a tariff too large ever to pay. A capped route ships no more
// than its cap, and a cell at it is marked.
void WorkbookTest::forbiddenRouteIsNeverShippedAndCapsAreMarked() {
    Load(Textbook());
    QVERIFY(window_->Solve());
    // The route of the optimum that ships most.
    const solver::Solution plain = window_->Document().Solution();
    const auto most = std::max_element(plain.plan.begin(), plain.plan.end(),
                                       [](const auto& a, const auto& b) { return a.amount < b.amount; });
    const int row = static_cast<int>(most->cell / 4);
    const int col = static_cast<int>(most->cell % 4);
    Select(row, col);
    Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(window_->Solve());
    QVERIFY(!Model()->index(row, col).data(workbook::AmountRole).toLongLong());
    QCOMPARE(Model()->index(row, col).data(workbook::TariffRole).toString(), "M");
    problem::Problem priced = Textbook();
    priced.cost.Set(most->cell, 1'000'000);
    const solver::SolveOutcome expected = solver::Solve(priced);
    QCOMPARE(window_->Document().Solution().total, expected.solution.total);

    // The same route allowed again, capped below what the optimum ships.
    Select(row, col);
    Press(Qt::Key_M, Qt::ControlModifier);
    const qlonglong cap = most->amount - 1;
    sandbox_->Dialogs().AnswerInteger(static_cast<int>(cap));
    window_->CapacityAction->trigger();
    QVERIFY(window_->Solve());
    const QModelIndex capped = Model()->index(row, col);
    QVERIFY(capped.data(workbook::AmountRole).toLongLong() <= cap);
    QCOMPARE(capped.data(workbook::AtCapacityRole).toBool(), capped.data(workbook::AmountRole).toLongLong() == cap);
    QVERIFY(window_->Document().Solution().total >= plain.total);
    QVERIFY(window_->Document().Solution().total <= expected.solution.total);
}

// B2 can be reached by no route: no plan exists, and the box says so in
// the textbook's words.
void WorkbookTest::infeasibleProblemIsRefusedWithItsReason() {
    user::BoxAnswerer boxes;
    Load({2, 2, {1, 2, 3, 4}, {10, 5}, {5, 10}, {}});
    QVERIFY(window_->Solve());
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kSolvedHint));
    for (int row = 0; row < 2; ++row) {
        Select(row, 1);
        Press(Qt::Key_M, Qt::ControlModifier);
    }
    QVERIFY(!window_->Solve());
    QCOMPARE(boxes.Texts(), QStringList{Text(texts::kNoPlanConsumerCutOff).replace("%1", "B2")});
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kNotSolvedHint));
    QVERIFY(!Model()->ShowsSolution());
}

// Equal tariffs: every plan is optimal, and another one is shown on
// request, with the same total; any change of the table takes it away.
void WorkbookTest::otherOptimumIsShownOnRequest() {
    Load({2, 2, {3, 3, 3, 3}, {5, 5}, {5, 5}, {}});
    QVERIFY(!window_->OtherOptimumAction->isEnabled());
    QVERIFY(window_->Solve());
    QVERIFY(window_->OtherOptimumAction->isEnabled());
    const QList<qlonglong> found = ShownPlan();
    const QString total = window_->ResultLine()->text();
    user::ChooseMenuItem(window_->menuBar(), window_->OtherOptimumAction);
    QVERIFY(Model()->ShowsOtherOptimum());
    const QList<qlonglong> other = ShownPlan();
    QVERIFY(other != found);
    QCOMPARE(other[0] + other[1], 5);  // still a plan: A1's supply
    QCOMPARE(other[0] + other[2], 5);  // B1's demand
    QVERIFY(window_->ResultLine()->text().contains("30 ден. ед."));
    window_->OtherOptimumAction->trigger();
    QCOMPARE(ShownPlan(), found);
    QCOMPARE(window_->ResultLine()->text(), total);
    window_->OtherOptimumAction->trigger();
    Select(0, 0);
    Type("4");
    Press(Qt::Key_Return);
    QVERIFY(!window_->OtherOptimumAction->isEnabled());
    QVERIFY(!Model()->ShowsOtherOptimum());
}

// Beyond the tables whose account is drawn in full the search for another
// optimum is a pass over every estimate: a solve does not make it, the
// menu item is enabled by a zero estimate alone, and asking makes it.
void WorkbookTest::otherOptimumOfALargeTableIsLookedForOnlyWhenAsked() {
    constexpr int kSize = 60;
    problem::Problem equal;
    equal.rows = kSize;
    equal.cols = kSize;
    equal.cost.assign(static_cast<std::size_t>(kSize) * kSize, 7);
    equal.supply.assign(kSize, 10);
    equal.demand.assign(kSize, 10);
    Load(equal);
    QVERIFY(window_->Solve());
    QVERIFY(!window_->Document().OtherOptimumLookedFor());
    QVERIFY(window_->OtherOptimumAction->isEnabled());
    const QString total = window_->ResultLine()->text();
    QVERIFY(!window_->Document().OtherOptimumLookedFor());  // the result line did not ask either
    window_->OtherOptimumAction->trigger();
    QVERIFY(window_->Document().OtherOptimumLookedFor());
    QVERIFY(Model()->ShowsOtherOptimum());
    QVERIFY(window_->ResultLine()->text().contains(QString::number(kSize * 10 * 7)));
}

// On the largest table a route condition is a few bytes to undo, not two
// copies of the lists; whole tables replaced past the budget let the oldest
// steps go, the user told once, and the steps kept still undo and redo.
void WorkbookTest::undoKeepsWhatEachEditChangedWithinItsBounds() {
    constexpr int kSize = 1000;
    QVERIFY(window_->TakeTable(EnteredTable(kSize, kSize)));
    Select(kSize / 2, kSize / 2);
    for (int edit = 0; edit < 30; ++edit) Press(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(Model()->UndoStack()->count(), 30);
    QVERIFY2(Model()->UndoBytes() < 64 * 1024, qPrintable(QString::number(Model()->UndoBytes())));
    QVERIFY(window_->statusBar()->currentMessage().isEmpty());

    constexpr int kTables = 12;
    for (int table = 0; table < kTables; ++table) {
        EnteredTable replaced(kSize, kSize);
        replaced.Set({Part::Costs, 0, 0}, table);
        Model()->EditTable(replaced, Text(texts::kPasteCommand));
        QVERIFY(Model()->UndoBytes() <= ProblemTableModel::kUndoBudget + replaced.Bytes() + 1024);
    }
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kOldStepsDropped));
    window_->statusBar()->clearMessage();
    EnteredTable last(kSize, kSize);
    last.Set({Part::Costs, 0, 0}, kTables);
    Model()->EditTable(last, Text(texts::kPasteCommand));
    QVERIFY(window_->statusBar()->currentMessage().isEmpty());  // told once

    // Each step kept is a table; the oldest of them comes back before it.
    const int kept = Model()->UndoStack()->count();
    QVERIFY(kept > 1 && kept < kTables);
    while (Model()->UndoStack()->canUndo()) window_->UndoAction->trigger();
    QCOMPARE(Entered().At({Part::Costs, 0, 0}), kTables - kept);
    while (Model()->UndoStack()->canRedo()) window_->RedoAction->trigger();
    QCOMPARE(Entered(), last);

    // A stack of small steps is bounded by their number too.
    user::BoxAnswerer replace({Text(texts::kYesButton)});
    Load(Textbook());
    for (int edit = 0; edit <= ProblemTableModel::kUndoSteps; ++edit)
        Model()->EditCells({{{Part::Costs, 0, 0}, edit % 2 ? 1 : 2}}, Text(texts::kEditCellCommand));
    QCOMPARE(Model()->UndoStack()->count(), ProblemTableModel::kUndoSteps);
    QCOMPARE(window_->statusBar()->currentMessage(), Text(texts::kOldStepsDropped));
}

// Rows and columns removed take their routes' conditions with them, and one
// step back brings both back.
void WorkbookTest::removedLinesComeBackWithTheirConditions() {
    Load(OpenProblem());
    Select(1, 1);
    Press(Qt::Key_M, Qt::ControlModifier);
    Select(1, 2);
    sandbox_->Dialogs().AnswerInteger(4);
    window_->CapacityAction->trigger();
    Select(1, 3);  // A2's storage
    Type("2");
    Press(Qt::Key_Return);
    const EnteredTable before = Entered();
    for (QAction* remove : {window_->RemoveRowAction, window_->RemoveColAction}) {
        Select(1, 1);
        remove->trigger();
        QVERIFY(Entered() != before);
        window_->UndoAction->trigger();
        QCOMPARE(Entered(), before);
        QVERIFY(Forbidden(1, 1));
        QCOMPARE(Limits(1, 2), "≤4");
    }
}

// An action that fails keeps the program and the table: the step it had
// begun is taken back and a Russian box tells why; out of memory, the work
// is offered to be saved, and is.
void WorkbookTest::failedActionLeavesTheTableAndSaysSoInRussian() {
    Load(Textbook());
    const EnteredTable before = Entered();
    {
        user::BoxAnswerer boxes;
        QVERIFY(!window_->Guarded([this] {
            Model()->BeginStep(Text(texts::kPasteCommand));
            Model()->EditCells({{{Part::Costs, 0, 0}, 99}}, Text(texts::kPasteCommand));
            throw std::runtime_error("нет места на диске");
        }));
        QCOMPARE(boxes.Texts(), QStringList{Text(texts::kActionFailed).arg("нет места на диске")});
        QCOMPARE(Entered(), before);
    }
    {
        user::BoxAnswerer boxes({Text(texts::kYesButton)});
        user::FileDialogAnswerer answer(sandbox_->Path("спасено.txt"));
        Select(0, 0);
        sandbox_->Dialogs().RunOutOfMemoryAtNextInteger();
        window_->MinimumAction->trigger();
        QCOMPARE(boxes.Texts(), QStringList{Text(texts::kActionOutOfMemory)});
        QVERIFY(answer.Answered());
        QVERIFY(QFile::exists(sandbox_->Path("спасено.txt")));
        QCOMPARE(Entered(), before);
        QVERIFY(!window_->isWindowModified());
    }
    Select(0, 0);
    Type("5");
    Press(Qt::Key_Return);
    QCOMPARE(Shown(0, 0), "5");
}

}  // namespace

QTEST_MAIN(WorkbookTest)
#include "workbook_test.moc"
