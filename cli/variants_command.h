// transport-solve --variants N --size RxC --out FOLDER: variants of a
// problem for a class, their answer key and, where the report program runs
// it, the handout and the key as PDF or OpenDocument text.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "classwork/variant_folder.h"
#include "classwork/variants.h"

namespace cli {

// Writes the handout and the key into the folder in the formats asked
// (fullKey: each variant's whole account in the key); the empty text when
// written, else the reason. Needs Qt: transport-solve-report passes one in.
using VariantsBookletWriter = std::function<std::string(const std::vector<classwork::Variant>& variants,
                                                        const std::string& folder, bool fullKey,
                                                        const classwork::BookletFormats& formats)>;

bool AsksForVariants(const std::vector<std::string>& args);

// Exit status 0 written, 1 a request that cannot be met or a file not
// written, 2 a wrong call.
int RunVariants(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const VariantsBookletWriter& writeBooklets = {});

}  // namespace cli
