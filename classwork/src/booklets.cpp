/*
 * Builds the handout's and the key's steps once and writes them as up to four documents through
 * the report's booklet writers: PDF before ODT, and within each format the handout before the key.
 * One progress callback spans all of them: each document reports its own count, shifted by the
 * steps of the documents before it. Writing stops at the first cancel or failure, and documents
 * already written stay in the folder.
 */
#include "classwork/booklets.h"

#include <QString>
#include <filesystem>

#include "classwork/variant_pages.h"
#include "problem/problem_file.h"
#include "report/booklet_file.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"

namespace classwork {

namespace {

// Its steps point at the vectors built in WriteBooklets, so a Booklet is valid only within that
// call.
struct Booklet {
    std::string name;
    const std::vector<report::Step>* steps;
    const char* title;
    bool legend;
    bool odt;
};

}  // namespace

BookletsOutcome WriteBooklets(const std::vector<Variant>& variants, const std::string& folder, bool fullKey,
                              const BookletFormats& formats, const report::Progress& progress) {
    const std::vector<report::Step> handout = HandoutSteps(variants);
    const std::vector<report::Step> key = AnswerKeySteps(variants, fullKey);
    std::vector<Booklet> booklets;
    // The key's tables of a whole account need their legend; the plans alone are read as the handout's.
    if (formats.pdf) {
        booklets.push_back({"handout.pdf", &handout, texts::kHandoutTitle, false, false});
        booklets.push_back({"answers.pdf", &key, texts::kKeyTitle, fullKey, false});
    }
    if (formats.odt) {
        booklets.push_back({"handout.odt", &handout, texts::kHandoutTitle, false, true});
        booklets.push_back({"answers.odt", &key, texts::kKeyTitle, fullKey, true});
    }
    // Each document's steps counted as one share of the whole.
    std::size_t stepsInAll = 0;
    for (const Booklet& booklet : booklets) stepsInAll += booklet.steps->size();
    std::size_t stepsBefore = 0;
    for (const Booklet& booklet : booklets) {
        // The lambda captures stepsBefore by reference, and stepsBefore is raised only after a
        // document is written, so each write sees the steps of the earlier ones. With both formats
        // and 30 steps in each document, handout.odt at its step 5 reports 65 of 120. An empty
        // progress never stops the work.
        const report::Progress share = [&](std::size_t done, std::size_t) {
            return !progress || progress(stepsBefore + done, stepsInAll);
        };
        const std::filesystem::path path = std::filesystem::path(folder) / booklet.name;
        const QString file = QString::fromStdString(path.string());
        const files::WriteStatus written =
            booklet.odt ? report::WriteBookletOdt(*booklet.steps, booklet.title, booklet.legend, file, share)
                        : report::WriteBookletPdf(*booklet.steps, booklet.title, booklet.legend, file, share);
        if (written.cancelled()) return {.cancelled = true, .failure = {}};
        if (!written.ok())
            return {.failure = texts::Format(texts::kCannotWrite, {problem::QuotedForMessage(path.string()), written.reason()})};
        // This update must follow the write, or the share would count the current document twice.
        stepsBefore += booklet.steps->size();
    }
    return {};
}

}  // namespace classwork
