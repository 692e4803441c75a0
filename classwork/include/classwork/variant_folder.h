// The files of a set of variants in the teacher's folder, as the command
// line and the workbook both write them: the problem files and answers.csv
// here, the handout and the key by classwork/booklets.h. Every file goes
// through the one safe writer.
#pragma once

#include <string>
#include <vector>

#include "classwork/variants.h"

namespace classwork {

// The kinds of file the handout and the key are written as.
struct BookletFormats {
    bool pdf = true;
    bool odt = false;
    bool operator==(const BookletFormats&) const = default;
};

// The names of every file a set of count variants writes, in the order
// written: the problem files, answers.csv, the handout and the key.
std::vector<std::string> VariantSetFileNames(int count, const BookletFormats& formats);

// Those of the names that are already in the folder, in the same order.
std::vector<std::string> FilesAlreadyThere(const std::string& folder, const std::vector<std::string>& names);

// The folder, made when it is not there yet, and holding no variant file of
// an earlier, larger set, which grading would take for one of this set's.
// The empty text when it can take the set, else the reason in Russian.
std::string PrepareVariantFolder(const std::string& folder, int count);

// The problem files and answers.csv; the empty text when all are written,
// else the reason in Russian.
std::string WriteVariantTexts(const std::vector<Variant>& variants, const std::string& folder);

}  // namespace classwork
