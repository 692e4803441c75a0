// The program's entry: the application object, the problem-size window (the
// first created, so the main window) and the solution window, hidden until
// the hand-over. The event loop runs until the user confirms the exit.
#include <QApplication>

#include "Unit1.h"
#include "Unit2.h"
#include "ui/application.h"

int main(int, char* argv[]) {
    // The program reads no command line: Qt is given the program's name only.
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);
    ui::Application Application;
    Application.CreateForm(Form1);
    Application.CreateForm(Form2);
    Application.Run();
    return 0;
}
