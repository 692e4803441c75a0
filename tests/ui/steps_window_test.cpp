// The account of the solution on screen: the solution window's button that
// opens it and the window that shows it a step at a time.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTextDocument>
#include <memory>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "account/Unit3.h"
#include "texts/report_detail.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "user_actions.h"

namespace {

// Wraps QString::fromUtf8 so the char* texts constants and the Cyrillic literals compare as
// Unicode strings against widget text.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The plain text of the step now shown in the steps window; most checks below search this text for
// headings and results.
QString Shown() { return Form3->StepView->toPlainText(); }

// The first table of the step shown: its head cells, one text line each
// when no word is broken.
int LinesOfHeadCell(int col) {
    // Walks the document's blocks in order and stops at the first block that lies in a table, so
    // only the first table of the step is measured; -1 means the step holds no table.
    QTextDocument* document = Form3->StepView->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable* table = cursor.currentTable();
        if (!table) continue;
        // Row 0 is the head row, and the cell's first cursor position gives the block whose
        // laid-out line count shows whether the head text wrapped.
        const QTextBlock head = table->cellAt(0, col).firstCursorPosition().block();
        return head.layout()->lineCount();
    }
    return -1;
}

}  // namespace

class StepsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and cleanup after it, so every test starts from
    // a fresh sandbox and a newly started program.
    void init();
    void cleanup();

    void buttonOffersTheAccountOfTheLastCompletedSolveOnly();
    void buttonStandsRightOfTheHeadingLastInTabOrder();
    void opensOnTheFirstStepAndMovesBackAndForth();
    void passStepsShowTheirCyclePicture();
    void textCanBeSelectedAndCopied();
    void savesTheWholeAccountAsHtml();
    void cancelledSaveLeavesNoFile();
    void stepsListAndHomeEndJumpToAStep();
    void largeAccountKeepsItsButtonsAndHeadsWhole();

private:
    void HandOver();
    // Types in a 2 x 3 problem; a non-empty supply replaces the typed first
    // supply by pasting it.
    void EnterProblem(const QString& firstSupply = {});
    void OpenAccount();
    // A 30 x 30 problem of many passes, put into the cells directly.
    void OpenLargeAccount();

    // Created in init before the program starts, and released in cleanup only after the program is
    // stopped.
    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<ui::Application> application_;
};

void StepsWindowTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    application_ = user::StartProgram();
    QVERIFY(Form1->isActiveWindow());
}

void StepsWindowTest::cleanup() {
    user::StopProgram(application_);
    // Reset after StopProgram, so the sandbox outlives the program that ran inside it.
    sandbox_.reset();
}

void StepsWindowTest::HandOver() {
    // Two rows and three columns; the button hands the sizes on to Form2, which the later steps
    // fill.
    user::Type(Form1->Edit1, "2");
    user::Type(Form1->Edit2, "3");
    user::Click(Form1->Button1);
}

void StepsWindowTest::EnterProblem(const QString& firstSupply) {
    const QStringList costs{"6", "6", "8", "7", "2", "3"};
    // i / 3 is the first cell index and i % 3 the second, so the six costs fill two lines of three
    // in order; for example, i = 4 lands at (1, 1) with cost 2.
    for (int i = 0; i < costs.size(); ++i) user::TypeIntoCell(Form2->StringGrid1, i / 3, i % 3, costs[i]);
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, "30");
    // Pasted after "30" was typed, so a supply of "30x" ends up in the cell, which the first test
    // uses to provoke a conversion error.
    if (!firstSupply.isEmpty()) user::Paste(Form2->StringGrid2, firstSupply);
    user::TypeIntoCell(Form2->StringGrid2, 1, 0, "20");
    for (int j = 0; j < 3; ++j) user::TypeIntoCell(Form2->StringGrid3, 0, j, QStringList{"5", "10", "15"}[j]);
}

void StepsWindowTest::OpenAccount() {
    HandOver();
    EnterProblem();
    user::Click(Form2->Button1);
    // Solving first is required, since StepsButton stays disabled until a solve completes.
    user::Click(Form2->StepsButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
}

void StepsWindowTest::buttonOffersTheAccountOfTheLastCompletedSolveOnly() {
    HandOver();
    QVERIFY(!Form2->StepsButton->isEnabled());
    user::BoxAnswerer boxes;

    user::Click(Form2->Button1);  // nothing typed in: three warnings
    QCOMPARE(boxes.Boxes().size(), 3);
    QVERIFY(!Form2->StepsButton->isEnabled());

    // Every cell is now filled except that the first supply reads "30x", so only that cell fails
    // to convert.
    EnterProblem("30x");
    user::Click(Form2->Button1);  // the conversion error
    QCOMPARE(boxes.Texts().last(), "'30x' is not a valid integer value.");
    QVERIFY(!Form2->StepsButton->isEnabled());

    user::ClickCell(Form2->StringGrid2, 0, 0);
    // End then Backspace removes the trailing x, leaving "30" and a valid problem.
    user::Press(Form2->StringGrid2, Qt::Key_End);
    user::Press(Form2->StringGrid2, Qt::Key_Backspace, Qt::NoModifier, "\b");
    user::Click(Form2->Button1);
    // 115 is the least cost for these numbers: 5 units at 6 and 5 at 6 from the first supply, then
    // 5 at 2 and 15 at 3 from the second, giving 30 + 30 + 10 + 45.
    QCOMPARE(Form2->Label2->text(), Text("Суммарная стоимость перевозок = 115$"));
    QVERIFY(Form2->StepsButton->isEnabled());

    // The locked supply column takes no typing; a text that is no number gets
    // there only from outside, and the next press fails on it.
    Form2->Worksheet.StringGrid2.SetCell(0, 0, "2147483648");
    user::Click(Form2->Button1);
    QCOMPARE(boxes.Texts().last(), "'2147483648' is not a valid integer value.");
    // A failed solve disables the button again, even though the previous solve had succeeded.
    QVERIFY(!Form2->StepsButton->isEnabled());
}

void StepsWindowTest::buttonStandsRightOfTheHeadingLastInTabOrder() {
    HandOver();
    EnterProblem();
    user::Click(Form2->Button1);
    QCOMPARE(Form2->StepsButton->text(), Text(texts::kSolutionSteps));
    // Pixel-exact geometry, with the position and size both fixed.
    QCOMPARE(Form2->StepsButton->geometry(), QRect(656, 24, 137, 33));
    QCOMPARE(Form2->StepsButton->font(), Form2->Button1->font());
    QCOMPARE(Form2->StepsButton->font().family(), "Arial");
    QVERIFY(Form2->StepsButton->font().bold());
    QCOMPARE(Form2->StepsButton->font().pixelSize(), 16);
    user::Focus(Form2->StringGrid7);
    // Tab from StringGrid7 landing on StepsButton shows that the button follows the last grid in
    // tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->StepsButton);
    QVERIFY(Form2->Label1->geometry().right() < Form2->StepsButton->geometry().left());
}

void StepsWindowTest::opensOnTheFirstStepAndMovesBackAndForth() {
    OpenAccount();
    QVERIFY(Form3->isVisible());
    QVERIFY(!Form3->isModal());
    // Differing minimum and maximum sizes mean the window can be resized, which the resize at the
    // end of the test confirms.
    QVERIFY(Form3->minimumSize() != Form3->maximumSize());
    QCOMPARE(Form3->windowTitle(), Text(texts::kSolutionSteps));
    QCOMPARE(Form3->CurrentStep(), 0);
    QVERIFY(Shown().contains(QStringLiteral("1. ") + Text(texts::kProblemHeading)));
    QVERIFY(!Shown().contains(QStringLiteral("2. ") + Text(texts::kFirstPlanHeading)));
    QVERIFY(!Form3->BackButton->isEnabled());
    QVERIFY(Form3->NextButton->isEnabled());
    QCOMPARE(Form3->StepLabel->text(), QStringLiteral("Шаг 1 из %1").arg(Form3->StepCount()));

    user::Click(Form3->NextButton);
    QVERIFY(Shown().startsWith(QStringLiteral("2. ") + Text(texts::kFirstPlanHeading)));
    // Only one step is shown at a time, so the first step's heading has gone once the second is
    // shown.
    QVERIFY(!Shown().contains(Text(texts::kProblemHeading)));
    QVERIFY(Form3->BackButton->isEnabled());
    while (Form3->NextButton->isEnabled()) user::Click(Form3->NextButton);
    QCOMPARE(Form3->CurrentStep(), Form3->StepCount() - 1);
    QVERIFY(Shown().contains(Text(texts::kOptimalPlanHeading)));
    QVERIFY(Shown().contains(QStringLiteral(" = 115.")));
    user::Click(Form3->BackButton);
    QCOMPARE(Form3->CurrentStep(), Form3->StepCount() - 2);

    // The solution window stays usable, and opening again starts over.
    QVERIFY(Form2->isEnabled());
    user::Click(Form2->StepsButton);
    // Clicking the button again while the window is already open resets it to the first step
    // instead of keeping the step it was on.
    QCOMPARE(Form3->CurrentStep(), 0);

    Form3->resize(900, 700);
    QCOMPARE(Form3->size(), QSize(900, 700));
}

void StepsWindowTest::passStepsShowTheirCyclePicture() {
    OpenAccount();
    // The loop also stops when Next is disabled, so it cannot run forever if no step has a cycle
    // heading.
    while (!Shown().contains(Text(texts::kCycleHeading)) && Form3->NextButton->isEnabled())
        user::Click(Form3->NextButton);
    QTextDocument* document = Form3->StepView->document();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            if (!image.isValid()) continue;
            ++pictures;
            // Looks up the image by its name in the document's resources; a null QImage means the
            // picture was named but never supplied.
            const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            QVERIFY(!loaded.value<QImage>().isNull());
        }
    // Exactly one picture is expected on the first step that shows a cycle.
    QCOMPARE(pictures, 1);
}

void StepsWindowTest::textCanBeSelectedAndCopied() {
    OpenAccount();
    QVERIFY(Form3->StepView->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(Form3->StepView->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    user::Focus(Form3->StepView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().contains(Text(texts::kProblemHeading)));
}

void StepsWindowTest::savesTheWholeAccountAsHtml() {
    OpenAccount();
    const QString path = sandbox_->Path(QStringLiteral("account"));
    user::FileDialogAnswerer answer(path, Text(texts::kHtmlFiles));
    user::Click(Form3->SaveButton);
    QVERIFY(answer.Answered());
    // The dialog is answered with a path that has no extension, and the saved file is expected
    // with ".html" appended.
    QFile saved(path + ".html");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(saved.readAll());
    QVERIFY(page.contains(Text(texts::kOptimalPlanHeading)));
    QVERIFY(page.contains(QStringLiteral(" = 115.")));
    // The pictures are embedded as base64 data URIs, so the page needs no side files.
    QVERIFY(page.contains(QStringLiteral("data:image/png;base64,")));
}

void StepsWindowTest::cancelledSaveLeavesNoFile() {
    OpenAccount();
    const QString path = sandbox_->Path(QStringLiteral("cancelled.pdf"));
    user::BoxAnswerer boxes;
    // The next progress dialog is cancelled, which stops the PDF export part way through.
    sandbox_->Dialogs().CancelNextProgress();
    user::FileDialogAnswerer answer(path, Text(texts::kPdfFiles));
    user::Click(Form3->SaveButton);
    QCOMPARE(sandbox_->Dialogs().CancelledProgress(), 1);
    QVERIFY(!QFile::exists(path));
    // Besides the chosen path, no file starting with "cancelled" may remain in the sandbox folder,
    // so no leftover file is allowed.
    QCOMPARE(QDir(sandbox_->Folder()).entryList({QStringLiteral("cancelled*")}, QDir::Files), QStringList());
    // A cancelled save raises no message box, and the window stays enabled.
    QVERIFY(boxes.Boxes().isEmpty());
    QVERIFY(Form3->isEnabled());
}

void StepsWindowTest::stepsListAndHomeEndJumpToAStep() {
    OpenAccount();
    QComboBox* list = Form3->StepList;
    QCOMPARE(list->count(), Form3->StepCount());
    QCOMPARE(list->itemText(0), QStringLiteral("1. ") + Text(texts::kProblemHeading));
    QCOMPARE(list->itemText(1), QStringLiteral("2. ") + Text(texts::kFirstPlanHeading));
    QCOMPARE(list->itemText(2), QStringLiteral("3. Итерация 1"));
    QCOMPARE(list->itemText(list->count() - 1),
             QStringLiteral("%1. ").arg(list->count()) + Text(texts::kOptimalPlanHeading));

    user::Focus(list);
    QTest::keyClick(list, Qt::Key_Down);  // the way a user picks from a closed list
    QCOMPARE(Form3->CurrentStep(), 1);
    // Setting the index directly must move the view just as the keyboard pick did.
    list->setCurrentIndex(2);
    QCOMPARE(Form3->CurrentStep(), 2);
    QVERIFY(Shown().startsWith(QStringLiteral("3. Итерация 1")));
    QVERIFY(Form3->BackButton->isEnabled());

    user::Click(Form3->NextButton);
    // The list follows the buttons as well, so moving by Next updates its selection.
    QCOMPARE(list->currentIndex(), 3);
    user::Focus(Form3->NextButton);
    // End pressed while the Next button has focus jumps to the last step.
    QTest::keyClick(Form3->NextButton, Qt::Key_End);
    QCOMPARE(Form3->CurrentStep(), Form3->StepCount() - 1);
    QCOMPARE(list->currentIndex(), Form3->StepCount() - 1);
    QVERIFY(!Form3->NextButton->isEnabled());
    user::Focus(Form3->StepView);  // read only: the keys are not the text's
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(Form3->CurrentStep(), 0);
    QVERIFY(Shown().contains(QStringLiteral("1. ") + Text(texts::kProblemHeading)));
}

void StepsWindowTest::OpenLargeAccount() {
    // 30 by 30 is too large for the step-by-step typing used in EnterProblem, so the cells are set
    // directly on the worksheet.
    const int size = 30;
    user::Type(Form1->Edit1, QString::number(size));
    user::Type(Form1->Edit2, QString::number(size));
    user::Click(Form1->Button1);
    classic_sheet::Worksheet& sheet = Form2->Worksheet;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col)
            sheet.StringGrid1.SetCell(col, row, std::to_string((row * 37 + col * 91 + row * col * 7) % 997 + 1));
    for (int line = 0; line < size; ++line) {
        // Supplies and demands both run from 100 to 129, so each side totals 3435 and the problem
        // is balanced.
        sheet.StringGrid2.SetCell(0, line, std::to_string(100 + line));
        sheet.StringGrid3.SetCell(line, 0, std::to_string(100 + line));
    }
    user::Click(Form2->Button1);
    user::Click(Form2->StepsButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
}

void StepsWindowTest::largeAccountKeepsItsButtonsAndHeadsWhole() {
    OpenLargeAccount();
    // The head of the account says which passes are shown in full.
    QVERIFY(Shown().contains(QStringLiteral("Чтобы отчёт оставался обозримым")));
    QVERIFY(Shown().contains(Text(texts::kTableLegend)));
    // Fewer than 12 steps for a problem of many passes confirms that the account leaves some
    // passes out instead of showing every one.
    QVERIFY(Form3->StepCount() < 12);

    // At the smallest allowed size, every control must still fit inside the window, be no narrower
    // than its size hints, and overlap no other control.
    Form3->resize(Form3->minimumSize());
    QVERIFY(Form3->minimumWidth() >= 420);
    // Lets the layout apply the resize before any geometry is read.
    QCoreApplication::processEvents();
    const QList<QWidget*> controls{Form3->BackButton, Form3->NextButton, Form3->StepList, Form3->SaveButton,
                                   Form3->PrintButton, Form3->StepLabel};
    for (QWidget* control : controls) {
        QVERIFY2(Form3->rect().contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(control->width() >= control->minimumSizeHint().width());
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        for (QWidget* other : controls)
            if (other != control) QVERIFY(!control->geometry().intersects(other->geometry()));
    }

    // The first pass: v above the plan, u beside it.
    Form3->StepList->setCurrentIndex(Form3->StepList->findText(QStringLiteral("Итерация 1"), Qt::MatchEndsWith));
    // The newline right after the heading rules out a longer match such as "Итерация 10".
    QVERIFY(Shown().contains(QStringLiteral(". Итерация 1\n")));
    // Each checked head cell must lay out as a single line, which shows that no head word is
    // broken.
    for (int col : {2, 11, 31, 32}) QCOMPARE(LinesOfHeadCell(col), 1);
}

// QTEST_MAIN supplies main, creates the application object and runs every private slot as a test.
QTEST_MAIN(StepsWindowTest)
#include "steps_window_test.moc"
