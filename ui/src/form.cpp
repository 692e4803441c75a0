#include "ui/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ui/application.h"
#include "ui/fonts.h"

namespace ui {

Form::Form(const QString& caption, QSize clientSize) {
    setWindowTitle(caption);
    setWindowIcon(MainIcon());
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A fixed size: the frame cannot be dragged to resize the window.
    setFixedSize(clientSize);
}

void Form::Show() {
    show();
    raise();
    activateWindow();
}

void Form::Hide() { hide(); }

void Form::Close() { close(); }

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window restored from the task bar stays where it was
    CentreOnDesktop();
    if (!focusWidget()) FocusFirstControl();
}

void Form::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    if (OnCloseQuery) RunHandler([&] { OnCloseQuery(this, canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    const Application* application = Application::Instance();
    if (application && application->MainForm() == this) TerminateApplication();
}

void Form::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void Form::CentreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableVirtualGeometry().center());
    move(frame.topLeft());
}

// With no control named to take the focus first, the first in tab order that
// can take it does.
void Form::FocusFirstControl() {
    for (QWidget* control = nextInFocusChain(); control && control != this; control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace ui
