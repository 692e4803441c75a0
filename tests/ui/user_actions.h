// Drives the windows as a user does: keys into the focused control, clicks on
// buttons and cells, and answers to the modal boxes that open meanwhile.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <initializer_list>

class QAction;
class QMenuBar;

namespace ui {
class StringGridView;
}

namespace user {

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // captions, sorted
};

// Answers every message box that opens while it exists with the captions
// given, in order; once they run out, with "OK", or else "&No".
class BoxAnswerer : public QObject {
    Q_OBJECT

public:
    explicit BoxAnswerer(QStringList answers = {});

    const QList<ShownBox>& Boxes() const { return boxes_; }
    QStringList Texts() const;

private:
    void AnswerOpenBox();

    QTimer timer_;
    QStringList answers_;
    QList<ShownBox> boxes_;
};

// Answers the first file dialog that opens while it exists with the path,
// as if typed into its name field and accepted.
class FileDialogAnswerer : public QObject {
    Q_OBJECT

public:
    explicit FileDialogAnswerer(QString path);
    bool Answered() const { return answered_; }

private:
    void Answer();

    QTimer timer_;
    QString path_;
    bool answered_ = false;
};

// Brings the control's window to the front and the focus into the control, as
// a click on it would; after a modal box neither comes back by itself here.
// Returns the widget with the focus: a grid's open cell editor, if any.
QWidget* Focus(QWidget* control);

// Presses and releases one key in the control. The text is what the window
// system attaches to the key.
void Press(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

// Types text of digits and Latin letters, one key per character.
void Type(QWidget* control, const QString& text);

// Replaces the control's text with the clipboard through Shift+Insert.
void Paste(QWidget* control, const QString& text);

void Click(QWidget* button);
// Opens the menu of the menu bar that holds the item, and the submenus down
// to it, and clicks the item.
void ChooseMenuItem(QMenuBar* bar, QAction* item);
void ClickCell(ui::StringGridView* grid, int row, int col);
// Types the text into the cell, clicked first.
void TypeIntoCell(ui::StringGridView* grid, int row, int col, const QString& text);

// Whether the cells of the grids beside the table start where its own do: the
// rows of those to its sides at its top, the columns of those above and
// below at its left edge.
bool LinedUpWith(const ui::StringGridView* table, std::initializer_list<const ui::StringGridView*> besideRows,
                 std::initializer_list<const ui::StringGridView*> besideColumns);

// What a grid shows, rows separated by "/", cells by ",".
QString Shown(const ui::StringGridView* grid);

// Drops the offscreen platform's notes on what it cannot do (raise a window,
// grab the keyboard), which would otherwise fill every test's output. Call it
// once Qt Test has installed its own message handler: in initTestCase.
void SilencePlatformLimitations();

}  // namespace user
