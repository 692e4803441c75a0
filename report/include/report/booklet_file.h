// Pages for a class, laid out as the account is (its page layout, fonts and
// tables): a handout of variants to solve, an answer key. Each step is a
// block of its own; steps follow one another down the page, several to a
// page, a table never split.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "report/html.h"
#include "report/steps.h"

namespace report {

// A PDF of A4 pages under the title, step titles unnumbered, the legend of
// the tables when asked; landscape only when a table is too wide for a
// portrait page. Whole or not at all (files/safe_write.h). A
// QGuiApplication must exist. The creation date written is a fixed one, and
// with QHashSeed::setDeterministicGlobalSeed() called before any QHash is
// made, the same steps give the same bytes.
files::WriteStatus WriteBookletPdf(const std::vector<Step>& steps, const std::string& title, bool legend,
                                   const QString& path, const Progress& progress = {});

// The same as an OpenDocument text for a word processor: the title and each
// variant's «Вариант N» real headings, kept with the table after them, the
// tables real tables. Whole or not at all; a QGuiApplication must exist. The
// same steps give the same bytes under the same deterministic QHash seed.
files::WriteStatus WriteBookletOdt(const std::vector<Step>& steps, const std::string& title, bool legend,
                                   const QString& path, const Progress& progress = {});

}  // namespace report
