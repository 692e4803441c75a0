/*
 * Dock panel where a student works a transport problem in a table of their own and has it checked,
 * hinted or advanced step by step. Opening the work reads and solves the problem into task_, fits
 * work_ to its shape, binds both to the table model and swaps the problem widgets for the student
 * table. Guided mode hands the model the guide's own work, and every method that reads the current
 * tables first picks guided_->Work() or work_ accordingly. Menu and button actions pass through
 * Run so that an outer Guard can wrap them. The syncing_ flag keeps controls that SyncControls
 * refreshes from writing their new values back into the work.
 */
#include "workbook/check_panel.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

#include "solver/solve.h"
#include "texts/check_panel.h"
#include "texts/format.h"
#include "ui/dialogs.h"
#include "workbook/guided_mode.h"
#include "workbook/student_table.h"

namespace workbook {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The methods in the order of the box, after «не указан».
const solver::FirstPlanMethod kMethods[] = {solver::FirstPlanMethod::NorthWestCorner, solver::FirstPlanMethod::MinimumElement,
                                            solver::FirstPlanMethod::Vogel, solver::FirstPlanMethod::DoublePreference};

// Builds one verdict paragraph: a green check mark for a right line, a red cross otherwise,
// followed by the escaped text.
QString Line(const QString& text, bool right) {
    const QString color = right ? QStringLiteral("#1f6f2a") : QStringLiteral("#a01c1c");
    return QStringLiteral("<p style=\"margin:2px 0\"><span style=\"color:%1\">%2</span> %3</p>")
        .arg(color, right ? QString::fromUtf8("\u2713") : QString::fromUtf8("\u2717"), text.toHtmlEscaped());
}

}  // namespace

// The student table joins the central layout hidden, beside the problem widgets it replaces while
// the work is open.
CheckPanel::CheckPanel(QMainWindow* window, QBoxLayout* central, QList<QWidget*> problemWidgets)
    : QDockWidget(Text(texts::kCheckPanelTitle), window), window_(window), problemWidgets_(std::move(problemWidgets)) {
    setObjectName(QStringLiteral("checkPanel"));
    model_ = new StudentTableModel(this);
    view_ = new StudentTableView;
    view_->setObjectName(QStringLiteral("studentTable"));
    view_->setModel(model_);
    view_->hide();
    central->addWidget(view_, 1);
    // The guide writes into the same verdict pane and moves the panel to the table it is working
    // on.
    guided_ = new GuidedMode(model_, this);
    guided_->Log = [this](const QString& line, bool right) { verdicts_->append(Line(line, right)); };
    guided_->Tell = [this](const QString& line) { Say(QStringLiteral("<p style=\"margin:4px 0\"><b>%1</b></p>").arg(line.toHtmlEscaped())); };
    guided_->OnTable = [this](int table) { ShowTable(table); };
    connect(model_, &StudentTableModel::Hint, this, [this](const QString& text) {
        if (StatusHint) StatusHint(text);
    });
    // Any edit by the student drops the highlighted mistake and refreshes the controls for the
    // table.
    connect(model_, &StudentTableModel::WorkEdited, this, [this] {
        // A mistake shown is of the table as it was.
        model_->Highlight(std::nullopt);
        SyncControls();
    });
    BuildPanel();
    BuildMenu(window);
    hide();
}

// With a Guard set, the action runs only through it; otherwise it runs directly.
void CheckPanel::Run(const std::function<void()>& action) { Guard ? Guard(action) : (action(), true); }

void CheckPanel::BuildPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);

    auto* navigation = new QHBoxLayout;
    tableLabel_ = new QLabel;
    previousButton_ = new QPushButton(Text(texts::kPreviousTable));
    nextButton_ = new QPushButton(Text(texts::kNextTable));
    newTableButton_ = new QPushButton(Text(texts::kNewTable));
    // Arrow buttons are capped at twice their height in width.
    for (QPushButton* button : {previousButton_, nextButton_}) button->setMaximumWidth(button->sizeHint().height() * 2);
    navigation->addWidget(tableLabel_, 1);
    navigation->addWidget(previousButton_);
    navigation->addWidget(nextButton_);
    navigation->addWidget(newTableButton_);
    layout->addLayout(navigation);
    // Moving between tables is not wrapped in Run; ShowTable clamps the index, so stepping past
    // either end stays on the first or last table.
    connect(previousButton_, &QPushButton::clicked, this, [this] { ShowTable(model_->Table() - 1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { ShowTable(model_->Table() + 1); });
    connect(newTableButton_, &QPushButton::clicked, this, [this] { Run([this] { AddTable(); }); });

    checkControls_ = new QWidget;
    auto* form = new QFormLayout(checkControls_);
    form->setContentsMargins(0, 0, 0, 0);
    MethodBox = new QComboBox;
    MethodBox->setObjectName(QStringLiteral("methodBox"));
    for (const char* name : {texts::kMethodNotNamed, texts::kMethodNorthWest, texts::kMethodMinimum, texts::kMethodVogel,
                             texts::kMethodDouble})
        MethodBox->addItem(Text(name));
    form->addRow(Text(texts::kMethodLabel), MethodBox);
    auto* entries = new QHBoxLayout;
    EntryButtons = new QButtonGroup(this);
    int id = 0;
    for (const char* name : {texts::kEntryAmounts, texts::kEntryEstimates, texts::kEntryMarks}) {
        auto* button = new QRadioButton(Text(name));
        // Button ids 0 to 2 are cast straight to Entry, so this order must match that enum.
        EntryButtons->addButton(button, id++);
        entries->addWidget(button);
    }
    EntryButtons->button(0)->setChecked(true);
    form->addRow(Text(texts::kEntryLabel), entries);
    auto* thetaAndClaim = new QHBoxLayout;
    ThetaEdit = new QLineEdit;
    ThetaEdit->setObjectName(QStringLiteral("thetaEdit"));
    // Wide enough for about ten digits.
    ThetaEdit->setMaximumWidth(ThetaEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    ClaimBox = new QComboBox;
    ClaimBox->setObjectName(QStringLiteral("claimBox"));
    for (const char* name : {texts::kClaimNone, texts::kClaimOptimal, texts::kClaimNotOptimal}) ClaimBox->addItem(Text(name));
    thetaAndClaim->addWidget(ThetaEdit);
    thetaAndClaim->addSpacing(12);
    thetaAndClaim->addWidget(new QLabel(Text(texts::kClaimLabel)));
    thetaAndClaim->addWidget(ClaimBox, 1);
    form->addRow(Text(texts::kThetaLabel), thetaAndClaim);
    layout->addWidget(checkControls_);

    // Box index 0 means no method named; index k maps to kMethods[k - 1]. The guide fixes the
    // method itself, so the box is ignored while guided mode is active.
    connect(MethodBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_ || guided_->Active()) return;
        work_.method = index <= 0 ? std::nullopt : std::optional(kMethods[index - 1]);
    });
    // Switches what the student's typing enters into the table, then returns the focus to the
    // table.
    connect(EntryButtons, &QButtonGroup::idClicked, this, [this](int entry) {
        model_->SetEntry(static_cast<Entry>(entry));
        view_->setFocus(Qt::OtherFocusReason);
    });
    // Theta belongs to the table shown. textEdited fires only on user typing, so SyncControls'
    // setText does not come back through here.
    connect(ThetaEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (guided_->Active() || !open_) return;
        StudentTable& table = work_.tables[static_cast<std::size_t>(model_->Table())];
        bool whole = false;
        // " 12 " stores 12; blank text clears theta; "1.5" or "x" is refused with a status hint
        // and leaves the stored value as it was.
        const qlonglong theta = text.trimmed().toLongLong(&whole);
        if (text.trimmed().isEmpty()) table.theta.reset();
        else if (whole) table.theta = theta;
        else if (StatusHint) StatusHint(Text(texts::kThetaRefused));
    });
    connect(ClaimBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_ || guided_->Active() || !open_) return;
        // An empty box reports -1, which is taken as the first claim.
        work_.tables[static_cast<std::size_t>(model_->Table())].claim = static_cast<tutor::OptimalityClaim>(std::max(index, 0));
    });

    auto* buttons = new QHBoxLayout(checkButtons_ = new QWidget);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* check = new QPushButton(Text(texts::kCheckButton));
    check->setObjectName(QStringLiteral("checkButton"));
    auto* hint = new QPushButton(Text(texts::kHintButton));
    auto* next = new QPushButton(Text(texts::kNextStepButton));
    buttons->addWidget(check);
    buttons->addWidget(hint);
    buttons->addWidget(next);
    layout->addWidget(checkButtons_);
    connect(check, &QPushButton::clicked, this, [this] { Run([this] { Check(); }); });
    connect(hint, &QPushButton::clicked, this, [this] { Run([this] { ShowHint(); }); });
    connect(next, &QPushButton::clicked, this, [this] { Run([this] { ShowNextStep(); }); });

    auto* help = new QLabel(Text(texts::kEntryHelp));
    help->setWordWrap(true);
    QFont small = help->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    help->setFont(small);
    layout->addWidget(help);
    verdicts_ = new QTextBrowser;
    verdicts_->setObjectName(QStringLiteral("verdicts"));
    layout->addWidget(verdicts_, 1);
    auto* back = new QPushButton(Text(texts::kBackToProblem));
    layout->addWidget(back);
    connect(back, &QPushButton::clicked, this, [this] { Run([this] { CloseWork(); }); });
    setWidget(body);
}

void CheckPanel::BuildMenu(QMainWindow* window) {
    menu_ = new QMenu(Text(texts::kCheckMenu), window);
    // Makes a menu action whose triggering runs the given step through Run, with an optional
    // shortcut.
    const auto action = [&](const char* caption, const QKeySequence& key, const std::function<void()>& run) {
        auto* made = new QAction(Text(caption), window);
        if (!key.isEmpty()) made->setShortcut(key);
        connect(made, &QAction::triggered, this, [this, run] { Run(run); });
        menu_->addAction(made);
        return made;
    };
    CheckAction = action(texts::kCheckWorkItem, QKeySequence(Qt::Key_F7), [this] { Check(); });
    HintAction = action(texts::kHintItem, QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { ShowHint(); });
    NextStepAction = action(texts::kNextStepItem, QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] { ShowNextStep(); });
    menu_->addSeparator();
    StudentTableAction = new QAction(Text(texts::kStudentTableItem), window);
    StudentTableAction->setCheckable(true);
    // Checking the item opens the work and unchecking it closes it; OpenWork and CloseWork keep
    // the check mark in step themselves.
    connect(StudentTableAction, &QAction::triggered, this, [this](bool shown) { Run([this, shown] { shown ? (void)OpenWork() : CloseWork(); }); });
    menu_->addAction(StudentTableAction);
    GuidedAction = new QAction(Text(texts::kGuidedItem), window);
    GuidedAction->setCheckable(true);
    connect(GuidedAction, &QAction::triggered, this, [this](bool guided) { Run([this, guided] { SetGuided(guided); }); });
    menu_->addAction(GuidedAction);
    menu_->addSeparator();
    // Clearing happens inside MayDiscard once the user confirms; empty work needs nothing.
    ClearAction = action(texts::kClearWorkItem, {}, [this] {
        if (work_.Empty() || !MayDiscard()) return;
    });
}

bool CheckPanel::IsOpen() const { return open_; }

// Fails with a status hint when there is no problem, when the solver neither solves it nor proves
// it has no feasible plan, or when the user keeps work that does not fit.
bool CheckPanel::ReadProblem() {
    const std::optional<problem::Problem> problem = ProblemSource ? ProblemSource() : std::nullopt;
    if (!problem) {
        if (StatusHint) StatusHint(Text(texts::kCheckNeedsProblem));
        return false;
    }
    const solver::SolveOutcome solved = solver::Solve(*problem);
    // A problem with no feasible plan is still accepted, since the student can be checked on it.
    if (solved.status != solver::SolveStatus::Solved && solved.status != solver::SolveStatus::NoFeasiblePlan) {
        if (StatusHint) StatusHint(Text(texts::Format(texts::kProblemRefused, {solved.reason})));
        return false;
    }
    tutor::Task task = tutor::TaskOf(*problem);
    // Work of no rows yet simply takes the task's shape.
    if (work_.rows == 0) work_ = StudentWork(task.rows, task.cols);
    if (task.rows != work_.rows || task.cols != work_.cols) {
        // Reshape runs on a copy, so answering No leaves work_ exactly as it was.
        StudentWork reshaped = work_;
        if (!reshaped.Reshape(task.rows, task.cols)) {
            ui::MessageRequest request;
            request.kind = ui::MessageRequest::Kind::Question;
            request.buttons = ui::DialogButtons::YesNo;
            request.text = Text(texts::Format(texts::kWorkDoesNotFit, {std::to_string(task.rows), std::to_string(task.cols),
                                                                       std::to_string(work_.rows), std::to_string(work_.cols)}));
            if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) {
                if (StatusHint) StatusHint(Text(texts::kWorkKept));
                return false;
            }
        }
        // Past this point the copy replaces the work, whether Reshape fitted it or the user agreed
        // to go on.
        work_ = std::move(reshaped);
    }
    task_ = std::move(task);
    return true;
}

bool CheckPanel::OpenWork() {
    if (!ReadProblem()) {
        CloseWork();
        return false;
    }
    // Reopening ordinary work keeps the table shown, clamped to the table count; a first opening,
    // or one that follows guided mode, starts at table 0.
    const int table = open_ && !guided_->Active() ? std::min(model_->Table(), static_cast<int>(work_.tables.size()) - 1) : 0;
    if (guided_->Active()) guided_->Stop();
    GuidedAction->setChecked(false);
    // The model is bound only after ReadProblem, since ReadProblem may replace task_ and work_.
    model_->SetWork(&task_, &work_);
    model_->SetEntry(static_cast<Entry>(std::max(EntryButtons->checkedId(), 0)));
    open_ = true;
    for (QWidget* widget : problemWidgets_) widget->hide();
    view_->show();
    show();
    StudentTableAction->setChecked(true);
    ShowTable(table);
    view_->resizeColumnsToContents();
    view_->resizeRowsToContents();
    return true;
}

// Also stops guided mode and clears both check marks, so the menu matches the hidden panel.
void CheckPanel::CloseWork() {
    if (guided_->Active()) guided_->Stop();
    GuidedAction->setChecked(false);
    StudentTableAction->setChecked(false);
    open_ = false;
    view_->hide();
    hide();
    for (QWidget* widget : problemWidgets_) widget->show();
}

void CheckPanel::ShowTable(int table) {
    // Tables are counted in whichever work the model currently shows.
    StudentWork& work = guided_->Active() ? guided_->Work() : work_;
    table = std::clamp(table, 0, static_cast<int>(work.tables.size()) - 1);
    model_->SetTable(table);
    SyncControls();
}

void CheckPanel::SyncControls() {
    StudentWork& work = guided_->Active() ? guided_->Work() : work_;
    // With no tables there is nothing to show, and indexing the tables below would be invalid.
    if (work.tables.empty()) return;
    const int table = model_->Table();
    const int count = static_cast<int>(work.tables.size());
    tableLabel_->setText(Text(texts::Format(texts::kTableOf, {std::to_string(table + 1), std::to_string(count)})));
    previousButton_->setEnabled(table > 0);
    nextButton_->setEnabled(table + 1 < count);
    newTableButton_->setEnabled(!guided_->Active());
    checkControls_->setEnabled(!guided_->Active());
    checkButtons_->setEnabled(!guided_->Active());
    // Setting the boxes fires their change signals; syncing_ keeps those handlers from writing
    // back.
    syncing_ = true;
    const StudentTable& current = work.tables[static_cast<std::size_t>(table)];
    // Text the student is typing into theta is not overwritten.
    if (!ThetaEdit->hasFocus()) ThetaEdit->setText(current.theta ? QString::number(*current.theta) : QString());
    ClaimBox->setCurrentIndex(static_cast<int>(current.claim));
    int method = 0;
    // Inverse of the MethodBox mapping: a method absent from kMethods, or none, selects index 0.
    for (int k = 0; k < 4; ++k)
        if (work.method == kMethods[k]) method = k + 1;
    MethodBox->setCurrentIndex(method);
    syncing_ = false;
}

void CheckPanel::AddTable() {
    if (!open_ || guided_->Active()) return;
    // A new table takes the task's shape and becomes the table shown.
    work_.tables.emplace_back(task_.rows, task_.cols);
    ShowTable(static_cast<int>(work_.tables.size()) - 1);
}

void CheckPanel::Say(const QString& html) { verdicts_->append(html); }

// With no place the highlight is cleared; otherwise the panel turns to the place's table first, so
// the index is taken in the right table.
void CheckPanel::ShowPlace(std::optional<tutor::Place> place, int table) {
    if (!place) {
        model_->Highlight(std::nullopt);
        return;
    }
    if (table != model_->Table()) ShowTable(table);
    model_->Highlight(place);
    const QModelIndex at = model_->IndexOf(*place);
    if (at.isValid()) view_->MoveTo(at);
}

void CheckPanel::Check() {
    // A check always reads the student's own work, so guided mode ends first.
    if (guided_->Active()) SetGuided(false);
    if (!open_ && !OpenWork()) return;
    const WorkCheck checked = CheckWork(task_, work_);
    verdicts_->clear();
    int shownTable = -1;
    for (const StepLine& step : checked.steps) {
        // A heading is written whenever the steps move on to another table.
        if (step.table != shownTable) {
            shownTable = step.table;
            Say(QStringLiteral("<p style=\"margin:6px 0 2px 0\"><b>%1</b></p>")
                    .arg(Text(texts::Format(texts::kTableHeading, {std::to_string(step.table + 1)}))));
        }
        const QString name = Text(StageName(step.stage, step.table, work_.method));
        Say(Line(step.right ? name + QStringLiteral(": ") + Text(texts::kStepRight) : name + QStringLiteral(": ") + Text(step.text),
                 step.right));
    }
    if (checked.mistake) {
        ShowPlace(checked.where, checked.table);
    } else {
        ShowPlace(std::nullopt, 0);
        if (checked.next == Stage::Done) Say(QStringLiteral("<p><b>%1</b></p>").arg(Text(checked.finalText).toHtmlEscaped()));
        else if (checked.steps.empty()) Say(QStringLiteral("<p>%1</p>").arg(Text(texts::kNothingWritten)));
        if (checked.next != Stage::Done) {
            // Indexed by the next stage, so this order follows the Stage values, with Done handled
            // above.
            const char* whatToDo[] = {texts::kDoFirstPlan, texts::kDoPotentials, texts::kDoEstimates, texts::kDoCycle, texts::kDoNextTable};
            // The sentence goes on after the colon.
            QString next = Text(whatToDo[static_cast<int>(checked.next)]);
            next[0] = next[0].toLower();
            Say(QStringLiteral("<p>%1</p>").arg(Text(texts::kNextIs).arg(next).toHtmlEscaped()));
        }
    }
    // After a check the next hint starts at level 1, even for the same step.
    hintLevel_ = 0;
}

void CheckPanel::ShowHint() {
    if (guided_->Active()) return;
    if (!open_ && !OpenWork()) return;
    const WorkCheck checked = CheckWork(task_, work_);
    // The step a hint belongs to: whether there is a mistake, the table, the next stage and the
    // mistake's place.
    const auto key = std::make_tuple(checked.mistake, checked.table, static_cast<int>(checked.next), checked.where.row, checked.where.col);
    // Each request tells more of the same step; a new step starts over.
    hintLevel_ = key == hintKey_ ? std::min(hintLevel_ + 1, 3) : 1;
    hintKey_ = key;
    // The first-plan method falls back to minimum element when no MethodSource is set.
    const Hint hint = HintFor(task_, work_, checked, hintLevel_, MethodSource ? MethodSource() : solver::FirstPlanMethod::MinimumElement);
    Say(QStringLiteral("<p style=\"margin:4px 0\"><i>%1</i></p>").arg(Text(hint.text).toHtmlEscaped()));
    // From level 2 the hint also highlights its cell, when it names a row or a column.
    if (hintLevel_ >= 2 && (hint.where.row >= 0 || hint.where.col >= 0)) ShowPlace(hint.where, checked.table);
}

void CheckPanel::ShowNextStep() {
    if (guided_->Active()) return;
    if (!open_ && !OpenWork()) return;
    const WorkCheck checked = CheckWork(task_, work_);
    std::string told;
    const bool written =
        WriteNextStep(task_, work_, checked, MethodSource ? MethodSource() : solver::FirstPlanMethod::MinimumElement, told);
    if (written) {
        // A step that starts a new table is shown on the table after the one checked.
        const int table = checked.next == Stage::NextTable ? checked.table + 1 : checked.table;
        ShowTable(table);
        // The step was written into work_ directly, so the model is told to reread it.
        model_->Refresh();
        Say(Line(Text(texts::Format(texts::kStepShown, {told})), true));
    } else {
        Say(QStringLiteral("<p>%1</p>").arg(Text(told).toHtmlEscaped()));
    }
}

// Turning guided mode off returns the model to the student's own work at table 0. Turning it on
// reopens the work first and uses the student's named method, else MethodSource's, else minimum
// element.
void CheckPanel::SetGuided(bool guided) {
    if (!guided) {
        if (!guided_->Active()) return;
        guided_->Stop();
        GuidedAction->setChecked(false);
        model_->SetWork(&task_, &work_);
        ShowTable(0);
        return;
    }
    if (!OpenWork()) return;
    verdicts_->clear();
    const solver::FirstPlanMethod method =
        work_.method.value_or(MethodSource ? MethodSource() : solver::FirstPlanMethod::MinimumElement);
    // If the guide cannot start, the model goes back to the student's work and the item is
    // unchecked.
    if (!guided_->Start(&task_, method)) {
        model_->SetWork(&task_, &work_);
        GuidedAction->setChecked(false);
        return;
    }
    GuidedAction->setChecked(true);
    SyncControls();
    view_->resizeColumnsToContents();
    view_->resizeRowsToContents();
}

// Open work is read again against the changed problem; closed work waits until it is next opened.
void CheckPanel::ProblemChanged() {
    if (!open_) return;
    if (guided_->Active()) SetGuided(false);
    OpenWork();
}

// Returns true when there is nothing to lose or the user agrees; the work is then emptied to blank
// work of the same shape and, if open, shown again from table 0.
bool CheckPanel::MayDiscard() {
    if (work_.Empty()) return true;
    ui::MessageRequest request;
    request.kind = ui::MessageRequest::Kind::Question;
    request.buttons = ui::DialogButtons::YesNo;
    request.text = Text(texts::kDiscardWorkQuestion);
    if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return false;
    if (guided_->Active()) SetGuided(false);
    work_ = StudentWork(work_.rows, work_.cols);
    if (open_) {
        model_->SetWork(&task_, &work_);
        ShowTable(0);
    }
    verdicts_->clear();
    return true;
}

}  // namespace workbook
