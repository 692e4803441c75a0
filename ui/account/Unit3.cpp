/*
 * Shows the account of a solve record one step at a time in a resizable window. There are four
 * ways to move between steps: Back and Next, a list of step titles, and Home/End shortcuts.
 * ShowStep is the one place that changes current_, and it keeps the browser, label, buttons and
 * list in step; signal blockers stop the list from calling back into it. Save writes the whole
 * account as PDF, HTML or ODT, and Print sends it to a printer, both reporting to a progress
 * dialog. All dialogs come through ui::CurrentDialogs.
 */
#include "account/Unit3.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMap>
#include <QPrinter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "report/html.h"
#include "report/report_file.h"
#include "texts/report_detail.h"
#include "texts/russian.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"

TForm3* Form3 = nullptr;

// Shows one step: its pictures come from memory, not from files.
class StepBrowser : public QTextBrowser {
public:
    explicit StepBrowser(QWidget* parent) : QTextBrowser(parent) {
        setOpenLinks(false);
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        document()->setDefaultFont(report::ReportFont());
    }

    void Show(const report::Html& html) {
        pictures_.clear();
        for (const auto& [name, image] : html.pictures) pictures_.insert(name, image);
        setHtml(html.text);
    }

    QVariant loadResource(int type, const QUrl& name) override {
        const auto picture = pictures_.constFind(name.toString());
        if (type == QTextDocument::ImageResource && picture != pictures_.constEnd()) return *picture;
        return QTextBrowser::loadResource(type, name);
    }

private:
    QMap<QString, QImage> pictures_;
};

namespace {

constexpr QSize kClientSize{760, 600};
constexpr QSize kMinimumSize{420, 300};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Shown over the window while the account is saved or printed, a step at a
// time; between steps the windows repaint and the user may cancel.
report::Progress ProgressOf(ui::Progress& progress) {
    // The lambda captures the dialog by reference, so it is valid only while that dialog lives;
    // both callers keep the unique_ptr alive across the call. It returns whatever Advance returns.
    return [&progress](std::size_t done, std::size_t total) { return progress.Advance(done, total); };
}

// A button wide enough for its caption, and at least as wide as the
// program's other buttons.
void KeepCaption(ui::Button* button) {
    // A caption hint of 140 pixels gives a 140-pixel button, and one of 90 gives 121. The height
    // is fixed at 33.
    button->setMinimumSize(std::max(121, button->sizeHint().width()), 33);
}

// The name the user gave, with the extension of the chosen kind when it has
// none of its own.
QString WithExtension(const QString& path, const QString& filter) {
    // A path whose extension already names a format is kept. Otherwise the filter decides: HTML
    // adds .html, ODT adds .odt and any other filter adds .pdf.
    if (report::ReportFormatOf(path)) return path;
    if (filter == Text(texts::kHtmlFiles)) return path + QStringLiteral(".html");
    if (filter == Text(texts::kOdtFiles)) return path + QStringLiteral(".odt");
    return path + QStringLiteral(".pdf");
}

}  // namespace

TForm3::TForm3() : ui::Form(Text(texts::kSolutionSteps), kClientSize) {
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CreateControls();
    CreateShortcuts();
    // Unlike the other windows, this one can be resized, as far as its
    // controls keep their captions.
    setMinimumSize(kMinimumSize.expandedTo(layout()->minimumSize()));
    BackButton->OnClick = [this](QObject* sender) { BackButtonClick(sender); };
    NextButton->OnClick = [this](QObject* sender) { NextButtonClick(sender); };
    SaveButton->OnClick = [this](QObject* sender) { SaveButtonClick(sender); };
    PrintButton->OnClick = [this](QObject* sender) { PrintButtonClick(sender); };
    // The list reports the index of its new item, which StepListChange checks before showing it.
    connect(StepList, &QComboBox::currentIndexChanged, this, [this](int step) { StepListChange(step); });
}

// Two rows: moving between steps above, saving and printing below, so that
// the window can be narrow.
void TForm3::CreateControls() {
    stepBrowser_ = new StepBrowser(this);
    StepView = stepBrowser_;
    StepLabel = new ui::Label({}, ui::ArialBold(13), {}, this);
    BackButton = new ui::Button(Text(texts::kBackButton), {}, this);
    NextButton = new ui::Button(Text(texts::kNextButton), {}, this);
    SaveButton = new ui::Button(Text(texts::kSaveButton), {}, this);
    PrintButton = new ui::Button(Text(texts::kPrintButton), {}, this);
    StepList = new QComboBox(this);
    StepList->setAccessibleName(Text(texts::kStepsList));
    StepList->setToolTip(Text(texts::kStepsList));
    // The list's width follows a 12-character minimum rather than its longest title, so long step
    // titles do not force the window wider.
    StepList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    StepList->setMinimumContentsLength(12);
    StepList->setMaxVisibleItems(20);
    for (ui::Button* button : {BackButton, NextButton, SaveButton, PrintButton}) {
        button->setFont(ui::ArialBold(16));
        KeepCaption(button);
    }
    StepList->setFont(ui::ArialBold(13));
    StepList->setMinimumHeight(33);
    auto* moves = new QHBoxLayout;
    for (ui::Button* button : {BackButton, NextButton}) moves->addWidget(button);
    // A stretch factor of 1 gives the list all the width the two buttons leave.
    moves->addWidget(StepList, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(StepLabel);
    files->addStretch();
    for (ui::Button* button : {SaveButton, PrintButton}) files->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StepView, 1);
    layout->addLayout(moves);
    layout->addLayout(files);
    // The list comes between Next and Save in tab order, matching its place beside the move
    // buttons.
    SetTabOrder({StepView, BackButton, NextButton, StepList, SaveButton, PrintButton});
}

// Home and End go to the first and the last step wherever the focus is: the
// text is read only, and Ctrl+Home and Ctrl+End still move its cursor.
void TForm3::CreateShortcuts() {
    auto* first = new QShortcut(QKeySequence(Qt::Key_Home), this);
    auto* last = new QShortcut(QKeySequence(Qt::Key_End), this);
    connect(first, &QShortcut::activated, this, [this] {
        // An account with no steps makes the shortcut do nothing.
        if (StepCount() > 0) ShowStep(0);
    });
    connect(last, &QShortcut::activated, this, [this] {
        if (StepCount() > 0) ShowStep(StepCount() - 1);
    });
}

void TForm3::ShowRecord(const solver::SolveRecord& record, const report::ReportOptions& options) {
    // The options decide which extra sections BuildSteps adds to the account.
    steps_ = report::BuildSteps(record, options);
    // While the list is cleared and refilled, its index changes would otherwise reach
    // StepListChange in the middle of the rebuild. The blocker lasts to the end of this function.
    const QSignalBlocker quiet(StepList);
    StepList->clear();
    for (std::size_t step = 0; step < steps_.size(); ++step)
        StepList->addItem(QStringLiteral("%1. %2").arg(step + 1).arg(QString::fromStdString(steps_[step].title)));
    ShowStep(0);
}

void TForm3::ShowStep(int step) {
    current_ = step;
    stepBrowser_->Show(report::StepHtml(steps_, static_cast<std::size_t>(step)));
    StepLabel->SetCaption(Text(texts::kStepOfSteps).replace(QStringLiteral("%1"), QString::number(step + 1))
                              .replace(QStringLiteral("%2"), QString::number(StepCount())));
    BackButton->setEnabled(step > 0);
    NextButton->setEnabled(step + 1 < StepCount());
    const QSignalBlocker quiet(StepList);
    // Without the blocker, setting the index would call StepListChange for the step just shown.
    StepList->setCurrentIndex(step);
}

void TForm3::StepListChange(int step) {
    // A cleared list reports -1, and the current step is reported again on reselection; both are
    // ignored here.
    if (step >= 0 && step < StepCount() && step != current_) ShowStep(step);
}

void TForm3::BackButtonClick(QObject*) {
    if (current_ > 0) ShowStep(current_ - 1);
}

void TForm3::NextButtonClick(QObject*) {
    if (current_ + 1 < StepCount()) ShowStep(current_ + 1);
}

void TForm3::SaveButtonClick(QObject*) {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Save;
    request.parent = this;
    request.title = Text(texts::kSolutionSteps);
    request.proposedName = Text(texts::kSolutionSteps) + QStringLiteral(".pdf");
    // The first filter is PDF, matching the proposed ".pdf" name.
    request.filters = QStringList{Text(texts::kPdfFiles), Text(texts::kHtmlFiles), Text(texts::kOdtFiles)};
    const ui::FileChoice choice = ui::CurrentDialogs().ChooseFile(request);
    if (choice.path.isEmpty()) return;
    const QString path = WithExtension(choice.path, choice.filter);
    // The outcome stays Written unless WriteReport reports otherwise.
    files::WriteStatus outcome = files::WriteStatus::Written();
    {
        // The progress dialog is scoped to the write, so it is gone before any warning box.
        const std::unique_ptr<ui::Progress> progress =
            ui::CurrentDialogs().ShowProgress(this, Text(texts::kSolutionSteps), Text(texts::kSavingReport));
        outcome = report::WriteReport(steps_, path, *report::ReportFormatOf(path), ProgressOf(*progress));
    }
    if (outcome.failed())
        ui::WarningBox(Text(texts::kCannotWriteFile).arg(path, QString::fromStdString(outcome.reason())),
                       ui::DialogButtons::Ok);
}

void TForm3::PrintButtonClick(QObject*) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Text(texts::kSolutionSteps));
    printer.setPageOrientation(report::PreferredOrientation(steps_));
    // A refused printer dialog leaves nothing printed.
    if (!ui::CurrentDialogs().ChoosePrinter(printer, this)) return;
    const std::unique_ptr<ui::Progress> progress =
        ui::CurrentDialogs().ShowProgress(this, Text(texts::kSolutionSteps), Text(texts::kPrintingReport));
    // When PrintReport returns false, the print job is aborted rather than finished.
    if (!report::PrintReport(steps_, printer, ProgressOf(*progress))) printer.abort();
}
