#include "ui/fonts.h"

#include <QStringList>

namespace ui {

void RegisterFontSubstitutes() {
    // Liberation Sans shares Arial's metrics; the old bitmap face is close to
    // Arial at this size, so the same face keeps labels and fields in line.
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QFont ArialBold(int pixelHeight) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

}  // namespace ui
