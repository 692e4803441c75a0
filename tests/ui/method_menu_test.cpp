// The «Метод» menu of the solution window, through clicks: the first-plan
// method and the entering rule the solve action uses, the caption that names
// the method, and the choice remembered for the next run.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "account/Unit3.h"
#include "method_menu.h"
#include "app/window_switch.h"
#include "workbook/workbook_window.h"
#include "texts/methods.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "user_actions.h"
#include "problem/problem.h"

namespace {

// The texts constants hold UTF-8 bytes, which need this conversion to compare with widget text.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The classic exercise: north-west 520, minimum element and Vogel 475, optimum 435.
problem::Problem Textbook() {
    // Balanced: supplies 15 + 25 + 10 and demands 5 + 15 + 15 + 15 are each 50. The costs are
    // given row by row.
    return {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}, {}};
}

}  // namespace

// Each test runs against a freshly started program in its own sandbox, with the remembered
// settings cleared first.
class MethodMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void minimumElementAndTextOrderByDefault();
    void chosenMethodAndRuleSolve_data();
    void chosenMethodAndRuleSolve();
    void choiceIsRememberedForTheNextRun_data();
    void choiceIsRememberedForTheNextRun();
    void firstPlanItemsKeepTheirOrderWithDoublePreferenceLast();
    void doublePreferenceIsCarriedBetweenTheWindows();

private:
    void StartProgram();
    // Every step of the account, one after another.
    QString Account();

    // The sandbox is created before the program starts and reset only after the program stops.
    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<ui::Application> application_;
};

void MethodMenuTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    // Cleared so that a choice remembered by one test cannot reach the next. The defaults test
    // depends on this.
    QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")).clear();
    StartProgram();
}

void MethodMenuTest::StartProgram() {
    // After start, the solution window's owner window (Form1) must be the active one.
    application_ = user::StartProgram();
    QVERIFY(Form1->isActiveWindow());
}

void MethodMenuTest::cleanup() {
    user::StopProgram(application_);
    sandbox_.reset();
}

// The account opens on its first step and is read page by page. The loop ends only when the Next
// button turns off, so every step's text ends up in one string.
QString MethodMenuTest::Account() {
    user::Click(Form2->StepsButton);
    QString text = Form3->StepView->toPlainText();
    while (Form3->NextButton->isEnabled()) {
        user::Click(Form3->NextButton);
        text += Form3->StepView->toPlainText();
    }
    return text;
}

void MethodMenuTest::minimumElementAndTextOrderByDefault() {
    QVERIFY(Form2->Methods->MinimumElementItem->isChecked());
    QVERIFY(Form2->Methods->TextOrderItem->isChecked());
    QCOMPARE(Form2->windowTitle(), Text(texts::kForm2Caption));
    Form2->ShowProblem(Textbook());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // The problem is solved first, so that the account has steps to show.
    user::Click(Form2->Button1);
    const QString account = Account();
    QVERIFY(account.contains(Text(texts::kMinimumElementRule)));
    QVERIFY(account.contains(Text(texts::kTextOrderRule)));
}

void MethodMenuTest::chosenMethodAndRuleSolve_data() {
    // An index into the firstPlans array below, in the order of the menu's items.
    QTest::addColumn<int>("firstPlan");  // 0 north-west, 1 minimum element, 2 Vogel, 3 double preference
    QTest::addColumn<bool>("largest");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("methodRule");
    QTest::addColumn<QString>("firstCost");
    // From the same problem, the first plan costs 520 by the north-west corner and 475 by each of
    // the other three methods.
    QTest::newRow("north-west, text order") << 0 << false << Text(texts::kForm2CaptionNorthWest)
                                            << Text(texts::kNorthWestRule) << "F = 520.";
    QTest::newRow("minimum element, largest") << 1 << true << Text(texts::kForm2Caption)
                                              << Text(texts::kMinimumElementRule) << "F = 475.";
    QTest::newRow("Vogel, largest") << 2 << true << Text(texts::kForm2CaptionVogel) << Text(texts::kVogelRule)
                                    << "F = 475.";
    QTest::newRow("double preference, text order") << 3 << false << Text(texts::kForm2CaptionDoublePreference)
                                                   << Text(texts::kDoublePreferenceRule) << "F = 475.";
}

void MethodMenuTest::chosenMethodAndRuleSolve() {
    QFETCH(int, firstPlan);
    QFETCH(bool, largest);
    QFETCH(QString, caption);
    QFETCH(QString, methodRule);
    QFETCH(QString, firstCost);
    Form2->ShowProblem(Textbook());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    MethodMenu* methods = Form2->Methods;
    QAction* const firstPlans[] = {methods->NorthWestItem, methods->MinimumElementItem, methods->VogelItem,
                                   methods->DoublePreferenceItem};
    // The method is chosen first and then the entering rule, each through the menu bar as a click
    // would choose it. The checks after this confirm that the two rule items exclude each other.
    user::ChooseMenuItem(Form2->MenuBar(), firstPlans[firstPlan]);
    user::ChooseMenuItem(Form2->MenuBar(), largest ? methods->LargestEstimateItem : methods->TextOrderItem);
    QVERIFY(firstPlans[firstPlan]->isChecked());
    QCOMPARE(methods->LargestEstimateItem->isChecked(), largest);
    QCOMPARE(methods->TextOrderItem->isChecked(), !largest);
    QCOMPARE(Form2->windowTitle(), caption);

    user::Click(Form2->Button1);
    // Whatever the method and rule, the solve reaches the optimum 435.
    QCOMPARE(Form2->Label2->text().trimmed(), Text(texts::kResultPrefix) + "435$");
    const QString account = Account();
    QVERIFY(account.contains(methodRule));
    QVERIFY(account.contains(Text("Стоимость опорного плана: ") + firstCost));
    QVERIFY(account.contains(Text(largest ? texts::kLargestEstimateRule : texts::kTextOrderRule)));
}

void MethodMenuTest::choiceIsRememberedForTheNextRun_data() {
    QTest::addColumn<int>("firstPlan");  // 2 Vogel, 3 double preference
    QTest::addColumn<QString>("caption");
    QTest::newRow("Vogel") << 2 << Text(texts::kForm2CaptionVogel);
    QTest::newRow("double preference") << 3 << Text(texts::kForm2CaptionDoublePreference);
}

void MethodMenuTest::choiceIsRememberedForTheNextRun() {
    QFETCH(int, firstPlan);
    QFETCH(QString, caption);
    // The same item is picked from either window's menu, so one choice can be checked in both.
    const auto firstPlanItem = [firstPlan](const MethodMenu* methods) {
        return firstPlan == 2 ? methods->VogelItem : methods->DoublePreferenceItem;
    };
    Form2->ShowProblem(Textbook());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    user::ChooseMenuItem(Form2->MenuBar(), firstPlanItem(Form2->Methods));
    user::ChooseMenuItem(Form2->MenuBar(), Form2->Methods->LargestEstimateItem);
    {
        // The workbook keeps a choice of its own.
        workbook::WorkbookWindow workbook;
        workbook.show();
        user::ChooseMenuItem(workbook.menuBar(), firstPlanItem(workbook.Methods));
        user::ChooseMenuItem(workbook.menuBar(), workbook.Methods->TextOrderItem);
    }
    // The restart reads back what each window stored: the solution window keeps the largest
    // estimate, and the workbook keeps text order.
    user::StopProgram(application_);
    StartProgram();
    QVERIFY(firstPlanItem(Form2->Methods)->isChecked());
    QVERIFY(Form2->Methods->LargestEstimateItem->isChecked());
    QCOMPARE(Form2->windowTitle(), caption);
    workbook::WorkbookWindow workbook;
    QVERIFY(firstPlanItem(workbook.Methods)->isChecked());
    QVERIFY(workbook.Methods->TextOrderItem->isChecked());
}

// The solution window's items read as they always have; the new one comes
// after them, in the workbook's menu as well.
void MethodMenuTest::firstPlanItemsKeepTheirOrderWithDoublePreferenceLast() {
    // The solution window and the workbook must list the same items in this order.
    const QStringList expected{Text(texts::kNorthWestItem), Text(texts::kMinimumElementItem), Text(texts::kVogelItem),
                               Text(texts::kDoublePreferenceItem)};
    workbook::WorkbookWindow workbook;
    for (const MethodMenu* methods : {Form2->Methods, workbook.Methods}) {
        QStringList items;
        // The menu's first action is expected to be the submenu of first-plan methods.
        const QMenu* firstPlan = methods->Menu->actions().first()->menu();
        QVERIFY(firstPlan);
        for (const QAction* item : firstPlan->actions()) items << item->text();
        QCOMPARE(items, expected);
    }
}

// A problem solved in the workbook by double preference goes to the solution
// window with its method, and back.
void MethodMenuTest::doublePreferenceIsCarriedBetweenTheWindows() {
    Form2->ShowProblem(Textbook());
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
    workbook::WorkbookWindow* workbook = app::TheWorkbook();
    QVERIFY(workbook->isVisible());
    user::ChooseMenuItem(workbook->menuBar(), workbook->Methods->DoublePreferenceItem);
    QVERIFY(workbook->Solve());
    QVERIFY(workbook->StateLabel()->text().contains(Text(texts::kDoublePreferenceName)));

    // Going back to the solution window carries the workbook's double preference into its menu,
    // its caption and its account.
    workbook->ToOldWindowsAction->trigger();
    QVERIFY(Form2->isVisible());
    QVERIFY(Form2->Methods->DoublePreferenceItem->isChecked());
    QCOMPARE(Form2->windowTitle(), Text(texts::kForm2CaptionDoublePreference));
    QVERIFY(Account().contains(Text(texts::kDoublePreferenceRule)));

    // Vogel is chosen in the workbook, then the workbook is opened again from the solution window.
    // Its menu shows double preference again, so the method comes back with the problem.
    user::ChooseMenuItem(workbook->menuBar(), workbook->Methods->VogelItem);
    user::ChooseMenuItem(Form2->MenuBar(), Form2->WorkbookItem);
    QVERIFY(workbook->Methods->DoublePreferenceItem->isChecked());
    delete workbook;
}

QTEST_MAIN(MethodMenuTest)
#include "method_menu_test.moc"
