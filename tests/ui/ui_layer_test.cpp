// The thin layer over Qt on its own: the typed character of a key press, the
// message boxes, the default error report, and a string grid view over a
// worksheet grid.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>
#include <stdexcept>

#include "ui/application.h"
#include "ui/key_press.h"
#include "ui/message_box.h"
#include "ui/string_grid_view.h"
#include "ui/table_clipboard.h"
#include "user_actions.h"
#include "classic_sheet/string_grid.h"

using classic_sheet::GridOption;

// Registers ModalResult with Qt's meta-type system, which QTest needs before it can use the type
// as a data column and read it back with QFETCH.
Q_DECLARE_METATYPE(ui::ModalResult)

class UiLayerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test function. It installs the log handler that drops only the platform
    // plugin's 'does not support' warnings and passes every other message on.
    void initTestCase() { user::SilencePlatformLimitations(); }
    void typedCharacter_data();
    void typedCharacter();
    void errorReportText_data();
    void errorReportText();
    void warningBoxReturnsTheButtonPressed_data();
    void warningBoxReturnsTheButtonPressed();
    void errorEscapingAHandlerIsReportedAndTheProgramGoesOn();
    void realBoxesAsBuilt_data();
    void realBoxesAsBuilt();
    void realFileDialogsAsBuilt_data();
    void realFileDialogsAsBuilt();
    void copiedTableIsTextAndAnHtmlTable();

    // Qt Test calls init before and cleanup after every test function in this class, the earlier
    // ones included. Each test therefore starts with a fresh sandbox, grid and window.
    void init();
    void cleanup();
    void cellEditorWritesTheGridAtOnce();
    void caretStaysWhereTheUserPutIt();
    void textChangeKeepsTheCurrentCellAndItsEditor();
    void countChangeKeepsTheCurrentCellWhereItStillExists();
    void removingEditingLocksTheGrid();
    void visibilityFollowsTheGrid();
    void hidingTheFocusedGridTypesNothingIntoIt();

private:
    // Created first in init and reset last in cleanup, so the grid and the window live entirely
    // within the sandbox's lifetime.
    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<classic_sheet::StringGrid> grid_;
    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its child widget. It is set to null in cleanup after the window has
    // deleted it, so it never points at a destroyed view between tests.
    ui::StringGridView* view_ = nullptr;
};

// A word processor gets a table of the same cells, escaped; a spreadsheet
// and the program's own paste the text as it was.
void UiLayerTest::copiedTableIsTextAndAnHtmlTable() {
    // Three rows of three tab-separated cells, each row ending in a newline. The '<' and '&' cells
    // check that the HTML form escapes them. The empty last cell checks that a trailing tab still
    // yields a third column.
    const QString text = QStringLiteral("\tB1\tB2\nA1\t<5>\t&7\nv\t-3\t\n");
    const std::unique_ptr<QMimeData> data = ui::TableMimeData(text);
    QCOMPARE(data->text(), text);
    QTextDocument document;
    document.setHtml(data->html());
    QTextTable* table = nullptr;
    // Takes the first child frame that is a table. The assignment inside the condition leaves
    // table null when no frame is one, and the check below then fails.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame))) break;
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    // Reads a cell's plain text by selecting from its first to its last cursor position. The HTML
    // parser has already turned the escapes back into '<' and '&'.
    const auto cell = [&](int row, int col) {
        QTextCursor first = table->cellAt(row, col).firstCursorPosition();
        first.setPosition(table->cellAt(row, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return first.selectedText();
    };
    QCOMPARE(cell(0, 1), QStringLiteral("B1"));
    QCOMPARE(cell(1, 1), QStringLiteral("<5>"));
    QCOMPARE(cell(1, 2), QStringLiteral("&7"));
    // The cell after the last tab of the third row exists and reads as an empty string.
    QCOMPARE(cell(2, 2), QString());
}

void UiLayerTest::typedCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");  // 0: the key types nothing

    // Each modifier set is wrapped in KeyboardModifiers so the row streams it into the column of
    // that type.
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << int('7');
    QTest::newRow("keypad digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "7" << int('7');
    QTest::newRow("capital letter") << int(Qt::Key_Q) << shift << "Q" << int('Q');
    // The expected value is the code of the event's text, not the key code. So a letter's
    // character comes from the text the event carries.
    QTest::newRow("Cyrillic letter") << 0x0416 << none << QString::fromUtf8("ж") << 0x0436;
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << int(' ');
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << 13;
    // Keypad Enter carries no text yet still types 13, as Return does. Escape and Tab below do the
    // same: with empty text, these control keys are taken from the key code.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << none << "" << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "" << 27;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "" << 9;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << "" << 9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "c" << 3;
    // Both the plain letter a test sends with Ctrl and the control character X11 puts in the text
    // give 22. Ctrl+letter maps to the letter's place in the alphabet: V is 22nd, C 3rd, X 24th.
    QTest::newRow("Ctrl+V as tests send it") << int(Qt::Key_V) << ctrl << "v" << 22;
    QTest::newRow("Ctrl+V as X11 sends it") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "x" << 24;
    // Ctrl with a non-letter and Alt with a letter type nothing, even though each event carries a
    // printable text.
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << 0;
    QTest::newRow("Alt+letter") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << "f" << 0;
    // Delete types nothing even when X11 puts character 127 into its text.
    QTest::newRow("Delete with X11's character 127") << int(Qt::Key_Delete) << none << "\x7f" << 0;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << 0;
    QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("function key") << int(Qt::Key_F5) << none << "" << 0;
}

void UiLayerTest::typedCharacter() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, typed);
    // The event is built and never sent. Only TypedCharacter's reading of key, modifiers and text
    // is tested, with no widget involved.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // Compared as integers, so a failure prints both codes rather than two unprintable characters.
    QCOMPARE(int(ui::TypedCharacter(event).unicode()), typed);
}

// The rows pin the rule for the final full stop. Letters, Latin or Cyrillic, get one. '!', whose
// code lies below the full stop's, is left as it is, while '/', just above it, gets one. An empty
// message stays empty.
void UiLayerTest::errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
    QTest::newRow("ends in a full stop") << "Done." << "Done.";
    QTest::newRow("ends in a sign below the full stop") << "Stop!" << "Stop!";
    QTest::newRow("ends in a slash, just above it") << "a/" << "a/.";
    QTest::newRow("ends in a Cyrillic letter") << QString::fromUtf8("ошибка") << QString::fromUtf8("ошибка.");
    QTest::newRow("empty") << "" << "";
}

void UiLayerTest::errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::ErrorReportText(message), shown);
}

void UiLayerTest::warningBoxReturnsTheButtonPressed_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<ui::ModalResult>("result");
    QTest::newRow("OK") << false << "OK" << ui::ModalResult::Ok;
    // Answers name the button by its caption, mnemonic ampersand included, as the box's buttons
    // carry it.
    QTest::newRow("Yes") << true << "&Yes" << ui::ModalResult::Yes;
    QTest::newRow("No") << true << "&No" << ui::ModalResult::No;
}

void UiLayerTest::warningBoxReturnsTheButtonPressed() {
    QFETCH(bool, question);
    QFETCH(QString, answer);
    QFETCH(ui::ModalResult, result);
    // The answerer registers with the current scripted dialogs, which init's sandbox set up. It
    // hands its one answer to the next box shown.
    user::BoxAnswerer boxes({answer});
    QCOMPARE(ui::WarningBox("Message", question ? ui::DialogButtons::YesNo : ui::DialogButtons::Ok), result);
    QCOMPARE(boxes.Boxes().size(), 1);
    const user::ShownBox& box = boxes.Boxes().front();
    QCOMPARE(box.title, "Warning");
    QCOMPARE(box.text, "Message");
    QCOMPARE(box.icon, QMessageBox::Warning);
    // Listed sorted, as ScriptedDialogs records them, so the check does not depend on the order of
    // the buttons in the box.
    const QStringList buttons = question ? QStringList{"&No", "&Yes"} : QStringList{"OK"};
    QCOMPARE(box.buttons, buttons);
}

void UiLayerTest::errorEscapingAHandlerIsReportedAndTheProgramGoesOn() {
    // Given no answers, so the error box is closed with the default answer, OK.
    user::BoxAnswerer boxes;
    // RunHandler catches the exception, reports it in an error box and returns false instead of
    // letting it leave the handler.
    QVERIFY(!ui::RunHandler([] { throw std::runtime_error("'12a' is not a valid integer value"); }));
    bool ranAfterwards = false;
    // A second handler afterwards runs and returns true, showing that the first failure left
    // nothing stuck.
    QVERIFY(ui::RunHandler([&] { ranAfterwards = true; }));
    QVERIFY(ranAfterwards);
    QCOMPARE(boxes.Boxes().size(), 1);
    const user::ShownBox& box = boxes.Boxes().front();
    QCOMPARE(box.title, QCoreApplication::applicationName());
    // The full stop is added by ErrorReportText because the message ends in a letter.
    QCOMPARE(box.text, "'12a' is not a valid integer value.");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
}

void UiLayerTest::realBoxesAsBuilt_data() {
    QTest::addColumn<bool>("errorReport");
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("key");  // closes the box; 0: a click on Yes
    QTest::addColumn<ui::ModalResult>("result");
    QTest::newRow("warning, Enter") << false << false << int(Qt::Key_Return) << ui::ModalResult::Ok;
    QTest::newRow("warning, Escape") << false << false << int(Qt::Key_Escape) << ui::ModalResult::Ok;
    // Escape on a Yes/No box answers No. On an OK box, both Enter and Escape answer Ok.
    QTest::newRow("question, Escape") << false << true << int(Qt::Key_Escape) << ui::ModalResult::No;
    QTest::newRow("question, Yes clicked") << false << true << 0 << ui::ModalResult::Yes;
    QTest::newRow("error report, Escape") << true << false << int(Qt::Key_Escape) << ui::ModalResult::Ok;
}

// Built, opened without a loop of its own and closed by a key or a click: the boxes the
// program runs look and answer as the windows expect.
void UiLayerTest::realBoxesAsBuilt() {
    QFETCH(bool, errorReport);
    QFETCH(bool, question);
    QFETCH(int, key);
    QFETCH(ui::ModalResult, result);
    using Kind = ui::MessageRequest::Kind;
    // Built straight by MakeMessageBox, bypassing the installed dialogs, so this is exactly the
    // box the program would show.
    const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(
        {errorReport ? Kind::ErrorReport : Kind::Warning, "Text", question ? ui::DialogButtons::YesNo : ui::DialogButtons::Ok});
    QCOMPARE(box->windowTitle(), errorReport ? QCoreApplication::applicationName() : QStringLiteral("Warning"));
    QCOMPARE(box->icon(), errorReport ? QMessageBox::Critical : QMessageBox::Warning);
    QCOMPARE(box->text(), "Text");
    // The box has no parent and is a top-level window of its own.
    QVERIFY(!box->parent());
    // open() shows the box and returns at once, so the key or click below reaches it without a
    // nested event loop.
    box->open();
    if (key)
        QTest::keyClick(box.get(), Qt::Key(key));
    else
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    // Either way of answering closes the box. ResultOf then reads the answer from the closed box.
    QVERIFY(!box->isVisible());
    QCOMPARE(ui::ResultOf(*box), result);
}

void UiLayerTest::realFileDialogsAsBuilt_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The dialog of a request, not run: its caption, its filters with the first
// chosen, the name offered, and Qt's own Russian on its buttons.
void UiLayerTest::realFileDialogsAsBuilt() {
    QFETCH(bool, save);
    const ui::Application application;  // installs the translations
    ui::FileRequest request;
    request.purpose = save ? ui::FileRequest::Purpose::Save : ui::FileRequest::Purpose::Open;
    request.title = QString::fromUtf8("Сохранить условие задачи");
    // Only the save dialog is offered a file name. The open dialog gets an empty one.
    request.proposedName = save ? QString::fromUtf8("задача.txt") : QString();
    request.filters = QStringList{QString::fromUtf8("Условие задачи, текст (*.txt)"), QString::fromUtf8("Таблица CSV (*.csv)")};
    const std::unique_ptr<QFileDialog> dialog = ui::MakeFileDialog(request);
    QCOMPARE(dialog->windowTitle(), request.title);
    QCOMPARE(dialog->nameFilters(), request.filters);
    // The first filter in the request is the one preselected.
    QCOMPARE(dialog->selectedNameFilter(), request.filters.front());
    QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwrite confirmation is left on for both kinds of dialog.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // selectedFiles may hold a full path, so only the file name part is compared. value(0) yields
    // an empty string if nothing is selected.
    if (save) QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), request.proposedName);
    // Looks up Cancel in the dialog's button box. The expected caption comes from the translations
    // the Application installed, not from the request.
    const QString cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
    QCOMPARE(cancel, QString::fromUtf8("Отмена"));
}

// A 3 x 4 input grid alone in a window, with the focus in it.
void UiLayerTest::init() {
    // The sandbox comes first, so settings and the working folder are redirected before any grid
    // exists.
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    // Grid arguments run column first, here 4 columns and 3 rows. Cell and SetCell use the same
    // order, the reverse of the view's model indexes.
    grid_ = std::make_unique<classic_sheet::StringGrid>(4, 3, classic_sheet::kInputOptions, true);
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 200);
    // The view is a child of window_, which deletes it. The rectangle puts it inside the 400 x 200
    // window.
    view_ = new ui::StringGridView(*grid_, ui::ScrollBars::Both, {10, 10, 300, 150}, window_.get());
    window_->show();
    // Focus activates the window first. A null result fails the test here, before any key is sent.
    QVERIFY(user::Focus(view_));
}

void UiLayerTest::cleanup() {
    // The window goes first, deleting the view while the grid it refers to still exists. The
    // sandbox goes last.
    window_.reset();
    grid_.reset();
    view_ = nullptr;
    sandbox_.reset();
}

void UiLayerTest::cellEditorWritesTheGridAtOnce() {
    // Row 1, column 2 of the view is Cell(2, 1) of the grid, whose arguments run column first.
    user::TypeIntoCell(view_, 1, 2, "42");
    QCOMPARE(grid_->Cell(2, 1), "42");  // the editor is still open
    QApplication::clipboard()->setText("7");
    // Shift+Insert pastes into the still-open editor at its caret, after '42', so the grid reads
    // '427'.
    user::Press(view_, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(grid_->Cell(2, 1), "427");
}

void UiLayerTest::caretStaysWhereTheUserPutIt() {
    user::TypeIntoCell(view_, 0, 0, "12");
    // Home puts the caret at the start. The next two keystrokes must land there in turn, so
    // writing each change to the grid must not move the caret to the end.
    user::Press(view_, Qt::Key_Home);
    user::Type(view_, "3");
    user::Type(view_, "4");
    QCOMPARE(grid_->Cell(0, 0), "3412");
}

void UiLayerTest::textChangeKeepsTheCurrentCellAndItsEditor() {
    user::TypeIntoCell(view_, 2, 1, "5");
    // Column 3, row 0 is written behind the view's back. SyncWithGrid must show the text without
    // losing the editor open at row 2, column 1.
    grid_->SetCell(3, 0, "written by code");
    view_->SyncWithGrid();
    QCOMPARE(view_->model()->index(0, 3).data().toString(), "written by code");
    QCOMPARE(view_->currentIndex(), view_->model()->index(2, 1));
    user::Type(view_, "6");
    // '6' joins the '5' still in the editor, proving the editor stayed open across the sync.
    QCOMPARE(grid_->Cell(1, 2), "56");
}

void UiLayerTest::countChangeKeepsTheCurrentCellWhereItStillExists() {
    user::ClickCell(view_, 2, 3);
    grid_->SetColCount(6);
    view_->SyncWithGrid();
    QCOMPARE(view_->model()->columnCount(), 6);
    QCOMPARE(view_->currentIndex(), view_->model()->index(2, 3));
    // Cutting the grid to 2 rows removes row 2. The current cell moves to row 1, the last one
    // left, and keeps column 3.
    grid_->SetRowCount(2);
    view_->SyncWithGrid();
    QCOMPARE(view_->currentIndex(), view_->model()->index(1, 3));
    user::Type(view_, "8");  // the editor stands open on the moved current cell
    // The view's row 1, column 3 is the grid's Cell(3, 1).
    QCOMPARE(grid_->Cell(3, 1), "8");
}

void UiLayerTest::removingEditingLocksTheGrid() {
    user::TypeIntoCell(view_, 0, 0, "1");
    // Both options go, so no editor may open or stay open.
    grid_->RemoveOptions({GridOption::Editing, GridOption::AlwaysShowEditor});
    view_->SyncWithGrid();
    QVERIFY(!view_->indexWidget(view_->currentIndex()));  // the open editor closed
    QVERIFY(!(view_->model()->flags(view_->currentIndex()) & Qt::ItemIsEditable));
    QString received;
    // The handler receives each typed character by reference.
    view_->OnKeyPress = [&](QObject*, QChar& key) { received += key; };
    user::Type(view_, "2");
    // F2 would otherwise open an editor. With editing removed, neither it nor the typed '2'
    // changes the cell.
    user::Press(view_, Qt::Key_F2);
    QCOMPARE(grid_->Cell(0, 0), "1");
    QCOMPARE(received, "2");  // the handler still sees what is typed
}

void UiLayerTest::visibilityFollowsTheGrid() {
    // Hiding and showing happen on the grid object. The view changes only when SyncWithGrid is
    // called.
    grid_->Hide();
    view_->SyncWithGrid();
    QVERIFY(!view_->isVisible());
    grid_->Show();
    view_->SyncWithGrid();
    QVERIFY(view_->isVisible());
}

void UiLayerTest::hidingTheFocusedGridTypesNothingIntoIt() {
    // A second focusable widget below the grid, there to take the focus once the grid is hidden.
    auto* next = new QLineEdit(window_.get());
    next->setGeometry(10, 170, 100, 20);
    next->show();
    user::ClickCell(view_, 0, 0);
    QString received;
    view_->OnKeyPress = [&](QObject*, QChar& key) { received += key; };
    grid_->Hide();
    view_->SyncWithGrid();
    // Hiding the focused grid sends no character to the key handler.
    QCOMPARE(received, QString());
    // The hidden view keeps its current cell.
    QCOMPARE(view_->currentIndex(), view_->model()->index(0, 0));
    // The focus passes to the line edit instead of staying on the hidden grid.
    QCOMPARE(QApplication::focusWidget(), next);
}

// Creates the application and runs every private slot of the class in declaration order, with init
// and cleanup around each.
QTEST_MAIN(UiLayerTest)
#include "ui_layer_test.moc"
