// What the solution window offers beyond typing and solving: its menus,
// files opened, saved and dropped, tables pasted and copied, the problem
// edited and solved again, and a window that stays readable at any size.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <fstream>
#include <memory>
#include <sstream>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "account/Unit3.h"
#include "app/window_switch.h"
#include "method_menu.h"
#include "classic_sheet/solve_action.h"
#include "texts/document.h"
#include "texts/files.h"
#include "texts/russian.h"
#include "texts/window_menus.h"
#include "ui/application.h"
#include "user_actions.h"
#include "problem/problem_file.h"
#include "classic_sheet/problem_sheet.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A 2 x 3 problem whose supply exceeds its demand: balancing adds a consumer.
problem::Problem OpenProblem() {
    problem::Problem problem;
    problem.rows = 2;
    problem.cols = 3;
    problem.cost = {9, 2, 8, 9, 8, 6};
    problem.supply = {30, 40};
    problem.demand = {15, 30, 20};
    return problem;
}

// Costs i * 7 + j * 13 mod 50 + 1, amounts that balance: a table larger than
// the boxes in both directions.
problem::Problem SquareProblem(int size) {
    problem::Problem problem;
    problem.rows = size;
    problem.cols = size;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) problem.cost.push_back((row * 7 + col * 13) % 50 + 1);
    problem.supply.assign(static_cast<std::size_t>(size), 10 + size);
    problem.demand.assign(static_cast<std::size_t>(size), 10 + size);
    return problem;
}

// What a fresh worksheet shows once the problem is solved on it: the oracle
// for a window that solved it after edits.
QString SolvedElsewhere(const problem::Problem& problem) {
    classic_sheet::Worksheet sheet;
    classic_sheet::FillWorksheet(problem, sheet);
    classic_sheet::SolveWorksheet(sheet);
    return QString::fromStdString(classic_sheet::PlanAsTabSeparated(sheet) + sheet.Label2.Caption);
}

// The problem the window holds as entered; one it cannot convert fails the
// comparison it stands in instead of ending the test program.
problem::Problem Entered() {
    try {
        return classic_sheet::EnteredProblem(Form2->Worksheet);
    } catch (const std::exception& failure) {
        qWarning("The window holds no problem: %s", failure.what());
        return {};
    }
}

QString SolvedHere() {
    return QString::fromStdString(classic_sheet::PlanAsTabSeparated(Form2->Worksheet) + Form2->Worksheet.Label2.Caption);
}

// Every grid's counts and texts, and the result line.
QString Snapshot() {
    QStringList parts;
    for (const ui::StringGridView* grid : {Form2->StringGrid1, Form2->StringGrid2, Form2->StringGrid3,
                                           Form2->StringGrid4, Form2->StringGrid6, Form2->StringGrid7})
        parts << QStringLiteral("%1x%2 %3").arg(grid->Grid().RowCount()).arg(grid->Grid().ColCount()).arg(user::Shown(grid));
    parts << Form2->Label2->text();
    return parts.join(u'|');
}

bool Editable(const ui::StringGridView* grid) {
    return grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable;
}

void DropFile(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCoreApplication::processEvents();  // the window opens the file once the drop has ended
}

// The hint the grid shows over its cell.
QString HintOver(ui::StringGridView* grid, int row, int col) {
    const QPoint centre = grid->visualRect(grid->model()->index(row, col)).center();
    QHelpEvent help(QEvent::ToolTip, centre, grid->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Where a user's action meets a text that may not convert.
enum class UserPath { Solve, SolveIncomplete, SaveProblem, SaveSolution, Open, Paste, MethodAfterSolve, Account };

}  // namespace

Q_DECLARE_METATYPE(UserPath)

class SolutionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void opensAFileFromEitherWindowAndByDropping_data();
    void opensAFileFromEitherWindowAndByDropping();
    void fileThatCannotBeReadIsReportedAndChangesNothing_data();
    void fileThatCannotBeReadIsReportedAndChangesNothing();
    void commandLineOpensTheFile();
    void openedFileTakesNothingFromAnOpenCellEditor();

    void savedProblemOpensAsTheSameProblem_data();
    void savedProblemOpensAsTheSameProblem();
    void incompleteProblemIsNotSaved();
    void savedSolutionHoldsThePlanAndTheTotal_data();
    void savedSolutionHoldsThePlanAndTheTotal();

    void pasteTakesABlockAtTheCurrentCell();
    void pasteWithABadCellChangesNothing();
    void pasteBeyondTheGridWarnsOnce();
    void negativeAmountIsNeitherPastedNorSaved();
    void copiedPlanIsTabSeparated();
    void copiedPlanIsAlsoATableForAWordProcessor();

    void editAfterASolveAndSolveAgain();
    void typedDataAreNotLostWithoutAQuestion();
    void menuItemsOfASolvedProblem();
    void waitCursorOnlyWhileSolving();
    void failedConversionsReachTheUserAsBoxes_data();
    void failedConversionsReachTheUserAsBoxes();

    void resultLineIsWholeAtAnyLength_data();
    void resultLineIsWholeAtAnyLength();
    void oneLineGridsKeepTheirCellsClearOfTheirBars();
    void gridsScrollTogether();
    void cellsNameTheirSupplierAndConsumer();

private:
    void HandOver(int rows, int cols);
    void TypeOpenProblem();
    QString WriteProblemFile(const problem::Problem& problem, const QString& name);
    QString Path(const QString& name) const { return sandbox_->Path(name); }

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<ui::Application> application_;
};

void SolutionWindowTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    application_ = user::StartProgram();
    QVERIFY(Form1->isActiveWindow());
}

void SolutionWindowTest::cleanup() {
    user::StopProgram(application_);
    sandbox_.reset();
}

void SolutionWindowTest::HandOver(int rows, int cols) {
    user::Type(Form1->Edit1, QString::number(rows));
    user::Type(Form1->Edit2, QString::number(cols));
    user::Click(Form1->Button1);
}

void SolutionWindowTest::TypeOpenProblem() {
    const problem::Problem problem = OpenProblem();
    HandOver(problem.rows, problem.cols);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col)
            user::TypeIntoCell(Form2->StringGrid1, row, col, QString::number(problem.Cost(row, col)));
    for (int row = 0; row < problem.rows; ++row)
        user::TypeIntoCell(Form2->StringGrid2, row, 0, QString::number(problem.supply[std::size_t(row)]));
    for (int col = 0; col < problem.cols; ++col)
        user::TypeIntoCell(Form2->StringGrid3, 0, col, QString::number(problem.demand[std::size_t(col)]));
}

QString SolutionWindowTest::WriteProblemFile(const problem::Problem& problem, const QString& name) {
    std::ofstream out(Path(name).toStdString());
    problem::WriteProblem(problem, out);
    return Path(name);
}

void SolutionWindowTest::opensAFileFromEitherWindowAndByDropping_data() {
    QTest::addColumn<bool>("fromSolutionWindow");
    QTest::addColumn<bool>("byDropping");
    QTest::newRow("problem-size window, Ctrl+O") << false << false;
    QTest::newRow("problem-size window, dropped") << false << true;
    QTest::newRow("solution window, Ctrl+O") << true << false;
    QTest::newRow("solution window, dropped") << true << true;
}

// The sizes come from the file; the solution window takes the place of the
// problem-size window, and a problem typed or solved before gives way.
void SolutionWindowTest::opensAFileFromEitherWindowAndByDropping() {
    QFETCH(bool, fromSolutionWindow);
    QFETCH(bool, byDropping);
    const QString path = WriteProblemFile(SquareProblem(12), "square.txt");
    ui::Form* window = Form1;
    if (fromSolutionWindow) {
        TypeOpenProblem();  // leaves the editor open on the last demand
        if (byDropping) user::Click(Form2->Button1);
        window = Form2;
    }
    user::BoxAnswerer boxes({"&Yes"});
    if (byDropping) {
        DropFile(fromSolutionWindow ? static_cast<QWidget*>(QApplication::focusWidget()) : Form1->Edit1, path);
    } else {
        user::FileDialogAnswerer dialog(path);
        // Typed where the focus is: in the solution window, a cell editor.
        user::Press(user::Focus(window), Qt::Key_O, Qt::ControlModifier, "o");
        QVERIFY(dialog.Answered());
    }
    QCOMPARE(boxes.Texts(), fromSolutionWindow ? QStringList{Text(texts::kConfirmDiscard)} : QStringList{});
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Entered(), SquareProblem(12));
    QVERIFY(Form2->StringGrid1->isVisible());
    QVERIFY(!Form2->StringGrid4->isVisible());
    QCOMPARE(user::Shown(Form2->StringGrid7), QStringList(12, {}).join(u'/'));
    QCOMPARE(Form2->Label2->text().trimmed(), QString());
    QVERIFY(Editable(Form2->StringGrid3));
    QVERIFY(!Form1->Edit1->text().contains(u'/'));  // the fields never saw the path
}

void SolutionWindowTest::fileThatCannotBeReadIsReportedAndChangesNothing_data() {
    QTest::addColumn<QString>("content");  // none: no such file
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << QString() << Text(texts::kFileUnreadable);
    QTest::newRow("a cost that is no number") << "2 2\n1 2\n3 4a\n5 5\n5 5\n" << Text("строка 3");
    // The variants of the problem are the workbook's; this window keeps to
    // plain problems.
    QTest::newRow("a forbidden route") << "2 2\n1 2\n3 x\n5 5\n5 5\n" << Text(texts::kConditionsNotHere);
    QTest::newRow("a decimal tariff") << "2 2\n1 2\n3 4,5\n5 5\n5 5\n" << Text(texts::kConditionsNotHere);
    QTest::newRow("maximisation") << "max\n2 2\n1 2\n3 4\n5 5\n5 5\n" << Text(texts::kConditionsNotHere);
    QTest::newRow("numbers missing") << "2 2\n1 2\n3 4\n5 5\n" << Text("нужно после размеров чисел");
}

void SolutionWindowTest::fileThatCannotBeReadIsReportedAndChangesNothing() {
    QFETCH(QString, content);
    QFETCH(QString, reason);
    const QString path = Path("problem.txt");
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    TypeOpenProblem();
    const QString before = Snapshot();
    user::BoxAnswerer boxes;
    DropFile(Form2, path);
    QCOMPARE(boxes.Boxes().size(), 1);
    QVERIFY2(boxes.Texts().front().startsWith(Text(texts::kCannotOpenFile).section(u'%', 0, 0)),
             qPrintable(boxes.Texts().front()));
    QVERIFY2(boxes.Texts().front().contains(path) && boxes.Texts().front().contains(reason),
             qPrintable(boxes.Texts().front()));
    QCOMPARE(Snapshot(), before);
}

void SolutionWindowTest::commandLineOpensTheFile() {
    const QString path = WriteProblemFile(OpenProblem(), "open.txt");
    Form1->Hide();
    {
        user::BoxAnswerer boxes;
        app::OpenFromCommandLine(*application_, {"Project1", Path("missing.txt")});
        QCOMPARE(boxes.Boxes().size(), 1);
        QVERIFY(application_->ShowMainForm);
        QVERIFY(!Form2->isVisible());
    }
    app::OpenFromCommandLine(*application_, {"Project1", path});
    QVERIFY(!application_->ShowMainForm);
    QVERIFY(Form2->isVisible());
    QCOMPARE(Entered(), OpenProblem());
}

// Saved, the typed problem is dropped without a question while the editor
// still stands open on the last demand: the opened problem is the file's.
void SolutionWindowTest::openedFileTakesNothingFromAnOpenCellEditor() {
    TypeOpenProblem();
    user::FileDialogAnswerer dialog(Path("typed.txt"));
    user::Press(user::Focus(Form2), Qt::Key_S, Qt::ControlModifier, "s");
    QVERIFY(dialog.Answered());
    QVERIFY(Form2->StringGrid3->indexWidget(Form2->StringGrid3->currentIndex()));
    user::BoxAnswerer boxes;
    DropFile(Form2, WriteProblemFile(SquareProblem(12), "square.txt"));
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(Entered(), SquareProblem(12));
}

void SolutionWindowTest::savedProblemOpensAsTheSameProblem_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("command-line format") << "saved.txt";
    QTest::newRow("spreadsheet table") << "saved.csv";
}

// Saved after a solve, the problem is saved as entered: no added consumer.
void SolutionWindowTest::savedProblemOpensAsTheSameProblem() {
    QFETCH(QString, name);
    TypeOpenProblem();
    user::Click(Form2->Button1);
    QVERIFY(Form2->Worksheet.AddedColumn >= 0);
    {
        user::FileDialogAnswerer dialog(Path(name));
        user::Press(user::Focus(Form2), Qt::Key_S, Qt::ControlModifier, "s");
        QVERIFY(dialog.Answered());
    }
    user::BoxAnswerer boxes;
    user::ChooseMenuItem(Form2->MenuBar(), Form2->NewProblemItem);  // saved: nothing to ask
    QVERIFY(boxes.Boxes().isEmpty());
    QVERIFY(Form1->isVisible());
    DropFile(Form1, Path(name));
    QCOMPARE(Entered(), OpenProblem());
}

// The solve action's checks and warnings, before any file dialog.
void SolutionWindowTest::incompleteProblemIsNotSaved() {
    HandOver(1, 2);
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "3");
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, "4");
    user::FileDialogAnswerer dialog(Path("never.txt"));
    user::BoxAnswerer boxes;
    user::Press(user::Focus(Form2), Qt::Key_S, Qt::ControlModifier, "s");
    const QStringList expected{Text(texts::kCostsIncomplete), Text(texts::kDemandsIncomplete)};
    QCOMPARE(boxes.Texts(), expected);
    QVERIFY(!dialog.Answered());
    QVERIFY(!QFile::exists(Path("never.txt")));
}

void SolutionWindowTest::savedSolutionHoldsThePlanAndTheTotal_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("total");  // %1: the total of the result line
    QTest::newRow("spreadsheet table") << "solution.csv" << Text(texts::kTotalTitle) + ";%1\n";
    QTest::newRow("JSON") << "solution.json" << "\"total\":\"%1\"";
}

void SolutionWindowTest::savedSolutionHoldsThePlanAndTheTotal() {
    QFETCH(QString, name);
    QFETCH(QString, total);
    TypeOpenProblem();
    user::Click(Form2->Button1);
    user::FileDialogAnswerer dialog(Path(name));
    user::ChooseMenuItem(Form2->MenuBar(), Form2->SaveSolutionItem);
    QVERIFY(dialog.Answered());
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    const QString shownTotal =
        Form2->Label2->text().mid(Text(texts::kResultPrefix).size()).chopped(Text(texts::kResultSuffix).size());
    QVERIFY(!shownTotal.isEmpty());
    QVERIFY2(saved.contains(total.arg(shownTotal)), qPrintable(saved));
}

// A block from a spreadsheet goes in from the current cell of the grid the
// user was last in, supplies and demands included.
void SolutionWindowTest::pasteTakesABlockAtTheCurrentCell() {
    HandOver(3, 3);
    user::ClickCell(Form2->StringGrid1, 1, 1);
    QApplication::clipboard()->setText("1\t2\n3\t4\n");
    user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
    QCOMPARE(user::Shown(Form2->StringGrid1), ",,/,1,2/,3,4");
    user::ClickCell(Form2->StringGrid2, 1, 0);
    QApplication::clipboard()->setText("7\n8");
    user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
    QCOMPARE(user::Shown(Form2->StringGrid2), "/7/8");
}

void SolutionWindowTest::pasteWithABadCellChangesNothing() {
    HandOver(3, 3);
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "5");
    const QString before = Snapshot();
    QApplication::clipboard()->setText("1\t2\n3\t4x\n");
    user::BoxAnswerer boxes;
    user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
    QCOMPARE(boxes.Boxes().size(), 1);
    // The cell is named by its line and column in the block.
    QVERIFY2(boxes.Texts().front().contains(Text("строка 2, столбец 2")), qPrintable(boxes.Texts().front()));
    QCOMPARE(Snapshot(), before);
}

// A supply or demand is an amount: pasted negative, the block is refused and
// the cell named, as a cell that is no number is; a negative one from a file
// is not saved as the problem, with the solve action's warning. Costs may be
// negative.
void SolutionWindowTest::negativeAmountIsNeitherPastedNorSaved() {
    HandOver(2, 3);
    user::ClickCell(Form2->StringGrid3, 0, 1);
    const QString before = Snapshot();
    QApplication::clipboard()->setText("5\t-5");
    {
        user::BoxAnswerer boxes;
        user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
        QCOMPARE(boxes.Texts(), QStringList{Text(texts::kPasteRefused)
                                                .arg(Text("строка 1, столбец 2: «-5» — ") + Text(texts::kNegativeCell))});
        QCOMPARE(Snapshot(), before);
    }
    user::ClickCell(Form2->StringGrid1, 0, 0);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
    QCOMPARE(user::Shown(Form2->StringGrid1), "5,-5,/,,");

    problem::Problem negative = OpenProblem();
    negative.demand[1] = -30;
    const QString opened = WriteProblemFile(negative, "negative.txt");
    user::BoxAnswerer boxes({"&Yes"});
    QVERIFY(Form2->OpenFile(opened));
    user::FileDialogAnswerer dialog(Path("never.txt"));
    user::Press(user::Focus(Form2), Qt::Key_S, Qt::ControlModifier, "s");
    QCOMPARE(boxes.Texts().back(), Text(texts::kNegativeAmount));
    QVERIFY(!dialog.Answered());
    QVERIFY(!QFile::exists(Path("never.txt")));
}

void SolutionWindowTest::pasteBeyondTheGridWarnsOnce() {
    HandOver(2, 2);
    user::ClickCell(Form2->StringGrid1, 0, 1);
    QApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n7\t8\t9");
    user::BoxAnswerer boxes;
    user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
    QCOMPARE(boxes.Texts(), QStringList{Text(texts::kPasteBeyondGrid)});
    QCOMPARE(user::Shown(Form2->StringGrid1), ",1/,4");
}

void SolutionWindowTest::copiedPlanIsTabSeparated() {
    TypeOpenProblem();
    user::Click(Form2->Button1);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->CopyPlanItem);
    QString expected;
    for (int row = 0; row < Form2->StringGrid4->model()->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < Form2->StringGrid4->model()->columnCount(); ++col)
            cells << Form2->StringGrid4->model()->index(row, col).data().toString();
        expected += cells.join(u'\t') + u'\n';
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void SolutionWindowTest::copiedPlanIsAlsoATableForAWordProcessor() {
    TypeOpenProblem();
    user::Click(Form2->Button1);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->CopyPlanItem);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasHtml());
    QCOMPARE(data->html().count(QStringLiteral("<tr>")), Form2->StringGrid4->model()->rowCount());
}

// «Изменить условие», then a typed change, then Ввод: the edited problem is
// solved as a fresh window would solve it.
void SolutionWindowTest::editAfterASolveAndSolveAgain() {
    TypeOpenProblem();
    user::Click(Form2->Button1);
    QVERIFY(Form2->Worksheet.AddedColumn >= 0);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->EditProblemItem);

    QCOMPARE(Entered(), OpenProblem());
    QCOMPARE(Form2->StringGrid1->model()->columnCount(), 3);
    QCOMPARE(Form2->StringGrid3->model()->columnCount(), 3);
    QVERIFY(Form2->StringGrid1->isVisible());
    QVERIFY(!Form2->StringGrid4->isVisible());
    QVERIFY(Editable(Form2->StringGrid2) && Editable(Form2->StringGrid3));
    QCOMPARE(user::Shown(Form2->StringGrid6), ",,");
    QCOMPARE(user::Shown(Form2->StringGrid7), "/");
    QCOMPARE(Form2->Label2->text().trimmed(), QString());
    QVERIFY(!Form2->StepsButton->isEnabled());

    user::ClickCell(Form2->StringGrid3, 0, 2);
    user::Press(Form2->StringGrid3, Qt::Key_End);
    user::Press(Form2->StringGrid3, Qt::Key_Backspace, Qt::NoModifier, "\b");
    user::Press(Form2->StringGrid3, Qt::Key_Backspace, Qt::NoModifier, "\b");
    user::Type(Form2->StringGrid3, "25");
    user::Click(Form2->Button1);
    problem::Problem edited = OpenProblem();
    edited.demand[2] = 25;
    QCOMPARE(Entered(), edited);
    QCOMPARE(SolvedHere(), SolvedElsewhere(edited));
    QVERIFY(Form2->StepsButton->isEnabled());
}

// «Новая задача» asks while typed data are unsaved; No keeps everything.
void SolutionWindowTest::typedDataAreNotLostWithoutAQuestion() {
    HandOver(2, 2);
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "4");
    const QString before = Snapshot();
    {
        user::BoxAnswerer boxes({"&No"});
        user::ChooseMenuItem(Form2->MenuBar(), Form2->NewProblemItem);
        QCOMPARE(boxes.Texts(), QStringList{Text(texts::kConfirmDiscard)});
        QCOMPARE(boxes.Boxes().front().buttons, QStringList({"&No", "&Yes"}));
        QVERIFY(Form2->isVisible());
        QCOMPARE(Snapshot(), before);
    }
    user::BoxAnswerer boxes({"&Yes"});
    user::ChooseMenuItem(Form2->MenuBar(), Form2->NewProblemItem);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    user::Click(Form1->Button1);  // the sizes 2 and 2 are still in the fields
    QVERIFY(Form2->isVisible());
    QVERIFY(classic_sheet::InputIsEmpty(Form2->Worksheet));
}

void SolutionWindowTest::menuItemsOfASolvedProblem() {
    TypeOpenProblem();
    for (QAction* item : {Form2->SaveSolutionItem, Form2->CopyPlanItem, Form2->EditProblemItem, Form2->StepsItem})
        QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
    user::ChooseMenuItem(Form2->MenuBar(), Form2->SolveItem);
    QCOMPARE(SolvedHere(), SolvedElsewhere(OpenProblem()));
    for (QAction* item : {Form2->SaveSolutionItem, Form2->CopyPlanItem, Form2->EditProblemItem, Form2->StepsItem})
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
}

// The solve action's warnings are answered with the usual cursor, and no wait
// cursor outlives the action, whichever way it ends.
void SolutionWindowTest::waitCursorOnlyWhileSolving() {
    HandOver(1, 1);
    {
        user::BoxAnswerer boxes;
        user::Click(Form2->Button1);  // nothing filled in: three warnings
        QCOMPARE(boxes.Boxes().size(), 3);
        for (const user::ShownBox& box : boxes.Boxes()) QCOMPARE(box.cursorShape, int(Qt::ArrowCursor));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, "3");
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, "4");
    user::TypeIntoCell(Form2->StringGrid3, 0, 0, "4");
    user::Click(Form2->Button1);
    QVERIFY(Form2->StringGrid4->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void SolutionWindowTest::failedConversionsReachTheUserAsBoxes_data() {
    QTest::addColumn<UserPath>("path");
    QTest::addColumn<QString>("box");  // in the text of the last box; empty: no box
    const QString pastedSupply = QStringLiteral("'5x' is not a valid integer value.");
    QTest::newRow("solve with a cell that is no number") << UserPath::Solve << pastedSupply;
    QTest::newRow("solve with an empty cell") << UserPath::SolveIncomplete << Text(texts::kDemandsIncomplete);
    QTest::newRow("save the problem") << UserPath::SaveProblem << pastedSupply;
    // The solution is kept as numbers once the solve completes: what the grid
    // holds later is not read again.
    QTest::newRow("save a solution after its plan cell became no number") << UserPath::SaveSolution << QString();
    QTest::newRow("open a file that is no problem") << UserPath::Open << Text("строка 1, столбец 1");
    QTest::newRow("paste a block that is no number") << UserPath::Paste << Text("строка 1, столбец 2");
    QTest::newRow("change the method after a solve") << UserPath::MethodAfterSolve << QString();
    QTest::newRow("open the account") << UserPath::Account << QString();
}

// Each path through the real windows where a text may fail to convert ends
// in a box, or in none, with the program still running and still solving.
void SolutionWindowTest::failedConversionsReachTheUserAsBoxes() {
    QFETCH(UserPath, path);
    QFETCH(QString, box);
    TypeOpenProblem();
    const bool solvedFirst = path == UserPath::SaveSolution || path == UserPath::MethodAfterSolve ||
                             path == UserPath::Account;
    if (solvedFirst) user::Click(Form2->Button1);
    user::BoxAnswerer boxes({"&Yes"});
    switch (path) {
        case UserPath::Solve:
        case UserPath::SaveProblem:
            user::ClickCell(Form2->StringGrid2, 0, 0);
            user::Paste(Form2->StringGrid2, "5x");
            if (path == UserPath::Solve) {
                user::Click(Form2->Button1);
            } else {
                user::FileDialogAnswerer dialog(Path("never.txt"));
                user::ChooseMenuItem(Form2->MenuBar(), Form2->SaveProblemItem);
            }
            break;
        case UserPath::SolveIncomplete:
            user::ClickCell(Form2->StringGrid3, 0, 2);
            user::Press(Form2->StringGrid3, Qt::Key_Delete, Qt::NoModifier, "\x7f");
            user::Click(Form2->Button1);
            break;
        case UserPath::SaveSolution: {
            // No typing reaches the plan: a text that is no number gets there only from outside.
            Form2->Worksheet.StringGrid4.SetCell(1, 0, "2147483648x");
            user::FileDialogAnswerer dialog(Path("solution.csv"));
            user::ChooseMenuItem(Form2->MenuBar(), Form2->SaveSolutionItem);
            QFile saved(Path("solution.csv"));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QVERIFY(!saved.readAll().contains("2147483648x"));
            break;
        }
        case UserPath::Open: {
            QFile file(Path("never.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x y\n");
            file.close();
            user::FileDialogAnswerer dialog(file.fileName());
            user::ChooseMenuItem(Form2->MenuBar(), Form2->OpenItem);
            break;
        }
        case UserPath::Paste:
            QApplication::clipboard()->setText("1\t2x\n");
            user::ChooseMenuItem(Form2->MenuBar(), Form2->PasteTableItem);
            break;
        case UserPath::MethodAfterSolve:
            user::ChooseMenuItem(Form2->MenuBar(), Form2->Methods->VogelItem);
            break;
        case UserPath::Account:
            user::Click(Form2->StepsButton);
            QVERIFY(Form3->isVisible());
            break;
    }
    if (box.isEmpty())
        QCOMPARE(boxes.Texts(), QStringList());
    else
        QVERIFY2(!boxes.Texts().isEmpty() && boxes.Texts().last().contains(box), qPrintable(boxes.Texts().join(u'|')));
    QVERIFY(!QFile::exists(Path("never.txt")) || path == UserPath::Open);
    QVERIFY(!QFile::exists(Path("never.csv")));
    QVERIFY(!application_->Terminated());
    QVERIFY(Form2->isVisible());
    Form2->ShowProblem(OpenProblem());
    user::Click(Form2->Button1);
    QCOMPARE(SolvedHere(), SolvedElsewhere(OpenProblem()));
}

void SolutionWindowTest::resultLineIsWholeAtAnyLength_data() {
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("amount");
    QTest::newRow("10 digits") << "1000000000" << "5";
    QTest::newRow("19 digits") << "2147483647" << "2147483647";
}

// The window opens scrolled to the left: the line, "$" included, is within
// what it shows, and every word of it within the line's box.
void SolutionWindowTest::resultLineIsWholeAtAnyLength() {
    QFETCH(QString, cost);
    QFETCH(QString, amount);
    HandOver(1, 1);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    user::TypeIntoCell(Form2->StringGrid1, 0, 0, cost);
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, amount);
    user::TypeIntoCell(Form2->StringGrid3, 0, 0, amount);
    user::Click(Form2->Button1);
    const QString total = QString::number(cost.toLongLong() * amount.toLongLong());
    QCOMPARE(Form2->Label2->text(), Text(texts::kResultPrefix) + total + Text(texts::kResultSuffix));

    auto* area = Form2->findChild<QScrollArea*>();
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    const ui::Label* line = Form2->Label2;
    const QRect shown(line->mapTo(area->viewport(), QPoint()), line->size());
    QVERIFY(area->viewport()->rect().contains(shown));
    QVERIFY(line->x() > Form2->Button3->geometry().right());
    QVERIFY(line->heightForWidth(line->width()) <= line->height() || !line->wordWrap());
    const QFontMetrics metrics(line->font());
    for (const QString& word : line->text().split(u' ', Qt::SkipEmptyParts))
        QVERIFY2(metrics.horizontalAdvance(word) <= line->width(), qPrintable(word));
    if (!line->wordWrap()) QCOMPARE(line->size(), line->sizeHint());
}

// Above ten columns (rows) the one-row (one-column) grids show their bar
// beside their cells, not over them.
void SolutionWindowTest::oneLineGridsKeepTheirCellsClearOfTheirBars() {
    HandOver(12, 12);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    for (ui::StringGridView* row : {Form2->StringGrid3, Form2->StringGrid6}) {
        QVERIFY(row->horizontalScrollBar()->isVisible());
        QVERIFY(row->viewport()->height() >= row->rowHeight(0));
    }
    for (ui::StringGridView* column : {Form2->StringGrid2, Form2->StringGrid7}) {
        QVERIFY(column->verticalScrollBar()->isVisible());
        QVERIFY(column->viewport()->width() >= column->columnWidth(0));
    }
    // Their cells still line up with the table's.
    QVERIFY(user::LinedUpWith(Form2->StringGrid1, {Form2->StringGrid2, Form2->StringGrid7},
                              {Form2->StringGrid3, Form2->StringGrid6}));
}

// After a 50 x 50 solve, wherever the plan is scrolled to, the supplies and
// u show its rows and the demands and v its columns, cell against cell.
void SolutionWindowTest::gridsScrollTogether() {
    const QString path = WriteProblemFile(SquareProblem(50), "square.txt");
    DropFile(Form1, path);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    user::Click(Form2->Button1);
    const auto rowTop = [](const ui::StringGridView* grid, int row) {
        return grid->viewport()->mapTo(Form2, grid->visualRect(grid->model()->index(row, 0)).topLeft()).y();
    };
    const auto colLeft = [](const ui::StringGridView* grid, int col) {
        return grid->viewport()->mapTo(Form2, grid->visualRect(grid->model()->index(0, col)).topLeft()).x();
    };
    const auto linedUp = [&](int row, int col) {
        for (const ui::StringGridView* grid : {Form2->StringGrid2, Form2->StringGrid7})
            if (rowTop(grid, row) != rowTop(Form2->StringGrid4, row)) return false;
        for (const ui::StringGridView* grid : {Form2->StringGrid3, Form2->StringGrid6})
            if (colLeft(grid, col) != colLeft(Form2->StringGrid4, col)) return false;
        return true;
    };
    user::ClickCell(Form2->StringGrid4, 49, 49);
    QVERIFY(Form2->StringGrid4->verticalScrollBar()->value() > 0);
    QVERIFY(linedUp(49, 49));
    user::ClickCell(Form2->StringGrid4, 20, 30);
    QVERIFY(linedUp(20, 30));
    // Moving the supply column or the demand row moves the plan.
    user::ClickCell(Form2->StringGrid2, 0, 0);
    user::ClickCell(Form2->StringGrid3, 0, 0);
    QCOMPARE(Form2->StringGrid4->verticalScrollBar()->value(), 0);
    QCOMPARE(Form2->StringGrid4->horizontalScrollBar()->value(), 0);
    QVERIFY(linedUp(0, 0));
}

void SolutionWindowTest::cellsNameTheirSupplierAndConsumer() {
    TypeOpenProblem();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(HintOver(Form2->StringGrid1, 1, 2), Text("Поставщик A2 → потребитель B3"));
    QCOMPARE(HintOver(Form2->StringGrid2, 1, 0), Text("Запас поставщика A2"));
    QCOMPARE(HintOver(Form2->StringGrid3, 0, 2), Text("Потребность потребителя B3"));
    user::Click(Form2->Button1);
    const classic_sheet::Worksheet& sheet = Form2->Worksheet;
    // In the first row of the entered table one cell is in the plan and one is free.
    int occupied = -1;
    int free = -1;
    for (int col = 0; col < 3; ++col) (sheet.StringGrid4.IsOccupied(col, 0) ? occupied : free) = col;
    QVERIFY(occupied >= 0 && free >= 0);
    const auto route = [](int col) { return Text("Поставщик A1 → потребитель B") + QString::number(col + 1); };
    const auto tariff = [](int col) { return Text("\nтариф ") + QString::number(OpenProblem().Cost(0, col)); };
    QCOMPARE(HintOver(Form2->StringGrid4, 0, occupied),
             route(occupied) + tariff(occupied) + Text(", поставка ") +
                 QString::fromStdString(sheet.StringGrid4.Cell(occupied, 0)));
    QCOMPARE(HintOver(Form2->StringGrid4, 0, free),
             route(free) + tariff(free) + Text(", свободная клетка, оценка ") +
                 QString::fromStdString(sheet.StringGrid5.Cell(free, 0)));
    QCOMPARE(HintOver(Form2->StringGrid4, 1, 3).section(u'\n', 0, 0), Text("Поставщик A2 → потребитель B4*"));
    QCOMPARE(HintOver(Form2->StringGrid6, 0, 3), Text("Потенциал потребителя B4*: v4"));
    QCOMPARE(HintOver(Form2->StringGrid7, 1, 0), Text("Потенциал поставщика A2: u2"));
}

QTEST_MAIN(SolutionWindowTest)
#include "solution_window_test.moc"
