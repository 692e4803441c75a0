#include "classic/Unit2.h"


#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <optional>
#include <new>

#include "account/Unit3.h"
#include "account_sensitivity.h"
#include "method_menu.h"
#include "classic/problem_input.h"
#include "report/steps.h"
#include "texts/files.h"
#include "texts/methods.h"
#include "texts/russian.h"
#include "texts/window_menus.h"
#include "texts/workbook.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/table_clipboard.h"
#include "ui/linked_scrolling.h"
#include "ui/wait_cursor.h"
#include "solver/solution_file.h"
#include "problem/problem_file.h"
#include "classic_sheet/problem_sheet.h"

TForm2* Form2 = nullptr;

namespace {

constexpr QSize kClientSize{804, 538};
// StringGrid2 ends here, beyond the client width: the window scrolls to it.
constexpr int kContentWidth = 853;
constexpr QPoint kResultLinePosition{432, 464};
// Where a long result line may start: clear of the buttons, which end at 377.
constexpr int kResultLineLeftmost = 392;
// The result line keeps clear of the window's right edge by this much.
constexpr int kResultLineMargin = 8;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Format(const char* pattern, std::initializer_list<QString> arguments) {
    QString text = Text(pattern);
    int number = 1;
    for (const QString& argument : arguments) text.replace(QStringLiteral("%%1").arg(number++), argument);
    return text;
}

void Warn(const QString& message) { ui::WarningBox(message, ui::DialogButtons::Ok); }

bool ConfirmExit() {
    return ui::WarningBox(Text(texts::kConfirmExit), ui::DialogButtons::YesNo) == ui::ModalResult::Yes;
}

QString Cell(const classic_sheet::StringGrid& grid, int col, int row) {
    return QString::fromStdString(grid.Cell(col, row));
}

// The grids' problem as entered, each cell read by the one cell grammar;
// a cell that holds a text that is no number of its kind is left empty, and
// allNumbers is then false.
document::EnteredTable TableOf(const classic_sheet::Worksheet& sheet, bool& allNumbers) {
    const auto textAt = [&sheet](const document::Place& place) -> std::string {
        switch (place.part) {
            case document::Part::Supplies: return sheet.StringGrid2.Cell(0, place.row);
            case document::Part::Demands: return sheet.StringGrid3.Cell(place.col, 0);
            case document::Part::Costs: return sheet.StringGrid1.Cell(place.col, place.row);
            default: return {};
        }
    };
    return document::TableOfTexts(classic_sheet::EnteredRows(sheet), classic_sheet::EnteredCols(sheet), textAt,
                                  allNumbers);
}

// None while a cell holds a text that is no number of its kind.
std::optional<document::EnteredTable> TableOf(const classic_sheet::Worksheet& sheet) {
    bool allNumbers = true;
    document::EnteredTable table = TableOf(sheet, allNumbers);
    if (!allNumbers) return std::nullopt;
    return table;
}

// A save under the wait cursor, which is gone before its failure is told.
document::Status SaveWithWaitCursor(const std::function<document::Status()>& save) {
    const ui::WaitCursor wait;
    return save();
}

bool HasNegativeAmount(const problem::Problem& problem) {
    const auto negative = [](std::int32_t amount) { return amount < 0; };
    return std::any_of(problem.supply.begin(), problem.supply.end(), negative) ||
           std::any_of(problem.demand.begin(), problem.demand.end(), negative);
}

// The first cell of the block, within the rows and columns that will be
// pasted, that holds a negative number: "строка 1, столбец 2: «-5» — …".
problem::ReadStatus FirstNegativeCell(const problem::IntBlock& block, int rows, int cols) {
    for (int row = 0; row < std::min(block.rows, rows); ++row)
        for (int col = 0; col < std::min(block.cols, cols); ++col) {
            const std::int32_t value = block.At(row, col);
            if (value < 0)
                return problem::ReadStatus::Error(row + 1, col + 1,
                                                    problem::QuotedForMessage(std::to_string(value)) + texts::kDash +
                                                        texts::kNegativeCell);
        }
    return problem::ReadStatus::Ok();
}

}  // namespace

// The solve action's warnings come before its long part: the user answers
// them with the usual cursor.
void TForm2::WarnOverWaitCursor(const QString& message) {
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::WarningBox(message, ui::DialogButtons::Ok);
    QGuiApplication::restoreOverrideCursor();
}

TForm2::TForm2() : ui::Form(Text(texts::kForm2Caption), kClientSize) {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setGeometry(QRect(QPoint(0, 0), kClientSize));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Button);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    content_ = new QWidget;
    content_->setBackgroundRole(QPalette::Button);
    CreateControls(content_);
    scrollArea_->setWidget(content_);
    AddMenuBar(scrollArea_);
    CreateMenus();
    PlaceMenuBar();
    LinkGrids();
    FitScrollExtent();
    WireHandlers();
    form3_ = std::make_unique<TForm3>();
    Form3 = form3_.get();
}

// The grids read and write the worksheet until they are gone, and closing the
// window on the way out can still commit an open cell editor.
TForm2::~TForm2() {
    delete scrollArea_;
    if (Form3 == form3_.get()) Form3 = nullptr;
}

// In tab order; a grid created later lies above an earlier one it overlaps.
void TForm2::CreateControls(QWidget* content) {
    using ui::ScrollBars;
    using ui::StringGridView;
    StringGrid1 = new StringGridView(Worksheet.StringGrid1, ScrollBars::Both, {120, 128, 655, 255}, content);
    Button1 = new ui::Button(Text(texts::kInputButton), {120, 464, 121, 33}, content);
    Button3 = new ui::Button(Text(texts::kExitButton), {256, 464, 121, 33}, content);
    StringGrid2 = new StringGridView(Worksheet.StringGrid2, ScrollBars::Vertical, {784, 128, 69, 255}, content);
    StringGrid3 = new StringGridView(Worksheet.StringGrid3, ScrollBars::Horizontal, {120, 392, 655, 29}, content);
    StringGrid4 = new StringGridView(Worksheet.StringGrid4, ScrollBars::Both, {120, 128, 655, 255}, content);
    StringGrid5 = new StringGridView(Worksheet.StringGrid5, ScrollBars::Both, {120, 128, 655, 254}, content);
    StringGrid6 = new StringGridView(Worksheet.StringGrid6, ScrollBars::Horizontal, {120, 88, 654, 29}, content);
    StringGrid7 = new StringGridView(Worksheet.StringGrid7, ScrollBars::Vertical, {40, 128, 69, 254}, content);
    Label1 = new ui::Label(Text(texts::kForm2Heading), ui::ArialBold(19), {264, 32}, content);
    Label2 = new ui::Label(QString::fromStdString(Worksheet.Label2.Caption), ui::ArialBold(19), kResultLinePosition,
                           content);
    StepsButton = new ui::Button(Text(texts::kSolutionSteps), {656, 24, 137, 33}, content);
    StepsButton->setEnabled(false);
    for (ui::Button* button : {Button1, Button3, StepsButton}) button->setFont(ui::ArialBold(16));
    SetTabOrder({StringGrid1, Button1, Button3, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6,
                 StringGrid7, StepsButton});
}

void TForm2::CreateMenus() {
    using ui::AddMenuItem;
    QMenu* file = MenuBar()->addMenu(Text(texts::kFileMenu));
    NewProblemItem = AddMenuItem(file, Text(texts::kNewProblem), [this](QObject* sender) { NewProblemClick(sender); });
    OpenItem = AddMenuItem(file, Text(texts::kOpenProblem), [this](QObject* sender) { OpenClick(sender); },
                           QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveProblemItem = AddMenuItem(file, Text(texts::kSaveProblem),
                                  [this](QObject* sender) { SaveProblemClick(sender); },
                                  QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveSolutionItem = AddMenuItem(file, Text(texts::kSaveSolution),
                                   [this](QObject* sender) { SaveSolutionClick(sender); });
    WorkbookItem = AddMenuItem(file, Text(texts::kToWorkbookItem),
                               [this](QObject*) {
                                   if (OnToWorkbook) OnToWorkbook();
                               });
    file->addSeparator();
    ExitItem = AddMenuItem(file, Text(texts::kExitItem), [this](QObject* sender) { Button3Click(sender); });

    QMenu* edit = MenuBar()->addMenu(Text(texts::kEditMenu));
    PasteTableItem = AddMenuItem(edit, Text(texts::kPasteTable), [this](QObject* sender) { PasteTableClick(sender); });
    CopyPlanItem = AddMenuItem(edit, Text(texts::kCopyPlan), [this](QObject* sender) { CopyPlanClick(sender); });
    edit->addSeparator();
    EditProblemItem = AddMenuItem(edit, Text(texts::kEditProblem),
                                  [this](QObject* sender) { EditProblemClick(sender); });

    QMenu* solve = MenuBar()->addMenu(Text(texts::kSolveMenu));
    SolveItem = AddMenuItem(solve, Text(texts::kSolveItem), [this](QObject* sender) { Button1Click(sender); });
    StepsItem = AddMenuItem(solve, Text(texts::kStepsItem), [this](QObject* sender) { StepsButtonClick(sender); });
    solve->addSeparator();
    SensitivityInSteps = new SensitivityInAccount(solve, "");
    // An account on screen follows the choice at once, on the step it showed.
    connect(SensitivityInSteps, &SensitivityInAccount::Changed, this, [this] {
        if (!form3_->isVisible() || !StepsButton->isEnabled()) return;
        const int step = form3_->CurrentStep();
        form3_->ShowRecord(document_.Record(), SensitivityInSteps->AccountOptions(document_));
        form3_->StepListChange(std::min(step, form3_->StepCount() - 1));
    });

    Methods = new MethodMenu(MenuBar());
    connect(Methods, &MethodMenu::Changed, this, [this] { ShowMethodInCaption(); });
    ShowMethodInCaption();
}

void TForm2::ShowMethodInCaption() {
    switch (Methods->Options().firstPlan) {
        case solver::FirstPlanMethod::NorthWestCorner: setWindowTitle(Text(texts::kForm2CaptionNorthWest)); return;
        case solver::FirstPlanMethod::Vogel: setWindowTitle(Text(texts::kForm2CaptionVogel)); return;
        case solver::FirstPlanMethod::DoublePreference:
            setWindowTitle(Text(texts::kForm2CaptionDoublePreference));
            return;
        case solver::FirstPlanMethod::MinimumElement: break;
    }
    setWindowTitle(Text(texts::kForm2Caption));
}

void TForm2::WireHandlers() {
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button3->OnClick = [this](QObject* sender) { Button3Click(sender); };
    StepsButton->OnClick = [this](QObject* sender) { StepsButtonClick(sender); };
    StringGrid1->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid1KeyPress(sender, key); };
    StringGrid2->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid2KeyPress(sender, key); };
    StringGrid3->OnKeyPress = StringGrid2->OnKeyPress;
    OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnDropFile = [this](QObject*, const QString& path) { OpenFile(path); };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteInputGrid(now); });
}

// Rows of the table scroll with the supplies and the row potentials, columns
// with the demands and the column potentials; the one-line grids keep their
// cells clear of their own scroll bars.
void TForm2::LinkGrids() {
    new ui::LinkedScrolling({StringGrid1, StringGrid4, StringGrid2, StringGrid7},
                            {StringGrid1, StringGrid4, StringGrid3, StringGrid6}, this);
    StringGrid2->KeepCellsClearOfScrollBar(Qt::RightEdge);
    StringGrid3->KeepCellsClearOfScrollBar(Qt::BottomEdge);
    StringGrid6->KeepCellsClearOfScrollBar(Qt::TopEdge);
    StringGrid7->KeepCellsClearOfScrollBar(Qt::LeftEdge);
    connect(StringGrid2, &ui::StringGridView::GeometryFitted, this, [this] { FitScrollExtent(); });

    StringGrid1->CellHint = [this](int row, int col) { return RouteHint(row, col); };
    StringGrid4->CellHint = StringGrid1->CellHint;
    StringGrid2->CellHint = [this](int row, int) { return Format(texts::kSupplyHint, {SupplierHint(row)}); };
    StringGrid3->CellHint = [this](int, int col) { return Format(texts::kDemandHint, {ConsumerHint(col)}); };
    StringGrid7->CellHint = [this](int row, int) {
        return Format(texts::kRowPotentialHint, {SupplierHint(row), QString::number(row + 1)});
    };
    StringGrid6->CellHint = [this](int, int col) {
        return Format(texts::kColumnPotentialHint, {ConsumerHint(col), QString::number(col + 1)});
    };
}

QString TForm2::SupplierHint(int row) const {
    return QString::fromStdString(report::SupplierName(row)) +
           (row == Worksheet.AddedRow ? Text(texts::kFictitiousMark) : QString());
}

QString TForm2::ConsumerHint(int col) const {
    return QString::fromStdString(report::ConsumerName(col)) +
           (col == Worksheet.AddedColumn ? Text(texts::kFictitiousMark) : QString());
}

// After a solve: the tariff, and the amount of an occupied cell or the
// estimate of a free one.
QString TForm2::RouteHint(int row, int col) const {
    QString hint = Format(texts::kRouteHint, {SupplierHint(row), ConsumerHint(col)});
    if (!Solved()) return hint;
    hint += QLatin1Char('\n') + Format(texts::kTariffHint, {Cell(Worksheet.StringGrid1, col, row)});
    if (Worksheet.StringGrid4.IsOccupied(col, row))
        hint += QStringLiteral(", ") + Format(texts::kAmountHint, {Cell(Worksheet.StringGrid4, col, row)});
    else if (Worksheet.StringGrid5.IsOccupied(col, row))
        hint += QStringLiteral(", ") + Format(texts::kEstimateHint, {Cell(Worksheet.StringGrid5, col, row)});
    return hint;
}

void TForm2::NoteInputGrid(QWidget* focus) {
    for (ui::StringGridView* grid : {StringGrid1, StringGrid2, StringGrid3})
        if (focus && (focus == grid || grid->isAncestorOf(focus))) inputGrid_ = grid;
}

// The content reaches as far right as its rightmost control; the window
// scrolls to reach it.
void TForm2::FitScrollExtent() {
    int right = kContentWidth;
    for (const QWidget* control : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, control->geometry().right() + 1);
    content_->setMinimumWidth(right);
}

// The whole line, "$" included, within what the window shows when scrolled
// to the left, as it opens: right of the buttons, above the scroll bar.
void TForm2::FitResultLine() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea_);
    const QRect box(QPoint(kResultLineLeftmost, kResultLinePosition.y()),
                    QPoint(kClientSize.width() - kResultLineMargin - 1, kClientSize.height() - scrollBar - 1));
    Label2->FitCaption(QString::fromStdString(Worksheet.Label2.Caption), box, kResultLinePosition.x());
}

bool TForm2::Solved() const { return Worksheet.StringGrid4.Visible() && !Worksheet.StringGrid1.Visible(); }

// The window is painted as it stands before the long part starts, and the
// wait cursor shows until the result does. No events are dispatched
// meanwhile, so nothing can be pressed twice. A text that is no number is
// told in the error box of the default error report, once the wait cursor
// is gone, as an error that escaped a handler would be.
void TForm2::Button1Click(QObject*) {
    StepsButton->setEnabled(false);
    solver::SolveRecord record;
    classic_sheet::SolveActionOutcome outcome;
    {
        const ui::WaitCursor wait;
        repaint();
        try {
            outcome = classic_sheet::SolveWorksheet(Worksheet, Methods->Options(), &record);
        } catch (const std::bad_alloc&) {
            // Whatever the action had written goes; the problem stays, to be
            // solved where there is more memory.
            ReturnToInput();
            const std::string reason =
                problem::OutOfMemoryText(classic_sheet::EnteredRows(Worksheet), classic_sheet::EnteredCols(Worksheet));
            WarnOverWaitCursor(Text(texts::kCannotSolve).arg(QString::fromStdString(reason)));
            return;
        }
        if (outcome.status == classic_sheet::SolveActionStatus::Incomplete ||
            outcome.status == classic_sheet::SolveActionStatus::NegativeAmount) {
            for (const std::string& reason : outcome.reasons) WarnOverWaitCursor(QString::fromStdString(reason));
            return;
        }
    }
    if (outcome.status == classic_sheet::SolveActionStatus::NotANumber) {
        if (ui::Application* application = ui::Application::Instance()) application->UpdateViews();
        ui::ShowErrorReport(QString::fromStdString(outcome.reasons.front()));
        return;
    }
    document_.SetTable(std::move(outcome.entered));
    // The numbers the grids now show, as SolutionFromWorksheet would read
    // them back (8 ms over the plan of 1000 x 1000); the grids keep no count
    // of pivots, and neither did the solution the window handed on.
    solver::Solution shown = std::move(outcome.solution);
    shown.pivots = 0;
    document_.TakeSolution(std::move(shown), std::move(record), Methods->Options());
    StepsButton->setEnabled(true);
}

void TForm2::StepsButtonClick(QObject*) {
    if (!StepsButton->isEnabled()) return;
    form3_->ShowRecord(document_.Record(), SensitivityInSteps->AccountOptions(document_));
    form3_->Show();
}

void TForm2::Button3Click(QObject*) {
    if (!ConfirmExit()) return;
    exitConfirmed_ = true;
    Close();
    ui::TerminateApplication();
}

void TForm2::StringGrid1KeyPress(QObject*, QChar& key) { AcceptDigitsOnly(key, texts::kTableNeedsNumber); }

void TForm2::StringGrid2KeyPress(QObject*, QChar& key) { AcceptDigitsOnly(key, texts::kCostNeedsNumber); }

// The title bar's close and Alt+F4 ask the exit button's question, so that
// the program never runs on with no window on screen.
void TForm2::FormCloseQuery(QObject*, bool& canClose) {
    if (exitConfirmed_) return;
    canClose = ConfirmExit();
    if (!canClose) return;
    exitConfirmed_ = true;
    ui::TerminateApplication();
}

// The grids may hold texts that are no numbers: those are the user's typing
// too, and never in a file.
bool TForm2::MayDiscardInput() {
    if (classic_sheet::InputIsEmpty(Worksheet)) return true;
    if (const std::optional<document::EnteredTable> typed = TableOf(Worksheet)) {
        document_.SetTable(*typed);
        if (!document_.HasUnsavedChanges()) return true;
    }
    return ui::WarningBox(Text(texts::kConfirmDiscard), ui::DialogButtons::YesNo) == ui::ModalResult::Yes;
}

// The account of a solution no longer shown goes with it.
void TForm2::ReturnToInput() {
    classic_sheet::ReturnToInput(Worksheet);
    StepsButton->setEnabled(false);
    document_.DropSolution();
    form3_->Hide();
}

// Back to the problem-size window with an empty worksheet.
void TForm2::NewProblemClick(QObject*) {
    if (!MayDiscardInput()) return;
    ReturnToInput();
    classic_sheet::ClearInput(Worksheet);
    document_ = {};
    Hide();
    if (OnToProblemSize) OnToProblemSize();
}

void TForm2::EditProblemClick(QObject*) {
    if (!Solved()) return;
    ReturnToInput();
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TForm2::CopyPlanClick(QObject*) {
    if (!Solved()) return;
    ui::CopyTable(QString::fromStdString(classic_sheet::PlanAsTabSeparated(Worksheet)));
}

void TForm2::UpdateViews() {
    for (ui::StringGridView* grid :
         {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6, StringGrid7})
        grid->SyncWithGrid();
    const QString caption = QString::fromStdString(Worksheet.Label2.Caption);
    if (Label2->text() != caption) FitResultLine();
    const bool solved = Solved();
    for (QAction* item : {SaveSolutionItem, CopyPlanItem, EditProblemItem}) item->setEnabled(solved);
    StepsItem->setEnabled(StepsButton->isEnabled());
}

void TForm2::OpenClick(QObject*) {
    const QString path = ChooseProblemFile(this);
    if (!path.isEmpty()) OpenFile(path);
}

bool TForm2::OpenFile(const QString& path) {
    document::ProblemDocument opened;
    {
        const ui::WaitCursor wait;
        // The conditions of a problem's variants are the workbook's: this
        // window solves plain problems only, as it always did.
        const document::Status status = opened.Open(QFile::encodeName(path).toStdString(), problem::kWindowLimits,
                                                    document::ProblemDocument::Takes::PlainOnly);
        if (!status.ok()) {
            Warn(Format(texts::kCannotOpenFile, {path, QString::fromStdString(status.reason())}));
            return false;
        }
    }
    if (!MayDiscardInput()) return false;
    document_ = std::move(opened);
    ShowDocument();
    return true;
}

// A problem from elsewhere: in no file, so not to be dropped without a question.
void TForm2::ShowProblem(const problem::Problem& problem) {
    document_.Adopt(problem);
    ShowDocument();
}

document::ProblemDocument TForm2::CarriedDocument() {
    document::ProblemDocument carried = document_;
    // A solved problem is the document's table; one being typed is the grids'.
    if (!Solved()) {
        bool allNumbers = true;
        document::EnteredTable typed = TableOf(Worksheet, allNumbers);
        if (typed != carried.Table()) carried.SetTable(std::move(typed));
    }
    carried.SetMethods(Methods->Options());
    return carried;
}

void TForm2::TakeDocument(const document::ProblemDocument& document) {
    const bool solved = document.SolutionIsCurrent();
    Methods->Choose(document.Methods());
    ShowMethodInCaption();
    document_ = document;
    ShowDocument();
    // The plan is shown as this window shows its own: by its solve action,
    // with its grids, its checks and its account.
    if (solved) Button1Click(nullptr);
    UpdateViews();
}

// In place of whatever the window held, and in place of the problem-size
// window when that is still shown.
void TForm2::ShowDocument() {
    const ui::WaitCursor wait;
    ReturnToInput();
    classic_sheet::ClearInput(Worksheet);
    classic_sheet::FillWorksheet(*document_.Table().ToProblem(), Worksheet);
    Show();
    if (OnShownInstead) OnShownInstead();
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

// The same checks and warnings as the solve action's, before anything is
// converted.
bool TForm2::InputIsComplete() {
    const int rows = classic_sheet::EnteredRows(Worksheet);
    const int cols = classic_sheet::EnteredCols(Worksheet);
    bool costs = true;
    bool supplies = true;
    bool demands = true;
    for (int row = 0; row < rows; ++row) {
        supplies = supplies && Worksheet.StringGrid2.IsOccupied(0, row);
        for (int col = 0; col < cols; ++col) costs = costs && Worksheet.StringGrid1.IsOccupied(col, row);
    }
    for (int col = 0; col < cols; ++col) demands = demands && Worksheet.StringGrid3.IsOccupied(col, 0);
    if (!costs) Warn(Text(texts::kCostsIncomplete));
    if (!supplies) Warn(Text(texts::kSuppliesIncomplete));
    if (!demands) Warn(Text(texts::kDemandsIncomplete));
    return costs && supplies && demands;
}

void TForm2::SaveProblemClick(QObject*) {
    if (!InputIsComplete()) return;
    const problem::Problem problem = classic_sheet::EnteredProblem(Worksheet);
    // A file that the solve action would refuse is not made: the same warning, now.
    if (HasNegativeAmount(problem)) {
        Warn(Text(texts::kNegativeAmount));
        return;
    }
    const QString path = ChooseFileToSave(texts::kSaveProblemTitle, texts::kProblemFileName,
                                          {{texts::kTextProblemFiles, ".txt"}, {texts::kCsvFiles, ".csv"}});
    if (path.isEmpty()) return;
    document_.SetTable(document::EnteredTable::Of(problem));
    ReportSave(path, SaveWithWaitCursor([&] { return document_.SaveProblem(QFile::encodeName(path).toStdString()); }));
}

void TForm2::SaveSolutionClick(QObject*) {
    if (!Solved()) return;
    const QString path = ChooseFileToSave(texts::kSaveSolutionTitle, texts::kSolutionFileName,
                                          {{texts::kCsvFiles, ".csv"}, {texts::kJsonFiles, ".json"}});
    if (path.isEmpty()) return;
    ReportSave(path, SaveWithWaitCursor([&] { return document_.SaveSolution(QFile::encodeName(path).toStdString()); }));
}

// The name the user gave, with the extension of the chosen kind when it has
// none of its own.
QString TForm2::ChooseFileToSave(const char* title, const char* name, std::initializer_list<FileKind> kinds) {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Save;
    request.parent = this;
    request.title = Text(title);
    request.proposedName = Text(name) + QLatin1String(kinds.begin()->extension);
    for (const FileKind& kind : kinds) request.filters << Text(kind.filter);
    const ui::FileChoice choice = ui::CurrentDialogs().ChooseFile(request);
    const QString& path = choice.path;
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    for (const FileKind& kind : kinds)
        if (Text(kind.filter) == choice.filter) return path + QLatin1String(kind.extension);
    return path + QLatin1String(kinds.begin()->extension);
}

bool TForm2::ReportSave(const QString& path, const document::Status& saved) {
    if (!saved.ok()) Warn(Text(texts::kCannotWriteFile).arg(path, QString::fromStdString(saved.reason())));
    return saved.ok();
}

// A block copied from a spreadsheet, from the current cell of the input grid
// the user was last in. A block that is refused changes nothing; after a
// solve, one that is taken brings the problem back for editing first.
void TForm2::PasteTableClick(QObject*) {
    ui::StringGridView* grid = inputGrid_ ? inputGrid_ : StringGrid1;
    const std::string text = QApplication::clipboard()->text().toStdString();
    problem::IntBlock block;
    const problem::ReadStatus status = problem::ParseIntBlock(text, block, problem::kWindowLimits);
    if (!status.ok()) {
        Warn(Format(texts::kPasteRefused, {QString::fromStdString(status.ToString())}));
        return;
    }
    if (block.rows == 0 || block.cols == 0) {
        Warn(Text(texts::kClipboardEmpty));
        return;
    }
    classic_sheet::StringGrid& cells = grid->Grid();
    const QModelIndex current = grid->currentIndex();
    const int top = std::min(current.isValid() ? current.row() : 0, cells.RowCount() - 1);
    const int left = std::min(current.isValid() ? current.column() : 0, cells.ColCount() - 1);
    // Supplies and demands are amounts: a negative one is refused as a cell
    // that is no number is, the cell named, before anything changes.
    if (grid == StringGrid2 || grid == StringGrid3) {
        if (const problem::ReadStatus negative = FirstNegativeCell(block, cells.RowCount() - top, cells.ColCount() - left);
            !negative.ok()) {
            Warn(Format(texts::kPasteRefused, {QString::fromStdString(negative.ToString())}));
            return;
        }
    }
    if (Solved()) ReturnToInput();
    bool beyond = false;
    for (int row = 0; row < block.rows; ++row) {
        for (int col = 0; col < block.cols; ++col) {
            if (top + row >= cells.RowCount() || left + col >= cells.ColCount()) {
                beyond = true;
                continue;
            }
            cells.SetCell(left + col, top + row, problem::IntToStr(std::int64_t{block.At(row, col)}));
        }
    }
    if (beyond) Warn(Text(texts::kPasteBeyondGrid));
}
