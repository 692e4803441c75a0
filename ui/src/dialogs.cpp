/*
 * Builds Qt message, file, number, printer and progress dialogs from request structs and runs them
 * modally behind the Dialogs interface. CurrentDialogs gives the replacement passed to
 * InstallDialogs, or the real implementation when none is installed. Warnings and error reports
 * get English captions and buttons; every other message kind gets Russian ones from the texts
 * headers. A message box's result is mapped to ModalResult from the standard button that was
 * clicked.
 */
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

#include "texts/report_detail.h"
#include "texts/workbook.h"

namespace ui {

namespace {

// The button captions are the platform's own English texts whatever the
// locale, so they are set rather than left to the translations.
void SetButtons(QMessageBox& box, DialogButtons buttons) {
    // Any value other than YesNo gets a single OK button.
    if (buttons == DialogButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
        // Escape, or closing the box, answers No rather than leaving no answer.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
}

// The workbook's boxes: Russian captions whatever the locale, Escape on the
// cancelling button.
void SetRussianButtons(QMessageBox& box, DialogButtons buttons) {
    const auto add = [&box](QMessageBox::StandardButton button, const char* caption) {
        box.addButton(button)->setText(QString::fromUtf8(caption));
    };
    // The buttons are added in this order, and the Escape button is always the last, cancelling
    // one.
    switch (buttons) {
        case DialogButtons::Ok: add(QMessageBox::Ok, texts::kOkButton); break;
        case DialogButtons::OkCancel:
            add(QMessageBox::Ok, texts::kOkButton);
            add(QMessageBox::Cancel, texts::kCancelButton);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case DialogButtons::YesNo:
            add(QMessageBox::Yes, texts::kYesButton);
            add(QMessageBox::No, texts::kNoButton);
            box.setEscapeButton(QMessageBox::No);
            break;
        case DialogButtons::YesNoCancel:
            add(QMessageBox::Yes, texts::kYesButton);
            add(QMessageBox::No, texts::kNoButton);
            add(QMessageBox::Cancel, texts::kCancelButton);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
}

std::unique_ptr<QMessageBox> MakeRussianBox(const MessageRequest& request) {
    // Question takes the question icon and Refusal the warning icon; About and every other kind
    // take the information icon.
    const QMessageBox::Icon icon = request.kind == MessageRequest::Kind::Question   ? QMessageBox::Question
                                   : request.kind == MessageRequest::Kind::Refusal ? QMessageBox::Warning
                                                                                    : QMessageBox::Information;
    const QString title =
        QString::fromUtf8(request.kind == MessageRequest::Kind::About ? texts::kAboutTitle : texts::kProgramTitle);
    // NoButton, so only the buttons SetRussianButtons adds appear.
    auto box = std::make_unique<QMessageBox>(icon, title, request.text, QMessageBox::NoButton);
    SetRussianButtons(*box, request.buttons);
    return box;
}

class ProgressDialog : public Progress {
public:
    ProgressDialog(QWidget* window, const QString& title, const QString& label)
        : dialog_(label, QString::fromUtf8(texts::kCancelButton), 0, 1, window) {
        dialog_.setWindowTitle(title);
        // Modal to every window: a new account must not replace the one
        // being written.
        dialog_.setWindowModality(Qt::ApplicationModal);
        // Without these, reaching the maximum would reset or hide the dialog while the caller is
        // still at work.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        // Zero, so the dialog shows at once instead of after Qt's usual delay.
        dialog_.setMinimumDuration(0);
        dialog_.show();
    }

    bool Advance(std::size_t done, std::size_t total) override {
        // The maximum is set before the value so that done lies within the range.
        dialog_.setMaximum(static_cast<int>(total));
        dialog_.setValue(static_cast<int>(done));  // a modal dialog handles the events here
        // Returns false once Cancel has been pressed; the caller is to stop then.
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

class RealDialogs : public Dialogs {
public:
    ModalResult ShowMessage(const MessageRequest& request) override {
        // The box goes through MakeMessageBox, so its captions and buttons match those of boxes
        // built outside this class.
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
        box->exec();
        return ResultOf(*box);
    }

    FileChoice ChooseFile(const FileRequest& request) override {
        const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request);
        // A cancelled dialog yields an empty FileChoice.
        if (dialog->exec() != QDialog::Accepted) return {};
        // value(0) gives an empty path if nothing was selected.
        return {dialog->selectedFiles().value(0), dialog->selectedNameFilter()};
    }

    std::optional<int> AskInteger(const IntegerRequest& request) override {
        QInputDialog dialog(request.parent);
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setWindowTitle(request.title);
        dialog.setLabelText(request.label);
        // The range is set before the value, so the spin box clamps the starting value into it.
        dialog.setIntRange(request.minimum, request.maximum);
        dialog.setIntValue(request.value);
        dialog.setOkButtonText(QString::fromUtf8(texts::kOkButton));
        dialog.setCancelButtonText(QString::fromUtf8(texts::kCancelButton));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.intValue();
    }

    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    std::unique_ptr<Progress> ShowProgress(QWidget* window, const QString& title, const QString& label) override {
        return std::make_unique<ProgressDialog>(window, title, label);
    }
};

// Used whenever no replacement is installed.
RealDialogs realDialogs;
Dialogs* installed = nullptr;

}  // namespace

Dialogs& CurrentDialogs() { return installed ? *installed : realDialogs; }

// Returns the previous replacement so the caller can put it back; passing null returns to the real
// dialogs.
Dialogs* InstallDialogs(Dialogs* dialogs) {
    Dialogs* previous = installed;
    installed = dialogs;
    return previous;
}

// Without a parent the box is modal to the whole application and centred on
// the screen rather than on a window.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request) {
    // Only Warning and ErrorReport take the English path below.
    if (request.kind != MessageRequest::Kind::Warning && request.kind != MessageRequest::Kind::ErrorReport)
        return MakeRussianBox(request);
    const bool warning = request.kind == MessageRequest::Kind::Warning;
    auto box = std::make_unique<QMessageBox>(warning ? QMessageBox::Warning : QMessageBox::Critical,
                                             warning ? QStringLiteral("Warning") : QCoreApplication::applicationName(),
                                             request.text);
    SetButtons(*box, request.buttons);
    return box;
}

ModalResult ResultOf(const QMessageBox& box) {
    // A box closed without a click that maps to one of these standard buttons gives
    // ModalResult::None.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return ModalResult::Ok;
        case QMessageBox::Yes: return ModalResult::Yes;
        case QMessageBox::No: return ModalResult::No;
        case QMessageBox::Cancel: return ModalResult::Cancel;
        default: return ModalResult::None;
    }
}

// As the static functions of QFileDialog build it: a save dialog asks before
// it replaces a file, and offers the proposed name in the current folder.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request) {
    // Qt takes several filters as one string separated by ";;", for example "Text (*.txt);;All
    // (*)".
    auto dialog = std::make_unique<QFileDialog>(request.parent, request.title, QString(),
                                                request.filters.join(QStringLiteral(";;")));
    if (request.purpose == FileRequest::Purpose::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The name is placed in the name field of the save dialog.
        if (!request.proposedName.isEmpty()) dialog->selectFile(request.proposedName);
    } else if (request.purpose == FileRequest::Purpose::Folder) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Directory mode with ShowDirsOnly lists folders only, and the dialog returns the chosen
        // folder.
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // The first filter is the one shown at the start.
    if (!request.filters.isEmpty()) dialog->selectNameFilter(request.filters.front());
    return dialog;
}

}  // namespace ui
