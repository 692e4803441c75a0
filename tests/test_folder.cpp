/*
 * Gives each test its own fresh temporary folder on first request and deletes it when the test, or
 * the whole program, ends. Current makes the folder with mkdtemp, names it after the suite and
 * test, and keeps the path in a shared static that Remove later clears. A gtest listener, appended
 * during static initialization, calls Remove at each test's end. The next test's first Current
 * call then makes a new folder.
 */
#include "test_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace test_folder {
namespace {

std::optional<std::filesystem::path>& Made() {
    static std::optional<std::filesystem::path> made;
    return made;
}

void Remove() {
    if (!Made()) return;
    std::error_code ignored;
    // A test may leave a folder it made read-only; its owner opens it again.
    for (auto entry = std::filesystem::recursive_directory_iterator(*Made(), ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
        // Links are skipped so that no folder outside this one has its permissions changed.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(*Made(), ignored);
    // Clearing the path turns the call from OnTestProgramEnd into a no-op once the last test is
    // removed, and lets the next test get a new folder.
    Made().reset();
}

// Removes the folder of each test as the test ends.
class RemoveAtTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Remove(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { Remove(); }
};

const bool kListening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
    return true;
}();

}  // namespace

std::filesystem::path Current() {
    (void)kListening;
    if (Made()) return *Made();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a test the label is "test"; suite Foo, test Bar gives "Foo.Bar".
    std::string label = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
    std::replace_if(label.begin(), label.end(), [](char c) { return c == '/' || c == ' '; }, '_');
    label.resize(std::min<std::size_t>(label.size(), 120));  // a file name has at most 255 bytes
    std::string name = (std::filesystem::temp_directory_path() / (label + ".XXXXXX")).string();
    // mkdtemp overwrites the six X's in name's buffer, so name then holds the created path.
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder: " + std::string(std::strerror(errno)));
    Made() = name;
    return *Made();
}

}  // namespace test_folder
