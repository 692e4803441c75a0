// «Сервис → Варианты для группы…»: a teacher's set of variants of one size
// and kind, with its answer key and handout, written into a folder as
// `transport-solve --variants` writes it and by the same code
// (classwork/). A preview shows the first variant and its optimum as the
// options change. Nothing in the folder is replaced without a question; a
// long run shows its progress and can be cancelled.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

#include "classwork/variant_folder.h"
#include "classwork/variants.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTextBrowser;

namespace workbook {

class VariantsDialog : public QDialog {
    Q_OBJECT

public:
    explicit VariantsDialog(QWidget* parent = nullptr);

    // What the fields ask.
    classwork::VariantRequest Request() const;
    classwork::BookletFormats Formats() const;

    // Makes the set and writes it, after the question on files of the same
    // names in the folder; refusals and failures are told in a box. True
    // when every file was written.
    bool MakeSet();
    // Makes the preview at once rather than after the short pause that
    // gathers a run of changes into one.
    void UpdatePreview();
    bool PreviewPending() const { return previewTimer_.isActive(); }

    QSpinBox* CountBox;
    QSpinBox* RowsBox;
    QSpinBox* ColsBox;
    QSpinBox* CostsFromBox;
    QSpinBox* CostsToBox;
    QSpinBox* AmountsFromBox;
    QSpinBox* AmountsToBox;
    QSpinBox* ForbiddenBox;
    QCheckBox* MaximiseBox;
    QCheckBox* OpenBox;
    QCheckBox* DegenerateBox;
    QCheckBox* IterationsBox;
    QSpinBox* IterationsFromBox;
    QSpinBox* IterationsToBox;
    QCheckBox* UniqueBox;
    QLineEdit* SeedEdit;
    QPushButton* NewSeedButton;
    QLineEdit* FolderEdit;
    QPushButton* BrowseButton;
    QComboBox* FormatBox;
    QCheckBox* FullKeyBox;
    QTextBrowser* Preview;
    QLabel* PreviewNote;
    QPushButton* MakeButton;
    QPushButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeTaskGroup();
    QWidget* MakePropertiesGroup();
    QWidget* MakeFilesGroup();
    QWidget* MakePreviewGroup();
    void WireChanges();
    void ChooseFolder();
    std::vector<std::pair<QSpinBox*, QString>> NumberFields() const;
    std::vector<std::pair<QCheckBox*, QString>> FlagFields() const;
    void Restore();
    void Remember() const;
    void Refuse(const QString& text);

    QTimer previewTimer_;
    QScrollArea* scroll_;
    bool sized_ = false;
};

}  // namespace workbook
