// A folder of the running test's own: made fresh (mkdtemp) in the temporary
// folder when the test first asks for it, and removed with everything in it
// when the test ends, passed or failed. Tests of one program run one after
// another, programs side by side: no two ever share a file.
#pragma once

#include <filesystem>

namespace test_folder {

// The current test's folder; the same path for every call within a test.
std::filesystem::path Current();

}  // namespace test_folder
