/*
 * Writes a generated variant set into a folder and keeps files of an earlier set from being taken
 * for this one's. PrepareVariantFolder creates the folder, then refuses it if it holds a variant
 * file this set would not overwrite. VariantSetFileNames lists every name the set and its
 * requested booklets would take, and FilesAlreadyThere narrows that list to the names present.
 * WriteVariantTexts writes each variant's problem text and then answers.csv. Every function
 * reports failure as message text, empty on success, so the folder should be prepared before
 * anything is written.
 */
#include "classwork/variant_folder.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>

#include "classwork/answer_key.h"
#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"

namespace classwork {

namespace {

std::string WriteInto(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    const files::WriteStatus written = files::WriteFile(path.string(), write);
    // Empty on success; otherwise the kCannotWrite message naming the quoted path and the writer's
    // own reason.
    return written.ok() ? "" : texts::Format(texts::kCannotWrite, {problem::QuotedForMessage(path.string()), written.reason()});
}

// Variant files of an earlier, larger set would be graded as this set's:
// the folder may hold none but those about to be replaced.
std::string StaleVariantFile(const std::string& folder, int count) {
    std::set<std::string> written;
    // The names this set will write: with count 12 the numbers are padded to two digits,
    // variant-01.txt through variant-12.txt.
    for (int number = 1; number <= count; ++number) written.insert(VariantFileName(number, count));
    std::set<std::string> stale;  // by name: the first is named, whatever order the folder lists them in
    std::error_code error;
    // The error-code overload does not throw: a folder that cannot be listed yields no entries, so
    // no stale file is reported.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Only names of the variant-*.txt shape count, such as variant-15.txt left by a set of 15
        // when 12 are now made; other files are ignored.
        if (name.starts_with("variant-") && name.ends_with(".txt") && !written.contains(name)) stale.insert(name);
    }
    if (stale.empty()) return "";
    // Only the first stale name in sorted order is reported, joined to the folder path.
    return texts::Format(texts::kVariantsStaleFile, {(std::filesystem::path(folder) / *stale.begin()).string()});
}

}  // namespace

std::vector<std::string> VariantSetFileNames(int count, const BookletFormats& formats) {
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number) names.push_back(VariantFileName(number, count));
    names.push_back("answers.csv");
    // The booklet names come in pairs, handout then answers, PDF before ODT, and only for the
    // formats asked.
    for (const auto& [asked, extension] : {std::pair{formats.pdf, ".pdf"}, std::pair{formats.odt, ".odt"}}) {
        if (!asked) continue;
        names.push_back(std::string("handout") + extension);
        names.push_back(std::string("answers") + extension);
    }
    return names;
}

std::vector<std::string> FilesAlreadyThere(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> there;
    std::error_code error;
    for (const std::string& name : names)
        if (std::filesystem::exists(std::filesystem::path(folder) / name, error)) there.push_back(name);
    return there;
}

std::string PrepareVariantFolder(const std::string& folder, int count) {
    std::error_code error;
    // create_directories reports no error when the folder already exists; a path naming a file is
    // caught by the is_directory check that follows.
    std::filesystem::create_directories(folder, error);
    if (error) return texts::Format(texts::kVariantsCannotMakeFolder, {folder, files::SystemErrorText(error.value())});
    if (!std::filesystem::is_directory(folder, error)) return texts::Format(texts::kVariantsNotAFolder, {folder});
    // The folder is scanned only once it is known to be a folder.
    return StaleVariantFile(folder, count);
}

std::string WriteVariantTexts(const std::vector<Variant>& variants, const std::string& folder) {
    // The set's size fixes the padding width, so every file of the set gets the same number of
    // digits.
    const int count = static_cast<int>(variants.size());
    for (const Variant& variant : variants) {
        const std::filesystem::path path = std::filesystem::path(folder) / VariantFileName(variant.number, count);
        // Writing stops at the first file that fails; files already written stay in the folder.
        if (std::string failure = WriteInto(path, [&](std::ostream& to) { problem::WriteProblem(variant.problem, to); });
            !failure.empty())
            return failure;
    }
    // answers.csv comes last, written only after every variant file succeeded.
    return WriteInto(std::filesystem::path(folder) / "answers.csv", [&](std::ostream& to) { WriteAnswersCsv(variants, to); });
}

}  // namespace classwork
