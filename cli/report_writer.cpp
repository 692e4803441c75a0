#include "report_writer.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <filesystem>
#include <memory>

#include "report/booklet_file.h"
#include "report/report_file.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"
#include "variant_pages.h"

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

VariantsPdfWriter QtVariantsPdfWriter() {
    return [](const std::vector<classwork::Variant>& variants, const std::string& folder, bool fullKey) -> std::string {
        // The PDF's objects follow QHash's order: with its seed fixed, the
        // same variants give the same bytes.
        QHashSeed::setDeterministicGlobalSeed();
        const QtMessageHandler previous = qInstallMessageHandler(Silent);
        const auto application = OffscreenApplication();
        std::string failure;
        const auto write = [&](const std::vector<report::Step>& steps, const char* title, bool legend, const char* name) {
            if (!failure.empty()) return;
            const std::filesystem::path path = std::filesystem::path(folder) / name;
            const files::WriteStatus written = report::WriteBookletPdf(steps, title, legend, QString::fromStdString(path.string()));
            if (!written.ok()) failure = texts::Format(texts::kCannotWrite, {"«" + path.string() + "»", written.reason()});
        };
        write(HandoutSteps(variants), texts::kHandoutTitle, false, "handout.pdf");
        write(AnswerKeySteps(variants, fullKey), texts::kKeyTitle, fullKey, "answers.pdf");
        qInstallMessageHandler(previous);
        return failure;
    };
}

}  // namespace cli
