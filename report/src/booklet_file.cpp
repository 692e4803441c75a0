#include "report/booklet_file.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <ostream>

#include "page_layout.h"
#include "report/report_file.h"

namespace report {

files::WriteStatus WriteBookletPdf(const std::vector<Step>& steps, const std::string& title, bool legend,
                                   const QString& path) {
    // A few pages: drawn in memory, then written by the one safe writer.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QString::fromStdString(title));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(PreferredOrientation(steps));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        PaintPages(steps, writer, {}, {.title = title, .numberedSteps = false, .legend = legend, .sideBySide = true});
    }
    const QByteArray& bytes = pdf.data();
    return files::WriteFile(QFile::encodeName(path).toStdString(),
                            [&](std::ostream& out) { out.write(bytes.constData(), bytes.size()); });
}

}  // namespace report
