// The account as HTML in the solution window's layout, with a picture of the
// cycle of every improvement pass. The same HTML feeds the window, the HTML
// file, the PDF and the printer; only the way the pictures travel differs.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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

// Told how many steps of how many are done, before each step and once at the
// end; answers false to stop the work.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// One step, counted from 0 and numbered from 1, as a page for the window; the
// first step is preceded by the legend when tables follow.
Html StepHtml(const std::vector<Step>& steps, std::size_t index, Pictures pictures = Pictures::Resources);

// The whole account as one page; nothing when the progress callback stopped it.
std::optional<Html> ReportHtml(const std::vector<Step>& steps, Pictures pictures, const Progress& progress = {});

// A teacher's handout or key as one page for a word processor: the title
// of its own (none when empty), the steps unnumbered (an untitled step has no heading), the
// legend of the tables when asked; pictures as resources.
std::optional<Html> BookletHtml(const std::vector<Step>& steps, const std::string& title, bool legend,
                                const Progress& progress = {});

// The font the account is set in.
QFont ReportFont();

// Puts the text and its pictures into the document.
void LoadInto(QTextDocument& document, const Html& html);

// The text of a paragraph with its subscript marks as <sub>, escaped.
QString ParagraphHtml(const std::string& text);

}  // namespace report
