#include "ui/key_press.h"

#include <QKeyEvent>

#include "ui/application.h"

namespace ui {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kDelete = 127;

// Keys whose character does not come from the text of the event: the text of
// these differs between window systems, or is empty when a test sends them.
QChar ControlKeyCharacter(int key, bool control) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return control ? QChar() : QChar(kTab);
        case Qt::Key_Return:
        case Qt::Key_Enter: return QChar(control ? kLineFeed : kEnter);
        case Qt::Key_Escape: return control ? QChar() : QChar(kEscape);
        case Qt::Key_Backspace: return QChar(control ? kDelete : kBackspace);
        default: return {};
    }
}

bool IsControlKey(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Backspace: return true;
        default: return false;
    }
}

}  // namespace

QChar TypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return {};
    const bool control = modifiers & Qt::ControlModifier;
    const int key = event.key();
    if (IsControlKey(key)) return ControlKeyCharacter(key, control);
    // Ctrl with a letter types its control code whatever text the window
    // system attached to it ("v" in tests, character 22 on X11).
    if (control) return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(char16_t(key - Qt::Key_A + 1)) : QChar();
    const QString text = event.text();
    if (text.isEmpty()) return {};
    const QChar typed = text.front();
    // Delete carries character 127 on X11 but types nothing.
    return typed.unicode() >= 32 && typed.unicode() != kDelete ? typed : QChar();
}

bool TypesNothingYetCarriesText(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !event.text().isEmpty() &&
           event.text().front().isPrint();
}

bool DeliverKeyPress(const KeyPressEvent& handler, QObject* sender, QChar key) {
    if (!handler) return true;
    const bool completed = RunHandler([&] { handler(sender, key); });
    return completed && !key.isNull();
}

}  // namespace ui
