#include "report_writer.h"

#include <QGuiApplication>
#include <memory>

#include "report/report_file.h"

namespace cli {

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR, fonts) are no concern of the
// user of a command-line program: the reason a file was not written is told
// on its own.
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

// The pictures and the PDF draw text, which needs Qt's application object. A
// report never needs a display, and a platform that cannot start (xcb with no
// display) would abort the program.
std::unique_ptr<QGuiApplication> OffscreenApplication() {
    if (QCoreApplication::instance()) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "transport-solve";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

ReportWriter QtReportWriter() {
    return [](const std::vector<report::Step>& steps, const std::string& path) -> std::string {
        const QtMessageHandler previous = qInstallMessageHandler(Silent);
        const auto application = OffscreenApplication();
        const QString file = QString::fromStdString(path);
        const files::WriteStatus written = report::WriteReport(steps, file, *report::ReportFormatOf(file));
        qInstallMessageHandler(previous);
        return written.reason();
    };
}

}  // namespace cli
