// The handout and the answer key of a set of variants drawn as the account
// is drawn (report/booklet_file.h): handout.pdf and answers.pdf,
// handout.odt and answers.odt, whichever are asked. The command line and the
// workbook write them through this one function.
#pragma once

#include <string>
#include <vector>

#include "classwork/variant_folder.h"
#include "classwork/variants.h"
#include "report/html.h"

namespace classwork {

struct BookletsOutcome {
    bool cancelled = false;
    std::string failure;  // in Russian, the file named; empty when written or cancelled
    bool Written() const { return !cancelled && failure.empty(); }
};

// Writes the files into the folder (fullKey: each variant's whole account in
// the key). A QGuiApplication must exist. The progress is told of the work
// as a whole; when it answers false, the file being made is not written and
// no other is begun.
BookletsOutcome WriteBooklets(const std::vector<Variant>& variants, const std::string& folder, bool fullKey,
                              const BookletFormats& formats, const report::Progress& progress = {});

}  // namespace classwork
