/*
 * Filters keystrokes down to digits and backspace, and asks the current dialogs for a problem file
 * to open.
 */
#include "classic/problem_input.h"

#include <QStringList>

#include "texts/window_menus.h"
#include "ui/dialogs.h"
#include "ui/message_box.h"

void AcceptDigitsOnly(QChar& key, const char* warning) {
    if ((key >= u'0' && key <= u'9') || key == u'\b') return;
    // The null character discards the key; it is set before the modal warning, so the key stays
    // refused whatever the box returns.
    key = QChar();
    ui::WarningBox(QString::fromUtf8(warning), ui::DialogButtons::Ok);
}

QString ChooseProblemFile(QWidget* parent) {
    ui::FileRequest request;
    request.purpose = ui::FileRequest::Purpose::Open;
    request.parent = parent;
    request.title = QString::fromUtf8(texts::kOpenProblemTitle);
    request.filters = QStringList{QString::fromUtf8(texts::kProblemFiles), QString::fromUtf8(texts::kAllFiles)};
    return ui::CurrentDialogs().ChooseFile(request).path;
}
