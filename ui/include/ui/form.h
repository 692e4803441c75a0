// A window of the program: fixed client size, the window font, the button-face
// colour, centred on the desktop when shown, the focus on its first control in
// tab order. Closing the main window ends the program; closing another only
// hides it.
#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>

class QMenuBar;

namespace ui {

class Form : public QWidget {
    Q_OBJECT

public:
    Form(const QString& caption, QSize clientSize);

    // Shows the window and brings it to the front.
    void Show();
    void Hide();
    void Close();

    // Called after every event handler, so that the window shows its data as
    // the handler left it.
    virtual void UpdateViews() {}

    // Asked before the window closes; setting canClose to false keeps it open.
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;

    // A file dropped anywhere on the window, its fields and grids included,
    // handled once the drop has ended. Set, the window takes drops of one
    // local file.
    std::function<void(QObject* sender, const QString& path)> OnDropFile;

    // The menu bar, or null before AddMenuBar.
    QMenuBar* MenuBar() const { return menuBar_; }
    // The widget that holds the controls, beneath the menu bar.
    QWidget* ClientArea() const { return clientArea_; }

protected:
    // A menu bar across the top, to be filled; PlaceMenuBar then makes the
    // window grow by its height and moves the client area, the widget that
    // holds the controls, beneath it, keeping its size.
    QMenuBar* AddMenuBar(QWidget* clientArea);
    void PlaceMenuBar();

    bool eventFilter(QObject* watched, QEvent* event) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Sets the tab order of the controls, first to last.
    static void SetTabOrder(std::initializer_list<QWidget*> controls);

private:
    void CentreOnDesktop();
    void FocusFirstControl();

    QMenuBar* menuBar_ = nullptr;
    QWidget* clientArea_ = nullptr;
    bool watchingDrops_ = false;
};

}  // namespace ui
