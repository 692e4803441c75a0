#include "open_document.h"

#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <ctime>
#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>
#include <QTextDocumentWriter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <set>
#include <vector>

namespace report {

namespace {

const QString kTextNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kStyleNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kTableNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kFoNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");

// 2000-01-01 12:00 in the local time, as a ZIP archive keeps dates: the
// date written in the file stays the same in every time zone.
const time_t kFixedDate = [] {
    std::tm noon{};
    noon.tm_year = 100;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}();

bool Is(const QXmlStreamReader& reader, const QString& ns, QStringView name) {
    return reader.namespaceUri() == ns && reader.name() == name;
}

// A member of an open archive, whole.
std::optional<QByteArray> ReadMember(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    if (zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) return std::nullopt;
    return bytes;
}

// Qt writes the width of a column sized by its content as a percentage,
// which is no length: a word processor ignores it and makes every column as
// wide as the others, so that «Потребности» breaks in two. As a length of
// the text's width on an A4 page with margins of 2 cm (the word
// processor's default page, as the document names none), the columns keep
// the proportions the account gives them.
constexpr double kTextWidthPoints = (210.0 - 2 * 20.0) / 25.4 * 72.0;

QXmlStreamAttributes WithLengthWidth(const QXmlStreamAttributes& attributes) {
    QXmlStreamAttributes changed;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView value = attribute.value();
        bool isNumber = false;
        const double percent = value.endsWith(u'%') ? value.chopped(1).toDouble(&isNumber) : 0.0;
        if (attribute.namespaceUri() == kStyleNamespace && attribute.name() == u"column-width" && isNumber)
            changed.append(kStyleNamespace, QStringLiteral("column-width"),
                           QStringLiteral("%1pt").arg(percent / 100.0 * kTextWidthPoints, 0, 'f', 1));
        else
            changed.append(attribute);
    }
    return changed;
}

// The tables of the frame and of the frames within it, in the order of the document.
void AddCellParagraphs(QTextFrame* frame, std::vector<int>& paragraphs) {
    if (auto* table = qobject_cast<QTextTable*>(frame))
        for (int row = 0; row < table->rows(); ++row)
            for (int col = 0; col < table->columns(); ++col) {
                const QTextTableCell cell = table->cellAt(row, col);
                paragraphs.push_back(cell.lastCursorPosition().blockNumber() - cell.firstCursorPosition().blockNumber() + 1);
            }
    for (QTextFrame* child : frame->childFrames()) AddCellParagraphs(child, paragraphs);
}

}  // namespace

DocumentShape ShapeOf(const QTextDocument& document) {
    DocumentShape shape;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            shape.headings[QStringLiteral("p%1").arg(block.blockFormatIndex())] = level;
    AddCellParagraphs(document.rootFrame(), shape.cellParagraphs);
    return shape;
}

namespace {

// The styles of the tables that fit a page with room to spare, by their
// rows; a style Qt gave a long table too is left out.
std::set<QString> ShortTableStyles(const QByteArray& content) {
    constexpr int kRowsOnAPage = 16;  // of a plan's rows, with a tariff and an amount each, and the heading above
    std::set<QString> styles;
    std::set<QString> longStyles;
    QXmlStreamReader reader(content);
    QString table;
    int rows = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && Is(reader, kTableNamespace, u"table")) {
            table = reader.attributes().value(kTableNamespace, QStringLiteral("style-name")).toString();
            rows = 0;
        } else if (reader.isStartElement() && Is(reader, kTableNamespace, u"table-row")) {
            ++rows;
        } else if (reader.isEndElement() && Is(reader, kTableNamespace, u"table")) {
            (rows <= kRowsOnAPage ? styles : longStyles).insert(table);
        }
    }
    for (const QString& name : longStyles) styles.erase(name);
    return styles;
}

}  // namespace

std::optional<QByteArray> MendedContent(const QByteArray& content, const DocumentShape& shape) {
    const std::map<QString, int>& headings = shape.headings;
    const std::set<QString> keptWhole = shape.tablesWhole ? ShortTableStyles(content) : std::set<QString>{};
    QString style;  // the name of the style being read
    QXmlStreamReader reader(content);
    QByteArray changed;
    QXmlStreamWriter writer(&changed);
    bool inHeadingStyle = false;
    bool keptWithNext = false;
    std::size_t nextCell = 0;  // of shape.cellParagraphs
    int cellsToJoin = 0;       // the cells Qt wrote still to come of the cell being written
    while (!reader.atEnd()) {
        reader.readNext();
        // A cell of Qt's that holds the next paragraph of the cell being
        // written: its paragraph is kept, its own start and end left out.
        if (reader.isStartElement() && Is(reader, kTableNamespace, u"table-cell")) {
            if (cellsToJoin > 0) {
                --cellsToJoin;
                continue;
            }
            cellsToJoin = nextCell < shape.cellParagraphs.size() ? shape.cellParagraphs[nextCell++] - 1 : 0;
        } else if (reader.isEndElement() && Is(reader, kTableNamespace, u"table-cell")) {
            if (cellsToJoin > 0) continue;
        } else if (reader.isStartElement() && keptWhole.contains(style) && Is(reader, kStyleNamespace, u"table-properties")) {
            writer.writeStartElement(kStyleNamespace, QStringLiteral("table-properties"));
            writer.writeAttributes(reader.attributes());
            writer.writeAttribute(kStyleNamespace, QStringLiteral("may-break-between-rows"), QStringLiteral("false"));
            continue;
        } else if (reader.isStartElement() && Is(reader, kStyleNamespace, u"table-column-properties")) {
            writer.writeStartElement(kStyleNamespace, QStringLiteral("table-column-properties"));
            writer.writeAttributes(WithLengthWidth(reader.attributes()));
            continue;
        } else if (reader.isStartElement() && Is(reader, kTextNamespace, u"p")) {
            const auto heading = headings.find(reader.attributes().value(kTextNamespace, QStringLiteral("style-name")).toString());
            if (heading != headings.end()) {
                writer.writeStartElement(kTextNamespace, QStringLiteral("h"));
                writer.writeAttributes(reader.attributes());
                writer.writeAttribute(kTextNamespace, QStringLiteral("outline-level"), QString::number(heading->second));
                continue;
            }
        } else if (reader.isStartElement() && Is(reader, kStyleNamespace, u"style")) {
            style = reader.attributes().value(kStyleNamespace, QStringLiteral("name")).toString();
            inHeadingStyle = headings.count(style) != 0;
            keptWithNext = false;
        } else if (reader.isStartElement() && inHeadingStyle && Is(reader, kStyleNamespace, u"paragraph-properties")) {
            writer.writeStartElement(kStyleNamespace, QStringLiteral("paragraph-properties"));
            writer.writeAttributes(reader.attributes());
            writer.writeAttribute(kFoNamespace, QStringLiteral("keep-with-next"), QStringLiteral("always"));
            keptWithNext = true;
            continue;
        } else if (reader.isEndElement() && inHeadingStyle && Is(reader, kStyleNamespace, u"style")) {
            if (!keptWithNext) {
                writer.writeEmptyElement(kStyleNamespace, QStringLiteral("paragraph-properties"));
                writer.writeAttribute(kFoNamespace, QStringLiteral("keep-with-next"), QStringLiteral("always"));
            }
            inHeadingStyle = false;
        } else if (reader.isEndElement() && Is(reader, kTextNamespace, u"p")) {
            writer.writeEndElement();  // the paragraph's or the heading's
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) return std::nullopt;
    return changed;
}

RewrittenArchive MendedOpenDocument(const QByteArray& archive, const DocumentShape& shape) {
    // libzip changes an archive in a file: a temporary one of its own, removed
    // with this object. Written with write(2), so that a failure keeps its
    // reason (a file size limit, a full disk).
    QTemporaryFile file;
    if (!file.open()) return {std::nullopt, errno};
    for (qsizetype done = 0; done < archive.size();) {
        const ssize_t count = ::write(file.handle(), archive.constData() + done, static_cast<std::size_t>(archive.size() - done));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return {std::nullopt, count < 0 ? errno : EIO};
        done += count;
    }
    const QByteArray name = QFile::encodeName(file.fileName());
    int error = 0;
    zip_t* zip = zip_open(name.constData(), 0, &error);
    if (!zip) return {};
    const zip_int64_t index = zip_name_locate(zip, "content.xml", 0);
    const std::optional<QByteArray> content = index < 0 ? std::nullopt : ReadMember(zip, static_cast<zip_uint64_t>(index));
    const std::optional<QByteArray> changed = content ? MendedContent(*content, shape) : std::nullopt;
    // libzip reads the new member when the archive is closed: it lives till then.
    zip_source_t* replacement =
        changed ? zip_source_buffer(zip, changed->constData(), static_cast<zip_uint64_t>(changed->size()), 0) : nullptr;
    if (!replacement || zip_file_replace(zip, static_cast<zip_uint64_t>(index), replacement, 0) < 0) {
        if (replacement) zip_source_free(replacement);
        zip_discard(zip);
        return {};
    }
    // Qt dates every member with the moment it wrote it: one fixed date
    // instead, so that the same text makes the same file.
    for (zip_int64_t member = 0; member < zip_get_num_entries(zip, 0); ++member)
        if (zip_file_set_mtime(zip, static_cast<zip_uint64_t>(member), kFixedDate, 0) < 0) {
            zip_discard(zip);
            return {};
        }
    if (zip_close(zip) < 0) {
        const zip_error_t* failure = zip_get_error(zip);
        const int code = zip_error_system_type(failure) == ZIP_ET_SYS ? zip_error_code_system(failure) : 0;
        zip_discard(zip);
        return {std::nullopt, code};
    }
    // zip_close put the archive written again in the file's place.
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly)) return {};
    return {written.readAll(), 0};
}

RewrittenArchive OpenDocumentOf(const Html& html, const QString& title, bool tablesWhole) {
    QTextDocument document;
    document.setDefaultFont(ReportFont());
    LoadInto(document, html);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&text, "ODF");
    if (!writer.write(&document)) return {};
    DocumentShape shape = ShapeOf(document);
    shape.tablesWhole = tablesWhole;
    return MendedOpenDocument(text.data(), shape);
}

}  // namespace report
