// The account as HTML in the solution window's layout, with a picture of the
// cycle of every improvement pass. The same HTML feeds the window, the HTML
// file, the PDF and the printer; only the way the pictures travel differs.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "report/steps.h"

class QTextDocument;

namespace report {

// Tables of more columns are printed on landscape pages, and set in smaller
// type above the second limit.
inline constexpr int kColumnsInPortrait = 10;
inline constexpr int kColumnsAtFullSize = 16;

struct Html {
    QString text;
    std::vector<std::pair<QString, QImage>> pictures;  // named resources the text refers to
};

enum class Pictures {
    Resources,  // referred to by name, for a QTextDocument
    Embedded,   // written into the text as PNG data: addresses, for a file
};

// One step, numbered from 1, as a fragment for the window.
Html StepHtml(const Step& step, int number, Pictures pictures = Pictures::Resources);

// Steps first to last, not counting last, as one page; the title and the
// legend come before the first step.
Html StepsHtml(const std::vector<Step>& steps, std::size_t first, std::size_t last, Pictures pictures);

// The whole account as one page.
Html ReportHtml(const std::vector<Step>& steps, Pictures pictures);

// The font the account is set in.
QFont ReportFont();

// Puts the text and its pictures into the document.
void LoadInto(QTextDocument& document, const Html& html);

// The text of a paragraph with its subscript marks as <sub>, escaped.
QString ParagraphHtml(const std::string& text);

}  // namespace report
