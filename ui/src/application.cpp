#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <exception>
#include <new>

#include "mainicon.xpm"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace ui {

namespace {
Application* theApplication = nullptr;
}

// Qt's Russian for its file, print and context-menu dialogs, where the
// translations are installed. The message boxes of the windows set their own
// captions and buttons.
class Translations {
public:
    Translations() {
        if (translator_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&translator_);
    }
    ~Translations() { QCoreApplication::removeTranslator(&translator_); }
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    QTranslator translator_;
};

Application::Application() : translations_(std::make_unique<Translations>()) {
    theApplication = this;
    RegisterFontSubstitutes();
    QApplication::setWindowIcon(MainIcon());
    // Hiding the main window at the hand-over must not end the program; only
    // closing it or an answered exit question does.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    while (!forms_.empty()) forms_.pop_back();
    translations_.reset();
    if (theApplication == this) theApplication = nullptr;
}

Application* Application::Instance() { return theApplication; }

Form* Application::MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

void Application::Adopt(std::unique_ptr<Form> form) { forms_.push_back(std::move(form)); }

void Application::Run() {
    if (Form* main = MainForm(); main && ShowMainForm) main->Show();
    if (terminated_) return;
    running_ = true;
    QApplication::exec();
    running_ = false;
}

// Outside Run there is no loop to end, and asking Qt to exit one then would
// make every later modal box return at once.
void Application::Terminate() {
    terminated_ = true;
    if (running_) QCoreApplication::exit(0);
}

QString Application::Title() const { return QCoreApplication::applicationName(); }

void Application::UpdateViews() {
    for (const auto& form : forms_) form->UpdateViews();
}

bool RunHandler(const std::function<void()>& handler, const FailureReport& report) {
    bool failed = true;
    bool outOfMemory = false;
    QString error;
    try {
        handler();
        failed = false;
    } catch (const std::bad_alloc& failure) {
        outOfMemory = true;
        error = QString::fromUtf8(failure.what());
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    } catch (...) {
        error = QStringLiteral("Unknown error");
    }
    // The windows show the handler's changes before an error box opens over them.
    if (Application* application = Application::Instance()) application->UpdateViews();
    if (!failed) return true;
    if (outOfMemory && report.outOfMemory)
        report.outOfMemory();
    else if (report.error)
        report.error(error);
    else
        ShowErrorReport(error);
    return false;
}

void TerminateApplication() {
    if (Application* application = Application::Instance()) application->Terminate();
}

QIcon MainIcon() { return QIcon(QPixmap(mainicon_xpm)); }

}  // namespace ui
