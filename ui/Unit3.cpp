/*
 * Shows the account of a solve record one step at a time in a resizable window and saves or prints
 * the whole account. ShowRecord turns the record into steps_ through report::BuildSteps and shows
 * the first step. ShowStep is the one place that changes current_, and it refreshes the browser,
 * the "step N of M" label and the Back/Next buttons together. The Back and Next handlers move
 * through ShowStep. Save and Print work on all of steps_ rather than the shown step, and a wait
 * cursor is held while they run.
 */
#include "Unit3.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "report/html.h"
#include "report/report_file.h"
#include "texts/russian.h"
#include "ui/fonts.h"
#include "ui/message_box.h"

TForm3* Form3 = nullptr;

// Shows one step: its pictures come from memory, not from files.
class StepBrowser : public QTextBrowser {
public:
    explicit StepBrowser(QWidget* parent) : QTextBrowser(parent) {
        // Clicked links are not followed by the browser itself, so the shown text changes only
        // through Show.
        setOpenLinks(false);
        // Besides the usual browser interaction, keyboard selection lets the read-only text be
        // selected and copied without a mouse.
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        document()->setDefaultFont(report::ReportFont());
    }

    void Show(const report::Html& html) {
        // The map must hold the new step's pictures before setHtml runs, since laying out the HTML
        // asks loadResource for them. Clearing first drops the previous step's pictures.
        pictures_.clear();
        for (const auto& [name, image] : html.pictures) pictures_.insert(name, image);
        setHtml(html.text);
    }

    // The HTML's image name is matched as its whole URL string. A name not in the map, or a
    // resource that is not an image, goes to the base browser.
    QVariant loadResource(int type, const QUrl& name) override {
        const auto picture = pictures_.constFind(name.toString());
        if (type == QTextDocument::ImageResource && picture != pictures_.constEnd()) return *picture;
        return QTextBrowser::loadResource(type, name);
    }

private:
    QMap<QString, QImage> pictures_;
};

namespace {

// Starting client size of 760 by 600. The window cannot be made smaller than 420 by 300.
constexpr QSize kClientSize{760, 600};
constexpr QSize kMinimumSize{420, 300};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A long account takes a while to lay out: the wait cursor shows it.
class WaitCursor {
public:
    // The override cursor is set here and restored in the destructor, so it comes back even when
    // the work throws. Copying is deleted so that one setting is never restored twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The name the user gave, with the extension of the chosen kind when it has
// none of its own.
QString WithExtension(const QString& path, const QString& filter) {
    // A path whose extension already names a report format is kept as it is. Otherwise the HTML
    // filter adds .html and any other filter adds .pdf, so "steps" with the HTML filter becomes
    // "steps.html".
    if (report::ReportFormatOf(path)) return path;
    return path + (filter == Text(texts::kHtmlFiles) ? QStringLiteral(".html") : QStringLiteral(".pdf"));
}

}  // namespace

TForm3::TForm3() : ui::Form(Text(texts::kSolutionSteps), kClientSize) {
    // Unlike the other windows, this one can be resized.
    setMinimumSize(kMinimumSize);
    // Removes the upper bound on the size, so the window can grow without limit.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CreateControls();
    // The handlers are wired only after CreateControls, because the buttons do not exist before
    // it.
    BackButton->OnClick = [this](QObject* sender) { BackButtonClick(sender); };
    NextButton->OnClick = [this](QObject* sender) { NextButtonClick(sender); };
    SaveButton->OnClick = [this](QObject* sender) { SaveButtonClick(sender); };
    PrintButton->OnClick = [this](QObject* sender) { PrintButtonClick(sender); };
}

void TForm3::CreateControls() {
    stepBrowser_ = new StepBrowser(this);
    StepView = stepBrowser_;
    StepLabel = new ui::Label({}, ui::ArialBold(13), {}, this);
    BackButton = new ui::Button(Text(texts::kBackButton), {}, this);
    NextButton = new ui::Button(Text(texts::kNextButton), {}, this);
    SaveButton = new ui::Button(Text(texts::kSaveButton), {}, this);
    PrintButton = new ui::Button(Text(texts::kPrintButton), {}, this);
    auto* buttons = new QHBoxLayout;
    for (ui::Button* button : {BackButton, NextButton}) buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(StepLabel);
    // The stretch pushes Save and Print to the right edge, while Back, Next and the label stay on
    // the left.
    buttons->addStretch();
    for (ui::Button* button : {SaveButton, PrintButton}) buttons->addWidget(button);
    for (ui::Button* button : {BackButton, NextButton, SaveButton, PrintButton}) {
        button->setFont(ui::ArialBold(16));
        button->setMinimumSize(121, 33);
    }
    auto* layout = new QVBoxLayout(this);
    // A stretch factor of 1 gives the browser all the extra height when the window grows.
    layout->addWidget(StepView, 1);
    layout->addLayout(buttons);
    SetTabOrder({StepView, BackButton, NextButton, SaveButton, PrintButton});
}

void TForm3::ShowRecord(const solver::SolveRecord& record) {
    // The previous account is replaced as a whole, and the view goes back to the first step.
    steps_ = report::BuildSteps(record);
    ShowStep(0);
}

void TForm3::ShowStep(int step) {
    current_ = step;
    stepBrowser_->Show(report::StepHtml(steps_, static_cast<std::size_t>(step)));
    // The template is filled with replace rather than arg. Index 1 with 5 steps puts "2" for %1
    // and "5" for %2.
    StepLabel->SetCaption(Text(texts::kStepOfSteps).replace(QStringLiteral("%1"), QString::number(step + 1))
                              .replace(QStringLiteral("%2"), QString::number(StepCount())));
    BackButton->setEnabled(step > 0);
    // With 5 steps, step index 4 disables Next and step index 0 disables Back.
    NextButton->setEnabled(step + 1 < StepCount());
}

void TForm3::BackButtonClick(QObject*) {
    // This check repeats the button's enabled state, so a call at the first step changes nothing.
    if (current_ > 0) ShowStep(current_ - 1);
}

void TForm3::NextButtonClick(QObject*) {
    if (current_ + 1 < StepCount()) ShowStep(current_ + 1);
}

void TForm3::SaveButtonClick(QObject*) {
    // The dialog writes the filter the user chose into this string, and WithExtension uses it to
    // pick the extension.
    QString filter;
    const QString chosen = QFileDialog::getSaveFileName(
        this, Text(texts::kSolutionSteps), Text(texts::kSolutionSteps) + QStringLiteral(".pdf"),
        Text(texts::kPdfFiles) + QStringLiteral(";;") + Text(texts::kHtmlFiles), &filter);
    // The path is empty when the dialog was cancelled.
    if (chosen.isEmpty()) return;
    const QString path = WithExtension(chosen, filter);
    bool written = false;
    {
        // The braces end the wait cursor before any warning box appears.
        const WaitCursor wait;
        // The path now ends in a report extension, so its format is looked up here.
        written = report::WriteReport(steps_, path, *report::ReportFormatOf(path)) == report::WriteOutcome::Written;
    }
    if (!written)
        ui::WarningBox(Text(texts::kCannotWriteFile).replace(QStringLiteral("%1"), path), ui::DialogButtons::Ok);
}

void TForm3::PrintButtonClick(QObject*) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Text(texts::kSolutionSteps));
    // The orientation is set before the dialog opens, so the dialog shows it.
    printer.setPageOrientation(report::PreferredOrientation(steps_));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The wait cursor stays until PrintReport returns.
    const WaitCursor wait;
    report::PrintReport(steps_, printer);
}
