// The application object: creates the windows, runs the event loop until a
// termination request, and runs every event handler inside the default error
// report.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Form;
class Translations;

class Application {
public:
    // Needs the QApplication to exist. Sets the window icon, the font
    // substitutes, that only closing the main window ends the program, and
    // Qt's own Russian for the standard dialogs and context menus.
    Application();
    ~Application();  // deletes the windows, last created first
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null when there is none.
    static Application* Instance();

    // Creates a window, hidden; the first one created becomes the main window.
    template <class FormClass>
    void CreateForm(FormClass*& reference) {
        auto form = std::make_unique<FormClass>();
        reference = form.get();
        Adopt(std::move(form));
    }

    Form* MainForm() const;
    // Whether Run shows the main window first: not when another window has
    // taken its place before the loop starts.
    bool ShowMainForm = true;
    // Shows the main window and dispatches events until Terminate.
    void Run();
    // Ends the event loop once the running handler has returned.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The program file's name: the caption of the error report.
    QString Title() const;

    // Brings every window up to date with the data its handlers changed.
    void UpdateViews();

private:
    void Adopt(std::unique_ptr<Form> form);

    std::unique_ptr<Translations> translations_;
    std::vector<std::unique_ptr<Form>> forms_;
    bool running_ = false;
    bool terminated_ = false;
};

// What a window tells of a failure of its handler in place of the default
// error report; a part left empty keeps the default.
struct FailureReport {
    std::function<void()> outOfMemory;
    std::function<void(const QString& message)> error;
};

// Runs an event handler. An error that escapes it is shown by the default
// error report (or the window's own) and the program goes on; either way the
// windows then show what the handler changed. Returns false when the handler
// failed.
bool RunHandler(const std::function<void()>& handler, const FailureReport& report = {});

// Asks the application object, if there is one, to end the event loop.
void TerminateApplication();

// The program's icon: 32 x 32 pixels in 16 colours.
QIcon MainIcon();

}  // namespace ui
