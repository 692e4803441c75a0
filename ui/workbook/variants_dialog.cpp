/*
 * Draws sets of classwork variants from the request its fields describe, previews the first
 * variant, and writes the set's files into a folder. The constructor builds the four groups,
 * restores the remembered fields, wires every preview-relevant field to a single-shot timer, then
 * makes a first preview at once. Each change restarts the timer, and UpdatePreview draws one
 * variant under a time budget and shows its handout and key, or why none came. The Make button
 * runs MakeSet, which checks the folder, asks before replacing files, draws the whole set with
 * progress, writes texts and then booklets, and remembers the fields only after full success.
 */
#include "workbook/variants_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "classwork/booklets.h"
#include "classwork/variant_pages.h"
#include "report/html.h"
#include "texts/classwork.h"
#include "texts/format.h"
#include "texts/variants_dialog.h"
#include "ui/dialogs.h"
#include "ui/wait_cursor.h"

namespace workbook {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Restore and Remember both go through this, so they read and write the same organisation and
// application keys.
QSettings Settings() { return QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")); }

// The preview is made a moment after the last change, so that typing a
// number or holding an arrow down makes one preview, not one per step.
constexpr int kPreviewPauseMs = 250;
// A preview that takes longer than this is left for the writing: requests
// whose variants are rare would otherwise hold the dialog up at every change.
constexpr qint64 kPreviewBudgetMs = 400;
// The progress dialog is told no more often than this: it handles the
// window's events each time.
constexpr qint64 kProgressEveryMs = 50;
// Amounts and tariffs the fields allow, as the command line does.
constexpr int kMostNumber = 1000000;
constexpr int kMostIterations = 999;

// The seeds the program proposes: short enough to copy by hand.
quint64 NewSeed() { return std::random_device()() % 1000000; }

// The range is set before the value, or a default of 100 would be clamped by the spin box's
// default maximum of 99 first; acceleration lets a held arrow speed up over ranges as wide as
// kMostNumber.
QSpinBox* SpinBox(int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setAccelerated(true);
    return box;
}

// "from … to" as two boxes; the other moves when one passes it.
QWidget* RangeRow(QSpinBox* from, QSpinBox* to) {
    // Raising the lower end past the upper drags the upper along (from 20 to 25 with `to` at 20
    // sets `to` to 25), and the reverse for the upper end; the echoed change finds the condition
    // false, so the two never loop.
    QObject::connect(from, &QSpinBox::valueChanged, to, [to](int low) {
        if (to->value() < low) to->setValue(low);
    });
    QObject::connect(to, &QSpinBox::valueChanged, from, [from](int high) {
        if (from->value() > high) from->setValue(high);
    });
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(Text(texts::kVariantsFrom)));
    layout->addWidget(from);
    layout->addWidget(new QLabel(Text(texts::kVariantsTo)));
    layout->addWidget(to);
    layout->addStretch();
    return row;
}

// A refusal of the request worded by the dialog's fields; the library's
// own words (which name the command line's options) for the rest.
QString RefusalText(const classwork::VariantsOutcome& made, const classwork::VariantRequest& request) {
    // Only these two refusals are reworded with the dialog's own values; the others fall through
    // to the library's refusal text.
    switch (made.reason) {
        case classwork::Refusal::NoBalance:
            return Text(texts::Format(texts::kVariantsNoBalanceHere,
                                      {std::to_string(request.amounts.low), std::to_string(request.amounts.high),
                                       std::to_string(request.rows), std::to_string(request.cols)}));
        case classwork::Refusal::NotFound:
            return Text(texts::Format(texts::kVariantsNotFoundHere,
                                      {std::to_string(made.missing), std::to_string(classwork::kTriesPerVariant)}));
        case classwork::Refusal::OutOfBounds:
        case classwork::Refusal::None: break;
    }
    return Text(made.refusal);
}

// The first variant as the handout shows it, then its optimal plan and its
// total as the key gives them.
report::Html PreviewHtml(const classwork::Variant& variant) {
    // From the one-variant handout only its last step is kept, and from the key only its first, so
    // the preview is one page of problem and one of answer.
    const std::vector<report::Step> handout = classwork::HandoutSteps({variant});
    std::vector<report::Step> steps = {handout.back()};
    report::Step key = classwork::AnswerKeySteps({variant}, false).front();
    // In place of its heading, the same variant's, what its table is.
    key.blocks.front() = {report::Block::Kind::Paragraph, texts::kVariantsPreviewPlan, {}};
    steps.push_back(std::move(key));
    // An empty Html stands in when the booklet cannot be made, so the caller always has something
    // to load.
    return report::BookletHtml(steps, "", false).value_or(report::Html{});
}

// The names as the question lists them: the variant files as a run from
// the first to the last, then the others (the key, the handout) by name.
QString FileList(const std::vector<std::string>& names) {
    QStringList variants;
    QStringList others;
    // Names keep their incoming order, so the run's ends are whichever variant names came first
    // and last; e.g. thirty variant files and a key read as the run from the first to the
    // thirtieth, then the key.
    for (const std::string& name : names) (name.starts_with("variant-") ? variants : others) << Text(name);
    QStringList listed;
    if (variants.size() == 1) listed << variants.front();
    if (variants.size() > 1)
        listed << Text(texts::kVariantsFileRun).arg(variants.front(), variants.back()).arg(variants.size());
    return (listed + others).join(QStringLiteral(", "));
}

}  // namespace

VariantsDialog::VariantsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(texts::kVariantsTitle));
    auto* options = new QVBoxLayout;
    options->addWidget(MakeTaskGroup());
    options->addWidget(MakePropertiesGroup());
    options->addWidget(MakeFilesGroup());
    options->addStretch();
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(options);
    columns->addWidget(MakePreviewGroup(), 1);
    // On a small screen at a large scale the dialog scrolls rather than
    // reach past the screen's edge.
    scroll_ = new QScrollArea;
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QDialogButtonBox;
    MakeButton = buttons->addButton(Text(texts::kVariantsMake), QDialogButtonBox::AcceptRole);
    CloseButton = buttons->addButton(Text(texts::kVariantsClose), QDialogButtonBox::RejectRole);
    MakeButton->setDefault(true);
    // The dialog closes only when the whole set was written; on any refusal or a declined question
    // it stays open with its fields as they were.
    connect(MakeButton, &QPushButton::clicked, this, [this] {
        if (MakeSet()) accept();
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons);

    // One timer shared by every field: each change restarts it, so only a pause of kPreviewPauseMs
    // lets a preview run.
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(kPreviewPauseMs);
    connect(&previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(); });
    // Restoring comes before the wiring, so filling each remembered field does not queue a preview
    // per field; the direct call then makes the one first preview.
    Restore();
    WireChanges();
    UpdatePreview();
}

// As large as its fields need, within the screen it opens on.
void VariantsDialog::showEvent(QShowEvent* event) {
    // Only the first showing sizes the dialog, so a size the user chose survives a later showing.
    if (!sized_) {
        sized_ = true;
        // The content's own size hint plus whatever the dialog adds around the scroll area
        // (buttons, margins), so no scrollbar appears when the screen has room.
        const QSize wanted = scroll_->widget()->sizeHint() + (sizeHint() - scroll_->sizeHint());
        // Capped at 19/20 of the screen's free area; past that the scroll area takes over.
        resize(wanted.boundedTo(screen()->availableGeometry().size() * 19 / 20));
    }
    QDialog::showEvent(event);
}

QWidget* VariantsDialog::MakeTaskGroup() {
    auto* group = new QGroupBox(Text(texts::kVariantsTaskGroup));
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // These defaults hold only until Restore replaces them with the last set's values.
    CountBox = SpinBox(1, classwork::kMaxVariants, 30);
    form->addRow(Text(texts::kVariantsCount), CountBox);
    RowsBox = SpinBox(classwork::kMinSide, classwork::kMaxSide, 3);
    ColsBox = SpinBox(classwork::kMinSide, classwork::kMaxSide, 4);
    auto* size = new QWidget;
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addWidget(RowsBox);
    sizeLayout->addWidget(new QLabel(QStringLiteral("×")));
    sizeLayout->addWidget(ColsBox);
    sizeLayout->addStretch();
    form->addRow(Text(texts::kVariantsSize), size);
    CostsFromBox = SpinBox(0, kMostNumber, 1);
    CostsToBox = SpinBox(0, kMostNumber, 20);
    form->addRow(Text(texts::kVariantsCosts), RangeRow(CostsFromBox, CostsToBox));
    AmountsFromBox = SpinBox(1, kMostNumber, 10);
    AmountsToBox = SpinBox(1, kMostNumber, 100);
    form->addRow(Text(texts::kVariantsAmounts), RangeRow(AmountsFromBox, AmountsToBox));
    // At most (rows − 1) × (cols − 1) forbidden routes: 6 for the default 3 × 4; WireChanges and
    // Restore keep this cap in step with the size.
    ForbiddenBox = SpinBox(0, (RowsBox->value() - 1) * (ColsBox->value() - 1), 0);
    form->addRow(Text(texts::kVariantsForbidden), ForbiddenBox);
    MaximiseBox = new QCheckBox(Text(texts::kVariantsMaximise));
    form->addRow(MaximiseBox);
    return group;
}

QWidget* VariantsDialog::MakePropertiesGroup() {
    auto* group = new QGroupBox(Text(texts::kVariantsPropertiesGroup));
    auto* layout = new QVBoxLayout(group);
    OpenBox = new QCheckBox(Text(texts::kVariantsOpen));
    DegenerateBox = new QCheckBox(Text(texts::kVariantsDegenerate));
    UniqueBox = new QCheckBox(Text(texts::kVariantsUnique));
    IterationsBox = new QCheckBox(Text(texts::kVariantsIterations));
    IterationsFromBox = SpinBox(0, kMostIterations, 2);
    IterationsToBox = SpinBox(0, kMostIterations, 3);
    auto* iterations = new QHBoxLayout;
    iterations->addWidget(IterationsBox);
    iterations->addWidget(RangeRow(IterationsFromBox, IterationsToBox));
    // The range boxes start disabled and follow the check box; because this is connected before
    // Restore, a restored check also enables them.
    for (QSpinBox* box : {IterationsFromBox, IterationsToBox}) {
        box->setEnabled(false);
        connect(IterationsBox, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }
    layout->addWidget(OpenBox);
    layout->addWidget(DegenerateBox);
    layout->addLayout(iterations);
    layout->addWidget(UniqueBox);
    return group;
}

QWidget* VariantsDialog::MakeFilesGroup() {
    auto* group = new QGroupBox(Text(texts::kVariantsFilesGroup));
    auto* form = new QFormLayout(group);
    // Each opening proposes a fresh seed, never the remembered one; the validator allows up to 18
    // digits, which always fits the unsigned 64-bit value Request reads.
    SeedEdit = new QLineEdit(QString::number(NewSeed()));
    // The command line's seeds: whole numbers of up to 18 digits.
    SeedEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,18}")), SeedEdit));
    SeedEdit->setToolTip(Text(texts::kVariantsSeedTip));
    NewSeedButton = new QPushButton(Text(texts::kVariantsNewSeed));
    connect(NewSeedButton, &QPushButton::clicked, this, [this] { SeedEdit->setText(QString::number(NewSeed())); });
    auto* seed = new QHBoxLayout;
    seed->addWidget(SeedEdit);
    seed->addWidget(NewSeedButton);
    form->addRow(Text(texts::kVariantsSeed), seed);
    FolderEdit = new QLineEdit;
    FolderEdit->setPlaceholderText(Text(texts::kVariantsFolderHint));
    // Half again the placeholder's width, so the hint stays readable before a folder is typed.
    FolderEdit->setMinimumWidth(FolderEdit->fontMetrics().horizontalAdvance(Text(texts::kVariantsFolderHint)) * 3 / 2);
    BrowseButton = new QPushButton(Text(texts::kVariantsBrowse));
    connect(BrowseButton, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    auto* folder = new QHBoxLayout;
    folder->addWidget(FolderEdit, 1);
    folder->addWidget(BrowseButton);
    form->addRow(Text(texts::kVariantsFolder), folder);
    FormatBox = new QComboBox;
    // The order of these items is what Formats decodes: 0 is PDF only, 1 ODT only, 2 both.
    FormatBox->addItem(Text(texts::kVariantsFormatPdf));
    FormatBox->addItem(Text(texts::kVariantsFormatOdt));
    FormatBox->addItem(Text(texts::kVariantsFormatBoth));
    form->addRow(Text(texts::kVariantsFormat), FormatBox);
    FullKeyBox = new QCheckBox(Text(texts::kVariantsFullKey));
    form->addRow(FullKeyBox);
    auto* note = new QLabel(Text(texts::kVariantsFilesNote));
    note->setWordWrap(true);
    form->addRow(note);
    return group;
}

QWidget* VariantsDialog::MakePreviewGroup() {
    auto* group = new QGroupBox(Text(texts::kVariantsPreviewGroup));
    auto* layout = new QVBoxLayout(group);
    Preview = new QTextBrowser;
    Preview->document()->setDefaultFont(report::ReportFont());
    // Room for the key of a 3 x 4 open problem: its added column and the supplies.
    Preview->setMinimumWidth(Preview->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 58);
    PreviewNote = new QLabel;
    PreviewNote->setWordWrap(true);
    layout->addWidget(Preview, 1);
    layout->addWidget(PreviewNote);
    return group;
}

void VariantsDialog::WireChanges() {
    // The note says a preview is pending, so a stale preview is not read as the current request's.
    const auto later = [this] {
        PreviewNote->setText(Text(texts::kVariantsPreviewPending));
        previewTimer_.start();
    };
    // The variant count is not wired, since the preview always draws one variant; the folder,
    // format and full-key fields do not change the preview either.
    for (QSpinBox* box : {RowsBox, ColsBox, CostsFromBox, CostsToBox, AmountsFromBox, AmountsToBox, ForbiddenBox,
                          IterationsFromBox, IterationsToBox})
        connect(box, &QSpinBox::valueChanged, this, later);
    for (QCheckBox* box : {MaximiseBox, OpenBox, DegenerateBox, IterationsBox, UniqueBox})
        connect(box, &QCheckBox::toggled, this, later);
    connect(SeedEdit, &QLineEdit::textChanged, this, later);
    // As many forbidden routes as leave every problem a plan.
    const auto forbiddenLimit = [this] { ForbiddenBox->setMaximum((RowsBox->value() - 1) * (ColsBox->value() - 1)); };
    connect(RowsBox, &QSpinBox::valueChanged, this, forbiddenLimit);
    connect(ColsBox, &QSpinBox::valueChanged, this, forbiddenLimit);
}

classwork::VariantRequest VariantsDialog::Request() const {
    classwork::VariantRequest request;
    request.count = CountBox->value();
    request.rows = RowsBox->value();
    request.cols = ColsBox->value();
    // An emptied seed field, which the validator still lets stand while editing, reads as 0.
    request.seed = SeedEdit->text().toULongLong();
    request.open = OpenBox->isChecked();
    request.degenerate = DegenerateBox->isChecked();
    // Left unset when unchecked, so the request then places no bound on the number of iterations.
    if (IterationsBox->isChecked()) request.iterations = classwork::Range{IterationsFromBox->value(), IterationsToBox->value()};
    request.unique = UniqueBox->isChecked();
    request.costs = {CostsFromBox->value(), CostsToBox->value()};
    request.amounts = {AmountsFromBox->value(), AmountsToBox->value()};
    request.forbidden = ForbiddenBox->value();
    request.maximise = MaximiseBox->isChecked();
    return request;
}

classwork::BookletFormats VariantsDialog::Formats() const {
    const int chosen = FormatBox->currentIndex();
    // Index 2 ("both") differs from 0 and from 1, so it turns both flags on.
    return {.pdf = chosen != 1, .odt = chosen != 0};
}

void VariantsDialog::UpdatePreview() {
    // A direct call, as from the constructor, drops any preview still queued so the same request
    // is not drawn twice.
    previewTimer_.stop();
    classwork::VariantRequest request = Request();
    request.count = 1;  // the first variant of a set is drawn first, whatever the set's size
    QElapsedTimer clock;
    clock.start();
    const classwork::VariantsOutcome made =
        classwork::MakeVariants(request, [&clock](int, int) { return clock.elapsed() < kPreviewBudgetMs; });
    if (made.stopped) {
        Preview->clear();
        PreviewNote->setText(Text(texts::kVariantsPreviewSlow));
        return;
    }
    if (made.variants.empty()) {
        Preview->clear();
        PreviewNote->setText(RefusalText(made, request));
        return;
    }
    report::LoadInto(*Preview->document(), PreviewHtml(made.variants.front()));
    // A new preview always opens at its top, wherever the previous one had been scrolled to.
    Preview->moveCursor(QTextCursor::Start);  // the variant's heading in sight, wherever the last preview was scrolled
    PreviewNote->clear();
}

void VariantsDialog::ChooseFolder() {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Folder;
    request.parent = this;
    request.title = Text(texts::kVariantsChooseFolder);
    const ui::FileChoice choice = ui::CurrentDialogs().ChooseFile(request);
    // An empty path means the chooser was cancelled, and the field keeps what it had.
    if (!choice.path.isEmpty()) FolderEdit->setText(QDir::toNativeSeparators(choice.path));
}

void VariantsDialog::Refuse(const QString& text) {
    ui::MessageRequest request;
    request.kind = ui::MessageRequest::Kind::Refusal;
    request.text = text;
    ui::CurrentDialogs().ShowMessage(request);
}

bool VariantsDialog::MakeSet() {
    const QString folderText = FolderEdit->text().trimmed();
    if (folderText.isEmpty()) {
        Refuse(Text(texts::kVariantsNoFolder));
        return false;
    }
    // Separators become '/' and the path is encoded for the file system before it reaches the
    // library's std::string interface.
    const std::string folder = QFile::encodeName(QDir::fromNativeSeparators(folderText)).toStdString();
    const classwork::VariantRequest request = Request();
    const classwork::BookletFormats formats = Formats();
    // Only the names this request would write are checked, so unrelated files in the folder never
    // trigger the question.
    const std::vector<std::string> there =
        classwork::FilesAlreadyThere(folder, classwork::VariantSetFileNames(request.count, formats));
    if (!there.empty()) {
        ui::MessageRequest question;
        question.kind = ui::MessageRequest::Kind::Question;
        question.buttons = ui::DialogButtons::YesNo;
        question.text = Text(texts::kVariantsReplaceQuestion).arg(folderText, FileList(there));
        if (ui::CurrentDialogs().ShowMessage(question) != ui::ModalResult::Yes) return false;
    }
    const auto notWritten = [this](const std::string& reason) {
        Refuse(Text(texts::Format(texts::kVariantsNotWritten, {reason})));
        return false;
    };
    // The folder is prepared only after the question was answered yes, so answering no leaves it
    // untouched.
    if (const std::string failure = classwork::PrepareVariantFolder(folder, request.count); !failure.empty())
        return notWritten(failure);

    std::unique_ptr<ui::Progress> progress =
        ui::CurrentDialogs().ShowProgress(this, Text(texts::kVariantsTitle), Text(texts::kVariantsProgress));
    QElapsedTimer sinceTold;
    sinceTold.start();
    bool cancelled = false;
    // Calls closer than kProgressEveryMs to the last report are answered from the remembered
    // cancel flag without touching the dialog, except a zero count, which always gets through;
    // once cancelled, every later call keeps answering false.
    const auto tell = [&](std::size_t done, std::size_t total) {
        if (sinceTold.elapsed() < kProgressEveryMs && done != 0) return !cancelled;
        sinceTold.restart();
        cancelled = !progress->Advance(done, total);
        return !cancelled;
    };
    // Variant numbers count from 1, so drawing variant 1 of 30 reports 0 of 30 done, a report that
    // is never skipped.
    const classwork::VariantsOutcome made = classwork::MakeVariants(request, [&](int number, int) {
        return tell(static_cast<std::size_t>(number - 1), static_cast<std::size_t>(request.count));
    });
    // Texts are written only when variants were drawn, and booklets only when the texts went
    // through; the same throttled tell reports the booklets' progress.
    std::string failure = made.variants.empty() ? "" : classwork::WriteVariantTexts(made.variants, folder);
    const classwork::BookletsOutcome booklets =
        made.variants.empty() || !failure.empty()
            ? classwork::BookletsOutcome{}
            : classwork::WriteBooklets(made.variants, folder, FullKeyBox->isChecked(), formats, tell);
    // The progress window is closed first so no message box opens beneath or beside it.
    progress.reset();  // gone before any box is shown
    // A cancelled draw ends silently: the user asked for it, and the dialog stays open.
    if (made.stopped) return false;
    if (made.variants.empty()) {
        Refuse(RefusalText(made, request));
        return false;
    }
    // A failure writing the texts takes precedence; the booklets' failure is reported only when
    // the texts were written.
    if (failure.empty()) failure = booklets.failure;
    if (!failure.empty()) return notWritten(failure);
    // A cancel during the booklets still leaves the texts written, so the message names the folder
    // they are in.
    if (booklets.cancelled) {
        Refuse(Text(texts::kVariantsStoppedAfterTexts).arg(folderText));
        return false;
    }
    // Fields are remembered only after a complete set, so a refused or cancelled attempt leaves
    // the previous options in place.
    Remember();
    ui::MessageRequest done;
    done.kind = ui::MessageRequest::Kind::Information;
    done.text = Text(texts::Format(texts::kVariantsDone, {std::to_string(made.variants.size()), folderText.toStdString(),
                                                          std::to_string(request.seed)}));
    ui::CurrentDialogs().ShowMessage(done);
    return true;
}

// The fields remembered, by their keys; each range's lower end before its
// upper, so that restoring the one never clamps the other.
std::vector<std::pair<QSpinBox*, QString>> VariantsDialog::NumberFields() const {
    return {{CountBox, QStringLiteral("count")},
            {RowsBox, QStringLiteral("rows")},
            {ColsBox, QStringLiteral("cols")},
            {CostsFromBox, QStringLiteral("costsFrom")},
            {CostsToBox, QStringLiteral("costsTo")},
            {AmountsFromBox, QStringLiteral("amountsFrom")},
            {AmountsToBox, QStringLiteral("amountsTo")},
            {IterationsFromBox, QStringLiteral("iterationsFrom")},
            {IterationsToBox, QStringLiteral("iterationsTo")},
            {ForbiddenBox, QStringLiteral("forbidden")}};
}

std::vector<std::pair<QCheckBox*, QString>> VariantsDialog::FlagFields() const {
    return {{MaximiseBox, QStringLiteral("maximise")},     {OpenBox, QStringLiteral("open")},
            {DegenerateBox, QStringLiteral("degenerate")}, {IterationsBox, QStringLiteral("iterations")},
            {UniqueBox, QStringLiteral("unique")},         {FullKeyBox, QStringLiteral("fullKey")}};
}

// The options of the last set written, all but the seed: a new set is
// drawn unless the teacher types the old seed in.
void VariantsDialog::Restore() {
    // A key not stored yet keeps the field's current value, so the first opening shows the
    // built-in defaults.
    QSettings settings = Settings();
    settings.beginGroup(QStringLiteral("variants"));
    for (const auto& [box, key] : NumberFields()) {
        // The forbidden routes a problem of the size restored can have.
        if (box == ForbiddenBox) box->setMaximum((RowsBox->value() - 1) * (ColsBox->value() - 1));
        box->setValue(settings.value(key, box->value()).toInt());
    }
    // Restoring the iterations check box also emits toggled, which enables or disables its range
    // boxes to match.
    for (const auto& [box, key] : FlagFields()) box->setChecked(settings.value(key, box->isChecked()).toBool());
    FolderEdit->setText(settings.value(QStringLiteral("folder")).toString());
    // A stored format index outside the combo box's items falls back to the nearest valid item
    // rather than leaving none selected.
    FormatBox->setCurrentIndex(std::clamp(settings.value(QStringLiteral("format"), 0).toInt(), 0, FormatBox->count() - 1));
}

void VariantsDialog::Remember() const {
    QSettings settings = Settings();
    settings.beginGroup(QStringLiteral("variants"));
    for (const auto& [box, key] : NumberFields()) settings.setValue(key, box->value());
    for (const auto& [box, key] : FlagFields()) settings.setValue(key, box->isChecked());
    // Trimmed just as MakeSet reads it, so a restored folder matches the one last written to.
    settings.setValue(QStringLiteral("folder"), FolderEdit->text().trimmed());
    settings.setValue(QStringLiteral("format"), FormatBox->currentIndex());
}

}  // namespace workbook
