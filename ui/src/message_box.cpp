#include "ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// The button captions are the platform's own English texts whatever the
// locale, so they are set rather than left to the translations.
void SetButtons(QMessageBox& box, DialogButtons buttons) {
    if (buttons == DialogButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
}

ModalResult ResultOf(int button) {
    switch (button) {
        case QMessageBox::Ok: return ModalResult::Ok;
        case QMessageBox::Yes: return ModalResult::Yes;
        case QMessageBox::No: return ModalResult::No;
        default: return ModalResult::None;
    }
}

}  // namespace

// Without a parent the box is modal to the whole application and centred on
// the screen rather than on a window.
ModalResult WarningBox(const QString& message, DialogButtons buttons) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), message);
    SetButtons(box, buttons);
    return ResultOf(box.exec());
}

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorReportText(message));
    SetButtons(box, DialogButtons::Ok);
    box.exec();
}

}  // namespace ui
