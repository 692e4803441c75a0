// What the problem-size and solution windows both ask of the user: digits
// typed into a field or a grid, and a problem file to open.
#pragma once

#include <QChar>
#include <QString>

class QWidget;

// The keystroke filter of every input control: digits and backspace pass;
// any other character is discarded, then the warning is shown.
void AcceptDigitsOnly(QChar& key, const char* warning);

// Asks for a problem file to open; the empty text when the user cancels.
QString ChooseProblemFile(QWidget* parent);
