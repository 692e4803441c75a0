/*
 * Moves the user between the classic windows (Form1 for the problem size, Form2 for the solution)
 * and the workbook window. It also remembers in the settings which of them the program starts in
 * next time. The workbook window is made on first use and deletes itself on close; a QPointer
 * notices that, so a fresh one is made next time. CreateWindows connects the classic windows'
 * callbacks to the functions here. A document is carried between the two sides only after the
 * checks in ToOldWindows or OpenWorkbookFromOldWindows pass.
 */
#include "app/window_switch.h"

#include <QPointer>
#include <QSettings>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "account/Unit3.h"
#include "texts/workbook.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "workbook/problem_table_model.h"
#include "workbook/workbook_window.h"
#include "classic_sheet/problem_sheet.h"

namespace app {

namespace {

// When this settings value is true, StartWorkbook opens the workbook even without the command-line
// flag.
const QString kStartKey = QStringLiteral("workbook/startHere");

QSettings Settings() { return QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")); }

void SetStartsInWorkbook(bool workbook) { Settings().setValue(kStartKey, workbook); }

// Becomes null once the window deletes itself on close, which is how TheWorkbook knows to make a
// new one.
QPointer<WorkbookWindow> workbookWindow;

// «Перенести задачу в окно решения»: a blank table goes back to the
// problem-size window, a complete one into the solution window; one with an
// empty cell stays, with the cell named.
void ToOldWindows(WorkbookWindow& window) {
    // Nothing happens unless both classic windows exist.
    if (!Form1 || !Form2) return;
    const document::EnteredTable& table = window.Document().Table();
    // A blank table carries nothing, so the problem-size window is shown in place of the solution
    // window.
    if (table.IsBlank()) {
        Form2->Hide();
        Form1->Show();
    } else {
        const std::optional<problem::Problem> problem = table.ToProblem();
        if (!problem) {
            ui::MessageRequest request;
            request.kind = ui::MessageRequest::Kind::Refusal;
            request.text = QString::fromUtf8(texts::kCannotCarry)
                               .arg(QString::fromStdString(document::EmptyCellReason(*table.FirstEmpty())));
            ui::CurrentDialogs().ShowMessage(request);
            return;
        }
        // The solution window knows whole costs to be minimised and nothing
        // more: the conditions would be lost on the way, or misread.
        if (!problem->conditions.Plain()) {
            ui::MessageRequest request;
            request.kind = ui::MessageRequest::Kind::Refusal;
            request.text = QString::fromUtf8(texts::kCannotCarryConditions);
            ui::CurrentDialogs().ShowMessage(request);
            return;
        }
        // The user is asked only when the solution window already holds input that differs from
        // this table. An empty worksheet, or one carrying the same table, is replaced without
        // asking, and "No" leaves both windows as they were.
        if (!classic_sheet::InputIsEmpty(Form2->Worksheet) && Form2->CarriedDocument().Table() != table) {
            ui::MessageRequest request;
            request.kind = ui::MessageRequest::Kind::Question;
            request.buttons = ui::DialogButtons::YesNo;
            request.text = QString::fromUtf8(texts::kReplaceOldWindowQuestion);
            if (ui::CurrentDialogs().ShowMessage(request) != ui::ModalResult::Yes) return;
        }
        Form2->TakeDocument(window.Document());
    }
    // Only a successful carry reaches this point. The next run then starts in the classic windows,
    // and the workbook window is hidden, not closed.
    SetStartsInWorkbook(false);
    window.hide();
}

// «Ввод» of the problem-size window: the solution window is shown, the
// problem-size window hidden for good, then the worksheet is sized.
void ToSolutionWindow(int rows, int cols) {
    Form2->Show();
    classic_sheet::Worksheet& sheet = Form2->Worksheet;
    sheet.StringGrid1.Show();
    sheet.StringGrid2.Show();
    sheet.StringGrid3.Show();
    sheet.StringGrid4.Hide();
    sheet.StringGrid5.Hide();
    Form1->Hide();
    // The worksheet is sized after its grids are shown and hidden, as the last step.
    sheet.SizeTo(rows, cols);
}

void OpenInSolutionWindow(const QString& path) { Form2->OpenFile(path); }

}  // namespace

void CreateWindows(ui::Application& application) {
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form1->OnOpenProblem = OpenInSolutionWindow;
    Form1->OnSizesChosen = ToSolutionWindow;
    Form1->OnToWorkbook = OpenWorkbookFromOldWindows;
    Form2->OnToProblemSize = [] { Form1->Show(); };
    Form2->OnShownInstead = [] { Form1->Hide(); };
    Form2->OnToWorkbook = OpenWorkbookFromOldWindows;
}

void OpenFromCommandLine(ui::Application& application, const QStringList& arguments) {
    if (arguments.size() < 2) return;
    bool opened = false;
    // Only the first argument after the program name is opened. The main window is shown only when
    // that file could not be opened.
    ui::RunHandler([&] { opened = Form2->OpenFile(arguments.at(1)); });
    application.ShowMainForm = !opened;
}

WorkbookWindow* TheWorkbook() {
    if (!workbookWindow) {
        workbookWindow = new WorkbookWindow;
        // Closing the window deletes it, and the QPointer then clears itself.
        workbookWindow->setAttribute(Qt::WA_DeleteOnClose);
        WorkbookWindow* window = workbookWindow;
        // The callback captures the window's own pointer, so it always acts on the window that
        // holds it.
        window->OnToOldWindows = [window] { ToOldWindows(*window); };
    }
    return workbookWindow;
}

void OpenWorkbookFromOldWindows() {
    // From the problem-size window there is nothing to carry.
    document::ProblemDocument carried =
        Form2 && Form2->isVisible() ? Form2->CarriedDocument() : document::ProblemDocument();
    WorkbookWindow* window = TheWorkbook();
    // A blank table is not offered to the workbook. When the workbook refuses a document, no
    // window is hidden and the workbook is not shown.
    if (!carried.Table().IsBlank() && !window->TakeDocument(std::move(carried))) return;
    // Form3 may never have been created, so each window is hidden only if it exists.
    for (ui::Form* form : {static_cast<ui::Form*>(Form1), static_cast<ui::Form*>(Form2), static_cast<ui::Form*>(Form3)})
        if (form) form->Hide();
    SetStartsInWorkbook(true);
    window->show();
    window->activateWindow();
}

bool StartsInWorkbook() { return Settings().value(kStartKey, false).toBool(); }

bool StartWorkbook(const QStringList& arguments) {
    const QString flag = QStringLiteral("--workbook");
    // Without the flag and without the remembered choice, the classic windows start instead.
    if (!arguments.contains(flag) && !StartsInWorkbook()) return false;
    QString file;
    // The first argument after the program name that is not the flag is taken as the file. For
    // "prog x --workbook y", the file is "x".
    for (qsizetype k = 1; k < arguments.size(); ++k)
        if (arguments[k] != flag && file.isEmpty()) file = arguments[k];
    SetStartsInWorkbook(true);
    WorkbookWindow* window = TheWorkbook();
    window->show();
    // The file is opened after the window is shown.
    if (!file.isEmpty()) window->OpenFile(file);
    return true;
}

}  // namespace app
