// The sensitivity of the optimal plan as a window user meets it: the
// workbook's «Анализ чувствительности» window (its tables, what it says of
// conditions, the copy, an edit after the solve) and the section the
// account of either kind of window adds when asked, in its saved files too.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "account/Unit3.h"
#include "account_sensitivity.h"
#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "problem/problem.h"
#include "texts/report_detail.h"
#include "texts/russian.h"
#include "texts/sensitivity.h"
#include "ui/application.h"
#include "user_actions.h"
#include "workbook/problem_table_model.h"
#include "workbook/problem_table_view.h"
#include "workbook/sensitivity_window.h"
#include "workbook/workbook_window.h"

Q_DECLARE_METATYPE(problem::Problem)

namespace {

using workbook::SensitivityWindow;
using workbook::WorkbookWindow;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The classic exercise, optimum 435: its ranges and pair changes are worked
// by hand in the solver's sensitivity tests.
problem::Problem Textbook() {
    return {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}, {}};
}

// The cells of a table, one line of texts separated by "|" per row.
QStringList Rows(const QTableView* table) {
    QStringList rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col) cells << model->index(row, col).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

QString RouteRow(const QTableView* table, const QString& route) {
    for (const QString& row : Rows(table))
        if (row.startsWith(route + '|')) return row;
    return {};
}

// Every text the window shows above and in its tables' notes.
QString Words(const SensitivityWindow* window) {
    return window->PlanLine->text() + '\n' + window->RefusalLine->text() + '\n' + window->RangesNotes->text() + '\n' +
           window->ShadowNotes->text() + '\n' + window->Tabs->tabText(0);
}

// The notes are rich text: the texts' u_{i} stand as u<sub>i</sub> in them.
QString AsNote(const char* text) { return Text(text).replace("_{", "<sub>").replace("}", "</sub>"); }

// A program's output on a file: pdftotext, unzip (the tests of the account's
// files need both).
QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class SensitivityWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void rangesAndShadowPricesOfTheTextbookPlan();
    void conditionsAreSaidAsTheyHold_data();
    void conditionsAreSaidAsTheyHold();
    void copiedAsTextAndHtmlTable();
    void editMakesTheTablesStaleAndASolveRefreshesThem();
    void followsTheOtherOptimalPlanShown();
    void workbookAccountEndsWithTheSectionWhenAsked();
    void solutionWindowAccountUnchangedUntilAsked();
    void savedAccountCarriesTheSection_data();
    void savedAccountCarriesTheSection();

private:
    // The workbook with the problem solved and the sensitivity window open.
    SensitivityWindow* OpenFor(const problem::Problem& problem);

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<WorkbookWindow> window_;
};

void SensitivityWindowTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    window_ = std::make_unique<WorkbookWindow>();
    window_->show();
    QVERIFY(user::Activate(window_.get()));
}

void SensitivityWindowTest::cleanup() {
    window_.reset();
    sandbox_.reset();
}

SensitivityWindow* SensitivityWindowTest::OpenFor(const problem::Problem& problem) {
    if (!window_->TakeTable(document::EnteredTable::Of(problem))) return nullptr;
    if (!window_->Solve()) return nullptr;
    user::ChooseMenuItem(window_->menuBar(), window_->SensitivityAction);
    return window_->SensitivityView();
}

void SensitivityWindowTest::rangesAndShadowPricesOfTheTextbookPlan() {
    QVERIFY(!window_->SensitivityAction->isEnabled());
    SensitivityWindow* window = OpenFor(Textbook());
    QVERIFY(window && window->isVisible());
    QVERIFY(window->PlanLine->text().contains("435"));
    QVERIFY(window->StaleLine->isHidden());
    // An occupied cell both ways, free cells upwards without bound, one
    // occupied cell only from above; the amounts as the plan ships them.
    QCOMPARE(RouteRow(window->RangesTable, "A1 → B2"), QStringLiteral("A1 → B2|2|5|−2|7"));
    QCOMPARE(RouteRow(window->RangesTable, "A1 → B1"), QStringLiteral("A1 → B1|10||−3|") + Text(texts::kNoBoundCell));
    QCOMPARE(RouteRow(window->RangesTable, "A2 → B3"), QStringLiteral("A2 → B3|9|15|") + Text(texts::kNoBoundCell) + "|14");
    QCOMPARE(window->RangesTable->model()->rowCount(), 12);
    // A closed problem: v above, u to the left, the change for each pair.
    const QStringList shadow = Rows(window->ShadowTable);
    QCOMPARE(shadow.size(), 4);
    QCOMPARE(shadow[0], QStringLiteral("v||−3|2|4|11"));
    QCOMPARE(shadow[2], QStringLiteral("A2|5|+2|+7|+9|+16"));
    QVERIFY(window->ShadowNotes->text().contains(AsNote(texts::kShadowClosed)));
    QVERIFY(window->ShadowNotes->text().contains(Text(texts::kShadowSignCost)));
}

// What each kind of problem gets said, and the row of one route.
void SensitivityWindowTest::conditionsAreSaidAsTheyHold_data() {
    QTest::addColumn<problem::Problem>("problem");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("row");  // empty where no table is given
    QTest::addColumn<bool>("open");    // a supplier or a consumer is added

    problem::Problem forbidden = Textbook();
    forbidden.conditions.forbidden.assign(12, 0);
    forbidden.conditions.forbidden[0] = 1;
    const QString undefined = Text(texts::kRangeUndefinedCell);
    QTest::newRow("forbidden route") << forbidden << Text(texts::kSensitivityRangesRule).left(40) << "A1 → B1"
                                     << "A1 → B1|" + Text(texts::kForbiddenRouteCell) + "||" + undefined + "|" + undefined << false;

    problem::Problem profit = Textbook();
    profit.conditions.maximise = true;
    QTest::newRow("maximum of profit") << profit << AsNote(texts::kSensitivityMaximise) << "" << "" << false;

    problem::Problem decimals = Textbook();
    decimals.conditions.decimals = 1;  // every tariff a tenth of the textbook's
    QTest::newRow("decimal tariffs") << decimals << Text(texts::kSensitivityDecimal) << "A1 → B2"
                                     << "A1 → B2|0,2|5|−0,2|0,7" << false;

    // Two diagonal shipments fill the plan: one of its three cells ships 0.
    const problem::Problem degenerate{2, 2, {1, 5, 5, 1}, {10, 10}, {10, 10}, {}};
    QTest::newRow("degenerate plan") << degenerate << AsNote(texts::kSensitivityDegenerate) << "" << "" << false;

    const problem::Problem open{2, 3, {9, 2, 8, 9, 8, 6}, {30, 45}, {15, 30, 20}, {}};
    QTest::newRow("open problem") << open << AsNote(texts::kShadowAddedConsumer).left(40) << "" << "" << true;

    problem::Problem bounded = Textbook();
    bounded.conditions.minimum.assign(12, 0);
    bounded.conditions.minimum[0] = 5;
    QTest::newRow("route with a minimum") << bounded << Text(texts::kSensitivityBoundedRoutes) << "" << "" << false;
}

void SensitivityWindowTest::conditionsAreSaidAsTheyHold() {
    QFETCH(problem::Problem, problem);
    QFETCH(QString, said);
    QFETCH(QString, route);
    QFETCH(QString, row);
    QFETCH(bool, open);
    SensitivityWindow* window = OpenFor(problem);
    QVERIFY(window);
    QVERIFY2(Words(window).contains(said), qPrintable(Words(window)));
    if (!route.isEmpty()) QCOMPARE(RouteRow(window->RangesTable, route), row);
    const bool given = problem.conditions.minimum.empty();
    QCOMPARE(window->Tabs->isVisible(), given);
    QCOMPARE(window->RefusalLine->isVisible(), !given);
    QCOMPARE(window->CopyButton->isEnabled(), given);
    if (problem.conditions.maximise) {
        QCOMPARE(window->Tabs->tabText(0), Text(texts::kProfitRangesTab));
        QCOMPARE(window->RangesTable->model()->headerData(1, Qt::Horizontal).toString(), Text(texts::kProfitColumn));
    }
    if (open) {
        // A line for each supplier and each consumer, the change signed.
        const QStringList shadow = Rows(window->ShadowTable);
        QCOMPARE(shadow.size(), problem.rows + problem.cols);
        QVERIFY(shadow[0].startsWith("A1|"));
        QVERIFY(shadow.last().startsWith("B3|"));
    }
}

// The button copies the whole table of the tab shown; Ctrl+C the cells
// selected, under the headings of their columns.
void SensitivityWindowTest::copiedAsTextAndHtmlTable() {
    SensitivityWindow* window = OpenFor(Textbook());
    QVERIFY(window);
    user::Click(window->CopyButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QStringList lines = copied->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringList({Text(texts::kRouteColumn), Text(texts::kTariffColumn), Text(texts::kAmountColumn),
                                    Text(texts::kLowColumn), Text(texts::kHighColumn)})
                           .join('\t'));
    QCOMPARE(lines[2], QStringLiteral("A1 → B2\t2\t5\t−2\t7"));
    QVERIFY(copied->hasHtml());
    QVERIFY(copied->html().contains("<td>A1 → B2</td><td>2</td><td>5</td><td>−2</td><td>7</td>"));

    window->Tabs->setCurrentIndex(1);
    QTableView* shadow = window->ShadowTable;
    user::Focus(shadow);
    shadow->selectionModel()->select(QItemSelection(shadow->model()->index(1, 2), shadow->model()->index(2, 3)),
                                     QItemSelectionModel::ClearAndSelect);
    user::Press(shadow, Qt::Key_C, Qt::ControlModifier);
    lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, QStringList({"B1\tB2", "−3\t+2", "+2\t+7"}));
}

void SensitivityWindowTest::editMakesTheTablesStaleAndASolveRefreshesThem() {
    SensitivityWindow* window = OpenFor(Textbook());
    QVERIFY(window);
    user::Click(window->CopyButton);
    const QString before = QApplication::clipboard()->text();
    // A2 → B3 from 9 to 10, within its range: the same plan, other numbers.
    user::Focus(window_->Table());
    window_->Table()->MoveTo(window_->Model()->IndexOf({document::Part::Costs, 1, 2}));
    user::Type(window_->Table(), "10");
    user::Press(window_->Table(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(window->StaleLine->isVisible());
    QVERIFY(!window->Tabs->isEnabled());
    QVERIFY(!window->CopyButton->isEnabled());
    QCOMPARE(RouteRow(window->RangesTable, "A2 → B3"), QStringLiteral("A2 → B3|9|15|") + Text(texts::kNoBoundCell) + "|14");
    QApplication::clipboard()->clear();
    user::Focus(window->CloseButton);
    user::Press(window->CloseButton, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().isEmpty());

    user::Focus(window_->Table());
    user::Press(window_->Table(), Qt::Key_F9);
    QVERIFY(window->StaleLine->isHidden());
    QVERIFY(window->Tabs->isEnabled());
    QVERIFY(window->PlanLine->text().contains("450"));
    QCOMPARE(RouteRow(window->RangesTable, "A2 → B3"), QStringLiteral("A2 → B3|10|15|") + Text(texts::kNoBoundCell) + "|14");
    user::Click(window->CopyButton);
    QVERIFY(QApplication::clipboard()->text() != before);

    // Closed meanwhile, and a free tariff changed: the plan, its potentials
    // and its total stay, the tariff's row does not.
    user::Click(window->CloseButton);
    user::Focus(window_->Table());
    window_->Table()->MoveTo(window_->Model()->IndexOf({document::Part::Costs, 0, 0}));
    user::Type(window_->Table(), "12");
    user::Press(window_->Table(), Qt::Key_Return);
    user::Press(window_->Table(), Qt::Key_F9);
    user::ChooseMenuItem(window_->menuBar(), window_->SensitivityAction);
    QCOMPARE(RouteRow(window->RangesTable, "A1 → B1"), QStringLiteral("A1 → B1|12||−3|") + Text(texts::kNoBoundCell));
}

// Two optimal plans of equal tariffs: the window gives the ranges of the
// one on screen.
void SensitivityWindowTest::followsTheOtherOptimalPlanShown() {
    SensitivityWindow* window = OpenFor({2, 2, {3, 3, 3, 3}, {5, 5}, {5, 5}, {}});
    QVERIFY(window);
    const QStringList found = Rows(window->RangesTable);
    user::ChooseMenuItem(window_->menuBar(), window_->OtherOptimumAction);
    QVERIFY(window_->Model()->ShowsOtherOptimum());
    const QStringList other = Rows(window->RangesTable);
    QVERIFY(other != found);
    QVERIFY(window->StaleLine->isHidden());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const QString amount = other[row * 2 + col].section('|', 2, 2);
            const qlonglong shown = window_->Model()->index(row, col).data(workbook::AmountRole).toLongLong();
            QCOMPARE(amount.isEmpty() ? 0 : amount.toLongLong(), shown);
        }
}

void SensitivityWindowTest::workbookAccountEndsWithTheSectionWhenAsked() {
    QVERIFY(window_->TakeTable(document::EnteredTable::Of(Textbook())));
    QVERIFY(window_->Solve());
    QVERIFY(!window_->SensitivityInSteps->Item->isChecked());
    window_->StepsAction->trigger();
    TForm3* account = window_->StepsWindow();
    const int plain = account->StepCount();
    QVERIFY(!account->StepList->itemText(plain - 1).contains(Text(texts::kSensitivityHeading)));
    account->StepListChange(2);
    // Asked for while the account is shown: it follows, on the same step.
    user::ChooseMenuItem(window_->menuBar(), window_->SensitivityInSteps->Item);
    QCOMPARE(account->StepCount(), plain + 1);
    QCOMPARE(account->CurrentStep(), 2);
    QVERIFY(account->StepList->itemText(plain).endsWith(Text(texts::kSensitivityHeading)));
    account->StepListChange(plain);
    QVERIFY(account->StepView->toPlainText().contains("тариф A1 → B2 может меняться от −2 до 7"));
    // Kept for the next run, by the workbook alone.
    window_ = std::make_unique<WorkbookWindow>();
    QVERIFY(window_->SensitivityInSteps->Item->isChecked());
    auto application = user::StartProgram();
    QVERIFY(!Form2->SensitivityInSteps->Item->isChecked());
    user::StopProgram(application);
}

void SensitivityWindowTest::solutionWindowAccountUnchangedUntilAsked() {
    window_.reset();
    auto application = user::StartProgram();
    Form2->ShowProblem(Textbook());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    user::Click(Form2->Button1);
    user::Click(Form2->StepsButton);
    const int plain = Form3->StepCount();
    QVERIFY(!Form3->StepList->itemText(plain - 1).contains(Text(texts::kSensitivityHeading)));
    user::ChooseMenuItem(Form2->MenuBar(), Form2->SensitivityInSteps->Item);
    QCOMPARE(Form3->StepCount(), plain + 1);
    Form3->StepListChange(plain);
    QVERIFY(Form3->StepView->toPlainText().contains("лишняя единица у A2 и у B4: итог изменится на +16"));
    user::StopProgram(application);
    application = user::StartProgram();
    QVERIFY(Form2->SensitivityInSteps->Item->isChecked());
    user::StopProgram(application);
}

// Each format the account is saved in, read back as its readers would.
void SensitivityWindowTest::savedAccountCarriesTheSection_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::newRow("PDF") << "ход решения.pdf" << Text(texts::kPdfFiles);
    QTest::newRow("HTML") << "ход решения.html" << Text(texts::kHtmlFiles);
    QTest::newRow("OpenDocument") << "ход решения.odt" << Text(texts::kOdtFiles);
}

void SensitivityWindowTest::savedAccountCarriesTheSection() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QVERIFY(window_->TakeTable(document::EnteredTable::Of(Textbook())));
    QVERIFY(window_->Solve());
    user::ChooseMenuItem(window_->menuBar(), window_->SensitivityInSteps->Item);
    window_->StepsAction->trigger();
    const QString path = sandbox_->Path(name);
    sandbox_->Dialogs().AnswerFile(path, filter);
    user::Click(window_->StepsWindow()->SaveButton);
    QString text;
    if (name.endsWith(".pdf")) {
        text = Output("pdftotext", {"-enc", "UTF-8", path, "-"}).simplified();
    } else if (name.endsWith(".odt")) {
        text = Output("unzip", {"-p", path, "content.xml"});
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(file.readAll());
    }
    QVERIFY2(!text.isEmpty(), qPrintable(path));
    QVERIFY(text.contains(Text(texts::kSensitivityHeading)));
    QVERIFY(text.contains("тариф A1 → B2 может меняться от −2 до 7"));
    QVERIFY(text.contains(Text(texts::kShadowPricesHeading)));
}

QTEST_MAIN(SensitivityWindowTest)
#include "sensitivity_window_test.moc"
