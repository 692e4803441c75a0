// Every modal question the windows ask goes through one object: a file to
// open or save, a whole number, a printer, a warning box or a yes/no question, the default
// error report, and the progress of a long save or print. The program uses
// the real dialogs; a test puts a scripted answerer in their place, so that
// no test has to find a modal dialog on screen and answer it in time.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>

class QFileDialog;
class QMessageBox;
class QPrinter;
class QWidget;

namespace ui {

enum class DialogButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class ModalResult { None, Ok, Yes, No, Cancel };

struct MessageRequest {
    enum class Kind {
        Warning,      // the windows' warning box and their questions: "Warning", "&Yes", "&No", "OK"
        ErrorReport,  // an error that escaped a handler
        // The workbook's boxes, all in Russian: the program's name as the
        // title and the buttons «Да», «Нет», «ОК», «Отмена».
        Information,  // something done or told
        Refusal,      // something that could not be done, and why
        Question,
        About,        // «О программе»
    };
    Kind kind = Kind::Warning;
    QString text;  // as shown
    DialogButtons buttons = DialogButtons::Ok;
};

struct FileRequest {
    enum class Purpose { Open, Save, Folder };  // Folder: an existing folder, no filters
    Purpose purpose = Purpose::Open;
    QWidget* parent = nullptr;
    QString title;
    QString proposedName;  // the name a save dialog offers; empty for none
    QStringList filters;   // the first is chosen at the start
};

struct FileChoice {
    QString path;    // empty when the user cancelled
    QString filter;  // the filter chosen when the dialog closed
};

// A whole number asked for in a small box with «ОК» and «Отмена».
struct IntegerRequest {
    QWidget* parent = nullptr;
    QString title;
    QString label;   // the question above the field
    int value = 0;   // offered at the start
    int minimum = 0;
    int maximum = 0;
};

// A progress dialog over a window while a long job runs a step at a time.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows that done of total steps are done; false once the user cancelled.
    virtual bool Advance(std::size_t done, std::size_t total) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns the button that closed the box; Escape or the close box on a
    // question gives No, or Cancel where the box has that button.
    virtual ModalResult ShowMessage(const MessageRequest& request) = 0;
    virtual FileChoice ChooseFile(const FileRequest& request) = 0;
    // None when the user cancelled.
    virtual std::optional<int> AskInteger(const IntegerRequest& request) = 0;
    // False when the user cancelled the print dialog.
    virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // Modal to every window while it exists.
    virtual std::unique_ptr<Progress> ShowProgress(QWidget* window, const QString& title, const QString& label) = 0;
};

// The dialogs in use: the real ones unless others were installed.
Dialogs& CurrentDialogs();
// Puts dialogs in place of the current ones; null brings back the real ones.
// Returns the dialogs it replaced (null for the real ones).
Dialogs* InstallDialogs(Dialogs* dialogs);

// The real dialogs as they are built before they are shown, for a look at
// their captions, buttons and filters without running them.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request);
std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request);
// What a closed box of MakeMessageBox answered.
ModalResult ResultOf(const QMessageBox& box);

}  // namespace ui
