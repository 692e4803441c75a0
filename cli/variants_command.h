// transport-solve --variants N --size RxC --out FOLDER: variants of a
// problem for a class, their answer key and, where the report program runs
// it, the handout and the key as PDF.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "classwork/variants.h"

namespace cli {

// Writes handout.pdf and answers.pdf into the folder (fullKey: each
// variant's whole account in the key); the empty text when written, else
// the reason. Needs Qt: transport-solve-report passes one in.
using VariantsPdfWriter =
    std::function<std::string(const std::vector<classwork::Variant>& variants, const std::string& folder, bool fullKey)>;

bool AsksForVariants(const std::vector<std::string>& args);

// Exit status 0 written, 1 a request that cannot be met or a file not
// written, 2 a wrong call.
int RunVariants(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const VariantsPdfWriter& writePdfs = {});

}  // namespace cli
