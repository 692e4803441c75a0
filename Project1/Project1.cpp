// The program's entry: the application object, the problem-size window (the
// first created, so the main window) and the solution window, hidden until
// the hand-over. "Project1 FILE" opens a problem file straight into the
// solution window; "Project1 --workbook [FILE]" opens the workbook instead,
// as does any start after the user last chose the workbook. The event loop
// runs until the user confirms the exit.
#include <QApplication>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "ui/application.h"
#include "app/window_switch.h"

int main(int argc, char* argv[]) {
    // Qt is given the program's name only: the command line is the program's own.
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    ui::Application Application;
    app::CreateWindows(Application);
    if (app::StartWorkbook(arguments))
        Application.ShowMainForm = false;
    else
        app::OpenFromCommandLine(Application, arguments);
    Application.Run();
    return 0;
}
