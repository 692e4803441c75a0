#include "ui/controls.h"

#include <QKeyEvent>

#include "ui/application.h"

namespace ui {

Button::Button(const QString& caption, const QRect& geometry, QWidget* parent) : QPushButton(caption, parent) {
    setGeometry(geometry);
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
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
    const QChar key = TypedCharacter(*event);
    if (key.isNull() || DeliverKeyPress(OnKeyPress, this, key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();  // discarded: the field never sees it
}

Label::Label(const QString& caption, const QFont& font, QPoint topLeft, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(topLeft);
    SetCaption(caption);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    resize(sizeHint());
}

}  // namespace ui
