// The problem-size window, the program's main window: asks for the number of
// rows and of columns, then hands over to the solution window for good.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

#include "ui/controls.h"
#include "ui/form.h"

class QAction;

class TForm1 : public ui::Form {
    Q_OBJECT

public:
    TForm1();

    ui::Button* Button1;  // "Ввод": the hand-over
    ui::Button* Button2;  // "Выход"
    ui::Edit* Edit1;      // number of rows
    ui::Edit* Edit2;      // number of columns
    ui::Label* Label3;
    ui::Label* Label1;
    ui::Label* Label2;

    // The menu bar above the client area: «Файл» with «Открыть…» and «Выход».
    QAction* OpenItem;
    QAction* WorkbookItem;  // the workbook in place of the program's windows
    QAction* ExitItem;

    // What the application does for this window, which knows no other kind
    // of window: open a problem file (chosen, dropped), hand over with the
    // sizes typed, and the workbook item.
    std::function<void(const QString& path)> OnOpenProblem;
    std::function<void(int rows, int cols)> OnSizesChosen;
    std::function<void()> OnToWorkbook;

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Edit1KeyPress(QObject* sender, QChar& key);
    void OpenClick(QObject* sender);

private:
    void CreateMenus();

    QWidget* client_;  // the client area, beneath the menu bar
};

extern TForm1* Form1;
