// The tables of an OpenDocument text's content.xml as a word processor lays
// them out: every row should hold as many cells as its table has columns,
// and every column's width be a length.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <string>
#include <vector>

namespace odt_tables {

// "table 2, row 3: 10 cells for 6 columns" for every row that does not fit
// its table, "a column 16% wide" for a width that is no length; empty when
// all are right. Nested tables are not looked into.
inline std::vector<std::string> RowsThatDoNotFit(const std::string& content) {
    QXmlStreamReader xml(QByteArray::fromStdString(content));
    std::vector<std::string> misfits;
    int table = 0;
    int row = 0;
    int columns = 0;
    int cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool start = xml.isStartElement();
        if (!start && !xml.isEndElement()) continue;
        if (start && xml.qualifiedName() == u"table:table") {
            ++table;
            row = columns = 0;
        } else if (start && xml.qualifiedName() == u"table:table-column") {
            const auto repeated = xml.attributes().value(QStringLiteral("table:number-columns-repeated"));
            columns += repeated.isEmpty() ? 1 : repeated.toInt();
        } else if (start && xml.qualifiedName() == u"style:table-column-properties") {
            // A width the word processor can use: a length, not a percentage.
            const auto width = xml.attributes().value(QStringLiteral("style:column-width"));
            if (width.endsWith(u'%')) misfits.push_back("a column " + width.toString().toStdString() + " wide");
        } else if (start && xml.qualifiedName() == u"table:table-row") {
            ++row;
            cells = 0;
        } else if (start && xml.qualifiedName() == u"table:table-cell") {
            ++cells;
        } else if (!start && xml.qualifiedName() == u"table:table-row" && cells != columns) {
            misfits.push_back("table " + std::to_string(table) + ", row " + std::to_string(row) + ": " +
                              std::to_string(cells) + " cells for " + std::to_string(columns) + " columns");
        }
    }
    if (xml.hasError()) misfits.push_back("not well-formed: " + xml.errorString().toStdString());
    return misfits;
}

}  // namespace odt_tables
