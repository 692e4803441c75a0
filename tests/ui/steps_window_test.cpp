// The account of the solution on screen: the solution window's button that
// opens it and the window that shows it a step at a time.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "user_actions.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Shown() { return Form3->StepView->toPlainText(); }

// Answers the first file dialog that opens while it exists with the kind of
// file and the path.
class FileDialogAnswerer : public QObject {
public:
    FileDialogAnswerer(QString filter, QString path) : filter_(std::move(filter)), path_(std::move(path)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start(10);
    }

private:
    void Answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer_.stop();
        dialog->selectNameFilter(filter_);
        dialog->selectFile(path_);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    QTimer timer_;
    QString filter_;
    QString path_;
};

}  // namespace

class StepsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonOffersTheAccountOfTheLastCompletedSolveOnly();
    void buttonStandsRightOfTheHeadingLastInTabOrder();
    void opensOnTheFirstStepAndMovesBackAndForth();
    void passStepsShowTheirCyclePicture();
    void textCanBeSelectedAndCopied();
    void savesTheWholeAccountAsHtml();

private:
    void HandOver();
    // Types in a 2 x 3 problem; a non-empty supply replaces the typed first
    // supply by pasting it.
    void EnterProblem(const QString& firstSupply = {});
    void OpenAccount();

    std::unique_ptr<ui::Application> application_;
};

void StepsWindowTest::init() {
    application_ = std::make_unique<ui::Application>();
    application_->CreateForm(Form1);
    application_->CreateForm(Form2);
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void StepsWindowTest::cleanup() {
    application_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
}

void StepsWindowTest::HandOver() {
    user::Type(Form1->Edit1, "2");
    user::Type(Form1->Edit2, "3");
    user::Click(Form1->Button1);
}

void StepsWindowTest::EnterProblem(const QString& firstSupply) {
    const QStringList costs{"6", "6", "8", "7", "2", "3"};
    for (int i = 0; i < costs.size(); ++i) user::TypeIntoCell(Form2->StringGrid1, i / 3, i % 3, costs[i]);
    user::TypeIntoCell(Form2->StringGrid2, 0, 0, "30");
    if (!firstSupply.isEmpty()) user::Paste(Form2->StringGrid2, firstSupply);
    user::TypeIntoCell(Form2->StringGrid2, 1, 0, "20");
    for (int j = 0; j < 3; ++j) user::TypeIntoCell(Form2->StringGrid3, 0, j, QStringList{"5", "10", "15"}[j]);
}

void StepsWindowTest::OpenAccount() {
    HandOver();
    EnterProblem();
    user::Click(Form2->Button1);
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

    EnterProblem("30x");
    user::Click(Form2->Button1);  // the conversion error
    QCOMPARE(boxes.Texts().last(), "'30x' is not a valid integer value.");
    QVERIFY(!Form2->StepsButton->isEnabled());

    user::ClickCell(Form2->StringGrid2, 0, 0);
    user::Press(Form2->StringGrid2, Qt::Key_End);
    user::Press(Form2->StringGrid2, Qt::Key_Backspace, Qt::NoModifier, "\b");
    user::Click(Form2->Button1);
    QCOMPARE(Form2->Label2->text(), Text("Суммарная стоимость перевозок = 115$"));
    QVERIFY(Form2->StepsButton->isEnabled());

    // The locked supply column takes no typing; a text that is no number gets
    // there only from outside, and the next press fails on it.
    Form2->Worksheet.StringGrid2.SetCell(0, 0, "2147483648");
    user::Click(Form2->Button1);
    QCOMPARE(boxes.Texts().last(), "'2147483648' is not a valid integer value.");
    QVERIFY(!Form2->StepsButton->isEnabled());
}

void StepsWindowTest::buttonStandsRightOfTheHeadingLastInTabOrder() {
    HandOver();
    EnterProblem();
    user::Click(Form2->Button1);
    QCOMPARE(Form2->StepsButton->text(), Text(texts::kSolutionSteps));
    QCOMPARE(Form2->StepsButton->geometry(), QRect(656, 24, 137, 33));
    QCOMPARE(Form2->StepsButton->font(), Form2->Button1->font());
    QCOMPARE(Form2->StepsButton->font().family(), "Arial");
    QVERIFY(Form2->StepsButton->font().bold());
    QCOMPARE(Form2->StepsButton->font().pixelSize(), 16);
    user::Focus(Form2->StringGrid7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->StepsButton);
    QVERIFY(Form2->Label1->geometry().right() < Form2->StepsButton->geometry().left());
}

void StepsWindowTest::opensOnTheFirstStepAndMovesBackAndForth() {
    OpenAccount();
    QVERIFY(Form3->isVisible());
    QVERIFY(!Form3->isModal());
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
    QCOMPARE(Form3->CurrentStep(), 0);

    Form3->resize(900, 700);
    QCOMPARE(Form3->size(), QSize(900, 700));
}

void StepsWindowTest::passStepsShowTheirCyclePicture() {
    OpenAccount();
    while (!Shown().contains(Text(texts::kCycleHeading)) && Form3->NextButton->isEnabled())
        user::Click(Form3->NextButton);
    QTextDocument* document = Form3->StepView->document();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            if (!image.isValid()) continue;
            ++pictures;
            const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            QVERIFY(!loaded.value<QImage>().isNull());
        }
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
    const QString path = QDir::temp().filePath(QStringLiteral("steps_window_account"));
    QFile::remove(path + ".html");
    FileDialogAnswerer answer(Text(texts::kHtmlFiles), path);
    user::Click(Form3->SaveButton);
    QFile saved(path + ".html");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(saved.readAll());
    QVERIFY(page.contains(Text(texts::kOptimalPlanHeading)));
    QVERIFY(page.contains(QStringLiteral(" = 115.")));
    QVERIFY(page.contains(QStringLiteral("data:image/png;base64,")));
}

QTEST_MAIN(StepsWindowTest)
#include "steps_window_test.moc"
