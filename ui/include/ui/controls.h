// Push button, single-line edit field and label, with the events the windows
// handle: a button's click and a field's key press.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "ui/key_press.h"

namespace ui {

class Button : public QPushButton {
    Q_OBJECT

public:
    // Enter and Space press the button while it has the focus; it is never a
    // default button that Enter presses from elsewhere.
    Button(const QString& caption, const QRect& geometry, QWidget* parent);

    std::function<void(QObject* sender)> OnClick;
};

class Edit : public QLineEdit {
    Q_OBJECT

public:
    Edit(const QRect& geometry, QWidget* parent);

    // Every character typed into the field, before the field takes it. Tab
    // moves the focus instead and reaches no handler.
    KeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label sized to its caption, growing to the right from where it stands.
class Label : public QLabel {
    Q_OBJECT

public:
    Label(const QString& caption, const QFont& font, QPoint topLeft, QWidget* parent);

    void SetCaption(const QString& caption);
};

}  // namespace ui
