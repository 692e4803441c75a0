#include "account_sensitivity.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "texts/sensitivity.h"
#include "ui/wait_cursor.h"

namespace {

// The program's own settings file, whatever the application object is named.
QSettings Settings() { return QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")); }

}  // namespace

SensitivityInAccount::SensitivityInAccount(QMenu* menu, const char* settingsPrefix)
    : QObject(menu), key_(QString::fromLatin1(settingsPrefix) + QStringLiteral("account/sensitivity")) {
    Item = menu->addAction(QString::fromUtf8(texts::kSensitivityInAccountItem));
    Item->setCheckable(true);
    Item->setChecked(Settings().value(key_, false).toBool());
    connect(Item, &QAction::triggered, this, [this](bool checked) {
        Settings().setValue(key_, checked);
        emit Changed();
    });
}

bool SensitivityInAccount::Checked() const { return Item->isChecked(); }

report::ReportOptions SensitivityInAccount::AccountOptions(const document::ProblemDocument& document) const {
    report::ReportOptions options;
    if (Checked()) options.sensitivity = SensitivityOfSolution(document);
    return options;
}

std::optional<solver::Sensitivity> SensitivityOfSolution(const document::ProblemDocument& document) {
    if (!document.SolutionIsCurrent()) return std::nullopt;
    const std::optional<problem::Problem> problem = document.Table().ToProblem();
    if (!problem) return std::nullopt;
    // A shortest-path search per tariff: some tenths of a second at the
    // largest table it is worked out for.
    const ui::WaitCursor wait;
    return solver::SensitivityOf(*problem, document.Solution());
}
