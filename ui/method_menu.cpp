/*
 * Builds a window's method menu: two exclusive groups of checkable items, one for the first-plan
 * method and one for the entering-cell rule, which Options turns into solver options. The
 * constructor checks the built-in defaults, then Recall overrides them from the settings stored
 * under the Defaults prefix. Each later pick stores the choice and emits Changed. The solution
 * window and the workbook keep separate settings through their prefixes, and only the workbook's
 * largest-estimate item means the automatic largest rule.
 */
#include "method_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "texts/methods.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kFirstPlanKey = QStringLiteral("method/firstPlan");
const QString kEnteringKey = QStringLiteral("method/entering");

// Puts the window's prefix before the key, so the workbook's keys read "workbook/method/firstPlan"
// and "workbook/method/entering".
QString Key(const char* prefix, const QString& key) { return QString::fromLatin1(prefix) + key; }

// The program's own settings file, whatever the application object is named.
QSettings Settings() { return QSettings(QStringLiteral("TransportProblem"), QStringLiteral("Project1")); }

// Each item joins an exclusive group, so checking one unchecks the others in its submenu.
QAction* AddChoice(QMenu* menu, QActionGroup* group, const char* caption) {
    QAction* item = menu->addAction(Text(caption));
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

}  // namespace

const MethodMenu::Defaults MethodMenu::kSolutionWindow{"", false, solver::EnteringRule::LargestEstimate};
const MethodMenu::Defaults MethodMenu::kWorkbook{"workbook/", true, solver::EnteringRule::AutomaticLargest};

MethodMenu::MethodMenu(QMenuBar* bar, const Defaults& defaults) : QObject(bar), defaults_(defaults) {
    Menu = bar->addMenu(Text(texts::kMethodMenu));
    QMenu* firstPlan = Menu->addMenu(Text(texts::kFirstPlanMenu));
    firstPlan_ = new QActionGroup(this);
    NorthWestItem = AddChoice(firstPlan, firstPlan_, texts::kNorthWestItem);
    MinimumElementItem = AddChoice(firstPlan, firstPlan_, texts::kMinimumElementItem);
    VogelItem = AddChoice(firstPlan, firstPlan_, texts::kVogelItem);
    DoublePreferenceItem = AddChoice(firstPlan, firstPlan_, texts::kDoublePreferenceItem);
    QMenu* entering = Menu->addMenu(Text(texts::kEnteringMenu));
    entering_ = new QActionGroup(this);
    LargestEstimateItem = AddChoice(entering, entering_, texts::kLargestEstimateItem);
    TextOrderItem = AddChoice(entering, entering_, texts::kTextOrderItem);
    // The defaults are checked before Recall, so a missing or unparsed setting still leaves one
    // item checked in each group.
    MinimumElementItem->setChecked(true);
    (defaults_.largestEstimate ? LargestEstimateItem : TextOrderItem)->setChecked(true);
    Recall();
    for (QActionGroup* group : {firstPlan_, entering_})
        connect(group, &QActionGroup::triggered, this, [this] {
            Remember();
            emit Changed();
        });
}

// The text-order item keeps the automatic choice the window has always made:
// text order wherever a table is small enough for the order to matter, the
// fast search on the large tables only.
solver::SolveOptions MethodMenu::Options() const {
    solver::SolveOptions options;
    // With the workbook's defaults a checked largest-estimate item gives AutomaticLargest, and
    // with the solution window's it gives LargestEstimate; the text-order item gives Automatic in
    // both.
    options.entering =
        LargestEstimateItem->isChecked() ? defaults_.largestEstimateRule : solver::EnteringRule::Automatic;
    // Minimum element is the fallback when none of the other three items is checked.
    options.firstPlan = NorthWestItem->isChecked()          ? solver::FirstPlanMethod::NorthWestCorner
                        : VogelItem->isChecked()            ? solver::FirstPlanMethod::Vogel
                        : DoublePreferenceItem->isChecked() ? solver::FirstPlanMethod::DoublePreference
                                                            : solver::FirstPlanMethod::MinimumElement;
    return options;
}

void MethodMenu::Remember() const {
    const solver::SolveOptions options = Options();
    QSettings settings = Settings();
    // Stored as names rather than enum numbers, and read back by Recall through the parse
    // functions.
    settings.setValue(Key(defaults_.settingsPrefix, kFirstPlanKey),
                      QString::fromLatin1(solver::FirstPlanName(options.firstPlan)));
    settings.setValue(Key(defaults_.settingsPrefix, kEnteringKey),
                      QString::fromLatin1(solver::RuleName(options.entering)));
}

// Names that are not known (another version, a hand-edited file) keep the defaults.
void MethodMenu::Recall() {
    const QSettings settings = Settings();
    solver::FirstPlanMethod firstPlan{};
    if (solver::ParseFirstPlanName(settings.value(Key(defaults_.settingsPrefix, kFirstPlanKey)).toString().toStdString(),
                                   firstPlan))
        CheckFirstPlan(firstPlan);
    solver::EnteringRule rule{};
    if (solver::ParseRuleName(settings.value(Key(defaults_.settingsPrefix, kEnteringKey)).toString().toStdString(), rule))
        CheckRule(rule);
}

void MethodMenu::CheckFirstPlan(solver::FirstPlanMethod method) {
    switch (method) {
        case solver::FirstPlanMethod::NorthWestCorner: NorthWestItem->setChecked(true); return;
        case solver::FirstPlanMethod::Vogel: VogelItem->setChecked(true); return;
        case solver::FirstPlanMethod::DoublePreference: DoublePreferenceItem->setChecked(true); return;
        case solver::FirstPlanMethod::MinimumElement: break;
    }
    MinimumElementItem->setChecked(true);
}

// Both largest-estimate rules map to the one item, so options from either window check it; any
// other rule checks text order.
void MethodMenu::CheckRule(solver::EnteringRule rule) {
    (rule == solver::EnteringRule::LargestEstimate || rule == solver::EnteringRule::AutomaticLargest
         ? LargestEstimateItem
         : TextOrderItem)
        ->setChecked(true);
}

void MethodMenu::Choose(const solver::SolveOptions& options) {
    CheckFirstPlan(options.firstPlan);
    CheckRule(options.entering);
    // Stores the choice so the next Recall starts from it; unlike a pick it emits no Changed.
    Remember();
}
