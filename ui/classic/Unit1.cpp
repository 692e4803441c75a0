/*
 * Builds the problem-size window: two fields for the row and column counts, an input button, an
 * exit button and a File menu. Both fields pass key presses through one digit filter. The input
 * button checks rows, then columns, each from 1 to kMaxCount, and hands both to OnSizesChosen.
 * Opening a file (by menu or drop) and the workbook item reach the application only through
 * callbacks it sets, and each is skipped while unset. Exit asks first, then closes and ends the
 * application.
 */
#include "classic/Unit1.h"

#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "classic/problem_input.h"
#include "texts/russian.h"
#include "texts/window_menus.h"
#include "texts/workbook.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "problem/number_text.h"

// Starts null; nothing in this file assigns it.
TForm1* Form1 = nullptr;

namespace {

// Shared by the form and its client widget, so the widget covers the whole client area.
constexpr QSize kClientSize{402, 189};
// The solve action and the windows stay usable up to this size.
constexpr int kMaxCount = 1000;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void Warn(const char* message) { ui::WarningBox(Text(message), ui::DialogButtons::Ok); }

// The count a field holds, or nothing after its warning. A text that is not
// a number throws before anything has changed; a negative one, which only
// pasting brings, is no count either.
std::optional<int> ReadCount(const ui::Edit& field, const char* missing, const char* tooMany) {
    const std::string text = field.text().toStdString();
    // An empty field reads as 0 and so gets the missing warning, like a typed "0".
    const int count = text.empty() ? 0 : problem::StrToInt(text);
    // The missing message covers zero and below, the tooMany message covers anything past 1000:
    // "0" warns missing, "1001" warns tooMany, "5" returns 5.
    const char* refusal = count <= 0 ? missing : count > kMaxCount ? tooMany : nullptr;
    if (!refusal) return count;
    Warn(refusal);
    return std::nullopt;
}

}  // namespace

TForm1::TForm1() : ui::Form(Text(texts::kForm1Caption), kClientSize) {
    client_ = new QWidget(this);
    client_->setGeometry(QRect(QPoint(0, 0), kClientSize));
    Button1 = new ui::Button(Text(texts::kInputButton), {88, 144, 97, 25}, client_);
    Button2 = new ui::Button(Text(texts::kExitButton), {208, 144, 97, 25}, client_);
    Edit1 = new ui::Edit({240, 56, 121, 21}, client_);
    Edit2 = new ui::Edit({240, 96, 121, 21}, client_);
    Label3 = new ui::Label(Text(texts::kForm1Heading), ui::ArialBold(19), {136, 16}, client_);
    Label1 = new ui::Label(Text(texts::kRowsLabel), ui::ArialBold(13), {32, 56}, client_);
    Label2 = new ui::Label(Text(texts::kColsLabel), ui::ArialBold(13), {32, 96}, client_);
    for (ui::Button* button : {Button1, Button2}) button->setFont(ui::ArialBold(16));
    // Tab goes through the buttons before the fields.
    SetTabOrder({Button1, Button2, Edit1, Edit2});

    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](QObject* sender) { Button2Click(sender); };
    Edit1->OnKeyPress = [this](QObject* sender, QChar& key) { Edit1KeyPress(sender, key); };
    // Both fields share one handler, so both refuse the same keys with the same message.
    Edit2->OnKeyPress = Edit1->OnKeyPress;
    OnDropFile = [this](QObject*, const QString& path) {
        if (OnOpenProblem) OnOpenProblem(path);
    };
    AddMenuBar(client_);
    CreateMenus();
    PlaceMenuBar();
}

void TForm1::CreateMenus() {
    QMenu* file = MenuBar()->addMenu(Text(texts::kFileMenu));
    OpenItem = ui::AddMenuItem(file, Text(texts::kOpenProblem), [this](QObject* sender) { OpenClick(sender); },
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    WorkbookItem = ui::AddMenuItem(file, Text(texts::kToWorkbookItem),
                                   [this](QObject*) {
                                       if (OnToWorkbook) OnToWorkbook();
                                   });
    file->addSeparator();
    // The menu's exit runs the button's handler, so it asks the same question.
    ExitItem = ui::AddMenuItem(file, Text(texts::kExitItem), [this](QObject* sender) { Button2Click(sender); });
}

// Checks the rows before the columns, then the application hands over to
// the solution window with the sizes. No cell is written.
void TForm1::Button1Click(QObject*) {
    // Rows come first; a bad row count stops before the columns are read, so only one warning
    // shows.
    const std::optional<int> rows = ReadCount(*Edit1, texts::kNoRows, texts::kTooManyRows);
    if (!rows) return;
    const std::optional<int> cols = ReadCount(*Edit2, texts::kNoCols, texts::kTooManyCols);
    if (!cols) return;
    if (OnSizesChosen) OnSizesChosen(*rows, *cols);
}

void TForm1::Button2Click(QObject*) {
    if (ui::WarningBox(Text(texts::kConfirmExit), ui::DialogButtons::YesNo) != ui::ModalResult::Yes) return;
    // The window closes before the application is told to end.
    Close();
    ui::TerminateApplication();
}

void TForm1::Edit1KeyPress(QObject*, QChar& key) { AcceptDigitsOnly(key, texts::kFieldNeedsNumber); }

void TForm1::OpenClick(QObject*) {
    const QString path = ChooseProblemFile(this);
    // An empty path opens nothing.
    if (!path.isEmpty() && OnOpenProblem) OnOpenProblem(path);
}

