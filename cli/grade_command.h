// transport-solve --grade ANSWERS VARIANTS [--json] [--html FILE]: every
// student's plan of a folder judged against the variant given, a line per
// answer (or a JSON array, an object per answer).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

bool AsksForGrading(const std::vector<std::string>& args);

// Exit status 0 when every answer is graded (whatever the verdicts), 1 when
// the folders or the variants cannot be read or the table not written, 2 a
// wrong call.
int RunGrade(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
