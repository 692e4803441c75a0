#include "Unit2.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "Unit3.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/message_box.h"

TForm2* Form2 = nullptr;

namespace {

constexpr QSize kClientSize{804, 538};
// StringGrid2 ends here, beyond the client width: the window scrolls to it.
constexpr int kContentWidth = 853;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

bool ConfirmExit() {
    return ui::WarningBox(Text(texts::kConfirmExit), ui::DialogButtons::YesNo) == ui::ModalResult::Yes;
}

}  // namespace

void AcceptDigitsOnly(QChar& key, const char* warning) {
    if ((key >= u'0' && key <= u'9') || key == u'\b') return;
    key = QChar();
    ui::WarningBox(Text(warning), ui::DialogButtons::Ok);
}

void TForm2::WarningMessenger::Warning(const std::string& message) {
    ui::WarningBox(QString::fromStdString(message), ui::DialogButtons::Ok);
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
    Label2 = new ui::Label(QString::fromStdString(Worksheet.Label2.Caption), ui::ArialBold(19), {432, 464}, content);
    StepsButton = new ui::Button(Text(texts::kSolutionSteps), {656, 24, 137, 33}, content);
    StepsButton->setEnabled(false);
    for (ui::Button* button : {Button1, Button3, StepsButton}) button->setFont(ui::ArialBold(16));
    SetTabOrder({StringGrid1, Button1, Button3, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6,
                 StringGrid7, StepsButton});
}

void TForm2::WireHandlers() {
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button3->OnClick = [this](QObject* sender) { Button3Click(sender); };
    StepsButton->OnClick = [this](QObject* sender) { StepsButtonClick(sender); };
    StringGrid1->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid1KeyPress(sender, key); };
    StringGrid2->OnKeyPress = [this](QObject* sender, QChar& key) { StringGrid2KeyPress(sender, key); };
    StringGrid3->OnKeyPress = StringGrid2->OnKeyPress;
    OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

// The content reaches as far right as its rightmost control, the result line
// included once it has grown; the window scrolls to reach it.
void TForm2::FitScrollExtent() {
    int right = kContentWidth;
    for (const QWidget* control : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, control->geometry().right() + 1);
    content_->setMinimumWidth(right);
}

// The account is offered for the last solve action that completed; a failed
// one (its warnings, or a text that is no number) withdraws it.
void TForm2::Button1Click(QObject*) {
    StepsButton->setEnabled(false);
    solver::SolveRecord record;
    if (!solver::Button1Click(Worksheet, messenger_, &record).completed) return;
    record_ = std::move(record);
    StepsButton->setEnabled(true);
}

void TForm2::StepsButtonClick(QObject*) {
    form3_->ShowRecord(record_);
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

void TForm2::UpdateViews() {
    for (ui::StringGridView* grid :
         {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6, StringGrid7})
        grid->SyncWithGrid();
    const QString caption = QString::fromStdString(Worksheet.Label2.Caption);
    if (Label2->text() != caption) {
        Label2->SetCaption(caption);
        FitScrollExtent();
    }
}
