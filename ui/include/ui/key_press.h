// The key-press event of the input controls: every character typed into a
// control reaches its handler before the control acts on it, and the handler
// may discard it.
#pragma once

#include <QChar>
#include <functional>

class QKeyEvent;
class QObject;

namespace ui {

// Receives the character typed into a control. Setting it to the null
// character discards it; any other value lets the typed character through.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// The character a key press types, as the keyboard produces it: Enter 13,
// Escape 27, Tab 9, Backspace 8, Ctrl+letter its control code (Ctrl+C 3,
// Ctrl+V 22, Ctrl+X 24), otherwise the printable text of the key. The null
// character for keys that type nothing: arrows, Delete, Home, function keys,
// Shift+Insert and combinations with Alt.
QChar TypedCharacter(const QKeyEvent& event);

// Alt or Meta with a key that carries a text: it types nothing (TypedCharacter
// is null), yet a line edit would insert that text unless stopped.
bool TypesNothingYetCarriesText(const QKeyEvent& event);

// Hands the character to the handler inside the default error report. Returns
// false when the handler discarded it or failed.
bool DeliverKeyPress(const KeyPressEvent& handler, QObject* sender, QChar key);

}  // namespace ui
