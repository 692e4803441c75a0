#include "page_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <string_view>

#include "report/cycle_picture.h"
#include "report/html.h"
#include "texts/report_detail.h"
#include "texts/russian.h"

namespace report {

namespace {

// Lengths are in logical pixels, 96 to the inch, as the pictures are drawn;
// a point is 4/3 of them.
constexpr qreal kLogicalDpi = 96;
constexpr qreal Points(qreal points) { return points * 4 / 3; }

constexpr qreal kCellPadding = 3;
constexpr qreal kRoomyCellWidth = 48;
constexpr qreal kSpaceAfterParagraph = Points(6);
constexpr qreal kSpaceBeforeStep = Points(18);
constexpr qreal kSpaceBeforeHeading = Points(8);

const QColor kEnteringColour(0xff, 0xf0, 0xa0);
const QColor kPotentialColour(0xe4, 0xee, 0xfa);
const QColor kHeadColour(0xee, 0xee, 0xee);
const QColor kBorderColour(0x80, 0x80, 0x80);
const QColor kTariffColour(0x55, 0x55, 0x55);
const QColor kEstimateColour(0x70, 0x70, 0x70);
const QColor kGainColour(0xb0, 0x00, 0x00);

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QFont Font(qreal points, bool bold = false, bool italic = false) {
    QFont font = ReportFont();
    font.setPixelSize(qRound(Points(points)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The type of a table: wide tables are set smaller, as in the HTML.
struct TableFonts {
    explicit TableFonts(bool compact)
        : text(Font(compact ? 7 : 10)),
          head(Font(compact ? 7 : 10, true)),
          tariff(Font(compact ? 6 : 8)),
          amount(Font(compact ? 9 : 14, true)),
          estimate(Font(compact ? 7 : 10, false, true)) {}
    QFont text, head, tariff, amount, estimate;
};

qreal TextWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }
qreal Height(const QFont& font) { return QFontMetricsF(font).height(); }

// Column widths and row heights of a plan table, and the scale that fits it
// to the width of the page.
class TableGeometry {
public:
    // nearlyFits: a table at most a quarter wider than the page is drawn a
    // little smaller at full size rather than in the compact type (a
    // handout's table in half a page, with room to write the amounts).
    TableGeometry(const PlanGrid& grid, qreal pageWidth, bool nearlyFits = false)
        : grid_(grid), compact_(grid.cols > kColumnsAtFullSize), fonts_(compact_) {
        Measure();
        const qreal widthAllowed = nearlyFits ? pageWidth * 5 / 4 : pageWidth;
        if (!compact_ && TotalWidth() > widthAllowed) {
            compact_ = true;
            fonts_ = TableFonts(true);
            Measure();
        }
        scale_ = std::min<qreal>(1, pageWidth / TotalWidth());
    }

    const PlanGrid& Grid() const { return grid_; }
    const TableFonts& Fonts() const { return fonts_; }
    qreal Scale() const { return scale_; }
    bool Potentials() const { return !grid_.u.empty(); }
    qreal TotalWidth() const { return nameWidth_ + potentialWidth_ + grid_.cols * cellWidth_ + supplyWidth_; }
    qreal TextRowHeight() const { return Height(fonts_.head) + 2 * kCellPadding; }
    qreal PlanRowHeight() const { return Height(fonts_.tariff) + Height(fonts_.amount) + 2 * kCellPadding; }
    qreal HeadHeight() const { return TextRowHeight() * (Potentials() ? 2 : 1); }

    // Left edges: names, u, the cells, supplies.
    qreal NameLeft() const { return 0; }
    qreal PotentialLeft() const { return nameWidth_; }
    qreal CellLeft(int col) const { return nameWidth_ + potentialWidth_ + col * cellWidth_; }
    qreal SupplyLeft() const { return CellLeft(grid_.cols); }
    qreal NameWidth() const { return nameWidth_; }
    qreal PotentialWidth() const { return potentialWidth_; }
    qreal CellWidth() const { return cellWidth_; }
    qreal SupplyWidth() const { return supplyWidth_; }

private:
    void Measure() {
        const qreal padding = 2 * kCellPadding + 2;
        nameWidth_ = TextWidth(fonts_.head, Text(texts::kDemandsRow));
        for (int row = 0; row < grid_.rows; ++row)
            nameWidth_ = std::max(nameWidth_, TextWidth(fonts_.head, Text(SupplierName(row)) + "*"));
        nameWidth_ += padding;
        potentialWidth_ = 0;
        if (Potentials()) {
            potentialWidth_ = TextWidth(fonts_.text, QStringLiteral("vj"));
            for (const std::string& u : grid_.u) potentialWidth_ = std::max(potentialWidth_, TextWidth(fonts_.text, Text(u)));
            potentialWidth_ += padding;
        }
        cellWidth_ = compact_ ? 0 : kRoomyCellWidth;
        for (int col = 0; col < grid_.cols; ++col) {
            cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.head, Text(ConsumerName(col)) + "*") + padding);
            if (Potentials())
                cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.text, Text(grid_.v[static_cast<std::size_t>(col)])) + padding);
            cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.text, Text(Number(grid_.demand[static_cast<std::size_t>(col)]))) + padding);
        }
        for (const TableCell& cell : grid_.cells) {
            cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.tariff, Text(cell.tariff)) + padding);
            if (cell.occupied || cell.amount != 0)
                cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.amount, Text(AmountText(cell))) + padding);
            if (cell.estimate)
                cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.estimate, Text(*cell.estimate)) + padding);
            // An amount and an estimate side by side (a route at its capacity).
            if (cell.estimate && !cell.occupied && cell.amount != 0)
                cellWidth_ = std::max(cellWidth_, TextWidth(fonts_.amount, Text(AmountText(cell))) +
                                                      TextWidth(fonts_.tariff, Text(*cell.estimate)) + padding);
        }
        supplyWidth_ = TextWidth(fonts_.head, Text(texts::kSuppliesColumn));
        for (std::int64_t supply : grid_.supply) supplyWidth_ = std::max(supplyWidth_, TextWidth(fonts_.text, Text(Number(supply))));
        supplyWidth_ += padding;
    }

    const PlanGrid& grid_;
    bool compact_;
    TableFonts fonts_;
    qreal nameWidth_ = 0;
    qreal potentialWidth_ = 0;
    qreal cellWidth_ = 0;
    qreal supplyWidth_ = 0;
    qreal scale_ = 1;
};

// Draws the rows of one table, each at the painter's origin.
class TablePainter {
public:
    TablePainter(QPainter& painter, const TableGeometry& table) : painter_(painter), table_(table) {}

    // The consumers' line and, with the potentials, the line of v.
    void DrawHead() {
        const PlanGrid& grid = table_.Grid();
        const qreal height = table_.TextRowHeight();
        Box({table_.NameLeft(), 0, table_.NameWidth(), height}, kHeadColour);
        if (table_.Potentials()) Box({table_.PotentialLeft(), 0, table_.PotentialWidth(), height}, kHeadColour);
        for (int col = 0; col < grid.cols; ++col)
            Box(CellBox(col, 0, height), kHeadColour, table_.Fonts().head,
                Text(ConsumerName(col)) + (col >= grid.realCols ? "*" : ""));
        Box({table_.SupplyLeft(), 0, table_.SupplyWidth(), height}, kHeadColour, table_.Fonts().head,
            Text(texts::kSuppliesColumn));
        if (!table_.Potentials()) return;
        Box({table_.NameLeft(), height, table_.NameWidth(), height}, kHeadColour);
        Box({table_.PotentialLeft(), height, table_.PotentialWidth(), height}, kPotentialColour, table_.Fonts().text,
            QStringLiteral("v"));
        for (int col = 0; col < grid.cols; ++col)
            Box(CellBox(col, height, height), kPotentialColour, table_.Fonts().text,
                Text(grid.v[static_cast<std::size_t>(col)]));
        Box({table_.SupplyLeft(), height, table_.SupplyWidth(), height}, Qt::white);
    }

    void DrawPlanRow(int row) {
        const PlanGrid& grid = table_.Grid();
        const qreal height = table_.PlanRowHeight();
        Box({table_.NameLeft(), 0, table_.NameWidth(), height}, kHeadColour, table_.Fonts().head,
            Text(SupplierName(row)) + (row >= grid.realRows ? "*" : ""));
        if (table_.Potentials())
            Box({table_.PotentialLeft(), 0, table_.PotentialWidth(), height}, kPotentialColour, table_.Fonts().text,
                Text(grid.u[static_cast<std::size_t>(row)]));
        for (int col = 0; col < grid.cols; ++col) DrawPlanCell(grid.At(row, col), CellBox(col, 0, height));
        Box({table_.SupplyLeft(), 0, table_.SupplyWidth(), height}, Qt::white, table_.Fonts().text,
            Text(Number(grid.supply[static_cast<std::size_t>(row)])));
    }

    void DrawDemandRow() {
        const PlanGrid& grid = table_.Grid();
        const qreal height = table_.TextRowHeight();
        Box({table_.NameLeft(), 0, table_.NameWidth(), height}, kHeadColour, table_.Fonts().head,
            Text(texts::kDemandsRow));
        if (table_.Potentials()) Box({table_.PotentialLeft(), 0, table_.PotentialWidth(), height}, kHeadColour);
        for (int col = 0; col < grid.cols; ++col)
            Box(CellBox(col, 0, height), Qt::white, table_.Fonts().text,
                Text(Number(grid.demand[static_cast<std::size_t>(col)])));
        Box({table_.SupplyLeft(), 0, table_.SupplyWidth(), height}, Qt::white);
    }

private:
    QRectF CellBox(int col, qreal top, qreal height) const {
        return {table_.CellLeft(col), top, table_.CellWidth(), height};
    }

    void Box(const QRectF& box, const QColor& ground, const QFont& font = {}, const QString& text = {}) {
        painter_.fillRect(box, ground);
        painter_.setPen(QPen(kBorderColour, 0.75));
        painter_.drawRect(box);
        if (text.isEmpty()) return;
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(box, Qt::AlignCenter, text);
    }

    // The tariff small in the top right corner, below it the amount large,
    // or the estimate of a free cell.
    void DrawPlanCell(const TableCell& cell, const QRectF& box) {
        Box(box, cell.entering ? kEnteringColour : QColor(Qt::white));
        const QRectF inner = box.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
        const TableFonts& fonts = table_.Fonts();
        painter_.setFont(fonts.tariff);
        painter_.setPen(kTariffColour);
        painter_.drawText(inner, Qt::AlignRight | Qt::AlignTop, Text(cell.tariff));
        // A cycle marked in a table (the other optimal plan's) gives each corner its sign.
        if (cell.sign != 0) {
            painter_.setPen(kGainColour);
            painter_.drawText(inner, Qt::AlignLeft | Qt::AlignTop, cell.sign > 0 ? QStringLiteral("+") : QStringLiteral("\u2212"));
        }
        const QRectF below = inner.adjusted(0, Height(fonts.tariff), 0, 0);
        // Beside an amount (a route at its capacity) the estimate keeps to the
        // lower right corner and the amount to the left.
        const bool besideAmount = cell.estimate && (cell.occupied || cell.amount != 0);
        if (cell.occupied || cell.amount != 0) {
            painter_.setFont(fonts.amount);
            painter_.setPen(Qt::black);
            painter_.drawText(below, besideAmount ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                              Text(AmountText(cell)));
        }
        if (cell.estimate) {
            painter_.setFont(besideAmount ? fonts.tariff : fonts.estimate);
            painter_.setPen(cell.gain ? kGainColour : kEstimateColour);
            painter_.drawText(below, besideAmount ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignCenter,
                              Text(*cell.estimate));
        }
    }

    QPainter& painter_;
    const TableGeometry& table_;
};

// Puts the blocks one after another down the pages.
class PageWriter {
public:
    PageWriter(QPagedPaintDevice& device, const Progress& progress, const PageOptions& options)
        : device_(device), progress_(progress), options_(options) {
        const qreal scale = device.logicalDpiY() / kLogicalDpi;
        painter_.begin(&device);
        painter_.scale(scale, scale);
        const QFont footer = Font(10);
        footerHeight_ = 2 * Height(footer);
        page_ = QRectF(0, 0, device.width() / scale, device.height() / scale - footerHeight_);
        y_ = page_.top();
    }

    bool Write(const std::vector<Step>& steps) {
        Paragraph(ParagraphHtml(options_.title.empty() ? std::string(texts::kSolutionSteps) : options_.title),
                  Font(18, true), 0);
        if (options_.legend && HasTables(steps)) Paragraph(ParagraphHtml(texts::kTableLegend), Font(10, false, true), kSpaceAfterParagraph);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (progress_ && !progress_(k, steps.size())) return false;
            if (options_.sideBySide && IsBlockOfTwo(steps, k)) {
                WriteSideBySide(steps[k], steps[k + 1]);
                ++k;
                continue;
            }
            WriteStep(steps[k], k + 1);
        }
        FinishPage();
        painter_.end();
        return !progress_ || progress_(steps.size(), steps.size());
    }

private:
    // A step without a title that opens with its heading and holds no more
    // than a table and paragraphs: a handout's or a key's variant.
    static bool IsVariantBlock(const Step& step) {
        if (!step.title.empty() || step.blocks.empty() || step.blocks.front().kind != Block::Kind::Heading) return false;
        return std::none_of(step.blocks.begin(), step.blocks.end(),
                            [](const Block& block) { return block.kind == Block::Kind::CyclePicture; });
    }
    static bool IsBlockOfTwo(const std::vector<Step>& steps, std::size_t k) {
        return k + 1 < steps.size() && IsVariantBlock(steps[k]) && IsVariantBlock(steps[k + 1]);
    }

    // The height of a paragraph set at a width.
    static qreal ParagraphHeight(const QString& html, const QFont& font, qreal width) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.setTextWidth(width);
        const std::vector<qreal> bottoms = LineBottoms(document);
        return bottoms.empty() ? 0 : bottoms.back();
    }

    // What a variant's block takes down the page at a width, as WriteBlock lays it out.
    qreal VariantHeight(const Step& step, qreal width) const {
        qreal height = 0;
        for (const Block& block : step.blocks) {
            switch (block.kind) {
                case Block::Kind::Heading:
                    height += kSpaceBeforeHeading + ParagraphHeight(ParagraphHtml(block.text), Font(12, true), width) + Points(3);
                    break;
                case Block::Kind::Paragraph:
                    height += ParagraphHeight(ParagraphHtml(block.text), Font(10), width) + kSpaceAfterParagraph;
                    break;
                case Block::Kind::Table: {
                    const TableGeometry table(block.table, width, true);
                    height += TableStart(table) + kSpaceAfterParagraph;
                    const int notes = int(block.table.realCols < block.table.cols) + int(block.table.realRows < block.table.rows);
                    height += notes * (Height(Font(10)) * 2 + kSpaceAfterParagraph);
                    break;
                }
                case Block::Kind::CyclePicture:
                    break;
            }
        }
        return height;
    }

    // Two variants side by side, each in half the page's width: a handout
    // of small tables takes half the pages. Both go to the next page
    // together when the taller does not fit.
    void WriteSideBySide(const Step& left, const Step& right) {
        const QRectF whole = page_;
        const qreal gap = Points(18);
        const qreal width = (whole.width() - gap) / 2;
        Space(kSpaceBeforeStep);
        const qreal tallest = std::max(VariantHeight(left, width), VariantHeight(right, width));
        if (y_ + tallest > whole.bottom() && y_ > whole.top()) NewPage();
        const qreal top = y_;
        qreal bottom = top;
        halfWidth_ = true;
        for (const Step* step : {&left, &right}) {
            page_ = QRectF(step == &left ? whole.left() : whole.left() + width + gap, whole.top(), width, whole.height());
            y_ = top;
            for (std::size_t k = 0; k < step->blocks.size(); ++k) WriteBlock(step->blocks, k);
            bottom = std::max(bottom, y_);
        }
        halfWidth_ = false;
        page_ = whole;
        y_ = bottom;
    }

    void WriteStep(const Step& step, std::size_t number) {
        Space(kSpaceBeforeStep);
        // A step without a title (a handout's variant) opens with a heading of its own.
        if (!step.title.empty()) {
            const QString title = options_.numberedSteps
                                      ? QStringLiteral("%1. %2").arg(number).arg(Text(step.title).toHtmlEscaped())
                                      : Text(step.title).toHtmlEscaped();
            Paragraph(title, Font(14, true), kSpaceAfterParagraph,
                      std::max(4 * Height(Font(10)), kSpaceAfterParagraph + RoomToStart(step.blocks, 0)));
        }
        for (std::size_t k = 0; k < step.blocks.size(); ++k) WriteBlock(step.blocks, k);
    }

    void WriteBlock(const std::vector<Block>& blocks, std::size_t k) {
        const Block& block = blocks[k];
        switch (block.kind) {
            case Block::Kind::Heading:
                Space(kSpaceBeforeHeading);
                Paragraph(ParagraphHtml(block.text), Font(12, true), Points(3), RoomAfterHeading(blocks, k));
                return;
            case Block::Kind::Paragraph:
                LongParagraph(block.text);
                return;
            case Block::Kind::Table:
                Table(block.table);
                return;
            case Block::Kind::CyclePicture:
                Picture(block);
                return;
        }
    }

    // A heading goes to the next page with the start of what follows it:
    // a table's head and first row (all of it when it fits a page), a
    // picture whole, a few lines of text.
    qreal RoomAfterHeading(const std::vector<Block>& blocks, std::size_t k) const {
        return std::max(5 * Height(Font(10)), RoomToStart(blocks, k + 1));
    }

    // The room the block needs where it starts, so that a title or a heading
    // above it is not left alone at the foot of a page; a heading needs its
    // own line and, in turn, the start of the block under it. Never more than
    // a page: a block goes to the next page once at most, and starts there.
    qreal RoomToStart(const std::vector<Block>& blocks, std::size_t k) const {
        if (k >= blocks.size()) return 0;
        const Block& block = blocks[k];
        qreal room = 0;
        switch (block.kind) {
            case Block::Kind::Heading:
                room = kSpaceBeforeHeading + Height(Font(12, true)) + Points(3) + RoomAfterHeading(blocks, k);
                break;
            case Block::Kind::Paragraph: {
                const auto lines = std::count(block.text.begin(), block.text.end(), '\n') + 1;
                room = static_cast<qreal>(std::min<std::ptrdiff_t>(lines, 3)) * Height(Font(10));
                break;
            }
            case Block::Kind::Table: room = TableStart(TableGeometry(block.table, page_.width(), halfWidth_)); break;
            case Block::Kind::CyclePicture: room = PictureHeight(block); break;
        }
        return std::min(room, page_.height());
    }

    // The room a table needs where it starts: all of it when it fits a page
    // (it is not broken then), else its head and first row.
    qreal TableStart(const TableGeometry& table) const {
        const qreal whole =
            (table.HeadHeight() + table.Grid().rows * table.PlanRowHeight() + table.TextRowHeight()) * table.Scale();
        return whole <= page_.height() ? whole : (table.HeadHeight() + table.PlanRowHeight()) * table.Scale();
    }

    // A list of many lines (pass lines, shipments) as documents of a few
    // lines each: drawing a part of one document costs as much as its
    // whole, which made a list of thousands of lines quadratic.
    void LongParagraph(const std::string& text) {
        constexpr std::size_t kLinesInPart = 40;
        std::vector<std::string_view> lines;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        for (std::size_t first = 0; first < lines.size(); first += kLinesInPart) {
            const std::size_t last = std::min(first + kLinesInPart, lines.size());
            std::string part;
            for (std::size_t line = first; line < last; ++line) part.append(lines[line]).append(line + 1 < last ? "\n" : "");
            Paragraph(ParagraphHtml(part), Font(10), last == lines.size() ? kSpaceAfterParagraph : 0);
        }
    }

    // Rich text broken into lines at the width of the page, and across
    // pages between lines. keepWithNext: room wanted below the first line,
    // so that a heading does not stand alone at the foot of a page.
    void Paragraph(const QString& html, const QFont& font, qreal spaceAfter, qreal keepWithNext = 0) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.setTextWidth(page_.width());
        const std::vector<qreal> bottoms = LineBottoms(document);
        qreal top = 0;
        for (std::size_t line = 0; line < bottoms.size();) {
            const qreal wanted = bottoms[line] - top + (line == 0 ? keepWithNext : 0);
            if (y_ + wanted > page_.bottom() && y_ > page_.top()) NewPage();
            std::size_t last = line;
            while (last + 1 < bottoms.size() && y_ + bottoms[last + 1] - top <= page_.bottom()) ++last;
            painter_.save();
            painter_.translate(page_.left(), y_ - top);
            document.drawContents(&painter_, QRectF(0, top, page_.width(), bottoms[last] - top));
            painter_.restore();
            y_ += bottoms[last] - top;
            top = bottoms[last];
            line = last + 1;
        }
        y_ += spaceAfter;
    }

    static std::vector<qreal> LineBottoms(QTextDocument& document) {
        std::vector<qreal> bottoms;
        document.documentLayout();  // lays the text out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            for (int line = 0; line < lines->lineCount(); ++line)
                bottoms.push_back(lines->position().y() + lines->lineAt(line).y() + lines->lineAt(line).height());
        }
        return bottoms;
    }

    // Rows kept whole; the head rows again on every page a long table reaches.
    void Table(const PlanGrid& grid) {
        const TableGeometry table(grid, page_.width(), halfWidth_);
        TablePainter draw(painter_, table);
        const qreal scale = table.Scale();
        auto head = [&] { DrawScaled([&] { draw.DrawHead(); }, table.HeadHeight() * scale, scale); };
        if (y_ + TableStart(table) > page_.bottom() && y_ > page_.top()) NewPage();
        head();
        for (int row = 0; row < grid.rows; ++row) {
            if (y_ + table.PlanRowHeight() * scale > page_.bottom()) {
                NewPage();
                head();
            }
            DrawScaled([&] { draw.DrawPlanRow(row); }, table.PlanRowHeight() * scale, scale);
        }
        if (y_ + table.TextRowHeight() * scale > page_.bottom()) {
            NewPage();
            head();
        }
        DrawScaled([&] { draw.DrawDemandRow(); }, table.TextRowHeight() * scale, scale);
        y_ += kSpaceAfterParagraph;
        if (grid.realCols < grid.cols) Paragraph(QStringLiteral("* ") + Text(texts::kFictitiousConsumer), Font(10), kSpaceAfterParagraph);
        if (grid.realRows < grid.rows) Paragraph(QStringLiteral("* ") + Text(texts::kFictitiousSupplier), Font(10), kSpaceAfterParagraph);
    }

    template <class Draw>
    void DrawScaled(Draw draw, qreal height, qreal scale) {
        painter_.save();
        painter_.translate(page_.left(), y_);
        painter_.scale(scale, scale);
        draw();
        painter_.restore();
        y_ += height;
    }

    // A picture is drawn smaller when taller than a page, its caption below.
    qreal PictureScale(const Block& block) const {
        const QSizeF size = CyclePictureSize(block.table);
        return std::min<qreal>({1, (page_.height() - PictureCaptionHeight()) / size.height(), page_.width() / size.width()});
    }
    static qreal PictureCaptionHeight() { return 2 * Height(Font(10)); }
    qreal PictureHeight(const Block& block) const {
        return CyclePictureSize(block.table).height() * PictureScale(block) + PictureCaptionHeight();
    }

    // Whole on one page, its caption below.
    void Picture(const Block& block) {
        const QString caption = ParagraphHtml(block.text);
        const QSizeF size = CyclePictureSize(block.table);
        const qreal scale = PictureScale(block);
        if (y_ + PictureHeight(block) > page_.bottom() && y_ > page_.top()) NewPage();
        DrawScaled([&] { PaintCyclePicture(painter_, block.table); }, size.height() * scale, scale);
        Paragraph(QStringLiteral("<i>%1</i>").arg(caption), Font(10), kSpaceAfterParagraph);
    }

    void Space(qreal height) {
        if (y_ > page_.top()) y_ = std::min(y_ + height, page_.bottom());
    }

    void NewPage() {
        FinishPage();
        device_.newPage();
        y_ = page_.top();
    }

    void FinishPage() {
        painter_.setFont(Font(10));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(page_.left(), page_.bottom(), page_.width(), footerHeight_),
                          Qt::AlignRight | Qt::AlignBottom, QString::number(++pageNumber_));
    }

    QPagedPaintDevice& device_;
    const Progress& progress_;
    const PageOptions& options_;
    bool halfWidth_ = false;  // drawing a variant side by side with another
    QPainter painter_;
    QRectF page_;
    qreal footerHeight_ = 0;
    qreal y_ = 0;
    int pageNumber_ = 0;
};

}  // namespace

bool PaintPages(const std::vector<Step>& steps, QPagedPaintDevice& device, const Progress& progress,
                const PageOptions& options) {
    return PageWriter(device, progress, options).Write(steps);
}

}  // namespace report
