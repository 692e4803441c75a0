/*
 * Wraps Qt widgets with the program's handler hooks. A button and each menu item run their handler
 * through RunHandler, so a thrown error becomes a report and the windows refresh. An edit field
 * offers each typed character to its key handler before the field itself sees the press. A label
 * either keeps its design font on one line, or wraps and shrinks to fit a box.
 */
#include "ui/controls.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>

#include "ui/application.h"

namespace ui {

Button::Button(const QString& caption, const QRect& geometry, QWidget* parent) : QPushButton(caption, parent) {
    setGeometry(geometry);
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        // OnClick is read at click time, so it may be set after the button is built; a click with
        // none set does nothing.
        if (OnClick) RunHandler([this] { OnClick(this); });
    });
}

Edit::Edit(const QRect& geometry, QWidget* parent) : QLineEdit(parent) {
    setGeometry(geometry);
    // Without an input method every character arrives as a key press, where
    // the handler sees it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    // Alt or Meta with printable text is swallowed here, so it neither reaches the handler nor
    // types into the field.
    if (TypesNothingYetCarriesText(*event)) {
        event->accept();
        return;
    }
    const QChar key = TypedCharacter(*event);
    // A press that types no character (arrows, Home) goes straight to the field. Otherwise the
    // field handles the original event only when DeliverKeyPress returns true, and drops it when
    // it returns false.
    if (key.isNull() || DeliverKeyPress(OnKeyPress, this, key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();  // discarded: the field never sees it
}

Label::Label(const QString& caption, const QFont& font, QPoint topLeft, QWidget* parent)
    : QLabel(parent), designFont_(font) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(topLeft);
    SetCaption(caption);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    resize(sizeHint());
}

void Label::FitCaption(const QString& caption, const QRect& box, int preferredLeft) {
    setFont(designFont_);
    setWordWrap(false);
    setText(caption);
    const QSize oneLine = sizeHint();
    if (oneLine.width() <= box.width()) {
        // The label starts at preferredLeft but is pulled left so its right edge stays in the box.
        // Example: a box at x 10, width 100, so right() + 1 is 110; a 40-pixel caption with
        // preferredLeft 80 goes to min(80, 70) = 70.
        move(std::min(preferredLeft, box.right() + 1 - oneLine.width()), box.top());
        resize(oneLine);
        return;
    }
    move(box.topLeft());
    setWordWrap(true);
    // From the design size down one pixel at a time until the caption fits; at size 1 the search
    // stops whether or not it fits.
    int pixelSize = designFont_.pixelSize();
    while (pixelSize > 1 && !FitsAt(pixelSize, box)) --pixelSize;
    resize(box.width(), heightForWidth(box.width()));
}

// Every word on a line of its own at most, and all lines within the box.
bool Label::FitsAt(int pixelSize, const QRect& box) {
    QFont font = designFont_;
    font.setPixelSize(pixelSize);
    // The trial font is left on the label, so the label keeps the last size FitCaption tried.
    setFont(font);
    const QFontMetrics metrics(font);
    for (const QString& word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > box.width()) return false;
    return heightForWidth(box.width()) <= box.height();
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void(QObject* sender)> handler,
                     const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    // The handler is moved into the slot. Because the slot's context is the item, the connection
    // ends with the item. The handler receives the item as its sender.
    QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] {
        RunHandler([&] { handler(item); });
    });
    return item;
}

}  // namespace ui
