// «Сервис → Варианты для группы…» driven as a teacher drives it: the options,
// the preview, the files written and the questions, answered by script.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <sstream>

#include "texts/variants_dialog.h"
#include "texts/workbook.h"
#include "transport_cli.h"
#include "user_actions.h"
#include "workbook/variants_dialog.h"
#include "workbook/workbook_window.h"

namespace {

using workbook::VariantsDialog;
using workbook::WorkbookWindow;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The optimum of the first variant, from answers.csv.
QString FirstOptimum(const QString& folder) {
    const QList<QByteArray> lines = Bytes(folder + QStringLiteral("/answers.csv")).split('\n');
    return lines.size() > 1 ? QString::fromUtf8(lines[1].split(';').value(1)) : QString();
}

}  // namespace

class VariantsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void theMenuOpensTheDialogWhoseSetIsTheCommandLinesByteForByte();
    void thePreviewFollowsTheOptions();
    void filesOfTheSameNamesAreReplacedOnlyAfterAYes();
    void refusalsAreToldInTheDialogsWordsAndWriteNothing();
    void aCancelledRunWritesNoVariant();
    void theOptionsOfTheLastSetComeBackWithANewSeed();

private:
    VariantsDialog* OpenDialog();
    // The fields set to a small set of 4 variants of 3 x 4 into the folder.
    void AskSmallSet(VariantsDialog* dialog, const QString& folder);

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<WorkbookWindow> window_;
};

void VariantsDialogTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    window_ = std::make_unique<WorkbookWindow>();
    window_->show();
    QVERIFY(user::Activate(window_.get()));
}

void VariantsDialogTest::cleanup() {
    window_.reset();
    sandbox_.reset();
}

VariantsDialog* VariantsDialogTest::OpenDialog() {
    user::ChooseMenuItem(window_->menuBar(), window_->VariantsAction);
    return window_->VariantsWindow();
}

void VariantsDialogTest::AskSmallSet(VariantsDialog* dialog, const QString& folder) {
    dialog->CountBox->setValue(4);
    dialog->RowsBox->setValue(3);
    dialog->ColsBox->setValue(4);
    dialog->SeedEdit->setText(QStringLiteral("9"));
    dialog->FolderEdit->setText(folder);
}

// Every option of the dialog maps onto the command line's: the same request
// made both ways gives the same problem files and key, byte for byte; the
// handout and the key come in both formats when both are asked.
void VariantsDialogTest::theMenuOpensTheDialogWhoseSetIsTheCommandLinesByteForByte() {
    VariantsDialog* dialog = OpenDialog();
    QVERIFY(dialog && dialog->isVisible());
    const QString folder = sandbox_->Path(QStringLiteral("группа 1"));
    AskSmallSet(dialog, folder);
    dialog->CostsFromBox->setValue(2);
    dialog->CostsToBox->setValue(30);
    dialog->AmountsFromBox->setValue(20);
    dialog->AmountsToBox->setValue(90);
    dialog->OpenBox->setChecked(true);
    dialog->IterationsBox->setChecked(true);
    dialog->IterationsFromBox->setValue(1);
    dialog->IterationsToBox->setValue(4);
    dialog->ForbiddenBox->setValue(1);
    dialog->FormatBox->setCurrentIndex(2);
    user::BoxAnswerer boxes;
    user::Click(dialog->MakeButton);
    QCOMPARE(boxes.Texts(), QStringList{Text(texts::kVariantsDone).arg(QStringLiteral("4"), folder, QStringLiteral("9"))});
    QVERIFY(!dialog->isVisible());

    const QString command = sandbox_->Path(QStringLiteral("command"));
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"--variants", "4", "--size", "3x4", "--seed", "9", "--costs", "2..30",
                                           "--amounts", "20..90", "--open", "--iterations", "1..4", "--forbidden", "1",
                                           "--out", command.toStdString()};
    QCOMPARE(cli::RunTransportSolve(args, in, out, err), 0);
    for (const char* name : {"variant-01.txt", "variant-02.txt", "variant-03.txt", "variant-04.txt", "answers.csv"}) {
        const QByteArray written = Bytes(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(!written.isEmpty(), name);
        QCOMPARE(written, Bytes(command + QLatin1Char('/') + QLatin1String(name)));
    }
    for (const char* name : {"handout.pdf", "answers.pdf"}) QVERIFY2(Bytes(folder + QLatin1Char('/') + QLatin1String(name)).startsWith("%PDF"), name);
    for (const char* name : {"handout.odt", "answers.odt"}) {
        const QByteArray odt = Bytes(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(odt.startsWith("PK") && odt.contains("application/vnd.oasis.opendocument.text"), name);
    }
}

// The first variant of the set and its optimum, made again a moment after
// the options change; a problem of two rows once the rows are two.
void VariantsDialogTest::thePreviewFollowsTheOptions() {
    VariantsDialog* dialog = OpenDialog();
    const QString folder = sandbox_->Path(QStringLiteral("set"));
    AskSmallSet(dialog, folder);
    QVERIFY(dialog->PreviewPending());
    dialog->UpdatePreview();
    QVERIFY(dialog->PreviewNote->text().isEmpty());
    user::BoxAnswerer boxes;
    QVERIFY(dialog->MakeSet());
    const QString preview = dialog->Preview->toPlainText();
    QVERIFY2(preview.contains(QStringLiteral("Вариант 1")), qPrintable(preview));
    QVERIFY2(preview.contains(QStringLiteral("F = %1;").arg(FirstOptimum(folder))), qPrintable(preview));
    QVERIFY(preview.contains(QStringLiteral("A3")));

    dialog->RowsBox->setValue(2);
    dialog->ColsBox->setValue(2);
    QCOMPARE(dialog->ForbiddenBox->maximum(), 1);  // one more would leave a 2 x 2 problem no plan
    QVERIFY(dialog->PreviewPending());
    dialog->UpdatePreview();
    QVERIFY(!dialog->PreviewPending());
    const QString smaller = dialog->Preview->toPlainText();
    QVERIFY2(smaller.contains(QStringLiteral("A2")) && !smaller.contains(QStringLiteral("A3")), qPrintable(smaller));
}

// A teacher's files are never replaced unasked: «Нет» keeps every byte, «Да»
// replaces them; variant files of a larger set are refused outright, as
// grading would take them for this set's.
void VariantsDialogTest::filesOfTheSameNamesAreReplacedOnlyAfterAYes() {
    VariantsDialog* dialog = OpenDialog();
    const QString folder = sandbox_->Path(QStringLiteral("set"));
    AskSmallSet(dialog, folder);
    {
        user::BoxAnswerer boxes;
        QVERIFY(dialog->MakeSet());
    }
    QFile key(folder + QStringLiteral("/answers.csv"));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("the teacher's own notes\n");
    key.close();
    dialog->SeedEdit->setText(QStringLiteral("10"));
    {
        user::BoxAnswerer no({Text(texts::kNoButton)});
        QVERIFY(!dialog->MakeSet());
        QCOMPARE(no.Boxes().size(), 1);
        const QString question = no.Boxes().front().text;
        QVERIFY2(question.contains(folder) &&
                     question.contains(QStringLiteral("variant-01.txt … variant-04.txt (всего 4), answers.csv, handout.pdf")),
                 qPrintable(question));
        QCOMPARE(Bytes(folder + QStringLiteral("/answers.csv")), QByteArray("the teacher's own notes\n"));
    }
    {
        user::BoxAnswerer yes({Text(texts::kYesButton)});
        QVERIFY(dialog->MakeSet());
        QCOMPARE(yes.Boxes().size(), 2);  // the question, then what was written
        QVERIFY(Bytes(folder + QStringLiteral("/answers.csv")).startsWith("Вариант;"));
    }
    dialog->CountBox->setValue(3);
    {
        user::BoxAnswerer yes({Text(texts::kYesButton)});
        const QByteArray before = Bytes(folder + QStringLiteral("/variant-01.txt"));
        QVERIFY(!dialog->MakeSet());
        QVERIFY2(yes.Boxes().back().text.contains(QStringLiteral("variant-04.txt")), qPrintable(yes.Boxes().back().text));
        QCOMPARE(Bytes(folder + QStringLiteral("/variant-01.txt")), before);
    }
}

// What cannot be made is told in the dialog's own terms, in the preview
// and on writing, and leaves no file behind.
void VariantsDialogTest::refusalsAreToldInTheDialogsWordsAndWriteNothing() {
    VariantsDialog* dialog = OpenDialog();
    const QString folder = sandbox_->Path(QStringLiteral("set"));
    AskSmallSet(dialog, QString());
    user::BoxAnswerer boxes;
    QVERIFY(!dialog->MakeSet());
    QCOMPARE(boxes.Texts().value(0), Text(texts::kVariantsNoFolder));

    dialog->FolderEdit->setText(folder);
    dialog->RowsBox->setValue(2);
    dialog->ColsBox->setValue(5);
    dialog->AmountsFromBox->setValue(1);
    dialog->AmountsToBox->setValue(2);
    dialog->UpdatePreview();
    const QString noBalance = Text(texts::kVariantsNoBalanceHere).arg(QStringLiteral("1"), QStringLiteral("2"),
                                                                         QStringLiteral("2"), QStringLiteral("5"));
    QCOMPARE(dialog->PreviewNote->text(), noBalance);
    QVERIFY(!dialog->MakeSet());
    QCOMPARE(boxes.Texts().value(1), noBalance);

    // A file where the folder should be: the system's reason, in Russian.
    QFile file(sandbox_->Path(QStringLiteral("a file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    dialog->FolderEdit->setText(file.fileName());
    dialog->AmountsToBox->setValue(100);
    QVERIFY(!dialog->MakeSet());
    QVERIFY2(boxes.Texts().value(2).startsWith(Text(texts::kVariantsNotWritten).section(QLatin1Char('%'), 0, 0)),
             qPrintable(boxes.Texts().value(2)));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/answers.csv")));
    QCOMPARE(QDir(sandbox_->Folder()).entryList({QStringLiteral("variant-*")}, QDir::Files), QStringList());
}

void VariantsDialogTest::aCancelledRunWritesNoVariant() {
    VariantsDialog* dialog = OpenDialog();
    const QString folder = sandbox_->Path(QStringLiteral("set"));
    AskSmallSet(dialog, folder);
    sandbox_->Dialogs().CancelNextProgress();
    user::BoxAnswerer boxes;
    QVERIFY(!dialog->MakeSet());
    QCOMPARE(sandbox_->Dialogs().CancelledProgress(), 1);
    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

// The folder chosen in a folder dialog, and the options of a set written
// offered the next time.
void VariantsDialogTest::theOptionsOfTheLastSetComeBackWithANewSeed() {
    VariantsDialog* dialog = OpenDialog();
    const QString folder = sandbox_->Path(QStringLiteral("set"));
    AskSmallSet(dialog, QString());
    user::FileDialogAnswerer chosen(folder);
    user::Click(dialog->BrowseButton);
    QVERIFY(chosen.Answered());
    const ui::FileRequest asked = sandbox_->Dialogs().FileRequests().back();
    QCOMPARE(asked.purpose, ui::FileRequest::Purpose::Folder);
    QCOMPARE(ui::MakeFileDialog(asked)->fileMode(), QFileDialog::Directory);
    QCOMPARE(QDir::fromNativeSeparators(dialog->FolderEdit->text()), folder);
    dialog->DegenerateBox->setChecked(true);
    dialog->FormatBox->setCurrentIndex(1);
    dialog->SeedEdit->setText(QStringLiteral("123456789"));
    {
        user::BoxAnswerer boxes;
        QVERIFY(dialog->MakeSet());
    }
    VariantsDialog again(window_.get());
    QCOMPARE(again.CountBox->value(), 4);
    QCOMPARE(again.FolderEdit->text(), folder);
    QVERIFY(again.DegenerateBox->isChecked());
    QCOMPARE(again.FormatBox->currentIndex(), 1);
    QVERIFY(again.SeedEdit->text() != QStringLiteral("123456789"));
}

QTEST_MAIN(VariantsDialogTest)
#include "variants_dialog_test.moc"
