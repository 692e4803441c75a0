// What Qt's OpenDocument writer leaves out of the account, put in after it:
// its headings are written as plain paragraphs, so a word processor could
// build no table of contents of them and could leave one alone at the foot of
// a page. The archive Qt writes is opened with libzip, its content.xml gets
// real headings (text:h with the level the HTML gave) whose paragraph style
// keeps them with the next paragraph, and the archive is written again, its
// other members (the mimetype first and stored, the pictures) as they were,
// all dated one fixed day rather than the moment they were written.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

#include "report/html.h"

class QTextDocument;

namespace report {

// The paragraph styles of the document's headings as Qt's writer names
// them ("p" and the block format's index), with their levels.
std::map<QString, int> HeadingStyles(const QTextDocument& document);

// The content.xml with those paragraphs made headings kept with the next;
// nothing when it is not well-formed XML.
std::optional<QByteArray> WithRealHeadings(const QByteArray& content, const std::map<QString, int>& headings);

// The OpenDocument archive with its content.xml put through WithRealHeadings,
// or why not: the error of the system call that failed (a full disk, a file
// size limit), or 0 when the archive could not be read or written again.
struct RewrittenArchive {
    std::optional<QByteArray> archive;
    int systemError = 0;
};
RewrittenArchive OpenDocumentWithHeadings(const QByteArray& archive, const std::map<QString, int>& headings);

// The page (report/html.h) as an OpenDocument text under the title: Qt's
// writer, then the real headings. Every member of the archive carries one
// fixed date, so that the same page gives the same bytes.
RewrittenArchive OpenDocumentOf(const Html& html, const QString& title);

}  // namespace report
