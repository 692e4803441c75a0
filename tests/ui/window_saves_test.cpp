// Every save of the windows over every target a save in the program's own
// process can meet (save_targets.h): the problem as text and as a table, the
// solution as CSV and JSON, the account as PDF and HTML. A save that fails
// says why in its box and leaves the old file; one that succeeds shows no box.
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "account/Unit3.h"
#include "save_targets.h"
#include "solver/solution_file.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "user_actions.h"
#include "problem/problem_file.h"

namespace {

// Reads the texts' byte strings as UTF-8, so Russian captions compare equal to what the windows
// show.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs the writer into a string stream and returns what it wrote, so the bytes found in a target
// can be compared with what the program's own writer makes of the same data.
template <typename Write>
std::string TextOf(Write write) {
    std::ostringstream out;
    write(out);
    return out.str();
}

// Which window's save a case drives; Prepare goes only as far through the program as this window
// needs.
enum class Window { Problem, Solution, Account };

// One save the windows offer: the name the target file is made with, the window whose save runs,
// and the check that the bytes found after the save are the new content and not the file that
// stood there before.
struct WindowSave {
    const char* name;
    const char* fileName;
    Window window;
    // Null gives an empty filter to the file dialog answerer in everySaveOverEveryTarget.
    const char* filter;  // the file dialog's filter chosen, for the account's two formats
    save_targets::TextCheck isNewText;
};

// What the solution window shows, as the file would hold it.
save_targets::TextCheck SolutionText(void (*write)(const solver::Solution&, std::ostream&)) {
    // Reads Form2's worksheet when the check runs, not when the table is built, so the expected
    // text is the solution solved in the current test function even though the table itself is
    // static.
    return [write](const std::string& text) {
        const solver::Solution solution = classic_sheet::SolutionFromWorksheet(Form2->Worksheet);
        return text == TextOf([&](std::ostream& out) { write(solution, out); });
    };
}

const std::vector<WindowSave>& WindowSaves() {
    // Built once and indexed by position from both the data function and the test, so entries must
    // keep the same order between the two.
    static const std::vector<WindowSave> saves = {
        {"problem as text", "задача.txt", Window::Problem, nullptr,
         [](const std::string& text) {
             // The same problem Prepare writes to problem.txt and opens, so this is what the
             // problem window must save.
             const problem::Problem problem = save_targets::ProblemToSave();
             return text == TextOf([&](std::ostream& out) { problem::WriteProblem(problem, out); });
         }},
        {"problem as a table", "задача.csv", Window::Problem, nullptr,
         [](const std::string& text) {
             const problem::Problem problem = save_targets::ProblemToSave();
             return text == TextOf([&](std::ostream& out) { problem::WriteProblemTable(problem, out); });
         }},
        {"solution as CSV", "решение.csv", Window::Solution, nullptr, SolutionText(solver::WriteSolutionCsv)},
        {"solution as JSON", "решение.json", Window::Solution, nullptr, SolutionText(solver::WriteSolutionJson)},
        {"account as PDF", "ход решения.pdf", Window::Account, texts::kPdfFiles,
         [](const std::string& text) { return text.starts_with("%PDF-") && text.find("%%EOF") != std::string::npos; }},
        {"account as HTML", "ход решения.html", Window::Account, texts::kHtmlFiles,
         [](const std::string& text) { return text.starts_with("<!DOCTYPE html>") && text.ends_with("</html>\n"); }},
    };
    return saves;
}

}  // namespace

// Each data row crosses one target case with one save; every row gets a fresh sandbox and a
// freshly started program.
class WindowSavesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { user::SilencePlatformLimitations(); }
    void init();
    void cleanup();

    void everySaveOverEveryTarget_data();
    void everySaveOverEveryTarget();

private:
    // The problem opened from a file, solved and its account shown as far as
    // the save needs.
    void Prepare(Window window);
    // The menu item or the button that saves.
    void Save(Window window);

    std::unique_ptr<user::Sandbox> sandbox_;
    std::unique_ptr<ui::Application> application_;
};

// The sandbox comes first, so the current folder, the settings and the scripted dialogs are in
// place before the windows start.
void WindowSavesTest::init() {
    sandbox_ = std::make_unique<user::Sandbox>();
    QVERIFY(sandbox_->IsValid());
    application_ = user::StartProgram();
    QVERIFY(Form1->isActiveWindow());
}

// The program is stopped while the sandbox, and with it the scripted dialogs, still exists.
void WindowSavesTest::cleanup() {
    user::StopProgram(application_);
    sandbox_.reset();
}

// Each stage needs the one before it: the window opens the problem file, Button1 solves it, and
// only a solved problem has steps to show in Form3.
void WindowSavesTest::Prepare(Window window) {
    const QString problem = sandbox_->Path(QStringLiteral("problem.txt"));
    {
        std::ofstream file(problem.toStdString());
        problem::WriteProblem(save_targets::ProblemToSave(), file);
    }
    // Set up before the menu click, since the file dialog is asked during the click and nothing
    // waits for an answer.
    user::FileDialogAnswerer dialog(problem);
    user::ChooseMenuItem(Form1->MenuBar(), Form1->OpenItem);
    QVERIFY(dialog.Answered());
    QVERIFY(Form2->isVisible());
    if (window == Window::Problem) return;
    user::Click(Form2->Button1);
    QVERIFY(Form2->Solved());
    if (window == Window::Solution) return;
    user::Click(Form2->StepsButton);
    QVERIFY(Form3->isVisible());
}

void WindowSavesTest::Save(Window window) {
    switch (window) {
        case Window::Problem: user::ChooseMenuItem(Form2->MenuBar(), Form2->SaveProblemItem); return;
        case Window::Solution: user::ChooseMenuItem(Form2->MenuBar(), Form2->SaveSolutionItem); return;
        case Window::Account: user::Click(Form3->SaveButton); return;
    }
}

// Rows carry indices, not the cases themselves; the test looks them up again in the same lists.
// The row's tag joins the case's and the save's names.
void WindowSavesTest::everySaveOverEveryTarget_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("save");
    const std::vector<save_targets::Case> cases = save_targets::CasesInProcess();
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (std::size_t s = 0; s < WindowSaves().size(); ++s)
            QTest::addRow("%s, %s", cases[c].name, WindowSaves()[s].name) << int(c) << int(s);
}

void WindowSavesTest::everySaveOverEveryTarget() {
    QFETCH(int, target);
    QFETCH(int, save);
    // CasesInProcess is called again and must give the cases in the same order as in the data
    // function.
    const save_targets::Case c = save_targets::CasesInProcess()[std::size_t(target)];
    const WindowSave& kind = WindowSaves()[std::size_t(save)];
    // The target is named after the row's data tag with a prefix.
    save_targets::Target made(c, kind.fileName, std::string("window_") + QTest::currentDataTag());
    // A target that cannot be made here skips the row before the program is touched.
    if (!made.SkipReason().empty()) QSKIP(made.SkipReason().c_str());
    Prepare(kind.window);
    const QString path = QString::fromStdString(made.Path());
    QStringList boxes;
    // The answerers live inside the save, so only the boxes and the file request of this save are
    // recorded. The save counts as done only when the file dialog took the path and no box came
    // up, since a failing save tells why in a box.
    const save_targets::Observed observed = made.Save([&] {
        user::BoxAnswerer answerer;
        user::FileDialogAnswerer dialog(path, kind.filter ? Text(kind.filter) : QString());
        Save(kind.window);
        boxes = answerer.Texts();
        return save_targets::Observed{false, dialog.Answered() && boxes.isEmpty(), boxes.join(u'\n').toStdString()};
    });
    // Each problem found becomes one line of the failure message.
    const std::vector<std::string> problems = made.Check(observed, kind.isNewText);
    QString told;
    for (const std::string& problem : problems) told += QString::fromStdString(problem) + u'\n';
    QVERIFY2(problems.empty(), qPrintable(told));
    // For a refused case the box must be exactly the cannot-write message with the target's path
    // and the case's reason.
    if (c.result == save_targets::Result::Refused) {
        // One box: the file's name, then the reason.
        QCOMPARE(boxes, QStringList{Text(texts::kCannotWriteFile).arg(path, Text(c.reason))});
    }
}

QTEST_MAIN(WindowSavesTest)
#include "window_saves_test.moc"
