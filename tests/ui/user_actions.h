// Drives the windows as a user does: keys into the focused control, clicks on
// buttons and cells, and scripted answers to the modal dialogs they ask.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

#include "ui/dialogs.h"

class QAction;
class QMenuBar;

namespace ui {
class Application;
class StringGridView;
}

namespace user {

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // captions, sorted
    int cursorShape = -1;  // of the override cursor while the box was up; -1 for none
};

class BoxAnswerer;

// Stands in for every modal dialog of the program while it exists: message
// boxes are built as the program builds them, answered with the captions the
// live BoxAnswerers give (the newest first) or else with "OK" or "&No" (the
// Russian boxes: «Отмена», else «Нет», else «ОК»), and
// recorded; file dialogs take the queued answers, or are cancelled; a print
// dialog is cancelled; progress goes on unless a cancel was asked for.
// Nothing is shown and nothing waits.
class ScriptedDialogs : public ui::Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The one in place; a test that asks without one is stopped.
    static ScriptedDialogs& Current();

    // The next file dialog chooses the path with the filter (none: the
    // first filter the dialog offers).
    void AnswerFile(const QString& path, const QString& filter = {});
    const QList<ui::FileRequest>& FileRequests() const { return fileRequests_; }
    int UnansweredFileRequests() const { return unanswered_; }
    // The next whole number asked for is answered with the value, or
    // cancelled for none; unanswered questions are cancelled too.
    void AnswerInteger(std::optional<int> value) { integerAnswers_ << value; }
    // The next whole number asked for fails as a program out of memory does.
    void RunOutOfMemoryAtNextInteger() { outOfMemoryAtInteger_ = true; }
    const QList<ui::IntegerRequest>& IntegerRequests() const { return integerRequests_; }
    // The next progress dialog is cancelled at its first step.
    void CancelNextProgress() { cancelNextProgress_ = true; }
    int CancelledProgress() const { return cancelledProgress_; }
    int PrinterRequests() const { return printerRequests_; }

    ui::ModalResult ShowMessage(const ui::MessageRequest& request) override;
    ui::FileChoice ChooseFile(const ui::FileRequest& request) override;
    std::optional<int> AskInteger(const ui::IntegerRequest& request) override;
    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override;
    std::unique_ptr<ui::Progress> ShowProgress(QWidget* window, const QString& title, const QString& label) override;

private:
    friend class BoxAnswerer;

    ui::Dialogs* replaced_;
    QList<BoxAnswerer*> answerers_;
    QList<ui::FileChoice> fileAnswers_;
    QList<ui::FileRequest> fileRequests_;
    QList<std::optional<int>> integerAnswers_;
    QList<ui::IntegerRequest> integerRequests_;
    int unanswered_ = 0;
    bool outOfMemoryAtInteger_ = false;
    bool cancelNextProgress_ = false;
    int cancelledProgress_ = 0;
    int printerRequests_ = 0;
};

// Records every message box shown while it exists and answers them with the
// captions given, in order; once they run out, as ScriptedDialogs does.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QStringList answers = {});
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const QList<ShownBox>& Boxes() const { return boxes_; }
    QStringList Texts() const;

private:
    friend class ScriptedDialogs;

    QStringList answers_;
    QList<ShownBox> boxes_;
};

// Answers the next file dialog with the path (and the filter), as if typed
// into its name field and accepted.
class FileDialogAnswerer {
public:
    explicit FileDialogAnswerer(const QString& path, const QString& filter = {});
    // Whether a file dialog took the answer.
    bool Answered() const;

private:
    qsizetype requestsBefore_;
};

// What every test function starts from and leaves behind: a folder of its
// own, which is also the current folder, settings of its own in that
// folder, and scripted dialogs.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool IsValid() const { return folder_.isValid(); }
    QString Folder() const { return folder_.path(); }
    QString Path(const QString& name) const { return folder_.filePath(name); }
    ScriptedDialogs& Dialogs() { return dialogs_; }

private:
    QTemporaryDir folder_;
    QString previousCurrent_;
    ScriptedDialogs dialogs_;
};

// The program as it starts: the application object with the problem-size
// window, shown and active, and the solution window, hidden.
std::unique_ptr<ui::Application> StartProgram();
// Ends it: the windows go, and the pointers that named them are cleared.
void StopProgram(std::unique_ptr<ui::Application>& application);

// Makes the window the active one at once, as a click on it would, after
// the window system's pending notes (a window shown activates itself) have
// been taken. True when it is active.
bool Activate(QWidget* window);

// Makes the control's window active and puts the focus into the control, as
// a click on it would. Returns the widget with the focus: a grid's open cell
// editor, if any.
QWidget* Focus(QWidget* control);

// Presses and releases one key in the control. The text is what the window
// system attaches to the key.
void Press(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

// Types text of digits and Latin letters, one key per character.
void Type(QWidget* control, const QString& text);

// Replaces the control's text with the clipboard through Shift+Insert.
void Paste(QWidget* control, const QString& text);

void Click(QWidget* button);
// Opens the menu of the menu bar that holds the item, and the submenus down
// to it, and clicks the item.
void ChooseMenuItem(QMenuBar* bar, QAction* item);
void ClickCell(ui::StringGridView* grid, int row, int col);
// Types the text into the cell, clicked first.
void TypeIntoCell(ui::StringGridView* grid, int row, int col, const QString& text);

// Whether the cells of the grids beside the table start where its own do: the
// rows of those to its sides at its top, the columns of those above and
// below at its left edge.
bool LinedUpWith(const ui::StringGridView* table, std::initializer_list<const ui::StringGridView*> besideRows,
                 std::initializer_list<const ui::StringGridView*> besideColumns);

// What a grid shows, rows separated by "/", cells by ",".
QString Shown(const ui::StringGridView* grid);

// Drops the offscreen platform's notes on what it cannot do (raise a window,
// grab the keyboard), which would otherwise fill every test's output. Call it
// once Qt Test has installed its own message handler: in initTestCase.
void SilencePlatformLimitations();

}  // namespace user
