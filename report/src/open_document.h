// What Qt's OpenDocument writer (Qt 6.4) gets wrong in the account, mended
// after it:
// - its headings are written as plain paragraphs, so a word processor could
//   build no table of contents of them and could leave one alone at the foot
//   of a page;
// - it writes a table cell per paragraph, not per cell: a cell of the plan
//   (the tariff, then the amount) became two cells, and every number after
//   it in the row slid one column to the right.
// The archive Qt writes is opened with libzip, its content.xml gets real
// headings (text:h with the level the HTML gave) whose paragraph style keeps
// them with the next paragraph and one table cell per cell of the document,
// and the archive is written again, its other members (the mimetype first
// and stored, the pictures) as they were, all dated one fixed day rather
// than the moment they were written.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "report/html.h"

class QTextDocument;

namespace report {

// What the mending needs to know of the document.
struct DocumentShape {
    // The paragraph styles of the headings as Qt's writer names them ("p"
    // and the block format's index), with their levels.
    std::map<QString, int> headings;
    // The paragraphs of every table cell: the tables in the order of the
    // document, their cells row after row.
    std::vector<int> cellParagraphs;
    // No table of a few rows is split between pages: a handout's variants,
    // each whole. (A word processor would move a table longer than a page to
    // the next one, its heading left behind, and split it all the same.)
    bool tablesWhole = false;
};
DocumentShape ShapeOf(const QTextDocument& document);

// The content.xml with those paragraphs made headings kept with the next and
// the cells Qt split joined again; nothing when it is not well-formed XML.
std::optional<QByteArray> MendedContent(const QByteArray& content, const DocumentShape& shape);

// The OpenDocument archive with its content.xml put through MendedContent,
// or why not: the error of the system call that failed (a full disk, a file
// size limit), or 0 when the archive could not be read or written again.
struct RewrittenArchive {
    std::optional<QByteArray> archive;
    int systemError = 0;
};
RewrittenArchive MendedOpenDocument(const QByteArray& archive, const DocumentShape& shape);

// The page (report/html.h) as an OpenDocument text under the title: Qt's
// writer, then mended. Every member of the archive carries one
// fixed date, so that the same page gives the same bytes.
RewrittenArchive OpenDocumentOf(const Html& html, const QString& title, bool tablesWhole = false);

}  // namespace report
