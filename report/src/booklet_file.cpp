#include "report/booklet_file.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <ostream>

#include "open_document.h"
#include "page_layout.h"
#include "report/report_file.h"
#include "texts/files.h"

namespace report {

namespace {

// The same variants make the same bytes: the time Qt writes as the PDF's
// creation date is put back to a fixed one, digit for digit, so that no
// offset in the file moves. (The order of its objects is made the same from
// run to run by QHash's deterministic seed, which the caller sets.)
void WithoutCreationTime(QByteArray& pdf) {
    static const QByteArray kKey = "/CreationDate (D:";
    static const QByteArray kFixed = "20000101000000";
    const qsizetype at = pdf.indexOf(kKey);
    if (at < 0 || at + kKey.size() + kFixed.size() > pdf.size()) return;
    pdf.replace(at + kKey.size(), kFixed.size(), kFixed);
}

files::WriteStatus WriteWhole(const QByteArray& bytes, const QString& path) {
    return files::WriteFile(QFile::encodeName(path).toStdString(),
                            [&](std::ostream& out) { out.write(bytes.constData(), bytes.size()); });
}

}  // namespace

files::WriteStatus WriteBookletPdf(const std::vector<Step>& steps, const std::string& title, bool legend,
                                   const QString& path, const Progress& progress) {
    // A few pages: drawn in memory, then written by the one safe writer.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QString::fromStdString(title));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(PreferredOrientation(steps));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        if (!PaintPages(steps, writer, progress,
                        {.title = title, .numberedSteps = false, .legend = legend, .sideBySide = true}))
            return files::WriteStatus::Cancelled();
    }
    QByteArray bytes = pdf.data();
    WithoutCreationTime(bytes);
    return WriteWhole(bytes, path);
}

files::WriteStatus WriteBookletOdt(const std::vector<Step>& steps, const std::string& title, bool legend,
                                   const QString& path, const Progress& progress) {
    const std::optional<Html> html = BookletHtml(steps, title, legend, progress);
    if (!html) return files::WriteStatus::Cancelled();
    // As on the PDF's pages, no table split between two.
    const RewrittenArchive text = OpenDocumentOf(*html, QString::fromStdString(title), true);
    if (!text.archive)
        return text.systemError != 0 ? files::WriteStatus::SystemFailure(text.systemError)
                                     : files::WriteStatus::Failed(texts::kDocumentNotMade);
    return WriteWhole(*text.archive, path);
}

}  // namespace report
