/*
 * Builds and runs the problem window: a scroll area whose content holds seven grid views bound to
 * the shared Worksheet's grids, plus buttons, a heading, a result line and menus. The
 * constructor's order is needed: controls first, then the menu bar, scroll links, content width
 * and handlers. A solve hands the worksheet to solver::Button1Click and keeps its SolveRecord for
 * TForm3 only when it completes. UpdateViews copies the worksheet into the views and enables the
 * solution-only items, and every exit path asks once, guarded by exitConfirmed_.
 */
#include "Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "Unit1.h"
#include "Unit3.h"
#include "report/steps.h"
#include "texts/russian.h"
#include "texts/window_menus.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/scroll_group.h"
#include "ui/wait_cursor.h"
#include "worksheet/problem_sheet.h"

TForm2* Form2 = nullptr;

namespace {

// The window's client area, also the scroll area's geometry and the limit of the result line's
// box.
constexpr QSize kClientSize{804, 538};
// StringGrid2 ends here, beyond the client width: the window scrolls to it.
constexpr int kContentWidth = 853;
// Shared by Label2's creation and FitResultLine, so the fitted box starts where the label sits.
constexpr QPoint kResultLinePosition{432, 464};
// The result line keeps clear of the window's right edge by this much.
constexpr int kResultLineMargin = 8;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Replaces each "%1", "%2", … in turn with the next argument, every occurrence of each; the "%%1"
// pattern with arg(n) yields "%n".
QString Format(const char* pattern, std::initializer_list<QString> arguments) {
    QString text = Text(pattern);
    int number = 1;
    for (const QString& argument : arguments) text.replace(QStringLiteral("%%1").arg(number++), argument);
    return text;
}

bool ConfirmExit() {
    return ui::WarningBox(Text(texts::kConfirmExit), ui::DialogButtons::YesNo) == ui::ModalResult::Yes;
}

// The grid takes the column before the row.
QString Cell(const worksheet::StringGrid& grid, int col, int row) {
    return QString::fromStdString(grid.Cell(col, row));
}

}  // namespace

void AcceptDigitsOnly(QChar& key, const char* warning) {
    // Digits and backspace pass; any other key is replaced by a null character before the warning
    // shows.
    if ((key >= u'0' && key <= u'9') || key == u'\b') return;
    key = QChar();
    ui::WarningBox(Text(warning), ui::DialogButtons::Ok);
}

// The solve action's warnings come before its long part: the user answers
// them with the usual cursor.
void TForm2::WarningMessenger::Warning(const std::string& message) {
    // The arrow cursor is pushed over the wait cursor and popped afterwards, so the wait cursor
    // returns once the box closes.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    ui::WarningBox(QString::fromStdString(message), ui::DialogButtons::Ok);
    QGuiApplication::restoreOverrideCursor();
}

TForm2::TForm2() : ui::Form(Text(texts::kForm2Caption), kClientSize) {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setGeometry(QRect(QPoint(0, 0), kClientSize));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Button);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only horizontal scrolling, to reach the content beyond the client width.
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    content_ = new QWidget;
    content_->setBackgroundRole(QPalette::Button);
    CreateControls(content_);
    scrollArea_->setWidget(content_);
    AddMenuBar(scrollArea_);
    CreateMenus();
    LinkGrids();
    FitScrollExtent();
    WireHandlers();
    // The global Form3 points into the form this window owns; the destructor clears it only while
    // it still points there.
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
    // StringGrid1, StringGrid4 and StringGrid5 share one area; Solved tells which view is current
    // from visibility.
    StringGrid1 = new StringGridView(Worksheet.StringGrid1, ScrollBars::Both, {120, 128, 655, 255}, content);
    Button1 = new ui::Button(Text(texts::kInputButton), {120, 464, 121, 33}, content);
    Button3 = new ui::Button(Text(texts::kExitButton), {256, 464, 121, 33}, content);
    // Its right edge, 784 + 69 = 853, is kContentWidth.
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
    // Stays disabled until a solve completes.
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
    file->addSeparator();
    // Goes through Button3Click, so the exit item asks the same question as the exit button.
    ExitItem = AddMenuItem(file, Text(texts::kExitItem), [this](QObject* sender) { Button3Click(sender); });

    QMenu* edit = MenuBar()->addMenu(Text(texts::kEditMenu));
    PasteTableItem = AddMenuItem(edit, Text(texts::kPasteTable), [this](QObject* sender) { PasteTableClick(sender); });
    CopyPlanItem = AddMenuItem(edit, Text(texts::kCopyPlan), [this](QObject* sender) { CopyPlanClick(sender); });
    edit->addSeparator();
    EditProblemItem = AddMenuItem(edit, Text(texts::kEditProblem),
                                  [this](QObject* sender) { EditProblemClick(sender); });

    QMenu* solve = MenuBar()->addMenu(Text(texts::kSolveMenu));
    // The Solve item and shortcut use the solve button's handler, with its wait cursor and record
    // handling.
    SolveItem = AddMenuItem(solve, Text(texts::kSolveItem), [this](QObject* sender) { Button1Click(sender); });
    StepsItem = AddMenuItem(solve, Text(texts::kStepsItem), [this](QObject* sender) { StepsButtonClick(sender); });
}

void TForm2::WireHandlers() {
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button3->OnClick = [this](QObject* sender) { Button3Click(sender); };
    StepsButton->OnClick = [this](QObject* sender) { StepsButtonClick(sender); };
    StringGrid1->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid1KeyPress(sender, key); };
    StringGrid2->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid2KeyPress(sender, key); };
    // The demand grid takes the same digits check and warning as the supply grid.
    StringGrid3->OnKeyPress = StringGrid2->OnKeyPress;
    OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnDropFile = [this](QObject*, const QString& path) { OpenFile(path); };
    // Tracks the last input grid that held focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteInputGrid(now); });
}

// Rows of the table scroll with the supplies and the row potentials, columns
// with the demands and the column potentials; the one-line grids keep their
// cells clear of their own scroll bars.
void TForm2::LinkGrids() {
    // The views in each group scroll together along that direction.
    new ui::ScrollGroup(Qt::Vertical, {StringGrid1, StringGrid4, StringGrid2, StringGrid7}, this);
    new ui::ScrollGroup(Qt::Horizontal, {StringGrid1, StringGrid4, StringGrid3, StringGrid6}, this);
    StringGrid2->KeepCellsClearOfScrollBar(Qt::RightEdge);
    StringGrid3->KeepCellsClearOfScrollBar(Qt::BottomEdge);
    StringGrid6->KeepCellsClearOfScrollBar(Qt::TopEdge);
    StringGrid7->KeepCellsClearOfScrollBar(Qt::LeftEdge);
    // When StringGrid2 refits its geometry, the content width is measured again.
    connect(StringGrid2, &ui::StringGridView::GeometryFitted, this, [this] { FitScrollExtent(); });

    StringGrid1->CellHint = [this](int row, int col) { return RouteHint(row, col); };
    // The plan view shows the same route hint as the table.
    StringGrid4->CellHint = StringGrid1->CellHint;
    StringGrid2->CellHint = [this](int row, int) { return Format(texts::kSupplyHint, {SupplierHint(row)}); };
    StringGrid3->CellHint = [this](int, int col) { return Format(texts::kDemandHint, {ConsumerHint(col)}); };
    StringGrid7->CellHint = [this](int row, int) {
        // The potential's subscript counts from 1.
        return Format(texts::kRowPotentialHint, {SupplierHint(row), QString::number(row + 1)});
    };
    StringGrid6->CellHint = [this](int, int col) {
        return Format(texts::kColumnPotentialHint, {ConsumerHint(col), QString::number(col + 1)});
    };
}

QString TForm2::SupplierHint(int row) const {
    // The added line is marked when its index matches the worksheet's added row.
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
    // Before a solve, only the supplier and consumer are named.
    if (!Solved()) return hint;
    hint += QLatin1Char('\n') + Format(texts::kTariffHint, {Cell(Worksheet.StringGrid1, col, row)});
    // An occupied plan cell shows its amount; otherwise an occupied estimate cell shows its
    // estimate.
    if (Worksheet.StringGrid4.IsOccupied(col, row))
        hint += QStringLiteral(", ") + Format(texts::kAmountHint, {Cell(Worksheet.StringGrid4, col, row)});
    else if (Worksheet.StringGrid5.IsOccupied(col, row))
        hint += QStringLiteral(", ") + Format(texts::kEstimateHint, {Cell(Worksheet.StringGrid5, col, row)});
    return hint;
}

void TForm2::NoteInputGrid(QWidget* focus) {
    // A null focus changes nothing; focus outside the three input grids leaves the last one noted.
    for (ui::StringGridView* grid : {StringGrid1, StringGrid2, StringGrid3})
        if (focus && (focus == grid || grid->isAncestorOf(focus))) inputGrid_ = grid;
}

// The content reaches as far right as its rightmost control; the window
// scrolls to reach it.
void TForm2::FitScrollExtent() {
    // Starts at kContentWidth and widens to any direct child's exclusive right edge: for
    // StringGrid2, geometry().right() is 852, so 853.
    int right = kContentWidth;
    for (const QWidget* control : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, control->geometry().right() + 1);
    content_->setMinimumWidth(right);
}

// The whole line, "$" included, within what the window shows when scrolled
// to the left, as it opens: right of the buttons, above the scroll bar.
void TForm2::FitResultLine() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea_);
    // From (432, 464) to (796, 537 − the scroll bar's height), so the caption stays left of the
    // right margin and above the horizontal scroll bar.
    const QRect box(kResultLinePosition,
                    QPoint(kClientSize.width() - kResultLineMargin, kClientSize.height() - scrollBar - 1));
    Label2->FitCaption(QString::fromStdString(Worksheet.Label2.Caption), box);
}

// Solved while the plan grid shows and the table grid is hidden.
bool TForm2::Solved() const { return Worksheet.StringGrid4.Visible() && !Worksheet.StringGrid1.Visible(); }

// The window is painted as it stands before the long part starts, and the
// wait cursor shows until the result does. No events are dispatched
// meanwhile, so nothing can be pressed twice.
void TForm2::Button1Click(QObject*) {
    // Disabled first, so a solve that does not complete leaves the steps closed and the previous
    // record_ in place.
    StepsButton->setEnabled(false);
    const ui::WaitCursor wait;
    repaint();
    solver::SolveRecord record;
    if (!solver::Button1Click(Worksheet, messenger_, &record).completed) return;
    record_ = std::move(record);
    StepsButton->setEnabled(true);
}

void TForm2::StepsButtonClick(QObject*) {
    // The menu item also reaches this handler, so the button's state decides whether a record is
    // shown.
    if (!StepsButton->isEnabled()) return;
    form3_->ShowRecord(record_);
    form3_->Show();
}

void TForm2::Button3Click(QObject*) {
    if (!ConfirmExit()) return;
    // Set before Close, so FormCloseQuery does not ask a second time.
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

bool TForm2::MayDiscardInput() {
    // No question when there is nothing entered, or when the input still matches the fingerprint
    // last kept.
    if (worksheet::InputIsEmpty(Worksheet)) return true;
    if (inputKept_ && worksheet::InputFingerprint(Worksheet) == keptInput_) return true;
    return ui::WarningBox(Text(texts::kConfirmDiscard), ui::DialogButtons::YesNo) == ui::ModalResult::Yes;
}

void TForm2::RememberInputAsKept() {
    // The fingerprint that MayDiscardInput compares against.
    keptInput_ = worksheet::InputFingerprint(Worksheet);
    inputKept_ = true;
}

void TForm2::ReturnToInput() {
    worksheet::ReturnToInput(Worksheet);
    StepsButton->setEnabled(false);
    // The steps record is dropped along with the enabled steps button, so the steps window cannot
    // show a stale solution.
    record_ = {};
}

// Back to the problem-size window with an empty worksheet.
void TForm2::NewProblemClick(QObject*) {
    if (!MayDiscardInput()) return;
    ReturnToInput();
    worksheet::ClearInput(Worksheet);
    // After clearing, nothing counts as kept.
    inputKept_ = false;
    Hide();
    Form1->Show();
}

void TForm2::EditProblemClick(QObject*) {
    // Only a solved window has a problem to return to.
    if (!Solved()) return;
    ReturnToInput();
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TForm2::CopyPlanClick(QObject*) {
    if (!Solved()) return;
    // The plan goes to the clipboard as tab-separated text.
    QApplication::clipboard()->setText(QString::fromStdString(worksheet::PlanAsTabSeparated(Worksheet)));
}

void TForm2::UpdateViews() {
    for (ui::StringGridView* grid :
         {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6, StringGrid7})
        grid->SyncWithGrid();
    const QString caption = QString::fromStdString(Worksheet.Label2.Caption);
    // The caption is fitted again only when the label does not already show it.
    if (Label2->text() != caption) FitResultLine();
    const bool solved = Solved();
    for (QAction* item : {SaveSolutionItem, CopyPlanItem, EditProblemItem}) item->setEnabled(solved);
    // The Steps item follows the steps button's state.
    StepsItem->setEnabled(StepsButton->isEnabled());
}

void TForm2::OpenClick(QObject*) {}
void TForm2::SaveProblemClick(QObject*) {}
void TForm2::SaveSolutionClick(QObject*) {}
void TForm2::PasteTableClick(QObject*) {}
bool TForm2::OpenFile(const QString&) { return false; }
