#include "report_writer.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <memory>

#include "classwork/booklets.h"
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

VariantsBookletWriter QtVariantsBookletWriter() {
    return [](const std::vector<classwork::Variant>& variants, const std::string& folder, bool fullKey,
              const classwork::BookletFormats& formats) -> std::string {
        // The objects of the PDF and the styles of the OpenDocument text
        // follow QHash's order: with its seed fixed, the same variants give
        // the same bytes.
        QHashSeed::setDeterministicGlobalSeed();
        const QtMessageHandler previous = qInstallMessageHandler(Silent);
        const auto application = OffscreenApplication();
        const classwork::BookletsOutcome written = classwork::WriteBooklets(variants, folder, fullKey, formats);
        qInstallMessageHandler(previous);
        return written.failure;
    };
}

}  // namespace cli
