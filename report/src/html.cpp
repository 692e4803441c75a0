/*
 * Turns solution steps into HTML: each step's blocks become headings, paragraphs, plan tables and
 * cycle pictures, appended in order by an HtmlWriter into one Html value. StepHtml renders one
 * step for display, ReportHtml the whole numbered report, and BookletHtml an unnumbered handout.
 * The last two call the progress callback before each step and once at the end, and return nothing
 * when it answers false. Pictures are either embedded as PNG data addresses or listed in
 * Html::pictures under file names, which LoadInto registers with a QTextDocument. A table with
 * more columns than kColumnsAtFullSize switches to the "-compact" style classes.
 */
#include "report/html.h"

#include <QBuffer>
#include <QTextDocument>
#include <QUrl>

#include "report/cycle_picture.h"
#include "texts/russian.h"

namespace report {

namespace {

// Classes rather than styles on every cell keep large tables small. No cell
// breaks its text: a table too wide for the window scrolls instead.
const char* const kStyleSheet =
    "body { font-family: Arial, 'Liberation Sans', sans-serif; } h2 { margin-top: 18pt; } "
    "th, td { white-space: nowrap; } "
    "p.tariff { margin: 0; font-size: 8pt; color: #555555; } "
    "p.amount { margin: 0; font-size: 14pt; font-weight: bold; } "
    "p.estimate { margin: 0; font-size: 10pt; font-style: italic; color: #707070; } "
    "p.gain { margin: 0; font-size: 10pt; font-style: italic; color: #b00000; } "
    "p.tariff-compact { margin: 0; font-size: 6pt; color: #555555; } "
    "p.amount-compact { margin: 0; font-size: 9pt; font-weight: bold; } "
    "p.estimate-compact { margin: 0; font-size: 7pt; font-style: italic; color: #707070; } "
    "p.gain-compact { margin: 0; font-size: 7pt; font-style: italic; color: #b00000; } "
    "span.compact { font-size: 7pt; }";

// Set as the width attribute of every plan cell in a narrow table; compact tables get no width at
// all.
constexpr int kRoomyCellWidth = 48;

// Wider tables are set in smaller type, so that they fit a landscape page.
bool Compact(const PlanGrid& grid) { return grid.cols > kColumnsAtFullSize; }

// Maps a base class to its pair in kStyleSheet: "amount" becomes "amount-compact" when compact,
// and stays "amount" otherwise.
QString ClassFor(const char* name, bool compact) {
    return compact ? QString::fromLatin1(name) + QStringLiteral("-compact") : QString::fromLatin1(name);
}
// Entering marks the cell flagged entering, potential colours the u and v cells, and head colours
// header cells and the empty corner.
const char* const kEnteringColour = "#fff0a0";
const char* const kPotentialColour = "#e4eefa";
const char* const kHeadColour = "#eeeeee";

// Both overloads read their argument as UTF-8, so texts from std::string and from literals convert
// alike.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The compact span is added only to non-empty content, so blank filler cells stay bare. For
// example, Cell("5", nullptr, "td", true) gives <td align="center"><span
// class="compact">5</span></td>.
QString Cell(const QString& content, const char* colour = nullptr, const char* tag = "td", bool compact = false) {
    const QString background = colour ? QStringLiteral(" bgcolor=\"%1\"").arg(colour) : QString();
    const QString text = compact && !content.isEmpty() ? QStringLiteral("<span class=\"compact\">%1</span>").arg(content)
                                                       : content;
    return QStringLiteral("<%1 align=\"center\"%2>%3</%1>").arg(tag, background, text);
}

// The tariff small in the top right corner, below it the amount large, or
// the estimate of a free cell.
QString PlanCell(const TableCell& cell, bool compact) {
    // The tariff is written for every cell, free or not, so each cell starts with its corner line.
    QString content = QStringLiteral("<p class=\"%1\" align=\"right\">%2</p>")
                          .arg(ClassFor("tariff", compact), Text(cell.tariff));
    // An occupied cell shows its amount even when it is zero, and so does any free cell with a
    // non-zero amount.
    if (cell.occupied || cell.amount != 0)
        content += QStringLiteral("<p class=\"%1\" align=\"center\">%2</p>")
                       .arg(ClassFor("amount", compact), Text(AmountText(cell)));
    // A cell flagged gain takes the red "gain" class instead of the grey "estimate" one.
    if (cell.estimate)
        content += QStringLiteral("<p class=\"%1\" align=\"center\">%2</p>")
                       .arg(ClassFor(cell.gain ? "gain" : "estimate", compact), Text(*cell.estimate));
    // A cycle marked in a table (the other optimal plan's) gives each corner its sign.
    if (cell.sign != 0)
        content += QStringLiteral("<p class=\"%1\" align=\"left\">%2</p>")
                       .arg(ClassFor("gain", compact), cell.sign > 0 ? QStringLiteral("+") : QStringLiteral("\u2212"));
    // A cell with no amount and no estimate gets a blank line in the amount class, which takes the
    // place of the large amount line.
    if (!cell.occupied && cell.amount == 0 && !cell.estimate)
        content += QStringLiteral("<p class=\"%1\" align=\"center\">&nbsp;</p>").arg(ClassFor("amount", compact));
    // Narrow tables get roomy cells; wide ones take what their numbers need.
    return QStringLiteral("<td%1%2>%3</td>")
        .arg(compact ? QString() : QStringLiteral(" width=\"%1\"").arg(kRoomyCellWidth))
        .arg(cell.entering ? QStringLiteral(" bgcolor=\"%1\"").arg(kEnteringColour) : QString(), content);
}

// The column of u, when the potentials are shown.
QString PotentialColumn(const PlanGrid& grid, const QString& content, const char* colour) {
    // Empty exactly when u is empty, so the head and demand rows gain a u column just when PlanRow
    // adds one, and the columns stay aligned.
    return grid.u.empty() ? QString() : Cell(content, colour, "td", Compact(grid));
}

// The corner cell is never compact; columns from realCols on are fictitious and get the asterisk
// that TableHtml's footnote explains.
QString HeadRow(const PlanGrid& grid) {
    const bool compact = Compact(grid);
    QString row = QStringLiteral("<tr>") + Cell({}, kHeadColour, "th") + PotentialColumn(grid, {}, kHeadColour);
    for (int col = 0; col < grid.cols; ++col)
        row += Cell(Text(ConsumerName(col)) + (col >= grid.realCols ? "*" : ""), kHeadColour, "th", compact);
    return row + Cell(Text(texts::kSuppliesColumn), kHeadColour, "th", compact) + QStringLiteral("</tr>");
}

// Only called when u is non-empty; it reads v for every column, so v must then hold at least cols
// entries. The v label sits in the u column, and a blank cell closes the supplies column.
QString PotentialsRow(const PlanGrid& grid) {
    const bool compact = Compact(grid);
    QString row = QStringLiteral("<tr>") + Cell({}, kHeadColour) +
                  Cell(QStringLiteral("v<sub>j</sub>"), kPotentialColour, "td", compact);
    for (int col = 0; col < grid.cols; ++col)
        row += Cell(Text(grid.v[static_cast<std::size_t>(col)]), kPotentialColour, "td", compact);
    return row + Cell({}) + QStringLiteral("</tr>");
}

// Rows from realRows on are fictitious suppliers and are starred; u is indexed by row, so it needs
// rows entries when present.
QString PlanRow(const PlanGrid& grid, int row) {
    const bool compact = Compact(grid);
    QString line = QStringLiteral("<tr>") +
                   Cell(Text(SupplierName(row)) + (row >= grid.realRows ? "*" : ""), kHeadColour, "th", compact);
    if (!grid.u.empty())
        line += Cell(Text(grid.u[static_cast<std::size_t>(row)]), kPotentialColour, "td", compact);
    for (int col = 0; col < grid.cols; ++col) line += PlanCell(grid.At(row, col), compact);
    return line + Cell(Text(Number(grid.supply[static_cast<std::size_t>(row)])), nullptr, "td", compact) +
           QStringLiteral("</tr>");
}

// The trailing empty cell sits under the supplies column, keeping the row as wide as the others.
QString DemandRow(const PlanGrid& grid) {
    const bool compact = Compact(grid);
    QString row = QStringLiteral("<tr>") + Cell(Text(texts::kDemandsRow), kHeadColour, "th", compact) +
                  PotentialColumn(grid, {}, kHeadColour);
    for (int col = 0; col < grid.cols; ++col)
        row += Cell(Text(Number(grid.demand[static_cast<std::size_t>(col)])), nullptr, "td", compact);
    return row + Cell({}) + QStringLiteral("</tr>");
}

// v above the cells and u to their left when the potentials are shown.
QString TableHtml(const PlanGrid& grid) {
    // Row order is head, optional v row, one row per supplier, then demands.
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse:collapse; "
        "border-color:#808080\">");
    html += HeadRow(grid);
    if (!grid.u.empty()) html += PotentialsRow(grid);
    for (int row = 0; row < grid.rows; ++row) html += PlanRow(grid, row);
    html += DemandRow(grid) + QStringLiteral("</table>");
    // Each footnote appears only when its kind of fictitious line exists; both may follow the same
    // table.
    if (grid.realCols < grid.cols) html += QStringLiteral("<p>* %1</p>").arg(Text(texts::kFictitiousConsumer));
    if (grid.realRows < grid.rows) html += QStringLiteral("<p>* %1</p>").arg(Text(texts::kFictitiousSupplier));
    return html;
}

// In a palette of 256 colours: the pictures have few, and a file of large
// tables stays a few times smaller than in full colour.
QString PngDataAddress(const QImage& image) {
    // The PNG is written to an in-memory buffer, and its base64 form becomes the img source
    // directly.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Indexed8 with ThresholdDither|AvoidDither maps to a palette without dithering noise.
    image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Accumulates one Html. Take moves the result out, so a writer serves a single document.
class HtmlWriter {
public:
    explicit HtmlWriter(Pictures pictures) : pictures_(pictures) {}

    // numbered: "3. Итерация 1"; else the title alone, and none for an
    // untitled step (a variant of a handout).
    void AddStep(const Step& step, int number, bool numbered = true) {
        // The picture counter restarts per step, so file names stay unique as long as step numbers
        // differ.
        stepNumber_ = number;
        pictureCount_ = 0;
        if (numbered)
            html_.text += QStringLiteral("<h2>%1. %2</h2>\n").arg(number).arg(Text(step.title).toHtmlEscaped());
        else if (!step.title.empty())
            html_.text += QStringLiteral("<h2>%1</h2>\n").arg(Text(step.title).toHtmlEscaped());
        for (const Block& block : step.blocks) AddBlock(block);
    }

    void AddRaw(const QString& text) { html_.text += text; }
    void AddLegend() { html_.text += QStringLiteral("<p><i>%1</i></p>\n").arg(Text(texts::kTableLegend)); }
    Html Take() { return std::move(html_); }

private:
    // Every Block::Kind returns from its own case; tables are emitted as built, unescaped.
    void AddBlock(const Block& block) {
        switch (block.kind) {
            case Block::Kind::Heading:
                html_.text += QStringLiteral("<h3>%1</h3>\n").arg(ParagraphHtml(block.text));
                return;
            case Block::Kind::Paragraph:
                html_.text += QStringLiteral("<p>%1</p>\n").arg(ParagraphHtml(block.text));
                return;
            case Block::Kind::Table:
                html_.text += TableHtml(block.table) + QStringLiteral("\n");
                return;
            case Block::Kind::CyclePicture:
                AddPicture(block);
                return;
        }
    }

    void AddPicture(const Block& block) {
        const QImage image = CyclePicture(block.table);
        const QSize size = CyclePictureSize(block.table);
        QString source;
        if (pictures_ == Pictures::Embedded) {
            source = PngDataAddress(image);
        } else {
            // Pre-increment makes the first picture 1, so the second picture of step 3 is
            // "step3-cycle2.png".
            source = QStringLiteral("step%1-cycle%2.png").arg(stepNumber_).arg(++pictureCount_);
            html_.pictures.emplace_back(source, image);
        }
        const QString caption = ParagraphHtml(block.text);
        // %4 occurs twice and both take the caption, which serves as the alt text and the italic
        // line below the image.
        html_.text += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"/><br/><i>%4</i></p>\n")
                          .arg(source)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(caption);
    }

    Pictures pictures_;
    Html html_;
    int stepNumber_ = 0;
    int pictureCount_ = 0;
};

// A full page with doctype, charset and title, used for saved files; StepHtml builds a bare
// html/head wrapper instead.
QString PageStart() {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>%1</title><style>%2</style></head>\n"
               "<body>\n")
        .arg(Text(texts::kSolutionSteps), kStyleSheet);
}

}  // namespace

// Turns "_{…}" into a subscript and newlines into <br/>, and escapes everything else character by
// character. For example, "x_{12}\nb" becomes "x<sub>12</sub><br/>b". A "_{" with no closing brace
// is copied literally.
QString ParagraphHtml(const std::string& text) {
    QString html;
    const QString source = Text(text);
    for (qsizetype at = 0; at < source.size(); ++at) {
        const qsizetype close =
            source.mid(at, 2) == QStringLiteral("_{") ? source.indexOf(u'}', at) : qsizetype{-1};
        if (close >= 0) {
            html += QStringLiteral("<sub>%1</sub>").arg(source.mid(at + 2, close - at - 2).toHtmlEscaped());
            // Jumping to the brace lets the loop's increment step past it.
            at = close;
        } else if (source[at] == u'\n') {
            html += QStringLiteral("<br/>");
        } else {
            html += QString(source[at]).toHtmlEscaped();
        }
    }
    return html;
}

// The index must be within steps. The legend goes only above the first step, and only when some
// step has tables.
Html StepHtml(const std::vector<Step>& steps, std::size_t index, Pictures pictures) {
    HtmlWriter writer(pictures);
    writer.AddRaw(QStringLiteral("<html><head><style>%1</style></head><body>\n").arg(kStyleSheet));
    if (index == 0 && HasTables(steps)) writer.AddLegend();
    writer.AddStep(steps[index], static_cast<int>(index + 1));
    writer.AddRaw(QStringLiteral("</body></html>\n"));
    return writer.Take();
}

// Progress is called with k before step k and with (size, size) at the end; a false answer at
// either point abandons the page.
std::optional<Html> ReportHtml(const std::vector<Step>& steps, Pictures pictures, const Progress& progress) {
    HtmlWriter writer(pictures);
    writer.AddRaw(PageStart());
    writer.AddRaw(QStringLiteral("<h1>%1</h1>\n").arg(Text(texts::kSolutionSteps)));
    if (HasTables(steps)) writer.AddLegend();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (progress && !progress(k, steps.size())) return std::nullopt;
        writer.AddStep(steps[k], static_cast<int>(k + 1));
    }
    writer.AddRaw(QStringLiteral("</body></html>\n"));
    if (progress && !progress(steps.size(), steps.size())) return std::nullopt;
    return writer.Take();
}

// Always writes pictures as named resources; the steps are unnumbered, so untitled ones get no
// heading.
std::optional<Html> BookletHtml(const std::vector<Step>& steps, const std::string& title, bool legend,
                                const Progress& progress) {
    HtmlWriter writer(Pictures::Resources);
    writer.AddRaw(PageStart());
    if (!title.empty()) writer.AddRaw(QStringLiteral("<h1>%1</h1>\n").arg(Text(title).toHtmlEscaped()));
    if (legend && HasTables(steps)) writer.AddLegend();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (progress && !progress(k, steps.size())) return std::nullopt;
        writer.AddStep(steps[k], static_cast<int>(k + 1), false);
    }
    writer.AddRaw(QStringLiteral("</body></html>\n"));
    if (progress && !progress(steps.size(), steps.size())) return std::nullopt;
    return writer.Take();
}

// The family list follows the style sheet's choices, with DejaVu Sans as a further fallback.
QFont ReportFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    return font;
}

// The pictures are added first so that the img names in the HTML are found among the document's
// resources.
void LoadInto(QTextDocument& document, const Html& html) {
    for (const auto& [name, image] : html.pictures) document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    document.setHtml(html.text);
}

}  // namespace report
