// Push button, single-line edit field and label, with the events the windows
// handle: a button's click and a field's key press.
#pragma once

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class QAction;
class QMenu;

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

    // Shows the caption whole within the box: on one line at the label's own
    // font from the preferred left edge where it fits; else on one line moved
    // left as far as it must; else wrapped between words across the box and,
    // where even that needs it, in a smaller size of the font.
    void FitCaption(const QString& caption, const QRect& box, int preferredLeft);

private:
    bool FitsAt(int pixelSize, const QRect& box);

    QFont designFont_;
};

// A menu item whose handler runs as every event handler does: inside the
// default error report, the windows brought up to date afterwards.
QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void(QObject* sender)> handler,
                     const QKeySequence& shortcut = {});

}  // namespace ui
