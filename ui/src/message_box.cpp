/*
 * Shows warning and error-report messages through the current dialogs.
 */
#include "ui/message_box.h"

namespace ui {

ModalResult WarningBox(const QString& message, DialogButtons buttons) {
    return CurrentDialogs().ShowMessage({MessageRequest::Kind::Warning, message, buttons});
}

QString ErrorReportText(const QString& message) {
    // A period is added when the last character sorts above '.', so "Disk full" becomes "Disk
    // full."; text ending in '.' or '!', and empty text, stay unchanged.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowErrorReport(const QString& message) {
    CurrentDialogs().ShowMessage({MessageRequest::Kind::ErrorReport, ErrorReportText(message), DialogButtons::Ok});
}

}  // namespace ui
