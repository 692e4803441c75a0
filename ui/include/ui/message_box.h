// The modal boxes the program shows: the warning box of every message and
// question, and the error box of the default error report. Both are asked of
// the current dialogs (ui/dialogs.h).
#pragma once

#include <QString>

#include "ui/dialogs.h"

namespace ui {

// Modal warning box with the caption "Warning", the exclamation icon and the
// buttons "OK" or "&Yes" and "&No", centred on the screen. Returns the button
// that closed it; Escape or the close box on a question gives No.
ModalResult WarningBox(const QString& message, DialogButtons buttons);

// The error's message with a full stop added when it ends in a character
// above the full stop.
QString ErrorReportText(const QString& message);

// The default report of an error that escaped an event handler: a modal box
// with the stop icon, the application's title as caption and one OK button.
void ShowErrorReport(const QString& message);

}  // namespace ui
