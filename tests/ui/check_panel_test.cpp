// The check of a student's own solution in the workbook, driven as a student
// drives it: amounts, potentials and estimates typed into the cells, the
// signs of a cycle put with the mouse, θ and the claim in the panel, F7; the
// hints and the next step; the guided mode's picks; the question before
// the student's work goes.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "document/entered_table.h"
#include "texts/check_panel.h"
#include "texts/workbook.h"
#include "tutor/next_step.h"
#include "tutor_cases.h"
#include "user_actions.h"
#include "workbook/check_panel.h"
#include "workbook/guided_mode.h"
#include "workbook/student_table.h"
#include "workbook/workbook_window.h"

namespace {

using tutor_test::StudentSolution;
using workbook::CheckPanel;
using workbook::WorkbookWindow;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

class CheckPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void wrongSolutionsAreCaughtAtTheirStepAndPlace();
    void nextStepsAndHintsLeadARightSolutionToTheOptimum();
    void guidedPicksAreJudgedBeforeTheyAreTaken();
    void studentWorkIsAskedForBeforeItGoes();

private:
    CheckPanel* Panel() const { return window_->Checks(); }
    workbook::StudentTableModel* Model() const { return Panel()->Model(); }
    void Load(const char* problemText);
    void TypeInto(int row, int col, const QString& text);
    void ClickCell(int row, int col, Qt::MouseButton button);
    void ChooseEntry(workbook::Entry entry);
    void Write(const StudentSolution& solution);
    QString Said() const { return Panel()->Verdicts()->toPlainText(); }
    QPushButton* Button(const char* caption) const;

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<WorkbookWindow> window_;
};

void CheckPanelTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    window_ = std::make_unique<WorkbookWindow>();
    window_->show();
}

void CheckPanelTest::cleanup() {
    // The student's work goes without the question it would ask.
    if (window_) Panel()->Work() = {};
    window_.reset();
    sandbox_.reset();
}

void CheckPanelTest::Load(const char* problemText) {
    Panel()->Work() = {};
    // The problem before is replaced without being saved.
    const user::BoxAnswerer drop({Text(texts::kYesButton)});
    QVERIFY2(window_->TakeTable(document::EnteredTable::Of(tutor_test::ProblemOf(problemText))), qPrintable(drop.Texts().join(QStringLiteral(" | "))));
    if (!Panel()->IsOpen()) Panel()->StudentTableAction->trigger();
    QVERIFY(Panel()->IsOpen());
    QVERIFY(Panel()->Table()->isVisible());
    // The table laid out, so that its cells have their places.
    QCoreApplication::processEvents();
}

// The cell's editor opened as F2 opens it, the text typed over what it
// holds, Enter.
void CheckPanelTest::TypeInto(int row, int col, const QString& text) {
    workbook::StudentTableView* view = Panel()->Table();
    const QModelIndex at = Model()->index(row, col);
    view->MoveTo(at);
    view->edit(at);
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : view->findChildren<QLineEdit*>())
        if (open->isVisible()) editor = open;
    QVERIFY2(editor, qPrintable(QStringLiteral("no editor at %1,%2").arg(row).arg(col)));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits and closes the editor by a queued call; then it goes.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QLineEdit* open : view->findChildren<QLineEdit*>()) QVERIFY(!open->isVisible());
}

void CheckPanelTest::ClickCell(int row, int col, Qt::MouseButton button) {
    workbook::StudentTableView* view = Panel()->Table();
    const QRect cell = view->visualRect(Model()->index(row, col));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(view->viewport(), button, {}, cell.center());
}

void CheckPanelTest::ChooseEntry(workbook::Entry entry) {
    QTest::mouseClick(Panel()->EntryButtons->button(static_cast<int>(entry)), Qt::LeftButton);
    QCOMPARE(Model()->EntryKind(), entry);
}

QPushButton* CheckPanelTest::Button(const char* caption) const {
    for (QPushButton* button : Panel()->findChildren<QPushButton*>())
        if (button->text() == Text(caption)) return button;
    return nullptr;
}

// What the student wrote, into the table and the panel as they write it.
void CheckPanelTest::Write(const StudentSolution& solution) {
    const tutor::StudentPlan plan = tutor_test::PlanOf(solution.plan);
    ChooseEntry(workbook::Entry::Amounts);
    for (int row = 0; row < plan.rows; ++row)
        for (int col = 0; col < plan.cols; ++col)
            if (const tutor::PlanEntry& entry = plan.At(row, col); entry.written)
                TypeInto(row, col, entry.notWhole.empty() ? QString::number(entry.amount) : QString::fromStdString(entry.notWhole));
    if (solution.method) {
        const solver::FirstPlanMethod order[] = {solver::FirstPlanMethod::NorthWestCorner, solver::FirstPlanMethod::MinimumElement,
                                                 solver::FirstPlanMethod::Vogel, solver::FirstPlanMethod::DoublePreference};
        Panel()->MethodBox->setCurrentIndex(static_cast<int>(std::find(std::begin(order), std::end(order), *solution.method) - order) + 1);
    }
    const tutor::Task& task = Panel()->Task();
    for (std::size_t row = 0; row < solution.u.size(); ++row)
        if (solution.u[row]) TypeInto(static_cast<int>(row), task.cols + 1, QString::number(*solution.u[row]));
    for (std::size_t col = 0; col < solution.v.size(); ++col)
        if (solution.v[col]) TypeInto(task.rows + 1, static_cast<int>(col), QString::number(*solution.v[col]));
    if (!solution.estimates.empty()) {
        ChooseEntry(workbook::Entry::Estimates);
        for (const auto& [cell, estimate] : solution.estimates) TypeInto(cell.row, cell.col, QString::number(estimate));
    }
    // Marking a cycle says the plan is not optimal.
    const tutor::OptimalityClaim claim =
        solution.claim == tutor::OptimalityClaim::None && !solution.marks.empty() ? tutor::OptimalityClaim::NotOptimal : solution.claim;
    Panel()->ClaimBox->setCurrentIndex(static_cast<int>(claim));
    if (!solution.marks.empty()) {
        ChooseEntry(workbook::Entry::Marks);
        for (const tutor::MarkedCell& mark : solution.marks)
            ClickCell(mark.cell.row, mark.cell.col, mark.sign > 0 ? Qt::LeftButton : Qt::RightButton);
    }
    if (solution.theta) QTest::keyClicks(Panel()->ThetaEdit, QString::number(*solution.theta));
    if (solution.next) {
        QTest::mouseClick(Button(texts::kNewTable), Qt::LeftButton);
        const tutor::StudentPlan next = tutor_test::PlanOf(solution.next);
        ChooseEntry(workbook::Entry::Amounts);
        for (int row = 0; row < next.rows; ++row)
            for (int col = 0; col < next.cols; ++col)
                if (next.At(row, col).written) TypeInto(row, col, QString::number(next.At(row, col).amount));
    }
}

void CheckPanelTest::wrongSolutionsAreCaughtAtTheirStepAndPlace() {
    for (const StudentSolution& wrong : tutor_test::WrongSolutions()) {
        Load(wrong.problem);
        if (QTest::currentTestFailed()) return;
        const tutor::Task& task = Panel()->Task();
        const tutor::StudentPlan plan = tutor_test::PlanOf(wrong.plan);
        // The table holds the problem's lines and its added one: a plan of
        // another shape cannot be written into it.
        const bool fits = (plan.rows == task.rows && plan.cols == task.cols) ||
                          (plan.rows == task.enteredRows && plan.cols == task.enteredCols);
        if (!fits) continue;
        Write(wrong);
        if (QTest::currentTestFailed()) QFAIL(wrong.what);

        const QModelIndex at = Model()->IndexOf(wrong.where);
        const QVariant backgroundBefore = at.isValid() ? at.data(Qt::BackgroundRole) : QVariant();
        Panel()->CheckAction->trigger();
        QVERIFY2(Said().contains(QString::fromUtf8(wrong.says)), qPrintable(QString::fromUtf8(wrong.what) + QStringLiteral(": ") + Said()));
        // A mistake of the plan after the shift is shown in the next table.
        QCOMPARE(Model()->Table(), wrong.next ? 1 : 0);
        if (at.isValid()) {
            QVERIFY2(at.data(Qt::BackgroundRole) != backgroundBefore, wrong.what);
            QCOMPARE(Panel()->Table()->currentIndex(), at);
        }
    }
}

void CheckPanelTest::nextStepsAndHintsLeadARightSolutionToTheOptimum() {
    Load(tutor_test::kExample);
    Panel()->MethodBox->setCurrentIndex(2);  // the minimum element
    // Nothing written: the hints tell the first plan, then a cell, then the plan.
    Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(Text(texts::kDoFirstPlan)), qPrintable(Said()));
    Panel()->HintAction->trigger();
    Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(QStringLiteral("56 · · 20 / · 41 41 · / 16 61 · ·")), qPrintable(Said()));

    Panel()->NextStepAction->trigger();
    QCOMPARE(Model()->index(0, 0).data().toString(), QStringLiteral("56"));
    // A right first plan: the hints go on to the potentials.
    Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(Text(texts::kDoPotentials)), qPrintable(Said()));
    Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(QStringLiteral("Начните с клетки A1 → B1")), qPrintable(Said()));
    QCOMPARE(Panel()->Table()->currentIndex(), Model()->index(0, 0));
    Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(QStringLiteral("u1 = 0, u2 = 12, u3 = 4; v1 = 4, v2 = 12, v3 = 4, v4 = 0")), qPrintable(Said()));

    // A wrong potential typed: the hints lead to it, the next step waits.
    const int potentials[][3] = {{0, 5, 0}, {1, 5, 12}, {2, 5, 4}, {4, 0, 4}, {4, 1, 12}, {4, 2, 6}, {4, 3, 0}};
    for (const auto& [row, col, value] : potentials) TypeInto(row, col, QString::number(value));
    for (int level = 1; level <= 3; ++level) Panel()->HintAction->trigger();
    QVERIFY2(Said().contains(QStringLiteral("Посмотрите клетку A2 → B3")), qPrintable(Said()));
    QVERIFY2(Said().contains(QStringLiteral("A2 → B3: u2 + v3 = 12 + 6 = 18, а тариф 16")), qPrintable(Said()));
    Panel()->NextStepAction->trigger();
    QCOMPARE(Model()->index(4, 2).data().toString(), QStringLiteral("6"));
    TypeInto(4, 2, QStringLiteral("4"));

    // Step after step to the optimum, each one checked right.
    for (int step = 0; step < 30 && !Said().contains(QStringLiteral("Решение верно")); ++step) {
        Panel()->NextStepAction->trigger();
        Panel()->CheckAction->trigger();
        QVERIFY2(!Said().contains(QString::fromUtf8("\u2717")), qPrintable(Said()));
    }
    QVERIFY2(Said().contains(QStringLiteral("Решение верно: план оптимален, стоимость F = 2424")), qPrintable(Said()));
    QVERIFY(Panel()->Work().tables.size() >= 2);
}

void CheckPanelTest::guidedPicksAreJudgedBeforeTheyAreTaken() {
    Load(tutor_test::kExample);
    Panel()->MethodBox->setCurrentIndex(2);  // the minimum element
    Panel()->GuidedAction->trigger();
    QVERIFY(Panel()->Guided()->Active());
    QCOMPARE(Model()->index(0, 0).data().toString(), QStringLiteral("56"));
    // The program's own table takes no typing.
    QVERIFY(!(Model()->flags(Model()->index(0, 1)) & Qt::ItemIsEditable));

    const auto mark = [&](int row, int col) { return Model()->index(row, col).data(workbook::StudentMarkRole).toInt(); };
    ClickCell(0, 0, Qt::LeftButton);  // occupied: the entering cell comes first
    QCOMPARE(mark(0, 0), 0);
    QVERIFY2(Said().contains(Text(texts::kGuidedPickEnteringFirst)), qPrintable(Said()));
    ClickCell(0, 2, Qt::LeftButton);  // Δ13 = −4
    QCOMPARE(mark(0, 2), 0);
    QVERIFY2(Said().contains(QStringLiteral("A1 → B3: Δ13 = −4 — оценка не показывает улучшения")), qPrintable(Said()));
    ClickCell(1, 3, Qt::LeftButton);
    QCOMPARE(mark(1, 3), +1);
    ClickCell(0, 3, Qt::LeftButton);  // a − cell marked +
    QCOMPARE(mark(0, 3), 0);
    QVERIFY2(Said().contains(QStringLiteral("A1 → B4: знак должен быть «−»")), qPrintable(Said()));
    ClickCell(0, 1, Qt::RightButton);  // a free cell
    QCOMPARE(mark(0, 1), 0);
    QVERIFY2(Said().contains(QStringLiteral("A1 → B2: клетка свободна")), qPrintable(Said()));
    ClickCell(1, 2, Qt::RightButton);  // occupied, off the cycle
    QCOMPARE(mark(1, 2), 0);
    QVERIFY2(Said().contains(QStringLiteral("не входит в цикл")), qPrintable(Said()));
    for (const auto& [row, col, sign] : {std::tuple{0, 3, -1}, {0, 0, +1}, {2, 0, -1}, {2, 1, +1}, {1, 1, -1}})
        ClickCell(row, col, sign > 0 ? Qt::LeftButton : Qt::RightButton);
    // The cycle closed: the program shifted by θ = 16 and wrote the next table.
    QCOMPARE(Model()->Table(), 1);
    QVERIFY2(Said().contains(QStringLiteral("θ = 16")), qPrintable(Said()));
    QCOMPARE(Model()->index(1, 3).data().toString(), QStringLiteral("16"));
    QCOMPARE(Model()->index(2, 0).data().toString(), QString());

    // On to the optimum, each pass picked as the tutor works it out.
    for (int pass = 0; pass < 20 && !Panel()->Guided()->Finished(); ++pass) {
        const tutor::Plan& plan = Panel()->Guided()->CurrentPlan();
        const std::optional<tutor::Cell> entering = tutor::EnteringOf(Panel()->Task(), plan);
        QVERIFY(entering);
        for (const tutor::MarkedCell& pick : tutor::CycleOf(plan, *entering))
            ClickCell(pick.cell.row, pick.cell.col, pick.sign > 0 ? Qt::LeftButton : Qt::RightButton);
    }
    QVERIFY2(Said().contains(QStringLiteral("План оптимален")) && Said().contains(QStringLiteral("стоимость F = 2424")),
             qPrintable(Said()));
    // The student's own table was not touched.
    Panel()->GuidedAction->trigger();
    QVERIFY(!Panel()->Guided()->Active());
    QVERIFY(Panel()->Work().Empty());
}

void CheckPanelTest::studentWorkIsAskedForBeforeItGoes() {
    Load(tutor_test::kExample);
    TypeInto(0, 0, QStringLiteral("56"));
    {
        user::BoxAnswerer keep({Text(texts::kNoButton)});
        window_->NewProblem();
        QCOMPARE(keep.Boxes().size(), 1);
        QVERIFY(keep.Boxes().front().text.contains(QStringLiteral("Стереть его?")));
    }
    QVERIFY(!Panel()->Work().Empty());
    QCOMPARE(window_->Document().Table().ToProblem()->Cost(0, 0), 4);
    {
        user::BoxAnswerer drop({Text(texts::kYesButton), Text(texts::kNoButton)});
        QVERIFY(window_->MayDiscard());
    }
    QVERIFY(Panel()->Work().Empty());
}

}  // namespace

QTEST_MAIN(CheckPanelTest)
#include "check_panel_test.moc"
