/*
 * A main window for entering and solving a transport problem: it holds one problem document, a
 * table model built on it and a table view of the model, together with the menus, the tool bar and
 * the side windows for steps, sensitivity, checks, variants and the guide. Changes to the table go
 * through the model (EditCells, EditConditions, InsertRows, Reshape and the rest), which keeps the
 * undo stack. The model's DocumentChanged signal and the stack's cleanChanged signal drive
 * UpdateState, which sets the title, the result line, the status labels and which actions are
 * enabled. The actions run inside Guarded, and nearly every one first calls CommitEdit so that it
 * acts on the text still open in a cell editor. Zoom, the estimates check, the window geometry and
 * the recent files are kept in QSettings.
 */
#include "workbook/workbook_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <new>
#include <sstream>

#include "account/Unit3.h"
#include "account_sensitivity.h"
#include "method_menu.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/sensitivity.h"
#include "texts/window_menus.h"
#include "texts/variants_dialog.h"
#include "texts/version.h"
#include "texts/workbook.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/table_clipboard.h"
#include "ui/wait_cursor.h"
#include "workbook/check_panel.h"
#include "workbook/problem_table_model.h"
#include "workbook/problem_table_view.h"
#include "workbook/sensitivity_window.h"
#include "workbook/variants_dialog.h"
#include "problem/number_text.h"
#include "problem/problem_file.h"

namespace workbook {

namespace {

using document::EnteredTable;
using document::Part;
using document::Place;

// The texts:: strings are UTF-8 byte strings; this turns each one into a QString wherever it is
// shown.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The recent-files list is cut to this many entries; AddRecent drops the oldest past it.
constexpr int kRecentFiles = 8;
// Zoom steps, each one an eighth of the base font size: step -4 gives half the base size and step
// 12 gives two and a half times it (see ApplyZoom).
constexpr int kMinZoom = -4;
constexpr int kMaxZoom = 12;
// Only the very first table is 3 by 4; NewProblem afterwards keeps the size the table has then.
constexpr int kFirstRows = 3;
constexpr int kFirstCols = 4;
// The window's row limit also bounds the columns: the spin boxes, InsertRow, InsertCol, Resize and
// PasteBlock all check against it.
constexpr int kMaxLines = problem::kWindowLimits.maxRows;

// QSettings keys, all under "workbook/", for the values this window keeps between runs.
const QString kRecentKey = QStringLiteral("workbook/recentFiles");
const QString kZoomKey = QStringLiteral("workbook/zoom");
const QString kGeometryKey = QStringLiteral("workbook/geometry");
const QString kStateKey = QStringLiteral("workbook/state");
const QString kEstimatesKey = QStringLiteral("workbook/estimates");

// Each call opens the same organisation and application store, so a value written through one call
// is read back by the next.
QSettings Settings() { return QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")); }

// Paths move between QString and the std::string names the document uses through QFile's file-name
// encoding, with encodeName one way and decodeName the other.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathOf(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }


// Any entering rule other than the two named here is shown with the text-order wording.
const char* RuleWords(solver::EnteringRule rule) {
    switch (rule) {
        case solver::EnteringRule::LargestEstimate: return texts::kRuleLargest;
        case solver::EnteringRule::BlockSearch: return texts::kRuleBlocks;
        default: return texts::kRuleTextOrder;
    }
}

}  // namespace

namespace {

// A block may hold the supplies' column and the demands' row besides the costs.
constexpr problem::ProblemLimits kBlockLimits{kMaxLines + 1, kMaxLines + 1};

// Every cell of the block holds a whole number: it may be a whole table with
// its corner, read as the file reader reads one.
bool HoldsWholeNumbersOnly(const problem::TariffBlock& block) {
    // When this is false, or the block does not read at all, Paste offers the text to the
    // problem-file reader before treating it as a block.
    return block.cells.empty() && block.forbidden.empty() && block.decimals == 0;
}

// "Не удалось вставить: <reason>." with one full stop, whether the reason,
// a sentence of the status bar's, ends with its own or not.
QString CannotPaste(QString reason) {
    // Only one trailing full stop is removed, so "Строк больше, чем можно." and "Строк больше, чем
    // можно" both end up with the single stop that kCannotPaste adds.
    if (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    return Text(texts::kCannotPaste).arg(reason);
}

// This is 10 to the power given, by repeated multiplication: 3 gives 1000, while 0 or any negative
// power gives 1. PasteBlock uses it for a block's scale and for the step from the block's decimals
// to the table's.
std::int64_t PowerOfTen(int power) {
    std::int64_t value = 1;
    for (int k = 0; k < power; ++k) value *= 10;
    return value;
}

}  // namespace

// The order of the steps matters. The document gets its first size before the model is made on it.
// CreateActions must run before CreateMenus, which adds the actions. CreateMenus creates Methods,
// which SetMethods reads. CreateToolBar creates the spin boxes that UpdateState writes to.
WorkbookWindow::WorkbookWindow(QWidget* parent) : QMainWindow(parent) {
    setAcceptDrops(true);
    setWindowIcon(ui::MainIcon());
    document_.New(kFirstRows, kFirstCols);
    model_ = new ProblemTableModel(document_, this);
    view_ = new ProblemTableView;
    view_->setModel(model_);
    view_->setObjectName(QStringLiteral("problemTable"));
    // This is the unzoomed size. ApplyZoom always scales from it, so zooming in and out repeatedly
    // never compounds.
    baseFontSize_ = view_->font().pointSizeF();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 0);
    resultLine_ = new QLabel;
    resultLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont resultFont = resultLine_->font();
    resultFont.setBold(true);
    resultFont.setPointSizeF(resultFont.pointSizeF() * 1.15);
    resultLine_->setFont(resultFont);
    resultLine_->setWordWrap(true);
    layout->addWidget(resultLine_);
    layout->addWidget(view_, 1);
    setCentralWidget(central);
    checks_ = new CheckPanel(this, layout, {resultLine_, view_});
    // The check panel reads the problem through this callback, which commits an open editor first
    // so that a value still being typed is part of what gets checked.
    checks_->ProblemSource = [this] {
        CommitEdit();
        return document_.Table().ToProblem();
    };
    checks_->MethodSource = [this] { return document_.Methods().firstPlan; };
    // The panel's own actions run inside this window's guard, so a failure in them takes back the
    // open step and is reported in the same box.
    checks_->Guard = [this](const std::function<void()>& action) { return Guarded(action); };
    checks_->StatusHint = [this](const QString& text) { ShowHint(text); };
    addDockWidget(Qt::RightDockWidgetArea, checks_);

    stateLabel_ = new QLabel;
    sizeLabel_ = new QLabel;
    statusBar()->addPermanentWidget(stateLabel_);
    statusBar()->addPermanentWidget(sizeLabel_);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    document_.SetMethods(Methods->Options());

    // DocumentChanged feeds two receivers: the window's state, and the check panel's
    // ProblemChanged, which runs inside the guard.
    connect(model_, &ProblemTableModel::DocumentChanged, this, [this] { UpdateState(); });
    connect(model_, &ProblemTableModel::Hint, this, &WorkbookWindow::ShowHint);
    connect(model_, &ProblemTableModel::DocumentChanged, checks_, [this] { Guarded([this] { checks_->ProblemChanged(); }); });
    connect(view_, &ProblemTableView::Hint, this, &WorkbookWindow::ShowHint);
    connect(view_, &ProblemTableView::ClearRequested, this, [this] { Guarded([this] { ClearCells(); }); });
    // A value committed from a cell editor also runs inside the guard, so a failing edit is taken
    // back like any menu action.
    view_->Delegate()->Guard = [this](const std::function<void()>& change) { Guarded(change); };
    // A change of layout (the plan shown or left) keeps the user on the
    // same cell of the problem.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { placeBeforeReset_ = model_->PlaceAt(view_->currentIndex()); });
    // A reset may change the columns, so the sections are fitted again. If the remembered place is
    // absent or no longer exists, IndexOf gives an invalid index and the cursor goes to the first
    // cell instead.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        FitSections();
        const QModelIndex at = placeBeforeReset_ ? model_->IndexOf(*placeBeforeReset_) : model_->index(0, 0);
        view_->MoveTo(at.isValid() ? at : model_->index(0, 0));
    });
    // The modified mark in the title follows the undo stack, so it clears after a save and also
    // when undo returns to the saved state.
    connect(model_->UndoStack(), &QUndoStack::cleanChanged, this, [this] { UpdateState(); });

    const QSettings settings = Settings();
    // A stored zoom outside the allowed range is clamped, so a stray settings value cannot make
    // the font tiny or huge.
    zoomStep_ = std::clamp(settings.value(kZoomKey, 0).toInt(), kMinZoom, kMaxZoom);
    EstimatesAction->setChecked(settings.value(kEstimatesKey, false).toBool());
    // setChecked does not emit triggered, so the estimates action's own handler does not run here;
    // the model has to be told directly.
    model_->SetShowsEstimates(EstimatesAction->isChecked());
    ApplyZoom();
    // Within the screen at any scale, the menus and the status bar on it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On an available area of 800 by 600 this gives 720 by 540, and on a larger screen it gives
    // 900 by 600. restoreGeometry then replaces that size when a geometry was saved, and leaves it
    // when the stored value is empty.
    resize(std::min(900, screen.width() * 9 / 10), std::min(600, screen.height() * 9 / 10));
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    // This restores the tool bar and the dock of checks. restoreState finds the tool bar by the
    // object name CreateToolBar sets on it.
    restoreState(settings.value(kStateKey).toByteArray());
    UpdateRecentMenu();
    UpdateState();
    // The cursor starts on the first cell with the focus in the table, so typing goes straight
    // into the problem.
    view_->MoveTo(model_->index(0, 0));
    view_->setFocus(Qt::OtherFocusReason);
}

// The undo stack tells of its last state as it goes: not to this window,
// which is half gone by then.
WorkbookWindow::~WorkbookWindow() {
    model_->UndoStack()->disconnect(this);
    // The model's signals go too, because the lambdas connected to them in the constructor call
    // this window's members.
    model_->disconnect(this);
}

// This builds a menu action from a texts:: caption and sets a shortcut only when one is given. The
// function is copied into the lambda, so it outlives this call, and each trigger runs it through
// Guarded.
QAction* WorkbookWindow::Action(const char* caption, const QKeySequence& key, const std::function<void()>& run) {
    auto* action = new QAction(Text(caption), this);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, run] { Guarded(run); });
    return action;
}

// Whatever fails amid an action leaves the table as it was before it: the
// step begun is taken back, and the user is told in a box. Out of memory the
// work is offered to be saved while it still can be.
bool WorkbookWindow::Guarded(const std::function<void()>& action) {
    ui::FailureReport report;
    // Out of memory, the open steps are taken back before the question is asked, so the file
    // offered for saving holds the table as it was before the failing action.
    report.outOfMemory = [this] {
        model_->AbandonOpenSteps();
        ui::MessageRequest request;
        request.kind = ui::MessageRequest::Kind::Question;
        request.buttons = ui::DialogButtons::YesNo;
        request.text = Text(texts::kActionOutOfMemory);
        // The save runs through RunHandler again, this time without this report, so a failure
        // while saving does not come back into this handler.
        if (ui::CurrentDialogs().ShowMessage(request) == ui::ModalResult::Yes) ui::RunHandler([this] { Save(); });
    };
    report.error = [this](const QString& message) {
        model_->AbandonOpenSteps();
        Refuse(Text(texts::kActionFailed).arg(message));
    };
    // Guarded returns whatever RunHandler returns; most callers here ignore it.
    return ui::RunHandler(action, report);
}

void WorkbookWindow::CreateActions() {
    NewAction = Action(texts::kNewItem, QKeySequence::New, [this] { NewProblem(); });
    OpenAction = Action(texts::kOpenItem, QKeySequence::Open, [this] { Open(); });
    SaveAction = Action(texts::kSaveItem, QKeySequence::Save, [this] { Save(); });
    SaveAsAction = Action(texts::kSaveAsItem, QKeySequence::SaveAs, [this] { SaveAs(); });
    SaveSolutionAction = Action(texts::kSaveSolutionItem, {}, [this] { SaveSolution(); });
    // The typed text is committed before the handover so the other windows get it. With no
    // callback set, nothing happens, and CreateMenus hides the item in that case.
    ToOldWindowsAction = Action(texts::kToOldWindowsItem, {}, [this] {
        CommitEdit();
        if (OnToOldWindows) OnToOldWindows();
    });
    // The Quit shortcut only closes this window; closeEvent decides whether the program ends as
    // well.
    CloseAction = Action(texts::kCloseItem, QKeySequence::Quit, [this] { close(); });

    ForbidAction = Action(texts::kForbidItem, QKeySequence(Qt::CTRL | Qt::Key_M), [this] { ToggleForbidden(); });
    MinimumAction = Action(texts::kMinimumItem, {}, [this] { AskMinimum(); });
    CapacityAction = Action(texts::kCapacityItem, {}, [this] { AskCapacity(); });
    ClearLimitsAction = Action(texts::kClearLimitsItem, {}, [this] { ClearLimits(); });
    // These two are checkable and are built by hand: triggered carries the new checked state, and
    // that state is passed into the guarded call.
    MaximiseAction = new QAction(Text(texts::kMaximiseItem), this);
    MaximiseAction->setCheckable(true);
    connect(MaximiseAction, &QAction::triggered, this,
            [this](bool checked) { Guarded([this, checked] { SetMaximise(checked); }); });
    OtherOptimumAction = new QAction(Text(texts::kOtherOptimumItem), this);
    OtherOptimumAction->setCheckable(true);
    connect(OtherOptimumAction, &QAction::triggered, this,
            [this](bool checked) { Guarded([this, checked] { ShowOtherOptimum(checked); }); });

    QUndoStack* undo = model_->UndoStack();
    // The stack joins this prefix to each command's text, so the prefix is given without its
    // ampersand. The menu caption with its mnemonic is set just after.
    UndoAction = undo->createUndoAction(this, Text(texts::kUndoItem).remove(QLatin1Char('&')));
    UndoAction->setText(Text(texts::kUndoItem));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = undo->createRedoAction(this, Text(texts::kRedoItem).remove(QLatin1Char('&')));
    RedoAction->setText(Text(texts::kRedoItem));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Y is put first among the redo keys whenever the platform's own bindings lack it, for
    // example where redo is only Ctrl+Shift+Z.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    RedoAction->setShortcuts(redoKeys);
    // Undo and redo run inside the guard as every other action.
    disconnect(UndoAction, &QAction::triggered, undo, &QUndoStack::undo);
    disconnect(RedoAction, &QAction::triggered, undo, &QUndoStack::redo);
    connect(UndoAction, &QAction::triggered, this, [this, undo] { Guarded([undo] { undo->undo(); }); });
    connect(RedoAction, &QAction::triggered, this, [this, undo] { Guarded([undo] { undo->redo(); }); });
    CopyAction = Action(texts::kCopyItem, QKeySequence::Copy, [this] { Copy(); });
    PasteAction = Action(texts::kPasteItem, QKeySequence::Paste, [this] { Paste(); });
    ClearAction = Action(texts::kClearItem, {}, [this] { ClearCells(); });
    InsertRowAction = Action(texts::kInsertRowItem, {}, [this] { InsertRow(); });
    InsertColAction = Action(texts::kInsertColItem, {}, [this] { InsertCol(); });
    RemoveRowAction = Action(texts::kRemoveRowItem, {}, [this] { RemoveRows(); });
    RemoveColAction = Action(texts::kRemoveColItem, {}, [this] { RemoveCols(); });

    // The action is made checkable just below, before it can ever be triggered, so the handler
    // always reads the new state. That state is stored at once, so the next start shows the same.
    EstimatesAction = Action(texts::kEstimatesItem, QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        model_->SetShowsEstimates(EstimatesAction->isChecked());
        Settings().setValue(kEstimatesKey, EstimatesAction->isChecked());
    });
    EstimatesAction->setCheckable(true);
    ZoomInAction = Action(texts::kZoomInItem, QKeySequence::ZoomIn, [this] { ZoomBy(1); });
    // Ctrl+= is added so zooming in needs no Shift on keyboards where + is a shifted key.
    ZoomInAction->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutAction = Action(texts::kZoomOutItem, QKeySequence::ZoomOut, [this] { ZoomBy(-1); });
    // The lambda reads zoomStep_ when it is triggered, so the step always lands on 0: from step 5
    // it zooms by -5. The 0 is stored like any other zoom.
    ZoomResetAction = Action(texts::kZoomResetItem, QKeySequence(Qt::CTRL | Qt::Key_0),
                                 [this] { ZoomBy(-zoomStep_); });

    SolveAction = Action(texts::kWorkbookSolveItem, QKeySequence(Qt::Key_F9), [this] { Solve(); });
    StepsAction = Action(texts::kWorkbookStepsItem, QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowSteps(); });
    SensitivityAction = Action(texts::kSensitivityItem, {}, [this] { ShowSensitivity(); });
    VariantsAction = Action(texts::kVariantsItem, {}, [this] { ShowVariants(); });
    GuideAction = Action(texts::kGuideItem, QKeySequence::HelpContents, [this] { ShowGuide(); });
    AboutAction = Action(texts::kAboutItem, {}, [this] { ShowAbout(); });
}

void WorkbookWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(Text(texts::kWorkbookFileMenu));
    file->addActions({NewAction, OpenAction});
    RecentMenu = file->addMenu(Text(texts::kRecentMenu));
    file->addSeparator();
    file->addActions({SaveAction, SaveAsAction, SaveSolutionAction});
    file->addSeparator();
    file->addAction(ToOldWindowsAction);
    file->addSeparator();
    file->addAction(CloseAction);
    // Visibility is set each time the menu opens, because OnToOldWindows may be set or cleared
    // after the window is made.
    connect(file, &QMenu::aboutToShow, this, [this] { ToOldWindowsAction->setVisible(bool(OnToOldWindows)); });

    QMenu* edit = menuBar()->addMenu(Text(texts::kWorkbookEditMenu));
    edit->addActions({UndoAction, RedoAction});
    edit->addSeparator();
    edit->addActions({CopyAction, PasteAction, ClearAction});
    edit->addSeparator();
    edit->addActions({InsertRowAction, InsertColAction, RemoveRowAction, RemoveColAction});

    QMenu* conditions = menuBar()->addMenu(Text(texts::kConditionsMenu));
    conditions->addActions({ForbidAction, MinimumAction, CapacityAction, ClearLimitsAction});
    conditions->addSeparator();
    conditions->addAction(MaximiseAction);

    QMenu* view = menuBar()->addMenu(Text(texts::kViewMenu));
    view->addAction(EstimatesAction);
    view->addSeparator();
    view->addActions({ZoomInAction, ZoomOutAction, ZoomResetAction});

    QMenu* solve = menuBar()->addMenu(Text(texts::kWorkbookSolveMenu));
    solve->addActions({SolveAction, StepsAction, SensitivityAction, OtherOptimumAction});
    solve->addSeparator();
    // When the sensitivity options in the account change, the steps window is redrawn only if it
    // is on screen, and it keeps its current step (keepStep is true).
    SensitivityInSteps = new SensitivityInAccount(solve, "workbook/");
    connect(SensitivityInSteps, &SensitivityInAccount::Changed, this, [this] {
        Guarded([this] {
            if (steps_ && steps_->isVisible()) ShowAccount(true);
        });
    });
    // A change of the checked methods runs MethodsChanged inside the guard; that method solves
    // again when a plan is shown.
    Methods = new MethodMenu(menuBar(), MethodMenu::kWorkbook);
    connect(Methods, &MethodMenu::Changed, this, [this] { Guarded([this] { MethodsChanged(); }); });

    menuBar()->addMenu(checks_->Menu());
    QMenu* service = menuBar()->addMenu(Text(texts::kServiceMenu));
    service->addAction(VariantsAction);

    QMenu* help = menuBar()->addMenu(Text(texts::kHelpMenu));
    help->addActions({GuideAction, AboutAction});

    // The same on the cells themselves.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* separator2 = new QAction(this);
    separator2->setSeparator(true);
    auto* separator3 = new QAction(this);
    separator3->setSeparator(true);
    view_->addActions({CopyAction, PasteAction, ClearAction, separator, ForbidAction, MinimumAction, CapacityAction,
                       ClearLimitsAction, separator2, InsertRowAction, InsertColAction, RemoveRowAction,
                       RemoveColAction, separator3, SolveAction});
}

void WorkbookWindow::CreateToolBar() {
    // The tool bar's object name is what saveState and restoreState use to find it between runs.
    QToolBar* bar = addToolBar(Text(texts::kWorkbookFileMenu).remove(QLatin1Char('&')));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The copy has the caption without its ampersand and no shortcut, so each key stays bound only
    // to the action it copies. Triggering the copy triggers that action.
    const auto plain = [](QAction* action) {
        auto* button = new QAction(action->text().remove(QLatin1Char('&')), action->parent());
        QObject::connect(button, &QAction::triggered, action, &QAction::trigger);
        return button;
    };
    bar->addAction(plain(OpenAction));
    bar->addAction(plain(SaveAction));
    bar->addSeparator();
    QAction* solve = plain(SolveAction);
    // The tooltip names F9 because the copy itself has no shortcut to show.
    solve->setToolTip(Text(texts::kWorkbookSolveItem).remove(QLatin1Char('&')) + QStringLiteral(" (F9)"));
    bar->addAction(solve);
    bar->addAction(plain(StepsAction));
    bar->addSeparator();
    // Both boxes run from 1 to the line limit. Without keyboard tracking, typing "12" emits one
    // change when the edit is finished rather than resizing to 1 and then to 12.
    RowsBox = new QSpinBox;
    ColsBox = new QSpinBox;
    for (QSpinBox* box : {RowsBox, ColsBox}) {
        box->setRange(1, kMaxLines);
        box->setKeyboardTracking(false);
        box->setAccelerated(true);
    }
    bar->addWidget(new QLabel(Text(texts::kRowsSpin) + QLatin1Char(' ')));
    bar->addWidget(RowsBox);
    bar->addWidget(new QLabel(QStringLiteral("  ") + Text(texts::kColsSpin) + QLatin1Char(' ')));
    bar->addWidget(ColsBox);
    // Each change of value resizes the table inside the guard. UpdateState writes the boxes with
    // their signals blocked, so the boxes following the table never resize it again.
    connect(RowsBox, &QSpinBox::valueChanged, this, [this](int count) { Guarded([this, count] { Resize(true, count); }); });
    connect(ColsBox, &QSpinBox::valueChanged, this, [this](int count) { Guarded([this, count] { Resize(false, count); }); });
}

void WorkbookWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // restored_ becomes true from the first time the window is shown.
    restored_ = true;
}

// ---- State -------------------------------------------------------------

QString WorkbookWindow::DisplayName() const {
    // An unsaved document is called by the untitled text; any other shows only the file name,
    // without its folder.
    return document_.Path().empty() ? Text(texts::kUntitled) : QFileInfo(PathOf(document_.Path())).fileName();
}

// The window is in one of three states: a solution shown; a solution held but the table edited
// since it was found; or no solution at all. Each sets its own result line and state label, and
// then the actions and the size boxes follow the table.
void WorkbookWindow::UpdateState() {
    setWindowTitle(Text(texts::kWorkbookTitle).arg(DisplayName()));
    setWindowModified(document_.HasUnsavedChanges());
    const bool shown = model_->ShowsSolution();
    const EnteredTable& table = document_.Table();
    if (shown) {
        const solver::SolveRecord& record = document_.Record();
        resultLine_->setText(ResultText());
        stateLabel_->setText(
            Text(texts::kStateSolved).arg(Text(solver::FirstPlanWords(record.firstPlanMethod)), Text(RuleWords(record.rule))));
    } else if (document_.HasSolution()) {
        resultLine_->setText(Text(texts::kChangedSinceSolve));
        stateLabel_->setText(Text(texts::kStateEdited));
    } else {
        resultLine_->setText(Text(table.Conditions().maximise ? texts::kEnterProfitProblem : texts::kEnterProblem));
        stateLabel_->setText(Text(texts::kStateNotSolved));
    }
    MaximiseAction->setChecked(table.Conditions().maximise);
    OtherOptimumAction->setEnabled(shown && document_.MayHaveOtherOptimum());
    OtherOptimumAction->setChecked(model_->ShowsOtherOptimum());
    sizeLabel_->setText(Text(texts::kSizeState).arg(table.Rows()).arg(table.Cols()));
    // The blockers keep these setValue calls from emitting valueChanged, which would call Resize
    // with the size the table already has.
    for (auto [box, count] : {std::pair{RowsBox, table.Rows()}, std::pair{ColsBox, table.Cols()}}) {
        const QSignalBlocker blocker(box);
        box->setValue(count);
    }
    SaveSolutionAction->setEnabled(shown);
    StepsAction->setEnabled(shown);
    SensitivityAction->setEnabled(shown);
    // Removal is disabled at one line, matching RemoveLines, which never removes every line.
    RemoveRowAction->setEnabled(table.Rows() > 1);
    RemoveColAction->setEnabled(table.Cols() > 1);
    // The account of a solution no longer shown goes with it.
    if (!shown && steps_) steps_->Hide();
    UpdateSensitivity();
}

// The total in the problem's own terms: the greatest profit of a problem of
// profits, the tariffs' decimals; or the other optimal plan shown.
QString WorkbookWindow::ResultText() const {
    const solver::Solution& solution = document_.Solution();
    const QString total = QString::fromStdString(problem::DecimalText(solution.total, solution.decimals));
    // The profit wording is chosen when either the solution or the table's current conditions are
    // marked as maximising.
    const bool profit = solution.maximise || document_.Table().Conditions().maximise;
    // Asked only while the other plan is shown: on a large table the search
    // is a pass over every estimate, too dear for every solve.
    const solver::OtherOptimum* other = model_->ShowsOtherOptimum() ? document_.OtherOptimum() : nullptr;
    // The other-optimum line names the entering route's supplier and consumer, the amount theta
    // moved round its cycle, and the total with its cost or profit word.
    if (other)
        return Text(texts::kOtherOptimumLine)
            .arg(QString::fromStdString(texts::SupplierName(other->entering.row)),
                 QString::fromStdString(texts::ConsumerName(other->entering.col)), QString::number(other->theta),
                 Text(profit ? texts::kTotalProfitWord : texts::kTotalCostWord), total);
    return Text(profit ? texts::kProfitLine : texts::kTotalLine).arg(total);
}

// Hints stay in the status bar for eight seconds, unless another message replaces them sooner.
void WorkbookWindow::ShowHint(const QString& text) { statusBar()->showMessage(text, 8000); }

// The refusal box is shown through CurrentDialogs, like every other box in this window.
void WorkbookWindow::Refuse(const QString& text) {
    ui::MessageRequest request;
    request.kind = ui::MessageRequest::Kind::Refusal;
    request.text = text;
    ui::CurrentDialogs().ShowMessage(request);
}

// This pushes the text of an open cell editor into the model, so the action that follows reads
// what the user sees.
void WorkbookWindow::CommitEdit() { view_->Delegate()->CommitOpenEditor(); }

// ---- Zoom --------------------------------------------------------------

void WorkbookWindow::ZoomBy(int steps) {
    // The zoom is clamped, stored at once and applied. A step past either end stays at that end,
    // and the end value is stored again.
    zoomStep_ = std::clamp(zoomStep_ + steps, kMinZoom, kMaxZoom);
    Settings().setValue(kZoomKey, zoomStep_);
    ApplyZoom();
}

void WorkbookWindow::ApplyZoom() {
    QFont font = view_->font();
    // The size is the base size times (1 + step/8), with a floor of 4 points. A base of 9 at step
    // 2 gives 11.25, and a base of 6 at step -4 would give 3, which becomes 4.
    font.setPointSizeF(std::max(4.0, baseFontSize_ * (1.0 + 0.125 * zoomStep_)));
    view_->setFont(font);
    view_->horizontalHeader()->setFont(font);
    view_->verticalHeader()->setFont(font);
    FitSections();
}

// Rows tall enough for a tariff above an amount, columns wide enough for
// seven digits and the tariff beside them.
void WorkbookWindow::FitSections() {
    const QFontMetrics metrics(view_->font());
    QHeaderView* rows = view_->verticalHeader();
    QHeaderView* cols = view_->horizontalHeader();
    // A row may shrink to one text line, but it starts two lines high: the tariff above and the
    // amount below.
    rows->setMinimumSectionSize(metrics.height());
    rows->setDefaultSectionSize(metrics.height() * 2);
    // The width is a minus sign and seven digits, plus one line height to make room for the
    // tariff.
    cols->setDefaultSectionSize(metrics.horizontalAdvance(QStringLiteral("-0000000")) + metrics.height());
    // The columns from the last of the costs on (an added consumer, the
    // supplies, u) carry longer headers than B1..Bn: each as wide as its own.
    const QFontMetrics headerMetrics(cols->font());
    // The loop starts at the last cost column, and at 0 when the model reports no cost columns.
    // Each column from there is at least the default width, or wider when its header needs the
    // room.
    for (int col = std::max(0, model_->CostCols() - 1); col < model_->columnCount(); ++col) {
        const QString header = model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        cols->resizeSection(col, std::max(cols->defaultSectionSize(),
                                          headerMetrics.horizontalAdvance(header) + headerMetrics.height()));
    }
}

// ---- Conditions --------------------------------------------------------

std::optional<Place> WorkbookWindow::CurrentRoute() {
    // Only a cell of the costs part is a route. Anywhere else, the hint is shown and callers get
    // no place.
    CommitEdit();
    const std::optional<Place> place = model_->PlaceAt(view_->currentIndex());
    if (!place || place->part != Part::Costs) {
        ShowHint(Text(texts::kNotARoute));
        return std::nullopt;
    }
    return place;
}

// Forbids every route selected, or allows them all when all are forbidden.
void WorkbookWindow::ToggleForbidden() {
    // Example: with three routes selected and two of them forbidden, not all are forbidden, so all
    // three become forbidden; when all three are forbidden, all three are allowed. Selected cells
    // outside the costs are ignored.
    CommitEdit();
    const EnteredTable& table = document_.Table();
    std::vector<std::size_t> cells;
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // With no selection, the current cell stands for it.
    if (selected.isEmpty()) selected << view_->currentIndex();
    for (const QModelIndex& index : selected)
        if (const auto place = model_->PlaceAt(index); place && place->part == Part::Costs)
            cells.push_back(table.RouteIndex(place->row, place->col));
    if (cells.empty()) {
        ShowHint(Text(texts::kNotARoute));
        return;
    }
    problem::Conditions conditions = table.Conditions();
    const bool allow = std::all_of(cells.begin(), cells.end(), [&](std::size_t cell) { return conditions.Forbidden(cell); });
    // Forbidding is refused when any selected route has a minimum above 0. Allowing is never
    // refused on that ground.
    if (!allow && std::any_of(cells.begin(), cells.end(), [&](std::size_t cell) { return conditions.Minimum(cell) > 0; })) {
        ShowHint(Text(texts::kNoMinimumOnForbiddenRoute));
        return;
    }
    // An empty forbidden list means no route is forbidden. It is created, with a 0 for every
    // route, before any index is written into it.
    if (conditions.forbidden.empty())
        conditions.forbidden.assign(table.Routes(), 0);
    for (std::size_t cell : cells) conditions.forbidden[cell] = allow ? 0 : 1;
    // The whole selection changes in one EditConditions call, so a single undo brings back every
    // mark.
    model_->EditConditions(conditions, Text(allow ? texts::kAllowCommand : texts::kForbidCommand));
}

// «Не менее…» and «Не более…»: the amount asked for in a box; a minimum of 0
// is none. A limit the other one contradicts is refused with the reason.
void WorkbookWindow::AskLimit(bool minimum) {
    // The route is checked first, and a minimum on a forbidden route is refused before the box
    // appears.
    const std::optional<Place> route = CurrentRoute();
    if (!route) return;
    const EnteredTable& table = document_.Table();
    const std::size_t cell = table.RouteIndex(route->row, route->col);
    problem::Conditions conditions = table.Conditions();
    if (minimum && conditions.Forbidden(cell)) {
        Refuse(Text(texts::kNoMinimumOnForbiddenRoute));
        return;
    }
    const std::int32_t capacity = conditions.Capacity(cell);
    ui::IntegerRequest request;
    request.parent = this;
    request.title = Text(minimum ? texts::kMinimumTitle : texts::kCapacityTitle);
    request.label = Text(minimum ? texts::kMinimumLabel : texts::kCapacityLabel)
                        .arg(QString::fromStdString(texts::SupplierName(route->row)),
                             QString::fromStdString(texts::ConsumerName(route->col)));
    request.minimum = 0;
    request.maximum = std::numeric_limits<std::int32_t>::max();
    // A new cap starts at the most the route could carry at all.
    const std::int32_t offered = std::min(table.At({Part::Supplies, route->row, 0}).value_or(0),
                                          table.At({Part::Demands, 0, route->col}).value_or(0));
    // A minimum starts at the route's current minimum; a cap starts at the current cap, or at the
    // offered amount when the route has none.
    request.value = minimum ? conditions.Minimum(cell) : capacity != problem::kNoCapacity ? capacity : offered;
    const std::optional<int> answer = ui::CurrentDialogs().AskInteger(request);
    if (!answer) return;
    // The new value takes its role and the other limit stays as it is. Asking for a cap of 5 where
    // the minimum is 10 is refused with 5 and 10; with no cap set, any minimum passes.
    const std::int32_t least = minimum ? *answer : conditions.Minimum(cell);
    const std::int32_t most = minimum ? capacity : *answer;
    if (most != problem::kNoCapacity && most < least) {
        Refuse(Text(texts::kRouteCapBelowLeast).arg(most).arg(least));
        return;
    }
    if (minimum) {
        // The lists are made only when first written: minimums filled with 0, meaning none, and
        // caps filled with kNoCapacity.
        if (conditions.minimum.empty()) conditions.minimum.assign(table.Routes(), 0);
        conditions.minimum[cell] = *answer;
    } else {
        if (conditions.capacity.empty()) conditions.capacity.assign(table.Routes(), problem::kNoCapacity);
        conditions.capacity[cell] = *answer;
    }
    model_->EditConditions(conditions, Text(minimum ? texts::kMinimumCommand : texts::kCapacityCommand));
}

void WorkbookWindow::ClearLimits() {
    const std::optional<Place> route = CurrentRoute();
    if (!route) return;
    const EnteredTable& table = document_.Table();
    const std::size_t cell = table.RouteIndex(route->row, route->col);
    problem::Conditions conditions = table.Conditions();
    // An empty list already means no limit, so there is nothing to clear in it. The route's
    // forbidden mark is left as it is.
    if (!conditions.minimum.empty()) conditions.minimum[cell] = 0;
    if (!conditions.capacity.empty()) conditions.capacity[cell] = problem::kNoCapacity;
    model_->EditConditions(conditions, Text(texts::kClearLimitsCommand));
}

void WorkbookWindow::SetMaximise(bool maximise) {
    CommitEdit();
    problem::Conditions conditions = document_.Table().Conditions();
    conditions.maximise = maximise;
    model_->EditConditions(conditions, Text(texts::kMaximiseCommand));
    // UpdateState sets the check and the prompt on the result line from the table's maximise flag
    // as it stands after the edit.
    UpdateState();
}

void WorkbookWindow::ShowOtherOptimum(bool shown) {
    CommitEdit();
    // ShowOtherOptimum on the model reports whether another plan can be shown. The hint is given
    // only when the user asked to show one.
    if (model_->ShowOtherOptimum(shown)) {
        if (shown) ShowHint(Text(texts::kOtherOptimumHint));
    } else if (shown) {
        // A zero estimate whose cycle cannot move the plan: the optimum is
        // the only one after all.
        ShowHint(Text(texts::kNoOtherOptimum));
    }
    // The check is set from what the model shows, so a request that fails leaves it unchecked.
    UpdateState();
}

// ---- Solving -----------------------------------------------------------

bool WorkbookWindow::Solve() {
    CommitEdit();
    document::Status status = document::Status::Ok();
    {
        // The wait cursor's scope ends before any box appears.
        const ui::WaitCursor wait;
        try {
            // Reshape takes false here as in MethodsChanged; NewProblem, OpenFile, TakeDocument
            // and TakeTable, which replace the table, pass true. Running out of memory becomes an
            // ordinary refusal that names the table's size.
            model_->Reshape([&status](document::ProblemDocument& document) { status = document.Solve(); }, false);
        } catch (const std::bad_alloc&) {
            const EnteredTable& table = document_.Table();
            status = document::Status::Refused(problem::OutOfMemoryText(table.Rows(), table.Cols()));
        }
    }
    if (!status.ok()) {
        // On a failed solve the cursor goes to the first empty cell, if the table has one, so the
        // user sees what is still missing.
        if (const auto empty = document_.Table().FirstEmpty()) view_->MoveTo(model_->IndexOf(*empty));
        // The status bar says the same as the box, not what it said before.
        ShowHint(Text(texts::kNotSolvedHint));
        Refuse(QString::fromStdString(status.reason()));
        return false;
    }
    // A visible steps window is redrawn for the new solution, starting again at its first step.
    if (steps_ && steps_->isVisible()) ShowAccount(false);
    ShowHint(Text(texts::kSolvedHint));
    return true;
}

// A plan on screen is always one of the methods checked: a change solves
// again at once.
void WorkbookWindow::MethodsChanged() {
    // Whether a plan was shown is taken before the reshape. The solve runs again only in that
    // case, and the hint comes only when that solve succeeds.
    const bool shown = model_->ShowsSolution();
    model_->Reshape([this](document::ProblemDocument& document) { document.SetMethods(Methods->Options()); }, false);
    if (shown && Solve()) ShowHint(Text(texts::kMethodChangedHint));
}

void WorkbookWindow::ShowSteps() {
    if (!model_->ShowsSolution()) return;
    // The steps window is made on first use and kept for later calls.
    if (!steps_) steps_ = std::make_unique<TForm3>();
    ShowAccount(false);
    steps_->Show();
}

void WorkbookWindow::ShowAccount(bool keepStep) {
    // The step is read before ShowRecord replaces the record. With keepStep it is held within the
    // new list: step 7 of a record that now has 5 steps becomes step 4.
    const int step = steps_->CurrentStep();
    steps_->ShowRecord(document_.Record(), SensitivityInSteps->AccountOptions(document_));
    if (keepStep) steps_->StepListChange(std::min(step, steps_->StepCount() - 1));
}

void WorkbookWindow::ShowSensitivity() {
    if (!model_->ShowsSolution()) return;
    // The sensitivity window is made once, as a child of this one. It is updated after show(),
    // because UpdateSensitivity skips a hidden window.
    if (!sensitivity_) sensitivity_ = new SensitivityWindow(this);
    sensitivity_->show();
    sensitivity_->raise();
    sensitivity_->activateWindow();
    UpdateSensitivity();
}

// The report of the plan on screen: the other optimal plan when that is shown.
// A closed window is told of edits too: a free tariff changed leaves the
// plan, its potentials and its total as they were, and only the edit tells
// that the tables are not the problem's.
void WorkbookWindow::UpdateSensitivity() {
    if (!sensitivity_) return;
    if (!model_->ShowsSolution()) {
        sensitivity_->MarkStale();
        return;
    }
    // A hidden window is not worked out again; showing it calls this again.
    if (!sensitivity_->isVisible()) return;
    const solver::Solution* other = model_->ShowsOtherOptimum() ? document_.OtherPlan() : nullptr;
    const solver::Solution& plan = other ? *other : document_.Solution();
    // Nothing is redrawn when the window already shows this plan.
    if (sensitivity_->ShowsPlan(plan)) return;
    // ToProblem may give no problem, and then the window keeps what it had.
    const std::optional<problem::Problem> problem = document_.Table().ToProblem();
    if (problem) sensitivity_->ShowPlan(*problem, plan);
}

// ---- Files -------------------------------------------------------------

bool WorkbookWindow::MayDiscard() {
    CommitEdit();
    // The check panel has the first say. Then the save question is asked only when there are
    // unsaved changes; Yes returns Save's result, so cancelling Save As keeps the document open.
    if (!checks_->MayDiscard()) return false;
    if (!document_.HasUnsavedChanges()) return true;
    ui::MessageRequest request;
    request.kind = ui::MessageRequest::Kind::Question;
    request.buttons = ui::DialogButtons::YesNoCancel;
    request.text = Text(texts::kSaveChangesQuestion).arg(DisplayName());
    switch (ui::CurrentDialogs().ShowMessage(request)) {
        case ui::ModalResult::Yes: return Save();
        case ui::ModalResult::No: return true;
        default: return false;
    }
}

void WorkbookWindow::NewProblem() {
    if (!MayDiscard()) return;
    const EnteredTable& table = document_.Table();
    // The size is read before the reshape, because the table reference belongs to the document
    // that New rewrites.
    const int rows = table.Rows();
    const int cols = table.Cols();
    model_->Reshape([&](document::ProblemDocument& document) { document.New(rows, cols); }, true);
}

void WorkbookWindow::Open() {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Open;
    request.parent = this;
    request.title = Text(texts::kOpenTitle);
    request.filters = {Text(texts::kWorkbookProblemFiles), Text(texts::kAllFiles)};
    const QString path = ui::CurrentDialogs().ChooseFile(request).path;
    // An empty path means the file box was cancelled.
    if (!path.isEmpty()) OpenFile(path);
}

bool WorkbookWindow::OpenFile(const QString& path) {
    CommitEdit();
    // The file is read into a separate document first. A failed read leaves the workbook untouched
    // and asks nothing, and the discard question comes only after the read succeeds.
    document::ProblemDocument opened;
    document::Status status = document::Status::Ok();
    {
        const ui::WaitCursor wait;
        status = opened.Open(FileName(path), problem::kWindowLimits);
    }
    if (!status.ok()) {
        Refuse(Text(texts::kCannotOpenFileNamed).arg(path, QString::fromStdString(status.reason())));
        return false;
    }
    if (!MayDiscard()) return false;
    // The opened document takes the methods checked in the menu.
    opened.SetMethods(Methods->Options());
    model_->Reshape([&opened](document::ProblemDocument& document) { document = std::move(opened); }, true);
    AddRecent(path);
    view_->MoveTo(model_->index(0, 0));
    return true;
}

bool WorkbookWindow::TakeDocument(document::ProblemDocument document) {
    CommitEdit();
    // The question is asked only when there are unsaved changes and the incoming table differs
    // from them.
    if (document_.HasUnsavedChanges() && document_.Table() != document.Table()) {
        ui::MessageRequest request;
        request.kind = ui::MessageRequest::Kind::Question;
        request.buttons = ui::DialogButtons::YesNo;
        request.text = Text(texts::kReplaceWorkbookQuestion);
        if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return false;
    }
    // The methods it was solved by stay the document's: its solution is of them.
    Methods->Choose(document.Methods());
    model_->Reshape([&document](document::ProblemDocument& held) { held = std::move(document); }, true);
    return true;
}

bool WorkbookWindow::TakeTable(const EnteredTable& table) {
    CommitEdit();
    // The same question as TakeDocument. Here the window's methods are kept, and the document
    // adopts only the table.
    if (document_.HasUnsavedChanges() && document_.Table() != table) {
        ui::MessageRequest request;
        request.kind = ui::MessageRequest::Kind::Question;
        request.buttons = ui::DialogButtons::YesNo;
        request.text = Text(texts::kReplaceWorkbookQuestion);
        if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return false;
    }
    model_->Reshape([&table](document::ProblemDocument& document) { document.Adopt(table); }, true);
    return true;
}

// The chosen path is returned as it is when it is empty or already has a suffix. Otherwise the
// extension that matches the chosen filter is added: "plan" with the second filter of SaveSolution
// becomes "plan.json". A filter not in the list (index -1) falls back to the first extension.
QString WorkbookWindow::ChooseSaveFile(const char* title, const QString& proposed, const QStringList& filters,
                                       const QStringList& extensions) {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Save;
    request.parent = this;
    request.title = Text(title);
    request.proposedName = proposed;
    request.filters = filters;
    const ui::FileChoice choice = ui::CurrentDialogs().ChooseFile(request);
    if (choice.path.isEmpty() || !QFileInfo(choice.path).suffix().isEmpty()) return choice.path;
    const qsizetype kind = std::max<qsizetype>(0, filters.indexOf(choice.filter));
    return choice.path + extensions.value(kind, extensions.front());
}

bool WorkbookWindow::Save() {
    CommitEdit();
    // A document with no path goes to Save As.
    if (document_.Path().empty()) return SaveAs();
    return SaveProblemTo(PathOf(document_.Path()));
}

bool WorkbookWindow::SaveAs() {
    CommitEdit();
    // An untitled document proposes kProblemFileName with ".txt"; a saved one proposes its own
    // path.
    const QString proposed = document_.Path().empty() ? Text(texts::kProblemFileName) + QStringLiteral(".txt")
                                                      : PathOf(document_.Path());
    const QString path = ChooseSaveFile(texts::kSaveAsTitle, proposed,
                                        {Text(texts::kTextProblemFiles), Text(texts::kCsvFiles)},
                                        {QStringLiteral(".txt"), QStringLiteral(".csv")});
    return !path.isEmpty() && SaveProblemTo(path);
}

// The file becomes the document's and the first of the recent ones; a
// failure is told with its reason.
bool WorkbookWindow::SaveProblemTo(const QString& path) {
    document::Status status = document::Status::Ok();
    {
        const ui::WaitCursor wait;
        status = document_.SaveProblem(FileName(path));
    }
    if (!status.ok()) {
        Refuse(Text(texts::kCannotSave).arg(path, QString::fromStdString(status.reason())));
        return false;
    }
    AddRecent(path);
    UpdateState();
    return true;
}

// The solution can be saved only while one is shown. Success is silent, and the file is not added
// to the recent list.
void WorkbookWindow::SaveSolution() {
    CommitEdit();
    if (!model_->ShowsSolution()) return;
    const QString path = ChooseSaveFile(texts::kSaveSolutionTitle2,
                                        Text(texts::kSolutionFileName) + QStringLiteral(".csv"),
                                        {Text(texts::kCsvFiles), Text(texts::kJsonFiles)},
                                        {QStringLiteral(".csv"), QStringLiteral(".json")});
    if (path.isEmpty()) return;
    document::Status status = document::Status::Ok();
    {
        const ui::WaitCursor wait;
        status = document_.SaveSolution(FileName(path));
    }
    if (!status.ok()) Refuse(Text(texts::kCannotSave).arg(path, QString::fromStdString(status.reason())));
}

// The list is read from the settings each time; it is empty when nothing has been stored.
QStringList WorkbookWindow::RecentFiles() const { return Settings().value(kRecentKey).toStringList(); }

// Paths are stored absolute, so the same file opened by two relative paths is kept once. Reopening
// the third file moves it to the front, and a ninth file pushes out the oldest.
void WorkbookWindow::AddRecent(const QString& path) {
    QStringList files = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFiles) files.removeLast();
    Settings().setValue(kRecentKey, files);
    UpdateRecentMenu();
}

// The menu is rebuilt from the settings each time. The items are numbered &1, &2 and so on as
// mnemonics, and a disabled placeholder stands in when the list is empty.
void WorkbookWindow::UpdateRecentMenu() {
    RecentMenu->clear();
    const QStringList files = RecentFiles();
    if (files.isEmpty()) RecentMenu->addAction(Text(texts::kNoRecentFiles))->setEnabled(false);
    int number = 0;
    for (const QString& path : files) {
        QAction* item = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        item->setStatusTip(path);
        // Each item holds its path by value. A file that has gone away just makes OpenFile refuse,
        // with the reader's reason.
        connect(item, &QAction::triggered, this, [this, path] { Guarded([this, path] { OpenFile(path); }); });
    }
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
    // If the user cancels the discard question, the window stays open and nothing is stored.
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    QSettings settings = Settings();
    // Geometry and dock state are saved only when the close is accepted.
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    if (steps_) steps_->Hide();
    if (guide_) guide_->close();
    event->accept();
    // The program ends with its last window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Only visible top-level widgets of type Qt::Window count here. Dialogs, including the
    // variants dialog, and the guide and steps windows do not keep the program running.
    const bool others = std::any_of(windows.begin(), windows.end(), [this](QWidget* window) {
        return window != this && window->isVisible() && window->windowType() == Qt::Window && window != guide_ &&
               window != steps_.get();
    });
    if (!others) ui::TerminateApplication();
}

void WorkbookWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // The drag is accepted only when it carries exactly one local file.
    if (data->hasUrls() && data->urls().size() == 1 && data->urls().front().isLocalFile()) event->acceptProposedAction();
}

void WorkbookWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop is checked again here, and a refused drop says why in the status bar.
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        ShowHint(Text(texts::kDropRefused));
        return;
    }
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // The path is taken by reference, which holds because Guarded runs the action before it
    // returns.
    Guarded([this, &path] { OpenFile(path); });
}

// ---- Editing -----------------------------------------------------------

void WorkbookWindow::Copy() {
    CommitEdit();
    // With no selection the current cell is copied, and with neither the method does nothing.
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty() && view_->currentIndex().isValid()) selected << view_->currentIndex();
    if (selected.isEmpty()) return;
    // The copy covers the bounding rectangle of the selection, including unselected cells inside
    // it. Selecting (1,1) and (2,3) copies rows 1 to 2 by columns 1 to 3, which is 6 cells, as
    // tab-separated lines.
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            if (col > left) text += QLatin1Char('\t');
            text += model_->index(row, col).data(Qt::DisplayRole).toString();
        }
        text += QLatin1Char('\n');
    }
    ui::CopyTable(text);
    ShowHint(Text(texts::kCopied).arg((bottom - top + 1) * (right - left + 1)));
}

// A whole table, as the file reader takes it, replaces the table; any other
// block of numbers goes in from the current cell.
void WorkbookWindow::Paste() {
    CommitEdit();
    const QString text = QApplication::clipboard()->text();
    // Text of only white space is refused with a hint rather than a box.
    if (text.trimmed().isEmpty()) {
        ShowHint(Text(texts::kNothingToPaste));
        return;
    }
    // A block is read loose, as a spreadsheet copies any selection: a blank
    // cell empties its cell, a line shorter than the longest leaves the cells
    // past its end as they are.
    problem::TariffBlock block;
    // The loose block reader runs first.
    const problem::ReadStatus blockRead =
        problem::ParseTariffBlock(text.toStdString(), block, kBlockLimits, problem::BlockShape::Loose);
    const bool isBlock = blockRead.ok();
    // A block that reads and passes HoldsWholeNumbersOnly goes straight to PasteBlock. Any other
    // text goes to the problem-file reader, and a full problem replaces the table.
    if (!isBlock || !HoldsWholeNumbersOnly(block)) {
        std::istringstream in(text.toStdString());
        problem::Problem problem;
        const problem::ReadStatus read = problem::ReadProblem(in, problem, problem::kWindowLimits);
        if (read.ok()) {
            PasteTable(problem);
            return;
        }
        if (!isBlock) {
            // When neither reader accepts the text, more than one line break makes it count as a
            // whole table and the file reader's error is shown; otherwise the block reader's error
            // is shown.
            const bool wholeTable = text.count(QLatin1Char('\n')) > 1;
            Refuse(CannotPaste(QString::fromStdString((wholeTable ? read : blockRead).ToString())));
            return;
        }
    }
    PasteBlock(block);
}

void WorkbookWindow::PasteTable(const problem::Problem& problem) {
    const EnteredTable& table = document_.Table();
    // The question is asked only when the size differs and the table holds something. A blank
    // table, or a table of the same size, is replaced without asking.
    if ((problem.rows != table.Rows() || problem.cols != table.Cols()) && !table.IsBlank()) {
        ui::MessageRequest request;
        request.kind = ui::MessageRequest::Kind::Question;
        request.buttons = ui::DialogButtons::YesNo;
        request.text = Text(texts::kReplaceByPastedQuestion)
                           .arg(problem.rows)
                           .arg(problem.cols)
                           .arg(table.Rows())
                           .arg(table.Cols());
        if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return;
    }
    // The whole replacement is one undo step named as the paste.
    model_->EditTable(EnteredTable::Of(problem), Text(texts::kPasteCommand));
    view_->MoveTo(model_->index(0, 0));
    ShowHint(Text(texts::kTablePasted).arg(problem.rows).arg(problem.cols));
}

// The block lies over the cells from the current one as a spreadsheet lays
// it, over the supplies and the demands too. A block that reaches past them
// grows the costs after a question, and then lies in the costs.
void WorkbookWindow::PasteBlock(const problem::TariffBlock& block) {
    const std::optional<Place> start = model_->PlaceAt(view_->currentIndex());
    // The paste starts from the current cell, and that cell must be an editable place.
    if (!start) {
        ShowHint(Text(texts::kNotEditable));
        return;
    }
    const EnteredTable& table = document_.Table();
    const int rows = table.Rows();
    const int cols = table.Cols();
    // The start as a cell of the table of the conditions.
    const int top = start->part == Part::Demands ? rows : start->row;
    const int left = start->part == Part::Supplies ? cols : start->col;
    // The block grows the table when it reaches past the demands row or the supplies column: with
    // 3 rows, starting at row 1, a block of 4 rows ends at 5, which is more than 4, so the table
    // grows to 5 rows.
    const bool growRows = top + block.rows > rows + 1;
    const bool growCols = left + block.cols > cols + 1;
    // A block that starts on the demands row or the supplies column cannot grow the table in that
    // direction.
    if ((growRows && top >= rows) || (growCols && left >= cols)) {
        ShowHint(Text(texts::kBlockPastEnd));
        return;
    }
    const int newRows = growRows ? top + block.rows : rows;
    const int newCols = growCols ? left + block.cols : cols;
    if (newRows > kMaxLines || newCols > kMaxLines) {
        Refuse(Text(texts::kCannotPaste)
                   .arg(QString::fromStdString(texts::Format(texts::kRowCountAbove, {std::to_string(kMaxLines)}))));
        return;
    }
    // The block's values are on its own scale, that of its finest cell;
    // amounts are whole on it when they are whole numbers.
    const std::int64_t blockScale = PowerOfTen(block.decimals);
    struct Landed {
        Place place;
        int row = 0;
        int col = 0;
    };
    std::vector<Landed> landed;
    for (int row = 0; row < block.rows; ++row)
        for (int col = 0; col < block.cols; ++col) {
            const problem::TariffBlock::Cell kind = block.CellAt(row, col);
            // A missing cell, past the end of a shorter line, leaves its table cell as it is.
            if (kind == problem::TariffBlock::Cell::Missing) continue;
            const int r = top + row;
            const int c = left + col;
            Place place;
            // The part is found in the grid after growth: the row index newRows is the demands,
            // the column index newCols is the supplies, and the corner where both meet is skipped.
            // In a 3 by 4 table with no growth, block cell (1,4) lands on the supply of row 1.
            if (r < newRows && c < newCols)
                place = {Part::Costs, r, c};
            else if (r < newRows)
                place = {Part::Supplies, r, 0};
            else if (c < newCols)
                place = {Part::Demands, 0, c};
            else
                continue;  // the corner holds nothing
            // Amounts are checked before anything changes, so a refusal leaves the table whole.
            // With 1 decimal, the value 25 (that is 2.5) is not a multiple of 10, so it is
            // refused; blank amount cells pass and empty their cells.
            if (place.part != Part::Costs && kind == problem::TariffBlock::Cell::Given) {
                const std::int32_t value = block.At(row, col);
                const char* wrong = block.Forbidden(row, col) || value % blockScale != 0 ? texts::kAmountsWhole
                                    : value < 0                                          ? texts::kAmountNotNegative
                                                                                         : nullptr;
                if (wrong) {
                    Refuse(CannotPaste(Text(wrong)));
                    return;
                }
            }
            landed.push_back({place, row, col});
        }
    // The finest tariff of the block sets the decimals of the table.
    const int decimals = std::max(table.Decimals(), block.decimals);
    if (!table.FitsDecimals(decimals)) {
        Refuse(CannotPaste(Text(texts::kTariffTooLarge)));
        return;
    }
    // Costs are multiplied up to the table's decimals, while amounts are divided down to whole
    // units. With block decimals 1 and table decimals 2, a tariff 25 becomes 250 and an amount 30
    // becomes 3.
    const std::int64_t toTable = PowerOfTen(decimals - block.decimals);
    CellValues cells;
    std::vector<std::pair<Place, bool>> marks;  // routes forbidden or allowed by what lands on them
    for (const Landed& cell : landed) {
        const bool forbidden = block.Forbidden(cell.row, cell.col);
        if (cell.place.part == Part::Costs) marks.emplace_back(cell.place, forbidden);
        // A forbidden mark puts no value into its cell; it only records the mark for the route.
        if (forbidden) continue;
        // For a blank block cell the value stays default-constructed, which is what empties the
        // cell.
        EnteredTable::Value value;
        if (block.CellAt(cell.row, cell.col) == problem::TariffBlock::Cell::Given) {
            const std::int64_t given = block.At(cell.row, cell.col);
            const std::int64_t scaled = cell.place.part == Part::Costs ? given * toTable : given / blockScale;
            // The range is checked after scaling, because multiplying up to the table's decimals
            // can push a tariff past the 32-bit range.
            if (scaled < std::numeric_limits<std::int32_t>::min() || scaled > std::numeric_limits<std::int32_t>::max()) {
                Refuse(CannotPaste(Text(texts::kTariffTooLarge)));
                return;
            }
            value = static_cast<std::int32_t>(scaled);
        }
        cells.push_back({cell.place, value});
    }
    // The growth question comes after every check, so the user is never asked about a paste that
    // would be refused anyway.
    if (growRows || growCols) {
        ui::MessageRequest request;
        request.kind = ui::MessageRequest::Kind::Question;
        request.buttons = ui::DialogButtons::YesNo;
        request.text = Text(texts::kGrowQuestion).arg(block.rows).arg(block.cols).arg(newRows).arg(newCols);
        if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return;
    }
    // The decimals, the new lines, the cells and the marks go between BeginStep and EndStep, so a
    // single undo takes the whole paste back. New lines go at the end, so existing cells keep
    // their places.
    model_->BeginStep(Text(texts::kPasteCommand));
    model_->EditDecimals(decimals, Text(texts::kPasteCommand));
    if (newRows > rows) model_->InsertRows(rows, newRows - rows);
    if (newCols > cols) model_->InsertCols(cols, newCols - cols);
    model_->EditCells(cells, Text(texts::kPasteCommand));
    // A mark forbids its route, a number allows it; a route no cell of the
    // block lands on keeps its mark.
    problem::Conditions conditions = document_.Table().Conditions();
    const std::size_t width = static_cast<std::size_t>(newCols);
    for (const auto& [place, forbidden] : marks) {
        // An allowing mark on a table with no forbidden list changes nothing. The list is made
        // only when a mark must be written, sized newRows times newCols.
        if (!forbidden && conditions.forbidden.empty()) continue;
        if (conditions.forbidden.empty()) conditions.forbidden.assign(static_cast<std::size_t>(newRows) * width, 0);
        const std::size_t route = static_cast<std::size_t>(place.row) * width + static_cast<std::size_t>(place.col);
        if (forbidden && conditions.Minimum(route) > 0) continue;  // a minimum keeps its route open
        conditions.forbidden[route] = forbidden ? 1 : 0;
    }
    model_->EditConditions(conditions, Text(texts::kPasteCommand));
    model_->EndStep();
    // Cells landed in block order, row by row, so the selection runs from the first landed cell to
    // the last. If nothing landed, because every cell was missing, the start cell is selected.
    const QModelIndex first = model_->IndexOf(landed.empty() ? *start : landed.front().place);
    const QModelIndex last = model_->IndexOf(landed.empty() ? *start : landed.back().place);
    view_->MoveTo(first);
    view_->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    ShowHint(Text(texts::kPasted).arg(landed.size()));
}

void WorkbookWindow::ClearCells() {
    CommitEdit();
    CellValues cells;
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // Every editable place in the selection, or the current cell, is emptied in one command; cells
    // without a place are skipped.
    if (selected.isEmpty()) selected << view_->currentIndex();
    for (const QModelIndex& index : selected)
        if (const auto place = model_->PlaceAt(index)) cells.push_back({*place, std::nullopt});
    model_->EditCells(cells, Text(texts::kClearCommand));
}

void WorkbookWindow::InsertRow() {
    CommitEdit();
    const int rows = document_.Table().Rows();
    // At the line limit nothing is inserted and no hint is given.
    if (rows >= kMaxLines) return;
    const int current = view_->currentIndex().row();
    // The new row goes before the current row when that row is a row of the costs; from anywhere
    // else it goes at the end.
    model_->InsertRows(current >= 0 && current < rows ? current : rows, 1);
}

void WorkbookWindow::InsertCol() {
    CommitEdit();
    const int cols = document_.Table().Cols();
    if (cols >= kMaxLines) return;
    const int current = view_->currentIndex().column();
    // Columns follow the same rule as rows: before the current cost column, otherwise at the end.
    model_->InsertCols(current >= 0 && current < cols ? current : cols, 1);
}

void WorkbookWindow::RemoveRows() { RemoveLines(true); }
void WorkbookWindow::RemoveCols() { RemoveLines(false); }

// The rows (columns) of the selection, or the current one; one always stays.
void WorkbookWindow::RemoveLines(bool rows) {
    CommitEdit();
    const int count = rows ? document_.Table().Rows() : document_.Table().Cols();
    // first starts at count and last at -1, so if no valid line was picked, last stays -1 and
    // nothing is removed.
    int first = count;
    int last = -1;
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) selected << view_->currentIndex();
    for (const QModelIndex& index : selected) {
        const int line = rows ? index.row() : index.column();
        // Lines past the costs, the demands row or the supplies column, are ignored.
        if (index.isValid() && line < count) {
            first = std::min(first, line);
            last = std::max(last, line);
        }
    }
    if (last < 0) return;
    // The span runs from the first line picked to the last, with the lines between: selecting rows
    // 1 and 3 removes rows 1 to 3. A span covering every line is refused with a hint.
    if (last - first + 1 >= count) {
        ShowHint(Text(texts::kLastLine));
        return;
    }
    rows ? model_->RemoveRows(first, last - first + 1) : model_->RemoveCols(first, last - first + 1);
}

// The spin boxes of the tool bar: lines added or taken at the end.
void WorkbookWindow::Resize(bool rows, int count) {
    CommitEdit();
    const EnteredTable& table = document_.Table();
    const int now = rows ? table.Rows() : table.Cols();
    // A value equal to the size or out of range does nothing. Going from 5 to 3 removes rows 3 and
    // 4; going from 3 to 5 adds two rows at the end.
    if (count == now || count < 1 || count > kMaxLines) return;
    if (count > now)
        rows ? model_->InsertRows(now, count - now) : model_->InsertCols(now, count - now);
    else
        rows ? model_->RemoveRows(count, now - count) : model_->RemoveCols(count, now - count);
}

// ---- Help --------------------------------------------------------------

// Beside the workbook rather than over it: the teacher may look up a
// problem while choosing the options.
void WorkbookWindow::ShowVariants() {
    // The dialog is made once and kept, so its fields hold their values between openings.
    if (!variants_) variants_ = new VariantsDialog(this);
    variants_->show();
    variants_->raise();
    variants_->activateWindow();
}

void WorkbookWindow::ShowGuide() {
    // The guide is built once, as a non-modal dialog holding the guide's HTML, and is shown and
    // raised again on each call.
    if (!guide_) {
        guide_ = new QDialog(this);
        guide_->setWindowTitle(Text(texts::kGuideTitle));
        auto* layout = new QVBoxLayout(guide_);
        auto* browser = new QTextBrowser;
        browser->setHtml(Text(texts::kGuideHtml));
        layout->addWidget(browser);
        guide_->resize(640, 560);
    }
    guide_->show();
    guide_->raise();
}

void WorkbookWindow::ShowAbout() {
    ui::MessageRequest request;
    request.kind = ui::MessageRequest::Kind::About;
    // The about text gets the program's version as its argument.
    request.text = Text(texts::kAboutText).arg(QString::fromUtf8(texts::kVersion));
    ui::CurrentDialogs().ShowMessage(request);
}

}  // namespace workbook
