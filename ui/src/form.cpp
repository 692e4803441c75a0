#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "ui/application.h"
#include "ui/fonts.h"

namespace ui {

namespace {

// The one local file a drag carries, or the empty text.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

Form::Form(const QString& caption, QSize clientSize) {
    setWindowTitle(caption);
    setWindowIcon(MainIcon());
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A fixed size: the frame cannot be dragged to resize the window.
    setFixedSize(clientSize);
}

QMenuBar* Form::AddMenuBar(QWidget* clientArea) {
    clientArea_ = clientArea;
    menuBar_ = new QMenuBar(this);
    return menuBar_;
}

void Form::PlaceMenuBar() {
    const QSize clientSize = clientArea_->size();
    const int barHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, clientSize.width(), barHeight);
    clientArea_->move(0, barHeight);
    setFixedSize(clientSize.width(), clientSize.height() + barHeight);
}

// The fields and cell editors would take a dropped file as text; the window
// sees the drag first, wherever it lands.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!OnDropFile || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedFile(drop->mimeData());
    if (!widget || widget->window() != this || path.isEmpty()) return QWidget::eventFilter(watched, event);
    drop->acceptProposedAction();
    // The drag ends first: the program it came from waits for that, and the
    // handler may ask questions.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, path] { RunHandler([&] { OnDropFile(this, path); }); }, Qt::QueuedConnection);
    return true;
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
    if (OnDropFile && !watchingDrops_) {
        setAcceptDrops(true);
        qApp->installEventFilter(this);
        watchingDrops_ = true;
    }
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
